/*
 * Checks how a quarterback passes: when he throws, whom he picks, what comes of the throw, and how
 * he throws the ball away or becomes a runner. The fixture gives him a pass command with a
 * receiver list; a test then sets positions, difficulty and scripted random draws, calls single
 * steps of a state by hand and reads the ball, target, AI state or warning list. State objects,
 * timers and the warning list are shared, so tests reset what an earlier step left behind.
 * Scripted draws are used up in order, which makes their place in a list matter as much as their
 * value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AIFixture.h"
#include "ai/AIOContactStates.h"
#include "ai/AIOPassStates.h"
#include "app/QBXConstants.h"
#include "match/Tackle.h"
#include "match/WarningCodes.h"

using vdr::core::vector3df;

// Every distance in these tests is relative to a scrimmage line at the origin and is multiplied by
// the home side's direction, so the same numbers hold whichever way that side attacks.
class OffencePassTest : public AIFixture
{
protected:
    void SetUp() override
    {
        AIFixture::SetUp();
        dir = home->GetDirection();
        qb = Off(Player::ROLE_QB);
        pass = AIOPassState::GetInstance();
        *AIBaseState::s_pScrimmageLine = vector3df(0, 0, 0);
        gm->m_userSide = 1; // the computer attacks
        Team::s_warningList.clear();
        // The stack is emptied first so that the pass command pushed below is the one the
        // quarterback works from.
        qb->ResetCmdStack();
        cmd = new PlayerCmd_Pass(qb);
        qb->PushCmd(cmd);
        for (int role : {Player::ROLE_WR, Player::ROLE_TE})
            for (int n = 0; n < 2; ++n)
                if (Player* r = Off(role, n))
                    cmd->m_receivers.push_back(r);
        // The pick table below uses list indices up to 2 and gives three coverage scores per row,
        // so fewer than three receivers would make it index past the end.
        ASSERT_GE(cmd->m_receivers.size(), 3u);
    }
    void TearDown() override
    {
        gm->m_userSide = 0;
        gm->m_difficulty = 0;
        Team::s_warningList.clear();
        AIFixture::TearDown();
    }
    // With a direction of -1, Ahead(-700) gives z = 700, which is still 700 cm behind the line.
    float Ahead(float cm) const { return cm * dir; }
    //! The receivers' coverage scores, in list order.
    void Cover(const std::vector<int>& scores)
    {
        // Receivers beyond the given scores get 2, the value for a covered man, so a fourth
        // receiver cannot become an open or half-open candidate by accident.
        for (size_t i = 0; i < cmd->m_receivers.size(); ++i)
            cmd->m_receivers[i]->m_nCoverageScore = i < scores.size() ? scores[i] : 2;
    }
    float dir = 1;
    Player* qb = nullptr;
    AIOPassState* pass = nullptr;
    PlayerCmd_Pass* cmd = nullptr;
};

namespace
{
//! Records the tutorial pages asked for.
class TutorialPages : public NullMatchPresentation
{
public:
    void ShowTutorial(int32_t step, bool pausing, int32_t ms) override
    {
        steps.push_back(step);
        EXPECT_TRUE(pausing);
        EXPECT_EQ(ms, 500);
    }
    std::vector<int32_t> steps;
};
} // namespace

TEST_F(OffencePassTest, OnlyTheComputersQuarterbackBringsUpThePassDefencePage)
{
    TutorialPages pages;
    IMatchPresentation::Set(&pages);
    // With side 1 the quarterback belongs to the computer and page 8 is expected; with side 0 he
    // is the user's own and the list must stay empty.
    for (int user : {1, 0}) {
        gm->m_userSide = user;
        pages.steps.clear();
        Both(qb, pass);
        Put(qb, 0, Ahead(-700));
        Hand(qb);
        // A state time of 0 marks the first step in the state, which is where the page is asked
        // for and the pass timer is started.
        qb->m_nTimeInState = 0;
        pass->UpdateAI(*qb, Now());
        EXPECT_EQ(pages.steps, user == 0 ? std::vector<int32_t>{} : std::vector<int32_t>{8})
            << (user == 0 ? "the user throws" : "the user defends");
        // The first step started a timer for him; it must not run on into the next round.
        AITimer::CancelTimer(qb);
    }
    // The presentation points at a local object, so it is cleared before that object goes out of
    // scope.
    IMatchPresentation::Set(nullptr);
}

TEST_F(OffencePassTest, TheComputersPassTimerRunsFrom850ToTheDifficultysMaximum)
{
    const struct
    {
        int difficulty;
        int max;
    } cases[] = {{0, 5000}, {1, 4000}, {2, 3000}, {3, 3000}};
    for (const auto& c : cases) {
        gm->m_difficulty = c.difficulty;
        EXPECT_EQ(pass->GetMaxPassTime(), c.max);
        // The timer is 850 plus the draw. For difficulty 0 the highest draw is 5000 - 851 = 4149,
        // giving 4999, so the maximum itself is never reached.
        for (int draw : {0, c.max - 851}) {
            Both(qb, pass);
            Put(qb, 0, Ahead(-700));
            Hand(qb);
            // The timer of the previous round is removed and the timers updated before the new
            // step, so the remaining time read below comes from this round's draw.
            AITimer::CancelTimer(qb);
            AITimer::Update({0, Now().dt, Now().frameCounter, Now().realTime});
            // The first draw becomes the premature roll and the second the timer length; swapping
            // them would break both checks.
            GameRandScript::Set({99, draw});
            qb->m_nTimeInState = 0;
            pass->UpdateAI(*qb, Now());
            EXPECT_EQ(pass->m_nPrematureRoll, 99);
            EXPECT_EQ(AITimer::GetRemainingTime(qb), draw == 0 ? 850 : c.max - 1) << c.difficulty;
        }
    }
}

TEST_F(OffencePassTest, PressureThrowsEarlyOnlyWhenTheRollAndTheLevelAllowIt)
{
    // The rows sit on both sides of the limits. At difficulty 2 a pressure of 2 throws early on a
    // roll of 25 but not 20, and a pressure of 1 needs a higher roll, 41 and not 25. Difficulties
    // 1 and 0 throw early only under pressure 2, from rolls 31 and 51. At difficulty 3 even a roll
    // of 99 does not bring the throw forward.
    const struct
    {
        int difficulty;
        int roll;
        int pressure;
        bool early;
    } cases[] = {{2, 25, 2, true},  {2, 25, 1, false}, {2, 41, 1, true},  {2, 20, 2, false},
                 {1, 31, 2, true},  {1, 30, 2, false}, {1, 99, 1, false}, {0, 51, 2, true},
                 {0, 50, 2, false}, {0, 99, 1, false}, {3, 99, 2, false}};
    Put(qb, 0, Ahead(-700));
    for (const auto& c : cases) {
        gm->m_difficulty = c.difficulty;
        pass->m_nPrematureRoll = c.roll;
        qb->m_nPressureScore = c.pressure;
        EXPECT_EQ(pass->DoPrematurePass(*qb), c.early) << c.difficulty << " " << c.roll << " " << c.pressure;
    }
    // Behind his own goal line every difficulty reads as hard.
    Put(qb, 0, Ahead(-QBXConstants::FIELD_SIZE_Z * 0.5f - 100));
    // Roll 41 with pressure 1 passes at difficulty 2 in the table above, while difficulty 0
    // refuses even 99 with that pressure, so a true result here shows the position overrides the
    // setting.
    gm->m_difficulty = 0;
    pass->m_nPrematureRoll = 41;
    qb->m_nPressureScore = 1;
    EXPECT_TRUE(pass->DoPrematurePass(*qb));
}

TEST_F(OffencePassTest, TheComputerPicksItsReceiverByCoverageAndDifficulty)
{
    const auto& all = cmd->m_receivers;
    // Scores read 0 for open, 1 for half-open and 2 for covered. Easy and hard use one draw, as an
    // index among the candidates. Medium uses two: the parity of the first chooses which group is
    // tried first, and the second is the index. With scores 0, 1, 2 and draws 2, 0 the half-open
    // receiver at index 1 is taken.
    const struct
    {
        int difficulty;
        std::vector<int> cover;
        std::vector<int> draws;
        int expected; // index into the receiver list
    } cases[] = {
        {0, {0, 2, 1}, {2}, 2},     // easy: the whole list, open ones or not
        {2, {2, 0, 1}, {0}, 1},     // hard: an open receiver first
        {2, {2, 1, 2}, {0}, 1},     // then a half-open one
        {2, {2, 2, 2}, {1}, 1},     // then anyone
        {1, {0, 1, 2}, {2, 0}, 1},  // medium, even draw: half-open first
        {1, {0, 1, 2}, {3, 0}, 0},  // medium, odd draw: as hard
        {1, {0, -1, 2}, {4, 0}, 0}, // medium, even, no half-open: open
    };
    for (const auto& c : cases) {
        gm->m_difficulty = c.difficulty;
        Cover(c.cover);
        GameRandScript::Set(c.draws);
        // The target is cleared before each call so that the pick of the previous row cannot
        // satisfy this one.
        qb->SetPlayerToThrowBallTo(nullptr);
        // The callback is called directly, which tests the choice without waiting for a timer to
        // run out.
        AIOPassState::TimerCallback(qb, nullptr, Now());
        EXPECT_EQ(qb->m_pPassTarget, all[c.expected]) << c.difficulty << " " << c.expected;
    }
    // No receiver in the list: no pick.
    cmd->m_receivers.clear();
    qb->SetPlayerToThrowBallTo(nullptr);
    AIOPassState::TimerCallback(qb, nullptr, Now());
    EXPECT_EQ(qb->m_pPassTarget, nullptr);
}

TEST_F(OffencePassTest, TheBestReceiverIsTheFirstWithTheLowestCoverage)
{
    Both(qb, pass);
    Put(qb, 0, Ahead(-700));
    Hand(qb);
    qb->m_nTimeInState = 33;
    // The receivers stand 1000 cm apart, so the defender placed 100 cm from the first leaves the
    // others uncovered. They tie, and the earliest of them in the list, index 1, must win.
    for (size_t i = 0; i < cmd->m_receivers.size(); ++i)
        Put(cmd->m_receivers[i], -1500.0f + 1000.0f * static_cast<float>(i), Ahead(800));
    Put(Def(Player::ROLE_CB), -1500 + 100, Ahead(800)); // covers the first
    pass->UpdateAI(*qb, Now());
    EXPECT_EQ(cmd->m_pBestReceiver, cmd->m_receivers[1]);
    EXPECT_EQ(qb->m_vSpeed, vector3df(0, 0, dir * QBXConstants::IGNORED_SPEED_LIMIT)) << "stands facing down the field";
}

TEST_F(OffencePassTest, ASingleReachableDefenderDeflectsACatchAtRiskAlwaysAndACleanCatchHalfTheTime)
{
    Player* wr = cmd->m_receivers[0];
    Put(qb, 0, Ahead(-500));
    Hand(qb);
    Put(wr, 0, Ahead(1000), vector3df(0, 0, 0.3f * dir));
    wr->m_nCoverageScore = 0;
    // The pass time is computed from the squared distance. The receiver keeps moving for that
    // time, so the catch point is his position plus speed times flight time, and the defender is
    // placed 50 cm beside that point, not beside the receiver.
    int32_t t = Ball::ComputePassTime(qb->m_vPosition.getDistanceFromSQ(wr->m_vPosition));
    const vector3df catchPoint = wr->m_vPosition + wr->m_vSpeed * static_cast<float>(t);
    Player* cb = Def(Player::ROLE_CB);
    Put(cb, catchPoint.X + 50, catchPoint.Z);

    AIOPassingState* passing = AIOPassingState::GetInstance();
    int count = 0;
    EXPECT_EQ(passing->GetEstimatedClosestPlayerOfTarget(*qb, count), nullptr) << "no receiver chosen yet";
    qb->SetPlayerToThrowBallTo(wr);
    EXPECT_EQ(passing->GetEstimatedClosestPlayerOfTarget(*qb, count), cb);
    EXPECT_EQ(count, 1);

    // PassResult draws once (open receiver, no pressure): 99 is a catch at risk, 0 a clean catch.
    const struct
    {
        std::vector<int> draws;
        int outcome;
    } cases[] = {{{99, 0}, 3}, {{99, 1}, 3}, {{0, 0}, 3}, {{0, 1}, 5}};
    // Outcome 3 is the deflection and 5 the clean catch. After a first draw of 99 both second
    // draws give 3; after a first draw of 0 the second decides, 0 for a deflection and 1 for the
    // catch.
    for (const auto& c : cases) {
        Both(qb, passing);
        qb->SetPlayerToThrowBallTo(wr);
        // 130 is the first state time at which the throw is made, so a single Update is enough to
        // produce the result.
        qb->m_nTimeInState = 130;
        qb->m_nPressureScore = 0;
        Hand(qb);
        ball->m_nPassResult = -1;
        wr->GetFullProximityPlayerList(Now()); // its refresh draws too
        GameRandScript::Set(c.draws);
        passing->Update(*qb, Now());
        EXPECT_EQ(ball->m_nPassResult, c.outcome) << c.draws[0] << " " << c.draws[1];
        // Each round may set up a contact play between the two players, which is cleared before
        // the next throw.
        Tackle::GetInstance()->Reset();
    }

    // Nobody can reach the catch: a deflection or interference roll becomes a catch at risk.
    Put(cb, 2400, Ahead(-4000));
    Both(qb, passing);
    qb->SetPlayerToThrowBallTo(wr);
    qb->m_nTimeInState = 130;
    Hand(qb);
    wr->m_nCoverageScore = 2;
    GameRandScript::Set({0, 99, 99, 50});
    passing->Update(*qb, Now());
    // The last row above left 5 on the ball, so 6 can come only from this throw.
    EXPECT_EQ(ball->m_nPassResult, 6);
}

// A receiver the play names is thrown to at once by the computer's passer;
// the user's passer drops it and waits for the user's pick.
TEST_F(OffencePassTest, ThePlaysNamedReceiverIsTheComputersChoiceAndTheUserPicksHisOwn)
{
    Player* wr = cmd->m_receivers[0];
    gm->m_userControlled = true;
    for (const bool userAttacks : {false, true}) {
        // Side 0 is the local team. If home is local, an attacking user gets side 0 and a
        // defending one side 1; if home is not local the two swap. The assertion below confirms
        // the mapping.
        gm->m_userSide = userAttacks == home->IsLocalTeam() ? 0 : 1;
        ASSERT_EQ(qb->IsInPlayerTeam(), userAttacks);
        Both(qb, pass);
        Put(qb, 0, Ahead(-700));
        Put(wr, 0, Ahead(1000));
        Hand(qb);
        // The target is set before the step at state time 0, as a play's named receiver would be.
        // That step is the one that drops it for a user's passer.
        qb->SetPlayerToThrowBallTo(wr);
        qb->m_nTimeInState = 0;
        pass->UpdateAI(*qb, Now());
        pass->Update(*qb, Now());
        AITimer::CancelTimer(qb);
        if (userAttacks) {
            EXPECT_EQ(qb->m_pPassTarget, nullptr);
            EXPECT_EQ(qb->m_pAIState, pass) << "he waits for the user";
            // The same receiver set after the first step counts as the user's pick, and the next
            // Update throws to him.
            qb->SetPlayerToThrowBallTo(wr);
            pass->Update(*qb, Now());
        }
        EXPECT_EQ(qb->m_pAIState, AIOPassingState::GetInstance()) << userAttacks;
    }
    gm->m_userControlled = false;
}

// A sacked passer who keeps the ball comes back to the pass state: the
// receiver the user picked while the defender held him is thrown to then,
// not dropped as the play's named one is on his first frame.
TEST_F(OffencePassTest, TheUsersPickMadeWhileThePasserIsHeldSurvivesHisReturnToThePassState)
{
    Player* wr = cmd->m_receivers[0];
    gm->m_userControlled = true;
    gm->m_userSide = home->IsLocalTeam() ? 0 : 1;
    ASSERT_TRUE(qb->IsInPlayerTeam());
    Put(qb, 0, Ahead(-700));
    Put(wr, 0, Ahead(1000));
    Hand(qb);
    qb->SetPlayerToThrowBallTo(wr); // the play's named receiver
    Both(qb, pass);
    qb->m_nTimeInState = 0;
    pass->UpdateAI(*qb, Now());
    pass->Update(*qb, Now());
    ASSERT_EQ(qb->m_pPassTarget, nullptr);

    // Hit in the pocket; the user taps a receiver's icon meanwhile.
    Both(qb, AIOGetHitState::GetInstance());
    qb->SetPlayerToThrowBallTo(wr);
    // He breaks free, the ball still his.
    qb->SwitchState(pass);
    qb->SwitchAIState(pass);
    // The state time is 0 again, the same value at which the named receiver was dropped earlier,
    // so time alone must not decide whether a target is discarded.
    qb->m_nTimeInState = 0;
    pass->UpdateAI(*qb, Now());
    EXPECT_EQ(qb->m_pPassTarget, wr);
    pass->Update(*qb, Now());
    EXPECT_EQ(qb->m_pAIState, AIOPassingState::GetInstance());
    gm->m_userControlled = false;
}

TEST_F(OffencePassTest, TheThrowWaitsForTheWindupAndALivePlay)
{
    Player* wr = cmd->m_receivers[0];
    AIOPassingState* passing = AIOPassingState::GetInstance();
    Put(qb, 0, Ahead(-500));
    Put(wr, 0, Ahead(1000));
    Both(qb, passing);
    qb->SetPlayerToThrowBallTo(wr);
    Hand(qb);
    // 129 is the last value that must still hold the ball back; -1 means no result has been set.
    for (int time : {0, 129}) {
        qb->m_nTimeInState = time;
        passing->Update(*qb, Now());
        EXPECT_EQ(ball->m_nPassResult, -1) << time;
    }
    qb->m_nTimeInState = 130;
    // The windup is complete here, so the dead play alone is what stops the throw.
    gm->m_playState = GameplayManager::PLAY_DEAD;
    passing->Update(*qb, Now());
    EXPECT_EQ(ball->m_nPassResult, -1);
    EXPECT_TRUE(Team::s_warningList.empty());
}

TEST_F(OffencePassTest, AThrowAwayFromTheMiddleGoesToThePositiveSideLine)
{
    AIOThrowAwayState* away = AIOThrowAwayState::GetInstance();
    Both(qb, away);
    Put(qb, 0, Ahead(-500));
    Hand(qb);
    qb->m_nTimeInState = 0;
    away->UpdateAI(*qb, Now());
    EXPECT_EQ(away->m_vTarget.X, 2640.0f);
    // The target lies 914.4 cm further down the field than the passer: from -500 this gives 414.4
    // ahead of the line.
    EXPECT_NEAR(away->m_vTarget.Z, Ahead(-500 + 914.4f), 1e-3f);
    // One centimetre off the middle is enough to choose the other side line.
    Put(qb, -1, Ahead(-500));
    away->UpdateAI(*qb, Now());
    EXPECT_EQ(away->m_vTarget.X, -2640.0f);

    qb->m_nTimeInState = 130;
    away->Update(*qb, Now());
    EXPECT_EQ(ball->GetState(), Ball::STATE_PASS);
    EXPECT_EQ(ball->GetHolder(), nullptr);
    EXPECT_EQ(Team::s_warningList, std::vector<int32_t>{0});
    // The state time is still past the windup, so a repeated Update would throw again if the state
    // did not notice that the ball has gone.
    away->Update(*qb, Now());
    EXPECT_EQ(Team::s_warningList.size(), 1u) << "thrown once";
}

TEST_F(OffencePassTest, AStandingQuarterbackTurnedRunnerHeadsDownTheFieldAtWalkingSpeed)
{
    Both(qb, pass);
    Put(qb, 0, Ahead(-500));
    Hand(qb);
    qb->m_nAssignment = Player::ASSIGN_PASSER;
    // He has no speed to take a heading from, so he is given walking speed along the attacking
    // direction.
    AIOPassState::SwitchInRunMode(*qb, true);
    EXPECT_EQ(qb->m_vSpeed, vector3df(0, 0, QBXConstants::MAX_WALK_SPEED * dir));
    EXPECT_EQ(qb->m_nAssignment, Player::ASSIGN_RUNNER);
    EXPECT_EQ(qb->m_pAIState, AIORunToGoalState::GetInstance());
    EXPECT_EQ(Team::s_warningList, std::vector<int32_t>{1});

    // Warning 2 makes a runner of him without turning him.
    Both(qb, pass);
    qb->m_nAssignment = Player::ASSIGN_PASSER;
    Put(qb, 0, Ahead(-500), vector3df(0.3f, 0, 0));
    EXPECT_TRUE(pass->TryToWarnPlayerOf(*qb, WARNING_LEFT_BACKFIELD, Now()));
    EXPECT_EQ(qb->m_vSpeed, vector3df(0.3f, 0, 0));
    EXPECT_EQ(qb->m_pAIState, AIORunToGoalState::GetInstance());
}

TEST_F(OffencePassTest, StepingUpTowardsTheLineWarnsTheDefenceOnce)
{
    Both(qb, pass);
    qb->m_nTimeInState = 33;
    // The flag lives in the shared state object and may be left set by earlier steps, so it is
    // cleared by hand.
    pass->m_bMovedUpWarned = false;
    Put(qb, 0, Ahead(-299), vector3df(0, 0, -0.2f * dir));
    pass->UpdateAI(*qb, Now());
    EXPECT_TRUE(Team::s_warningList.empty()) << "moving back";
    Put(qb, 0, Ahead(-301), vector3df(0, 0, 0.2f * dir));
    pass->UpdateAI(*qb, Now());
    EXPECT_TRUE(Team::s_warningList.empty()) << "too far from the line";
    // Both conditions hold now: he is under 300 cm from the line and moves forward. The second
    // call repeats them to show that the flag keeps the warning from being raised twice.
    Put(qb, 0, Ahead(-299), vector3df(0, 0, 0.2f * dir));
    pass->UpdateAI(*qb, Now());
    pass->UpdateAI(*qb, Now());
    EXPECT_EQ(Team::s_warningList, std::vector<int32_t>{3});
}
