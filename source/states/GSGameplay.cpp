/*
 * Runs a match as one state of the application's state machine. The constructor binds it to the
 * GameplayManager singleton, ctor loads the HUD and icons and pushes the first overlay, and update
 * steps the match, then tests the result for a kick, a pause tap or the end of a play.
 * m_waitCountdown ties these together: -1 means no wait, and a running wait holds back kickCheck
 * until playOverWait has counted it down and pushed the summary or play call. pause reads
 * m_hideSceneOnPause, so pushing code sets that flag before the push.
 */
#include "GSGameplay.h"

#include "ai/AIBaseState.h"
#include "ai/AIDBallStates.h"
#include "app/Application.h"
#include "match/Ball.h"
#include "presentation/Camera.h"
#include "match/CoachAI.h"
#include "match/EvAI.h"
#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "match/GameplayManager.h"
#include "presentation/Hud.h"
#include "presentation/IController.h"
#include "match/IMatchPresentation.h"
#include "ICameraSceneNode.h"
#include "match/IPlayerModel.h"
#include "ISceneNode.h"
#include "app/program/Memory.h"
#include "match/Player.h"
#include "Audio/SoundManager.h"
#include "presentation/Stadium.h"
#include "app/StateMachine.h"
#include "StateRegistry.h"
#include "match/Tackle.h"
#include "match/Team.h"
#include "app/UIOrientationBase.h"
#include "app/QBXConstants.h"

// Null while no match state exists; DeliverMatchEvent drops its event then.
GSGameplay* GSGameplay::m_pInstance = nullptr;

namespace
{

// The first id has a second use: pause detaches it alone and resume attaches it again, so it must
// stay at index 0. The other three stay attached while another state covers this one.
constexpr int32_t EVENT_IDS[] = {4, 5, 8, 2};
constexpr int32_t RIGHT_BUTTON = 2;
constexpr int32_t SELECTOR_PASS = 2;
constexpr int32_t SELECTOR_HOLDER = 3;

// The application's own machine wins and the argument is the fallback. playOverWait passes null,
// so it relies on the application having one.
StateMachine* machine(StateMachine* sm)
{
    StateMachine* m = Application::GetInstance()->m_stateMachine;
    return m ? m : sm;
}

void setRotationAllowed(bool allowed)
{
    if (UIOrientationIPhone* o = Application::GetInstance()->m_orientation)
        o->m_enabled = allowed;
}

IController* controller()
{
    return Application::GetInstance()->GetActiveController();
}

void attachEvents(IEventReceiver* receiver, bool attach)
{
    EventManager* events = Application::GetInstance()->m_eventManager;
    if (!events)
        return;
    for (int32_t id : EVENT_IDS) {
        if (attach)
            events->attach(id, receiver);
        else
            events->detach(id, receiver);
    }
}

// Shared by resume and by both ends of playOverWait, so that they agree on when a wait leads to
// the summary.
bool periodOrGameOver(int32_t state)
{
    return state == GameplayManager::PLAY_PERIOD_OVER || state == GameplayManager::PLAY_GAME_OVER;
}

} // namespace

// The m_pp members point at the manager's fields, not at the teams or the camera, so a replacement
// made there is seen here without binding again. What they point at may be null and is checked at
// use. m_pMatch has to stay declared ahead of them, because their initialisers read it.
GSGameplay::GSGameplay()
    : m_pMatch(GameplayManager::GetInstance()), m_ppHome(&m_pMatch->m_sides[0].team),
      m_ppAway(&m_pMatch->m_sides[1].team), m_ppCamera(&m_pMatch->m_pCamera)
{
    m_icons.match = m_pMatch;
    m_pInstance = this;
}

GSGameplay::~GSGameplay()
{
    // If a newer state was constructed before this one is destroyed, m_pInstance already names the
    // newer one and must be left alone.
    if (m_pInstance == this)
        m_pInstance = nullptr;
}

Team* GSGameplay::attackingTeam() const
{
    // Side 0 is home and side 1 is away; another value gives null, as does a side with no team, so
    // callers check the result.
    const int32_t side = m_pMatch->m_offence;
    return side == 0 ? *m_ppHome : side == 1 ? *m_ppAway : nullptr;
}

Team* GSGameplay::userTeam() const
{
    const int32_t side = m_pMatch->m_userSide;
    return side == 0 ? *m_ppHome : side == 1 ? *m_ppAway : nullptr;
}

// Compares side numbers, not teams, so it gives an answer even when no team is set.
bool GSGameplay::userAttacks() const
{
    return m_pMatch->m_userSide == m_pMatch->m_offence;
}

Player* GSGameplay::ballHolder() const
{
    return m_pMatch->m_pBall ? m_pMatch->m_pBall->GetHolder() : nullptr;
}

// Gives -1 without a ball, so callers can compare the state without a null check of their own.
int32_t GSGameplay::ballState() const
{
    return m_pMatch->m_pBall ? m_pMatch->m_pBall->GetState() : -1;
}

void GSGameplay::StepMatch(GameplayManager* match, const FrameTime& frame, bool menu)
{
    Application::GetInstance()->SetTimeScale(match->Update(frame, menu));
}

void GSGameplay::ClearField()
{
    for (const GameplayManager::Side& s : GameplayManager::GetInstance()->m_sides) {
        // The team test sits in the loop condition, so a side without a team runs no pass. An
        // empty slot is skipped and does not end the loop, as later slots may be filled.
        for (int32_t i = 0; s.team && i < QBXConstants::PLAYERS_PER_SIDE; ++i) {
            Player* p = s.team->GetPlayListPlayer(i);
            if (!p)
                continue;
            if (p->m_pModel)
                p->m_pModel->SetVisible(false);
            p->InitCmdStack();
        }
    }
}

void GSGameplay::SetSceneVisible(bool visible)
{
    if (vdr::scene::ISceneNode* root = GameplayManager::GetInstance()->m_pSceneRoot)
        root->setVisible(visible);
}

// Fades the icons out over 300 ms; ToggleSnapCam starts the matching growth.
void GSGameplay::shrinkIcons()
{
    if (m_icons.scale)
        m_icons.scale->ForceDesappear(ICON_FADE);
}

void GSGameplay::ctor(const StateMachine* sm)
{
    setRotationAllowed(false);
    attachEvents(this, true);
    Hud::GetInstance()->Load();
    m_icons.Load();
    // Cleared ahead of the push so that pause does not hide the scene: the presentation keeps it
    // in view, while the resumed match hides it itself in the branch below.
    m_hideSceneOnPause = false;
    StateMachine* m = machine(const_cast<StateMachine*>(sm));
    if (!m_pMatch->m_resumeFromSave) {
        m->_pushState(StateRegistry::Create(StateRegistry::PRESENTATION));
    } else {
        SetSceneVisible(false);
        // The loading's last frame turned drawing off, and this state's
        // update, which turns it on again, runs only once the call is made:
        // the play call a resumed match opens on would stay black.
        Application::GetInstance()->m_drawEnabled = true;
        m->_pushState(StateRegistry::Create(StateRegistry::MENU_PLAYBOOK));
    }
    if (IController* c = controller())
        c->SetDPadStyle(0);
}

void GSGameplay::dtor(const StateMachine*)
{
    // Events go first, so that none arrives for icons and a HUD that are already unloaded.
    attachEvents(this, false);
    m_icons.Unload();
    Hud::GetInstance()->Unload();
    if (SoundManager* sound = SoundManager::GetInstance())
        sound->StopAllSounds();
    setRotationAllowed(true);
}

void GSGameplay::pause(const StateMachine*)
{
    if (EventManager* events = Application::GetInstance()->m_eventManager)
        events->detach(EVENT_IDS[0], this);
    // False when the pushing code has settled the scene itself, as the kick and the end of a play
    // do.
    if (m_hideSceneOnPause)
        SetSceneVisible(false);
    m_icons.Hide();
    Hud::GetInstance()->SetDPadVisible(false);
    if (IController* c = controller())
        c->Init();
    setRotationAllowed(true);
}

void GSGameplay::resume(const StateMachine*)
{
    // Without a ball there is no play to return to, so the event, the scene and the camera stay as
    // they were.
    if (!m_pMatch->m_pBall)
        return;
    if (EventManager* events = Application::GetInstance()->m_eventManager)
        events->attach(EVENT_IDS[0], this);
    // Armed again for the next push; code that wants the scene kept in view clears it just before
    // pushing.
    m_hideSceneOnPause = true;
    SetSceneVisible(true);

    const int32_t state = m_pMatch->m_playState;
    const bool kickOff = m_pMatch->m_playKind == GameplayManager::KIND_KICKOFF;
    const bool kickedTry = m_pMatch->m_playKind == GameplayManager::KIND_TRY &&
                           m_pMatch->m_kickingKind == GameplayManager::KICKING_FIELD_GOAL;
    // These plays are set up or under way, so the camera keeps its mode and target and gets back
    // just its clip range and orientation. The other cases count as before the snap and get the
    // full snap set-up, which aims at the quarterback again.
    if (kickOff || kickedTry || state == GameplayManager::PLAY_LIVE || state == GameplayManager::PLAY_DEAD) {
        if (Camera* cam = camera()) {
            if (cam->m_pCameraNode) {
                cam->m_pCameraNode->setNearValue(NEAR_PLANE);
                cam->m_pCameraNode->setFarValue(FAR_PLANE);
            }
            cam->SetupOrientation();
        }
    } else {
        SetupSnapCamera();
        m_icons.InitPassIcons();
        if (Camera* cam = camera()) {
            // Puts the follow point on its target at once, so it does not start from where the
            // last play left it.
            if (cam->m_follow.m_pTarget)
                cam->m_follow.m_position = *cam->m_follow.m_pTarget->GetPosition();
        }
    }

    if (periodOrGameOver(state)) {
        // One millisecond is left on purpose: a 16 ms frame takes it to -15, and playOverWait
        // pushes the summary without a second 2000 ms wait or score announcement.
        m_waitCountdown = 1;
    } else if (m_pMatch->m_playResult == GameplayManager::RESULT_DELAY_OF_GAME && m_waitCountdown == -1) {
        // Started just when no wait is running, so opening and closing an overlay does not restart
        // the popup's time.
        m_waitCountdown = WAIT_POPUP;
        m_tapGuard = TAP_GUARD;
    }
    setRotationAllowed(false);
}

bool GSGameplay::kickCheck()
{
    const GameplayManager* g = m_pMatch;
    // A kick-off, or a try kicked at the posts, once set up: after the kick the
    // play state moves on, so the kick is not pushed twice.
    const bool setUp =
        g->m_playState == GameplayManager::PLAY_KICK_SETUP &&
        (g->m_playKind == GameplayManager::KIND_KICKOFF ||
         (g->m_playKind == GameplayManager::KIND_TRY && g->m_kickingKind == GameplayManager::KICKING_FIELD_GOAL));
    // A kick from scrimmage waits until the ball is set and the offence is ready. Both
    // KICKING_NONE and -1 mean that no kick was chosen.
    const bool atSnap = g->m_playState == GameplayManager::PLAY_WAIT_SNAP &&
                        g->m_playKind == GameplayManager::KIND_SCRIMMAGE &&
                        g->m_kickingKind != GameplayManager::KICKING_NONE && g->m_kickingKind != -1 &&
                        ballState() == Ball::STATE_SNAP_SET && g->m_offenceSnapReady;
    // A running wait blocks both cases, so the kick state does not open over the last play's
    // popup.
    return (setUp || atSnap) && m_waitCountdown == -1;
}

void GSGameplay::update(StateMachine* sm, const FrameTime& frame)
{
    Application* app = Application::GetInstance();
    const int32_t dt = static_cast<int32_t>(frame.dt);
    StateMachine* m = machine(sm);

    app->m_drawEnabled = true;
    if (IController* c = controller())
        c->update(static_cast<double>(frame.dt));
    // Runs before the match step and so works on the ball state the previous frame left.
    snapFollowStep();
    // Everything below reads the state this step produced. Each branch that pushes a state returns
    // at once, so one frame pushes no second one.
    StepMatch(m_pMatch, frame, false);
    m_icons.Update(dt);

    if (kickCheck()) {
        // Keeps the match scene in view beneath the kick state, since pause would hide it
        // otherwise.
        m_hideSceneOnPause = false;
        m->_pushState(StateRegistry::Create(StateRegistry::KICK));
        return;
    }

    const Ball* ball = m_pMatch->m_pBall;
    // Ends the choice of a receiver once the play is not live or the other team holds the ball. A
    // ball without a holder does not end it here; the throw event does that in HandleAIEvent.
    if (m_icons.passSelection && (m_pMatch->m_playState != GameplayManager::PLAY_LIVE ||
                                  (ball && ball->GetHolder() && ball->GetHolder()->GetMyTeam() != attackingTeam()))) {
        shrinkIcons();
        m_icons.passSelection = false;
    }
    if (ballHolder()) {
        if (Stadium* stadium = m_pMatch->m_pStadium)
            stadium->ShowSelector(SELECTOR_HOLDER, false, vdr::core::vector3df(0, 0, 0));
    }

    hudSettings(dt);
    if (pauseTap())
        return;
    snapPrompt();

    if (Camera* cam = camera()) {
        // Repeated on each frame the defending user spends in the coach view, so the delay is
        // added for as long as the view lasts.
        if (cam->m_mode == GetCurrentCamCoach() && !userAttacks()) {
            IMatchPresentation::Get()->ShowTutorial(2, true, 0);
            CoachAI::GetInstance()->AddCoachCamDelay();
        }
    }

    actionZoneTouch(frame);
    // Comes before playOverWait, so the end-of-play view is chosen even on the frame that pushes
    // the next state.
    UpdateCameraMode();
    if (playOverWait(dt))
        return;
    SetDefaultDPadVisibility(true);
    tiltJuke(dt);
    // Written at the end of a full update: the toggle in onEvent takes effect here, and a frame
    // that returned early leaves the last factor in place.
    m_pMatch->m_timeScaleFactor = m_slowMotion ? 0.1f : 1.0f;
}

void GSGameplay::snapPrompt()
{
    const bool tvShown = Hud::GetInstance()->IsTVPresVisible();
    // The phase test keeps StartSnap from being called again during a snap, and the m_snapCamArmed
    // test keeps the prompt away once the camera has been set up for the snapped ball.
    if (m_pMatch->m_playState == GameplayManager::PLAY_WAIT_SNAP && !m_snapCamArmed &&
        ballState() == Ball::STATE_SNAP_SET && m_pMatch->m_offenceSnapReady &&
        Tackle::GetInstance()->GetPhase() != Tackle::PHASE_SNAP && !tvShown &&
        m_pMatch->m_playResult == GameplayManager::RESULT_NONE) {
        if (userAttacks()) {
            Tackle::GetInstance()->StartSnap();
            IMatchPresentation::Get()->ShowTutorial(0, true, 0);
        } else {
            IMatchPresentation::Get()->ShowTutorial(1, true, 0);
        }
    }
    if (tvShown) {
        if (IController* c = controller())
            c->SetButtonVisibility(false);
    }
}

// Ends the play's input: the timed prompt, the snap and both buttons. SetupSnapCamera raises
// button B just from state 0, so the reset here lets it do so for the next play.
void GSGameplay::setWaitCleanUp()
{
    Hud::GetInstance()->m_qteTimeLeft = 0;
    Tackle::GetInstance()->EndSnap();
    if (IController* c = controller()) {
        c->SetStateButtonA(0);
        c->SetStateButtonB(0);
    }
    m_tapGuard = TAP_GUARD;
}

// ms must be above 0: at 0 playOverWait neither counts down nor starts a new wait, and kickCheck
// stays blocked. A call during a running wait replaces the time left.
void GSGameplay::StartPlayOverWait(int32_t ms)
{
    m_waitCountdown = ms;
    setWaitCleanUp();
}

bool GSGameplay::playOverWait(int32_t dt)
{
    GameplayManager* g = m_pMatch;
    if (m_waitCountdown == -1) {
        // The end of a period takes precedence over a play result, so a last play with a popup
        // waits 2000 ms and not 3500 or 5500.
        if (periodOrGameOver(g->m_playState)) {
            SoundManager* sound = SoundManager::GetInstance();
            // Spoken once per wait, because the countdown leaves -1 right after. The quarter is
            // passed counting from 0: quarter 4 goes in as 3, with the last flag true.
            if (sound && sound->GetVolumeOf(SoundManager::CATEGORY_VOICE) > 0.0f)
                sound->AnnouncerScore(g->m_homeTeamId, g->m_sides[0].score, g->m_awayTeamId, g->m_sides[1].score,
                                      g->m_quarter - 1, g->m_quarter == 4);
            StartPlayOverWait(WAIT_PERIOD_END);
        } else if (g->m_playResult != GameplayManager::RESULT_NONE) {
            StartPlayOverWait(g->m_longPopup ? WAIT_LONG_POPUP : WAIT_POPUP);
        }
    }
    if (m_waitCountdown <= 0)
        return false;

    // The frame that starts the wait counts too. With 16 ms frames, 3500 lasts 219 frames: 12 ms
    // remain after 218, and the next one gives -4.
    m_waitCountdown -= dt;
    // Runs alongside the wait and goes back to -1 when spent: 500 at 16 ms per frame ends on frame
    // 32.
    if (m_tapGuard != -1) {
        m_tapGuard -= dt;
        if (m_tapGuard <= 0)
            m_tapGuard = -1;
    }
    if (m_waitCountdown > 0)
        return false;

    // Back to idle, so that kickCheck can pass and the next play can start its own wait.
    m_waitCountdown = -1;
    if (Stadium* stadium = g->m_pStadium)
        stadium->ShowSelector(SELECTOR_PASS, false, vdr::core::vector3df(0, 0, 0));
    // Must be cleared with the countdown, or the next call would find the same result and start
    // the wait again.
    g->m_playResult = GameplayManager::RESULT_NONE;
    IMatchPresentation::Get()->HideTutorial(false, 500);
    if (Team* home = *m_ppHome)
        home->InitTeamHuddle(true);
    if (Team* away = *m_ppAway)
        away->InitTeamHuddle(true);
    // Stays false until UpdateCameraMode sees the camera follow after the next snap.
    AIBaseState::s_bAction = false;
    m_hideSceneOnPause = false;

    StateMachine* m = machine(nullptr);
    // Tested afresh at the end, so a popup wait during which the period ran out also leads to the
    // summary.
    if (periodOrGameOver(g->m_playState)) {
        m->_pushState(StateRegistry::Create(StateRegistry::SUMMARY));
    } else {
        SetSceneVisible(false);
        m->_pushState(StateRegistry::Create(StateRegistry::MENU_PLAYBOOK));
    }
    return true;
}

void GSGameplay::animate(StateMachine*)
{
    m_pMatch->Animate();
}

void GSGameplay::draw3D(const StateMachine*)
{
    IMatchPresentation::Get()->DrawPopups();
}

void GSGameplay::onEvent(IEvent* event, const EventManager* manager)
{
    if (IController* c = controller())
        c->Event(event, manager);
    switch (event->getEventID()) {
    case EV_TOUCH_SCREEN_PRESS: {
        const EvTouchScreenPress* press = static_cast<const EvTouchScreenPress*>(event);
        // Acts on the release of the touch, not on the press.
        if (!press->m_pressed)
            Tackle::GetInstance()->EventFromDefence(press->m_x, press->m_y);
        break;
    }
    case EV_AI:
        // Uses the static entry point, so events from the manager and events delivered directly
        // pass the same checks.
        DeliverMatchEvent(event);
        break;
    case EV_MOUSE_BUTTON: {
        const EvMouseButton* button = static_cast<const EvMouseButton*>(event);
        // Reacts to the press alone; counting the release as well would undo the toggle within one
        // click.
        if (button->m_pressed && button->m_button == RIGHT_BUTTON)
            m_slowMotion = !m_slowMotion;
        break;
    }
    default:
        break;
    }
}

// player may be null: the cases that use it check it first. Codes not listed are ignored.
void GSGameplay::HandleAIEvent(int32_t code, Player* player)
{
    switch (code) {
    case EvAI::PASS_PLAY:
        if (userAttacks())
            m_icons.passSelection = true;
        break;
    case EvAI::PASS_THROWN:
    case EvAI::RESERVED_2:
    case EvAI::RESERVED_3:
        m_icons.passSelection = false;
        break;
    case EvAI::RUN:
        HandleBeginRun();
        m_icons.passSelection = false;
        break;
    case EvAI::CAUGHT:
        m_icons.passSelection = false;
        HandleCompletePass();
        break;
    case EvAI::CATCH_OVER:
    case EvAI::RESERVED_9:
        // Without a player the camera keeps its target.
        if (Camera* cam = camera(); cam && player)
            cam->SetTarget(player);
        break;
    case EvAI::INTERCEPTION:
        // Leaves passSelection as it is; update drops it once the other team holds the ball.
        HandleInterception();
        break;
    case EvAI::POSSIBLE_INTERCEPTOR:
        if (player) {
            // Just a player of the user's team becomes the active one, but the interceptor of
            // either team is engaged.
            if (player->GetMyTeam() == userTeam())
                m_pMatch->SetActivePlayer(player);
            AIDCounterPassActionState::Engage(*player);
        }
        break;
    default:
        break;
    }
}
