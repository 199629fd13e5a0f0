#ifndef VDR_C_SCENE_NODE_ANIMATOR_ROTATION_H_INCLUDED
#define VDR_C_SCENE_NODE_ANIMATOR_ROTATION_H_INCLUDED

#include "ISceneNodeAnimator.h"
#include "quaternion.h"

namespace vdr
{
namespace scene
{

//! Keeps turning the node by the rotation step per 10 ms.
class CSceneNodeAnimatorRotation : public ISceneNodeAnimator
{
public:
    CSceneNodeAnimatorRotation(u32 time, const core::quaternion& rotation);

    void animateNode(ISceneNode* node, u32 timeMs) override;
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;
    ESCENE_NODE_ANIMATOR_TYPE getType() const override { return ESNAT_ROTATION; }
    ISceneNodeAnimator* createClone() override;

    //! The rotation by f times the step's angle about the step's axis.
    static core::quaternion power(const core::quaternion& step, f32 f);

private:
    core::quaternion Rotation;
    u32 LastTime;
};

} // namespace scene
} // namespace vdr

#endif
