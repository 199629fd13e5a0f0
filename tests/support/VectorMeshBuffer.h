/*
 * Lets a test build a mesh by filling plain fields and hand it to code that reads it through the
 * engine's mesh buffer interface. VertexType decides which storage vertexData gives out, while the
 * counts and the per-vertex accessors have sources of their own, so a test that switches the type
 * also has to set VertexCount. Edits to the fields are not noticed by themselves: setDirty moves
 * the change counters that a reader can compare.
 */
#ifndef QBX_TEST_VECTOR_MESH_BUFFER_H_INCLUDED
#define QBX_TEST_VECTOR_MESH_BUFFER_H_INCLUDED

#include <vector>

#include "IMeshBuffer.h"
#include "S3DVertexComponentArrays.h"

namespace vdrtest
{

using namespace vdr;

//! A mesh buffer over its own vectors of standard vertices (or a component
//! array description) and 16-bit indices, answering the driver from its
//! public fields.
class VectorMeshBuffer : public scene::IMeshBuffer
{
public:
    u32 getVertexIndexStart() const override { return VertexIndexStart; }
    scene::E_PRIMITIVE_TYPE getPrimitiveType() const override { return PrimitiveType; }
    video::SMaterial& getMaterial() override { return Material; }
    const video::SMaterial& getMaterial() const override { return Material; }
    video::E_VERTEX_TYPE getVertexType() const override { return VertexType; }
    const void* getVertices() const override { return vertexData(); }
    void* getVertices() override { return const_cast<void*>(vertexData()); }
    // A nonzero VertexCount overrides the vector: four Vertices count as 4 while it is 0, and as 3
    // once it is 3.
    u32 getVertexCount() const override { return VertexCount ? VertexCount : static_cast<u32>(Vertices.size()); }
    video::E_INDEX_TYPE getIndexType() const override { return video::EIT_16BIT; }
    const u16* getIndices() const override { return Indices.empty() ? nullptr : Indices.data(); }
    u16* getIndices() override { return Indices.empty() ? nullptr : Indices.data(); }
    u32 getIndexCount() const override { return static_cast<u32>(Indices.size()); }
    const core::aabbox3df& getBoundingBox() const override { return Box; }
    void setBoundingBox(const core::aabbox3df& box) override { Box = box; }
    // Box stays as the test set it; it is not derived from Vertices.
    void recalculateBoundingBox() override {}
    // These accessors read Vertices whatever VertexType says and check no range, so i must be
    // below Vertices.size().
    const core::vector3df& getPosition(u32 i) const override { return Vertices[i].Position; }
    core::vector3df& getPosition(u32 i) override { return Vertices[i].Position; }
    const core::vector3df& getNormal(u32 i) const override { return Vertices[i].Normal; }
    core::vector3df& getNormal(u32 i) override { return Vertices[i].Normal; }
    const core::vector2df& getTCoords(u32 i, u32) const override { return Vertices[i].TCoords; }
    core::vector2df& getTCoords(u32 i, u32) override { return Vertices[i].TCoords; }
    void append(const void* const, u32, const u16* const, u32) override {}
    void append(const IMeshBuffer* const) override {}
    scene::E_HARDWARE_MAPPING getHardwareMappingHint_Vertex() const override { return HintVertex; }
    scene::E_HARDWARE_MAPPING getHardwareMappingHint_Index() const override { return HintIndex; }
    void setHardwareMappingHint(scene::E_HARDWARE_MAPPING hint, scene::E_BUFFER_TYPE buffer) override
    {
        // The kinds are tested as bits, so a value carrying both sets both hints.
        if (buffer & scene::EBT_VERTEX)
            HintVertex = hint;
        if (buffer & scene::EBT_INDEX)
            HintIndex = hint;
    }
    void setDirty(scene::E_BUFFER_TYPE buffer) override
    {
        if (buffer & scene::EBT_VERTEX)
            ++ChangedVertex;
        if (buffer & scene::EBT_INDEX)
            ++ChangedIndex;
    }
    u32 getChangedID_Vertex() const override { return ChangedVertex; }
    u32 getChangedID_Index() const override { return ChangedIndex; }

    //! A square of two triangles of the colour, in the plane z = 0.
    static VectorMeshBuffer* quad(f32 x, f32 y, f32 size, video::SColor color)
    {
        // The caller gets the only pointer to the new buffer.
        VectorMeshBuffer* mb = new (EMH_DEFAULT) VectorMeshBuffer();
        // For x 10, y 20 and size 5 the corners are (10, 20), (15, 20), (10, 25) and (15, 25).
        mb->Vertices = {video::S3DVertex(x, y, 0, 0, 0, 1, color, 0, 0),
                        video::S3DVertex(x + size, y, 0, 0, 0, 1, color, 1, 0),
                        video::S3DVertex(x, y + size, 0, 0, 0, 1, color, 0, 1),
                        video::S3DVertex(x + size, y + size, 0, 0, 0, 1, color, 1, 1)};
        // Both triangles share the edge 1-2 and wind the same way, so culling treats them alike.
        mb->Indices = {0, 1, 2, 2, 1, 3};
        return mb;
    }

    // For component arrays the pointer leads to the description, not to vertex memory, so a reader
    // must ask getVertexType before casting.
    const void* vertexData() const
    {
        if (VertexType == video::EVT_COMPONENT_ARRAYS)
            return &Arrays;
        return Vertices.empty() ? nullptr : Vertices.data();
    }

    video::SMaterial Material;
    std::vector<video::S3DVertex> Vertices;
    std::vector<u16> Indices;
    video::S3DVertexComponentArrays Arrays;
    video::E_VERTEX_TYPE VertexType = video::EVT_STANDARD;
    // Zero means the size of Vertices.
    u32 VertexCount = 0;
    u32 VertexIndexStart = 0;
    core::aabbox3df Box;
    scene::E_PRIMITIVE_TYPE PrimitiveType = scene::EPT_TRIANGLES;
    scene::E_HARDWARE_MAPPING HintVertex = scene::EHM_NEVER;
    scene::E_HARDWARE_MAPPING HintIndex = scene::EHM_NEVER;
    u32 ChangedVertex = 0;
    u32 ChangedIndex = 0;
};

} // namespace vdrtest

#endif
