#ifndef QBX_DPAD_CONTROLLER_H_INCLUDED
#define QBX_DPAD_CONTROLLER_H_INCLUDED

#include <cstdint>

#include "presentation/IController.h"
#include "data/MatchControls.h"

class ASprite;
class SpriteAnim;
class SpriteIcon;

//! The on-screen pad: a floating virtual joystick on the left of the
//! landscape screen and two action buttons A and B on the right. A press in
//! the pad area waits 175 ms (or until it moves) before it holds the pad;
//! released earlier it is an action tap.
class DPadController final : public IController
{
public:
    static constexpr int32_t HOLD_DELAY = 175;
    static constexpr int32_t HOME_X = 81;
    static constexpr int32_t HOME_Y = 238;
    static constexpr int32_t BASE_ANIM = 191;
    static constexpr int32_t KNOB_ANIM = 192;
    //! Squared distance within which an action press hits a button.
    static constexpr int32_t BUTTON_HIT_SQ = MatchControls::PAD_BUTTONS.pickDistanceSq;
    static_assert(MatchControls::PAD_BUTTONS.touch == MatchControls::Touch::Disc,
                  "the pad's buttons are picked by the nearest centre within a distance");

    static DPadController* GetInstance();

    void Init() override;
    void update(double dt) override;
    void Event(IEvent* event, const EventManager* manager) override;
    void ControllerDirection(vdr::core::vector3d<float>& out) override;

    void Load() override;
    void Unload() override;
    bool IsLoaded() const override { return m_padSprite != nullptr; }
    void Draw() const override;
    void ResetPosition() override;

    float getX() const override;
    float getY() const override;
    float getZ() const override;
    float getRelativePitch() const override { return m_pitch; }
    float getRelativeYaw() const override { return m_yaw; }
    float getPitch() const override { return m_pitch; }
    float getYaw() const override { return m_yaw; }
    void ApplyAI(const MatchClock&) override {}
    void FreezeReference() override {}
    void ApplySetting(int) override {}

    bool IsAActionZonePressed() const override;
    bool ActionPressZone(vdr::core::vector2d<int>& out) const override;
    bool ActionPressedZone(vdr::core::vector2d<int>& out) const override;
    bool IsAPress() const override;
    bool IsBPress() const override;
    bool IsControllerActive() const override { return m_active; }
    bool IsAIDisabled() const override { return m_aiDisabled; }
    bool IsDPadPress() const override { return m_padTouchId != -1; }

    void SetStateButtonA(int state) override { m_stateA = state; }
    void SetStateButtonB(int state) override { m_stateB = state; }
    void SetDefaultStateButtons() override;
    int GetStateButtonA() override { return m_stateA; }
    int GetStateButtonB() override { return m_stateB; }
    void SetDPadEnable(bool enable) override;
    void SetDPadStyle(int style) override;

    void PositionDPad();
    //! 0 outside (or hidden), 1 within the knob's circle, 2 in the dead zone.
    int ZoneType(const vdr::core::vector2d<int>& p) const;

    //! The released and pressed animations of a button state (-1 for none).
    static void ButtonAnims(int state, int32_t& released, int32_t& pressed);

    struct Box
    {
        int32_t left, top, right, bottom;
        bool contains(int32_t x, int32_t y) const { return left <= x && x <= right && top <= y && y <= bottom; }
    };

    float m_pitch = 0.0f;
    float m_yaw = 0.0f;
    vdr::core::vector2d<int> m_centre;
    float m_knobRadius = 35.0f;
    float m_outerRadiusSQ = 1225.0f;
    float m_deadZoneSQ = 144.0f;
    Box m_centreZone{};
    Box m_padArea{};
    int m_style = 0;
    vdr::core::vector2d<int> m_touchPoint;
    vdr::core::vector2d<int> m_actionPoint;
    bool m_actionPress = false;
    bool m_pendingActionPress = false;
    bool m_active = false;
    bool m_padEnabled = true;
    bool m_aiDisabled = false;
    int32_t m_holdCountdown = 0;
    int32_t m_pendingTouchId = -1;
    vdr::core::vector2d<int> m_pendingPoint;
    int32_t m_padTouchId = -1;
    int32_t m_actionTouchId = -1;
    SpriteIcon* m_iconA = nullptr;
    SpriteIcon* m_iconB = nullptr;
    bool m_aPressed = false;
    bool m_bPressed = false;
    int m_stateA = 0;
    int m_stateB = 0;
    //! Grabbed from the sprite registry; set while loaded.
    ASprite* m_padSprite = nullptr;
    //! The buttons' sheet, held while loaded.
    ASprite* m_buttonSprite = nullptr;
    SpriteAnim* m_base = nullptr;
    SpriteAnim* m_knob = nullptr;

private:
    DPadController();
    ~DPadController() override;
    //! The values Init and the constructor share.
    void resetValues();
    void moveBase();
    void animateButton(SpriteIcon* icon, int state, bool pressed, int32_t dt);
};

#endif
