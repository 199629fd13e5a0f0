// The in-match state's choice of camera mode and target through a play.
#include <cstdlib>

#include "ai/AIBaseState.h"
#include "app/Application.h"
#include "data/Arrays.h"
#include "match/Ball.h"
#include "presentation/Camera.h"
#include "match/EvAI.h"
#include "GSGameplay.h"
#include "match/GameplayManager.h"
#include "match/GameplaySpeedManager.h"
#include "presentation/Hud.h"
#include "ICameraSceneNode.h"
#include "presentation/IController.h"
#include "ISceneManager.h"
#include "match/Player.h"
#include "app/QBXConstants.h"
#include "match/Scalable.h"
#include "presentation/SceneHelper.h"
#include "presentation/Stadium.h"
#include "match/Team.h"
#include "vdrTypes.h"

using vdr::core::sat_cast;
using vdr::core::vector3df;

namespace
{

// An index into Arrays::Playbook::members, checked against the table's size before use.
constexpr int32_t QB_FORMATION = 8;
// Compared with the last holder's action kind, to hold the after-play view back until his emotion
// has begun.
constexpr int32_t ACTION_EMOTION = 5;

IController* controller()
{
    return Application::GetInstance()->GetActiveController();
}

//! The first post of role 5 in formation 8, or -1.
int32_t qbPost(const Structs::Formation& formation)
{
    for (uint32_t i = 0; i < formation.postCount; ++i) {
        if (formation.posts[i].role == GameplayManager::ROLE_QUARTERBACK)
            return static_cast<int32_t>(i);
    }
    // Callers take a negative index as no such post and use their fallback.
    return -1;
}

void setMode(Camera* cam, int32_t mode)
{
    cam->SetMode(mode, false, true);
}

} // namespace

void GSGameplay::DeliverMatchEvent(IEvent* event)
{
    // The id test is what makes the cast below valid; without a live state the event is dropped.
    if (!m_pInstance || !event || event->getEventID() != EvAI::ID)
        return;
    const EvAI* ai = static_cast<const EvAI*>(event);
    m_pInstance->HandleAIEvent(ai->m_code, ai->m_pPlayer);
}

int32_t GSGameplay::GetCurrentCamCoach() const
{
    return GameplayIcons::GetCurrentCamCoach();
}

// More than a getter: in a shotgun formation it also moves the target and aims the camera at it,
// so do not call it just to compare modes.
int32_t GSGameplay::GetCurrentCamQB0() const
{
    const_cast<GSGameplay*>(this)->applyQBTarget();
    return CAM_QB0;
}

int32_t GSGameplay::GetCurrentCamQB1() const
{
    const_cast<GSGameplay*>(this)->applyQBTarget();
    return CAM_QB1;
}

vector3df GSGameplay::GetPreferredQBCamSnapPosition(const vector3df& fallback) const
{
    const Team* team = attackingTeam();
    if (!team || QB_FORMATION >= static_cast<int32_t>(Arrays::Playbook::COUNT))
        return fallback;
    const Structs::Formation& formation = Arrays::Playbook::members[QB_FORMATION];
    const int32_t post = qbPost(formation);
    return post < 0 ? fallback : team->GetSnapPosition(formation, post);
}

// Outside a shotgun formation it changes nothing, so the target the caller set before stays in
// force.
void GSGameplay::applyQBTarget()
{
    Team* team = attackingTeam();
    if (!team || !team->IsShotGunFormation())
        return;
    const Player* qb = team->GetPlayerOfRole(GameplayManager::ROLE_QUARTERBACK, 0);
    // Across and up from the quarterback's own snap spot (without one the
    // target keeps its point), along the field from formation 8's post.
    const vector3df spot = qb ? qb->m_vSnapPosition : m_qbTarget.m_position;
    // With spot as the fallback, a missing post leaves the target on spot itself. For example,
    // spot (100, 0, 500) and a post at Z 420 give (100, 0, 420).
    const vector3df post = GetPreferredQBCamSnapPosition(spot);
    m_qbTarget.m_position = vector3df(spot.X, spot.Y, post.Z);
    if (Camera* cam = camera())
        cam->SetTarget(&m_qbTarget);
}

// Prepares the view before a snap: picks a player to aim at, lets the shotgun target override him,
// then sets mode, clip range and field of view. resume calls it when no kick or running play has
// to be kept.
void GSGameplay::SetupSnapCamera()
{
    Team* team = attackingTeam();
    Player* who = nullptr;
    if (team) {
        who = team->GetPlayerOfRole(GameplayManager::ROLE_QUARTERBACK, 0);
        // A kicking formation may have no quarterback, so the punter and then the holder stand in.
        if (!who)
            who = team->GetPlayerOfRole(GameplayManager::ROLE_PUNTER, 0);
        if (!who)
            who = team->GetPlayerOfRole(GameplayManager::ROLE_HOLDER, 0);
    }
    m_tvPresCountdown = TV_PRES_TIME;
    Camera* cam = camera();
    if (cam) {
        // With none of the three roles filled, a delay of game aims at the last ball holder;
        // otherwise the camera keeps its target.
        if (who)
            cam->SetTarget(who);
        else if (m_pMatch->m_playResult == GameplayManager::RESULT_DELAY_OF_GAME && m_pMatch->m_pBall &&
                 m_pMatch->m_pBall->GetLastHolder())
            cam->SetTarget(m_pMatch->m_pBall->GetLastHolder());
        if (cam->m_pCameraNode) {
            if (vdr::scene::ISceneManager* smgr = SceneHelper::GetSceneManager())
                smgr->setActiveCamera(cam->m_pCameraNode);
        }
    }
    // Has to follow the choice of player above, which would otherwise replace the shotgun target.
    applyQBTarget();
    if (cam) {
        cam->SetMode(CAM_QB0, false, true);
        if (cam->m_pCameraNode) {
            cam->m_pCameraNode->setNearValue(NEAR_PLANE);
            cam->m_pCameraNode->setFarValue(FAR_PLANE);
        }
        if (CAM_QB0 < static_cast<int32_t>(Arrays::CameraModes::COUNT))
            cam->SetFOV(Arrays::CameraModes::members[CAM_QB0].fov);
        cam->SetupOrientation();
    }
    // Zero until the ball is snapped; snapPrompt shows its prompt just while this is zero.
    m_snapCamArmed = 0;
    const bool defends = !userAttacks();
    if (IController* c = controller()) {
        c->SetInternDPadVisibility(defends);
        // Raised from state 0 alone, so a button already in another state is not overwritten.
        if (!Hud::GetInstance()->IsTVPresVisible() && defends && c->GetStateButtonB() == 0)
            c->SetStateButtonB(1);
    }
}

// Moves from the current mode to the view for the snapped ball and drops what an earlier close-up
// or interception left pending. The flags are reset even without a camera. UpdateCameraMode turns
// the armed flag into permission for the AI to act once the camera follows.
void GSGameplay::SetupSnapedCamera()
{
    Camera* cam = camera();
    const int32_t from = cam ? cam->m_mode : CAM_QB0;
    applyQBTarget();
    if (cam)
        cam->SetMode(from, CAM_QB1);
    m_interceptionStep = 0;
    m_snapCamArmed = 1;
    m_closeUpPending = 0;
}

void GSGameplay::ToggleSnapCam()
{
    Camera* cam = camera();
    // A request during a transition is ignored, so a move between views is not restarted halfway.
    if (!cam || cam->m_state == Camera::STATE_TRANSITION)
        return;
    applyQBTarget();
    IController* c = controller();
    if (cam->m_mode == CAM_QB0) {
        cam->SetMode(CAM_QB0, GetCurrentCamCoach());
        if (c)
            c->SetInternDPadVisibility(false);
        if (Scalable* s = m_icons.scale) {
            // Starts the growth from time 0 to 300 ms and clears the shrink times left by an
            // earlier fade.
            s->m_time = 0;
            s->m_growStart = 0;
            s->m_growEnd = ICON_FADE;
            s->m_shrinkStart = -1;
            s->m_shrinkEnd = -1;
            s->m_running = true;
        }
    } else {
        cam->SetMode(GetCurrentCamCoach(), CAM_QB0);
        // The pad comes back for a defending user alone, as in SetupSnapCamera.
        if (c && !userAttacks())
            c->SetInternDPadVisibility(true);
        shrinkIcons();
    }
}

void GSGameplay::HandleCompletePass()
{
    // Tells UpdateCameraMode to start following once the close-up begun below has ended and the
    // camera is idle.
    m_closeUpPending = 1;
    Camera* cam = camera();
    if (!cam)
        return;
    // A ball without a holder leaves the camera on its present target.
    if (Player* holder = ballHolder())
        cam->SetTarget(holder);
    setMode(cam, CAM_FOLLOW);
    cam->StartCloseUp(false);
}

void GSGameplay::HandleBeginRun()
{
    const Team* team = attackingTeam();
    const Player* qb = team ? team->GetPlayerOfRole(GameplayManager::ROLE_QUARTERBACK, 0) : nullptr;
    // On a handoff the camera just changes its target to the holder, with no close-up; other runs
    // are shown like a caught pass.
    if (qb && qb->m_nAssignment == Player::ASSIGN_HANDOFF) {
        Camera* cam = camera();
        Player* holder = ballHolder();
        if (cam && holder)
            cam->SetTarget(holder);
    } else {
        HandleCompletePass();
    }
    shrinkIcons();
    m_icons.passSelection = false;
}

// Starts a sequence that UpdateCameraMode carries on. Step 1 is set here with the game slowing to
// a stop and a close-up on the holder; later steps rotate the camera, restore the speed and return
// to following.
void GSGameplay::HandleInterception()
{
    m_interceptionStep = 1;
    GameplaySpeedManager* speed = GameplaySpeedManager::GetInstance();
    // Ramps just when the stop is not already the goal, so a repeated event does not restart the
    // ramp.
    if (speed->m_target != QBXConstants::ANIM_SPEED_STOP)
        speed->RampTo(QBXConstants::ANIM_SPEED_STOP, QBXConstants::ANIM_SPEED_TRANSITION);
    Camera* cam = camera();
    if (!cam)
        return;
    if (Player* holder = ballHolder())
        cam->SetTarget(holder);
    setMode(cam, CAM_INTERCEPTION);
    cam->StartCloseUp(true);
}

void GSGameplay::snapFollowStep()
{
    const int32_t state = ballState();
    // Step 0 waits for the snapped ball, step 1 for a carrier. Waiting for both in turn means that
    // a carried ball without a snap before it does not move the camera.
    if (m_snapFollowStep == 0) {
        if (state == Ball::STATE_SNAPPED)
            m_snapFollowStep = 1;
        return;
    }
    if (state != Ball::STATE_CARRIED)
        return;
    if (Camera* cam = camera()) {
        if (Player* holder = ballHolder())
            cam->SetTarget(holder);
        cam->StartFollow(false);
        // Places the follow point on the carrier, so the camera does not drift over from its old
        // point.
        if (cam->m_follow.m_pTarget)
            cam->m_follow.m_position = *cam->m_follow.m_pTarget->GetPosition();
    }
    m_snapFollowStep = 0;
}

void GSGameplay::UpdateCameraMode()
{
    GameplayManager* g = m_pMatch;
    Camera* cam = camera();
    if (!cam)
        return;

    // The pair of previous and current play state marks the change from waiting to live, when a
    // defending user's view moves to the snapped ball.
    if (g->m_previousPlayState == GameplayManager::PLAY_WAIT_SNAP && g->m_playState == GameplayManager::PLAY_LIVE &&
        !userAttacks()) {
        const int32_t from = cam->m_mode;
        applyQBTarget();
        cam->SetMode(from, CAM_QB1);
        m_interceptionStep = 0;
        m_closeUpPending = 0;
        m_snapCamArmed = 1;
    }

    // The side of the field forces the view that looks into it.
    const ITargetable* target = cam->GetTarget();
    // The 0 used without a target decides nothing, since the limit tests below are skipped then.
    const int32_t x = target ? sat_cast<int32_t>(target->GetPosition()->X) : 0;
    auto sided = [&](int32_t a, int32_t b) {
        // The random pick holds just between the field limits. After a dead play, a target beyond
        // the higher limit gives mode 12 and one beyond the lower limit gives 14; in between it is
        // either.
        int32_t mode = std::rand() % 2 == 0 ? a : b;
        if (target) {
            if (x > QBXConstants::FIELD_X_HIGHER_LIMIT)
                mode = a;
            if (x < QBXConstants::FIELD_X_LOWER_LIMIT)
                mode = b;
        }
        setMode(cam, mode);
    };
    const Player* last = g->m_pBall ? g->m_pBall->GetLastHolder() : nullptr;
    // The mode tests make this a single choice: without them the random view would be drawn again
    // on each frame the play stays dead.
    if (g->m_playState == GameplayManager::PLAY_DEAD && last && last->m_action.kind == ACTION_EMOTION &&
        cam->m_mode != CAM_AFTER_PLAY_A && cam->m_mode != CAM_AFTER_PLAY_B) {
        sided(CAM_AFTER_PLAY_A, CAM_AFTER_PLAY_B);
    } else if (g->m_previousPlayState == GameplayManager::PLAY_LIVE &&
               g->m_playState == GameplayManager::PLAY_TOUCHDOWN && cam->m_mode != CAM_TOUCHDOWN_A &&
               cam->m_mode != CAM_TOUCHDOWN_B) {
        sided(CAM_TOUCHDOWN_A, CAM_TOUCHDOWN_B);
    }

    // Idle here means that the close-up has run out.
    if (m_closeUpPending && cam->m_state == Camera::STATE_IDLE) {
        m_closeUpPending = 0;
        cam->StartFollow(false);
    }

    // Each step waits for the camera to fall idle, then starts the next movement: 1 rotates and
    // becomes 2, 2 closes in and becomes 3, 3 follows and becomes 0.
    if (cam->m_state == Camera::STATE_IDLE && m_interceptionStep != 0) {
        Player* holder = ballHolder();
        if (holder)
            cam->SetTarget(holder);
        setMode(cam, CAM_FOLLOW);
        switch (m_interceptionStep) {
        case 2: {
            cam->StartCloseUp(false);
            GameplaySpeedManager* speed = GameplaySpeedManager::GetInstance();
            // Takes back the stop that HandleInterception asked for, unless normal speed is
            // already the goal.
            if (speed->m_target != QBXConstants::ANIM_SPEED_NORMAL)
                speed->RampTo(QBXConstants::ANIM_SPEED_NORMAL, QBXConstants::ANIM_SPEED_TRANSITION);
            m_interceptionStep = 3;
            break;
        }
        case 3:
            cam->StartFollow(false);
            m_interceptionStep = 0;
            break;
        default:
            cam->StartRotate();
            m_interceptionStep = 2;
            break;
        }
    }

    // Holds the AI's action flag back until the camera follows the play; clearing the armed flag
    // makes this happen once per snap.
    if (m_snapCamArmed && cam->m_state == Camera::STATE_FOLLOW) {
        AIBaseState::s_bAction = true;
        m_snapCamArmed = 0;
    }

    Stadium* stadium = g->m_pStadium;
    if (!stadium)
        return;
    const bool attacks = userAttacks();
    if (g->m_playState == GameplayManager::PLAY_WAIT_SNAP) {
        // Before the snap the play's paths are shown in the coach view alone, and just those of
        // the user's own side.
        const bool show = cam->m_mode == GetCurrentCamCoach();
        if (attacks)
            stadium->ShowOffencePaths(show);
        else
            stadium->ShowDefencePaths(show);
    } else if (attacks) {
        // Reached on each frame outside the wait for the snap, so unloading has to bear being
        // repeated.
        stadium->UnloadOffencePaths();
    } else {
        stadium->UnloadDefencePaths();
    }
}
