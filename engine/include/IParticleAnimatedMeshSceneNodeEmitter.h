#ifndef VDR_I_PARTICLE_ANIMATED_MESH_SCENE_NODE_EMITTER_H_INCLUDED
#define VDR_I_PARTICLE_ANIMATED_MESH_SCENE_NODE_EMITTER_H_INCLUDED

#include "IParticleEmitter.h"

namespace vdr
{
namespace scene
{

class IAnimatedMeshSceneNode;

//! Particles born on the vertices of an animated mesh node's current frame
//! (the node is borrowed: its owner keeps it and its mesh alive while the
//! emitter uses them), from every vertex in each pass or from one random
//! vertex per pass.
class IParticleAnimatedMeshSceneNodeEmitter : public IParticleEmitter
{
public:
    virtual void setAnimatedMeshSceneNode(IAnimatedMeshSceneNode* node) = 0;
    //! Start velocities along the vertex normals, scaled by the reciprocal of
    //! the modifier, instead of the direction.
    virtual void setUseNormalDirection(bool useNormalDirection = true) = 0;
    virtual void setNormalDirectionModifier(f32 normalDirectionModifier) = 0;
    virtual void setEveryMeshVertex(bool everyMeshVertex = true) = 0;
    virtual const IAnimatedMeshSceneNode* getAnimatedMeshSceneNode() const = 0;
    virtual bool isUsingNormalDirection() const = 0;
    virtual f32 getNormalDirectionModifier() const = 0;
    virtual bool getEveryMeshVertex() const = 0;
};

} // namespace scene
} // namespace vdr

#endif
