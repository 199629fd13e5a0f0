/*
 * Stores the geometry of one part of a skinned mesh and lets code read and edit it without knowing
 * its vertex layout. VertexType selects the array that the counting, access and box methods work
 * on, so the type and the arrays have to change together. A buffer starts with standard vertices,
 * and the two MoveTo methods copy vertices into a wider layout before they switch the type. The
 * arrays are public and can be filled directly; the bounding box does not follow such changes and
 * needs a call of its own.
 */
#ifndef VDR_S_SKIN_MESH_BUFFER_H_INCLUDED
#define VDR_S_SKIN_MESH_BUFFER_H_INCLUDED

#include "CMeshBuffer.h"
#include "matrix4.h"

namespace vdr
{
namespace scene
{

//! A mesh buffer of a skinned mesh: one of three vertex arrays is active, as
//! VertexType names, and Transformation places the buffer in mesh space.
class SSkinMeshBuffer : public IMeshBuffer
{
public:
    // The box starts as a cube from -1 to 1 that has nothing to do with the vertices, and stays so
    // until it is set or recalculated.
    SSkinMeshBuffer()
        : ChangedID_Vertex(1), ChangedID_Index(1), MappingHint_Vertex(EHM_NEVER), MappingHint_Index(EHM_NEVER),
          VertexType(video::EVT_STANDARD), BoundingBox(-1.f, -1.f, -1.f, 1.f, 1.f, 1.f)
    {}

    E_PRIMITIVE_TYPE getPrimitiveType() const override { return EPT_TRIANGLES; }
    video::SMaterial& getMaterial() override { return Material; }
    const video::SMaterial& getMaterial() const override { return Material; }
    video::E_VERTEX_TYPE getVertexType() const override { return VertexType; }

    // The caller has to step through the result with the vertex size that getVertexType implies.
    // Growing the active array or calling a MoveTo method can leave the pointer dangling.
    const void* getVertices() const override
    {
        switch (VertexType) {
        case video::EVT_2TCOORDS:
            return Vertices_2TCoords.const_pointer();
        case video::EVT_TANGENTS:
            return Vertices_Tangents.const_pointer();
        default:
            return Vertices_Standard.const_pointer();
        }
    }
    // The cast to const selects the other overload; without it this method would call itself
    // without end.
    void* getVertices() override { return const_cast<void*>(static_cast<const SSkinMeshBuffer*>(this)->getVertices()); }

    u32 getVertexCount() const override
    {
        switch (VertexType) {
        case video::EVT_2TCOORDS:
            return Vertices_2TCoords.size();
        case video::EVT_TANGENTS:
            return Vertices_Tangents.size();
        default:
            return Vertices_Standard.size();
        }
    }

    // Sixteen-bit indices reach vertices 0 to 65535, so triangles cannot use a vertex beyond the
    // first 65536.
    video::E_INDEX_TYPE getIndexType() const override { return video::EIT_16BIT; }
    const u16* getIndices() const override { return Indices.const_pointer(); }
    u16* getIndices() override { return Indices.pointer(); }
    u32 getIndexCount() const override { return Indices.size(); }
    const core::aabbox3df& getBoundingBox() const override { return BoundingBox; }
    void setBoundingBox(const core::aabbox3df& box) override { BoundingBox = box; }

    //! The box around the active vertices; a zero box without vertices.
    void recalculateBoundingBox() override
    {
        // boxAround reads vertex 0 before its loop, so an empty buffer has to be handled first.
        const u32 n = getVertexCount();
        if (n == 0) {
            BoundingBox.reset(0.f, 0.f, 0.f);
            return;
        }
        switch (VertexType) {
        case video::EVT_2TCOORDS:
            boxAround(Vertices_2TCoords.const_pointer(), n);
            break;
        case video::EVT_TANGENTS:
            boxAround(Vertices_Tangents.const_pointer(), n);
            break;
        default:
            boxAround(Vertices_Standard.const_pointer(), n);
            break;
        }
    }

    //! Vertex i of the active array seen as its leading standard part. The
    //! caller keeps i below the vertex count.
    video::S3DVertex* getVertex(u32 i)
    {
        // The pointer is good for this one vertex only: stepping it would advance by the size of
        // S3DVertex, not by that of the larger tangent or two-coordinate vertex.
        switch (VertexType) {
        case video::EVT_2TCOORDS:
            return &Vertices_2TCoords[i];
        case video::EVT_TANGENTS:
            return &Vertices_Tangents[i];
        default:
            return &Vertices_Standard[i];
        }
    }
    // The non-const overload only looks up an address, and the result becomes const again here.
    const video::S3DVertex* getVertex(u32 i) const { return const_cast<SSkinMeshBuffer*>(this)->getVertex(i); }

    const core::vector3df& getPosition(u32 i) const override { return getVertex(i)->Position; }
    core::vector3df& getPosition(u32 i) override { return getVertex(i)->Position; }
    const core::vector3df& getNormal(u32 i) const override { return getVertex(i)->Normal; }
    core::vector3df& getNormal(u32 i) override { return getVertex(i)->Normal; }
    //! The first coordinate pair whatever the layer.
    const core::vector2df& getTCoords(u32 i, u32 layer) const override
    {
        (void)layer;
        return getVertex(i)->TCoords;
    }
    core::vector2df& getTCoords(u32 i, u32 layer) override
    {
        (void)layer;
        return getVertex(i)->TCoords;
    }

    //! Skinned buffers are filled by their loader only.
    void append(const void* const vertices, u32 numVertices, const u16* const indices, u32 numIndices) override
    {
        (void)vertices;
        (void)numVertices;
        (void)indices;
        (void)numIndices;
    }
    void append(const IMeshBuffer* const other) override { (void)other; }

    E_HARDWARE_MAPPING getHardwareMappingHint_Vertex() const override { return MappingHint_Vertex; }
    E_HARDWARE_MAPPING getHardwareMappingHint_Index() const override { return MappingHint_Index; }
    void setHardwareMappingHint(E_HARDWARE_MAPPING newMappingHint, E_BUFFER_TYPE buffer) override
    {
        applyMappingHint(MappingHint_Vertex, MappingHint_Index, newMappingHint, buffer);
    }
    // No accessor marks a change by itself; code that writes through getVertex or the arrays
    // reports it with this call.
    void setDirty(E_BUFFER_TYPE buffer) override { markDirty(ChangedID_Vertex, ChangedID_Index, buffer); }
    u32 getChangedID_Vertex() const override { return ChangedID_Vertex; }
    u32 getChangedID_Index() const override { return ChangedID_Index; }

    //! Standard vertices become two-coordinate vertices (second pair 0, 0).
    void MoveTo_2TCoords()
    {
        // Tangent vertices are left alone too, so the type may still be EVT_TANGENTS after the
        // call.
        if (VertexType != video::EVT_STANDARD)
            return;
        // Room is taken once up front. push_back appends, so the target array has to be empty
        // beforehand: leftover entries would come first and shift the vertices that Indices refers
        // to.
        Vertices_2TCoords.reallocate(Vertices_Standard.size());
        for (u32 i = 0; i < Vertices_Standard.size(); ++i) {
            const video::S3DVertex& v = Vertices_Standard[i];
            Vertices_2TCoords.push_back(
                video::S3DVertex2TCoords(v.Position, v.Normal, v.Color, v.TCoords, core::vector2df(0.f, 0.f)));
        }
        // The loop's v refers into this array, so it is cleared only after the last copy.
        Vertices_Standard.clear();
        VertexType = video::EVT_2TCOORDS;
    }

    //! The active vertices become tangent vertices (tangent and binormal 0);
    //! a second coordinate pair is dropped.
    void MoveTo_Tangents()
    {
        if (VertexType == video::EVT_TANGENTS)
            return;
        // The count is taken while VertexType still names the source array. getVertex in the loop
        // depends on it as well, which is why the type is switched last.
        const u32 n = getVertexCount();
        Vertices_Tangents.reallocate(n);
        const core::vector3df zero(0.f, 0.f, 0.f);
        for (u32 i = 0; i < n; ++i) {
            const video::S3DVertex& v = *getVertex(i);
            Vertices_Tangents.push_back(video::S3DVertexTangents(v.Position, v.Normal, v.Color, v.TCoords, zero, zero));
        }
        Vertices_Standard.clear();
        Vertices_2TCoords.clear();
        VertexType = video::EVT_TANGENTS;
    }

    u32 ChangedID_Vertex;
    u32 ChangedID_Index;
    E_HARDWARE_MAPPING MappingHint_Vertex;
    E_HARDWARE_MAPPING MappingHint_Index;
    //! Places the buffer in mesh space (a joint's animated matrix for buffers
    //! attached to a joint).
    core::matrix4 Transformation;
    video::SMaterial Material;
    // Assigning this without moving the vertices makes the accessors look at another, possibly
    // empty, array.
    video::E_VERTEX_TYPE VertexType;
    core::array<video::S3DVertexTangents> Vertices_Tangents;
    core::array<video::S3DVertex2TCoords> Vertices_2TCoords;
    core::array<video::S3DVertex> Vertices_Standard;
    // Positions in the active vertex array; the MoveTo methods keep the vertex order, so these
    // stay valid.
    core::array<u16> Indices;
    // recalculateBoundingBox builds this from the raw vertex positions, without applying
    // Transformation.
    core::aabbox3df BoundingBox;

private:
    // A template so that v[i] steps by the real vertex size. The box starts at the first vertex,
    // not at the origin: positions (2, 1, 5) and (4, -1, 6) give a box from (2, -1, 5) to (4, 1,
    // 6).
    template <class TVertex>
    void boxAround(const TVertex* v, u32 n)
    {
        BoundingBox.reset(v[0].Position);
        for (u32 i = 1; i < n; ++i)
            BoundingBox.addInternalPoint(v[i].Position);
    }
};

} // namespace scene
} // namespace vdr

#endif
