/*
 * Checks how the computer's coach turns a match situation into a formation and a play, both
 * indices into the playbook. Situation writes down, distance, score and time into the gameplay
 * manager, CoachAI::Init reads them and settles the wanted kinds, and the pick methods then look
 * for a fitting entry. Random choices are scripted with GameRandScript in the order in which the
 * code draws them, so adding or moving a draw in the coach shifts the results here. The coach is a
 * singleton and is reset before and after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "match/CoachAI.h"
#include "MatchFixture.h"

namespace
{
// Centimetres in a yard, used for the distance to go.
constexpr float YARD = 91.44f;

//! A formation of the playbook's offence with the given number of receiver
//! posts (role 0); -1 when there is none.
int32_t offenceFormationWithReceivers(uint32_t receivers)
{
    for (uint32_t f = 0; f < Arrays::Playbook::COUNT; ++f) {
        const Structs::Formation& form = Arrays::Playbook::members[f];
        // Side 0 with kind 0 is an offence for plays from scrimmage; defences and kicking
        // formations are passed over.
        if (form.side != 0 || form.kind != 0)
            continue;
        uint32_t n = 0;
        for (uint32_t i = 0; i < form.postCount; ++i)
            n += form.posts[i].role == 0;
        if (n == receivers)
            return static_cast<int32_t>(f);
    }
    return -1;
}
} // namespace

class CoachAITest : public MatchFixture
{
protected:
    void SetUp() override
    {
        MatchFixture::SetUp();
        coach = CoachAI::GetInstance();
        coach->Reset();
        // Easy: the coach uses fixed styles here instead of the team's own table columns.
        gm->m_difficulty = 0;
        gm->m_playKind = GameplayManager::KIND_SCRIMMAGE;
        ComputerAttacks(true);
        gm->m_timer.m_running = true;
        gm->m_timer.m_enabled = true;
        gm->m_timer.m_gameClock = 600000;
        gm->m_cpuTimeouts = 3;
    }
    void TearDown() override
    {
        // The coach outlives the test, so its presets and snap moment are cleared before the match
        // goes.
        coach->Reset();
        MatchFixture::TearDown();
    }

    //! The computer is side 1; it attacks or defends.
    void ComputerAttacks(bool attacks)
    {
        gm->m_userSide = 0;
        gm->m_cpuSide = 1;
        gm->m_offence = attacks ? 1 : 0;
        gm->m_defence = 1 - gm->m_offence;
    }

    //! Down (1 to 4), the coach's yards (0.01094 a cm) to the offence's goal,
    //! yards to go, quarter (0 to 3),
    //! computer's score minus the human's, seconds on the clock.
    void Situation(int down, float toGoal, float toGo, int quarter, int lead, int seconds)
    {
        const Team* offence = gm->m_sides[gm->m_offence].team;
        // The floor gives whole centimetres: 50 yards become 4570, which the coach's factor turns
        // back into about 49.996, never more than was asked for. The direction's sign puts the
        // ball in front of the goal line for either side.
        gm->m_scrimmageLine.Z =
            offence->GetGoalTouchdownLine() - offence->GetDirection() * std::floor(toGoal / 0.01094f);
        gm->m_down = down;
        gm->m_distance = toGo * YARD;
        gm->m_quarter = quarter;
        // The base score of 10 leaves room for a negative lead: -7 gives 3 to 10.
        gm->m_sides[gm->m_cpuSide].score = 10 + lead;
        gm->m_sides[gm->m_userSide].score = 10;
        gm->m_timer.m_gameClock = seconds * 1000;
    }

    void Offence(int32_t& f, int32_t& p)
    {
        // Init has to come first, since it settles the wanted kind that the pick searches for; -1,
        // -1 stands for no opposing call.
        coach->Init(-1, -1);
        coach->PickOffencePlay(f, p);
    }

    CoachAI* coach = nullptr;
};

TEST_F(CoachAITest, ThirdAndSevenBalancedRunsBelowThirty)
{
    Situation(3, 50, 7, 0, 0, 600);
    // The second draw decides between run and pass: below 30 gives the kinds 3 to 5, from 30 on 0
    // to 2. The first draw picks one of the three, so 41 with 29 gives 4 and 66 with 30 gives 2.
    const struct
    {
        int r1, r2;
        int32_t wanted;
    } cases[] = {{0, 29, 3}, {0, 30, 0}, {41, 29, 4}, {76, 29, 5}, {31, 30, 1}, {66, 30, 2}};
    for (const auto& c : cases) {
        GameRandScript::Set({c.r1, c.r2});
        coach->Init(-1, -1);
        EXPECT_EQ(coach->m_offenceStyle, 1);
        EXPECT_EQ(coach->m_yardsToGo, 7);
        EXPECT_EQ(coach->m_wantedOffenceKind, c.wanted) << c.r1 << "," << c.r2;
    }
}

TEST_F(CoachAITest, OffenceDecisionsOnFourthDownAndLate)
{
    // On fourth down 33 yards brings the punt (35) and 32 the field goal (34). Trailing by 7 late,
    // a field goal is not enough and an ordinary play comes. Trailing by 2 with 20 seconds left,
    // the kick comes on second down only when no time-out is left. A tie in overtime is kicked at
    // once.
    const struct
    {
        int down;
        float toGoal;
        int quarter, lead, seconds, timeouts;
        std::vector<int> draws;  // after the two situation draws
        int32_t formation, play; // -1: an ordinary play
    } cases[] = {
        {4, 33, 0, 0, 600, 3, {}, 35, 1},   {4, 32, 0, 0, 600, 3, {50}, 34, 1}, {4, 32, 0, 0, 600, 3, {5, 2}, 34, 2},
        {4, 20, 3, -7, 100, 3, {}, -1, -1}, {2, 25, 3, -2, 20, 0, {}, 34, 1},   {2, 25, 3, -2, 20, 1, {}, -1, -1},
        {2, 20, 4, 0, 200, 3, {}, 34, 1},
    };
    for (const auto& c : cases) {
        Situation(c.down, c.toGoal, 10, c.quarter, c.lead, c.seconds);
        gm->m_cpuTimeouts = c.timeouts;
        // Init uses up the first two values, so a case's own draws must come after them to reach
        // the later decision.
        std::vector<int> draws = {0, 99};
        draws.insert(draws.end(), c.draws.begin(), c.draws.end());
        GameRandScript::Set(draws);
        // Neither value is a valid index nor the -1 used for no call, so a pick that writes
        // nothing cannot pass for one.
        int32_t f = -2, p = -2;
        Offence(f, p);
        if (c.formation >= 0) {
            EXPECT_EQ(f, c.formation) << c.down << " " << c.toGoal << " q" << c.quarter;
            EXPECT_EQ(p, c.play) << c.down << " " << c.toGoal << " q" << c.quarter;
        } else {
            // An ordinary play may be any scrimmage offence, so only the kind is compared, read
            // from the first post.
            EXPECT_NE(f, 34);
            EXPECT_NE(f, 35);
            const Structs::Formation& form = Arrays::Playbook::members[f];
            EXPECT_EQ(form.side, 0);
            EXPECT_EQ(form.posts[0].playCalls[p].playKind, coach->m_wantedOffenceKind);
        }
    }
}

TEST_F(CoachAITest, PendingTimeoutLowersTheLastChanceLimit)
{
    // Trailing by 2 at 25 yards, 20 s, one timeout left: the timeout is
    // called first, so the field goal waits and an ordinary play comes.
    Situation(2, 25, 10, 3, -2, 20);
    gm->m_cpuTimeouts = 1;
    // Takes the time-out and chooses the play in one call. The count reads 0 afterwards, and with
    // 0 the decisions test expects formation 34, but the choice must still allow for the time-out
    // just called.
    coach->PreparePickPlay();
    EXPECT_NE(coach->m_presetFormation, 34);
    EXPECT_EQ(gm->m_cpuTimeouts, 0);
    EXPECT_EQ(gm->m_timer.m_playClock, 60000);
    EXPECT_FALSE(gm->m_timer.m_running);
    int32_t f = -1, p = -1;
    // The opposing call 3, 0 must not lead to a new choice once a preset exists.
    coach->PickPlay(f, p, 3, 0);
    EXPECT_EQ(f, coach->m_presetFormation) << "the preset stands";
    EXPECT_EQ(p, coach->m_presetPlay);
}

TEST_F(CoachAITest, LateTimeoutOnlyInsideNinetySecondsAndNeverBeforeAPuntOrOnAResumedCall)
{
    // A resumed match opens on the call it was left at: the computer decided
    // that call's time-out when it first opened.
    const struct
    {
        int seconds, down, quarter;
        float toGoal;
        bool resumed, called;
    } cases[] = {{80, 2, 3, 50, false, true},
                 {95, 2, 3, 50, false, false},
                 {80, 4, 1, 60, false, false},
                 {80, 2, 1, 60, false, true},
                 {80, 2, 3, 50, true, false}};
    for (const auto& c : cases) {
        ComputerAttacks(true);
        gm->m_timer.m_running = true;
        gm->m_cpuTimeouts = 3;
        gm->m_resumed = c.resumed;
        Situation(c.down, c.toGoal, 10, c.quarter, -3, c.seconds);
        // Any value other than 60000 shows whether the time-out has rewritten the play clock.
        gm->m_timer.m_playClock = 38000;
        coach->PreparePickPlay();
        EXPECT_EQ(gm->m_cpuTimeouts == 2, c.called) << c.seconds << " " << c.down << " " << c.resumed;
        // The flag is not cleared between the cases, so PreparePickPlay has to write false as well
        // as true: the second case follows one that called.
        EXPECT_EQ(gm->m_cpuTimeoutCalled, c.called);
        EXPECT_EQ(gm->m_timer.m_running, !c.called) << "the time-out stops the game clock";
        EXPECT_EQ(gm->m_timer.m_playClock, c.called ? 60000 : 38000);
    }
}

TEST_F(CoachAITest, DefenceAgainstFourReceiversAndEasyStyles)
{
    const int32_t four = offenceFormationWithReceivers(4);
    // Fatal on purpose, because the result goes on to PickPlay as a playbook index.
    ASSERT_GE(four, 0) << "the playbook has a four-receiver offence";
    ComputerAttacks(false);
    Situation(1, 50, 10, 0, 0, 600);
    int32_t f = -1, p = -1;
    coach->PickPlay(f, p, four, 0);
    EXPECT_EQ(coach->m_defenceGroup, 3);
    EXPECT_EQ(f, 29);
    EXPECT_EQ(coach->m_defenceStyle, 1);
    EXPECT_EQ(coach->m_defenceVariant, 2);
    EXPECT_TRUE(CoachAI::IsAcceptedDefenceKind(coach->m_wantedDefenceType,
                                               Arrays::Playbook::members[f].posts[0].playCalls[p].playKind));

    // Above easy the team's own columns count.
    gm->m_difficulty = 1;
    // Read from the table and not written as numbers, so the test holds when the team's row is
    // edited.
    const TeamStatInfo* row = TeamStatInfos::Get(away->GetTeamIndex());
    coach->Init(four, 0);
    EXPECT_EQ(coach->m_offenceStyle, row->offenceStyle);
    EXPECT_EQ(coach->m_defenceVariant, row->defenceVariant);
    EXPECT_EQ(coach->m_baseDefence, row->baseDefence);
}

TEST_F(CoachAITest, DefenceTypeGroupsAcceptTheirKinds)
{
    // A wanted type can take several kinds, and not both ways round: 12 takes 9 and 11, while 11
    // takes itself but not 9.
    const struct
    {
        int32_t wanted, kind;
        bool ok;
    } cases[] = {{12, 11, true}, {12, 9, true},  {12, 10, false}, {13, 8, true},
                 {13, 13, true}, {11, 11, true}, {11, 9, false}};
    for (const auto& c : cases)
        EXPECT_EQ(CoachAI::IsAcceptedDefenceKind(c.wanted, c.kind), c.ok) << c.wanted << "/" << c.kind;
}

TEST_F(CoachAITest, SnapMomentAndTheCoachCameraDelay)
{
    gm->m_timer.m_playClock = 20000;
    gm->m_timer.m_playClockRunning = true;
    // No moment chosen yet. The first call only picks one, 5500 ms ahead for a draw of 2500 (20000
    // to 14500), and answers false.
    coach->m_snapMoment = -1;
    GameRandScript::Set({2500});
    EXPECT_FALSE(coach->IsTimeToSnap());
    EXPECT_EQ(coach->m_snapMoment, 14500);
    gm->m_timer.m_playClock = 14501;
    EXPECT_FALSE(coach->IsTimeToSnap());
    gm->m_timer.m_playClock = 14500;
    EXPECT_TRUE(coach->IsTimeToSnap());
    // Snapping clears the moment, so the next play draws its own.
    EXPECT_EQ(coach->m_snapMoment, -1);
    gm->m_timer.m_playClockRunning = false;
    gm->m_timer.m_playClock = 30000;
    EXPECT_TRUE(coach->IsTimeToSnap()) << "a stopped play clock snaps at once";

    gm->m_timer.m_playClockRunning = true;
    gm->m_timer.m_playClock = 9000;
    // The delay takes 5000 off: 7000 becomes 2000. The same cut would bring 6000 down to 1000, too
    // late for a snap, so there the moment is 2000 plus the draw, 3234.
    coach->m_snapMoment = 7000;
    coach->m_bCoachCamDelayUsed = false;
    coach->AddCoachCamDelay();
    EXPECT_EQ(coach->m_snapMoment, 2000);
    coach->AddCoachCamDelay();
    EXPECT_EQ(coach->m_snapMoment, 2000) << "once per play";
    coach->m_snapMoment = 6000;
    coach->m_bCoachCamDelayUsed = false;
    GameRandScript::Set({1234});
    coach->AddCoachCamDelay();
    EXPECT_EQ(coach->m_snapMoment, 3234);
}

TEST_F(CoachAITest, SpecialTeamsCalls)
{
    int32_t f = -1, p = -1;
    gm->m_playKind = GameplayManager::KIND_KICKOFF;
    // Init takes two draws here as well; the third one picks the return play.
    GameRandScript::Set({0, 0, 5});
    coach->PickPlay(f, p, -1, -1);
    EXPECT_EQ(f, 32) << "the computer receives: the return formation";
    EXPECT_EQ(p, 2);
    ComputerAttacks(false);
    GameRandScript::Set({0, 0, 1});
    coach->PickPlay(f, p, -1, -1);
    EXPECT_EQ(f, 33) << "the computer kicks: the formation with the kicker";
    ComputerAttacks(true);

    ComputerAttacks(false);
    gm->m_playKind = GameplayManager::KIND_SCRIMMAGE;
    GameRandScript::Set({1, 7});
    coach->PickPlay(f, p, 35, 0);
    EXPECT_EQ(f, 36);
    EXPECT_EQ(p, 3);
    // The same punt formation with play 2 instead of 0 gets another answer: the opposing play
    // counts, not only the formation.
    coach->PickPlay(f, p, 35, 2);
    EXPECT_EQ(p, 1);

    gm->m_playKind = GameplayManager::KIND_TRY;
    GameRandScript::Set({1, 3, 3, 5});
    coach->PickPlay(f, p, 34, 1);
    EXPECT_EQ(f, 37);
    // A punt formation in a try is no punt: the goal-line defence answers it.
    GameRandScript::Clear();
    // From here the real generator runs; the seed makes a run repeatable, and the check below
    // allows either goal-line formation.
    std::srand(58);
    coach->PickPlay(f, p, 35, 0);
    EXPECT_EQ(coach->m_defenceGroup, 5);
    EXPECT_TRUE(f == 23 || f == 31) << f;
}

TEST_F(CoachAITest, APlaybookWithoutAFittingPlayFallsBackToTheFirstOfTheWantedKind)
{
    // Every post of the entry calls a play of the kind; no kicker or punter.
    const auto offenceOfKind = [](int32_t f, int32_t p, int32_t kind) {
        const Structs::Formation& form = Arrays::Playbook::members[f];
        if (form.side != 0 || form.kind != 0)
            return false;
        for (uint32_t i = 0; i < form.postCount; ++i)
            if (static_cast<uint32_t>(p) >= form.posts[i].playCallCount ||
                (kind >= 0 && form.posts[i].playCalls[p].playKind != kind) || form.posts[i].role == 17 ||
                form.posts[i].role == 18)
                return false;
        return true;
    };
    // No formation allowed at easy: every draw is refused, and the first
    // entry of the wanted kind is taken whatever the difficulty allows.
    Structs::ListFormation& easy = Arrays::ComputerFormationAllowPerDifficultyLevel::members[0];
    const uint32_t saved = easy.count;
    easy.count = 0;
    Situation(1, 50, 10, 0, 0, 600);
    int32_t f = -1, p = -1;
    testing::internal::CaptureStdout();
    Offence(f, p);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(offenceOfKind(f, p, coach->m_wantedOffenceKind)) << f << "/" << p;
    EXPECT_NE(out.find("WARNING: [CoachAI] no offence play of kind"), std::string::npos) << out;
    // A kind the playbook does not have: still an offence play from
    // scrimmage, never a kick or a defence.
    coach->m_wantedOffenceKind = 99;
    testing::internal::CaptureStdout();
    coach->PickNSOffencePlay(f, p);
    out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(offenceOfKind(f, p, -1)) << f << "/" << p;
    EXPECT_NE(out.find("the first play from scrimmage instead"), std::string::npos) << out;

    ComputerAttacks(false);
    coach->PickPlay(f, p, 0, 0);
    EXPECT_GE(f, 20) << "the defence relaxes its rules and still finds a defence";
    EXPECT_EQ(Arrays::Playbook::members[f].side, 1);
    coach->m_wantedDefenceType = 99;
    testing::internal::CaptureStdout();
    coach->PickDefencePlay(f, p);
    out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Arrays::Playbook::members[f].side, 1);
    EXPECT_EQ(Arrays::Playbook::members[f].kind, 0);
    EXPECT_NE(out.find("no defence play of type 99"), std::string::npos) << out;
    easy.count = saved;
}
