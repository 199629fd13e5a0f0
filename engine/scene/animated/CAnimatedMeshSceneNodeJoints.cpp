// The animated mesh node's joint nodes, pose transitions and MD3 tags.

#include "CAnimatedMeshSceneNode.h"

#include "CSkinnedMesh.h"
#include "os.h"

#include <cmath>

namespace vdr
{
namespace scene
{

// Makes the bone nodes the first time something needs them and fills them with the pose the mesh
// has at that moment. Later calls return at once, so callers may run it freely. Creation also
// resets the joint mode to reading.
void CAnimatedMeshSceneNode::checkJoints()
{
    CSkinnedMesh* s = skinned();
    if (!s || JointNodesCreated)
        return;
    s->createJoints(JointNodes, this, SceneManager);
    s->recoverJointsFromMesh(JointNodes);
    JointMode = JOINT_UPDATE_READ;
    JointNodesCreated = true;
}

void CAnimatedMeshSceneNode::setJointMode(E_JOINT_UPDATE_ON_RENDER mode)
{
    // Creation overwrites JointMode, so it has to happen before the wanted mode is stored.
    checkJoints();
    JointMode = mode;
}

u32 CAnimatedMeshSceneNode::getJointCount() const
{
    const CSkinnedMesh* s = skinned();
    return s ? s->getJointCount() : 0;
}

// Looks only at nodes that exist already and does not create them. Until checkJoints has run the
// list is empty and every id gives null, even when getJointCount reports joints in the mesh.
IBoneSceneNode* CAnimatedMeshSceneNode::getJointNode(u32 jointID)
{
    if (jointID >= JointNodes.size()) {
        os::Printer::log("Joint not loaded into node", ELL_WARNING);
        return nullptr;
    }
    return JointNodes[jointID];
}

IBoneSceneNode* CAnimatedMeshSceneNode::getJointNode(const c8* jointName)
{
    CSkinnedMesh* s = skinned();
    if (!s)
        return nullptr;
    // The lookup by number below does not create nodes, so they are made here first.
    checkJoints();
    const s32 number = s->getJointNumber(jointName);
    if (number == -1) {
        os::Printer::log("Joint with specified name not found in skinned mesh.", jointName ? jointName : "",
                         ELL_WARNING);
        return nullptr;
    }
    if (number >= static_cast<s32>(JointNodes.size())) {
        os::Printer::log("Joint was found in mesh, but is not loaded into node", jointName, ELL_WARNING);
        return nullptr;
    }
    return getJointNode(static_cast<u32>(number));
}

// Takes seconds and stores whole milliseconds: 0.25 becomes 250. Blending writes to the joint
// nodes, hence the switch to control mode.
void CAnimatedMeshSceneNode::setTransitionTime(f32 time)
{
    if (time == 0.0f)
        return;
    checkJoints();
    setJointMode(JOINT_UPDATE_CONTROL);
    TransitionTime = static_cast<u32>(core::sat_cast<s32>(std::floor(time * 1000.0f)));
}

// Freezes the joints' present relative transformations as the pose to blend from. The rate is
// blend per millisecond, so 250 ms gives 0.004, and the blend starts again at 0.
void CAnimatedMeshSceneNode::beginTransition()
{
    if (!JointNodesCreated)
        return;
    if (TransitionTime != 0) {
        while (TransitionStartPoses.size() < JointNodes.size())
            TransitionStartPoses.push_back(core::IdentityMatrix);
        for (u32 i = 0; i < JointNodes.size(); ++i)
            if (JointNodes[i])
                TransitionStartPoses[i] = JointNodes[i]->getRelativeTransformation();
        TransitionRate = 1.0f / static_cast<f32>(TransitionTime);
    }
    TransitionBlend = 0.0f;
}

namespace
{

//! The rotation of a matrix as its Euler angles make it again.
core::quaternion eulerRotation(const core::matrix4& m)
{
    return core::quaternion(m.getRotationDegrees() * core::DEGTORAD);
}

} // namespace

// Poses the mesh at the current frame, copies the result into the joint nodes and, during a
// transition, mixes it with the frozen start pose.
void CAnimatedMeshSceneNode::animateJoints(bool calculateAbsolutePositions)
{
    if (!Mesh)
        return;
    checkJoints();
    CSkinnedMesh* s = skinned();
    if (!s || !JointNodesCreated)
        return;

    // The hints must reach the mesh before it is animated, and the nodes can take over the pose
    // only afterwards.
    s->transferOnlyJointsHintsToMesh(JointNodes);
    s->animateMesh(getFrameNr(), 1.0f);
    s->recoverJointsFromMesh(JointNodes);

    if (TransitionRate != 0.0f) {
        while (TransitionStartPoses.size() < JointNodes.size())
            TransitionStartPoses.push_back(core::IdentityMatrix);
        const f32 b = TransitionBlend;
        for (u32 i = 0; i < JointNodes.size(); ++i) {
            IBoneSceneNode* joint = JointNodes[i];
            if (!joint)
                continue;
            const core::vector3df start = TransitionStartPoses[i].getTranslation();
            // Blend 0 keeps the start pose and 1 gives the animated one. From x = 2 to x = 6 with
            // blend 0.25 the joint stands at 3.
            joint->setPosition(start + (joint->getPosition() - start) * b);
            core::quaternion q;
            q.slerp(eulerRotation(TransitionStartPoses[i]), joint->getRotation(), b);
            joint->setRotation(eulerRotation(q.getMatrix()));
        }
    }

    // Starting at the joints directly under this node is enough, since each call carries on down
    // through its children.
    if (calculateAbsolutePositions)
        for (u32 i = 0; i < JointNodes.size(); ++i)
            if (JointNodes[i] && JointNodes[i]->getParent() == this)
                JointNodes[i]->updateAbsolutePositionOfAllChildren();
}

void CAnimatedMeshSceneNode::updateAbsolutePosition(bool recursive)
{
    ISceneNode::updateAbsolutePosition(recursive);
    if (!Mesh || Mesh->getMeshType() != EAMT_MD3)
        return;

    // Stays a default tag when the parent is no animated mesh or hands out no tag.
    SMD3QuaterionTag parentTag;
    if (Parent && Parent->getType() == ESNT_ANIMATED_MESH)
        if (const SMD3QuaterionTag* p =
                static_cast<IAnimatedMeshSceneNode*>(Parent)->getMD3TagTransformation(MD3Attachment.AttachTagName))
            parentTag = *p;
    const SMD3QuaterionTag relative(core::stringc(), RelativeTranslation, RelativeRotation);

    SMD3QuaterionTagList* tags = static_cast<IAnimatedMeshMD3*>(Mesh)->getTagList(core::sat_cast<s32>(getFrameNr()),
                                                                                  255, getStartFrame(), getEndFrame());
    if (!tags)
        return;
    SMD3QuaterionTagList& combined = MD3Attachment.CombinedTags;
    // New entries start as default tags; existing ones keep their names.
    while (combined.size() < tags->size())
        combined.push_back(SMD3QuaterionTag());
    // Drops entries left over from a longer tag list, so both lists match index by index.
    combined.set_used(tags->size());
    for (u32 i = 0; i < tags->size(); ++i) {
        combined[i].position = parentTag.position + (*tags)[i].position + relative.position;
        combined[i].rotation = parentTag.rotation * (*tags)[i].rotation * relative.rotation;
    }
}

// An unknown name gets a new entry holding the node's absolute transformation. The pointer leads
// into this node's own list, which later calls change, so updateAbsolutePosition copies the tag at
// once.
const SMD3QuaterionTag* CAnimatedMeshSceneNode::getMD3TagTransformation(const core::stringc& tagname)
{
    SMD3QuaterionTagList& combined = MD3Attachment.CombinedTags;
    if (SMD3QuaterionTag* tag = combined.get(tagname))
        return tag;
    combined.push_back(
        SMD3QuaterionTag(tagname, AbsoluteTransformation.getTranslation(), core::quaternion(AbsoluteTransformation)));
    return combined.get(tagname);
}

} // namespace scene
} // namespace vdr
