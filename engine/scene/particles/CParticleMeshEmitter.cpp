#include "CParticleMeshEmitter.h"

#include "IMeshBuffer.h"

namespace vdr
{
namespace scene
{

CParticleMeshEmitter::CParticleMeshEmitter(IMesh* mesh, bool useNormalDirection, const core::vector3df& direction,
                                           f32 normalDirectionModifier, s32 mbNumber, bool everyMeshVertex, u32 minPPS,
                                           u32 maxPPS, const video::SColor& minStartColor,
                                           const video::SColor& maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax,
                                           s32 maxAngleDegrees)
    : CParticleEmitterBase(direction, minPPS, maxPPS, minStartColor, maxStartColor, lifeTimeMin, lifeTimeMax,
                           maxAngleDegrees),
      MBNumber(mbNumber), EveryMeshVertex(everyMeshVertex), UseNormalDirection(useNormalDirection),
      NormalDirectionModifier(normalDirectionModifier)
{
    setMesh(mesh);
}

void CParticleMeshEmitter::setMesh(IMesh* mesh)
{
    Mesh = mesh;
    MBCount = mesh ? mesh->getMeshBufferCount() : 0;
}

void CParticleMeshEmitter::emitFrom(IMeshBuffer* buffer, u32 k, u32 now)
{
    SParticle p{};
    p.position = buffer->getPosition(k);
    core::vector3df velocity = Direction;
    if (UseNormalDirection) {
        const f32 scale = 1.0f / NormalDirectionModifier;
        velocity = buffer->getNormal(k) * scale;
    }
    ParticleEmission::fill(p, now, velocity, MaxAngleDegrees, MinLifeTime, MaxLifeTime, MinStartColor, MaxStartColor);
    Particles.push_back(p);
}

s32 CParticleMeshEmitter::emitt(u32 now, u32 timeSinceLastCall, SParticle*& outArray)
{
    u32 amount = 0;
    if (!ParticleEmission::due(Time, timeSinceLastCall, MinParticlesPerSecond, MaxParticlesPerSecond, amount))
        return 0;
    Particles.set_used(0);
    for (u32 pass = 0; Mesh && pass < amount; ++pass) {
        if (EveryMeshVertex) {
            // Counts are asked anew before each buffer and vertex.
            for (u32 j = 0; j < Mesh->getMeshBufferCount(); ++j) {
                IMeshBuffer* buffer = Mesh->getMeshBuffer(j);
                for (u32 k = 0; buffer && k < buffer->getVertexCount(); ++k)
                    emitFrom(buffer, k, now);
            }
            continue;
        }
        u32 b = 0;
        if (MBNumber >= 0)
            b = static_cast<u32>(MBNumber);
        else if (MBCount > 0)
            b = static_cast<u32>(ParticleEmission::draw()) % MBCount;
        else
            continue; // no buffer to draw from
        // A buffer number the mesh does not have (outside the contract) adds
        // nothing rather than reading past the mesh's buffers.
        IMeshBuffer* buffer = b < Mesh->getMeshBufferCount() ? Mesh->getMeshBuffer(b) : nullptr;
        const u32 n = buffer ? buffer->getVertexCount() : 0;
        if (n == 0)
            continue;
        emitFrom(buffer, static_cast<u32>(ParticleEmission::draw()) % n, now);
    }
    outArray = Particles.pointer();
    return static_cast<s32>(Particles.size());
}

} // namespace scene
} // namespace vdr
