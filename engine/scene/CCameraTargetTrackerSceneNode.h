#ifndef VDR_C_CAMERA_TARGET_TRACKER_SCENE_NODE_H_INCLUDED
#define VDR_C_CAMERA_TARGET_TRACKER_SCENE_NODE_H_INCLUDED

#include "CCameraSceneNode.h"

namespace vdr
{
namespace scene
{

//! A camera that follows a node: its parameterless render looks at the
//! node's world position before handing the matrices to the driver.
class CCameraTargetTrackerSceneNode : public CCameraSceneNode
{
public:
    //! Holds a reference on the followed node (null allowed).
    CCameraTargetTrackerSceneNode(s32 id, const core::vector3df& position, ISceneNode* targetNode);
    ~CCameraTargetTrackerSceneNode() override;

    ESCENE_NODE_TYPE getType() const override { return ESNT_CAMERA_TARGET_TRACKER; }
    const ISceneNode* getTargetNode() const override { return TargetNode; }
    ISceneNode* getTargetNode() override { return TargetNode; }

    using CCameraSceneNode::render;
    //! Turns toward the followed node, then renders as a camera. The rotation
    //! is written without the rotation-changed bit.
    virtual void render();

private:
    ISceneNode* TargetNode;
};

} // namespace scene
} // namespace vdr

#endif
