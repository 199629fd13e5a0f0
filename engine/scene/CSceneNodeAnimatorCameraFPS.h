#ifndef VDR_C_SCENE_NODE_ANIMATOR_CAMERA_FPS_H_INCLUDED
#define VDR_C_SCENE_NODE_ANIMATOR_CAMERA_FPS_H_INCLUDED

#include "ISceneNodeAnimatorCameraFPS.h"
#include "position2d.h"
#include "vdrArray.h"
#include "vector3d.h"

namespace vdr
{
namespace gui
{
class ICursorControl;
}
namespace scene
{

//! First-person camera controller. The pointer turns the camera by its offset
//! from the screen centre; mapped keys move it by their action.
class CSceneNodeAnimatorCameraFPS : public ISceneNodeAnimatorCameraFPS
{
public:
    //! The move speed is in units per second; without a key map (or with a
    //! count of 0) the arrow keys move and 'J' jumps. The key map is copied,
    //! so the caller's array need not outlive the controller.
    CSceneNodeAnimatorCameraFPS(gui::ICursorControl* cursorControl, f32 rotateSpeed = 100.0f, f32 moveSpeed = 500.0f,
                                f32 jumpSpeed = 0.0f, SKeyMap* keyMapArray = nullptr, u32 keyMapSize = 0,
                                bool noVerticalMovement = false);
    ~CSceneNodeAnimatorCameraFPS() override;

    void animateNode(ISceneNode* node, u32 timeMs) override;
    bool OnEvent(const SEvent& event) override;
    bool isEventReceiverEnabled() const override { return true; }
    ESCENE_NODE_ANIMATOR_TYPE getType() const override { return ESNAT_CAMERA_FPS; }
    //! Built from the constructor's arguments; a later setKeyMap is not
    //! carried over.
    ISceneNodeAnimator* createClone() override;

    f32 getMoveSpeed() const override { return MoveSpeed; }
    void setMoveSpeed(f32 moveSpeed) override { MoveSpeed = moveSpeed; }
    f32 getRotateSpeed() const override { return RotateSpeed; }
    void setRotateSpeed(f32 rotateSpeed) override { RotateSpeed = rotateSpeed; }
    void setKeyMap(SKeyMap* map, u32 count) override;
    void setVerticalMovement(bool allow) override { NoVerticalMovement = !allow; }

    void allKeysUp();

    struct SCamKeyMap
    {
        s32 action;
        s32 keycode;
    };

private:
    //! The pitch kept away from straight up and down.
    f32 limitPitch(f32 pitch) const;

    gui::ICursorControl* CursorControl;
    f32 MaxVerticalAngle;
    f32 MoveSpeed;
    f32 RotateSpeed;
    f32 JumpSpeed;
    u32 LastAnimationTime;
    core::vector3df TargetVector;
    core::array<SCamKeyMap> KeyMap;
    //! The constructor's key map, for createClone.
    core::array<SKeyMap> InitialKeyMap;
    core::position2d<f32> CenterCursor;
    core::position2d<f32> CursorPos;
    bool CursorKeys[6];
    bool FirstUpdate;
    bool NoVerticalMovement;
};

} // namespace scene
} // namespace vdr

#endif
