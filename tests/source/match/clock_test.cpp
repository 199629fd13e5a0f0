/*
 * Drives the gameplay manager's clocks by hand. The fixture builds a fresh manager and a null host
 * for each test, and most tests write the play state, quarter and timers directly, call
 * UpdateClock with a 10 ms frame, and read back what changed. Current and previous play state are
 * usually set to the same value, so that the call sees no change of state. The speed ramp is
 * tested on its own and through Update, and the last test swaps in a presentation that hides the
 * snap.
 */
#include <gtest/gtest.h>

#include "match/NullMatchSeams.h"
#include "match/GameplayManager.h"
#include "match/GameplaySpeedManager.h"
#include "match/IMatchHost.h"
#include "match/Player.h"
#include "app/QBXConstants.h"

namespace
{
class ClockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Reset comes first, so that the pointer kept in gm belongs to the new manager and not to
        // one left by an earlier test.
        GameplayManager::ResetInstance();
        gm = GameplayManager::GetInstance();
        IMatchHost::Set(&host);
        Frame(10);
    }
    void TearDown() override
    {
        // The host is a member of the fixture and dies with it, so the global pointer to it has to
        // be cleared here.
        IMatchHost::Set(nullptr);
        GameplayManager::ResetInstance();
    }
    // The fields are scaled time, unscaled time, frame counter and real time; both times get the
    // same value here, so a test cannot tell which of them a clock uses.
    void Frame(int32_t dt) { now = {dt, static_cast<uint32_t>(dt), 0, 0}; }
    MatchClock now{};

    NullMatchHost host;
    GameplayManager* gm = nullptr;
};
} // namespace

TEST(GameplaySpeed, RampFromNormalToSlowInFiftyMsFrames)
{
    GameplaySpeedManager ramp;
    ramp.RampTo(QBXConstants::ANIM_SPEED_SLOW, QBXConstants::ANIM_SPEED_TRANSITION);
    // The first frame still shows normal speed, the next two each drop by about 0.2286, the fourth
    // lands on the target of 0.2 and the fifth stays there.
    const float expected[] = {1.0f, 0.7714f, 0.5429f, 0.2f, 0.2f};
    for (float e : expected) {
        ramp.Update(50);
        EXPECT_NEAR(ramp.m_current, e, 1e-3f);
    }
    // Asking for the target again starts no new ramp.
    ramp.RampTo(QBXConstants::ANIM_SPEED_SLOW, QBXConstants::ANIM_SPEED_TRANSITION);
    EXPECT_EQ(ramp.m_remaining, 0);
}

TEST_F(ClockTest, TwoMinuteWarningFallsDueAndWaitsForADeadMoment)
{
    gm->m_quarter = 1;
    gm->m_settings.quarterLength = GameSettings::QUARTER_5_MIN;
    gm->SetupQuarter();
    // The warning's values as used here: 1 is armed, 2 is due but not yet given, 0 is given or not
    // armed.
    ASSERT_EQ(gm->m_twoMinuteWarning, 1);
    // One 10 ms frame takes the clock from 120001 to 119991, across the two-minute mark, which
    // turns the warning from armed to due.
    gm->m_timer.m_gameClock = 120001;
    gm->m_timer.StartClock();
    gm->m_playState = gm->m_previousPlayState = GameplayManager::PLAY_LIVE;
    gm->UpdateClock(now);
    EXPECT_EQ(gm->m_timer.m_gameClock, 119991);
    EXPECT_EQ(gm->m_twoMinuteWarning, 2);
    EXPECT_TRUE(gm->m_timer.m_running) << "not given during a live play";

    gm->m_playState = gm->m_previousPlayState = GameplayManager::PLAY_DEAD;
    gm->UpdateClock(now);
    EXPECT_EQ(gm->m_twoMinuteWarning, 2) << "not given in play state 3";

    gm->m_playState = gm->m_previousPlayState = GameplayManager::PLAY_WAIT_SNAP;
    // Both flags are raised beforehand to show that giving the warning clears them.
    gm->m_userTimeoutCalled = gm->m_cpuTimeoutCalled = true;
    gm->UpdateClock(now);
    EXPECT_EQ(gm->m_twoMinuteWarning, 0);
    EXPECT_FALSE(gm->m_timer.m_running);
    EXPECT_TRUE(gm->m_timer.m_timeoutActive);
    EXPECT_EQ(gm->m_timer.m_playClock, 60000);
    EXPECT_EQ(host.GetPendingRequest(), 1);
    EXPECT_FALSE(gm->m_userTimeoutCalled || gm->m_cpuTimeoutCalled);
}

TEST_F(ClockTest, WarningIsNotArmedInTwoMinutePeriodsOrOddQuarters)
{
    // Quarters count from 0, so these are the first, the third and the first overtime.
    for (int q : {0, 2, 4}) {
        gm->m_quarter = q;
        gm->m_settings.quarterLength = GameSettings::QUARTER_5_MIN;
        // Zeroed by hand so that a value other than 0 could come only from the SetupQuarter call
        // below.
        gm->m_twoMinuteWarning = 0;
        gm->SetupQuarter();
        EXPECT_EQ(gm->m_twoMinuteWarning, 0) << q;
    }
    gm->m_quarter = 3;
    // A two-minute period starts at 120000, already on the mark, so there is nothing to warn of.
    gm->m_settings.quarterLength = GameSettings::QUARTER_2_MIN;
    gm->SetupQuarter();
    EXPECT_EQ(gm->m_twoMinuteWarning, 0);
    EXPECT_EQ(gm->m_timer.m_gameClock, 120000);
}

TEST_F(ClockTest, PlayClockRunningOutGivesADelayPenaltyOnlyWhileGameTimeIsLeft)
{
    gm->m_playState = gm->m_previousPlayState = GameplayManager::PLAY_WAIT_SNAP;
    gm->m_timer.m_gameClock = 50000;
    // Less than one frame is left, so a single update runs the play clock out.
    gm->m_timer.m_playClock = 5;
    gm->m_timer.m_playClockRunning = true;
    gm->UpdateClock(now);
    EXPECT_EQ(gm->m_playResult, GameplayManager::RESULT_DELAY_OF_GAME);
    EXPECT_FALSE(gm->m_timer.m_playClockRunning);

    gm->m_playResult = GameplayManager::RESULT_NONE;
    // The play clock is again out and running, but with no game time left the result must stay at
    // RESULT_NONE, checked as -1.
    gm->m_timer.m_gameClock = 0;
    gm->m_periodOver = true;
    gm->m_timer.m_playClock = 0;
    gm->m_timer.m_playClockRunning = true;
    gm->UpdateClock(now);
    EXPECT_EQ(gm->m_playResult, -1);
}

TEST_F(ClockTest, PeriodEndsOnlyOnceThePlayAndAnyTryAreOver)
{
    gm->SetupQuarter();
    // The 10 ms frame is longer than the time left; the clock has to stop at 0 and not go to -5.
    gm->m_timer.m_gameClock = 5;
    gm->m_timer.StartClock();
    gm->m_playState = gm->m_previousPlayState = GameplayManager::PLAY_LIVE;
    gm->m_nextPlayKind = GameplayManager::KIND_SCRIMMAGE;
    gm->UpdateClock(now);
    EXPECT_EQ(gm->m_timer.m_gameClock, 0);
    EXPECT_EQ(gm->m_playState, GameplayManager::PLAY_LIVE) << "the play goes on";

    gm->m_playState = GameplayManager::PLAY_DEAD;
    gm->m_nextPlayKind = GameplayManager::KIND_TRY;
    gm->UpdateClock(now);
    EXPECT_EQ(gm->m_playState, GameplayManager::PLAY_DEAD) << "a try is always played";

    // The scrimmage play is over and no try follows, so this update may close the period and move
    // the quarter on to 1.
    gm->m_nextPlayKind = GameplayManager::KIND_KICKOFF;
    gm->m_playKind = GameplayManager::KIND_SCRIMMAGE;
    gm->UpdateClock(now);
    EXPECT_EQ(gm->m_playState, GameplayManager::PLAY_PERIOD_OVER);
    EXPECT_TRUE(gm->m_periodOver);
    EXPECT_EQ(gm->m_quarter, 1);
    EXPECT_EQ(host.GetPendingRequest(), -1);
}

TEST_F(ClockTest, QuarterOverDecidesNextPeriodOrGameOver)
{
    // The quarter is the one that has just ended, counted from 0: 3 is the fourth quarter and 4
    // the first overtime. The number goes up by one even when the game is over.
    struct Case
    {
        int quarter, mode, home, away;
        bool gameOver;
    } cases[] = {
        {1, GameplayManager::MODE_SINGLE, 0, 7, false},
        {3, GameplayManager::MODE_SINGLE, 14, 14, false}, // tied: one overtime period
        {3, GameplayManager::MODE_SINGLE, 14, 10, true},
        {4, GameplayManager::MODE_SINGLE, 14, 14, true},   // still tied: a tie
        {4, GameplayManager::MODE_PLAYOFF, 14, 14, false}, // a playoff plays on
        {5, GameplayManager::MODE_PLAYOFF, 14, 14, false},
    };
    for (const Case& c : cases) {
        gm->m_quarter = c.quarter;
        gm->m_gameMode = c.mode;
        gm->m_sides[0].score = c.home;
        gm->m_sides[1].score = c.away;
        // Set again for each case, because a case that ends the game leaves it false.
        gm->m_matchInProgress = true;
        gm->QuarterOver();
        EXPECT_EQ(gm->m_quarter, c.quarter + 1);
        EXPECT_EQ(gm->m_playState, c.gameOver ? GameplayManager::PLAY_GAME_OVER : GameplayManager::PLAY_PERIOD_OVER)
            << "quarter " << c.quarter << " mode " << c.mode;
        EXPECT_EQ(gm->m_matchInProgress, !c.gameOver);
    }
}

TEST_F(ClockTest, SetupQuarterGivesTimeoutsAndTheKickOffSide)
{
    // With side 1 as the coin toss side, it kicks off in quarters 0 and 4, and side 0 in quarters
    // 2 and 5. Time-outs go to 3 at the start of each half and to 1 in overtime; quarters 1 and 3
    // leave them alone.
    struct Case
    {
        int quarter;
        int timeouts;
        int kicking; // -1: the play flow continues
    } cases[] = {{0, 3, 1}, {1, 2, -1}, {2, 3, 0}, {3, 2, -1}, {4, 1, 1}, {5, 1, 0}};
    for (const Case& c : cases) {
        gm->m_coinTossSide = 1;
        gm->m_offence = 0;
        gm->m_defence = 1;
        gm->m_nextPlayKind = GameplayManager::KIND_SCRIMMAGE;
        // Two differs from both refill values, 3 and 1, so an expected 2 proves that the count was
        // kept.
        gm->m_userTimeouts = gm->m_cpuTimeouts = 2;
        gm->m_quarter = c.quarter;
        gm->m_periodOver = true;
        gm->SetupQuarter();
        EXPECT_FALSE(gm->m_periodOver);
        EXPECT_FALSE(gm->m_timer.m_running);
        EXPECT_EQ(gm->m_playState, GameplayManager::PLAY_DEAD);
        EXPECT_EQ(gm->m_userTimeouts, c.timeouts) << c.quarter;
        EXPECT_EQ(gm->m_cpuTimeouts, c.timeouts) << c.quarter;
        if (c.kicking < 0) {
            EXPECT_EQ(gm->m_nextPlayKind, GameplayManager::KIND_SCRIMMAGE) << c.quarter;
            continue;
        }
        EXPECT_EQ(gm->m_defence, c.kicking) << c.quarter;
        EXPECT_EQ(gm->m_offence, 1 - c.kicking) << c.quarter;
        EXPECT_EQ(gm->m_nextOffence, 1 - c.kicking);
        EXPECT_EQ(gm->m_nextPlayKind, GameplayManager::KIND_KICKOFF);
    }
}

TEST_F(ClockTest, SnapKeepsTheActivePostOnlyWhenComingFromTheWaitForTheSnap)
{
    Player p;
    p.m_nRole = GameplayManager::ROLE_CORNERBACK;
    gm->m_pActivePlayer = &p;
    gm->m_playState = GameplayManager::PLAY_LIVE;
    gm->m_previousPlayState = GameplayManager::PLAY_KICK_SETUP;
    gm->UpdateClock(now);
    EXPECT_EQ(gm->m_lastActiveRole, -2) << "a kick is no snap of the user's post";
    gm->m_previousPlayState = GameplayManager::PLAY_WAIT_SNAP;
    gm->UpdateClock(now);
    EXPECT_EQ(gm->m_lastActiveRole, GameplayManager::ROLE_CORNERBACK);
    EXPECT_EQ(gm->m_lastActiveRank, 0);
    // The player is a local of this test while the manager lives until TearDown, so the pointer
    // must not outlast him.
    gm->m_pActivePlayer = nullptr;
}

TEST_F(ClockTest, UpdateKeepsItsFrameAndReturnsTheTimeScaleTheMatchAsksFor)
{
    GameplaySpeedManager* speed = GameplaySpeedManager::GetInstance();
    // The fixture resets only the gameplay manager; the speed manager is a separate singleton, so
    // this test resets it before and after use.
    speed->Reset();
    // The ramp takes 100 ms: the 200 ms of unscaled time below finish it, while the 7 ms of scaled
    // time would not.
    speed->RampTo(0.2f, 100);
    gm->m_timeScaleFactor = 0.5f;
    gm->m_playState = GameplayManager::PLAY_NONE;

    // A full frame steps the speed ramp by the unscaled time and asks for the
    // ramp's speed times the match's factor.
    EXPECT_EQ(gm->Update({7, 200, 3, 1000}, false), 0.5f * 0.2f);
    const MatchClock& played = gm->LastFrame();
    EXPECT_EQ(played.dtScaled, 7);
    EXPECT_EQ(played.dt, 200u);
    EXPECT_EQ(played.frameCounter, 3u);
    EXPECT_EQ(played.realTime, 1000u);

    // A play-call frame keeps the scale asked for last but is still the frame played.
    speed->RampTo(1.0f, 100);
    EXPECT_EQ(gm->Update({0, 50, 4, 1200}, true), 0.5f * 0.2f);
    EXPECT_EQ(gm->LastFrame().frameCounter, 4u);
    // A ramp to 1.0 was asked for and 50 ms went by, yet the speed has not moved: a play-call
    // frame does not step the ramp.
    EXPECT_EQ(speed->m_current, 0.2f);
    speed->Reset();
}

namespace
{
//! The TV presentation up before the snap, covering the user's snap button.
class PresentationUp : public NullMatchPresentation
{
public:
    bool IsTVPresentationShown() const override { return true; }
};
} // namespace

TEST_F(ClockTest, ThePlayClockStandsWhileThePresentationHidesTheUsersSnap)
{
    PresentationUp up;
    IMatchPresentation::Set(&up);
    struct Case
    {
        int32_t playState, offence;
        bool runs;
    } cases[] = {
        {GameplayManager::PLAY_WAIT_SNAP, 0, false}, // the user attacks: he cannot snap
        {GameplayManager::PLAY_WAIT_SNAP, 1, true},  // the computer snaps when it will
        {GameplayManager::PLAY_DEAD, 0, true},
    };
    gm->m_userSide = 0;
    gm->m_timer.m_gameClock = 50000;
    for (const Case& c : cases) {
        gm->m_playState = gm->m_previousPlayState = c.playState;
        gm->m_offence = c.offence;
        // Refilled for each case; a running clock loses one 10 ms frame and reads 19990.
        gm->m_timer.m_playClock = 20000;
        gm->m_timer.m_playClockRunning = true;
        gm->UpdateClock(now);
        EXPECT_EQ(gm->m_timer.m_playClock, c.runs ? 19990 : 20000) << c.playState << " " << c.offence;
    }
    // The presentation is a local object, so the global pointer is cleared before it goes out of
    // scope.
    IMatchPresentation::Set(nullptr);
}
