/*
 * Decides where CPU skinning output goes and at which buffer step it runs, both through the vertex
 * arrays' position pointer.
 */
#include "IColladaSkinnedMesh.h"

#include "CColladaMeshBuffer.h"

namespace vdr
{
namespace scene
{

IColladaSkinnedMesh::IColladaSkinnedMesh(const collada::CColladaDatabase& database)
    : IColladaMesh(database), SkinningEnabled(true)
{
    CColladaMeshBuffer::setDefaultArrays(SkinBufferArrays);
    CColladaMeshBuffer::setDefaultArrays(VertexArrays);
}

void IColladaSkinnedMesh::restoreSkinBufferStreams()
{
    // Without a skin buffer this leaves the position pointer null, and the frame step then
    // declines to skin.
    VertexArrays.Position.Data = SkinBufferArrays.Position.Data;
    VertexArrays.Position.Stride = SkinBufferArrays.Position.Stride;
    VertexArrays.Normal.Data = SkinBufferArrays.Normal.Data;
    VertexArrays.Normal.Stride = SkinBufferArrays.Normal.Stride;
}

bool IColladaSkinnedMesh::skinsAtStep(E_PREPARE_BUFFER_STEP step, const void* ownBlock) const
{
    const void* positions = VertexArrays.Position.Data;
    if (step == EPBS_FRAME)
        return positions && positions == ownBlock;
    // With both pointers null, neither step skins.
    if (step == EPBS_SCRATCH_ARRAYS)
        return positions != ownBlock;
    return false;
}

void IColladaSkinnedMesh::multiplyAffine(core::matrix4& out, const core::matrix4& a, const core::matrix4& b)
{
    // Collected apart from out, so out may be a or b.
    f32 m[16];
    for (u32 c = 0; c < 4; ++c) {
        for (u32 r = 0; r < 3; ++r) {
            f32 v = a[r] * b[4 * c] + a[4 + r] * b[4 * c + 1] + a[8 + r] * b[4 * c + 2];
            // Only b's last column has an implied 1 below it: x shifts of 5 and 2 give 1 * 2 + 5 =
            // 7.
            if (c == 3)
                v += a[12 + r];
            m[4 * c + r] = v;
        }
        m[4 * c + 3] = c == 3 ? 1.f : 0.f;
    }
    out.setM(m);
}

} // namespace scene
} // namespace vdr
