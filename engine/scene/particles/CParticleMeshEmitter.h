#ifndef VDR_C_PARTICLE_MESH_EMITTER_H_INCLUDED
#define VDR_C_PARTICLE_MESH_EMITTER_H_INCLUDED

#include "CParticleVertexEmitter.h"
#include "IParticleMeshEmitter.h"

namespace vdr
{
namespace scene
{

//! Particles born on the vertices of a static mesh. Its attributes are not
//! saved or read: scene files recreate only shape emitters.
class CParticleMeshEmitter : public CParticleVertexEmitter<IParticleMeshEmitter>
{
public:
    CParticleMeshEmitter(IMesh* mesh, bool useNormalDirection = true,
                         const core::vector3df& direction = core::vector3df(0.0f, 0.0f, 0.0f),
                         f32 normalDirectionModifier = 100.0f, s32 mbNumber = -1, bool everyMeshVertex = false,
                         u32 minPPS = 20, u32 maxPPS = 40,
                         const video::SColor& minStartColor = video::SColor(255, 0, 0, 0),
                         const video::SColor& maxStartColor = video::SColor(255, 255, 255, 255), u32 lifeTimeMin = 2000,
                         u32 lifeTimeMax = 4000, s32 maxAngleDegrees = 0);

    s32 emitt(u32 now, u32 timeSinceLastCall, SParticle*& outArray) override;

    void setMesh(IMesh* mesh) override;
    const IMesh* getMesh() const override { return Mesh; }
    E_PARTICLE_EMITTER_TYPE getType() const override { return EPET_MESH; }

private:
    IMesh* Mesh = nullptr;
};

} // namespace scene
} // namespace vdr

#endif
