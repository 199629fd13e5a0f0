/*
 * Runs an on-screen direction pad and two action buttons from touch events. Event only records
 * what the fingers do; update then turns that record into the pad's place, the run direction in
 * Player::s_vDirection and the button presses that the query methods report. A touch in the pad
 * area first waits as pending and becomes the pad touch once the hold delay has run out, while a
 * touch elsewhere is an action touch. An id of -1 means that no finger has that role. Load has to
 * succeed before events, updates or drawing have any effect.
 */
#include "DPadController.h"

#include "app/Application.h"
#include "app/GameEvents.h"
#include "match/GameplayManager.h"
#include "match/Player.h"
#include "data/SpriteAnim.h"
#include "presentation/SpriteIcon.h"
#include "data/SpriteManager.h"
#include "vdrTypes.h"

using vdr::core::sat_cast;
using vdr::core::vector2d;
using vdr::core::vector3d;

namespace
{
//! The sheets of the pad and of the buttons in the sprite registry.
constexpr int32_t PAD_SHEET = 0;
constexpr int32_t BUTTON_SHEET = 1;
constexpr uint8_t BASE_ALPHA = 150;
//! Squared distance a pending press may move before it holds the pad.
constexpr int32_t PENDING_MOVE_SQ = 63;
//! The band a held touch must stay in while the pad is visible.
constexpr DPadController::Box HOLD_BAND{10, 10, 470, 310};
//! The player steered is kept from turning for this long (ms).
constexpr int32_t STEERED_TURN_LOCK = 300;

int32_t squaredDistance(const vector2d<int>& a, const vector2d<int>& b)
{
    // The differences and squares are taken in 64 bits so that far-apart points cannot overflow,
    // and the sum is capped at INT32_MAX.
    const int64_t dx = static_cast<int64_t>(a.X) - b.X;
    const int64_t dy = static_cast<int64_t>(a.Y) - b.Y;
    const int64_t d = dx * dx + dy * dy;
    return d > INT32_MAX ? INT32_MAX : static_cast<int32_t>(d);
}

//! A button's squared distance from p as an int; -1 for none.
int32_t buttonDistance(const SpriteIcon* icon, const vector2d<int>& p)
{
    if (!icon)
        return -1;
    const int32_t d = sat_cast<int32_t>(icon->getDistanceSQ(vdr::core::position2d<int>(p.X, p.Y)));
    // A distance at the int's limit is treated like a missing icon, so callers have the single
    // value -1 to test.
    return d < 0 || d == INT32_MAX ? -1 : d;
}
} // namespace

DPadController* DPadController::GetInstance()
{
    static DPadController instance;
    return &instance;
}

DPadController::DPadController()
{
    // Visibility is set here and not in resetValues, so Init leaves it as it finds it.
    m_buttonVisible = true;
    m_padVisible = false;
    resetValues();
}

DPadController::~DPadController()
{
    // The sheets stay with the sprite registry, which keeps what is held at
    // process exit; only the pad's own objects go.
    delete m_base;
    delete m_knob;
    delete m_iconA;
    delete m_iconB;
}

void DPadController::resetValues()
{
    m_pitch = 0.0f;
    m_yaw = 0.0f;
    m_centre = vector2d<int>(HOME_X, HOME_Y);
    m_knobRadius = 35.0f;
    // This is 35 squared, so the ring that ZoneType tests ends where the knob's reach does. The
    // dead zone below is 12 squared; both are compared with squared distances to spare a root.
    m_outerRadiusSQ = 1225.0f;
    m_deadZoneSQ = 144.0f;
    // The pad's centre is kept inside this zone, which is smaller than the area in which a press
    // can start the pad.
    m_centreZone = Box{67, 127, 280, 253};
    m_padArea = Box{10, 127, 280, 310};
    m_touchPoint = vector2d<int>(0, 0);
    m_actionPress = false;
    m_pendingActionPress = false;
    m_active = false;
    m_padEnabled = true;
    m_aiDisabled = false;
    m_pendingTouchId = -1;
    m_padTouchId = -1;
    m_actionTouchId = -1;
    m_aPressed = false;
    m_bPressed = false;
    Player::s_bAccelo = false;
}

void DPadController::Init()
{
    resetValues();
}

// Repeated calls do nothing once loaded. Without the pad's sheet the method returns before any
// sprite or icon is made. Each sheet grabbed here is dropped once in Unload.
void DPadController::Load()
{
    if (IsLoaded())
        return;
    SpriteManager* sprites = SpriteManager::GetInstance();
    m_padSprite = sprites->Grab(PAD_SHEET);
    if (!m_padSprite)
        return;
    m_base = new SpriteAnim(m_padSprite);
    m_base->SetAnim(BASE_ANIM, false);
    m_base->SetPosition(static_cast<float>(HOME_X), static_cast<float>(HOME_Y));
    m_base->m_alpha = BASE_ALPHA;
    m_knob = new SpriteAnim(m_padSprite);
    m_knob->SetAnim(KNOB_ANIM, false);
    m_knob->SetPosition(static_cast<float>(HOME_X), static_cast<float>(HOME_Y));
    m_knob->m_alpha = 255;

    // The buttons' sheet is held as long as the icons draw from it: the
    // registry frees a sheet at its last drop.
    m_buttonSprite = sprites->Grab(BUTTON_SHEET);
    using MatchControls::PAD_BUTTON_X;
    using MatchControls::PAD_BUTTON_Y;
    m_iconA = new SpriteIcon(m_buttonSprite, vdr::core::position2d<int>(PAD_BUTTON_X[0], PAD_BUTTON_Y), -1);
    m_iconB = new SpriteIcon(m_buttonSprite, vdr::core::position2d<int>(PAD_BUTTON_X[1], PAD_BUTTON_Y), -1);
}

void DPadController::Unload()
{
    if (!IsLoaded())
        return;
    SpriteManager* sprites = SpriteManager::GetInstance();
    // The sprites and icons go before their sheets are dropped, since the last drop frees the
    // sheet they draw from.
    delete m_base;
    delete m_knob;
    delete m_iconA;
    delete m_iconB;
    // The pointers are cleared because the destructor deletes them again, and moveBase and
    // SetDPadStyle take a non-null base as one they can use.
    m_base = m_knob = nullptr;
    m_iconA = m_iconB = nullptr;
    sprites->Drop(PAD_SHEET);
    if (m_buttonSprite)
        sprites->Drop(BUTTON_SHEET);
    m_padSprite = nullptr;
    m_buttonSprite = nullptr;
}

void DPadController::Draw() const
{
    if (!IsLoaded())
        return;
    if (m_padVisible) {
        // The base is drawn first so that the knob lies on top of it.
        m_base->Draw();
        m_knob->Draw();
    }
    if (m_buttonVisible) {
        if (m_stateA != 0)
            m_iconA->Draw();
        if (m_stateB != 0)
            m_iconB->Draw();
    }
}

void DPadController::Event(IEvent* event, const EventManager*)
{
    if (!IsLoaded() || !event)
        return;
    switch (event->m_id) {
    case EV_TOUCH_SCREEN_PRESS: {
        const EvTouchScreenPress* e = static_cast<const EvTouchScreenPress*>(event);
        const int32_t t = e->m_touchID;
        const vector2d<int> p(e->m_x, e->m_y);
        if (e->m_pressed) {
            if (m_padArea.contains(p.X, p.Y)) {
                // While one finger holds the pad or waits to, further presses in the pad area are
                // ignored and do not become action presses.
                if (m_padTouchId != -1 || m_pendingTouchId != -1)
                    return;
                m_holdCountdown = HOLD_DELAY;
                m_pendingTouchId = t;
                m_pendingPoint = p;
            } else {
                // Outside the pad area a press counts as an action at once, with no hold delay. A
                // second finger there takes over the role from the first.
                m_actionPoint = p;
                m_pendingActionPress = true;
                m_actionTouchId = t;
            }
        } else if (t == m_padTouchId) {
            m_active = false;
            m_padTouchId = -1;
            Player::s_bAccelo = false;
            m_touchPoint = vector2d<int>(0, 0);
        } else if (t == m_actionTouchId) {
            // The pending press is left set, so a touch that goes down and up between two updates
            // is still reported by ActionPressedZone after the next one.
            m_actionTouchId = -1;
        } else if (t == m_pendingTouchId) {
            // Released before it held the pad: a tap where it was pressed.
            m_pendingTouchId = -1;
            m_pendingActionPress = true;
            m_actionPoint = m_pendingPoint;
            m_holdCountdown = -1;
        }
        break;
    }
    case EV_TOUCH_SCREEN_MOVE: {
        if (!m_active)
            return;
        const EvTouchScreenMove* e = static_cast<const EvTouchScreenMove*>(event);
        const int32_t t = e->m_touchID;
        const vector2d<int> p(e->m_x, e->m_y);
        if (t == m_padTouchId && m_padVisible) {
            if (HOLD_BAND.contains(p.X, p.Y))
                m_touchPoint = p;
            else
                m_padTouchId = -1;
        } else if (t == m_actionTouchId) {
            m_actionPoint = p;
        } else if (t == m_pendingTouchId && m_holdCountdown > 0) {
            if (squaredDistance(p, m_pendingPoint) > PENDING_MOVE_SQ)
                m_holdCountdown = 0;
        }
        break;
    }
    default:
        break;
    }
}

void DPadController::update(double frameTime)
{
    if (!IsLoaded())
        return;
    // Fractions of a millisecond are dropped: a frame of 16.7 counts as 16.
    const int32_t dt = static_cast<int32_t>(frameTime);

    // The hold is settled before the direction is read below, so a touch that takes the pad steers
    // in the same update.
    if (m_pendingTouchId != -1) {
        m_holdCountdown -= dt;
        if (m_holdCountdown <= 0) {
            m_padTouchId = m_pendingTouchId;
            m_active = true;
            Player::s_bAccelo = true;

            Player* steered = GameplayManager::GetInstance()->GetRealActivePlayer();
            // The comparison must come before the next line overwrites the remembered player.
            // SetDPadEnable clears that player when the pad is switched off, so a later hold with
            // a player to steer does not count as steering the same one.
            m_aiDisabled = steered == Player::s_pLastUnderHumanAI;
            Player::s_pLastUnderHumanAI = steered;
            if (steered)
                steered->m_nStateCountdownB = STEERED_TURN_LOCK;

            m_touchPoint = m_pendingPoint;
            if (m_centreZone.contains(m_touchPoint.X, m_touchPoint.Y)) {
                PositionDPad();
            } else {
                // PositionDPad takes the centre from m_touchPoint, so the point is clamped for
                // that call and then put back. Unless the style is 1, a press at (20, 300) puts
                // the centre at (67, 253), and the remaining offset of 47 on each axis lies beyond
                // the dead zone, so the player runs at once.
                m_touchPoint.X = m_touchPoint.X < m_centreZone.left    ? m_centreZone.left
                                 : m_touchPoint.X > m_centreZone.right ? m_centreZone.right
                                                                       : m_touchPoint.X;
                m_touchPoint.Y = m_touchPoint.Y < m_centreZone.top      ? m_centreZone.top
                                 : m_touchPoint.Y > m_centreZone.bottom ? m_centreZone.bottom
                                                                        : m_touchPoint.Y;
                PositionDPad();
                m_touchPoint = m_pendingPoint;
            }
            m_pendingTouchId = -1;
            m_holdCountdown = -1;
        }
    }

    m_base->Update(dt);
    m_knob->Update(dt);

    ControllerDirection(m_direction);
    const float s = GetCamModifier();
    const bool moving = m_direction.X != 0.0f || m_direction.Y != 0.0f || m_direction.Z != 0.0f;
    // With the pad disabled, a held touch still passes through here but gives a zero run
    // direction.
    if (moving && m_padEnabled) {
        Player::s_vDirection = m_direction * s;
        m_pitch = s * m_direction.X;
        m_yaw = -s * m_direction.Z;
    } else {
        if (m_active)
            m_direction = vector3d<float>(0.0f, 0.0f, 0.0f);
        Player::s_vDirection = vector3d<float>(0.0f, 0.0f, 0.0f);
        m_pitch = 0.0f;
        m_yaw = 0.0f;
    }

    // In style 1 the pad stays put, and neither its centre nor its knob is moved here.
    if (m_style != 1) {
        if (m_padTouchId == -1) {
            ResetPosition();
            m_knob->SetPosition(static_cast<float>(m_centre.X), static_cast<float>(m_centre.Y));
        } else {
            const float dx = static_cast<float>(m_touchPoint.X - m_centre.X);
            const float dy = static_cast<float>(m_touchPoint.Y - m_centre.Y);
            const vdr::core::vector2d<float> d(dx, dy);
            const float len = d.getLength();
            // The knob is drawn at most m_knobRadius from the centre: a touch 70 to the right
            // shows it 35 to the right. The touch point itself is not shortened.
            if (len > m_knobRadius)
                m_knob->SetPosition(static_cast<float>(m_centre.X) + dx * m_knobRadius / len,
                                    static_cast<float>(m_centre.Y) + dy * m_knobRadius / len);
            else
                m_knob->SetPosition(static_cast<float>(m_touchPoint.X), static_cast<float>(m_touchPoint.Y));
        }
    }

    m_aPressed = false;
    m_bPressed = false;
    m_iconA->Update(dt);
    m_iconB->Update(dt);

    vector2d<int> p;
    if (ActionPressZone(p)) {
        const int32_t da = buttonDistance(m_iconA, p);
        const int32_t db = buttonDistance(m_iconB, p);
        // The nearer icon wins, A on a tie; an icon without distance loses.
        if (da != -1 && (db == -1 || da <= db)) {
            // Only the nearer icon is measured against the hit radius. If it is out of reach the
            // other is too, so at most one button is pressed per update.
            if (da <= BUTTON_HIT_SQ)
                m_aPressed = true;
        } else if (db != -1 && db <= BUTTON_HIT_SQ) {
            m_bPressed = true;
        }
    }

    animateButton(m_iconA, m_stateA, m_aPressed, dt);
    animateButton(m_iconB, m_stateB, m_bPressed, dt);

    // The new press is published last and lasts until the next update. A finger that stays down
    // keeps its button's pressed flag, but m_actionPress falls back to false, so holding does not
    // repeat the press.
    m_actionPress = m_pendingActionPress;
    m_pendingActionPress = false;
}

void DPadController::animateButton(SpriteIcon* icon, int state, bool pressed, int32_t dt)
{
    int32_t released = -1, down = -1;
    ButtonAnims(state, released, down);
    icon->setAnimID(pressed ? down : released, false, true);
    icon->Update(dt);
}

void DPadController::ButtonAnims(int state, int32_t& released, int32_t& pressed)
{
    released = MatchControls::PadButtonAnim(state, false);
    pressed = MatchControls::PadButtonAnim(state, true);
}

// The vector runs from the touch to the centre, so a drag to the right gives a negative X and a
// drag up the screen a positive Z.
void DPadController::ControllerDirection(vector3d<float>& out)
{
    if (!m_active) {
        out = vector3d<float>(0.0f, 0.0f, 0.0f);
        return;
    }
    const int32_t dx = m_centre.X - m_touchPoint.X;
    const int32_t dz = m_centre.Y - m_touchPoint.Y;
    // The dead zone applies only while the pad is shown. A distance of exactly 12 is already
    // outside it.
    if (m_padVisible && static_cast<float>(dx * dx + dz * dz) < m_deadZoneSQ) {
        out = vector3d<float>(0.0f, 0.0f, 0.0f);
        return;
    }
    // This is more than a query: any direction it returns from a held pad also sets the flag.
    m_aiDisabled = true;
    out = vector3d<float>(static_cast<float>(dx), 0.0f, static_cast<float>(dz));
    // The length is fixed, so the distance dragged does not affect the strength. A touch 30 right
    // of and 40 above the centre gives (-30, 0, 40), scaled to (-60, 0, 80).
    out.setLength(100.0f);
}

// True for as long as an action touch is down, and also while a press is freshly published.
// ActionPressedZone below answers only for the fresh press. Both leave out unwritten on false.
bool DPadController::ActionPressZone(vector2d<int>& out) const
{
    if (m_actionTouchId == -1 && !m_actionPress)
        return false;
    out = m_actionPoint;
    return true;
}

bool DPadController::ActionPressedZone(vector2d<int>& out) const
{
    if (!m_actionPress)
        return false;
    out = m_actionPoint;
    return true;
}

bool DPadController::IsAActionZonePressed() const
{
    return m_actionTouchId != -1;
}

// A press counts only if it is new, hit this button and the button is on show; state 0 means it is
// not drawn and cannot be pressed. IsBPress follows the same rule.
bool DPadController::IsAPress() const
{
    return m_aPressed && m_buttonVisible && m_stateA != 0 ? m_actionPress : false;
}

bool DPadController::IsBPress() const
{
    return m_bPressed && m_buttonVisible && m_stateB != 0 ? m_actionPress : false;
}

void DPadController::SetDefaultStateButtons()
{
    m_stateA = 0;
    // B is offered only while the player lacks ball control; A is off in both cases.
    m_stateB = GameplayManager::GetInstance()->IsPlayerHaveBallControl() ? 0 : 1;
}

void DPadController::SetDPadEnable(bool enable)
{
    if (m_padEnabled && !enable)
        Player::s_pLastUnderHumanAI = nullptr;
    m_padEnabled = enable;
}

void DPadController::SetDPadStyle(int style)
{
    m_style = style;
    // Only a loaded pad has a base sprite to restart.
    if (m_base)
        m_base->SetAnim(BASE_ANIM, false);
}

void DPadController::moveBase()
{
    if (m_base)
        m_base->SetPosition(static_cast<float>(m_centre.X), static_cast<float>(m_centre.Y));
}

// Centres the pad on the current touch point, so m_touchPoint must be set before the call.
void DPadController::PositionDPad()
{
    if (m_style == 1)
        return;
    m_centre = m_touchPoint;
    moveBase();
}

void DPadController::ResetPosition()
{
    if (!IsLoaded())
        return;
    // Outside style 1 the touch point and the centre end up equal, which leaves no offset for
    // ControllerDirection to read as a drag.
    m_touchPoint = vector2d<int>(HOME_X, HOME_Y);
    if (m_style != 1) {
        m_centre = m_touchPoint;
        moveBase();
    }
}

float DPadController::getX() const
{
    return static_cast<float>(m_touchPoint.X);
}

float DPadController::getY() const
{
    // The point (0, 0) is what resetValues and the release of the pad store, and it alone reads as
    // 100.
    return m_touchPoint.X == 0 && m_touchPoint.Y == 0 ? 100.0f : 0.0f;
}

float DPadController::getZ() const
{
    return static_cast<float>(m_touchPoint.Y);
}

// Gives 2 in the dead zone, 1 in the ring around it and 0 beyond that or with the pad hidden. At
// distance 10 the square is 100 and the answer 2, at 20 it is 400 and 1, and at 35 it is 1225 and
// 0.
int DPadController::ZoneType(const vector2d<int>& p) const
{
    if (!m_padVisible)
        return 0;
    const float d = static_cast<float>(squaredDistance(p, m_centre));
    if (d < m_deadZoneSQ)
        return 2;
    if (d < m_outerRadiusSQ)
        return 1;
    return 0;
}
