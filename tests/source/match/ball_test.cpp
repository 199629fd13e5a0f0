/*
 * Checks the match ball's life cycle: snap, pass, toss, kick, fumble, bounce and possession, with
 * the sounds, scrimmage line and play results that follow from them. A test either takes the ball
 * through its own calls or writes state, position and velocity straight into it, then advances it
 * in fixed frames and reads the outcome. Lengths are in centimetres and times in milliseconds; x
 * runs across the field and z along it, with 0 in the middle. Random draws come from a scripted
 * list, so their order matters. Sound and input go through global hooks that the fixture installs
 * or clears around a test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "match/NullMatchSeams.h"
#include "ai/AITimer.h"
#include "match/GameplaySpeedManager.h"
#include "match/IMatchInput.h"
#include "match/IMatchSound.h"
#include "match/IPlayerModel.h"
#include "MatchFixture.h"
#include "app/QBXConstants.h"

using vdr::core::vector3df;

namespace
{
// Gravity in cm/ms²: 9.8 m/s² is 980 cm/s², and dividing by 1000² gives 0.00098. The expected
// values below use it, so it has to agree with the ball's own constant.
constexpr float G = 0.00098f;

//! Counts the sounds the ball plays.
class SoundLog : public NullMatchSound
{
public:
    // Repeats are kept, so Count() tells how often a sound was asked for and not merely whether it
    // was.
    void PlayEx(int32_t id) override { ids.push_back(id); }
    int Count(int32_t id) const
    {
        int n = 0;
        for (int32_t i : ids)
            n += i == id;
        return n;
    }
    std::vector<int32_t> ids;
};

// Input stub with button A reading as held from the start. The state is public so that a test can
// set it to 0 in mid-flight and so release the button.
class PadA : public NullMatchInput
{
public:
    int32_t GetStateButtonA() const override { return state; }
    int32_t state = 6;
};
} // namespace

// Players start scattered and the play is live, so a test places just the ones it needs. The ball
// is shared by the cases looped over inside one test, which is why those loops write back the
// fields they depend on.
class BallTest : public ScrimmageFixture
{
protected:
    void SetUp() override
    {
        ScrimmageFixture::SetUp();
        ScatterFar();
        IMatchSound::Set(&sounds);
        gm->m_playState = GameplayManager::PLAY_LIVE;
        center = home->GetPlayerOfRole(Player::ROLE_C, 0);
        qb = home->GetQBPlayer();
        receiver = home->GetPlayerOfRole(Player::ROLE_WR, 0);
        // A fatal failure here makes gtest skip the test body, so the tests use these three
        // pointers without checking them again. TearDown still runs.
        ASSERT_TRUE(center && qb && receiver);
    }
    void TearDown() override
    {
        // Both hooks are global and outlive the test, while the sound log is a member of the
        // fixture and a pad lives on a test's stack. Left in place, the pointers would dangle into
        // the next test. The input is cleared even where no pad was installed.
        IMatchSound::Set(nullptr);
        IMatchInput::Set(nullptr);
        ScrimmageFixture::TearDown();
    }

    //! One frame of the ball alone.
    void Step(int32_t dt)
    {
        // The clock moves first, so the ball's update sees the time of the new frame.
        Tick(dt);
        ball->Update(Now());
    }

    //! A ball flying in state 9 under a kick of the given kind.
    void Kicked(int32_t kind, vector3df pos, vector3df vel)
    {
        // Writes the flight directly instead of calling Kick(), so the ball starts from precisely
        // this position and velocity. The scrimmage play kind keeps kick-off handling out of it.
        gm->m_playKind = GameplayManager::KIND_SCRIMMAGE;
        gm->m_kickingKind = kind;
        ball->m_state = Ball::STATE_KICKED;
        ball->m_pHolder = nullptr;
        ball->m_vPosition = pos;
        ball->m_vVelocity = vel;
    }

    SoundLog sounds;
    Player* center = nullptr;
    Player* qb = nullptr;
    Player* receiver = nullptr;
};

// The argument is the squared distance. 110 cm gives 110 / 1.1 = 100 ms and 1320 cm gives 1200 ms,
// just on the upper limit; 1650 cm would give 1500 ms and is held at 1200, while 0 is raised to
// 50.
TEST(BallFlightMath, PassTimeIsTheDistanceOverOnePointOneClamped)
{
    const struct
    {
        float sq;
        int32_t t;
    } cases[] = {{0, 50}, {110.0f * 110.0f, 100}, {1320.0f * 1320.0f, 1200}, {1650.0f * 1650.0f, 1200}};
    for (const auto& c : cases)
        EXPECT_EQ(Ball::ComputePassTime(c.sq), c.t) << c.sq;
}

TEST_F(BallTest, PassPlayRunsSetSnapCarriedPassThenCaughtOrIncomplete)
{
    // The second round begins with the ball still carried by the receiver of the first, so
    // SetupSnap also has to bring it back from that state.
    for (bool caught : {true, false}) {
        Put(center, 0, 0);
        Put(qb, 0, -457.2f);
        Put(receiver, 500, 1000);
        ball->SetupSnap(center, vector3df(0, 0, 0), vector3df());
        EXPECT_EQ(ball->GetState(), Ball::STATE_SNAP_SET);
        EXPECT_FLOAT_EQ(ball->m_vPosition.Y, 0.6f);
        ball->Snap(qb);
        EXPECT_EQ(ball->GetState(), Ball::STATE_SNAPPED);
        EXPECT_EQ(ball->GetTarget(), qb);
        ASSERT_TRUE(ball->PlayerGetPossession(qb));
        EXPECT_EQ(ball->GetState(), Ball::STATE_CARRIED);

        const vector3df aim(500, 170, 1000);
        ball->ForwardPass(qb, receiver, aim, 1000.0f);
        EXPECT_EQ(ball->GetState(), Ball::STATE_PASS);
        EXPECT_FALSE(ball->PlayerGetPossession(receiver)) << "the receiver is far from the ball";
        int frames = 0;
        // The frame limit makes a pass that never ends fail the state check below instead of
        // hanging the test.
        while (ball->GetState() == Ball::STATE_PASS && frames < 200) {
            ++frames;
            Step(33);
            // In 33 ms frames the first one to reach 900 ms is the 28th, at 924 ms, shortly before
            // the pass is due at 1000 ms.
            if (caught && ball->m_nElapsedTime >= 900) {
                // 150 cm to the side is inside the 2 m reach. The receiver stands on the ground
                // whatever the ball's height, because the reach is measured horizontally.
                receiver->m_vPosition = vector3df(ball->m_vPosition.X + 150, 0, ball->m_vPosition.Z);
                ASSERT_TRUE(ball->PlayerGetPossession(receiver));
            }
        }
        EXPECT_EQ(ball->GetState(), caught ? Ball::STATE_CARRIED : Ball::STATE_DEFLECTED);
        // An incomplete pass leaves the passer as last holder; a catch replaces him.
        EXPECT_EQ(ball->GetLastHolder(), caught ? receiver : qb);
    }
}

TEST_F(BallTest, PassLaunchMeetsTheClosedFormAndSteppedFlightLandsNearTheAim)
{
    Put(qb, -300, -400);
    const vector3df aim(700, 170, 1500);
    const float T = 1100.0f;
    for (int32_t dt : {16, 33}) {
        ball->ForwardPass(qb, receiver, aim, T);
        const vector3df p0 = ball->m_vPosition;
        const vector3df v0 = ball->m_vVelocity;
        // Closed form of a projectile: at T it is at the aim.
        EXPECT_NEAR(p0.X + v0.X * T, aim.X, 0.01f);
        EXPECT_NEAR(p0.Z + v0.Z * T, aim.Z, 0.01f);
        EXPECT_NEAR(p0.Y + v0.Y * T - G * T * T / 2, aim.Y, 0.05f);
        // Takes whole frames as long as they fit into the flight: 68 of 16 ms reach 1088 ms and 33
        // of 33 ms reach 1089 ms, so the pass is still short of its end.
        while (ball->m_nElapsedTime + dt <= static_cast<int32_t>(T))
            Step(dt);
        const float rest = T - static_cast<float>(ball->m_nElapsedTime);
        // The last 12 or 11 ms are covered in a straight line. The gravity left out there is below
        // 0.1 cm, well within the 2 cm added to the height tolerance, which comes to about 10.6 cm
        // for 16 ms frames and 19.8 cm for 33 ms.
        const vector3df at = ball->m_vPosition + ball->m_vVelocity * rest;
        EXPECT_NEAR(at.X, aim.X, 0.5f) << dt;
        EXPECT_NEAR(at.Z, aim.Z, 0.5f) << dt;
        // The frame step loses g dt / 2 per ms of flight against the parabola.
        EXPECT_NEAR(at.Y, aim.Y, G * dt * T / 2 + 2.0f) << dt;
    }
}

TEST_F(BallTest, PossessionDuringAPassIsWithinTwoMetresHorizontally)
{
    ball->ForwardPass(qb, receiver, vector3df(0, 170, 500), 800.0f);
    // At 9 m up the ball is far out of reach in space, so the catch at 199 cm shows that height
    // does not count.
    ball->m_vPosition = vector3df(0, 900, 0);
    Put(receiver, 201, 0);
    EXPECT_FALSE(ball->PlayerGetPossession(receiver));
    Put(receiver, 199, 0);
    EXPECT_TRUE(ball->PlayerGetPossession(receiver));
    EXPECT_FALSE(ball->PlayerGetPossession(qb)) << "a carried ball is refused";
}

TEST_F(BallTest, SnapSpeedByDepthAndTheDriftedCenterPutBack)
{
    const float yard = 91.44f;
    for (float depth : {5.0f, 9.0f}) {
        Put(center, 0, 0);
        Put(qb, 0, -depth * yard);
        ball->SetupSnap(center, vector3df(0, 0, 0), vector3df());
        ball->Snap(qb);
        const int32_t t = Ball::ComputePassTime(center->m_vPosition.getDistanceFromSQ(qb->m_vPosition));
        // Half of gravity times the flight time is the upward speed that brings a ball back to its
        // starting height after t. The snap leaves at twice that from 5 yards, and at twice that
        // divided by 1.5 from 9 yards: about 0.41 and 0.49 cm/ms.
        const float hang = t * G / 2;
        EXPECT_NEAR(ball->m_vVelocity.Y, depth < 8 ? 2 * hang : 2 * hang / 1.5f, 1e-6f) << depth;
    }
    for (float drift : {31.0f, 29.0f}) {
        // The stored spot lies 40 cm behind the ball. A centre who drifted 29 cm is thus over 49
        // cm from it and still stays where he is, so the 30 cm limit is not the full distance to
        // that spot. Beyond the limit he is put on it and his speed is cleared.
        center->m_vSnapPosition = vector3df(0, 0, -40);
        Put(center, drift, 0, vector3df(0.3f, 0, 0));
        ball->SetupSnap(center, vector3df(0, 0, 0), vector3df());
        ball->Snap(qb);
        if (drift > 30) {
            EXPECT_EQ(center->m_vPosition, center->m_vSnapPosition);
            EXPECT_LT(center->m_vSpeed.getLengthSQ(), 1e-8f);
        } else {
            EXPECT_FLOAT_EQ(center->m_vPosition.X, drift);
        }
    }
}

TEST_F(BallTest, SnapNobodyCatchesSlidesAtOnePointSix)
{
    Put(center, 0, 0);
    Put(qb, 0, -457.2f);
    ball->SetupSnap(center, vector3df(0, 0, 0), vector3df());
    ball->Snap(qb);
    // 60 frames make 1980 ms, far more than the roughly 415 ms a snap over 5 yards takes, so the
    // ball has long come down when it is checked.
    for (int i = 0; i < 60; ++i)
        Step(33);
    EXPECT_EQ(ball->GetState(), Ball::STATE_SNAPPED);
    EXPECT_FLOAT_EQ(ball->m_vPosition.Y, 1.6f);
    EXPECT_EQ(sounds.Count(27), 0) << "a snapped ball never bounces";
}

TEST_F(BallTest, FieldGoalThroughTheUprightsOrMissed)
{
    // The limits are 295 cm to either side and 305 cm in height, with a near miss just past each.
    // One frame carries z from 5480 to 5490, across the end line at 60 yards (5486.4 cm), where
    // the kick is judged.
    const struct
    {
        float x, y;
        int32_t state;
    } cases[] = {{295, 305, Ball::STATE_FIELD_GOAL_GOOD},
                 {-295, 400, Ball::STATE_FIELD_GOAL_GOOD},
                 {296, 305, Ball::STATE_KICK_MISSED},
                 {0, 304.9f, Ball::STATE_KICK_MISSED}};
    for (const auto& c : cases) {
        // A 1 ms frame with the rising speed equal to one step of gravity keeps y.
        Kicked(GameplayManager::KICKING_FIELD_GOAL, vector3df(c.x, c.y, 5480), vector3df(0, G, 10));
        Step(1);
        EXPECT_EQ(ball->GetState(), c.state) << c.x << "," << c.y;
    }
    // Falling 0.5 cm/ms from 10 cm, the ball meets the ground within this one frame, near z =
    // 3016.
    Kicked(GameplayManager::KICKING_FIELD_GOAL, vector3df(0, 10, 3000), vector3df(0, -0.5f, 0.5f));
    Step(33);
    EXPECT_EQ(ball->GetState(), Ball::STATE_KICK_MISSED) << "short of the end line";
}

TEST_F(BallTest, PuntOutOfBoundsShortOfOrPastTheReceivingTwenty)
{
    const float dir = home->GetDirection();
    // One frame takes x from 2430 to 2450, over the sideline at 2438.4 cm. Out at 2000, the line
    // is set where the ball left; out at 3500, it is brought back to 2743.2, which is 30 yards
    // from the middle and so the receiving twenty. The direction factor keeps this true whichever
    // way the home side plays.
    const struct
    {
        float z;
        float line;
    } cases[] = {{2000 * dir, 2000 * dir}, {3500 * dir, 2743.2f * dir}};
    for (const auto& c : cases) {
        // Cleared for each case, so that the line read below was set by this punt and not by the
        // one before.
        gm->m_scrimmageLine = vector3df();
        Kicked(GameplayManager::KICKING_PUNT, vector3df(2430, 300, c.z), vector3df(20, G, 0));
        Step(1);
        EXPECT_EQ(ball->GetState(), Ball::STATE_KICK_OUT);
        EXPECT_NEAR(gm->m_scrimmageLine.Z, c.line, 0.01f) << c.z;
    }
}

TEST_F(BallTest, FumbleBouncesTwiceThenStops)
{
    Player* carrier = home->GetPlayerOfRole(Player::ROLE_TB, 0);
    ball->m_vPosition = vector3df(0, 100, 0);
    ball->Drop(carrier, vector3df(0.3f, 0.5f, 0.3f));
    EXPECT_EQ(sounds.Count(335), 1);
    EXPECT_EQ(ball->m_nLooseBounces, 2);
    // Runs until the ball has no speed left, which the contact after the two allowed bounces
    // brings about. 600 frames are the limit if it never stops.
    for (int i = 0; i < 600 && ball->m_vVelocity.getLengthSQ() > 0; ++i) {
        // Keep every bounce lively enough not to stop on speed alone.
        if (ball->m_vPosition.Y <= 0.6f && ball->m_vVelocity.getLengthSQ() > 0)
            ball->m_vVelocity.Y = std::fabs(ball->m_vVelocity.Y) + 0.3f;
        Step(16);
    }
    EXPECT_EQ(sounds.Count(27), 3) << "two bounces and the third contact";
    EXPECT_EQ(ball->m_vVelocity, vector3df());
    EXPECT_FLOAT_EQ(ball->m_vPosition.Y, 0.6f);
}

// Past the end line a frame keeps 0.9 of the sideways and vertical speed and half of the speed
// along the field. Gravity is taken off before the slowing: (0.5 - 0.0098) * 0.9 = 0.44118,
// whereas the other order would give 0.4402 and fail.
TEST_F(BallTest, NetSlowsTheBallBeyondTheEndLines)
{
    ball->m_state = Ball::STATE_DEFLECTED;
    ball->m_vPosition = vector3df(0, 500, 6000);
    ball->m_vVelocity = vector3df(0.4f, 0.5f, 0.8f);
    Step(10);
    EXPECT_NEAR(ball->m_vVelocity.X, 0.36f, 1e-6f);
    EXPECT_NEAR(ball->m_vVelocity.Y, (0.5f - 10 * G) * 0.9f, 1e-6f);
    EXPECT_NEAR(ball->m_vVelocity.Z, 0.4f, 1e-6f);
}

TEST_F(BallTest, RandomBounceRedrawsAZeroDirection)
{
    ball->m_state = Ball::STATE_DEFLECTED;
    ball->m_vPosition = vector3df(0, 1, 0);
    // Falling from 1 cm at 0.5 cm/ms brings the ball below its ground height of 0.6 in a single 1
    // ms frame, so the bounce happens in the one step taken.
    ball->m_vVelocity = vector3df(0.3f, -0.5f, 0.4f);
    // r0, the 90 % branch, factor 35, a = b = 0, redrawn a = 10, b = 0, three spins.
    GameRandScript::Set({0, 50, 5, 50, 50, 60, 50, 1, 2, 3});
    Step(1);
    // Ten draws mean the direction was drawn again exactly once. The new one points along +x,
    // hence no z speed. The squared ground speed 0.3² + 0.4² = 0.25 is scaled by 0.35, which
    // leaves about 0.296 cm/ms.
    EXPECT_EQ(GameRandScript::Drawn(), 10u);
    EXPECT_TRUE(std::isfinite(ball->m_vVelocity.X));
    EXPECT_NEAR(ball->m_vVelocity.Z, 0, 1e-6f);
    EXPECT_NEAR(ball->m_vVelocity.X, std::sqrt(0.25f * 0.35f), 1e-5f);
    EXPECT_TRUE(ball->m_bTumbling);
}

TEST_F(BallTest, StalledBallPenaltyOnceAfterFiveSecondsOnlyOutsideSnapAndCarry)
{
    const struct
    {
        int32_t state;
        int penalties;
    } cases[] = {{Ball::STATE_REST, 1}, {Ball::STATE_SNAP_SET, 0}, {Ball::STATE_CARRIED, 0}};
    for (const auto& c : cases) {
        gm->m_playResult = GameplayManager::RESULT_NONE;
        gm->m_playState = GameplayManager::PLAY_LIVE;
        ball->m_nStalledTime = 0;
        ball->m_state = c.state;
        ball->m_pHolder = c.state == Ball::STATE_CARRIED ? qb : nullptr;
        ball->m_vPosition = vector3df(0, 0.6f, 0);
        ball->m_vVelocity = vector3df();
        // Frames of 1 ms place the limit exactly: after 5000 ms there is still no result, and the
        // next millisecond brings the penalty.
        for (int i = 0; i < 5000; ++i) {
            // The carried ball is put back each frame so that it counts as still. Its state, and
            // not movement with the holder, must then be what spares it.
            if (c.state == Ball::STATE_CARRIED)
                ball->m_vPosition = vector3df(0, 0.6f, 0);
            Step(1);
        }
        EXPECT_EQ(gm->m_playResult, -1);
        Step(1);
        EXPECT_EQ(gm->m_playResult, c.penalties ? GameplayManager::RESULT_STALLED_BALL : -1) << c.state;
    }
}

TEST_F(BallTest, EasyPassSlowMotionOnceForTheDefendingHuman)
{
    PadA pad;
    IMatchInput::Set(&pad);
    gm->m_userSide = 1;
    gm->m_offence = 0;
    GameplaySpeedManager* speed = GameplaySpeedManager::GetInstance();
    // The easy setting comes last because the release check after the loop needs the slow motion
    // still running. The speed manager is a singleton, so it is reset before each round.
    for (int difficulty : {1, 0}) {
        gm->m_difficulty = difficulty;
        speed->Reset();
        ball->SetupSnap(center, vector3df(), vector3df());
        ball->ForwardPass(qb, receiver, vector3df(0, 170, 800), 1000.0f);
        ball->m_nElapsedTime = 450; // within reach in 550 ms
        ball->m_vPosition.Y = 1000;
        ball->Update(Now());
        EXPECT_EQ(speed->m_target, difficulty == 0 ? 0.2f : 1.0f);
    }
    EXPECT_TRUE(ball->m_bSlowMotionOn);
    pad.state = 0;
    Step(33);
    EXPECT_EQ(speed->m_target, 1.0f) << "released button ends it";
}

TEST_F(BallTest, KickCatchAssistAndShortKickoffSound)
{
    gm->m_playKind = GameplayManager::KIND_KICKOFF;
    gm->m_kickingKind = GameplayManager::KICKING_NONE;
    Player* kicker = home->GetPlayerOfRole(Player::ROLE_K, 0);
    if (!kicker)
        kicker = center;
    Put(kicker, 100, -1828.8f);
    // Up at 1.0 cm/ms, the ball is in the air for about 2 * 1.0 / 0.00098 = 2041 ms, and at 0.8
    // cm/ms covers some 1633 cm, or 17.9 yards. That is short enough for the sound checked below.
    ball->Kick(kicker, vector3df(0, 1.0f, 0.8f));
    EXPECT_EQ(ball->GetState(), Ball::STATE_KICKED);
    EXPECT_EQ(ball->m_vPosition.X, 0.0f) << "a kick-off leaves from the middle";
    EXPECT_GT(ball->m_nFlightTime, 0);
    EXPECT_EQ(sounds.Count(627), 1) << "a kick-off of about 18 yards";
    Player* returner = away->GetPlayListPlayer(0);
    ball->m_pTarget = returner;
    Put(returner, ball->m_vLandingSpot.X, ball->m_vLandingSpot.Z);
    // Read once before the flight, which holds because the loop updates the ball alone and the
    // returner stays on the landing spot.
    const vector3df hand = returner->m_pModel->GetDummyPosition(IPlayerModel::DUMMY_HAND);
    bool caught = false;
    for (int i = 0; i < 400 && !caught; ++i) {
        Step(16);
        caught = ball->m_vPosition.getDistanceFrom(hand) < 1.0f;
    }
    EXPECT_TRUE(caught) << "the ball is put into the returner's hands as it comes down through 2 m";
    EXPECT_EQ(ball->GetState(), Ball::STATE_KICKED);
    ASSERT_TRUE(ball->PlayerGetPossession(returner));
    EXPECT_EQ(ball->GetState(), Ball::STATE_CARRIED);
}

TEST_F(BallTest, TossWithoutReceiverIsRefused)
{
    ball->m_state = Ball::STATE_CARRIED;
    EXPECT_FALSE(ball->Toss(qb, nullptr, 100));
    EXPECT_EQ(ball->GetState(), Ball::STATE_CARRIED);
    ASSERT_TRUE(ball->Toss(qb, receiver, 100));
    EXPECT_EQ(ball->GetState(), Ball::STATE_TOSS);
    // The third argument is taken as time already flown, so the toss does not start at zero.
    EXPECT_EQ(ball->m_nElapsedTime, 100);
}

// Distance from the carrier decides which opponents matter, and distance from the opponent decides
// which escort takes him. e3 is 30 cm from the near one and e1 60 cm, so e3 gets him and e1 is
// left without. e2 stands within 30 cm of the far opponent, yet that man is 1829.8 cm from the
// carrier, past the 1828.8 limit.
TEST_F(BallTest, EscortsWatchTheNearestOpponentsWithinTwentyYards)
{
    Player* carrier = home->GetPlayListPlayer(5);
    Player* e1 = home->GetPlayListPlayer(1);
    Player* e2 = home->GetPlayListPlayer(2);
    Player* e3 = home->GetPlayListPlayer(3);
    Player* near = away->GetPlayListPlayer(1);
    Player* far = away->GetPlayListPlayer(2);
    for (Player* e : {e1, e2, e3})
        e->m_pAIState = AIOProtectBallCarrierState::GetInstance();
    Put(carrier, 0, 0);
    Put(near, 0, 500);
    Put(far, 0, 1828.8f + 1.0f);
    Put(e1, 0, 440);
    Put(e3, 0, 470); // nearer to the near opponent than e1
    Put(e2, 0, 1800);
    // Gives e2 someone to watch beforehand, so that finding nobody afterwards proves the old
    // choice was dropped.
    e2->SetPlayerToWatch(carrier); // cleared each frame
    ball->m_state = Ball::STATE_CARRIED;
    ball->m_pHolder = carrier;
    ball->ApplyPlayerInteractionPhysic(Now());
    EXPECT_EQ(e1->GetPlayerToWatch(), nullptr);
    EXPECT_EQ(e3->GetPlayerToWatch(), near);
    EXPECT_EQ(e2->GetPlayerToWatch(), nullptr) << "20 yards and 1 cm away: the scan stops before";
}

TEST_F(BallTest, PossessionOutsideTheFieldAndThePuntReturnLine)
{
    Player* returner = away->GetPlayListPlayer(0);
    // 2450 is outside the sideline at 2438.4 cm. The same spot is used for both states, so the
    // state alone makes the difference.
    Put(returner, 2450, 1000);
    ball->m_state = Ball::STATE_KICKED;
    EXPECT_FALSE(ball->PlayerGivePossession(returner)) << "a kicked ball beyond the sideline";
    ball->m_state = Ball::STATE_SNAPPED;
    EXPECT_TRUE(ball->PlayerGivePossession(returner)) << "the snap is always caught";

    gm->m_kickingKind = GameplayManager::KICKING_PUNT;
    gm->m_scrimmageLine = vdr::core::vector3df();
    // Stopped first, so that a running clock afterwards can come only from the returner's catch.
    // That catch also moves the line to his z, 2000.
    gm->m_timer.m_running = false;
    Put(returner, 100, 2000);
    ball->m_state = Ball::STATE_KICKED;
    ASSERT_TRUE(ball->PlayerGetPossession(returner));
    EXPECT_FLOAT_EQ(gm->m_scrimmageLine.Z, 2000);
    EXPECT_TRUE(gm->m_timer.m_running);

    Player* gunner = home->GetPlayListPlayer(9);
    gm->m_scrimmageLine = vdr::core::vector3df();
    Put(gunner, 100, 1500);
    ball->m_state = Ball::STATE_KICKED;
    ASSERT_TRUE(ball->PlayerGetPossession(gunner));
    EXPECT_FLOAT_EQ(gm->m_scrimmageLine.Z, 0) << "the punting team's own recovery";
}

TEST_F(BallTest, LeftOnGroundAfterADrawnDelayOnlyWithAHolder)
{
    ball->m_state = Ball::STATE_CARRIED;
    ball->m_pHolder = nullptr;
    GameRandScript::Set({1000});
    ball->LeaveOnGround(true);
    EXPECT_FALSE(AITimer::HasTimer(nullptr));
    EXPECT_EQ(ball->GetState(), Ball::STATE_CARRIED) << "no holder, no timer";

    ball->m_pHolder = qb;
    GameRandScript::Set({1000}); // 300 + 1000 % 900 = 400 ms
    ball->LeaveOnGround(true);
    ASSERT_TRUE(AITimer::HasTimer(qb));
    // The first value is what the timer counts by: 399 ms leave the 400 ms delay one short, and
    // the single millisecond after it lets the ball go and clears its holder.
    AITimer::Update({399, Now().dt, Now().frameCounter, Now().realTime});
    EXPECT_EQ(ball->GetState(), Ball::STATE_CARRIED);
    AITimer::Update({1, Now().dt, Now().frameCounter, Now().realTime});
    EXPECT_EQ(ball->GetState(), Ball::STATE_REST);
    EXPECT_EQ(ball->GetHolder(), nullptr);

    for (int32_t held : {Ball::STATE_RECOVERED, Ball::STATE_FAIR_CATCH, Ball::STATE_TOUCHBACK}) {
        ball->m_state = held;
        ball->LeaveOnGround(false);
        EXPECT_EQ(ball->GetState(), held);
    }
}
