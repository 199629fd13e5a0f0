#ifndef VDR_C_COLLADA_MESH_BUFFER_REF_H_INCLUDED
#define VDR_C_COLLADA_MESH_BUFFER_REF_H_INCLUDED

#include "CComponentArraysMeshBuffer.h"

namespace vdr
{
namespace scene
{

//! A mesh buffer made entirely of references: material, vertex streams,
//! vertex range, 16-bit triangle list and bounding box all belong to the
//! owner, which keeps them alive as long as the buffer. Nothing is copied or
//! counted.
class CColladaMeshBufferRef : public CComponentArraysMeshBuffer
{
public:
    //! The vertex range is [vertexStart, vertexEnd).
    CColladaMeshBufferRef(video::SMaterial& material, video::S3DVertexComponentArrays& vertices, u32 vertexStart,
                          u32 vertexEnd, u16* indices, u32 indexCount, core::aabbox3df& boundingBox);

    //! Re-points every reference and raises both change counters, so that a
    //! driver holding the data in buffer objects uploads it again.
    void setReferences(video::SMaterial& material, video::S3DVertexComponentArrays& vertices, u32 vertexStart,
                       u32 vertexEnd, u16* indices, u32 indexCount, core::aabbox3df& boundingBox);

    E_PRIMITIVE_TYPE getPrimitiveType() const override { return EPT_TRIANGLES; }
    video::SMaterial& getMaterial() override { return *Material; }
    const video::SMaterial& getMaterial() const override { return *Material; }
    //! The size of the vertex range; an inverted range counts none.
    u32 getVertexCount() const override { return VertexEnd > VertexStart ? VertexEnd - VertexStart : 0; }
    u32 getVertexIndexStart() const override { return VertexStart; }
    u32 getVertexIndexEnd() const override { return VertexEnd; }
    video::E_INDEX_TYPE getIndexType() const override { return video::EIT_16BIT; }
    const u16* getIndices() const override { return Indices; }
    u16* getIndices() override { return Indices; }
    u32 getIndexCount() const override { return IndexCount; }
    const core::aabbox3df& getBoundingBox() const override { return *BoundingBox; }

    E_HARDWARE_MAPPING getHardwareMappingHint_Vertex() const override { return MappingHint_Vertex; }
    E_HARDWARE_MAPPING getHardwareMappingHint_Index() const override { return MappingHint_Index; }
    void setHardwareMappingHint(E_HARDWARE_MAPPING newMappingHint, E_BUFFER_TYPE buffer) override;
    void setDirty(E_BUFFER_TYPE buffer) override;
    u32 getChangedID_Vertex() const override { return ChangedID_Vertex; }
    u32 getChangedID_Index() const override { return ChangedID_Index; }

private:
    video::SMaterial* Material;
    u32 VertexStart;
    u32 VertexEnd;
    u16* Indices;
    u32 IndexCount;
    core::aabbox3df* BoundingBox;
    u32 ChangedID_Vertex;
    u32 ChangedID_Index;
    E_HARDWARE_MAPPING MappingHint_Vertex;
    E_HARDWARE_MAPPING MappingHint_Index;
};

} // namespace scene
} // namespace vdr

#endif
