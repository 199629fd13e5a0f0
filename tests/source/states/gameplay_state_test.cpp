// The in-match state over a headless match, a camera without a scene node,
// the real state machine and fake states for the screens it pushes: the play
// flow's camera modes, the play-over wait and its tap, touches, the pad and
// the HUD's tables.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "match/EvAI.h"
#include "../match/MatchFixture.h"
#include "app/Application.h"
#include "shell/CompositionRoot.h"
#include "FakeController.h"
#include "presentation/Camera.h"
#include "app/GameEvents.h"
#include "match/GameplaySpeedManager.h"
#include "states/GSGameplay.h"
#include "states/GSSummary.h"
#include "presentation/Hud.h"
#include "presentation/IController.h"
#include "match/IMatchPresentation.h"
#include "states/MatchPresentation.h"
#include "app/QBXConstants.h"
#include "app/program/Memory.h"
#include "presentation/Stadium.h"
#include "app/StateMachine.h"
#include "states/StateRegistry.h"
#include "data/Structs.h"
#include "match/Tackle.h"

using vdr::core::position2d;
using vdr::core::vector3df;

namespace
{

// Drives GSGameplay over a headless match and checks what it does to the camera, the match speed,
// the pad and the stack of screens. Fake screens add their name to g_pushed when the state machine
// starts them, so that list tells which screen the state opened and in what order. SetUp pushes
// the state, which puts a first screen on top of it; CallPlay then pops that screen and leaves the
// state resumed with a play waiting for the snap. From there a test either calls the state's
// methods directly, writing the camera's state by hand in place of elapsed time, or runs
// sm.updateFrame with 100 ms per update and counts frames. The table tests call static functions
// and need no match.
std::vector<std::string> g_pushed;

// Stands in for a real screen under one registry id. Being a template, it gives each id its own
// Create function, which the registry can hold as a plain pointer, and its own name for g_pushed.
template <StateRegistry::Id ID>
class FakeScreen : public StateBase
{
public:
    static const char* Name()
    {
        // Indexed by the registry id, so the order here must follow StateRegistry::Id; a shifted
        // entry would make the tests compare the wrong screen names.
        static const char* names[] = {"menu", "playbook", "pause", "presentation", "kick", "summary"};
        return names[ID];
    }
    // The name is recorded when the state machine starts the screen, not in Create, so g_pushed
    // lists screens that were really pushed.
    void ctor(const StateMachine*) override { g_pushed.push_back(Name()); }
    static StateBase* Create() { return gameNew<FakeScreen<ID>>(); }
};

using FakePad = FakeController;

// Adds the application, a state machine, a pad and a camera to the scrimmage match. The machine
// and the pad are members, so the pointers the application holds to them are only good for the
// life of one test.
class GameplayStateTest : public ScrimmageFixture
{
protected:
    void SetUp() override
    {
        ScrimmageFixture::SetUp();
        g_pushed.clear();
        StateRegistry::Register(StateRegistry::MENU_PLAYBOOK, FakeScreen<StateRegistry::MENU_PLAYBOOK>::Create);
        StateRegistry::Register(StateRegistry::PAUSE_MENU, FakeScreen<StateRegistry::PAUSE_MENU>::Create);
        StateRegistry::Register(StateRegistry::PRESENTATION, FakeScreen<StateRegistry::PRESENTATION>::Create);
        StateRegistry::Register(StateRegistry::KICK, FakeScreen<StateRegistry::KICK>::Create);
        StateRegistry::Register(StateRegistry::SUMMARY, FakeScreen<StateRegistry::SUMMARY>::Create);
        app->m_stateMachine = &sm;
        // With 100 ms per update, a frame count reads as tenths of a second: 35 frames are 3.5
        // seconds.
        app->m_dt = 100;
        // The pad sits in slot 1 and that slot is made the active one; slot 0 stays free for the
        // test that needs a missing controller.
        app->m_controllers[1] = &pad;
        app->m_activeController = 1;
        gm->m_pCamera = new Camera();
        gm->m_userSide = 0;
        gm->m_resumeFromSave = false;
        gm->m_playResult = GameplayManager::RESULT_NONE;
        gm->m_timer.StartPeriod(15 * 60000);
        state = gameNew<GSGameplay>();
        // Pushed last, because the state picks its first screen from the match flags set above:
        // with m_resumeFromSave false it opens the presentation.
        sm._pushState(state);
    }
    void TearDown() override
    {
        // The states are popped first, while the match, the camera and the pad they may use on
        // leaving still exist. The loop ends when popState reports that nothing was left to pop.
        while (sm.popState()) {
        }
        // The registry is static and outlives the fixture, so every id is cleared, including a
        // creator that a single test put in place of a fake.
        for (int id = 0; id < StateRegistry::COUNT; ++id)
            StateRegistry::Register(static_cast<StateRegistry::Id>(id), nullptr);
        // The camera was allocated in SetUp and belongs to this fixture; the pointer is cleared so
        // that the base TearDown does not meet a deleted one.
        delete gm->m_pCamera;
        gm->m_pCamera = nullptr;
        app->m_stateMachine = nullptr;
        app->m_controllers[1] = nullptr;
        app->m_activeController = 0;
        ScrimmageFixture::TearDown();
    }

    //! The play-call screen closes over a new scrimmage play waiting for the snap.
    void CallPlay()
    {
        // The match fields must be written before the pop, because popping resumes GSGameplay and
        // it sets up its camera from them at that moment.
        gm->m_playKind = GameplayManager::KIND_SCRIMMAGE;
        gm->m_kickingKind = GameplayManager::KICKING_NONE;
        gm->m_playState = GameplayManager::PLAY_WAIT_SNAP;
        // Removes exactly one screen, so something must be lying on top of the state; called with
        // the state itself on top, it would pop the state.
        sm.popState();
    }
    Camera* cam() const { return gm->m_pCamera; }

    Application* app = Application::GetInstance();
    StateMachine sm;
    FakePad pad;
    GSGameplay* state = nullptr;
};

TEST_F(GameplayStateTest, ANewMatchOpensThePresentationAResumedOneThePlayCallWithTheSceneHiddenAndDrawn)
{
    EXPECT_EQ(g_pushed, (std::vector<std::string>{"presentation"}));
    EXPECT_EQ(GSGameplay::m_pInstance, state);

    // Leaving the match (the pause menu's quit pops every state before it
    // saves) keeps the match to resume.
    gm->m_matchInProgress = true;
    // Pops the presentation and then the match state itself, after which m_pInstance is null and
    // the state pointer must not be used until it is assigned again below.
    while (sm.popState()) {
    }
    EXPECT_EQ(GSGameplay::m_pInstance, nullptr);
    EXPECT_TRUE(gm->m_matchInProgress);
    gm->m_matchInProgress = false;

    // The loading's black frame turned drawing off; the resumed play call
    // is drawn all the same.
    g_pushed.clear();
    gm->m_resumeFromSave = true;
    app->m_drawEnabled = false;
    state = gameNew<GSGameplay>();
    sm._pushState(state);
    EXPECT_EQ(g_pushed, (std::vector<std::string>{"playbook"}));
    EXPECT_TRUE(app->m_drawEnabled);
    // The application is a singleton shared between tests, so the flag is put back even if the
    // expectation above has failed.
    app->m_drawEnabled = true;
}

TEST_F(GameplayStateTest, OnePlayTakesTheCameraFromTheQuarterbackViewThroughTheSnapToTheCatch)
{
    CallPlay();
    EXPECT_EQ(cam()->m_mode, GSGameplay::CAM_QB0);
    EXPECT_EQ(state->m_tvPresCountdown, 5000);
    // In a standard formation the camera follows the quarterback himself; the shotgun test further
    // down shows the other case.
    EXPECT_EQ(cam()->GetTarget(), home->GetPlayerOfRole(GameplayManager::ROLE_QUARTERBACK, 0));

    // A toggles to the coach view; a second press while the camera eases does nothing.
    state->ToggleSnapCam();
    EXPECT_EQ(cam()->m_state, Camera::STATE_TRANSITION);
    EXPECT_EQ(cam()->m_mode, state->GetCurrentCamCoach());
    // No update has run since the first press, so the camera is still in STATE_TRANSITION. Had the
    // press counted, the mode would have gone back to the quarterback view.
    state->ToggleSnapCam();
    EXPECT_EQ(cam()->m_mode, state->GetCurrentCamCoach());

    // The user's snap eases to the after-snap view and arms the action flag,
    // raised once the camera follows.
    state->SetupSnapedCamera();
    EXPECT_EQ(cam()->m_mode, GSGameplay::CAM_QB1);
    EXPECT_EQ(state->m_snapCamArmed, 1);
    // Lowered by hand so that the flag seen below can only have been raised by UpdateCameraMode.
    AIBaseState::s_bAction = false;
    // No frame runs here, so writing the state stands for the end of the easing. The same is done
    // below with STATE_IDLE for the end of the close-up.
    cam()->m_state = Camera::STATE_FOLLOW;
    state->UpdateCameraMode();
    EXPECT_TRUE(AIBaseState::s_bAction);
    EXPECT_EQ(state->m_snapCamArmed, 0);

    // A caught pass: mode 0 and a close-up, then follow once it is over.
    state->HandleAIEvent(7, nullptr);
    EXPECT_EQ(cam()->m_mode, GSGameplay::CAM_FOLLOW);
    EXPECT_EQ(cam()->m_state, Camera::STATE_CLOSE_UP);
    EXPECT_EQ(state->m_closeUpPending, 1);
    cam()->m_state = Camera::STATE_IDLE;
    state->UpdateCameraMode();
    EXPECT_EQ(cam()->m_state, Camera::STATE_FOLLOW);
    EXPECT_EQ(state->m_closeUpPending, 0);
}

// HandleInterception stops the match by setting the target speed to 0, and the speed returns to 1
// only when the last of the camera steps is over.
TEST_F(GameplayStateTest, AnInterceptionRunsItsThreeCameraStepsOnThreeFrames)
{
    CallPlay();
    state->HandleInterception();
    EXPECT_EQ(cam()->m_mode, GSGameplay::CAM_INTERCEPTION);
    EXPECT_EQ(GameplaySpeedManager::GetInstance()->m_target, 0.0f);
    // The step number expected after each camera move has ended: 2, then 3, then 0 for a finished
    // sequence.
    const std::vector<int> steps = {2, 3, 0};
    for (int expected : steps) {
        // This update must leave the step alone. If it advanced a step while the camera was busy,
        // the next update would advance another and the numbers would run ahead of the list.
        state->UpdateCameraMode(); // the close-up or rotation still runs
        // An idle camera is the sign that the current move is over and the next step may start.
        cam()->m_state = Camera::STATE_IDLE;
        state->UpdateCameraMode();
        EXPECT_EQ(state->m_interceptionStep, expected);
        EXPECT_EQ(cam()->m_mode, GSGameplay::CAM_FOLLOW);
    }
    EXPECT_EQ(GameplaySpeedManager::GetInstance()->m_target, 1.0f);
    EXPECT_EQ(cam()->m_state, Camera::STATE_FOLLOW);
}

TEST_F(GameplayStateTest, ADeadBallWithItsPopupWaitsThenOpensThePlayCallAndATapAfterTheGuardCutsItShort)
{
    CallPlay();
    g_pushed.clear();
    for (bool tap : {false, true}) {
        SCOPED_TRACE(tap ? "tap" : "wait");
        // Set again in each pass, since the pass before has used up the dead ball and its result.
        gm->m_playState = GameplayManager::PLAY_DEAD;
        gm->m_playResult = GameplayManager::RESULT_RUN;
        int frames = 0;
        // The limit of 100 frames turns a screen that never opens into a failed expectation
        // instead of an endless loop.
        while (sm.GetTop() == state && frames < 100) {
            // A tap inside the guard (frame 3: 100 ms left) does nothing; after
            // it the wait's step of the same update opens the screen.
            pad.touching = tap && frames == 3;
            // The assignment above has just released the touch for this frame, so the second tap
            // is a fresh press and not the first one held down.
            if (tap && frames == 6)
                pad.touching = true;
            sm.updateFrame(Application::GetInstance()->GetFrame());
            ++frames;
        }
        pad.touching = false;
        EXPECT_EQ(g_pushed.back(), "playbook");
        // Without a tap, 35 updates of 100 ms make the full 3.5 seconds. With one, the touch comes
        // at index 6, the seventh update, and the screen opens within that same update, so the
        // count is 7.
        EXPECT_EQ(frames, tap ? 7 : 35);
        // -1 means that no wait is running; 0 or more would still be a countdown.
        EXPECT_EQ(state->m_waitCountdown, -1);
        EXPECT_EQ(gm->m_playResult, -1);
        sm.popState();
    }
}

TEST_F(GameplayStateTest, AResultTextMarkedLongStaysFiveAndAHalfSecondsInsteadOfThreeAndAHalf)
{
    CallPlay();
    for (bool isLong : {false, true}) {
        SCOPED_TRACE(isLong ? "long" : "short");
        g_pushed.clear();
        gm->m_playState = GameplayManager::PLAY_DEAD;
        gm->m_playResult = GameplayManager::RESULT_RUN;
        gm->m_longPopup = isLong;
        int frames = 0;
        while (sm.GetTop() == state && frames < 100) {
            sm.updateFrame(Application::GetInstance()->GetFrame());
            ++frames;
        }
        EXPECT_EQ(g_pushed.back(), "playbook");
        // 55 updates of 100 ms are 5.5 seconds and 35 are 3.5, so the flag adds two seconds.
        EXPECT_EQ(frames, isLong ? 55 : 35);
        sm.popState();
    }
    gm->m_longPopup = false;
}

TEST_F(GameplayStateTest, AtAPeriodEndTheWaitIsTwoSecondsThenTheSummary)
{
    CallPlay();
    g_pushed.clear();
    gm->m_playState = GameplayManager::PLAY_PERIOD_OVER;
    int frames = 0;
    while (sm.GetTop() == state && frames < 100) {
        sm.updateFrame(Application::GetInstance()->GetFrame());
        // Written again after each update so that the period stays over for the whole wait,
        // whatever the update made of the play state.
        gm->m_playState = GameplayManager::PLAY_PERIOD_OVER;
        ++frames;
    }
    // 20 updates of 100 ms are the two seconds; the list below also proves that the summary was
    // opened once and that no play call came before it.
    EXPECT_EQ(frames, 20);
    EXPECT_EQ(g_pushed, (std::vector<std::string>{"summary"}));
}

// Points scored on the last play of the game, the clock at 0:00 and the
// score level: a touchdown is followed by its try before the period ends; a
// field goal ends the game with its points in the score, the board is not
// drawn again, and the summary's result is the new score's.
TEST_F(GameplayStateTest, PointsOnTheLastPlayAreInTheScoreWhenTheSummaryOpens)
{
    // The real summary replaces the fake because its result is read at the end, so here it does
    // not appear in g_pushed. The cast gives the lambda the return type StateBase*, and without
    // captures it can be stored as a plain function pointer.
    StateRegistry::Register(StateRegistry::SUMMARY, [] { return static_cast<StateBase*>(gameNew<GSSummary>()); });
    // Stages a last play: quarter 3 counted from zero, the clock at 0 and the score 10 to 10.
    // CallPlay comes first because it pops the screen on top and writes PLAY_WAIT_SNAP, which
    // PLAY_LIVE then replaces.
    const auto lastPlay = [this](int ballState) {
        CallPlay();
        g_pushed.clear();
        gm->m_quarter = 3;
        gm->m_sides[0].score = gm->m_sides[1].score = 10;
        gm->m_timer.m_gameClock = 0;
        gm->m_nextPlayKind = GameplayManager::KIND_SCRIMMAGE;
        gm->m_playState = GameplayManager::PLAY_LIVE;
        ball->m_state = ballState;
    };

    Player* carrier = home->GetPlayerOfRole(GameplayManager::ROLE_QUARTERBACK, 0);
    lastPlay(Ball::STATE_CARRIED);
    // 100 units past the field's upper limit, so the first updates find the carrier over the line
    // and score the touchdown.
    carrier->m_vPosition = vector3df(0, 0, QBXConstants::FIELD_Z_HIGHER_LIMIT + 100);
    ball->m_pHolder = ball->m_pLastHolder = carrier;
    for (int frame = 0; frame < 100 && sm.GetTop() == state; ++frame)
        sm.updateFrame(Application::GetInstance()->GetFrame());
    // 10 + 6 = 16: the touchdown's points without the try, which has yet to be played.
    EXPECT_EQ(gm->m_sides[0].score, 16);
    EXPECT_EQ(g_pushed, (std::vector<std::string>{"playbook"})) << "the try is played";

    lastPlay(Ball::STATE_FIELD_GOAL_GOOD);
    // Must follow lastPlay, whose CallPlay resets the kicking kind to KICKING_NONE.
    gm->m_kickingKind = GameplayManager::KICKING_FIELD_GOAL;
    ball->m_pHolder = nullptr;
    const GSSummary* summary = nullptr;
    for (int frame = 0; frame < 100 && !summary; ++frame) {
        sm.updateFrame(Application::GetInstance()->GetFrame());
        EXPECT_FALSE(Hud::GetInstance()->m_scoreBoardShown) << "frame " << frame;
        // The cast gives null while another state is on top, so the loop goes on until the summary
        // opens, and the board is checked on each frame up to and including that one.
        summary = dynamic_cast<const GSSummary*>(sm.GetTop());
    }
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(gm->m_playState, GameplayManager::PLAY_GAME_OVER);
    // lastPlay set the score back to 10, so the field goal makes it 13 to 10. The user has side 0,
    // hence the win expected below.
    EXPECT_EQ(gm->m_sides[0].score, 13);
    // The summary gets two updates of its own before its result is read.
    for (int frame = 0; frame < 2; ++frame)
        sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_EQ(summary->GetResultAnim(), GSSummary::ANIM_WIN);
}

TEST_F(GameplayStateTest, ResumingAtAPeriodEndOrUnderTheDelayPenaltyStartsTheWait)
{
    // There is no CallPlay here: the pop below removes the presentation that SetUp left on top,
    // and the state resumes into a match that is already over.
    gm->m_playState = GameplayManager::PLAY_GAME_OVER;
    sm.popState();
    // A countdown of 1 ms runs out within the next 100 ms update, so the wait is over almost at
    // once.
    EXPECT_EQ(state->m_waitCountdown, 1);

    // Gives the next pop a screen to close; without it the state itself would be popped.
    sm._pushState(FakeScreen<StateRegistry::PAUSE_MENU>::Create());
    // Cleared so that the value checked below must come from this second resume and not from the
    // first.
    state->m_waitCountdown = -1;
    gm->m_playState = GameplayManager::PLAY_WAIT_SNAP;
    gm->m_playResult = GameplayManager::RESULT_DELAY_OF_GAME;
    sm.popState();
    EXPECT_EQ(state->m_waitCountdown, GSGameplay::WAIT_POPUP);
    // The popup's wait starts together with its guard, so a touch made while closing the pause
    // menu does not skip the text.
    EXPECT_EQ(state->m_tapGuard, GSGameplay::TAP_GUARD);
}

TEST_F(GameplayStateTest, AKickPlayWaitsForTheEndOfThePlayOverWait)
{
    CallPlay();
    g_pushed.clear();
    gm->m_playKind = GameplayManager::KIND_KICKOFF;
    gm->m_playState = GameplayManager::PLAY_KICK_SETUP;
    // Far longer than one 100 ms update, so the wait is certainly still running when the kick is
    // checked.
    state->m_waitCountdown = 10000;
    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_TRUE(g_pushed.empty() || g_pushed.back() != "kick");
    state->m_waitCountdown = -1;
    // The play state is set up again because the update above may have moved it on; what differs
    // between the two checks is then the wait alone.
    gm->m_playState = GameplayManager::PLAY_KICK_SETUP;
    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_EQ(g_pushed.back(), "kick");

    // A kicked try once it is under way is not kicked again.
    sm.popState();
    g_pushed.clear();
    gm->m_playKind = GameplayManager::KIND_TRY;
    gm->m_kickingKind = GameplayManager::KICKING_FIELD_GOAL;
    gm->m_playState = GameplayManager::PLAY_LIVE;
    state->m_waitCountdown = -1;
    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_TRUE(g_pushed.empty() || g_pushed.back() != "kick");
}

// The button only changes the state's own setting; the match's time factor follows when an update
// runs, hence an updateFrame after each press. The same press event is sent twice, so no release
// is needed between toggles: 1.0 becomes 0.1 and then 1.0 again.
TEST_F(GameplayStateTest, TheRightButtonTogglesSlowMotionWhichEveryUpdateWritesIntoTheMatch)
{
    CallPlay();
    EvMouseButton press(2, true, 0, 0);
    state->onEvent(&press, nullptr);
    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_FLOAT_EQ(gm->m_timeScaleFactor, 0.1f);
    state->onEvent(&press, nullptr);
    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_FLOAT_EQ(gm->m_timeScaleFactor, 1.0f);
}

TEST_F(GameplayStateTest, TheNearestPlayerWithinTheRadiusIsPickedTiesKeepTheEarlierOne)
{
    // Moves the players out of the way, so that only the two placed below can come within the
    // radius.
    ScatterFar();
    Player* h3 = home->GetPlayListPlayer(3);
    Player* a2 = away->GetPlayListPlayer(2);
    h3->m_vPosition = vector3df(100, 0, 0);
    a2->m_vPosition = vector3df(-100, 0, 0);
    const vector3df ground(0, 0, 0);
    // The last argument picks the team: -1 for both, 0 for home, 1 for away. Both men stand 100
    // away, so the home player wins the tie by being looked at first. A team number of 2 matches
    // nobody and gives null.
    EXPECT_EQ(state->NearestPlayer(ground, 650, -1), h3);
    EXPECT_EQ(state->NearestPlayer(ground, 650, 1), a2);
    EXPECT_EQ(state->NearestPlayer(ground, 650, 2), nullptr);
    // 650 cm away is out of reach, just inside is in.
    h3->m_vPosition = vector3df(650, 0, 0);
    a2->m_vPosition = vector3df(0, 0, 649.9f);
    EXPECT_EQ(state->NearestPlayer(ground, 650, 0), nullptr);
    EXPECT_EQ(state->NearestPlayer(ground, 650, -1), a2);
}

// The argument true is only a request: the method still holds the controls back when the ball or
// the wait forbids them. The fake pad records the stick and the inner pad, while the HUD keeps its
// own flag for whether the pad is shown.
TEST_F(GameplayStateTest, DuringAForwardPassTheStickIsOffAndTheInternalPadHidden)
{
    CallPlay();
    gm->m_playState = GameplayManager::PLAY_LIVE;
    ball->m_state = Ball::STATE_PASS;
    state->SetDefaultDPadVisibility(true);
    EXPECT_FALSE(pad.stick);
    EXPECT_FALSE(pad.internPad);
    ball->m_state = Ball::STATE_CARRIED;
    state->SetDefaultDPadVisibility(true);
    EXPECT_TRUE(pad.stick);
    EXPECT_TRUE(pad.internPad);
    EXPECT_TRUE(Hud::GetInstance()->m_padShown);
    // The ball is still carried, so the running wait alone must be what hides the pad in the HUD.
    state->m_waitCountdown = 500;
    state->SetDefaultDPadVisibility(true);
    EXPECT_FALSE(Hud::GetInstance()->m_padShown);
}

TEST_F(GameplayStateTest, BeforeTheSnapThePadWaitsForEveryAttackerAtHisPostOrSixSeconds)
{
    CallPlay();
    ball->m_state = Ball::STATE_SNAP_SET;
    for (int32_t i = 0; i < 11; ++i) {
        Player* p = home->GetPlayListPlayer(i);
        // Puts all eleven at their posts with only 100 ms in their state, so neither the missing
        // post nor the time limit applies until the test changes one man.
        p->m_bPreSnapCollide = true;
        p->m_nTimeInState = 100;
    }
    Player* late = home->GetPlayListPlayer(7);
    late->m_bPreSnapCollide = false;
    state->SetDefaultDPadVisibility(true);
    EXPECT_FALSE(Hud::GetInstance()->m_padShown) << "one attacker still walks to his post";
    EXPECT_FALSE(pad.stick);

    late->m_bPreSnapCollide = true;
    state->SetDefaultDPadVisibility(true);
    EXPECT_TRUE(Hud::GetInstance()->m_padShown) << "every attacker stands at his post";

    late->m_bPreSnapCollide = false;
    // Exactly 6000 ms is already enough, although this man is still not at his post.
    late->m_nTimeInState = 6000;
    state->SetDefaultDPadVisibility(true);
    EXPECT_TRUE(Hud::GetInstance()->m_padShown) << "the late one is not waited for after six seconds";
}

TEST(GameplayTables, ButtonZoneAndOffScreenArrows)
{
    // The points lie on the edges and one step outside them: x from 310 to 480 and y from 210 are
    // inside with the borders included, while 309, 481 and y 209 are out.
    struct Zone
    {
        int x, y;
        bool inside;
    } zones[] = {{310, 210, true}, {480, 320, true}, {309, 300, false}, {400, 209, false}, {481, 300, false}};
    for (const Zone& z : zones)
        EXPECT_EQ(GSGameplay::IsInsideButtonZone(position2d<int>(z.x, z.y)), z.inside) << z.x << "," << z.y;

    // Frames 414 to 417 are left, right, top and bottom, and 418 to 421 the corners clockwise from
    // the top left. A point at 480, 320 still counts as on screen and is not moved, but one beyond
    // is pulled back to 479 or 319: (481, 100) gives frame 415 and becomes (479, 100).
    struct Arrow
    {
        int x, y, frame, cx, cy;
    } arrows[] = {
        {480, 320, -1, 480, 320}, {481, 100, 415, 479, 100}, {-5, 100, 414, 0, 100},
        {100, -1, 416, 100, 0},   {100, 321, 417, 100, 319}, {-1, -1, 418, 0, 0},
        {500, -9, 419, 479, 0},   {500, 400, 420, 479, 319}, {-3, 400, 421, 0, 319},
    };
    for (const Arrow& a : arrows) {
        // A local copy is needed because the function moves the point it is given back onto the
        // screen.
        position2d<int> p(a.x, a.y);
        EXPECT_EQ(GSGameplay::OffScreenArrowFrame(p), a.frame) << a.x << "," << a.y;
        EXPECT_EQ(p, position2d<int>(a.cx, a.cy));
    }
}

TEST(GameplayTables, TVPresentationRolesFallBackInOrderAndHeadShotNamesAreFileNames)
{
    Structs::Player roster[12];
    // The row holds roster indices in order of preference. 40 and -2 lie outside the twelve
    // players and must be skipped instead of being read.
    const TVPresInfo row = {{1, 3, 5, 7, 9, 11, 40, -2}};
    roster[3].role = 9;
    roster[5].role = 10;
    roster[9].role = 10;
    const int32_t lineman[] = {11, 10, 9};
    // The order of roles counts before the order of the row. Nobody has role 11 yet, so role 10 is
    // tried next, and index 5 comes before 9 in the row. Index 3 stands earlier in the row but has
    // role 9, the last choice.
    EXPECT_EQ(GSGameplay::GetPlayerOfRole(row, lineman, 3, roster, 12), &roster[5]);
    roster[11].role = 11;
    EXPECT_EQ(GSGameplay::GetPlayerOfRole(row, lineman, 3, roster, 12), &roster[11]);
    const int32_t kicker[] = {17};
    EXPECT_EQ(GSGameplay::GetPlayerOfRole(row, kicker, 1, roster, 12), nullptr);

    char name[64];
    // The name is built from the team, the last name and the first name in lower case, with spaces
    // and hyphens turned into underscores.
    ASSERT_TRUE(GSGameplay::TVPresHeadshotName(name, sizeof name, "bears", "Van Dyke-Smith", "Jo Ann"));
    EXPECT_STREQ(name, "tvp_bears_van_dyke_smith_jo_ann.png");
    char small[16];
    // The full name would be tvp_bears_longname_first.png, 28 characters and a terminator, which
    // 16 bytes cannot hold. The call then returns false and leaves an empty string, not a cut-off
    // file name.
    EXPECT_FALSE(GSGameplay::TVPresHeadshotName(small, sizeof small, "bears", "Longname", "First"));
    EXPECT_STREQ(small, "");
}

} // namespace

namespace
{

TEST_F(GameplayStateTest, TheHudAsksTheCoachViewOnlyOnceTheCameraHasSettledInIt)
{
    CallPlay();
    MatchPresentation presentation;
    // Installing the presentation also gives the HUD its function for asking about the coach view;
    // this is how the HUD learns of the camera without knowing the match state.
    CompositionRoot::InstallPresentation(&presentation);
    EXPECT_EQ(Hud::s_isCoachViewSettled, &MatchPresentation::IsCoachViewSettled);
    EXPECT_FALSE(Hud::s_isCoachViewSettled());
    state->ToggleSnapCam();
    EXPECT_FALSE(Hud::s_isCoachViewSettled()) << "still easing";
    cam()->m_state = Camera::STATE_FOLLOW;
    EXPECT_TRUE(Hud::s_isCoachViewSettled());
    // The match's requests reach the state: the two-minute warning opens the play call.
    IMatchHost::Get()->SetPendingRequest(1);
    // A countdown of 1 runs out on the next update, which then opens the screen.
    EXPECT_EQ(state->m_waitCountdown, 1);
    // The presentation is a local object, so it must be taken out before the test returns, or the
    // installed pointer would outlive it.
    CompositionRoot::RemovePresentation();
    EXPECT_EQ(Hud::s_isCoachViewSettled, nullptr);
}

} // namespace

namespace
{

TEST_F(GameplayStateTest, InAShotgunTheQuarterbackViewsKeepTheDepthOfTheStandardQuarterbacksPost)
{
    // Comes before CallPlay, because the state chooses its camera target from the formation when
    // it resumes.
    SetupPlay(14, 0, 20, 0);
    ASSERT_TRUE(home->IsShotGunFormation());
    CallPlay();
    const Player* qb = home->GetPlayerOfRole(GameplayManager::ROLE_QUARTERBACK, 0);
    ASSERT_NE(qb, nullptr);
    EXPECT_EQ(cam()->GetTarget(), &state->m_qbTarget);
    const vector3df post = state->GetPreferredQBCamSnapPosition(vector3df(1, 2, 3));
    EXPECT_FLOAT_EQ(state->m_qbTarget.m_position.X, qb->m_vSnapPosition.X);
    EXPECT_FLOAT_EQ(state->m_qbTarget.m_position.Z, post.Z);
    EXPECT_NE(post.Z, qb->m_vSnapPosition.Z) << "the shotgun quarterback stands deeper";
}

} // namespace

namespace
{
// The program's presentation answers the match's camera and pad questions from
// the match camera and the active controller.
TEST_F(GameplayStateTest, ProgramPresentationSetsTheCloseUpModeRestoresItAndReadsThePad)
{
    // Used directly through its two interfaces and never installed, so nothing has to be removed
    // at the end.
    MatchPresentation program;
    IMatchPresentation& pres = program;
    gm->m_playKind = GameplayManager::KIND_SCRIMMAGE;
    Camera* cam = gm->m_pCamera;
    cam->m_mode = 0;
    const int32_t saved = pres.GetCameraMode();
    EXPECT_EQ(saved, 0);
    pres.SetCameraMode(28, false, true);
    EXPECT_EQ(cam->m_mode, 28);
    EXPECT_EQ(pres.GetCameraMode(), 28);
    EXPECT_EQ(pres.GetCameraState(), static_cast<int32_t>(cam->m_state));
    // -1 is what a caller passes when it has no mode to restore; the close-up mode 28 must survive
    // it.
    pres.SetCameraMode(-1, false, true);
    EXPECT_EQ(cam->m_mode, 28) << "no saved mode: the camera stays";
    pres.SetCameraMode(saved, false, true);
    EXPECT_EQ(cam->m_mode, 0);

    IMatchInput& in = program;
    pad.m_direction = vdr::core::vector3df(30, 0, -20);
    EXPECT_EQ(in.GetDirection(), pad.m_direction);
    EXPECT_EQ(in.GetCamModifier(), pad.GetCamModifier());
    // Makes an empty slot the active one; the direction must then be zero and no null controller
    // may be read. Slot 1 is made active again afterwards.
    app->m_activeController = 0;
    app->m_controllers[0] = nullptr;
    EXPECT_EQ(in.GetDirection(), vdr::core::vector3df(0, 0, 0)) << "no controller: no direction";
    app->m_activeController = 1;
}

// Events whose player is missing are ignored.
TEST_F(GameplayStateTest, MatchEventsWithoutTheirPlayerAreIgnored)
{
    // The test passes if these calls return at all. Null is not refused for every event: the
    // caught pass, code 7, is sent without a player above and still moves the camera.
    for (int32_t code : {EvAI::CATCH_OVER, EvAI::RESERVED_9, EvAI::POSSIBLE_INTERCEPTOR})
        state->HandleAIEvent(code, nullptr);
    SUCCEED();
}
} // namespace
