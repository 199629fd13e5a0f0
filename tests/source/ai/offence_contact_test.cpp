/*
 * Follows the ball carrier through what a defender can do to him, namely the frozen tackle
 * contact, a hit and a diving tackle, and through his own juke. For a resolved contact, the
 * tackler opens it with InitTackleAction, Contact writes the choice into the shared Tackle object,
 * and the carrier's next UpdatePlayerAI acts on it. Camera and sound go to recording objects in
 * the fixture and clips to the headless model, so results are read as modes, ids and requested
 * animations. Tackle outlives a test, so the fixture resets it on both sides.
 */
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "match/NullMatchSeams.h"
#include "AIFixture.h"
#include "ai/AIStateSkeletons.h"
#include "lib/headlessmatch/HeadlessPlayerModel.h"
#include "match/IMatchPresentation.h"
#include "match/IMatchSound.h"
#include "match/Tackle.h"
#include "HumanSteering.h"
#include "match/WarningCodes.h"

using vdr::core::vector3df;

namespace
{
//! Records the camera modes asked for; the current mode is 5.
class CameraLog : public NullMatchPresentation
{
public:
    int32_t GetCameraMode() const override { return 5; }
    // The flags are checked inside the log, so they hold for the return to the old mode as well as
    // for the close-up.
    void SetCameraMode(int32_t mode, bool eased, bool atTarget) override
    {
        modes.push_back(mode);
        EXPECT_FALSE(eased);
        EXPECT_TRUE(atTarget);
    }
    std::vector<int32_t> modes;
};

// Keeps the ids of the sounds played but only counts the end-of-tackle sound, since the tests ask
// how often it came and not with which flag.
class GruntLog : public NullMatchSound
{
public:
    void PlayEx(int32_t id) override { ids.push_back(id); }
    void PlaySoundEndTackle(bool) override { ++endTackles; }
    std::vector<int32_t> ids;
    int endTackles = 0;
};
} // namespace

class OffenceContactTest : public AIFixture
{
protected:
    void SetUp() override
    {
        AIFixture::SetUp();
        carrier = Off(Player::ROLE_TB);
        tackler = Def(Player::ROLE_MLB);
        Hand(carrier);
        Tackle::GetInstance()->Reset();
        // The state remembers which tackle variant comes next. Without this reset the expected
        // animation ids would depend on the tests run before.
        AIOTackleModeState::GetInstance()->ResetForMatch();
        IMatchPresentation::Set(&camera);
        IMatchSound::Set(&sounds);
    }
    void TearDown() override
    {
        // Both recorders are members of the fixture and die with it, so the shared pointers must
        // let go of them here.
        IMatchPresentation::Set(nullptr);
        IMatchSound::Set(nullptr);
        Tackle::GetInstance()->Reset();
        AIFixture::TearDown();
    }
    //! Opens a tackle contact and resolves its choice with an outcome.
    Tackle* Contact(int32_t outcome, int32_t sector, bool tackled, bool fumble, bool automatic = false)
    {
        // The tackler stands at Z = 150 and the contact point is at 75, halfway between the two.
        Put(carrier, 0, 0);
        Put(tackler, 30, 150);
        tackler->InitTackleAction(carrier, vector3df(0, 0, 75), Now());
        // InitTackleAction itself moves the carrier into the tackle state. If it did not, the
        // fields written below would have no state to act on them.
        EXPECT_EQ(carrier->m_pAIState, AIOTackleModeState::GetInstance());
        Tackle* t = Tackle::GetInstance();
        // The fields are written as a finished choice would leave them, so no choice has to be
        // played out. The caller still has to run the carrier's update for anything to happen.
        t->m_choiceState = Tackle::CHOICE_READY;
        t->m_choiceResult = outcome;
        t->m_impactSector = sector;
        t->m_bTackled = tackled;
        t->m_bFumble = fumble;
        t->m_bAutoChoice = automatic;
        return t;
    }
    Player* carrier = nullptr;
    Player* tackler = nullptr;
    CameraLog camera;
    GruntLog sounds;
};

TEST_F(OffenceContactTest, TheCarriersTackleAnimationsAlternateAndTheDefaultRowDoesNot)
{
    // The rows depend on their order, because outcome 2 switches between 4393 and 4636 on each
    // call. The two outcome 0 rows do not move the turn on, so the row after them gets 4636. An
    // outcome without an animation, or a sector out of range such as 8 or -1, gives -1.
    struct Case
    {
        int32_t outcome, sector, anim;
    } cases[] = {
        {2, 2, 4393},  {2, 2, 4636}, {2, 2, 4393}, // variants alternate
        {0, 4, 4881},  {0, 0, 4871},               // outcome 0 by sector, no turn taken
        {2, 3, 4636},                              // ...so the next is still the second variant
        {13, 6, 3591}, {9, 4, 3339}, {1, 3, -1},   {14, 3, -1}, {2, 8, -1}, {2, -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AIOTackleModeState::ChooseAnimation(c.outcome, c.sector), c.anim) << c.outcome << "/" << c.sector;
}

TEST_F(OffenceContactTest, AFrozenCarrierIsHeldOnTheContactPointUntilTheChoice)
{
    // The contact is opened here without Contact, because that would resolve the choice this test
    // needs open.
    Put(carrier, 0, 0);
    Put(tackler, 30, 150);
    tackler->InitTackleAction(carrier, vector3df(0, 0, 75), Now());
    Tackle* t = Tackle::GetInstance();
    // The clock moves on one 33 ms frame by hand, with time, frame counter and real time kept in
    // step.
    SetNow({0, 33, Now().frameCounter + 1, Now().realTime + 33});
    carrier->UpdatePlayerAI(Now());
    // He started at Z = 0 and has been drawn to the contact point at Z = 75.
    EXPECT_EQ(carrier->m_vPosition, t->m_vContactPoint);
    EXPECT_TRUE(carrier->m_bNoPushAside);
    EXPECT_FALSE(AIOTackleModeState::GetInstance()->m_bContact) << "no animation before the choice";

    // The whistle ends the contact at once.
    Tick();
    EXPECT_TRUE(carrier->m_pAIState->TryToWarnPlayerOf(*carrier, WARNING_PLAY_OVER, Now()));
    // The warning acts within the call itself: contact, state and push lock are all released
    // without another update.
    EXPECT_EQ(t->m_pOffPlayer, nullptr);
    EXPECT_EQ(carrier->m_pAIState, AIOPlayOverState::GetInstance()) << typeid(*carrier->m_pAIState).name();
    EXPECT_FALSE(carrier->m_bNoPushAside);
}

TEST_F(OffenceContactTest, AFumbleIsTimedOnceAtHalfTheRestOfTheAnimationAndLosesTheBall)
{
    Contact(4, 2, false, true);
    Tick();
    carrier->UpdatePlayerAI(Now());
    ASSERT_TRUE(AIOTackleModeState::GetInstance()->m_bContact);
    EXPECT_EQ(carrier->m_pModel->GetPendingAnim(), 4369);
    EXPECT_EQ(carrier->m_action.kind, 6);
    EXPECT_TRUE(camera.modes.empty()) << "no close-up for a fumble";

    // Playing part of the clip first makes its rest differ from its full length, so a timer set to
    // half the whole clip would be noticed.
    for (int i = 0; i < 3; ++i)
        carrier->m_pModel->Update(Now());
    const int32_t left = carrier->m_pModel->GetClipLength() - carrier->m_pModel->GetClipTime();
    ASSERT_GT(left, 0);
    carrier->UpdatePlayerAI(Now());
    EXPECT_EQ(AITimer::GetRemainingTime(carrier), left / 2);
    // The update on the next frame must neither set the timer again nor add a second one.
    Tick();
    carrier->UpdatePlayerAI(Now());
    EXPECT_EQ(AITimer::GetRemainingTime(carrier), left / 2) << "armed once";
    EXPECT_EQ(AITimer::Count(), 1u);

    // The timer is moved on by exactly the time it was armed with, which makes it due and sets the
    // ball loose.
    AITimer::Update({left / 2, Now().dt, Now().frameCounter, Now().realTime});
    EXPECT_EQ(ball->GetState(), Ball::STATE_LOOSE);
    EXPECT_EQ(ball->GetHolder(), nullptr);
}

TEST_F(OffenceContactTest, ATackleMadeClosesUpTheCameraAndTheAnimationsEndPutsTheCarrierDown)
{
    Tackle* t = Contact(3, 3, true, false);
    Tick();
    carrier->UpdatePlayerAI(Now());
    ASSERT_EQ(camera.modes.size(), 1u);
    // Two close-up modes are possible, and either will do.
    EXPECT_TRUE(camera.modes[0] == 26 || camera.modes[0] == 28);
    EXPECT_EQ(carrier->m_pModel->GetPendingAnim(), 4379);

    // The end of the clip is reported by calling the callback directly with the id just requested,
    // instead of playing 4379 to its end.
    AIOTackleModeState::AnimCallback(carrier->m_pModel, 4379, false, AIOTackleModeState::GetInstance());
    EXPECT_EQ(t->m_pOffPlayer, nullptr);
    EXPECT_TRUE(ball->m_bCarrierDown);
    EXPECT_EQ(carrier->m_pAIState, AIGetUpState::GetInstance()) << typeid(*carrier->m_pAIState).name();
    ASSERT_EQ(camera.modes.size(), 2u);
    EXPECT_EQ(camera.modes[1], 5) << "the camera goes back to its mode";
    EXPECT_FALSE(carrier->m_bNoPushAside);
}

TEST_F(OffenceContactTest, NoCloseUpWhenTheSystemChoseForTheUsersDefender)
{
    // Outcome, sector and flags match the previous test except for the automatic choice, so the
    // missing close-up can only come from that.
    Contact(3, 3, true, false, true);
    Tick();
    carrier->UpdatePlayerAI(Now());
    // Shows that the contact did go ahead; an empty camera log alone would also fit a contact that
    // never started.
    EXPECT_TRUE(AIOTackleModeState::GetInstance()->m_bContact);
    EXPECT_TRUE(camera.modes.empty());
}

TEST_F(OffenceContactTest, AHitCarrierGruntsAndIsReleasedAfterTwoSeconds)
{
    Put(carrier, 0, 0);
    // As a hit without a quick-time event leaves him.
    Both(carrier, AIOGetHitState::GetInstance());
    // Set by hand so that the release below has a partner to drop.
    carrier->m_pContactPartner = tackler;
    ASSERT_TRUE(carrier->StartBasicAction(3106, true, 2, 9, true));
    carrier->UpdatePlayerAI(Now());
    ASSERT_EQ(sounds.ids.size(), 1u);
    EXPECT_TRUE(carrier->m_bNoPushAside);
    EXPECT_FALSE(carrier->m_pAIState->TryToWarnPlayerOf(*carrier, WARNING_PLAY_OVER, Now()))
        << "the whistle waits for the hit";

    // The limit is exclusive: at exactly 2000 ms he is still held, and at 2001 he is released.
    carrier->m_nTimeInState = 2000;
    carrier->UpdatePlayerAI(Now());
    EXPECT_EQ(carrier->m_pAIState, AIOGetHitState::GetInstance());
    carrier->m_nTimeInState = 2001;
    carrier->UpdatePlayerAI(Now());
    EXPECT_EQ(carrier->m_pAIState, AIORunToGoalState::GetInstance()) << typeid(*carrier->m_pAIState).name();
    EXPECT_EQ(carrier->m_pContactPartner, nullptr);
    EXPECT_EQ(sounds.endTackles, 1);
    EXPECT_FALSE(carrier->m_bNoPushAside);

    // Released as well when another animation cut the hit action short.
    Both(carrier, AIOGetHitState::GetInstance());
    // Without an action, only the time in the state can release him. A release that waited for the
    // hit action to end would leave him stuck.
    carrier->m_action.Clear();
    carrier->m_nTimeInState = 2001;
    carrier->UpdatePlayerAI(Now());
    EXPECT_EQ(carrier->m_pAIState, AIORunToGoalState::GetInstance()) << typeid(*carrier->m_pAIState).name();
    EXPECT_EQ(carrier->m_action.kind, -1);
}

// The defender's dive (StartActiveTackle) sends the carrier into his fall:
// he runs on until the delay has passed, then falls from as far into the
// clip as the frame overshot it, and the ball marks his progress; when the
// fall is over he is down, or without a fall to the ground back on his
// commands.
TEST_F(OffenceContactTest, ADivingTackleFellsTheCarrierAfterItsDelay)
{
    const float ddir = away->GetDirection();
    // Without commands of his own, the tackler does only what the dive makes him do.
    tackler->ResetCmdStack();
    gm->m_userSide = 1;
    HumanSteering steering;
    // StartActiveTackle is given only the time and no player, so the diving defender has to be set
    // as the user's active player beforehand.
    Player::s_pLastUnderHumanAI = tackler;
    gm->m_pActivePlayer = tackler;
    AIOActiveTacklingState* fall = AIOActiveTacklingState::GetInstance();
    // Both endings run on the same players, so the ball's flags and the tackler's action left by
    // the first round are cleared at the start of each.
    for (const bool down : {true, false}) {
        Hand(carrier);
        ball->m_bBallDead = false;
        ball->m_bCarrierDown = false;
        ball->m_vPosition = vector3df(0, 100, 0);
        Put(carrier, 0, 0);
        Both(carrier, AIEmptyState::GetInstance());
        // He starts 175 cm short of the carrier and runs at him. The carrier's own speed, set
        // below, points the opposite way, so they close on each other.
        Put(tackler, 0, -175 * ddir, vector3df(0, 0, 0.4f * ddir));
        Both(tackler, AIDStopBallCarrierState::GetInstance());
        tackler->m_action.Clear();
        ASSERT_TRUE(AIDActiveTacklingState::StartActiveTackle(Now()));
        ASSERT_EQ(carrier->m_pAIState, fall);
        ASSERT_EQ(carrier->m_pState, fall);
        // Overwritten after the start, so that each round gets the ending it tests whatever the
        // start decided.
        fall->m_bGoesDown = down;
        carrier->m_vSpeed = vector3df(0, 0, -0.3f * ddir);
        carrier->m_nSpeedMode = 5;

        int32_t frames = 0;
        // The first update sees 0 ms in the state, so the ninth sees 264, still short of 266, and
        // the tenth 297. The cap of 20 turns a fall that never starts into a failed count instead
        // of an endless loop.
        while (!fall->m_bStarted && frames < 20) {
            EXPECT_EQ(carrier->m_action.kind, -1) << carrier->m_nTimeInState;
            const vector3df before = carrier->m_vPosition;
            fall->UpdateDisplacement(*carrier, Now());
            EXPECT_NE(carrier->m_vPosition, before) << "he runs on until his fall";
            Tick();
            carrier->UpdatePlayerAI(Now());
            ++frames;
        }
        // 33 ms frames: the tenth, at 297 ms in the state, passes the 266 ms delay.
        EXPECT_EQ(frames, 10);
        EXPECT_EQ(carrier->m_action.kind, 0);
        EXPECT_EQ(carrier->m_pModel->GetPendingAnim(), 2571);
        // The fall was due at 266 ms but noticed at 297, so the clip starts 31 ms in.
        EXPECT_EQ(static_cast<HeadlessPlayerModel*>(carrier->m_pModel)->GetRequestedStartTime(), 297 - 266);
        EXPECT_EQ(ball->m_bBallDead, down) << "the ball tracks his progress only for a fall to the ground";
        const vector3df fallen = carrier->m_vPosition;
        fall->UpdateDisplacement(*carrier, Now());
        EXPECT_EQ(carrier->m_vPosition, fallen) << "the fall's own motion moves him";
        Tick();
        carrier->UpdatePlayerAI(Now());
        EXPECT_EQ(carrier->m_pAIState, fall) << "while the fall plays";

        // Clearing the action stands for the fall's animation having ended.
        carrier->m_action.Clear();
        Tick();
        carrier->UpdatePlayerAI(Now());
        if (down) {
            EXPECT_EQ(carrier->m_pAIState, AIOPlayOverState::GetInstance());
            EXPECT_EQ(carrier->m_pState, AIOPlayOverState::GetInstance());
            EXPECT_TRUE(ball->m_bCarrierDown);
            EXPECT_EQ(carrier->m_nGetUpMark, -2);
        } else {
            EXPECT_EQ(carrier->m_pAIState, AIOPureAIState::GetInstance()) << typeid(*carrier->m_pAIState).name();
            EXPECT_FALSE(ball->m_bCarrierDown);
        }
    }
    // These pointers are shared, so they are cleared to keep later tests from finding a player of
    // this one.
    gm->m_pActivePlayer = nullptr;
    Player::s_pLastUnderHumanAI = nullptr;
}

// The juke: its move with root motion, the move again while he runs to the
// waypoint of his lane, then his run for the goal; each step comes at the end
// of the move's clip (600 ms). No block can start on him meanwhile.
TEST_F(OffenceContactTest, AJukeRunsItsMoveThenTheLaneThenGoesForTheGoal)
{
    auto* model = static_cast<HeadlessPlayerModel*>(carrier->m_pModel);
    AIOQTEDirectionState* juke = AIOQTEDirectionState::GetInstance();
    juke->m_nDirectionKind = AIOQTEDirectionState::KIND_JUKE;
    // With -1 no animation is given in advance, and the state picks the move itself, here 2319.
    juke->m_nAnimation = -1;
    Put(carrier, 0, 0);
    Both(carrier, juke);
    // Counted after entering the state, so the one more found below was added by the first update
    // and not by the entry.
    const size_t callbacks = model->GetCallbackCount();
    // One frame of the match for him: decision, displacement, animation.
    auto frame = [&] {
        Tick();
        carrier->UpdatePlayerAI(Now());
        // The update may just have moved him to another state, and then the juke must no longer
        // displace him.
        if (carrier->m_pState == juke)
            juke->UpdateDisplacement(*carrier, Now());
        model->Update(Now());
    };
    frame();
    EXPECT_TRUE(carrier->m_bHitLocked);
    EXPECT_EQ(juke->m_nPhase, 0);
    EXPECT_EQ(model->GetCurrentAnim(), 2319);
    EXPECT_EQ(model->GetCallbackCount(), callbacks + 1);
    // The blocker stands on the carrier's very spot, so distance cannot be the reason for the
    // refused block.
    tackler->m_vPosition = carrier->m_vPosition;
    tackler->GetBlockBy(carrier, Now());
    EXPECT_EQ(carrier->m_nFightIndex, -1) << "no block on a juking carrier";

    int32_t frames = 1;
    // 18 frames of 33 ms make 594 ms and 19 make 627, so the 600 ms clip ends in the nineteenth.
    while (juke->m_nPhase == 0 && frames < 40) {
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 19) << "the end of the 600 ms move";
    EXPECT_EQ(juke->m_nPhase, 1);
    // The phase has changed, but the second move and the run order come only with the next update.
    frame();
    EXPECT_EQ(model->GetCurrentAnim(), 2319) << "the move again";
    EXPECT_EQ(carrier->m_nRunToSpeedMode, 4);
    EXPECT_EQ(carrier->m_vRunToTarget, carrier->ComputeWaypoint(carrier->m_vPosition, false));

    // The count goes on from the first phase; the limit of 80 only stops the loop if he never
    // leaves the juke.
    while (carrier->m_pAIState == juke && frames < 80) {
        frame();
        ++frames;
    }
    EXPECT_EQ(carrier->m_pAIState, AIORunToGoalState::GetInstance()) << typeid(*carrier->m_pAIState).name();
    EXPECT_EQ(carrier->m_pState, AIORunToGoalState::GetInstance());
    EXPECT_FALSE(carrier->m_bHitLocked);
    // The count is back at its starting value, so the end of a later clip cannot call into a juke
    // that is over.
    EXPECT_EQ(model->GetCallbackCount(), callbacks);
    EXPECT_LT(model->GetCurrentPriority(), 10) << "the move no longer holds his model";
}

// Entered without a move to play (the debug walk's kind 2), he does not stand
// there: he goes for the goal. The whistle and a lost ball end a juke at once.
TEST_F(OffenceContactTest, AJukeWithoutAMoveGoesForTheGoalAndWarningsEndIt)
{
    AIOQTEDirectionState* juke = AIOQTEDirectionState::GetInstance();
    juke->m_nDirectionKind = 2;
    juke->m_nAnimation = -1;
    Put(carrier, 0, 0);
    Both(carrier, juke);
    Tick();
    carrier->UpdatePlayerAI(Now());
    EXPECT_EQ(carrier->m_pAIState, AIORunToGoalState::GetInstance()) << typeid(*carrier->m_pAIState).name();
    EXPECT_FALSE(carrier->m_bHitLocked);

    // Code 5 is the whistle and leads to the play-over state; code 4 is the lost ball and turns
    // him to chasing the carrier.
    struct Case
    {
        int code;
        AIBaseState* next;
    } cases[] = {{5, AIOPlayOverState::GetInstance()}, {4, AIDStopBallCarrierState::GetInstance()}};
    auto* model = static_cast<HeadlessPlayerModel*>(carrier->m_pModel);
    for (const Case& c : cases) {
        juke->m_nDirectionKind = AIOQTEDirectionState::KIND_JUKE;
        Both(carrier, juke);
        const size_t callbacks = model->GetCallbackCount();
        // One update has to run before the warning, because it registers the callback. Without it,
        // the last check would pass with nothing to remove.
        Tick();
        carrier->UpdatePlayerAI(Now());
        ASSERT_EQ(model->GetCallbackCount(), callbacks + 1);
        EXPECT_TRUE(carrier->m_pAIState->TryToWarnPlayerOf(*carrier, c.code, Now()));
        EXPECT_EQ(carrier->m_pAIState, c.next) << c.code;
        EXPECT_FALSE(carrier->m_bHitLocked);
        EXPECT_EQ(model->GetCallbackCount(), callbacks) << "no juke callback left behind";
    }
}
