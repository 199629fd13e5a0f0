#ifndef QBX_TESTS_FAKE_CONTROLLER_H_INCLUDED
#define QBX_TESTS_FAKE_CONTROLLER_H_INCLUDED

#include "presentation/IController.h"

//! An input controller whose touch, buttons and pad settings the test sets
//! and reads: one touch in the action area (pressed and ended alike), the
//! held buttons and their states, and the stick and internal pad flags.
class FakeController : public IController
{
public:
    bool touching = false;
    vdr::core::vector2d<int> touch;
    bool aPressed = false;
    bool bPressed = false;
    int aState = 0;
    int bState = 0;
    bool stick = true;
    bool internPad = true;

    void update(double) override {}
    float getX() const override { return 0; }
    float getY() const override { return 0; }
    float getZ() const override { return 0; }
    float getRelativePitch() const override { return 0; }
    float getRelativeYaw() const override { return 0; }
    float getPitch() const override { return 0; }
    float getYaw() const override { return 0; }
    void ApplyAI(const MatchClock&) override {}
    void ControllerDirection(vdr::core::vector3d<float>& out) override { out = {}; }
    void FreezeReference() override {}
    void SetDPadEnable(bool on) override { stick = on; }
    void SetInternDPadVisibility(bool on) override { internPad = on; }
    bool ActionPressZone(vdr::core::vector2d<int>& out) const override
    {
        out = touch;
        return touching;
    }
    bool ActionPressedZone(vdr::core::vector2d<int>& out) const override { return ActionPressZone(out); }
    bool IsAPress() const override { return aPressed; }
    bool IsBPress() const override { return bPressed; }
    int GetStateButtonA() override { return aState; }
    int GetStateButtonB() override { return bState; }
    void SetStateButtonA(int s) override { aState = s; }
    void SetStateButtonB(int s) override { bState = s; }

    void Tap(int x, int y)
    {
        touching = true;
        touch = vdr::core::vector2d<int>(x, y);
    }
};

#endif
