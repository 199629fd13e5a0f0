// The in-match state's touches, on-screen pad settings and tilt juke.
#include <cstdint>

#include "app/AccelerometerSDL.h"
#include "app/Application.h"
#include "match/Ball.h"
#include "presentation/Camera.h"
#include "GSGameplay.h"
#include "match/GameplayManager.h"
#include "presentation/Hud.h"
#include "presentation/IController.h"
#include "match/IMatchPresentation.h"
#include "match/Player.h"
#include "match/PlayerPool.h"
#include "app/QBXConstants.h"
#include "presentation/SceneHelper.h"
#include "match/Tackle.h"
#include "match/Team.h"
#include "app/TouchScreenSDL.h"
#include "vdrTypes.h"

using vdr::core::position2d;
using vdr::core::sat_cast;
using vdr::core::vector3df;

namespace
{

constexpr int32_t ON_FIELD = QBXConstants::PLAYERS_PER_SIDE;
// Until a player's time in his state reaches this, his missing m_bPreSnapCollide keeps the pad
// hidden in SetDefaultDPadVisibility().
constexpr int32_t NOT_IN_POSITION_GRACE = 6000;
constexpr int32_t QTE_POPUP_MS = 1250;
constexpr int32_t QTE_ICON_KIND0 = 22;
constexpr int32_t QTE_ICON_KIND1 = 25;

IController* controller()
{
    return Application::GetInstance()->GetActiveController();
}

bool tutorialShown()
{
    return IMatchPresentation::Get()->IsTutorialStepShown();
}

// Clears the end-of-touch latch, the one GSGameplay::pauseTap() reads, so that a press used here
// does not count again as a tap there. The latch for the start of the touch is left alone.
void consumeTap()
{
    if (TouchScreenSDL* touch = Application::GetInstance()->m_touchScreen)
        touch->m_latchedEnded = false;
}

// Without an accelerometer the yaw counts as zero, so the juke code still gets a value on such
// devices.
float tiltDegrees()
{
    const AccelerometerSDL* acc = Application::GetInstance()->m_accelerometer;
    return TiltJuke::ToDegrees(acc ? acc->m_yaw : 0.0f);
}

// In these states a press can do no more than cut the wait short; see actionZoneTouch().
bool playOver(int32_t state)
{
    return state == GameplayManager::PLAY_DEAD || state == GameplayManager::PLAY_TOUCHDOWN ||
           state == GameplayManager::PLAY_SAFETY || state == GameplayManager::PLAY_PERIOD_OVER ||
           state == GameplayManager::PLAY_GAME_OVER;
}

} // namespace

// The lower right corner of the 480 by 320 screen, edges included. Touches here belong to the
// buttons and must not pick a player on the field behind them.
bool GSGameplay::IsInsideButtonZone(const position2d<int>& p)
{
    return p.X >= 310 && p.X <= 480 && p.Y >= 210 && p.Y <= 320;
}

// teams is 0 for home, 1 for away and -1 for both; other values search nobody. Returns null when
// no player is inside the radius. m_ppHome and m_ppAway must point somewhere, though the teams
// they point to may be null.
Player* GSGameplay::NearestPlayer(const vector3df& ground, float radius, int32_t teams) const
{
    const float r2 = radius * radius;
    // Starting from the squared radius makes one comparison do both jobs, range and nearest. With
    // radius 3 the limit is 9: a squared distance of 4 is taken, 9 is not. On a tie the first
    // player found stays, home before away.
    int32_t best = sat_cast<int32_t>(r2);
    Player* result = nullptr;
    Team* const sides[2] = {*m_ppHome, *m_ppAway};
    for (int32_t side = 0; side < 2; ++side) {
        if (teams != side && teams != -1)
            continue;
        const Team* team = sides[side];
        if (!team)
            continue;
        for (int32_t slot = 0; slot < ON_FIELD; ++slot) {
            Player* p = team->GetPlayListPlayer(slot);
            if (!p)
                continue;
            const int32_t d = sat_cast<int32_t>(p->GetPosition()->getDistanceFromSQ(ground));
            if (d < best) {
                best = d;
                result = p;
            }
        }
    }
    return result;
}

Player* GSGameplay::SelectPlayerByTouch(const position2d<int>& p, float radius, int32_t teams) const
{
    return NearestPlayer(SceneHelper::GetFieldPositionFromScreenCoordinates(p), radius, teams);
}

// Handles a press the controller reports outside a tutorial step. The order matters: player
// switch, direct pick by touch, cutting a wait short, then the choices before the snap.
void GSGameplay::actionZoneTouch(const FrameTime& frame)
{
    IController* c = controller();
    vdr::core::vector2d<int> at;
    if (!c || !c->ActionPressedZone(at) || tutorialShown())
        return;
    // The tap is used up before it is known whether a branch below wants it, so an ignored press
    // does not reach another reader later.
    consumeTap();
    const position2d<int> touch(at.X, at.Y);
    GameplayManager* g = m_pMatch;
    const bool a = c->IsAPress();
    const bool b = c->IsBPress();

    if (b && c->GetStateButtonB() == 1) {
        g->SelectNextPlayer(false, frame);
        return;
    }
    // A press on neither button picks one of the user's own players near the finger, while his
    // side lacks the ball, no result is set and the coach camera is off. The handler ends here
    // even if nobody was close enough.
    if (!a && !b) {
        const Camera* cam = camera();
        const Tackle* tackle = Tackle::GetInstance();
        const int32_t state = g->m_playState;
        if (!IsInsideButtonZone(touch) && !g->IsPlayerHaveBallControl() && c->GetStateButtonB() == 1 &&
            !(cam && cam->m_mode == GetCurrentCamCoach()) &&
            (state == GameplayManager::PLAY_LIVE || state == GameplayManager::PLAY_WAIT_SNAP) &&
            g->m_playResult == GameplayManager::RESULT_NONE &&
            (tackle->GetPhase() != Tackle::PHASE_TACKLE || tackle->m_bAutoChoice)) {
            if (Player* p = SelectPlayerByTouch(touch, QBXConstants::SELECT_PLAYER_BY_TOUCH_DIST, g->m_userSide))
                g->SetActivePlayer(p);
            return;
        }
    }

    const int32_t state = g->m_playState;
    const bool cutWait = m_tapGuard == -1 && m_waitCountdown > 0;
    if (playOver(state)) {
        // One rather than zero: the wait still counts as running for the rest of this frame, so
        // SetDefaultDPadVisibility() goes on hiding the pad.
        if (cutWait)
            m_waitCountdown = 1;
        return;
    }
    if (state != GameplayManager::PLAY_WAIT_SNAP)
        return;
    // While the wait runs, a press before the snap may shorten it but cannot choose a target or
    // toggle the camera.
    if (m_waitCountdown > 0) {
        if (cutWait)
            m_waitCountdown = 1;
        return;
    }
    const Camera* cam = camera();
    // Defence choices in the coach camera: touching a teammate makes him active, and touching a
    // possible ball carrier gives him to the active player as target. Both teams are searched. A
    // camera in transition is excluded.
    if (!a && !b && !userAttacks() && cam && cam->m_mode == GetCurrentCamCoach() &&
        ballState() == Ball::STATE_SNAP_SET && cam->m_state != Camera::STATE_TRANSITION) {
        if (Player* p = SelectPlayerByTouch(touch, QBXConstants::SELECT_PLAYER_BY_TOUCH_DIST, -1)) {
            Player* active = g->m_pActivePlayer;
            if (p->GetMyTeam() == userTeam()) {
                if (p != active) {
                    g->SetActivePlayer(p);
                    return;
                }
                // Touching the player who is already active takes back his target, and the
                // highlight has to go with it.
                p->SetPreSnapTarget(nullptr);
                g->SetHighlightOpponent(nullptr);
            } else if (p->IsPossibleBallCarrier() && active && active->m_pPreSnapTarget != p) {
                // The target is set first, because the icon below is chosen from the kind the
                // active player then reports.
                active->SetPreSnapTarget(p);
                g->SetHighlightOpponent(p);
                Hud::GetInstance()->StartPopupQTE(
                    -1, QTE_POPUP_MS, active->GetPreSnapTargetKind() == 0 ? QTE_ICON_KIND0 : QTE_ICON_KIND1);
            }
        }
    }
    if (a && c->GetStateButtonA() == 2 && g->m_playResult != GameplayManager::RESULT_DELAY_OF_GAME)
        ToggleSnapCam();
}

// Works out three separate settings: the pad on the HUD, the controller's pad input and its
// internal pad. allowPad can only forbid the HUD pad; the other two ignore it.
void GSGameplay::SetDefaultDPadVisibility(bool allowPad)
{
    const GameplayManager* g = m_pMatch;
    Application* app = Application::GetInstance();
    IController* c = controller();
    const int32_t ball = ballState();
    const bool attacks = userAttacks();

    bool pad = allowPad && !tutorialShown() && app->m_activeController == 1;
    bool stick = ball != Ball::STATE_PASS && ball != Ball::STATE_TOUCHBACK;
    if (m_waitCountdown > 0)
        pad = false;

    // The first matching case wins, so a field goal is settled before the scrimmage tests that
    // could also fit it. The pad is then left to the defence until the ball leaves STATE_SNAP_SET,
    // and button B is held at 0.
    if (g->m_kickingKind == GameplayManager::KICKING_FIELD_GOAL) {
        if (c && c->GetStateButtonB() != 0)
            c->SetStateButtonB(0);
        pad = pad && !attacks && ball == Ball::STATE_SNAP_SET;
    } else if (g->m_playKind == GameplayManager::KIND_KICKOFF) {
        // At a kickoff the kicking side gets the pad back after STATE_KICKED, the receiving side
        // as soon as STATE_SNAP_SET ends.
        if ((attacks && (ball == Ball::STATE_SNAP_SET || ball == Ball::STATE_KICKED)) ||
            (!attacks && ball == Ball::STATE_SNAP_SET))
            pad = false;
    } else if (g->m_playKind == GameplayManager::KIND_SCRIMMAGE && g->m_kickingKind == GameplayManager::KICKING_PUNT &&
               !attacks) {
        if (g->m_playState == GameplayManager::PLAY_WAIT_SNAP)
            pad = false;
    } else if (g->m_playState == GameplayManager::PLAY_WAIT_SNAP && attacks) {
        // Before his own snap the user cannot steer, and the pad stays hidden while a player is
        // not yet in place. One who has spent 5999 in his state still hides it; at 6000 he no
        // longer does.
        stick = false;
        if (const Team* team = attackingTeam()) {
            for (int32_t slot = 0; slot < QBXConstants::PLAYERS_PER_SIDE; ++slot) {
                const Player* p = team->GetPlayListPlayer(slot);
                if (p && !p->m_bPreSnapCollide && p->m_nTimeInState < NOT_IN_POSITION_GRACE) {
                    pad = false;
                    break;
                }
            }
        }
    }
    // The TV cards and the internal pad are not shown together.
    const bool internalPad = ball != Ball::STATE_PASS && !Hud::GetInstance()->IsTVPresVisible();

    Hud::GetInstance()->SetDPadVisible(pad);
    if (c) {
        c->SetDPadEnable(stick);
        c->SetInternDPadVisibility(internalPad);
    }
}

void GSGameplay::VerifyForJukeActivationFromAccelerometer(int32_t dt)
{
    m_juke.Verify(dt, tiltDegrees(), ballHolder());
}

// Feeds the current tilt to m_juke on both paths: to Verify() when a ball holder is able to juke,
// to Hold() when there is none or he cannot.
void GSGameplay::tiltJuke(int32_t dt)
{
    const Player* holder = ballHolder();
    if (holder && holder->CanJuke())
        VerifyForJukeActivationFromAccelerometer(dt);
    else
        m_juke.Hold(tiltDegrees());
}
