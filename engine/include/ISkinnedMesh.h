#ifndef VDR_I_SKINNED_MESH_H_INCLUDED
#define VDR_I_SKINNED_MESH_H_INCLUDED

#include "IAnimatedMesh.h"
#include "matrix4.h"
#include "quaternion.h"
#include "vdrArray.h"
#include "vdrString.h"

namespace vdr
{
namespace scene
{

class SSkinMeshBuffer;

//! How joint keys are evaluated between two keys.
enum E_INTERPOLATION_MODE
{
    //! The key found (the first at or after the frame) is used unchanged.
    EIM_CONSTANT = 0,
    //! Linear for positions and scales, spherical for rotations.
    EIM_LINEAR = 1
};

//! A mesh whose vertices follow a hierarchy of animated joints. Loaders build
//! it through the create operations and call finalize once.
class ISkinnedMesh : public IAnimatedMesh
{
public:
    struct SPositionKey
    {
        f32 Frame;
        core::vector3df Position;
    };
    struct SScaleKey
    {
        f32 Frame;
        core::vector3df Scale;
    };
    struct SRotationKey
    {
        f32 Frame;
        core::quaternion Rotation;
    };

    //! One vertex a joint moves. A loader sets the first three fields; the
    //! bind-pose copies belong to the mesh and are captured when it first
    //! prepares for skinning.
    struct SWeight
    {
        u16 BufferId;
        u32 VertexId;
        f32 Strength;
        core::vector3df StaticPosition;
        core::vector3df StaticNormal;
    };

    struct SJoint
    {
        SJoint()
            : AnimatedScale(0.0f, 0.0f, 0.0f), AnimationSource(nullptr), GlobalSkinningSpace(false), PositionHint(-1),
              ScaleHint(-1), RotationHint(-1)
        {}

        core::stringc Name;
        core::matrix4 LocalMatrix;
        //! Not owned: the mesh owns every joint.
        core::array<SJoint*> Children;
        //! Buffers moved rigidly with this joint.
        core::array<u32> AttachedMeshes;
        core::array<SPositionKey> PositionKeys;
        core::array<SScaleKey> ScaleKeys;
        core::array<SRotationKey> RotationKeys;
        core::array<SWeight> Weights;
        core::matrix4 GlobalMatrix;
        core::matrix4 GlobalAnimatedMatrix;
        core::matrix4 LocalAnimatedMatrix;
        core::vector3df AnimatedPosition;
        core::vector3df AnimatedScale;
        core::quaternion AnimatedRotation;
        //! The inverse bind pose; finalize computes it while it is the identity.
        core::matrix4 GlobalInverseMatrix;
        //! The joint whose keys this one plays.
        SJoint* AnimationSource;
        bool GlobalSkinningSpace;
        s32 PositionHint;
        s32 ScaleHint;
        s32 RotationHint;
    };

    virtual u32 getJointCount() const = 0;
    //! Null past the last joint.
    virtual const c8* getJointName(u32 number) const = 0;
    //! The first joint whose name matches exactly, or -1.
    virtual s32 getJointNumber(const c8* name) const = 0;
    //! Plays the keys of the same-named joints of another mesh; false when
    //! some joint found none.
    virtual bool useAnimationFrom(const ISkinnedMesh* mesh) = 0;
    virtual void updateNormalsWhenAnimating(bool on) = 0;
    virtual void setInterpolationMode(E_INTERPOLATION_MODE mode) = 0;
    virtual void animateMesh(f32 frame, f32 blend) = 0;
    virtual void skinMesh() = 0;
    virtual void convertMeshToTangents() = 0;
    virtual bool setHardwareSkinning(bool on) = 0;

    virtual core::array<SSkinMeshBuffer*>& getMeshBuffers() = 0;
    virtual core::array<SJoint*>& getAllJoints() = 0;
    virtual const core::array<SJoint*>& getAllJoints() const = 0;
    virtual void finalize() = 0;
    //! Borrowed: the mesh keeps the creation reference.
    virtual SSkinMeshBuffer* createBuffer() = 0;
    virtual SJoint* createJoint(SJoint* parent = nullptr) = 0;
    //! The returned records stay valid until the next append to the same
    //! list; a null joint yields null.
    virtual SWeight* createWeight(SJoint* joint) = 0;
    virtual SPositionKey* createPositionKey(SJoint* joint) = 0;
    virtual SScaleKey* createScaleKey(SJoint* joint) = 0;
    virtual SRotationKey* createRotationKey(SJoint* joint) = 0;
    virtual bool isStatic() = 0;
};

} // namespace scene
} // namespace vdr

#endif
