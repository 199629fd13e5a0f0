#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "match/NullMatchSeams.h"
#include "match/IMatchHost.h"
#include "MatchFixture.h"
#include "match/PlayCaller.h"
#include "app/QBXConstants.h"
#include "match/Tackle.h"
#include "HumanSteering.h"

using vdr::core::vector3df;

namespace
{
constexpr float GOAL = QBXConstants::FIELD_Z_HIGHER_LIMIT;
constexpr float YARD = 91.44f;
} // namespace

//! The home side (the user's, attacking +z) has the ball against the away
//! defence; the manager's own set-up places the play.
class Rules : public MatchFixture
{
protected:
    void SetUp() override
    {
        MatchFixture::SetUp();
        IMatchHost::Set(&host);
        gm->m_timer.StartPeriod(300000);
    }
    void TearDown() override
    {
        IMatchHost::Set(nullptr);
        MatchFixture::TearDown();
    }

    //! A play of the kind from the line: home formation and play against away's.
    void Setup(int kind, float lineZ, int hf = 0, int hp = 0, int af = 20, int ap = 0)
    {
        gm->m_playKind = kind;
        gm->m_scrimmageLine = vector3df(0, 0, lineZ);
        gm->m_nextOffence = gm->m_offence;
        gm->InitFirstPlay();
        gm->SetupPlay(hf, hp, af, ap, Now());
    }

    //! The ball held at z by the player; the play ends in the given state.
    void EndWithCarrier(Player* p, float z, int playState)
    {
        p->m_vPosition = vector3df(0, 0, z);
        ball->m_state = Ball::STATE_CARRIED;
        ball->m_pHolder = ball->m_pLastHolder = p;
        gm->m_playState = playState;
        gm->PlayOver(false, 0);
    }

    void EndWithBall(int ballState)
    {
        ball->m_state = ballState;
        ball->m_pHolder = nullptr;
        gm->m_playState = GameplayManager::PLAY_DEAD;
        gm->PlayOver(false, 0);
    }

    Player* Role(Team* t, int role, int n = 0) { return t->GetPlayerOfRole(role, n); }

    NullMatchHost host;
};

TEST_F(Rules, TouchdownThenTryByRunThenKickOffToTheOtherSide)
{
    Setup(GameplayManager::KIND_SCRIMMAGE, 2000);
    EndWithCarrier(Role(home, Player::ROLE_QB), GOAL + 100, GameplayManager::PLAY_TOUCHDOWN);
    EXPECT_EQ(gm->m_sides[0].score, 6);
    EXPECT_EQ(gm->m_playResult, GameplayManager::RESULT_TOUCHDOWN);
    EXPECT_EQ(gm->m_nextPlayKind, GameplayManager::KIND_TRY);
    EXPECT_EQ(gm->m_nextOffence, 0);
    EXPECT_EQ(gm->m_playRating, 3);
    EXPECT_FLOAT_EQ(gm->m_playGain, 28.0f) << "2572 cm, 28.14 yards, as whole yards";

    gm->PrepareNextPlay();
    Setup(GameplayManager::KIND_TRY, 0);
    EXPECT_FLOAT_EQ(gm->m_scrimmageLine.Z, 4297.68f);
    EXPECT_EQ(gm->m_playState, GameplayManager::PLAY_KICK_SETUP);
    EXPECT_EQ(gm->m_kickingKind, GameplayManager::KICKING_NONE) << "formation 0 has no kicker";
    EndWithCarrier(Role(home, Player::ROLE_QB), GOAL + 50, GameplayManager::PLAY_TOUCHDOWN);
    EXPECT_EQ(gm->m_sides[0].score, 8);
    EXPECT_EQ(gm->m_playResult, GameplayManager::RESULT_TRY);
    EXPECT_EQ(gm->m_nextPlayKind, GameplayManager::KIND_KICKOFF);
    EXPECT_EQ(gm->m_nextOffence, 1);
}

TEST_F(Rules, FailedTriesAndKickedTriesAlwaysLeadToAKickOff)
{
    // A try stopped short, and a try fumbled and kept by the offence: the
    // ball never stays with the scoring side for a play from scrimmage.
    for (bool fumbled : {false, true}) {
        Setup(GameplayManager::KIND_TRY, 0);
        gm->m_ballWasLoose = fumbled;
        EndWithCarrier(Role(home, Player::ROLE_QB), 4000, GameplayManager::PLAY_DEAD);
        EXPECT_EQ(gm->m_nextPlayKind, GameplayManager::KIND_KICKOFF) << fumbled;
        EXPECT_EQ(gm->m_nextOffence, 1) << fumbled;
        EXPECT_EQ(gm->m_sides[0].score, 0);
    }
    const struct
    {
        int ballState;
        int points;
        bool changed;
    } kicks[] = {{Ball::STATE_FIELD_GOAL_GOOD, 1, false}, {Ball::STATE_KICK_MISSED, 0, true}};
    for (const auto& k : kicks) {
        gm->m_sides[0].score = 0;
        Setup(GameplayManager::KIND_TRY, 0, 34, 1, 37, 0);
        EXPECT_EQ(gm->m_kickingKind, GameplayManager::KICKING_FIELD_GOAL);
        EndWithBall(k.ballState);
        EXPECT_EQ(gm->m_sides[0].score, k.points);
        EXPECT_EQ(gm->m_playResult, GameplayManager::RESULT_KICKED_TRY);
        EXPECT_EQ(gm->m_possessionChanged, k.changed);
        EXPECT_EQ(gm->m_nextPlayKind, GameplayManager::KIND_KICKOFF);
        EXPECT_EQ(gm->m_nextOffence, 1);
    }
}

TEST_F(Rules, SafetyGivesTwoPointsAndAFreeKickByTheConcedingSide)
{
    Setup(GameplayManager::KIND_SCRIMMAGE, -4000);
    EndWithCarrier(Role(home, Player::ROLE_QB), -GOAL - 100, GameplayManager::PLAY_SAFETY);
    EXPECT_EQ(gm->m_sides[1].score, 2);
    EXPECT_EQ(gm->m_playResult, GameplayManager::RESULT_SAFETY);
    EXPECT_EQ(gm->m_nextPlayKind, GameplayManager::KIND_KICKOFF);
    EXPECT_EQ(gm->m_nextOffence, 1) << "the scoring side receives the free kick";
    gm->PrepareNextPlay();
    EXPECT_EQ(gm->m_defence, 0) << "the conceding side kicks";
}

TEST_F(Rules, InterceptionDownedInTheOwnEndZoneIsATouchbackAtTheTwenty)
{
    Setup(GameplayManager::KIND_SCRIMMAGE, 3000);
    // The away side defends the +z goal: its own end zone is beyond +4572.
    Player* cb = Role(away, Player::ROLE_CB);
    EndWithCarrier(cb, GOAL + 300, GameplayManager::PLAY_SAFETY);
    EXPECT_EQ(gm->m_playState, GameplayManager::PLAY_TOUCHBACK);
    EXPECT_EQ(gm->m_playResult, GameplayManager::RESULT_TOUCHBACK);
    EXPECT_EQ(gm->m_nextOffence, 1);
    EXPECT_EQ(gm->m_down, 1);
    EXPECT_FLOAT_EQ(gm->m_scrimmageLine.Z, 2743.2f);
    EXPECT_FLOAT_EQ(gm->m_firstDownZ, 2743.2f - 914.4f) << "first-down line towards the new offence's goal";
    EXPECT_EQ(gm->m_sides[0].score + gm->m_sides[1].score, 0);
}

// A punt the receiving side downs in its end zone gives it the ball at its
// 20 with a first down, whatever down the punt was: the touchback's rule
// decides who has the ball, not the downs (a fourth-down punt was a
// turnover on downs, rated -2 and groaned at; an earlier one left the ball
// with the punting side, 40 yards behind its first-down line).
TEST_F(Rules, APuntDownedForATouchbackIsTheReceiversFirstDownAtTheirTwentyOnAnyDown)
{
    for (int down : {2, 4}) {
        SCOPED_TRACE("down " + std::to_string(down));
        Setup(GameplayManager::KIND_SCRIMMAGE, -1000, 35, 1, 20, 0);
        ASSERT_EQ(gm->m_kickingKind, GameplayManager::KICKING_PUNT);
        gm->m_down = down;
        Player* returner = Role(away, Player::ROLE_SS);
        ASSERT_NE(returner, nullptr);
        returner->m_vPosition = vector3df(0, 0, GOAL + 300);
        ball->m_pHolder = ball->m_pLastHolder = returner;
        ball->Touchback();
        gm->m_playState = GameplayManager::PLAY_TOUCHBACK;
        gm->PlayOver(false, 0);
        EXPECT_EQ(gm->m_playResult, GameplayManager::RESULT_TOUCHBACK);
        EXPECT_EQ(gm->m_nextOffence, 1);
        EXPECT_EQ(gm->m_nextPlayKind, GameplayManager::KIND_SCRIMMAGE);
        EXPECT_EQ(gm->m_down, 1);
        EXPECT_FALSE(gm->m_possessionChanged) << "no turnover on downs";
        EXPECT_EQ(gm->m_playRating, 0);
        EXPECT_FLOAT_EQ(gm->m_scrimmageLine.Z, 2743.2f);
        EXPECT_FLOAT_EQ(gm->m_firstDownZ, 2743.2f - 914.4f);
    }
}

// The rules that leave no rating of their own rate the play 0, whatever the
// play before was rated (the rating and the play maker pick the
// celebration); a fair catch on a kick-off is the kick-off's result; a ball
// recovered and downed by contact is spotted where he was downed, as a
// downed carrier's is.
TEST_F(Rules, EachBallStatesRuleSetsItsOwnResultSpotAndRating)
{
    // A punt out of bounds after a touchdown rated 3.
    Setup(GameplayManager::KIND_SCRIMMAGE, -1000, 35, 1, 20, 0);
    gm->m_playRating = 3;
    gm->m_pPlayMaker = home->GetPlayListPlayer(0);
    EndWithBall(Ball::STATE_KICK_OUT);
    EXPECT_EQ(gm->m_playResult, GameplayManager::RESULT_PUNT);
    EXPECT_EQ(gm->m_playRating, 0);
    EXPECT_EQ(gm->m_pPlayMaker, nullptr);

    // A kick-off fair-caught by the receiving side (the offence of a kick-off).
    gm->m_offence = 0;
    gm->m_defence = 1;
    Setup(GameplayManager::KIND_KICKOFF, 0);
    ball->m_vPosition = vector3df(0, 0, 2000);
    EndWithBall(Ball::STATE_FAIR_CATCH);
    EXPECT_EQ(gm->m_playResult, GameplayManager::RESULT_KICK_RETURN);
    EXPECT_EQ(gm->m_nextOffence, 0);
    EXPECT_EQ(gm->m_playRating, 0);
    EXPECT_FLOAT_EQ(gm->m_scrimmageLine.Z, GameplayManager::YardSpot(2000));

    // A fumble the offence recovers, its recoverer downed at 1000 and carried on to 1500.
    Setup(GameplayManager::KIND_SCRIMMAGE, 0);
    Player* rb = Role(home, Player::ROLE_QB);
    gm->m_ballWasLoose = true;
    gm->m_pFumbler = rb;
    gm->m_fumbleZ = 500;
    ball->m_bCarrierDown = true;
    ball->m_fDeadBallSpot = 1000;
    rb->m_vPosition = vector3df(0, 0, 1500);
    ball->m_state = Ball::STATE_RECOVERED;
    ball->m_pHolder = ball->m_pLastHolder = rb;
    gm->m_playState = GameplayManager::PLAY_DEAD;
    gm->PlayOver(false, 0);
    EXPECT_EQ(gm->m_playResult, GameplayManager::RESULT_FUMBLE);
    EXPECT_FLOAT_EQ(gm->m_scrimmageLine.Z, GameplayManager::YardSpot(1000));
}

TEST_F(Rules, DownsDistanceAndTurnoverOnDowns)
{
    Setup(GameplayManager::KIND_SCRIMMAGE, 0);
    Player* rb = Role(home, Player::ROLE_QB);
    // 300 cm (3.28 yards) is spotted on the 3-yard mark: 7 yards to go.
    EndWithCarrier(rb, 300, GameplayManager::PLAY_DEAD);
    EXPECT_EQ(gm->m_down, 2);
    EXPECT_EQ(gm->m_playResult, GameplayManager::RESULT_RUN);
    EXPECT_FLOAT_EQ(gm->m_playGain, 3.0f);
    EXPECT_FLOAT_EQ(gm->m_scrimmageLine.Z, 3 * YARD);
    EXPECT_FLOAT_EQ(gm->m_distance, 640.0f);
    EXPECT_EQ(gm->YardsToGo(), 7);
    EXPECT_FALSE(gm->m_possessionChanged);

    gm->m_down = 4;
    EndWithCarrier(rb, 400, GameplayManager::PLAY_DEAD);
    EXPECT_EQ(gm->m_down, 1);
    EXPECT_TRUE(gm->m_possessionChanged);
    EXPECT_EQ(gm->m_nextOffence, 1);
    EXPECT_FLOAT_EQ(gm->m_scrimmageLine.Z, 4 * YARD);
    EXPECT_FLOAT_EQ(gm->m_firstDownZ, 4 * YARD - 914.4f);

    // A gain through the first-down line is a first down with a new line.
    Setup(GameplayManager::KIND_SCRIMMAGE, 0);
    gm->m_down = 3;
    EndWithCarrier(rb, 1000, GameplayManager::PLAY_DEAD);
    EXPECT_EQ(gm->m_down, 1);
    EXPECT_EQ(gm->m_nextOffence, 0);
    EXPECT_FLOAT_EQ(gm->m_firstDownZ, 21 * YARD);
    EXPECT_EQ(home->GetStats()->spare, 1) << "first downs are counted";
}

// The passer downed by contact behind his line is sacked for the yards lost;
// downed beyond it, he ran: the banner must not read a gain as a sack.
TEST_F(Rules, APasserDownedBehindHisLineIsSackedAndBeyondItRan)
{
    const struct
    {
        float downedAt;
        int result;
        float gain;
    } cases[] = {{-3 * YARD - 20, GameplayManager::RESULT_SACK, 3},
                 {-10, GameplayManager::RESULT_SACK, 0},
                 {2 * YARD + 10, GameplayManager::RESULT_RUN, 2}};
    for (const auto& c : cases) {
        Setup(GameplayManager::KIND_SCRIMMAGE, 0);
        Player* qb = Role(home, Player::ROLE_QB);
        qb->m_nAssignment = Player::ASSIGN_PASSER;
        ball->m_bCarrierDown = true;
        ball->m_fDeadBallSpot = c.downedAt;
        EndWithCarrier(qb, c.downedAt, GameplayManager::PLAY_DEAD);
        EXPECT_EQ(gm->m_playResult, c.result) << c.downedAt;
        EXPECT_FLOAT_EQ(gm->m_playGain, c.gain) << c.downedAt;
        ball->m_bCarrierDown = false;
    }
}

// The yards of a play count once, where the statistics page adds them up: a
// sack's loss off the passer's passing yards (and kept as his sack yards,
// which his season gives back), a fumble the offence kept as
// the fumbler's run to the new spot, one it lost as his run to where the ball
// came loose, and neither fumble as an interception on either side.
TEST_F(Rules, ASackCountsOffThePassingAndAFumbleAsTheRunItEnded)
{
    enum
    {
        SACK,
        KEPT,
        LOST
    };
    const struct
    {
        int play;
        float endAt;
        float passing, rushing;
        int rushes;
    } cases[] = {{SACK, -3 * YARD - 20, -3, 0, 0}, {KEPT, 4 * YARD + 10, 0, 4, 1}, {LOST, 1 * YARD, 0, 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.play);
        Setup(GameplayManager::KIND_SCRIMMAGE, 0);
        Player* qb = Role(home, Player::ROLE_QB);
        Player* tb = Role(home, Player::ROLE_TB);
        Player* cb = Role(away, Player::ROLE_CB);
        ASSERT_TRUE(qb && tb && cb && qb->m_pStats && tb->m_pStats && cb->m_pStats);
        *qb->m_pStats = PlayerStats();
        *tb->m_pStats = PlayerStats();
        *cb->m_pStats = PlayerStats();
        std::fill(std::begin(home->GetStats()->sackYards), std::end(home->GetStats()->sackYards), 0.0f);
        if (c.play == SACK) {
            qb->m_nAssignment = Player::ASSIGN_PASSER;
            ball->m_bCarrierDown = true;
            ball->m_fDeadBallSpot = c.endAt;
            EndWithCarrier(qb, c.endAt, GameplayManager::PLAY_DEAD);
            ball->m_bCarrierDown = false;
            EXPECT_EQ(gm->m_playResult, GameplayManager::RESULT_SACK);
        } else {
            // The tailback drops the ball 2 yards on.
            ball->m_pLastHolder = tb;
            ball->m_state = Ball::STATE_LOOSE;
            ball->m_vPosition = vector3df(0, 0, 2 * YARD);
            gm->m_playState = GameplayManager::PLAY_LIVE;
            gm->Update(Now(), false);
            EXPECT_EQ(gm->m_pFumbler, tb);
            EndWithCarrier(c.play == KEPT ? tb : cb, c.endAt, GameplayManager::PLAY_DEAD);
            EXPECT_EQ(gm->m_playResult, GameplayManager::RESULT_FUMBLE);
        }
        const Player* runner = c.play == SACK ? qb : tb;
        EXPECT_FLOAT_EQ(qb->m_pStats->passingYards, c.passing);
        EXPECT_FLOAT_EQ(home->GetStats()->sackYards[qb->m_nRosterIndex], -c.passing);
        EXPECT_EQ(qb->m_pStats->passAttempts, 0);
        EXPECT_EQ(qb->m_pStats->interceptionsThrown, 0);
        EXPECT_FLOAT_EQ(runner->m_pStats->rushingYards, c.rushing);
        EXPECT_EQ(runner->m_pStats->rushingAttempts, c.rushes);
        EXPECT_EQ(cb->m_pStats->interceptions, 0);
    }
}

TEST_F(Rules, FirstDownNearTheGoalAndSpotsBeyondAGoalLine)
{
    // First down at the opponent's 5: the line is the goal line, 5 yards to go.
    gm->m_scrimmageLine.Z = GOAL - 5 * YARD;
    gm->m_nextOffence = 0;
    gm->InitFirstPlay();
    EXPECT_FLOAT_EQ(gm->m_firstDownZ, GOAL);
    EXPECT_FLOAT_EQ(gm->m_distance, 457.0f);

    // A spot beyond a goal line is put on the 1-yard line.
    Setup(GameplayManager::KIND_SCRIMMAGE, -4000);
    ball->m_bCarrierDown = true;
    ball->m_fDeadBallSpot = -4600;
    EndWithCarrier(Role(home, Player::ROLE_QB), -4000, GameplayManager::PLAY_DEAD);
    EXPECT_FLOAT_EQ(gm->m_scrimmageLine.Z, -GOAL + YARD);
}

// A spot is the nearest yard line; half way between two it goes to the one
// nearer midfield in either half, and never nearer a goal than its 1-yard line.
TEST(YardSpot, TheNearestYardLineHalfYardsTowardMidfieldInBothHalves)
{
    const struct
    {
        float z, yards;
    } cases[] = {{0, 0},
                 {10 * YARD, 10},
                 {10.4f * YARD, 10},
                 {10.6f * YARD, 11},
                 {10.5f * YARD, 10},
                 {-10.5f * YARD, -10},
                 {-10.6f * YARD, -11},
                 {48.6f * YARD, 49},
                 {49.6f * YARD, 49},
                 {-GOAL, -49}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(GameplayManager::YardSpot(c.z), c.yards * YARD) << c.z;
}

TEST_F(Rules, MissedFieldGoalFromTheFifteenAndFromTheThirty)
{
    const struct
    {
        float yardsOut;
        float nextLine;
    } cases[] = {{15, GOAL - 15 * YARD}, {30, 2743.2f}};
    for (const auto& c : cases) {
        Setup(GameplayManager::KIND_SCRIMMAGE, GOAL - c.yardsOut * YARD, 34, 1, 37, 0);
        ASSERT_EQ(gm->m_kickingKind, GameplayManager::KICKING_FIELD_GOAL);
        EndWithBall(Ball::STATE_KICK_MISSED);
        EXPECT_EQ(gm->m_playResult, GameplayManager::RESULT_FIELD_GOAL);
        EXPECT_TRUE(gm->m_possessionChanged);
        EXPECT_EQ(gm->m_nextOffence, 1);
        EXPECT_EQ(gm->m_nextPlayKind, GameplayManager::KIND_SCRIMMAGE);
        EXPECT_NEAR(gm->m_scrimmageLine.Z, c.nextLine, 1e-2f) << c.yardsOut;
    }
}

TEST_F(Rules, OvertimeFieldGoalEndsTheGameAtOnce)
{
    gm->m_quarter = 4;
    gm->m_sides[0].score = gm->m_sides[1].score = 14;
    Setup(GameplayManager::KIND_SCRIMMAGE, 2000, 34, 1, 37, 0);
    gm->m_timer.m_gameClock = 200000;
    EndWithBall(Ball::STATE_FIELD_GOAL_GOOD);
    EXPECT_EQ(gm->m_sides[0].score, 17);
    EXPECT_EQ(gm->m_playState, GameplayManager::PLAY_GAME_OVER);
    EXPECT_FALSE(gm->m_matchInProgress);
}

TEST_F(Rules, FiveYardPenaltyTakesHalfTheDistanceNearTheGoal)
{
    // From the 3 half the distance, 1.5 yards, is spotted on the 2 (half a
    // yard goes toward midfield); from the 5 the goal line becomes the 1.
    const struct
    {
        float line;
        float spot;
    } cases[] = {{0, -457.2f}, {-GOAL + 3 * YARD, -GOAL + 2 * YARD}, {-GOAL + 5 * YARD, -GOAL + YARD}};
    for (const auto& c : cases) {
        Setup(GameplayManager::KIND_SCRIMMAGE, c.line);
        gm->m_down = 2;
        gm->ApplyDelayedPenalty();
        EXPECT_EQ(gm->m_playResult, GameplayManager::RESULT_DELAY_OF_GAME);
        EXPECT_EQ(gm->m_playState, GameplayManager::PLAY_DEAD);
        EXPECT_NEAR(gm->m_scrimmageLine.Z, c.spot, 1e-2f) << c.line;
        EXPECT_EQ(gm->m_down, 2) << "the down is replayed";
        EXPECT_EQ(gm->m_nextOffence, 0);
    }
    // Against the defence, a penalty reaching the line is a first down.
    Setup(GameplayManager::KIND_SCRIMMAGE, 0);
    gm->m_firstDownZ = 400;
    gm->m_down = 3;
    gm->ApplyPenalty(away, GameplayManager::RESULT_OFFSIDE);
    EXPECT_FLOAT_EQ(gm->m_scrimmageLine.Z, 457.2f);
    EXPECT_EQ(gm->m_down, 1);
    EXPECT_FLOAT_EQ(gm->m_firstDownZ, 457.2f + 914.4f);
}

TEST_F(Rules, KickOffPlacesTheTeeAndTheReceivers)
{
    // Home (direction +1) kicks: away receives and is the kick-off's offence.
    gm->m_offence = 1;
    gm->m_defence = 0;
    gm->m_playKind = GameplayManager::KIND_KICKOFF;
    gm->SetupPlay(33, 0, 32, 0, Now());
    EXPECT_EQ(gm->m_playState, GameplayManager::PLAY_KICK_SETUP);
    EXPECT_FLOAT_EQ(gm->m_scrimmageLine.Z, -1828.8f);
    EXPECT_FLOAT_EQ(ball->m_vPosition.Z, -1828.8f);
    EXPECT_EQ(ball->GetHolder(), Role(home, Player::ROLE_K));
    EXPECT_EQ(ball->GetState(), Ball::STATE_SNAP_SET);
    float nearest = 1e9f;
    for (int i = 0; i < 11; ++i)
        nearest = std::min(nearest, away->GetPlayListPlayer(i)->m_vPosition.Z);
    EXPECT_GE(nearest, -457.2f - 1e-2f) << "receivers line up from their line";
    EXPECT_EQ(gm->m_pActivePlayer, Role(home, Player::ROLE_K)) << "the user kicks: he controls the kicker";

    // A kick-off out of bounds: the receivers' 40.
    EndWithBall(Ball::STATE_KICK_OUT);
    EXPECT_EQ(gm->m_playResult, GameplayManager::RESULT_KICKOFF_DEAD);
    EXPECT_FLOAT_EQ(gm->m_scrimmageLine.Z, 914.4f);
    EXPECT_EQ(gm->m_nextOffence, 1);
}

TEST_F(Rules, PuntToTheUserWithoutReturnerPutsOneDeep)
{
    gm->m_offence = 1;
    gm->m_defence = 0;
    gm->m_playKind = GameplayManager::KIND_SCRIMMAGE;
    gm->m_scrimmageLine = vector3df(150, 0, 0);
    gm->SetupPlay(20, 0, 35, 1, Now());
    ASSERT_EQ(gm->m_kickingKind, GameplayManager::KICKING_PUNT);
    const vector3df deep(gm->m_scrimmageLine.X, 0, -3474.72f);
    int placed = 0;
    for (int i = 0; i < 11; ++i) {
        Player* p = home->GetPlayListPlayer(i);
        if (p->m_vPosition.getDistanceFrom(deep) < 1) {
            ++placed;
            EXPECT_TRUE(p->IsRole(Player::ROLE_SS) || p->IsRole(Player::ROLE_CB));
            EXPECT_LT(p->m_vSpeed.getLengthSQ(), QBXConstants::IGNORED_SPEED_LIMIT_SQ);
        }
    }
    EXPECT_EQ(placed, 1);
}

TEST_F(Rules, UserDefenderSelectionKeepsRoleAndRankAndCycles)
{
    gm->m_offence = 1;
    gm->m_defence = 0;
    Setup(GameplayManager::KIND_SCRIMMAGE, 0, 20, 0, 0, 0);
    ASSERT_EQ(gm->m_activablePlayers.size(), 11u);
    Player* first = gm->m_pActivePlayer;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsRole(Player::ROLE_LE) || first->IsRole(Player::ROLE_DL) || first->IsRole(Player::ROLE_RE));
    const auto& list = gm->m_activablePlayers;
    for (size_t i = 1; i < list.size(); ++i) {
        const bool lbA = list[i - 1]->IsLineBacker(), lbB = list[i]->IsLineBacker();
        EXPECT_TRUE(lbA == lbB ? list[i - 1]->m_vPosition.X <= list[i]->m_vPosition.X : !lbA)
            << "non-linebackers first, each group by x";
    }

    // Cycling: C -> D -> ... wraps to A, and back.
    const size_t n = list.size();
    gm->SetActivePlayer(list[n - 2]);
    gm->SelectNextPlayer(false, Now());
    EXPECT_EQ(gm->m_pActivePlayer, list[n - 1]);
    gm->SelectNextPlayer(false, Now());
    EXPECT_EQ(gm->m_pActivePlayer, list[0]);
    gm->SelectNextPlayer(true, Now());
    EXPECT_EQ(gm->m_pActivePlayer, list[n - 1]);
    gm->SetActivePlayer(nullptr);
    gm->SelectNextPlayer(false, Now());
    EXPECT_EQ(gm->m_pActivePlayer, list[n - 1]) << "none active: the last of the list";

    // The role and rank at the snap are kept for the next play.
    Player* cb1 = away == nullptr ? nullptr : home->GetPlayerOfRoleAndRank(Player::ROLE_CB, 1);
    ASSERT_TRUE(cb1);
    gm->SetActivePlayer(cb1);
    gm->m_previousPlayState = GameplayManager::PLAY_WAIT_SNAP;
    gm->m_playState = GameplayManager::PLAY_LIVE;
    gm->UpdateClock(Now());
    Setup(GameplayManager::KIND_SCRIMMAGE, 0, 20, 1, 0, 0);
    ASSERT_TRUE(gm->m_pActivePlayer);
    EXPECT_TRUE(gm->m_pActivePlayer->IsRole(Player::ROLE_CB));
    EXPECT_EQ(gm->m_pActivePlayer->GetPostRank(), 1);

    // On offence nothing is selectable.
    gm->m_offence = 0;
    gm->m_defence = 1;
    Setup(GameplayManager::KIND_SCRIMMAGE, 0);
    EXPECT_TRUE(gm->m_activablePlayers.empty());
    gm->SelectNextPlayer(false, Now());
    EXPECT_EQ(gm->m_pActivePlayer, nullptr);
}

TEST_F(Rules, OffsideOfTheDefenceAtTheSnap)
{
    gm->m_offence = 1;
    gm->m_defence = 0;
    Setup(GameplayManager::KIND_SCRIMMAGE, 0, 20, 0, 0, 0);
    // Home defends and faces +z: beyond the line is z >= 0.
    for (int i = 0; i < 11; ++i)
        home->GetPlayListPlayer(i)->m_vPosition.Z = -300;
    Player* user = gm->m_pActivePlayer;
    ASSERT_TRUE(user);
    user->m_vPosition.Z = 10;
    HumanSteering steering;
    Player::s_pLastUnderHumanAI = user;

    gm->m_playState = GameplayManager::PLAY_WAIT_SNAP;
    gm->m_userControlled = false;
    gm->CheckOffsidePenalty(true);
    EXPECT_EQ(gm->m_playResult, -1) << "only a human defender counts before the ready";
    gm->m_userControlled = true;

    gm->CheckOffsidePenalty(true);
    EXPECT_EQ(gm->m_playResult, GameplayManager::RESULT_OFFSIDE);
    EXPECT_FLOAT_EQ(gm->m_scrimmageLine.Z, -457.2f) << "5 yards against home";

    // After the offence is ready, any defender beyond the line is offside;
    // one exactly on the line is too.
    Setup(GameplayManager::KIND_SCRIMMAGE, 0, 20, 0, 0, 0);
    for (int i = 0; i < 11; ++i)
        home->GetPlayListPlayer(i)->m_vPosition.Z = -300;
    gm->CheckOffsidePenalty(false);
    EXPECT_EQ(gm->m_playResult, -1);
    home->GetPlayListPlayer(7)->m_vPosition.Z = 0;
    gm->CheckOffsidePenalty(false);
    EXPECT_EQ(gm->m_playResult, GameplayManager::RESULT_OFFSIDE);
}

TEST_F(Rules, AnOffsideAtTheSnapEndsThePlayUntilTheNextSetUp)
{
    // The penalty ends the play while the center still stands over the ball;
    // the ball set for a snap that will not come must not bring the wait back,
    // or the match waits for that snap for ever.
    gm->m_offence = 1;
    gm->m_defence = 0;
    Setup(GameplayManager::KIND_SCRIMMAGE, 0, 20, 0, 0, 0);
    ASSERT_EQ(ball->GetState(), Ball::STATE_SNAP_SET);
    gm->m_playState = GameplayManager::PLAY_WAIT_SNAP;
    gm->m_offenceSnapReady = true;
    for (int i = 0; i < 11; ++i)
        home->GetPlayListPlayer(i)->m_vPosition.Z = -300;
    home->GetPlayListPlayer(7)->m_vPosition.Z = 20;
    MatchClock frame = Now();
    for (int f = 0; f < 90; ++f) {
        frame = {33, 33, frame.frameCounter + 1, frame.realTime + 33};
        gm->Update(frame, false);
        ASSERT_EQ(gm->m_playResult, GameplayManager::RESULT_OFFSIDE);
        ASSERT_EQ(gm->m_playState, GameplayManager::PLAY_DEAD) << "frame " << f << ", ball " << ball->GetState();
    }
    EXPECT_EQ(ball->GetState(), Ball::STATE_REST) << "the center has left the ball on the ground";
}

TEST_F(Rules, PlayStateFollowsTheBall)
{
    Setup(GameplayManager::KIND_SCRIMMAGE, 0);
    Player* rb = Role(home, Player::ROLE_QB);
    const struct
    {
        int ballState;
        int before;
        float carrierZ;
        bool downed;
        int after;
    } cases[] = {
        {Ball::STATE_SNAP_SET, GameplayManager::PLAY_SCRIMMAGE_SETUP, 0, false, GameplayManager::PLAY_WAIT_SNAP},
        {Ball::STATE_SNAPPED, GameplayManager::PLAY_WAIT_SNAP, 0, false, GameplayManager::PLAY_LIVE},
        {Ball::STATE_CARRIED, GameplayManager::PLAY_LIVE, 1000, false, GameplayManager::PLAY_LIVE},
        {Ball::STATE_CARRIED, GameplayManager::PLAY_LIVE, GOAL + 50, false, GameplayManager::PLAY_TOUCHDOWN},
        {Ball::STATE_CARRIED, GameplayManager::PLAY_LIVE, 1000, true, GameplayManager::PLAY_DEAD},
        {Ball::STATE_CARRIED, GameplayManager::PLAY_LIVE, -GOAL - 50, true, GameplayManager::PLAY_SAFETY},
        {Ball::STATE_FAIR_CATCH, GameplayManager::PLAY_LIVE, 0, false, GameplayManager::PLAY_DEAD},
        {Ball::STATE_TOUCHBACK, GameplayManager::PLAY_LIVE, 0, false, GameplayManager::PLAY_TOUCHBACK},
        {Ball::STATE_REST, GameplayManager::PLAY_WAIT_SNAP, 0, false, GameplayManager::PLAY_WAIT_SNAP},
    };
    for (const auto& c : cases) {
        rb->m_vPosition = vector3df(0, 0, c.carrierZ);
        ball->m_state = c.ballState;
        ball->m_pHolder = ball->m_pLastHolder = c.ballState == Ball::STATE_CARRIED ? rb : nullptr;
        ball->m_bCarrierDown = c.downed;
        ball->m_bBallDead = c.downed;
        ball->m_fDeadBallSpot = c.carrierZ;
        gm->m_playState = c.before;
        gm->m_playResult = GameplayManager::RESULT_RUN;
        gm->m_ballWasLoose = false;
        gm->Update({0, 0, Now().frameCounter + 1, 0}, false);
        EXPECT_EQ(gm->m_playState, c.after) << c.ballState << " from " << c.before << " at " << c.carrierZ;
        EXPECT_EQ(gm->m_previousPlayState, c.before);
    }
    // A pass in the air makes the play live and marks the pass thrown; a loose
    // ball that leaves the field ends the play and is remembered.
    ball->m_state = Ball::STATE_PASS;
    ball->m_vPosition = vector3df(0, 500, 0);
    gm->m_playState = GameplayManager::PLAY_LIVE;
    gm->m_passThrown = false;
    gm->Update(Now(), false);
    EXPECT_TRUE(gm->m_passThrown);
    ball->m_state = Ball::STATE_LOOSE;
    ball->m_vPosition = vector3df(QBXConstants::FIELD_X_HIGHER_LIMIT + 300, 0.6f, 0);
    gm->m_playState = GameplayManager::PLAY_LIVE;
    gm->Update(Now(), false);
    EXPECT_TRUE(gm->m_playState == GameplayManager::PLAY_DEAD);
}

TEST_F(Rules, MissingCenterKickerOrLastCarrierSkipsThatStep)
{
    // A play from scrimmage whose formation has no center: no snap is set up.
    ball->m_state = Ball::STATE_REST;
    Setup(GameplayManager::KIND_SCRIMMAGE, 0, 32, 0, 20, 0);
    EXPECT_EQ(ball->GetState(), Ball::STATE_REST);
    EXPECT_EQ(gm->m_playState, GameplayManager::PLAY_SCRIMMAGE_SETUP);

    // A kick-off whose kicking formation has no kicker: no ball on the tee.
    gm->m_offence = 1;
    gm->m_defence = 0;
    gm->m_playKind = GameplayManager::KIND_KICKOFF;
    gm->SetupPlay(32, 0, 32, 0, Now());
    EXPECT_EQ(ball->GetState(), Ball::STATE_REST);

    // A play over with nobody recorded as the last carrier: the result
    // stands, the statistics are skipped.
    gm->m_offence = 0;
    gm->m_defence = 1;
    Setup(GameplayManager::KIND_SCRIMMAGE, 0);
    Player* qb = Role(home, Player::ROLE_QB);
    qb->m_vPosition = vector3df(0, 0, 500);
    ball->m_state = Ball::STATE_CARRIED;
    ball->m_pHolder = qb;
    ball->m_pLastHolder = nullptr;
    gm->m_playState = GameplayManager::PLAY_DEAD;
    gm->PlayOver(false, 0);
    EXPECT_EQ(gm->m_playResult, GameplayManager::RESULT_RUN);
    EXPECT_EQ(qb->m_pStats ? qb->m_pStats->rushingAttempts : 0, 0);

    // The ball held by nobody at the end: no result but the default.
    Setup(GameplayManager::KIND_SCRIMMAGE, 0);
    ball->m_state = Ball::STATE_CARRIED;
    ball->m_pHolder = nullptr;
    gm->m_playState = GameplayManager::PLAY_DEAD;
    gm->PlayOver(false, 0);
    EXPECT_EQ(gm->m_playResult, GameplayManager::RESULT_OTHER);
    EXPECT_EQ(gm->m_down, 2);
}

TEST_F(Rules, PlayCallerPairsTheSpecialTeams)
{
    PlayCaller caller;
    // The user's side kicks off: it calls the kick-off, the computer the return.
    gm->m_nextPlayKind = GameplayManager::KIND_KICKOFF;
    gm->m_offence = 1;
    gm->m_defence = 0;
    gm->m_nextOffence = 1;
    caller.CallPlay(Now());
    EXPECT_EQ(caller.m_userFormation, 33);
    EXPECT_EQ(caller.m_cpuFormation, 32);
    EXPECT_EQ(ball->GetHolder(), Role(home, Player::ROLE_K));
    EXPECT_TRUE(caller.IsTimeToSnap()) << "no play clock on a kick-off";

    // The computer kicks off to the user.
    gm->m_nextOffence = 0;
    caller.CallPlay(Now());
    EXPECT_EQ(caller.m_userFormation, 32);
    EXPECT_EQ(caller.m_cpuFormation, 33);
    EXPECT_EQ(ball->GetHolder(), Role(away, Player::ROLE_K));

    // A try by the user's side: the field-goal unit against the block.
    gm->m_nextPlayKind = GameplayManager::KIND_TRY;
    caller.CallPlay(Now());
    EXPECT_EQ(caller.m_userFormation, 34);
    EXPECT_EQ(caller.m_cpuFormation, 37);
    EXPECT_EQ(gm->m_playState, GameplayManager::PLAY_KICK_SETUP);

    // A play from scrimmage: the play clock runs and each side has its call.
    gm->m_nextPlayKind = GameplayManager::KIND_SCRIMMAGE;
    gm->m_scrimmageLine = vector3df(0, 0, 0);
    gm->InitFirstPlay();
    caller.CallPlay(Now());
    EXPECT_TRUE(gm->m_timer.m_playClockRunning);
    EXPECT_EQ(gm->m_timer.m_playClock, Timer::PLAY_CLOCK_MS);
    EXPECT_EQ(gm->m_playState, GameplayManager::PLAY_SCRIMMAGE_SETUP);
    EXPECT_EQ(gm->m_userSide, 0) << "the sides are given back after the user side's call";
    EXPECT_EQ(ball->GetState(), Ball::STATE_SNAP_SET);
}

#ifndef NDEBUG
// A broken match state stops a debug build at the frame, with the file, the
// line and the condition; a sound one plays on.
using RulesDeathTest = Rules;

TEST_F(RulesDeathTest, FrameOfAMatchUnderWayWithoutItsBallStops)
{
    Setup(GameplayManager::KIND_SCRIMMAGE, 0);
    gm->m_playState = GameplayManager::PLAY_SCRIMMAGE_SETUP;
    gm->Update({33, 33, Now().frameCounter + 1, 0}, false);

    gm->m_pBall = nullptr;
    EXPECT_DEATH(gm->Update({33, 33, Now().frameCounter + 1, 0}, false),
                 "MatchFrame\\.cpp:[0-9]+: assertion failed: "
                 "m_playState == PLAY_NONE \\|\\| \\(home && away && m_pBall\\)");
    gm->m_pBall = ball;
}

TEST_F(RulesDeathTest, PlayerOffTheFieldLeftInThePlayListStopsAtTheEndOfTheFrame)
{
    Setup(GameplayManager::KIND_SCRIMMAGE, 0);
    gm->m_playState = GameplayManager::PLAY_SCRIMMAGE_SETUP;
    Player* guard = away->GetPlayListPlayer(4);
    guard->m_bInPlayList = false;
    EXPECT_DEATH(gm->Update({33, 33, Now().frameCounter + 1, 0}, false),
                 "MatchFrame\\.cpp:[0-9]+: assertion failed: "
                 "!p \\|\\| \\(p->GetMyTeam\\(\\) == team && p->m_bInPlayList && p->m_nPost == slot\\)");
    guard->m_bInPlayList = true;
}
#endif
