/*
 * Orbits a camera around a target with the mouse. OnEvent records button states and the pointer
 * position, and animateNode turns them into zoom, translation and rotation, in that order. While a
 * button is held, the drag is added to local copies of the stored values; the release writes it
 * into CurrentZoom, OldTarget, RotX or RotY. The camera's position, target and up vector are then
 * rebuilt from those values on every call that gets a camera.
 */
#include "CSceneNodeAnimatorCameraMaya.h"

#include "ICameraSceneNode.h"
#include "ICursorControl.h"
#include "SViewFrustum.h"
#include "vdrMath.h"
#include "vector2d.h"

#include <cmath>

namespace vdr
{
namespace scene
{

namespace
{

//! The point turned about the centre in the plane of two of its components.
void turnPair(f32& a, f32& b, f32 centreA, f32 centreB, f64 degrees)
{
    const f64 r = degrees * core::DEGTORAD64;
    const f64 c = std::cos(r);
    const f64 s = std::sin(r);
    // Both offsets are taken before a is overwritten, since b depends on the old a as well.
    // Turning (1, 0) about the origin by 90 degrees gives (0, 1).
    const f64 da = f64(a) - centreA;
    const f64 db = f64(b) - centreB;
    a = static_cast<f32>(c * da - s * db + centreA);
    b = static_cast<f32>(s * da + c * db + centreB);
}

//! Where the far and bottom planes meet the side plane; (0, 0, 0) when they
//! do not meet in one point.
core::vector3df farCorner(const SViewFrustum& f, u32 side)
{
    core::vector3df p(0, 0, 0);
    if (!f.planes[SViewFrustum::VF_FAR_PLANE].getIntersectionWithPlanes(f.planes[SViewFrustum::VF_BOTTOM_PLANE],
                                                                        f.planes[side], p))
        p.set(0, 0, 0);
    // The reset above keeps the result independent of what a failed intersection left in p.
    return p;
}

} // namespace

CSceneNodeAnimatorCameraMaya::CSceneNodeAnimatorCameraMaya(gui::ICursorControl* cursor, f32 rotateSpeed, f32 zoomSpeed,
                                                           f32 translationSpeed)
    : CursorControl(cursor), Pos(0, 0, 0), Zooming(false), Rotating(false), Moving(false), Translating(false),
      ZoomSpeed(zoomSpeed), RotateSpeed(rotateSpeed), TranslateSpeed(translationSpeed), RotateStart(0.0f, 0.0f),
      ZoomStart(0.0f, 0.0f), TranslateStart(0.0f, 0.0f), CurrentZoom(70.0f), RotX(0.0f), RotY(0.0f), Target(0, 0, 0),
      OldTarget(0, 0, 0), OldCamera(nullptr), MousePos(0.5f, 0.5f)
{
    if (CursorControl) {
        CursorControl->grab();
        MousePos = CursorControl->getRelativePosition();
    }
    // MouseKeys has no initialiser and must be cleared before it is read.
    allKeysUp();
}

CSceneNodeAnimatorCameraMaya::~CSceneNodeAnimatorCameraMaya()
{
    if (CursorControl)
        CursorControl->drop();
}

void CSceneNodeAnimatorCameraMaya::allKeysUp()
{
    for (bool& k : MouseKeys)
        k = false;
}

bool CSceneNodeAnimatorCameraMaya::isMouseKeyDown(s32 key) const
{
    return key >= 0 && key < 3 && MouseKeys[key];
}

bool CSceneNodeAnimatorCameraMaya::OnEvent(const SEvent& event)
{
    if (event.EventType != EET_MOUSE_INPUT_EVENT)
        return false;
    switch (event.MouseInput.Event) {
    case EMIE_LMOUSE_PRESSED_DOWN:
        MouseKeys[0] = true;
        break;
    case EMIE_RMOUSE_PRESSED_DOWN:
        MouseKeys[2] = true;
        break;
    case EMIE_MMOUSE_PRESSED_DOWN:
        MouseKeys[1] = true;
        break;
    case EMIE_LMOUSE_LEFT_UP:
        MouseKeys[0] = false;
        break;
    case EMIE_RMOUSE_LEFT_UP:
        MouseKeys[2] = false;
        break;
    case EMIE_MMOUSE_LEFT_UP:
        MouseKeys[1] = false;
        break;
    case EMIE_MOUSE_MOVED:
        // Without a cursor control the last position stays.
        if (CursorControl)
            MousePos = CursorControl->getRelativePosition();
        break;
    case EMIE_MOUSE_WHEEL:
        return false;
    default:
        // Code 8 goes on to the next receiver too; higher codes are absorbed.
        if (static_cast<s32>(event.MouseInput.Event) == 8)
            return false;
        break;
    }
    return true;
}

void CSceneNodeAnimatorCameraMaya::animateNode(ISceneNode* node, u32)
{
    if (!node || node->getType() != ESNT_CAMERA)
        return;
    ICameraSceneNode* camera = static_cast<ICameraSceneNode*>(node);

    // A newly seen camera supplies the starting target. After that OldTarget is the reference, and
    // it changes when a translation is released.
    if (OldCamera != camera) {
        OldTarget = camera->getTarget();
        OldCamera = camera;
    }
    Target = camera->getTarget();

    const SViewFrustum* frustum = camera->getViewFrustum();
    f32 nRotX = RotX;
    f32 nRotY = RotY;
    f32 nZoom = CurrentZoom;

    // Zoom.
    if ((isMouseKeyDown(0) && isMouseKeyDown(2)) || isMouseKeyDown(1)) {
        // The first frame of a drag just records the start, so the view does not jump.
        if (!Zooming) {
            ZoomStart = MousePos;
            Zooming = true;
        } else {
            // At a zoom speed of 200, dragging X from 0.5 to 0.6 takes a zoom of 70 to 50. The
            // floor of 0.1 keeps the camera off its target.
            nZoom += (ZoomStart.X - MousePos.X) * ZoomSpeed;
            if (nZoom < 0.1f)
                nZoom = 0.1f;
        }
    } else if (Zooming) {
        // On release a result below zero is refused: dragging from 0.5 to 0.9 gives 70 - 80 = -10,
        // so the zoom goes back to 70.
        const f32 old = CurrentZoom;
        CurrentZoom = CurrentZoom + (ZoomStart.X - MousePos.X) * ZoomSpeed;
        if (CurrentZoom < 0.0f)
            CurrentZoom = old;
        nZoom = CurrentZoom;
        Zooming = false;
    }

    // Translation.
    const core::vector3df up = camera->getUpVector();
    // Pos is still the position from the previous call here. The cross product gives the sideways
    // drag axis, at right angles to the up vector and the line of sight.
    core::vector3df tvectX = up.crossProduct(Pos - Target);
    tvectX.normalize();
    // Rotation is not clamped, so the camera can pass over the top and hang upside down; w changes
    // sign with the up vector to follow that.
    const core::vector3df w = up.Y > 0.0f ? Pos - Target : Target - Pos;
    core::vector3df tvectY(0, 0, 0);
    if (frustum)
        tvectY = w.crossProduct(farCorner(*frustum, SViewFrustum::VF_LEFT_PLANE) -
                                farCorner(*frustum, SViewFrustum::VF_RIGHT_PLANE));
    tvectY.normalize();

    core::vector3df translate = OldTarget;
    const auto translated = [&]() {
        // Measured from the press, not from the previous frame. At a speed of 1500 a drag of 0.1
        // shifts the target by 150 units.
        return OldTarget + tvectX * ((TranslateStart.X - MousePos.X) * TranslateSpeed) +
               tvectY * ((TranslateStart.Y - MousePos.Y) * TranslateSpeed);
    };
    // Zooming was settled above, so holding left and right together does not also translate. If a
    // zoom begins during a translation, the branch below stores the offset reached so far.
    if (isMouseKeyDown(2) && !Zooming) {
        if (!Translating) {
            TranslateStart = MousePos;
            Translating = true;
        } else {
            translate = translated();
        }
    } else if (Translating) {
        translate = translated();
        OldTarget = translate;
        Translating = false;
    }

    // Rotation.
    if (isMouseKeyDown(0) && !Zooming) {
        if (!Rotating) {
            RotateStart = MousePos;
            Rotating = true;
        } else {
            nRotX += (RotateStart.X - MousePos.X) * RotateSpeed;
            nRotY += (RotateStart.Y - MousePos.Y) * RotateSpeed;
        }
    } else if (Rotating) {
        // The drag is added to the stored angles once, at release; adding it on each held frame
        // would count the same offset repeatedly.
        RotX += (RotateStart.X - MousePos.X) * RotateSpeed;
        RotY += (RotateStart.Y - MousePos.Y) * RotateSpeed;
        nRotX = RotX;
        nRotY = RotY;
        Rotating = false;
    }

    Target = translate;
    Pos.set(translate.X + nZoom, translate.Y, translate.Z);
    // The point starts on the +X side of the target, so tilting in the X-Y plane must come before
    // swinging in X-Z. With a zoom of 70, nRotY 90 and nRotX 0 it ends 70 units above the target.
    turnPair(Pos.X, Pos.Y, translate.X, translate.Y, nRotY);
    turnPair(Pos.X, Pos.Z, translate.X, translate.Z, nRotX);

    core::vector3df upVector(0.0f, 1.0f, 0.0f);
    // These turns keep the up vector at right angles to the line of sight. In the same example it
    // becomes (-1, 0, 0), so the view stays defined directly overhead.
    turnPair(upVector.X, upVector.Y, 0.0f, 0.0f, -nRotY);
    turnPair(upVector.X, upVector.Z, 0.0f, 0.0f, nRotX + 180.0f);

    camera->setPosition(Pos);
    camera->setTarget(Target);
    camera->setUpVector(upVector);
}

void CSceneNodeAnimatorCameraMaya::updateAnimationState()
{
    core::vector3df d = Pos - Target;
    RotX = static_cast<f32>(core::vector2df(d.X, d.Z).getAngle());
    turnPair(d.X, d.Z, 0.0f, 0.0f, RotX);
    RotY = static_cast<f32>(-core::vector2df(d.X, d.Y).getAngle());
    // Matches animateNode, which places the camera at the zoom distance from the target.
    CurrentZoom = (Pos - Target).getLength();
}

ISceneNodeAnimator* CSceneNodeAnimatorCameraMaya::createClone()
{
    // The copy shares the cursor control and takes the current speeds, but starts with the
    // constructor's zoom and angles.
    return new (EMH_DEFAULT) CSceneNodeAnimatorCameraMaya(CursorControl, RotateSpeed, ZoomSpeed, TranslateSpeed);
}

} // namespace scene
} // namespace vdr
