#ifndef VDR_I_ANIMATED_MESH_SCENE_NODE_H_INCLUDED
#define VDR_I_ANIMATED_MESH_SCENE_NODE_H_INCLUDED

#include "IAnimatedMeshMD2.h"
#include "IAnimatedMeshMD3.h"
#include "IBoneSceneNode.h"
#include "ISceneNode.h"
#include "IShadowVolumeSceneNode.h"

namespace vdr
{
namespace scene
{

//! What drawing a skinned mesh does with the node's joint nodes.
enum E_JOINT_UPDATE_ON_RENDER
{
    //! The joint nodes are left alone.
    JOINT_UPDATE_NONE = 0,
    //! The joint nodes take the animated pose.
    JOINT_UPDATE_READ,
    //! The joint nodes drive the pose.
    JOINT_UPDATE_CONTROL
};

class IAnimatedMeshSceneNode;

//! Told when one-shot play of an animated mesh node rests at its loop's end.
class IAnimationEndCallBack : public virtual IReferenceCounted
{
public:
    virtual void OnAnimationEnded(IAnimatedMeshSceneNode* node) = 0;
};

//! A scene node that plays an animated mesh: a frame clock over a frame
//! loop, materials of its own, bone nodes of skinned meshes, MD3 tags and an
//! optional shadow volume.
class IAnimatedMeshSceneNode : public ISceneNode
{
public:
    IAnimatedMeshSceneNode(s32 id, const core::vector3df& position, const core::quaternion& rotation,
                           const core::vector3df& scale)
        : ISceneNode(id, position, rotation, scale)
    {}

    virtual void setCurrentFrame(f32 frame) = 0;
    virtual bool setFrameLoop(s32 begin, s32 end) = 0;
    //! Frames per second; negative plays backwards.
    virtual void setAnimationSpeed(f32 framesPerSecond) = 0;
    //! The shadow of the shadow mesh (the node's mesh when null), or null.
    virtual IShadowVolumeSceneNode* addShadowVolumeSceneNode(const IMesh* shadowMesh = nullptr, s32 id = -1,
                                                             bool zfailmethod = true, f32 infinity = 10000.0f) = 0;
    virtual IBoneSceneNode* getJointNode(const c8* jointName) = 0;
    virtual IBoneSceneNode* getJointNode(u32 jointID) = 0;
    virtual u32 getJointCount() const = 0;
    virtual IBoneSceneNode* getMS3DJointNode(const c8* jointName) = 0;
    virtual IBoneSceneNode* getXJointNode(const c8* jointName) = 0;
    virtual bool setMD2Animation(EMD2_ANIMATION_TYPE anim) = 0;
    virtual bool setMD2Animation(const c8* animationName) = 0;
    virtual f32 getFrameNr() const = 0;
    virtual s32 getStartFrame() const = 0;
    virtual s32 getEndFrame() const = 0;
    virtual void setLoopMode(bool playAnimationLooped) = 0;
    virtual void setAnimationEndCallback(IAnimationEndCallBack* callback = nullptr) = 0;
    virtual void setReadOnlyMaterials(bool readonly) = 0;
    virtual bool isReadOnlyMaterials() const = 0;
    virtual void setMesh(IAnimatedMesh* mesh) = 0;
    virtual IAnimatedMesh* getMesh() = 0;
    //! The combined tag of that name; valid until the next animation step.
    virtual const SMD3QuaterionTag* getMD3TagTransformation(const core::stringc& tagname) = 0;
    virtual void setJointMode(E_JOINT_UPDATE_ON_RENDER mode) = 0;
    //! Seconds over which the joints blend to a new pose after a frame change.
    virtual void setTransitionTime(f32 time) = 0;
    virtual void animateJoints(bool calculateAbsolutePositions = true) = 0;
    virtual void setRenderFromIdentity(bool on) = 0;
};

} // namespace scene
} // namespace vdr

#endif
