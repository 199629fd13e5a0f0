#ifndef VDR_I_PARTICLE_SYSTEM_SCENE_NODE_H_INCLUDED
#define VDR_I_PARTICLE_SYSTEM_SCENE_NODE_H_INCLUDED

#include "IParticleAffectors.h"
#include "IParticleAnimatedMeshSceneNodeEmitter.h"
#include "IParticleMeshEmitter.h"
#include "IParticleShapeEmitters.h"
#include "ISceneNode.h"
#include "dimension2d.h"

namespace vdr
{
namespace scene
{

//! How the quads face the camera.
enum E_PARTICLE_BILLBOARD_TYPE
{
    //! Spanned by the camera's right and up axes; every unknown value too.
    EPBT_CAMERA_PLANE = 0,
    //! Lying across the camera's up vector, turned with its heading.
    EPBT_UP_VECTOR = 1
};

//! A particle system: one emitter, affectors in order, and every particle
//! drawn as a quad in one call.
class IParticleSystemSceneNode : public ISceneNode
{
public:
    IParticleSystemSceneNode(s32 id, const core::vector3df& position, const core::quaternion& rotation,
                             const core::vector3df& scale)
        : ISceneNode(id, position, rotation, scale)
    {}

    virtual void setParticleSize(const core::dimension2d<f32>& size) = 0;
    //! Global particles stay where they were born when the node moves.
    virtual void setParticlesAreGlobal(bool global = true) = 0;
    virtual IParticleEmitter* getEmitter() = 0;
    //! Holds a reference on the emitter (null allowed).
    virtual void setEmitter(IParticleEmitter* emitter) = 0;
    //! Holds a reference; affectors act in the order they were added.
    virtual void addAffector(IParticleAffector* affector) = 0;
    virtual void removeAllAffectors() = 0;

    //! New emitters and affectors with one reference for the caller; nothing
    //! is attached to the node.
    //! Vertices of the node's current frame; otherwise as the mesh emitter.
    virtual IParticleAnimatedMeshSceneNodeEmitter* createAnimatedMeshSceneNodeEmitter(
        IAnimatedMeshSceneNode* node, bool useNormalDirection = true,
        const core::vector3df& direction = core::vector3df(0.0f, 0.03f, 0.0f), f32 normalDirectionModifier = 100.0f,
        s32 mbNumber = -1, bool everyMeshVertex = false, u32 minParticlesPerSecond = 5, u32 maxParticlesPerSecond = 10,
        const video::SColor& minStartColor = video::SColor(255, 0, 0, 0),
        const video::SColor& maxStartColor = video::SColor(255, 255, 255, 255), u32 lifeTimeMin = 2000,
        u32 lifeTimeMax = 4000, s32 maxAngleDegrees = 0) = 0;
    virtual IParticleBoxEmitter*
    createBoxEmitter(const core::aabbox3df& box = core::aabbox3df(-10, 28, -10, 10, 30, 10),
                     const core::vector3df& direction = core::vector3df(0.0f, 0.03f, 0.0f),
                     u32 minParticlesPerSecond = 5, u32 maxParticlesPerSecond = 10,
                     const video::SColor& minStartColor = video::SColor(255, 0, 0, 0),
                     const video::SColor& maxStartColor = video::SColor(255, 255, 255, 255), u32 lifeTimeMin = 2000,
                     u32 lifeTimeMax = 4000, s32 maxAngleDegrees = 0) = 0;
    virtual IParticleCylinderEmitter* createCylinderEmitter(
        const core::vector3df& center, f32 radius, const core::vector3df& normal, f32 length, bool outlineOnly = false,
        const core::vector3df& direction = core::vector3df(0.0f, 0.03f, 0.0f), u32 minParticlesPerSecond = 5,
        u32 maxParticlesPerSecond = 10, const video::SColor& minStartColor = video::SColor(255, 0, 0, 0),
        const video::SColor& maxStartColor = video::SColor(255, 255, 255, 255), u32 lifeTimeMin = 2000,
        u32 lifeTimeMax = 4000, s32 maxAngleDegrees = 0) = 0;
    //! mbNumber: the buffer of the random mode, negative for a random buffer
    //! in each pass; everyMeshVertex emits from every vertex in each pass.
    virtual IParticleMeshEmitter*
    createMeshEmitter(IMesh* mesh, bool useNormalDirection = true,
                      const core::vector3df& direction = core::vector3df(0.0f, 0.03f, 0.0f),
                      f32 normalDirectionModifier = 100.0f, s32 mbNumber = -1, bool everyMeshVertex = false,
                      u32 minParticlesPerSecond = 5, u32 maxParticlesPerSecond = 10,
                      const video::SColor& minStartColor = video::SColor(255, 0, 0, 0),
                      const video::SColor& maxStartColor = video::SColor(255, 255, 255, 255), u32 lifeTimeMin = 2000,
                      u32 lifeTimeMax = 4000, s32 maxAngleDegrees = 0) = 0;
    virtual IParticleEmitter* createPointEmitter(const core::vector3df& direction = core::vector3df(0.0f, 0.03f, 0.0f),
                                                 u32 minParticlesPerSecond = 5, u32 maxParticlesPerSecond = 10,
                                                 const video::SColor& minStartColor = video::SColor(255, 0, 0, 0),
                                                 const video::SColor& maxStartColor = video::SColor(255, 255, 255, 255),
                                                 u32 lifeTimeMin = 2000, u32 lifeTimeMax = 4000,
                                                 s32 maxAngleDegrees = 0) = 0;
    virtual IParticleRingEmitter*
    createRingEmitter(const core::vector3df& center, f32 radius, f32 ringThickness,
                      const core::vector3df& direction = core::vector3df(0.0f, 0.03f, 0.0f),
                      u32 minParticlesPerSecond = 5, u32 maxParticlesPerSecond = 10,
                      const video::SColor& minStartColor = video::SColor(255, 0, 0, 0),
                      const video::SColor& maxStartColor = video::SColor(255, 255, 255, 255), u32 lifeTimeMin = 2000,
                      u32 lifeTimeMax = 4000, s32 maxAngleDegrees = 0) = 0;
    virtual IParticleSphereEmitter*
    createSphereEmitter(const core::vector3df& center, f32 radius,
                        const core::vector3df& direction = core::vector3df(0.0f, 0.03f, 0.0f),
                        u32 minParticlesPerSecond = 5, u32 maxParticlesPerSecond = 10,
                        const video::SColor& minStartColor = video::SColor(255, 0, 0, 0),
                        const video::SColor& maxStartColor = video::SColor(255, 255, 255, 255), u32 lifeTimeMin = 2000,
                        u32 lifeTimeMax = 4000, s32 maxAngleDegrees = 0) = 0;
    virtual IParticleAttractionAffector* createAttractionAffector(const core::vector3df& point, f32 speed = 1.0f,
                                                                  bool attract = true, bool affectX = true,
                                                                  bool affectY = true, bool affectZ = true) = 0;
    virtual IParticleFadeOutAffector*
    createFadeOutParticleAffector(const video::SColor& targetColor = video::SColor(0, 0, 0, 0),
                                  u32 timeNeededToFadeOut = 1000) = 0;
    virtual IParticleGravityAffector*
    createGravityAffector(const core::vector3df& gravity = core::vector3df(0.0f, -0.03f, 0.0f),
                          u32 timeForceLost = 1000) = 0;
    virtual IParticleRotationAffector*
    createRotationAffector(const core::vector3df& speed = core::vector3df(5.0f, 5.0f, 5.0f),
                           const core::vector3df& pivotPoint = core::vector3df(0.0f, 0.0f, 0.0f)) = 0;
    virtual IParticleSizeAffector* createSizeAffector(f32 targetSize = 1.0f, f32 variation = 0.0f, u32 growTime = 1000,
                                                      u32 fadeTime = 0) = 0;
    virtual IParticleSpinAffector* createSpinAffector(u32 spinTime = 1000, f32 variation = 0.0f) = 0;

    virtual u32 getNumberOfParticles() const = 0;
    virtual void setBillboardType(E_PARTICLE_BILLBOARD_TYPE type) = 0;
    //! Below 1 the particle colours move toward the fade-out target colour.
    virtual void setTransparency(f32 transparency) = 0;
};

} // namespace scene
} // namespace vdr

#endif
