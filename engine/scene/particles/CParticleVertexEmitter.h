#ifndef VDR_C_PARTICLE_VERTEX_EMITTER_H_INCLUDED
#define VDR_C_PARTICLE_VERTEX_EMITTER_H_INCLUDED

#include "CParticleEmitterBase.h"
#include "IMesh.h"
#include "IMeshBuffer.h"

namespace vdr
{
namespace scene
{

//! The emitters that give particles the positions of mesh vertices: from
//! every vertex in each pass, or from one random vertex per pass, starting
//! along the emitter's direction or along the vertex normal scaled by the
//! reciprocal of the modifier. Vertices are read through the buffers'
//! position and normal accessors, whatever their vertex type.
template <class I>
class CParticleVertexEmitter : public CParticleEmitterBase<I>
{
public:
    //! mbNumber: the buffer of the random mode, negative for a random buffer
    //! in each pass.
    CParticleVertexEmitter(bool useNormalDirection, const core::vector3df& direction, f32 normalDirectionModifier,
                           s32 mbNumber, bool everyMeshVertex, u32 minPPS, u32 maxPPS,
                           const video::SColor& minStartColor, const video::SColor& maxStartColor, u32 lifeTimeMin,
                           u32 lifeTimeMax, s32 maxAngleDegrees)
        : CParticleEmitterBase<I>(direction, minPPS, maxPPS, minStartColor, maxStartColor, lifeTimeMin, lifeTimeMax,
                                  maxAngleDegrees),
          MBNumber(mbNumber), EveryMeshVertex(everyMeshVertex), UseNormalDirection(useNormalDirection),
          NormalDirectionModifier(normalDirectionModifier)
    {}

    void setUseNormalDirection(bool useNormalDirection = true) override { UseNormalDirection = useNormalDirection; }
    void setNormalDirectionModifier(f32 modifier) override { NormalDirectionModifier = modifier; }
    void setEveryMeshVertex(bool everyMeshVertex = true) override { EveryMeshVertex = everyMeshVertex; }
    bool isUsingNormalDirection() const override { return UseNormalDirection; }
    f32 getNormalDirectionModifier() const override { return NormalDirectionModifier; }
    bool getEveryMeshVertex() const override { return EveryMeshVertex; }

    bool getUseNormalDirection() const { return UseNormalDirection; }
    s32 getMBNumber() const { return MBNumber; }

protected:
    //! The emission of one call from the mesh it reads: when the call is due,
    //! the mesh (asked only then, and null for none) gives each pass's
    //! particles. Without a mesh, or from a buffer it does not have or that
    //! has no vertex, a pass adds nothing.
    template <class MeshOfCall>
    s32 emitFrom(u32 now, u32 timeSinceLastCall, SParticle*& outArray, MeshOfCall meshOfCall)
    {
        u32 amount = 0;
        if (!ParticleEmission::due(this->Time, timeSinceLastCall, this->MinParticlesPerSecond,
                                   this->MaxParticlesPerSecond, amount))
            return 0;
        Particles.set_used(0);
        IMesh* mesh = meshOfCall();
        for (u32 pass = 0; mesh && pass < amount; ++pass) {
            if (EveryMeshVertex) {
                // Counts are asked anew before each buffer and vertex.
                for (u32 j = 0; j < mesh->getMeshBufferCount(); ++j) {
                    IMeshBuffer* buffer = mesh->getMeshBuffer(j);
                    for (u32 k = 0; buffer && k < buffer->getVertexCount(); ++k)
                        emitAt(buffer, k, now);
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
            // A buffer number the mesh does not have (outside the contract)
            // adds nothing rather than reading past the mesh's buffers.
            IMeshBuffer* buffer = b < mesh->getMeshBufferCount() ? mesh->getMeshBuffer(b) : nullptr;
            const u32 n = buffer ? buffer->getVertexCount() : 0;
            if (n == 0)
                continue;
            emitAt(buffer, static_cast<u32>(ParticleEmission::draw()) % n, now);
        }
        outArray = Particles.pointer();
        return static_cast<s32>(Particles.size());
    }

    u32 MBCount = 0;
    s32 MBNumber;
    bool EveryMeshVertex;
    bool UseNormalDirection;
    f32 NormalDirectionModifier;
    core::array<SParticle> Particles;

private:
    //! One particle at vertex k of the buffer.
    void emitAt(IMeshBuffer* buffer, u32 k, u32 now)
    {
        SParticle p{};
        p.position = buffer->getPosition(k);
        core::vector3df velocity = this->Direction;
        if (UseNormalDirection) {
            const f32 scale = 1.0f / NormalDirectionModifier;
            velocity = buffer->getNormal(k) * scale;
        }
        ParticleEmission::fill(p, now, velocity, this->MaxAngleDegrees, this->MinLifeTime, this->MaxLifeTime,
                               this->MinStartColor, this->MaxStartColor);
        Particles.push_back(p);
    }
};

} // namespace scene
} // namespace vdr

#endif
