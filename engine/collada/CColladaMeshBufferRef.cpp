/*
 * Keeps the addresses of its owner's material, streams, indices and box, so changes the owner
 * makes in place show through without a call; the vertex range and index count are plain copies. A
 * later setReferences or setDirty tells a driver, through the change counters, that the contents
 * are new.
 */
#include "CColladaMeshBufferRef.h"

#include "CMeshBuffer.h"

namespace vdr
{
namespace scene
{

CColladaMeshBufferRef::CColladaMeshBufferRef(video::SMaterial& material, video::S3DVertexComponentArrays& vertices,
                                             u32 vertexStart, u32 vertexEnd, u16* indices, u32 indexCount,
                                             core::aabbox3df& boundingBox)
    : CComponentArraysMeshBuffer(vertices), Material(&material), VertexStart(vertexStart), VertexEnd(vertexEnd),
      Indices(indices), IndexCount(indexCount), BoundingBox(&boundingBox), ChangedID_Vertex(1), ChangedID_Index(1),
      MappingHint_Vertex(EHM_NEVER), MappingHint_Index(EHM_NEVER)
{}

void CColladaMeshBufferRef::setReferences(video::SMaterial& material, video::S3DVertexComponentArrays& vertices,
                                          u32 vertexStart, u32 vertexEnd, u16* indices, u32 indexCount,
                                          core::aabbox3df& boundingBox)
{
    Material = &material;
    Vertices = &vertices;
    VertexStart = vertexStart;
    VertexEnd = vertexEnd;
    Indices = indices;
    IndexCount = indexCount;
    BoundingBox = &boundingBox;
    // The counters rise even when the same addresses are passed again, since the data behind them
    // may have been rewritten: a counter at 1 becomes 2.
    ++ChangedID_Vertex;
    ++ChangedID_Index;
}

void CColladaMeshBufferRef::setHardwareMappingHint(E_HARDWARE_MAPPING newMappingHint, E_BUFFER_TYPE buffer)
{
    applyMappingHint(MappingHint_Vertex, MappingHint_Index, newMappingHint, buffer);
}

void CColladaMeshBufferRef::setDirty(E_BUFFER_TYPE buffer)
{
    markDirty(ChangedID_Vertex, ChangedID_Index, buffer);
}

} // namespace scene
} // namespace vdr
