#ifndef VDR_C_FORCE_SCENE_NODE_H_INCLUDED
#define VDR_C_FORCE_SCENE_NODE_H_INCLUDED

#include "IObject.h"
#include "ISceneNode.h"

namespace vdr
{
namespace collada
{

class CParticleSystemSceneNode;

namespace particle_system
{

//! A force of a particle system as a node of the scene: it draws nothing
//! and acts on nothing; it only carries its record.
class CForceSceneNode : public scene::ISceneNode, public IObject
{
public:
    //! No parent, id -1, at the origin; empty identifier.
    CForceSceneNode(const CColladaDatabase& database, SForce* force);

    scene::ESCENE_NODE_TYPE getType() const override { return scene::ESNT_COLLADA_FORCE; }
    void render(void* data) override { (void)data; }
    //! One box from (-1, -1, -1) to (1, 1, 1), shared by every force node.
    const core::aabbox3df& getBoundingBox() const override;

    //! Ties the force to the particle system it acts on; nothing to do.
    virtual void bind(CParticleSystemSceneNode* system) { (void)system; }

    SForce* getForce() const { return Force; }

protected:
    SForce* Force;
};

class CGravityForceSceneNode : public CForceSceneNode
{
public:
    using CForceSceneNode::CForceSceneNode;
};

class CWindForceSceneNode : public CForceSceneNode
{
public:
    using CForceSceneNode::CForceSceneNode;
};

class CDeflectorForceSceneNode : public CForceSceneNode
{
public:
    using CForceSceneNode::CForceSceneNode;
};

} // namespace particle_system
} // namespace collada
} // namespace vdr

#endif
