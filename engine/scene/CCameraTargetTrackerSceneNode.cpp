/*
 * Keeps a camera turned toward a node it holds a reference on, refreshing target and rotation in
 * the parameterless render before the base camera hands over its matrices.
 */
#include "CCameraTargetTrackerSceneNode.h"

namespace vdr
{
namespace scene
{

CCameraTargetTrackerSceneNode::CCameraTargetTrackerSceneNode(s32 id, const core::vector3df& position,
                                                             ISceneNode* targetNode)
    : CCameraSceneNode(id, position, core::vector3df(0, 0, 100)), TargetNode(targetNode)
{
    if (TargetNode)
        TargetNode->grab();
}

CCameraTargetTrackerSceneNode::~CCameraTargetTrackerSceneNode()
{
    if (TargetNode)
        TargetNode->drop();
}

void CCameraTargetTrackerSceneNode::render()
{
    if (TargetNode) {
        setTarget(TargetNode->getAbsolutePosition());
        // The camera's own world position must be brought up to date first, because the direction
        // below is measured from it to the target.
        updateAbsolutePosition(false);
        const core::vector3df d = getTarget() - getAbsolutePosition();
        // The difference is taken as Euler angles, as the engine always has.
        RelativeRotation = core::quaternion(d);
    }
    CCameraSceneNode::render(nullptr);
}

} // namespace scene
} // namespace vdr
