#ifndef VDR_C_ANIMATED_MESH_SCENE_NODE_H_INCLUDED
#define VDR_C_ANIMATED_MESH_SCENE_NODE_H_INCLUDED

#include "IAnimatedMeshSceneNode.h"
#include "vdrArray.h"

namespace vdr
{
namespace video
{
class IVideoDriver;
}
namespace scene
{

class CSkinnedMesh;

//! Plays an animated mesh: MD2 and MD3 keyframe meshes and skinned meshes.
//! The frame follows the engine timer from the loop's start time; the node
//! draws with its own copies of the mesh's materials, solid and transparent
//! buffers in their passes, and may own a shadow-volume child, bone nodes
//! for the joints of a skinned mesh and combined MD3 tags.
class CAnimatedMeshSceneNode : public IAnimatedMeshSceneNode
{
public:
    //! The node's tag state: the parent's tag it follows and its own tags
    //! combined with that tag and its relative transformation.
    struct SMD3Special
    {
        core::stringc AttachTagName;
        SMD3QuaterionTagList CombinedTags;
    };

    CAnimatedMeshSceneNode(IAnimatedMesh* mesh, s32 id, const core::vector3df& position = core::vector3df(0, 0, 0),
                           const core::quaternion& rotation = core::quaternion(),
                           const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f));
    ~CAnimatedMeshSceneNode() override;

    void setCurrentFrame(f32 frame) override;
    //! Clamped to the mesh's frames; always true.
    bool setFrameLoop(s32 begin, s32 end) override;
    void setAnimationSpeed(f32 framesPerSecond) override { FrameSpeed = framesPerSecond * 0.001f; }
    IShadowVolumeSceneNode* addShadowVolumeSceneNode(const IMesh* shadowMesh = nullptr, s32 id = -1,
                                                     bool zfailmethod = true, f32 infinity = 10000.0f) override;
    IBoneSceneNode* getJointNode(const c8* jointName) override;
    IBoneSceneNode* getJointNode(u32 jointID) override;
    u32 getJointCount() const override;
    IBoneSceneNode* getMS3DJointNode(const c8* jointName) override { return getJointNode(jointName); }
    IBoneSceneNode* getXJointNode(const c8* jointName) override { return getJointNode(jointName); }
    bool setMD2Animation(EMD2_ANIMATION_TYPE anim) override;
    bool setMD2Animation(const c8* animationName) override;
    f32 getFrameNr() const override { return CurrentFrame; }
    s32 getStartFrame() const override { return StartFrame; }
    s32 getEndFrame() const override { return EndFrame; }
    void setLoopMode(bool playAnimationLooped) override { Looping = playAnimationLooped; }
    void setAnimationEndCallback(IAnimationEndCallBack* callback = nullptr) override;
    void setReadOnlyMaterials(bool readonly) override { ReadOnlyMaterials = readonly; }
    bool isReadOnlyMaterials() const override { return ReadOnlyMaterials; }
    void setMesh(IAnimatedMesh* mesh) override;
    IAnimatedMesh* getMesh() override { return Mesh; }
    const SMD3QuaterionTag* getMD3TagTransformation(const core::stringc& tagname) override;
    void setJointMode(E_JOINT_UPDATE_ON_RENDER mode) override;
    void setTransitionTime(f32 time) override;
    void animateJoints(bool calculateAbsolutePositions = true) override;
    void setRenderFromIdentity(bool on) override { RenderFromIdentity = on; }

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;
    void OnRegisterSceneNode() override;
    void OnAnimate(u32 timeMs) override;
    void render(void* data) override;
    //! The mesh's own box; the current frame's box without a mesh.
    const core::aabbox3df& getBoundingBox() const override;
    //! Releasing the shadow node only lets go of the node's own reference.
    bool removeChild(ISceneNode* child) override;
    video::SMaterial& getMaterial(u32 i) override;
    u32 getMaterialCount() const override { return Materials.size(); }
    void updateAbsolutePosition(bool recursive = false) override;
    ESCENE_NODE_TYPE getType() const override { return ESNT_ANIMATED_MESH; }
    //! A copy that plays the same mesh; it starts without shadow and joint
    //! nodes, which belong to the node that made them.
    ISceneNode* clone() override;

    //! For tests and tools: the joint nodes and the transition state.
    const core::array<IBoneSceneNode*>& getJointNodes() const { return JointNodes; }
    E_JOINT_UPDATE_ON_RENDER getJointMode() const { return JointMode; }
    u32 getTransitionTime() const { return TransitionTime; }
    f32 getTransitionBlend() const { return TransitionBlend; }
    IShadowVolumeSceneNode* getShadowNode() const { return ShadowNode; }

private:
    //! The frame at the engine time; ends a transition that is over and
    //! calls the end callback while one-shot play rests at an end.
    f32 buildFrameNr(u32 timeMs);
    void checkJoints();
    void beginTransition();
    //! The skinned mesh, or null for any other kind.
    CSkinnedMesh* skinned() const;
    bool isTransparent(const video::SMaterial& material) const;
    //! The world transformation a buffer of the frame mesh is drawn with.
    void setBufferTransform(video::IVideoDriver* driver, u32 buffer) const;
    void drawDebug(video::IVideoDriver* driver, IMesh* frameMesh);
    //! The mesh cache's name of the mesh, or the empty text.
    core::stringc cachedName() const;

    core::array<video::SMaterial> Materials;
    core::aabbox3df Box;
    IAnimatedMesh* Mesh;
    u32 AnimationStartTime;
    s32 StartFrame;
    s32 EndFrame;
    f32 FrameSpeed;
    f32 CurrentFrame;
    E_JOINT_UPDATE_ON_RENDER JointMode;
    bool JointNodesCreated;
    u32 TransitionTime;
    f32 TransitionRate;
    f32 TransitionBlend;
    bool Looping;
    bool ReadOnlyMaterials;
    IAnimationEndCallBack* AnimationEndCallback;
    s32 RenderPassCount;
    IShadowVolumeSceneNode* ShadowNode;
    core::array<IBoneSceneNode*> JointNodes;
    core::array<core::matrix4> TransitionStartPoses;
    bool RenderFromIdentity;
    SMD3Special MD3Attachment;
};

} // namespace scene
} // namespace vdr

#endif
