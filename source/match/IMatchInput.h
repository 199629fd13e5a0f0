#ifndef QBX_I_MATCH_INPUT_H_INCLUDED
#define QBX_I_MATCH_INPUT_H_INCLUDED

#include <cstdint>

#include "vector3d.h"

//! What the simulation reads of the active controller. The null one has no
//! controller on and no button pressed, as in the headless match.
class IMatchInput
{
public:
    virtual ~IMatchInput() {}

    //! The state of the pad's action button A.
    virtual int32_t GetStateButtonA() const { return 0; }
    //! The active controller is on.
    virtual bool IsControllerActive() const { return false; }
    //! Button A or B was pressed.
    virtual bool IsAPress() const { return false; }
    virtual bool IsBPress() const { return false; }
    //! The device vibrates once.
    virtual void Vibrate() {}
    //! Sets the state of the pad's action button A or B.
    virtual void SetStateButtonA(int32_t /*state*/) {}
    virtual void SetStateButtonB(int32_t /*state*/) {}
    //! The action buttons back to their defaults.
    virtual void SetDefaultStateButtons() {}
    //! The directional input is held.
    virtual bool IsDPadPress() const { return false; }
    //! Between plays: the pad back to its rest position, then the controller set up again.
    virtual void ResetPosition() {}
    virtual void InitController() {}
    //! Shows or hides the controller's action buttons.
    virtual void SetButtonVisibility(bool /*visible*/) {}
    //! Shows or hides the pad's inner directional pad.
    virtual void SetInternDPadVisibility(bool /*visible*/) {}
    //! The pad's current direction (x and z in the ground plane).
    virtual vdr::core::vector3df GetDirection() const { return vdr::core::vector3df(0, 0, 0); }
    //! +1, or -1 while the camera looks up the field against the pad.
    virtual float GetCamModifier() const { return 1.0f; }
    //! Keeps the pad's steering reference where it is now.
    virtual void FreezeReference() {}

    static IMatchInput* Get();
    //! Installs an input; null restores the null one.
    static void Set(IMatchInput* input);
};

#endif
