/*
 * Hands the node base id -1, keeps the force record as a plain pointer and answers a fixed box
 * built on first use.
 */
#include "CForceSceneNode.h"

namespace vdr
{
namespace collada
{
namespace particle_system
{

CForceSceneNode::CForceSceneNode(const CColladaDatabase& database, SForce* force)
    : scene::ISceneNode(-1), IObject(database), Force(force)
{}

const core::aabbox3df& CForceSceneNode::getBoundingBox() const
{
    static const core::aabbox3df Box(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f);
    return Box;
}

} // namespace particle_system
} // namespace collada
} // namespace vdr
