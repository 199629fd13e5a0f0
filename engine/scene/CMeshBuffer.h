#ifndef VDR_C_MESH_BUFFER_H_INCLUDED
#define VDR_C_MESH_BUFFER_H_INCLUDED

#include "IMeshBuffer.h"
#include "vdrArray.h"

namespace vdr
{
namespace scene
{

//! The vertex type code of a vertex record.
template <class T>
struct SVertexTypeOf;
template <>
struct SVertexTypeOf<video::S3DVertex>
{
    static constexpr video::E_VERTEX_TYPE value = video::EVT_STANDARD;
};
template <>
struct SVertexTypeOf<video::S3DVertex2TCoords>
{
    static constexpr video::E_VERTEX_TYPE value = video::EVT_2TCOORDS;
};
template <>
struct SVertexTypeOf<video::S3DVertexTangents>
{
    static constexpr video::E_VERTEX_TYPE value = video::EVT_TANGENTS;
};

//! Sets the hints of the parts a buffer type names (1 vertex, 2 index, 3
//! both; other values name none).
inline void applyMappingHint(E_HARDWARE_MAPPING& vertexHint, E_HARDWARE_MAPPING& indexHint, E_HARDWARE_MAPPING hint,
                             E_BUFFER_TYPE buffer)
{
    if (buffer == EBT_VERTEX || buffer == EBT_VERTEX_AND_INDEX)
        vertexHint = hint;
    if (buffer == EBT_INDEX || buffer == EBT_VERTEX_AND_INDEX)
        indexHint = hint;
}

//! Raises the change counters of the parts a buffer type names.
inline void markDirty(u32& vertexID, u32& indexID, E_BUFFER_TYPE buffer)
{
    if (buffer == EBT_VERTEX || buffer == EBT_VERTEX_AND_INDEX)
        ++vertexID;
    if (buffer == EBT_INDEX || buffer == EBT_VERTEX_AND_INDEX)
        ++indexID;
}

//! A mesh buffer that owns its vertex records (S3DVertex, S3DVertex2TCoords
//! or S3DVertexTangents) and its 16-bit triangle list. Builders fill the
//! public members directly and call setDirty after changing data that the
//! driver may hold in a buffer object.
template <class T>
class CMeshBuffer : public IMeshBuffer
{
public:
    CMeshBuffer()
        : ChangedID_Vertex(1), ChangedID_Index(1), MappingHint_Vertex(EHM_NEVER), MappingHint_Index(EHM_NEVER),
          BoundingBox(-1.f, -1.f, -1.f, 1.f, 1.f, 1.f)
    {}

    E_PRIMITIVE_TYPE getPrimitiveType() const override { return EPT_TRIANGLES; }
    video::SMaterial& getMaterial() override { return Material; }
    const video::SMaterial& getMaterial() const override { return Material; }
    video::E_VERTEX_TYPE getVertexType() const override { return SVertexTypeOf<T>::value; }
    const void* getVertices() const override { return Vertices.const_pointer(); }
    void* getVertices() override { return Vertices.pointer(); }
    u32 getVertexCount() const override { return Vertices.size(); }
    video::E_INDEX_TYPE getIndexType() const override { return video::EIT_16BIT; }
    const u16* getIndices() const override { return Indices.const_pointer(); }
    u16* getIndices() override { return Indices.pointer(); }
    u32 getIndexCount() const override { return Indices.size(); }
    const core::aabbox3df& getBoundingBox() const override { return BoundingBox; }
    void setBoundingBox(const core::aabbox3df& box) override { BoundingBox = box; }

    //! The box around the vertex positions; a zero box without vertices.
    void recalculateBoundingBox() override
    {
        if (Vertices.empty()) {
            BoundingBox.reset(0.f, 0.f, 0.f);
            return;
        }
        BoundingBox.reset(Vertices[0].Position);
        for (u32 i = 1; i < Vertices.size(); ++i)
            BoundingBox.addInternalPoint(Vertices[i].Position);
    }

    // The caller keeps the vertex index below the vertex count.
    const core::vector3df& getPosition(u32 i) const override { return Vertices[i].Position; }
    core::vector3df& getPosition(u32 i) override { return Vertices[i].Position; }
    const core::vector3df& getNormal(u32 i) const override { return Vertices[i].Normal; }
    core::vector3df& getNormal(u32 i) override { return Vertices[i].Normal; }
    //! The first coordinate pair whatever the layer: a second pair is
    //! reached through the vertex array only.
    const core::vector2df& getTCoords(u32 i, u32 layer) const override
    {
        (void)layer;
        return Vertices[i].TCoords;
    }
    core::vector2df& getTCoords(u32 i, u32 layer) override
    {
        (void)layer;
        return Vertices[i].TCoords;
    }

    //! Appends vertices of this buffer's type and indices into them (rebased
    //! past the present vertices), widening the box by each new position.
    //! The buffer's own vertex storage is refused.
    void append(const void* const vertices, u32 numVertices, const u16* const indices, u32 numIndices) override
    {
        if (vertices == getVertices())
            return;
        const u32 base = Vertices.size();
        Vertices.reallocate(base + numVertices);
        const T* v = static_cast<const T*>(vertices);
        for (u32 i = 0; i < numVertices; ++i) {
            Vertices.push_back(v[i]);
            BoundingBox.addInternalPoint(v[i].Position);
        }
        Indices.reallocate(Indices.size() + numIndices);
        for (u32 i = 0; i < numIndices; ++i)
            Indices.push_back(static_cast<u16>(indices[i] + base));
    }

    //! Buffers are not merged.
    void append(const IMeshBuffer* const other) override { (void)other; }

    E_HARDWARE_MAPPING getHardwareMappingHint_Vertex() const override { return MappingHint_Vertex; }
    E_HARDWARE_MAPPING getHardwareMappingHint_Index() const override { return MappingHint_Index; }

    void setHardwareMappingHint(E_HARDWARE_MAPPING newMappingHint, E_BUFFER_TYPE buffer) override
    {
        applyMappingHint(MappingHint_Vertex, MappingHint_Index, newMappingHint, buffer);
    }

    void setDirty(E_BUFFER_TYPE buffer) override { markDirty(ChangedID_Vertex, ChangedID_Index, buffer); }

    u32 getChangedID_Vertex() const override { return ChangedID_Vertex; }
    u32 getChangedID_Index() const override { return ChangedID_Index; }

    u32 ChangedID_Vertex;
    u32 ChangedID_Index;
    E_HARDWARE_MAPPING MappingHint_Vertex;
    E_HARDWARE_MAPPING MappingHint_Index;
    video::SMaterial Material;
    core::array<T> Vertices;
    core::array<u16> Indices;
    core::aabbox3df BoundingBox;
};

} // namespace scene
} // namespace vdr

#endif
