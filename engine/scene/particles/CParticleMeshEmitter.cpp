/*
 * Emits particles from the vertices of one fixed mesh by passing that mesh to the vertex emitter's
 * shared emitFrom.
 */
#include "CParticleMeshEmitter.h"

namespace vdr
{
namespace scene
{

CParticleMeshEmitter::CParticleMeshEmitter(IMesh* mesh, bool useNormalDirection, const core::vector3df& direction,
                                           f32 normalDirectionModifier, s32 mbNumber, bool everyMeshVertex, u32 minPPS,
                                           u32 maxPPS, const video::SColor& minStartColor,
                                           const video::SColor& maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax,
                                           s32 maxAngleDegrees)
    : CParticleVertexEmitter(useNormalDirection, direction, normalDirectionModifier, mbNumber, everyMeshVertex, minPPS,
                             maxPPS, minStartColor, maxStartColor, lifeTimeMin, lifeTimeMax, maxAngleDegrees)
{
    setMesh(mesh);
}

void CParticleMeshEmitter::setMesh(IMesh* mesh)
{
    // A plain pointer is kept and no reference is taken, so the mesh must outlive its use here;
    // null is accepted and counts as zero buffers.
    Mesh = mesh;
    MBCount = mesh ? mesh->getMeshBufferCount() : 0;
}

s32 CParticleMeshEmitter::emitt(u32 now, u32 timeSinceLastCall, SParticle*& outArray)
{
    // The callback reads Mesh when emitFrom calls it.
    return emitFrom(now, timeSinceLastCall, outArray, [this]() { return Mesh; });
}

} // namespace scene
} // namespace vdr
