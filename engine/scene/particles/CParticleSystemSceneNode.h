#ifndef VDR_C_PARTICLE_SYSTEM_SCENE_NODE_H_INCLUDED
#define VDR_C_PARTICLE_SYSTEM_SCENE_NODE_H_INCLUDED

#include "CMeshBuffer.h"
#include "IParticleSystemSceneNode.h"
#include "S3DVertex.h"
#include "vdrArray.h"
#include "vdrList.h"

namespace vdr
{
namespace scene
{

//! The engine's particle system. Particles are emitted, affected, moved and
//! aged at each animation step with the engine timer's time; all of them are
//! drawn as quads from one vertex and index buffer in a single call, which
//! caps them at 16250 (65000 vertices with 16-bit indices).
class CParticleSystemSceneNode : public IParticleSystemSceneNode
{
public:
    static constexpr u32 MaxParticles = 16250;

    //! The rotation is Euler radians. The default emitter is a box emitter.
    CParticleSystemSceneNode(bool createDefaultEmitter, s32 id,
                             const core::vector3df& position = core::vector3df(0, 0, 0),
                             const core::vector3df& rotation = core::vector3df(0, 0, 0),
                             const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f));
    ~CParticleSystemSceneNode() override;

    //! The scene attributes, "GlobalParticles", the particle size, "Emitter"
    //! with its settings, then one "Affector" entry per affector with its
    //! settings.
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    //! Only point and box emitters and fade-out, gravity, size and spin
    //! affectors are recreated.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    void OnRegisterSceneNode() override;
    void OnAnimate(u32 timeMs) override;
    //! Rebuilds the quads; draws only with non-null data.
    void render(void* data) override;
    const core::aabbox3df& getBoundingBox() const override { return Buffer->getBoundingBox(); }
    video::SMaterial& getMaterial(u32 i) override;
    u32 getMaterialCount() const override { return 1; }
    ESCENE_NODE_TYPE getType() const override { return ESNT_PARTICLE_SYSTEM; }
    //! Shares the affectors, copies the emitter of a shape kind; no particle.
    ISceneNode* clone() override;

    void setParticleSize(const core::dimension2d<f32>& size) override { ParticleSize = size; }
    void setParticlesAreGlobal(bool global = true) override { ParticlesAreGlobal = global; }
    IParticleEmitter* getEmitter() override { return Emitter; }
    void setEmitter(IParticleEmitter* emitter) override;
    void addAffector(IParticleAffector* affector) override;
    void removeAllAffectors() override;

    IParticleBoxEmitter* createBoxEmitter(const core::aabbox3df& box, const core::vector3df& direction,
                                          u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
                                          const video::SColor& minStartColor, const video::SColor& maxStartColor,
                                          u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees) override;
    IParticleCylinderEmitter* createCylinderEmitter(const core::vector3df& center, f32 radius,
                                                    const core::vector3df& normal, f32 length, bool outlineOnly,
                                                    const core::vector3df& direction, u32 minParticlesPerSecond,
                                                    u32 maxParticlesPerSecond, const video::SColor& minStartColor,
                                                    const video::SColor& maxStartColor, u32 lifeTimeMin,
                                                    u32 lifeTimeMax, s32 maxAngleDegrees) override;
    IParticleAnimatedMeshSceneNodeEmitter*
    createAnimatedMeshSceneNodeEmitter(IAnimatedMeshSceneNode* node, bool useNormalDirection,
                                       const core::vector3df& direction, f32 normalDirectionModifier, s32 mbNumber,
                                       bool everyMeshVertex, u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
                                       const video::SColor& minStartColor, const video::SColor& maxStartColor,
                                       u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees) override;
    IParticleMeshEmitter* createMeshEmitter(IMesh* mesh, bool useNormalDirection, const core::vector3df& direction,
                                            f32 normalDirectionModifier, s32 mbNumber, bool everyMeshVertex,
                                            u32 minParticlesPerSecond, u32 maxParticlesPerSecond,
                                            const video::SColor& minStartColor, const video::SColor& maxStartColor,
                                            u32 lifeTimeMin, u32 lifeTimeMax, s32 maxAngleDegrees) override;
    IParticleEmitter* createPointEmitter(const core::vector3df& direction, u32 minParticlesPerSecond,
                                         u32 maxParticlesPerSecond, const video::SColor& minStartColor,
                                         const video::SColor& maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax,
                                         s32 maxAngleDegrees) override;
    IParticleRingEmitter* createRingEmitter(const core::vector3df& center, f32 radius, f32 ringThickness,
                                            const core::vector3df& direction, u32 minParticlesPerSecond,
                                            u32 maxParticlesPerSecond, const video::SColor& minStartColor,
                                            const video::SColor& maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax,
                                            s32 maxAngleDegrees) override;
    IParticleSphereEmitter* createSphereEmitter(const core::vector3df& center, f32 radius,
                                                const core::vector3df& direction, u32 minParticlesPerSecond,
                                                u32 maxParticlesPerSecond, const video::SColor& minStartColor,
                                                const video::SColor& maxStartColor, u32 lifeTimeMin, u32 lifeTimeMax,
                                                s32 maxAngleDegrees) override;
    IParticleAttractionAffector* createAttractionAffector(const core::vector3df& point, f32 speed, bool attract,
                                                          bool affectX, bool affectY, bool affectZ) override;
    IParticleFadeOutAffector* createFadeOutParticleAffector(const video::SColor& targetColor,
                                                            u32 timeNeededToFadeOut) override;
    IParticleGravityAffector* createGravityAffector(const core::vector3df& gravity, u32 timeForceLost) override;
    IParticleRotationAffector* createRotationAffector(const core::vector3df& speed,
                                                      const core::vector3df& pivotPoint) override;
    IParticleSizeAffector* createSizeAffector(f32 targetSize, f32 variation, u32 growTime, u32 fadeTime) override;
    IParticleSpinAffector* createSpinAffector(u32 spinTime, f32 variation) override;

    u32 getNumberOfParticles() const override { return Particles.size(); }
    void setBillboardType(E_PARTICLE_BILLBOARD_TYPE type) override { BillboardType = type; }
    void setTransparency(f32 transparency) override { Transparency = transparency; }

    //! One particle update at the given engine time; the animation step runs
    //! it with the engine timer's time.
    void doParticleSystem(u32 now);

    const core::array<SParticle>& getParticles() const { return Particles; }
    const CMeshBuffer<video::S3DVertex>* getBuffer() const { return Buffer; }

private:
    void reallocateBuffers();
    void setDefaultEmitter();

    core::list<IParticleAffector*> AffectorList;
    IParticleEmitter* Emitter;
    core::array<SParticle> Particles;
    core::dimension2d<f32> ParticleSize;
    u32 LastEmitTime;
    CMeshBuffer<video::S3DVertex>* Buffer;
    E_PARTICLE_BILLBOARD_TYPE BillboardType;
    bool ParticlesAreGlobal;
    f32 Transparency;
    //! The normal the first NormalsFilled quads of the buffer hold.
    core::vector3df FilledNormal;
    u32 NormalsFilled = 0;
    //! The copy of an animated mesh node that a copied animated-mesh emitter
    //! reads; the emitter borrows it, this node holds it.
    ISceneNode* EmitterNodeCopy = nullptr;
};

} // namespace scene
} // namespace vdr

#endif
