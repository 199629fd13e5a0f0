/*
 * Exercises the base machinery that the AI states share: the two state slots of a player, the
 * warning queue with the reactions of each side, the table that pairs attackers with defenders,
 * and the reset between matches. Two small test states stand in for real ones, one to allow or
 * refuse a switch on demand, the other to let the side's own warning handler run undisturbed.
 * States are shared single objects compared by address, so a test has to set the fields it relies
 * on and undo what it leaves behind.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ai/AIDefenseState.h"
#include "AIFixture.h"
#include "ai/AIStateRegistry.h"
#include "match/WarningCodes.h"

using vdr::core::vector3df;

namespace
{
//! A state whose switch test the test decides, counting its exit hooks.
class GateState : public AIEmptyState
{
public:
    // Callers share one object, so exits and allow keep their values from one test to the next and
    // must be set before use.
    static GateState* GetInstance()
    {
        static GateState s;
        return &s;
    }
    void AIDTor(Player&) override { ++exits; }
    bool IsAIStateSwitchable(AIBaseState*, Player&) override { return allow; }
    bool IsStateSwitchable(AIBaseState*, Player&) override { return allow; }
    int exits = 0;
    bool allow = true;
};

//! A state of one side that keeps the side's handler.
template <class Side>
class Plain : public Side
{
public:
    // Each instantiation has its own static object, so the defence and offence versions are
    // different states with different addresses.
    static Plain* GetInstance()
    {
        static Plain s;
        return &s;
    }
    // The updates do nothing, so a player leaves this state only through a warning or a switch
    // that the test triggers.
    void UpdateAI(Player&, const MatchClock&) override {}
    void Update(Player&, const MatchClock&) override {}
    void AIDTor(Player&) override {}
    bool IsAIStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool IsStateSwitchable(AIBaseState*, Player&) override { return true; }
};
using PlainDefence = Plain<AIDefenseState>;
using PlainOffence = Plain<AIOffenseState>;
} // namespace

class FrameworkTest : public AIFixture
{};

// Covers both grounds for refusal: the target is already the current state, or the current state
// does not let go. Neither may touch the timer or run the exit hook.
TEST_F(FrameworkTest, SameOrRefusedSwitchKeepsTheStateTimerAndSkipsTheExitHook)
{
    Player* p = Def(Player::ROLE_MLB);
    GateState* gate = GateState::GetInstance();
    gate->exits = 0;
    gate->allow = true;
    Both(p, gate);
    // Gives the timer a non-zero value, so that a wrong reset to 0 would show in the later checks.
    AIBaseState::UpdateStateTimer(*p, Now());
    ASSERT_EQ(p->m_nTimeInState, 33);

    // The gate still allows switching here, so this refusal comes from asking for the state he is
    // already in.
    EXPECT_FALSE(p->SwitchAIState(gate));
    gate->allow = false;
    EXPECT_FALSE(p->SwitchAIState(AIEmptyState::GetInstance()));
    EXPECT_FALSE(p->SwitchState(AIEmptyState::GetInstance()));
    EXPECT_EQ(p->m_pAIState, gate);
    EXPECT_EQ(p->m_pState, gate);
    EXPECT_EQ(gate->exits, 0);
    EXPECT_EQ(p->m_nTimeInState, 33);

    gate->allow = true;
    EXPECT_TRUE(p->SwitchAIState(AIEmptyState::GetInstance()));
    EXPECT_EQ(gate->exits, 1);
    EXPECT_EQ(p->m_nTimeInState, 0);
    // The movement slot has no exit hook.
    EXPECT_TRUE(p->SwitchState(AIEmptyState::GetInstance()));
    EXPECT_EQ(gate->exits, 1);
}

TEST_F(FrameworkTest, TheSideWithoutTheBallPlaysTheDefencePlayOver)
{
    Player* d = Def(Player::ROLE_MLB);
    Player* o = Off(Player::ROLE_WR);
    Both(d, AIEmptyState::GetInstance());
    Both(o, AIEmptyState::GetInstance());
    // Both players are asked to take the offence's play-over state; the switch itself replaces it
    // with the defence's one for the defender, in both slots.
    Both(d, AIOPlayOverState::GetInstance());
    Both(o, AIOPlayOverState::GetInstance());
    EXPECT_EQ(d->m_pAIState, AIDPlayOverState::GetInstance());
    EXPECT_EQ(d->m_pState, AIDPlayOverState::GetInstance());
    EXPECT_EQ(o->m_pAIState, AIOPlayOverState::GetInstance());
}

// A warning whose reaction refuses stays queued and is tried again on the next call, which also
// holds up the other entry.
TEST_F(FrameworkTest, ARefusedWarningHoldsTheQueueUntilPossessionChangesOrThePlayEnds)
{
    Player* d = Def(Player::ROLE_CB);
    Both(d, PlainDefence::GetInstance());
    d->ClearWarning();
    GameRandScript::Set({0, 0});
    d->AddWarning(WARNING_NEW_CARRIER);
    d->AddWarning(WARNING_PASSER_STEPS_UP);
    for (int i = 0; i < 5; ++i) {
        // The back entry is the one being tried. Its reaction needs a roll below 2, so 50 refuses
        // each time, both entries remain and the state does not change.
        GameRandScript::Set({50}); // never the 2 % chance
        d->TryToWarnPlayerOf(Now());
        ASSERT_EQ(d->GetWarnings().size(), 2u);
        EXPECT_EQ(d->GetWarnings().back().code, 1);
    }
    EXPECT_EQ(d->m_pAIState, PlainDefence::GetInstance());
    // This warning replaces the two waiting ones and carries no delay, so the very next try acts
    // on it and the defender starts to protect the ball.
    d->AddWarning(WARNING_POSSESSION_CHANGED);
    ASSERT_EQ(d->GetWarnings().size(), 1u);
    EXPECT_EQ(d->GetWarnings().back().delay, 0);
    d->TryToWarnPlayerOf(Now());
    EXPECT_TRUE(d->GetWarnings().empty());
    EXPECT_EQ(d->m_pAIState, AIOProtectBallCarrierState::GetInstance());
}

TEST_F(FrameworkTest, DefenceReactionsByCode)
{
    struct Case
    {
        int code;
        int roll;
        AIBaseState* expected; // null: no change
        // False means the handler refused, which is what keeps a warning in the queue.
        bool consumed;
    };
    // Code 1 appears twice to pin the edge of its chance: roll 1 still reacts, roll 2 does not.
    // Codes 7 and 9 are used up without any change of state.
    const std::vector<Case> cases = {
        {0, 0, AIDCatchState::GetInstance(), true},
        {1, 1, AIDStopBallCarrierState::GetInstance(), true},
        {1, 2, nullptr, false},
        {2, 0, AIDStopBallCarrierState::GetInstance(), true},
        {4, 0, AIOProtectBallCarrierState::GetInstance(), true},
        {5, 0, AIDPlayOverState::GetInstance(), true},
        {7, 0, nullptr, true},
        {9, 0, nullptr, true},
    };
    Player* d = Def(Player::ROLE_SS);
    for (const Case& c : cases) {
        // An earlier case may have moved him to another state, so each one starts again from the
        // plain state.
        Both(d, PlainDefence::GetInstance());
        GameRandScript::Set({c.roll});
        EXPECT_EQ(d->m_pAIState->TryToWarnPlayerOf(*d, c.code, Now()), c.consumed) << c.code;
        AIBaseState* want = c.expected ? c.expected : PlainDefence::GetInstance();
        EXPECT_EQ(d->m_pAIState, want) << "code " << c.code << " roll " << c.roll;
        EXPECT_EQ(d->m_pState, want) << "code " << c.code;
    }
}

// Here a warning counts as consumed even when it changes nothing, as with code 3, or with code 5
// for the man who has the ball.
TEST_F(FrameworkTest, OffenceReactionsByCode)
{
    Player* wr = Off(Player::ROLE_WR);
    Player* qb = Off(Player::ROLE_QB);
    struct Case
    {
        Player* who;
        bool receiver;
        bool carrier;
        int code;
        AIBaseState* expected;
    };
    const std::vector<Case> cases = {
        {wr, true, false, 0, AIOCatchState::GetInstance()},
        {wr, false, false, 0, nullptr},
        {qb, true, false, 0, AIOPlayOverState::GetInstance()},
        {wr, false, false, 1, AIOProtectBallCarrierState::GetInstance()},
        {wr, false, false, 4, AIDStopBallCarrierState::GetInstance()},
        {wr, false, false, 5, AIOPlayOverState::GetInstance()},
        {wr, false, true, 5, nullptr},
        {wr, false, false, 3, nullptr},
    };
    for (const Case& c : cases) {
        Both(c.who, PlainOffence::GetInstance());
        // A score of 0 makes him a receiver for this play and -1 makes him none; code 0 sends only
        // the receiver to the catch, and a quarterback not even then.
        c.who->m_nCoverageScore = c.receiver ? 0 : -1;
        // Passing null also takes the ball away from the carrier of an earlier case.
        Hand(c.carrier ? c.who : nullptr);
        EXPECT_TRUE(c.who->m_pAIState->TryToWarnPlayerOf(*c.who, c.code, Now()));
        AIBaseState* want = c.expected ? c.expected : PlainOffence::GetInstance();
        EXPECT_EQ(c.who->m_pAIState, want) << "code " << c.code;
    }
}

TEST_F(FrameworkTest, PassPressureReachesOnlyFreeNearDefenders)
{
    Player* qb = Off(Player::ROLE_QB);
    Player* engaged = Def(Player::ROLE_DL);
    Player* free = Def(Player::ROLE_MLB);
    Player* far = Def(Player::ROLE_FS);
    Put(qb, 0, 0);
    Put(engaged, 0, 80);
    Put(free, 0, 150);
    Put(far, 0, 3000);
    Hand(qb);
    // An index of 0 or more means he is in a duel. No real duel is started; the number alone keeps
    // him out.
    engaged->m_nFightIndex = 0;
    for (Player* d : {engaged, free, far})
        Both(d, PlainDefence::GetInstance());

    // All three consume the warning, so the return value does not tell who reacted; the state
    // does.
    for (Player* d : {engaged, free, far})
        EXPECT_TRUE(d->m_pAIState->TryToWarnPlayerOf(*d, WARNING_PASSER_STEPS_UP, Now()));
    EXPECT_EQ(free->m_pAIState, AIDStopBallCarrierState::GetInstance());
    EXPECT_EQ(engaged->m_pAIState, PlainDefence::GetInstance());
    EXPECT_EQ(far->m_pAIState, PlainDefence::GetInstance());

    // A count of 0 looks at the nearest opponent only.
    Both(free, PlainDefence::GetInstance());
    // The nearest is the engaged man at 80 cm, who cannot react, so the free one at 150 cm is not
    // reached and stays as he is.
    AIDefenseState::PutPressureOnCarrier(*free, 0, Now());
    EXPECT_EQ(free->m_pAIState, PlainDefence::GetInstance());
    engaged->m_nFightIndex = -1;
}

// An unforced link needs both entries flagged as valid and not yet taken. A forced one skips these
// checks but still refuses a null player.
TEST_F(FrameworkTest, PairingTableLinksByFlagsOrByForce)
{
    GateState* s = GateState::GetInstance();
    // The table belongs to the shared state object, so it is cleared before use and again at the
    // end.
    s->InitializeODDO();
    Player* a = Off(Player::ROLE_WR, 0);
    Player* c = Off(Player::ROLE_WR, 1);
    Player* b = Def(Player::ROLE_CB);

    EXPECT_FALSE(s->TryToLinkPlayer(a, b, false)) << "entries are not linkable yet";
    EXPECT_FALSE(s->TryToLinkPlayer(nullptr, b, true));
    s->SetValidFlag(a, b, true);
    // With null as the partner, only the entry of the given player is flagged.
    s->SetValidFlag(c, nullptr, true);
    EXPECT_TRUE(s->TryToLinkPlayer(a, b, false));
    EXPECT_TRUE(s->IsPlayerLinked(a, b));
    EXPECT_FALSE(s->TryToLinkPlayer(c, b, false)) << "b is taken";

    // Forcing points b at c, but a's own entry is left alone. The links are one-sided, so a and b
    // no longer match while a alone still counts as linked.
    EXPECT_TRUE(s->TryToLinkPlayer(c, b, true));
    EXPECT_TRUE(s->IsPlayerLinked(c, b));
    EXPECT_FALSE(s->IsPlayerLinked(a, b));
    EXPECT_TRUE(s->IsPlayerLinked(a, nullptr)) << "a still points at b until broken";

    // Null stands for whatever partner he has. Only a's entry is cleared, so a second break finds
    // nothing and returns false.
    EXPECT_TRUE(s->BreakPlayerLink(a, nullptr));
    EXPECT_FALSE(s->IsPlayerLinked(a, nullptr));
    EXPECT_TRUE(s->IsPlayerLinked(nullptr, b)) << "the partner's link is untouched";
    EXPECT_FALSE(s->BreakPlayerLink(a, nullptr));
    EXPECT_FALSE(s->IsPlayerLinked(nullptr, nullptr));
    s->InitializeODDO();
}

TEST_F(FrameworkTest, ActionSpotFollowsTheHolderAndFallsBackToTheLine)
{
    Player* d = Def(Player::ROLE_MLB);
    Player* qb = Off(Player::ROLE_QB);
    Put(qb, 120, -300);
    gm->m_scrimmageLine = vector3df(0, 0, 700);
    const AIBaseState* base = PlainDefence::GetInstance();
    Hand(qb);
    EXPECT_EQ(base->GetActionSpot(*d), vector3df(120, 0, -300));
    Hand(nullptr);
    // With nobody holding the ball, the spot is the scrimmage line, not the position of the ball.
    ball->m_state = Ball::STATE_PASS;
    EXPECT_EQ(base->GetActionSpot(*d), vector3df(0, 0, 700));
    EXPECT_EQ(AIEmptyState::GetInstance()->GetActionSpot(*d), vector3df(0, 0, 0));
}

TEST_F(FrameworkTest, EveryStateIsResetBetweenMatches)
{
    AIBaseState* state = AIDCatchState::GetInstance();
    Player* a = Off(Player::ROLE_WR);
    Player* b = Def(Player::ROLE_CB);
    state->SetValidFlag(a, b, true);
    ASSERT_TRUE(state->TryToLinkPlayer(a, b, false));
    ASSERT_TRUE(state->IsPlayerLinked(a, b));
    AIDTackleModeState::GetInstance()->m_bContact = true;

    NewMatch();
    // A fatal assertion inside a helper returns only from that helper, so the test has to check
    // for it before going on.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(home->InitPlay(0, 0, home->IsLocalTeam(), Now()));
    ASSERT_TRUE(away->InitPlay(20, 0, away->IsLocalTeam(), Now()));
    // The players are looked up again after the new match; a and b from before it are not used any
    // more.
    EXPECT_FALSE(state->IsPlayerLinked(Off(Player::ROLE_WR), nullptr));
    EXPECT_FALSE(state->IsPlayerLinked(nullptr, Def(Player::ROLE_CB)));
    EXPECT_FALSE(AIDTackleModeState::GetInstance()->m_bContact);
}
