#include "CColladaCameraSceneNode.h"

#include <cmath>

namespace vdr
{
namespace collada
{

CCameraSceneNode::CCameraSceneNode(const CColladaDatabase& database, SCamera* camera)
    : scene::CCameraSceneNode(-1, core::vector3df(0.0f, 0.0f, 0.0f), core::vector3df(0.0f, 0.0f, 100.0f)),
      IObject(database), TargetNode(nullptr), Camera(camera)
{
    if (!Camera)
        return;
    setId(Camera->Id.c_str());

    const f32 aspect = Camera->AspectRatio;
    if (Camera->Orthographic.get() != 0) {
        IsOrthogonal = true;
        setAspectRatio(aspect);
        setMAG(Camera->XFov / aspect);
    } else {
        // The record holds the horizontal angle in degrees; the camera takes
        // the vertical one in radians. Its own aspect ratio stays.
        const f64 halfX = f64(Camera->XFov.get()) * core::PI64 / 180.0 * 0.5;
        setFOV(static_cast<f32>(2.0 * std::atan(std::tan(halfX) / f64(aspect))));
    }
}

CCameraSceneNode::~CCameraSceneNode()
{
    if (TargetNode)
        TargetNode->drop();
}

void CCameraSceneNode::setTargetNode(scene::ISceneNode* node)
{
    if (node)
        node->grab();
    if (TargetNode)
        TargetNode->drop();
    TargetNode = node;
}

void CCameraSceneNode::OnRegisterSceneNode()
{
    if (TargetNode) {
        setTarget(TargetNode->getAbsolutePosition());
        updateAbsolutePosition();
        // The difference vector taken as Euler angles, as the cameras of
        // these files expect.
        const core::vector3df d = Target - getAbsolutePosition();
        setRotation(core::quaternion(d.X, d.Y, d.Z));
    } else {
        core::vector3df ahead(0.0f, 0.0f, -100.0f);
        getAbsoluteTransformation().transformVect(ahead);
        setTarget(ahead);
    }
    scene::CCameraSceneNode::OnRegisterSceneNode();
}

} // namespace collada
} // namespace vdr
