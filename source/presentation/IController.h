#ifndef QBX_ICONTROLLER_H_INCLUDED
#define QBX_ICONTROLLER_H_INCLUDED

#include <cstdint>

#include "app/IUpdatable.h"
#include "match/MatchClock.h"
#include "vector2d.h"
#include "vector3d.h"

class IEvent;
class EventManager;

//! An input controller that steers the user's player: the on-screen pad or
//! the tilt. The match gives the active one every touch event and updates it
//! once a frame; the direction reaches the match through Player::s_vDirection.
class IController : public IUpdatable
{
public:
    ~IController() override {}

    void update(double dt) override = 0;
    virtual void Init();
    virtual float getX() const = 0;
    virtual float getY() const = 0;
    virtual float getZ() const = 0;
    virtual float getRelativePitch() const = 0;
    virtual float getRelativeYaw() const = 0;
    virtual float getPitch() const = 0;
    virtual float getYaw() const = 0;
    virtual void ApplyAI(const MatchClock& clock) = 0;
    virtual void Event(IEvent* event, const EventManager* manager);
    virtual void ControllerDirection(vdr::core::vector3d<float>& out) = 0;
    virtual void FreezeReference() = 0;
    virtual void ApplySetting(int value);
    virtual bool IsAActionZonePressed() const;
    virtual bool ActionPressZone(vdr::core::vector2d<int>& out) const;
    virtual bool ActionPressedZone(vdr::core::vector2d<int>& out) const;
    virtual void Load();
    virtual void Unload();
    virtual bool IsLoaded() const;
    virtual void Draw() const;
    virtual void ResetPosition();
    virtual bool IsAPress() const;
    virtual bool IsBPress() const;
    virtual bool IsControllerActive() const;
    virtual void SetStateButtonA(int state);
    virtual void SetStateButtonB(int state);
    virtual void SetDefaultStateButtons();
    virtual int GetStateButtonA();
    virtual int GetStateButtonB();
    virtual void SetButtonVisibility(bool visible);
    virtual void SetInternDPadVisibility(bool visible);
    virtual void SetDPadEnable(bool enable) = 0;
    virtual void SetDPadStyle(int style);
    virtual bool IsAIDisabled() const;
    virtual bool IsDPadPress() const;

    //! +1 when the match camera looks towards growing z, else -1, so that
    //! screen directions follow the view.
    float GetCamModifier() const;

    //! The last computed direction (x across the field, z along it).
    vdr::core::vector3d<float> m_direction;
    bool m_buttonVisible = false;
    bool m_padVisible = false;
};

//! The signed turn in degrees (-180 to 180) from a's heading to b's, a
//! heading being atan2(x, z) in degrees within 0 to 360.
float AngleBetween2Vector(const vdr::core::vector3d<float>& a, const vdr::core::vector3d<float>& b);

#endif
