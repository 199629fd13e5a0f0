// Helpers of the drawing tests: a driver base with settable transforms and
// renderer masks (for the batch alone), and a mesh buffer over vectors.
#ifndef QBX_TESTS_DRAW_TEST_SUPPORT_H_INCLUDED
#define QBX_TESTS_DRAW_TEST_SUPPORT_H_INCLUDED

#include <vector>

#include "CNullDriver.h"
#include "IMeshBuffer.h"
#include "S3DVertexComponentArrays.h"

namespace drawtest
{

using namespace vdr;

//! A renderer that only reports its vertex attribute mask.
class MaskRenderer : public video::IMaterialRenderer
{
public:
    explicit MaskRenderer(u32 mask) : Mask(mask) {}
    u32 getVertexAttributeMask() const override { return Mask; }
    u32 Mask;
};

//! A driver base whose transforms are stored and whose material types 0 and 1
//! have the masks of "solid" (0x15) and "solid_2layer" (0x35).
class MatrixDriver : public video::CNullDriver
{
public:
    MatrixDriver() : CNullDriver(nullptr, core::dimension2d<s32>(320, 480))
    {
        addAndDropMaterialRenderer(new (EMH_DEFAULT) MaskRenderer(0x15));
        addAndDropMaterialRenderer(new (EMH_DEFAULT) MaskRenderer(0x35));
    }
    void setTransform(video::E_TRANSFORMATION_STATE state, const core::matrix4& mat) override
    {
        if (state < video::ETS_COUNT)
            M[state] = mat;
    }
    const core::matrix4& getTransform(video::E_TRANSFORMATION_STATE state) const override
    {
        return M[state < video::ETS_COUNT ? state : 0];
    }

    core::matrix4 M[video::ETS_COUNT];
};

//! A mesh buffer over its own vectors of standard vertices (or a component
//! array description) and 16-bit indices.
class VectorMeshBuffer : public scene::IMeshBuffer
{
public:
    scene::E_PRIMITIVE_TYPE getPrimitiveType() const override { return PrimitiveType; }
    video::SMaterial& getMaterial() override { return Material; }
    const video::SMaterial& getMaterial() const override { return Material; }
    video::E_VERTEX_TYPE getVertexType() const override { return VertexType; }
    const void* getVertices() const override { return vertexData(); }
    void* getVertices() override { return const_cast<void*>(vertexData()); }
    u32 getVertexCount() const override { return VertexCount ? VertexCount : static_cast<u32>(Vertices.size()); }
    video::E_INDEX_TYPE getIndexType() const override { return video::EIT_16BIT; }
    const u16* getIndices() const override { return Indices.empty() ? nullptr : Indices.data(); }
    u16* getIndices() override { return Indices.empty() ? nullptr : Indices.data(); }
    u32 getIndexCount() const override { return static_cast<u32>(Indices.size()); }
    const core::aabbox3df& getBoundingBox() const override { return Box; }
    void setBoundingBox(const core::aabbox3df& box) override { Box = box; }
    void recalculateBoundingBox() override {}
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
        VectorMeshBuffer* mb = new (EMH_DEFAULT) VectorMeshBuffer();
        mb->Vertices = {video::S3DVertex(x, y, 0, 0, 0, 1, color, 0, 0),
                        video::S3DVertex(x + size, y, 0, 0, 0, 1, color, 1, 0),
                        video::S3DVertex(x, y + size, 0, 0, 0, 1, color, 0, 1),
                        video::S3DVertex(x + size, y + size, 0, 0, 0, 1, color, 1, 1)};
        mb->Indices = {0, 1, 2, 2, 1, 3};
        return mb;
    }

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
    u32 VertexCount = 0;
    core::aabbox3df Box;
    scene::E_PRIMITIVE_TYPE PrimitiveType = scene::EPT_TRIANGLES;
    scene::E_HARDWARE_MAPPING HintVertex = scene::EHM_NEVER;
    scene::E_HARDWARE_MAPPING HintIndex = scene::EHM_NEVER;
    u32 ChangedVertex = 0;
    u32 ChangedIndex = 0;
};

} // namespace drawtest

#endif
