#ifndef QBX_I_MATCH_INPUT_H_INCLUDED
#define QBX_I_MATCH_INPUT_H_INCLUDED

#include <cstdint>

#include "vector3d.h"

//! What the simulation reads of the active controller; NullMatchInput when
//! no controller is wired (the headless match).
class IMatchInput
{
public:
    virtual ~IMatchInput() {}

    //! The state of the pad's action button A.
    virtual int32_t GetStateButtonA() const = 0;
    //! The active controller is on.
    virtual bool IsControllerActive() const = 0;
    //! Button A or B was pressed.
    virtual bool IsAPress() const = 0;
    virtual bool IsBPress() const = 0;
    //! The device vibrates once.
    virtual void Vibrate() = 0;
    //! Sets the state of the pad's action button A or B.
    virtual void SetStateButtonA(int32_t state) = 0;
    virtual void SetStateButtonB(int32_t state) = 0;
    //! The action buttons back to their defaults.
    virtual void SetDefaultStateButtons() = 0;
    //! The user steers the player himself (the active controller has the AI off).
    virtual bool IsAIDisabled() const = 0;
    //! The directional input is held.
    virtual bool IsDPadPress() const = 0;
    //! Between plays: the pad back to its rest position, then the controller set up again.
    virtual void ResetPosition() = 0;
    virtual void InitController() = 0;
    //! Shows or hides the controller's action buttons.
    virtual void SetButtonVisibility(bool visible) = 0;
    //! Shows or hides the pad's inner directional pad.
    virtual void SetInternDPadVisibility(bool visible) = 0;
    //! The pad's current direction (x and z in the ground plane).
    virtual vdr::core::vector3df GetDirection() const = 0;
    //! +1, or -1 while the camera looks up the field against the pad.
    virtual float GetCamModifier() const = 0;
    //! Keeps the pad's steering reference where it is now.
    virtual void FreezeReference() = 0;

    static IMatchInput* Get();
    //! Installs an input; null restores the null one.
    static void Set(IMatchInput* input);
};

#endif
