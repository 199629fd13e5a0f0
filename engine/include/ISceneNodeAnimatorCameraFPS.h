#ifndef VDR_I_SCENE_NODE_ANIMATOR_CAMERA_FPS_H_INCLUDED
#define VDR_I_SCENE_NODE_ANIMATOR_CAMERA_FPS_H_INCLUDED

#include "ISceneNodeAnimator.h"

namespace vdr
{

//! Actions of the first-person camera controller.
enum EKEY_ACTION
{
    EKA_MOVE_FORWARD = 0,
    EKA_MOVE_BACKWARD = 1,
    EKA_STRAFE_LEFT = 2,
    EKA_STRAFE_RIGHT = 3,
    EKA_JUMP_UP = 4,
    EKA_COUNT = 5
};

//! One key binding: an action, then a key code.
struct SKeyMap
{
    s32 Action;
    s32 KeyCode;
};

namespace scene
{

//! A first-person camera controller: mapped keys move the camera, the pointer
//! turns it.
class ISceneNodeAnimatorCameraFPS : public ISceneNodeAnimator
{
public:
    //! Units per millisecond.
    virtual f32 getMoveSpeed() const = 0;
    virtual void setMoveSpeed(f32 moveSpeed) = 0;
    //! Degrees per unit of cursor offset.
    virtual f32 getRotateSpeed() const = 0;
    virtual void setRotateSpeed(f32 rotateSpeed) = 0;
    //! Replaces the key map; entries whose action is not 0 to 4 are skipped.
    virtual void setKeyMap(SKeyMap* map, u32 count) = 0;
    virtual void setVerticalMovement(bool allow) = 0;
};

} // namespace scene
} // namespace vdr

#endif
