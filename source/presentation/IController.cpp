/*
 * Gives controllers neutral defaults, so that a concrete one overrides just the hooks and queries
 * it supports, and adds helpers for the camera's side and for turning angles. The visibility
 * setters are the defaults that store something.
 */
#include "IController.h"

#include <cmath>

#include "Camera.h"
#include "app/Float.h"
#include "ICameraSceneNode.h"

void IController::Init() {}
void IController::Event(IEvent*, const EventManager*) {}
void IController::ApplySetting(int) {}
// Unlike the other yes/no defaults, this one answers true.
bool IController::IsAActionZonePressed() const
{
    return true;
}
// On false the output vector is left untouched, so callers must test the result first.
bool IController::ActionPressZone(vdr::core::vector2d<int>&) const
{
    return false;
}
bool IController::ActionPressedZone(vdr::core::vector2d<int>&) const
{
    return false;
}
void IController::Load() {}
void IController::Unload() {}
bool IController::IsLoaded() const
{
    return false;
}
void IController::Draw() const {}
void IController::ResetPosition() {}
bool IController::IsAPress() const
{
    return false;
}
bool IController::IsBPress() const
{
    return false;
}
bool IController::IsControllerActive() const
{
    return false;
}
void IController::SetStateButtonA(int) {}
void IController::SetStateButtonB(int) {}
void IController::SetDefaultStateButtons() {}
int IController::GetStateButtonA()
{
    return -1;
}
int IController::GetStateButtonB()
{
    return -1;
}
void IController::SetButtonVisibility(bool visible)
{
    m_buttonVisible = visible;
}
void IController::SetInternDPadVisibility(bool visible)
{
    m_padVisible = visible;
}
void IController::SetDPadStyle(int) {}
bool IController::IsAIDisabled() const
{
    return false;
}
bool IController::IsDPadPress() const
{
    return false;
}

// Without a camera, or with target and position at equal z, the result is -1.
float IController::GetCamModifier() const
{
    const vdr::scene::ICameraSceneNode* camera = GetMatchCameraNode();
    if (camera && camera->getTarget().Z > camera->getPosition().Z)
        return 1.0f;
    return -1.0f;
}

namespace
{
float headingDegrees(const vdr::core::vector3d<float>& v)
{
    // With x as the first argument, 0 degrees points along +z and 90 along +x. A negative angle
    // such as -90 becomes 270.
    float h =
        static_cast<float>(std::atan2(static_cast<double>(v.X), static_cast<double>(v.Z))) * Float::TO_DEGREE_FACTOR;
    if (h < 0.0f)
        h += 360.0f;
    return h;
}
} // namespace

float AngleBetween2Vector(const vdr::core::vector3d<float>& a, const vdr::core::vector3d<float>& b)
{
    // Both headings lie within 0 to 360, so one correction is enough: from 350 to 10 the
    // difference is -340, which becomes 20.
    float turn = headingDegrees(b) - headingDegrees(a);
    if (turn > 180.0f)
        turn -= 360.0f;
    else if (turn < -180.0f)
        turn += 360.0f;
    return turn;
}
