#ifndef VDR_C_PARTICLE_ANIMATED_MESH_SCENE_NODE_EMITTER_H_INCLUDED
#define VDR_C_PARTICLE_ANIMATED_MESH_SCENE_NODE_EMITTER_H_INCLUDED

#include "CParticleVertexEmitter.h"
#include "IParticleAnimatedMeshSceneNodeEmitter.h"

namespace vdr
{
namespace scene
{

class IAnimatedMesh;

//! Particles born on the vertices of the frame an animated mesh node shows
//! when the particle system updates, so that they follow the animation. Its
//! attributes are not saved or read.
class CParticleAnimatedMeshSceneNodeEmitter : public CParticleVertexEmitter<IParticleAnimatedMeshSceneNodeEmitter>
{
public:
    CParticleAnimatedMeshSceneNodeEmitter(IAnimatedMeshSceneNode* node, bool useNormalDirection = true,
                                          const core::vector3df& direction = core::vector3df(0.0f, 0.0f, 0.0f),
                                          f32 normalDirectionModifier = 100.0f, s32 mbNumber = -1,
                                          bool everyMeshVertex = false, u32 minPPS = 20, u32 maxPPS = 40,
                                          const video::SColor& minStartColor = video::SColor(255, 0, 0, 0),
                                          const video::SColor& maxStartColor = video::SColor(255, 255, 255, 255),
                                          u32 lifeTimeMin = 2000, u32 lifeTimeMax = 4000, s32 maxAngleDegrees = 0);

    //! Each due call reads the node's frame mesh once, before its first
    //! pass; without a node or mesh nothing is emitted.
    s32 emitt(u32 now, u32 timeSinceLastCall, SParticle*& outArray) override;

    //! Keeps the node's current mesh and counts the buffers of its frame 0.
    void setAnimatedMeshSceneNode(IAnimatedMeshSceneNode* node) override;
    const IAnimatedMeshSceneNode* getAnimatedMeshSceneNode() const override { return Node; }
    E_PARTICLE_EMITTER_TYPE getType() const override { return EPET_ANIMATED_MESH; }

    //! The node, for a copy of the particle system that copies it.
    IAnimatedMeshSceneNode* getNode() const { return Node; }

private:
    IAnimatedMeshSceneNode* Node = nullptr;
    IAnimatedMesh* AnimatedMesh = nullptr;
};

} // namespace scene
} // namespace vdr

#endif
