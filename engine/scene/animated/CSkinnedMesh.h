#ifndef VDR_C_SKINNED_MESH_H_INCLUDED
#define VDR_C_SKINNED_MESH_H_INCLUDED

#include "IBoneSceneNode.h"
#include "ISkinnedMesh.h"
#include "SSkinMeshBuffer.h"

namespace vdr
{
namespace scene
{

//! The engine's skeletal mesh: buffers whose vertices follow joints with
//! position, scale and rotation keys, skinned on the CPU.
class CSkinnedMesh final : public ISkinnedMesh
{
public:
    CSkinnedMesh();
    ~CSkinnedMesh() override;

    u32 getFrameCount() const override;
    //! Animates and skins the mesh at the frame; -1 returns it untouched.
    IMesh* getMesh(s32 frame, s32 detailLevel = 255, s32 startFrameLoop = -1, s32 endFrameLoop = -1) override;
    E_ANIMATED_MESH_TYPE getMeshType() const override { return EAMT_SKINNED; }

    u32 getMeshBufferCount() const override { return LocalBuffers.size(); }
    IMeshBuffer* getMeshBuffer(u32 nr) const override;
    IMeshBuffer* getMeshBuffer(const video::SMaterial& material) const override;
    const core::aabbox3df& getBoundingBox() const override { return BoundingBox; }
    void setBoundingBox(const core::aabbox3df& box) override { BoundingBox = box; }
    void setMaterialFlag(video::E_MATERIAL_FLAG flag, bool newvalue) override;

    u32 getJointCount() const override { return AllJoints.size(); }
    const c8* getJointName(u32 number) const override;
    s32 getJointNumber(const c8* name) const override;
    bool useAnimationFrom(const ISkinnedMesh* mesh) override;
    void updateNormalsWhenAnimating(bool on) override { AnimateNormals = on; }
    void setInterpolationMode(E_INTERPOLATION_MODE mode) override { InterpolationMode = mode; }
    void animateMesh(f32 frame, f32 blend) override;
    void skinMesh() override;
    void convertMeshToTangents() override;
    bool setHardwareSkinning(bool on) override;

    core::array<SSkinMeshBuffer*>& getMeshBuffers() override { return LocalBuffers; }
    core::array<SJoint*>& getAllJoints() override { return AllJoints; }
    const core::array<SJoint*>& getAllJoints() const override { return AllJoints; }
    //! Completes a loaded mesh. Running it again recomputes the same state.
    void finalize() override;
    SSkinMeshBuffer* createBuffer() override;
    SJoint* createJoint(SJoint* parent = nullptr) override;
    SWeight* createWeight(SJoint* joint) override;
    SPositionKey* createPositionKey(SJoint* joint) override;
    SScaleKey* createScaleKey(SJoint* joint) override;
    SRotationKey* createRotationKey(SJoint* joint) override;
    bool isStatic() override { return !HasAnimation; }

    //! Evaluates the keys of the joint's animation source at the frame. The
    //! outputs keep their values where no key applies.
    //! Copies each joint's local animated pose and hints into its bone node.
    virtual void recoverJointsFromMesh(core::array<IBoneSceneNode*>& jointChildSceneNodes);
    //! Builds each joint's local animated matrix from its bone node.
    virtual void transferJointsToMesh(const core::array<IBoneSceneNode*>& jointChildSceneNodes);
    virtual void transferOnlyJointsHintsToMesh(const core::array<IBoneSceneNode*>& jointChildSceneNodes);
    //! One bone node per joint, hung like the joint hierarchy under the node
    //! that plays the mesh; the array holds borrowed pointers.
    virtual void createJoints(core::array<IBoneSceneNode*>& jointChildSceneNodes, ISceneNode* animatedMeshSceneNode,
                              ISceneManager* smgr);

    void getFrameData(f32 frame, SJoint* joint, core::vector3df& position, s32& positionHint, core::vector3df& scale,
                      s32& scaleHint, core::quaternion& rotation, s32& rotationHint) const;
    void buildAll_LocalAnimatedMatrices();
    void buildAll_GlobalAnimatedMatrices(SJoint* joint = nullptr, SJoint* parentJoint = nullptr);

private:
    void checkForAnimation();
    void normalizeWeights();
    void CalculateGlobalMatrices(SJoint* joint, SJoint* parentJoint);
    void SkinJoint(SJoint* joint, SJoint* parentJoint);
    void setAttachedTransformations();
    static void calculateTangents(core::vector3df& normal, core::vector3df& tangent, core::vector3df& binormal,
                                  const core::vector3df& vt1, const core::vector3df& vt2, const core::vector3df& vt3,
                                  const core::vector2df& tc1, const core::vector2df& tc2, const core::vector2df& tc3);

    core::array<SSkinMeshBuffer*>* SkinningBuffers;
    core::array<SSkinMeshBuffer*> LocalBuffers;
    core::array<SJoint*> AllJoints;
    core::array<SJoint*> RootJoints;
    bool HasAnimation;
    bool PreparedForSkinning;
    f32 AnimationFrames;
    f32 LastAnimatedFrame;
    bool AnimateNormals;
    bool HardwareSkinning;
    E_INTERPOLATION_MODE InterpolationMode;
    core::aabbox3df BoundingBox;
    //! Per buffer, per vertex: written in the current skinning pass.
    core::array<core::array<bool>> VerticesMoved;
};

} // namespace scene
} // namespace vdr

#endif
