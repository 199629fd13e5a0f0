#ifndef VDR_C_SCENE_NODE_ANIMATOR_CAMERA_MAYA_H_INCLUDED
#define VDR_C_SCENE_NODE_ANIMATOR_CAMERA_MAYA_H_INCLUDED

#include "ISceneNodeAnimatorCameraMaya.h"
#include "position2d.h"
#include "vector3d.h"

namespace vdr
{
namespace gui
{
class ICursorControl;
}
namespace scene
{

class ICameraSceneNode;

//! Orbit camera controller. Each of zoom (left and right, or middle button),
//! translation (right button) and rotation (left button) runs a
//! press-drag-release cycle: the press records the start, frames while held
//! apply the offset, the release stores it.
class CSceneNodeAnimatorCameraMaya : public ISceneNodeAnimatorCameraMaya
{
public:
    CSceneNodeAnimatorCameraMaya(gui::ICursorControl* cursor, f32 rotateSpeed = -1500.0f, f32 zoomSpeed = 200.0f,
                                 f32 translationSpeed = 1500.0f);
    ~CSceneNodeAnimatorCameraMaya() override;

    void animateNode(ISceneNode* node, u32 timeMs) override;
    //! Mouse events only; the wheel is left to the next receiver.
    bool OnEvent(const SEvent& event) override;
    bool isEventReceiverEnabled() const override { return true; }
    ESCENE_NODE_ANIMATOR_TYPE getType() const override { return ESNAT_CAMERA_MAYA; }
    ISceneNodeAnimator* createClone() override;

    f32 getMoveSpeed() const override { return TranslateSpeed; }
    void setMoveSpeed(f32 moveSpeed) override { TranslateSpeed = moveSpeed; }
    f32 getRotateSpeed() const override { return RotateSpeed; }
    void setRotateSpeed(f32 rotateSpeed) override { RotateSpeed = rotateSpeed; }
    f32 getZoomSpeed() const override { return ZoomSpeed; }
    void setZoomSpeed(f32 zoomSpeed) override { ZoomSpeed = zoomSpeed; }

    void allKeysUp();
    //! 0 left, 1 middle, 2 right.
    bool isMouseKeyDown(s32 key) const;
    //! Rotation and zoom from the stored position and target.
    void updateAnimationState();

    f32 getCurrentZoom() const { return CurrentZoom; }

private:
    bool MouseKeys[3];
    gui::ICursorControl* CursorControl;
    core::vector3df Pos;
    bool Zooming;
    bool Rotating;
    bool Moving;
    bool Translating;
    f32 ZoomSpeed;
    f32 RotateSpeed;
    f32 TranslateSpeed;
    core::position2d<f32> RotateStart;
    core::position2d<f32> ZoomStart;
    core::position2d<f32> TranslateStart;
    f32 CurrentZoom;
    f32 RotX;
    f32 RotY;
    core::vector3df Target;
    core::vector3df OldTarget;
    ICameraSceneNode* OldCamera;
    core::position2d<f32> MousePos;
};

} // namespace scene
} // namespace vdr

#endif
