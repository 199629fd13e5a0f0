/*
 * Turns key and mouse events into first-person camera movement. OnEvent merely stores state: which
 * actions are held and where the pointer is. animateNode, run with the current time in
 * milliseconds, reads that state, derives yaw and pitch afresh from the camera's present target,
 * and writes back a new position and target. Since the angles are not kept between calls, a target
 * set from outside is picked up by the next one.
 */
#include "CSceneNodeAnimatorCameraFPS.h"

#include "ICameraSceneNode.h"
#include "ICursorControl.h"
#include "vdrMath.h"

#include <cmath>

namespace vdr
{
namespace scene
{

namespace
{

const SKeyMap DEFAULT_KEY_MAP[] = {
    {EKA_MOVE_FORWARD, 38}, {EKA_MOVE_BACKWARD, 40}, {EKA_STRAFE_LEFT, 37}, {EKA_STRAFE_RIGHT, 39}, {EKA_JUMP_UP, 74},
};

} // namespace

CSceneNodeAnimatorCameraFPS::CSceneNodeAnimatorCameraFPS(gui::ICursorControl* cursorControl, f32 rotateSpeed,
                                                         f32 moveSpeed, f32 jumpSpeed, SKeyMap* keyMapArray,
                                                         u32 keyMapSize, bool noVerticalMovement)
    : CursorControl(cursorControl), MaxVerticalAngle(88.0f), MoveSpeed(moveSpeed / 1000.0f), RotateSpeed(rotateSpeed),
      JumpSpeed(jumpSpeed), LastAnimationTime(0), TargetVector(0, 0, 0), CenterCursor(0.5f, 0.5f),
      CursorPos(0.5f, 0.5f), FirstUpdate(true), NoVerticalMovement(noVerticalMovement)
{
    if (CursorControl)
        CursorControl->grab();
    // CursorKeys has no initialiser, so it must be cleared before animateNode first reads it.
    allKeysUp();

    if (keyMapArray && keyMapSize) {
        // Kept unfiltered for createClone, whose constructor call runs setKeyMap on it again.
        for (u32 i = 0; i < keyMapSize; ++i)
            InitialKeyMap.push_back(keyMapArray[i]);
        setKeyMap(keyMapArray, keyMapSize);
    } else {
        setKeyMap(const_cast<SKeyMap*>(DEFAULT_KEY_MAP), sizeof(DEFAULT_KEY_MAP) / sizeof(DEFAULT_KEY_MAP[0]));
    }
}

CSceneNodeAnimatorCameraFPS::~CSceneNodeAnimatorCameraFPS()
{
    if (CursorControl)
        CursorControl->drop();
}

void CSceneNodeAnimatorCameraFPS::allKeysUp()
{
    for (bool& k : CursorKeys)
        k = false;
}

void CSceneNodeAnimatorCameraFPS::setKeyMap(SKeyMap* map, u32 count)
{
    KeyMap.clear();
    if (!map)
        return;
    // OnEvent uses the action as an index into CursorKeys, so entries outside the range are left
    // out here. A null map leaves no key mapped.
    for (u32 i = 0; i < count; ++i)
        if (map[i].Action >= 0 && map[i].Action < EKA_COUNT)
            KeyMap.push_back({map[i].Action, map[i].KeyCode});
}

bool CSceneNodeAnimatorCameraFPS::OnEvent(const SEvent& event)
{
    if (event.EventType == EET_KEY_INPUT_EVENT) {
        for (u32 i = 0; i < KeyMap.size(); ++i) {
            // The first match wins: a key listed twice drives just the action of its first entry.
            if (KeyMap[i].keycode == event.KeyInput.Key) {
                CursorKeys[KeyMap[i].action] = event.KeyInput.PressedDown;
                return true;
            }
        }
        return false;
    }
    if (event.EventType == EET_MOUSE_INPUT_EVENT && event.MouseInput.Event == EMIE_MOUSE_MOVED) {
        if (CursorControl) {
            CursorPos = CursorControl->getRelativePosition();
        } else {
            // Maps pixels to fractions with the centre at 0.5: an X of 480 gives 160 / 640 + 0.5 =
            // 0.75.
            CursorPos.X = (static_cast<f32>(event.MouseInput.X) - 320.0f) / 640.0f + 0.5f;
            CursorPos.Y = (static_cast<f32>(event.MouseInput.Y) - 240.0f) / 480.0f + 0.5f;
        }
        return true;
    }
    return false;
}

f32 CSceneNodeAnimatorCameraFPS::limitPitch(f32 pitch) const
{
    // Looking up sits at the top end of the circle. With the limit at 88, a pitch of 100 becomes
    // 88, 200 becomes 272, and 280 stays as it is.
    const f32 m = MaxVerticalAngle;
    if (pitch > 2.0f * m && pitch < 360.0f - m)
        return 360.0f - m;
    if (pitch > m && pitch < 360.0f - m)
        return m;
    return pitch;
}

void CSceneNodeAnimatorCameraFPS::animateNode(ISceneNode* node, u32 timeMs)
{
    if (!node || node->getType() != ESNT_CAMERA)
        return;
    ICameraSceneNode* camera = static_cast<ICameraSceneNode*>(node);

    if (FirstUpdate) {
        if (CursorControl)
            CenterCursor = CursorPos = CursorControl->getRelativePosition();
        // Makes dt zero on the first call, so a held key does not move the camera by the whole
        // clock value.
        LastAnimationTime = timeMs;
        FirstUpdate = false;
    }

    // The unsigned difference stays right when the clock wraps around past zero.
    const f32 dt = static_cast<f32>(static_cast<u32>(timeMs - LastAnimationTime));
    LastAnimationTime = timeMs;

    core::vector3df pos = camera->getPosition();
    const core::vector3df d = camera->getTarget() - camera->getAbsolutePosition();
    // Yaw is 0 along +Z and 90 along +X. Pitch is 0 when level and positive when looking down,
    // hence the negated sine in the target below.
    f32 yaw = core::wrapDegrees(static_cast<f32>(std::atan2(d.X, d.Z) * core::RADTODEG64));
    f32 pitch = core::wrapDegrees(
        static_cast<f32>(std::atan2(std::sqrt(d.X * d.X + d.Z * d.Z), d.Y) * core::RADTODEG64 - 90.0));

    const bool turn = !CursorControl || CursorPos.X != CenterCursor.X || CursorPos.Y != CenterCursor.Y;
    if (turn) {
        // At a rotate speed of 100, a pointer at Y 0.4 takes 10 degrees off the pitch and so tilts
        // the view up.
        pitch = limitPitch(pitch - (0.5f - CursorPos.Y) * RotateSpeed);
        yaw += (0.5f - CursorPos.X) * RotateSpeed;
        if (CursorControl) {
            CursorControl->setPosition(0.5f, 0.5f);
            // Read back after centring, so that the next call sees no offset until the pointer
            // moves again.
            CenterCursor = CursorPos = CursorControl->getRelativePosition();
        } else {
            // The pointer stays where the last event put it, so the camera
            // keeps turning while it rests off the centre.
            CenterCursor = CursorPos;
        }
    }

    const f64 x = pitch * core::DEGTORAD64;
    const f64 y = yaw * core::DEGTORAD64;
    const core::vector3df target(static_cast<f32>(100.0 * std::cos(x) * std::sin(y)),
                                 static_cast<f32>(-100.0 * std::sin(x)),
                                 static_cast<f32>(100.0 * std::cos(x) * std::cos(y)));

    core::vector3df direction = target;
    // Built from the yaw alone, so looking up or down does not slow walking.
    if (NoVerticalMovement)
        direction.set(static_cast<f32>(100.0 * std::sin(y)), 0.0f, static_cast<f32>(100.0 * std::cos(y)));
    direction.normalize();

    if (CursorKeys[EKA_MOVE_FORWARD])
        pos += direction * dt * MoveSpeed;
    if (CursorKeys[EKA_MOVE_BACKWARD])
        pos -= direction * dt * MoveSpeed;

    const core::vector3df up = camera->getUpVector();
    // With up along +Y and the target along +Z this gives +X, the camera's left.
    core::vector3df strafe = up.crossProduct(target);
    if (NoVerticalMovement)
        strafe.Y = 0.0f;
    strafe.normalize();

    if (CursorKeys[EKA_STRAFE_LEFT])
        pos += strafe * dt * MoveSpeed;
    if (CursorKeys[EKA_STRAFE_RIGHT])
        pos -= strafe * dt * MoveSpeed;
    if (CursorKeys[EKA_JUMP_UP])
        pos += up * dt * JumpSpeed;

    camera->setPosition(pos);
    TargetVector = target;
    camera->setTarget(pos + target);
}

ISceneNodeAnimator* CSceneNodeAnimatorCameraFPS::createClone()
{
    // The constructor divides the move speed by 1000, so it is scaled back up first.
    return new (EMH_DEFAULT) CSceneNodeAnimatorCameraFPS(CursorControl, RotateSpeed, MoveSpeed * 1000.0f, JumpSpeed,
                                                         InitialKeyMap.empty() ? nullptr : InitialKeyMap.pointer(),
                                                         InitialKeyMap.size(), NoVerticalMovement);
}

} // namespace scene
} // namespace vdr
