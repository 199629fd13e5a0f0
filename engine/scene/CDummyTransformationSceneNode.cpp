#include "CDummyTransformationSceneNode.h"

namespace vdr
{
namespace scene
{

CDummyTransformationSceneNode::CDummyTransformationSceneNode(s32 id)
    : IDummyTransformationSceneNode(id), Box(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f)
{
    setAutomaticCulling(EAC_OFF);
}

void CDummyTransformationSceneNode::setRelativeTransformationMatrix(const core::matrix4& m)
{
    RelativeTransformationMatrix = m;
    // The base decomposes m into position, rotation and scale and caches m
    // itself; the change bits set again drop that cache, so the relative
    // transformation is rebuilt from the three parts.
    ISceneNode::setRelativeTransformation(m);
    NodeFlags |= ESNF_POSITION_CHANGED | ESNF_ROTATION_CHANGED | ESNF_SCALE_CHANGED;
}

ISceneNode* CDummyTransformationSceneNode::clone()
{
    CDummyTransformationSceneNode* copy = new (EMH_DEFAULT) CDummyTransformationSceneNode(ID);
    if (!copy)
        return nullptr;
    copy->cloneMembers(this);
    copy->RelativeTransformationMatrix = RelativeTransformationMatrix;
    copy->Box = Box;
    return copy;
}

} // namespace scene
} // namespace vdr
