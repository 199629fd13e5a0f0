#ifndef VDR_C_PARTICLE_MESH_EMITTER_H_INCLUDED
#define VDR_C_PARTICLE_MESH_EMITTER_H_INCLUDED

#include "CParticleEmitterBase.h"
#include "IParticleMeshEmitter.h"

namespace vdr
{
namespace scene
{

class IMeshBuffer;

//! Particles born on the vertices of a static mesh. Its attributes are not
//! saved or read: scene files recreate only shape emitters.
class CParticleMeshEmitter : public CParticleEmitterBase<IParticleMeshEmitter>
{
public:
    //! mbNumber: the buffer of the random mode, negative for a random buffer
    //! in each pass.
    CParticleMeshEmitter(IMesh* mesh, bool useNormalDirection = true,
                         const core::vector3df& direction = core::vector3df(0.0f, 0.0f, 0.0f),
                         f32 normalDirectionModifier = 100.0f, s32 mbNumber = -1, bool everyMeshVertex = false,
                         u32 minPPS = 20, u32 maxPPS = 40,
                         const video::SColor& minStartColor = video::SColor(255, 0, 0, 0),
                         const video::SColor& maxStartColor = video::SColor(255, 255, 255, 255), u32 lifeTimeMin = 2000,
                         u32 lifeTimeMax = 4000, s32 maxAngleDegrees = 0);

    //! Each due pass: one particle per vertex of the whole mesh, or one from a
    //! random vertex. Without a mesh, or from a buffer the mesh does not have
    //! or that has no vertex, a pass adds nothing.
    s32 emitt(u32 now, u32 timeSinceLastCall, SParticle*& outArray) override;

    void setMesh(IMesh* mesh) override;
    void setUseNormalDirection(bool useNormalDirection = true) override { UseNormalDirection = useNormalDirection; }
    void setNormalDirectionModifier(f32 modifier) override { NormalDirectionModifier = modifier; }
    void setEveryMeshVertex(bool everyMeshVertex = true) override { EveryMeshVertex = everyMeshVertex; }
    const IMesh* getMesh() const override { return Mesh; }
    bool isUsingNormalDirection() const override { return UseNormalDirection; }
    f32 getNormalDirectionModifier() const override { return NormalDirectionModifier; }
    bool getEveryMeshVertex() const override { return EveryMeshVertex; }
    E_PARTICLE_EMITTER_TYPE getType() const override { return EPET_MESH; }

    bool getUseNormalDirection() const { return UseNormalDirection; }
    s32 getMBNumber() const { return MBNumber; }

private:
    //! One particle at vertex k of the buffer.
    void emitFrom(IMeshBuffer* buffer, u32 k, u32 now);

    IMesh* Mesh = nullptr;
    u32 MBCount = 0;
    s32 MBNumber;
    bool EveryMeshVertex;
    bool UseNormalDirection;
    f32 NormalDirectionModifier;
    core::array<SParticle> Particles;
};

} // namespace scene
} // namespace vdr

#endif
