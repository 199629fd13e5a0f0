/*
 * Checks the commands that a playbook gives to a player. LoadCmd turns a type and its float
 * arguments into a command on the player's stack, or only into an assignment, and UpdatePlayerAI
 * runs the front command and drops it once it is complete and another one waits. The tests load or
 * push commands, start the first with InitCmd, then step time with Tick. Many commands advance
 * inside IsComplete, so the number of calls matters as much as the time. The cut scene tests poll
 * their command directly instead of going through the stack.
 */
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "HumanSteering.h"

using vdr::core::vector3df;

class CommandTest : public ScrimmageFixture
{
protected:
    void SetUp() override
    {
        ScrimmageFixture::SetUp();
        p = home->GetPlayerOfRole(Player::ROLE_WR, 0);
        p->ResetCmdStack();
        // Route targets are offsets from this spot, so the expected numbers below all start from
        // 100 and 200; the offsets are zeroed because they add up from one command to the next.
        p->m_vSnapPosition = vector3df(100, 0, 200);
        p->m_vRouteOffset = vector3df();
        p->m_vLastRouteOffset = vector3df();
    }

    Player* p = nullptr;
};

TEST_F(CommandTest, RouteOffsetsScatterForRunsAndBlocksAndArePulledInsideTheEndLines)
{
    // Draw 0: factor 0.90; draw 10: factor 1.00.
    GameRandScript::Set({10, 0, 10});
    // With factor 1.00 the target is the snap spot plus the raw offset: 100 + 100 and 200 - 300.
    const float a[] = {100, -300};
    p->LoadCmd(PlayerCmd::TYPE_RUN, a, 2, false);
    auto* run = static_cast<PlayerCmd_Run*>(p->m_commands.back());
    EXPECT_EQ(run->m_vTarget, vector3df(200, 0, -100));
    EXPECT_FLOAT_EQ(run->m_fRadius, 20.0f);
    // Fewer than two arguments: the raw offset is zero, so the route moves back
    // towards the snap spot by 0.9 of the last raw offset.
    p->LoadCmd(PlayerCmd::TYPE_RUN, a, 1, false);
    run = static_cast<PlayerCmd_Run*>(p->m_commands.back());
    // The step is 0.9 of the way from the last raw offset (100, -300) back to zero, that is (-90,
    // 270), which leaves an offset of (10, -30).
    EXPECT_NEAR(run->m_vTarget.X, 100 + 10.0f, 1e-3f);
    EXPECT_NEAR(run->m_vTarget.Z, 200 - 30.0f, 1e-3f);
    // Mirrored, far beyond the end line: z stops 100 cm inside it; x is free.
    p->m_vRouteOffset = vector3df();
    p->m_vLastRouteOffset = vector3df();
    const float far[] = {5000, -9000};
    p->LoadCmd(PlayerCmd::TYPE_RUN, far, 2, true);
    run = static_cast<PlayerCmd_Run*>(p->m_commands.back());
    // Mirroring flips both signs: z would be 200 + 9000 and stops 100 short of the end line at
    // 5486.4, while x is simply 100 - 5000.
    EXPECT_FLOAT_EQ(run->m_vTarget.Z, 5386.4f);
    EXPECT_FLOAT_EQ(run->m_vTarget.X, -4900.0f);
}

TEST_F(CommandTest, LoaderTableOfTypes)
{
    // An empty made means that nothing is pushed. Type 1 depends on the side: a block for the
    // offence, a blitz for the defence.
    struct Case
    {
        int type;
        bool offence;
        int assignment;
        const char* made;
    };
    const Case cases[] = {
        {0, true, Player::ASSIGN_BLITZER, "blitz"},
        {1, true, Player::ASSIGN_BLOCKER, "block"},
        {1, false, Player::ASSIGN_BLITZER, "blitz"},
        {11, true, Player::ASSIGN_MAN, "man"},
        {12, true, Player::ASSIGN_PASSER, "pass"},
        {10, true, Player::ASSIGN_KICKER, ""},
        {17, true, Player::ASSIGN_PUNTER, ""},
        {16, true, 3, "wait"},
        {5, true, 3, ""},
        {13, true, 3, ""},
        {42, true, 3, ""},
        {-7, true, 3, ""},
    };
    // The wait takes seconds and keeps milliseconds, so 2.5 becomes 2500.
    const float args[] = {2.5f, 0, 0};
    for (const Case& c : cases) {
        p->ResetCmdStack();
        // Three is a marker: a case that expects 3 shows that its type leaves the assignment
        // alone.
        p->m_nAssignment = 3;
        gm->m_offence = c.offence ? 0 : 1;
        testing::internal::CaptureStdout();
        p->LoadCmd(c.type, args, 3, false);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(p->m_nAssignment, c.assignment) << c.type;
        const std::string made = c.made;
        // Fatal, because the checks below read the current command. The man and pass cases are
        // judged by this size and the assignment alone.
        ASSERT_EQ(p->GetCmdStackSize(), made.empty() ? 0 : 1) << c.type;
        if (made == "block") {
            EXPECT_NE(dynamic_cast<PlayerCmd_Block*>(p->GetCurrentCmd()), nullptr);
        } else if (made == "blitz") {
            EXPECT_NE(dynamic_cast<PlayerCmd_Blitz*>(p->GetCurrentCmd()), nullptr);
        } else if (made == "wait") {
            EXPECT_FLOAT_EQ(static_cast<PlayerCmd_Wait*>(p->GetCurrentCmd())->m_fDuration, 2500.0f);
        }
        // Only 42 and -7 are unknown; the other types that push nothing must stay quiet.
        EXPECT_EQ(out.find("unknown playbook command") != std::string::npos, c.type == 42 || c.type == -7) << c.type;
    }
    gm->m_offence = 0;
    // The preferred receiver: role + 1, resolved by the set-up.
    p->ResetCmdStack();
    const float target[] = {4};
    p->LoadCmd(PlayerCmd::TYPE_PREFERRED_RECEIVER, target, 1, false);
    EXPECT_EQ(p->m_nPassTargetRole, 5);
    EXPECT_EQ(p->GetCmdStackSize(), 0);
}

TEST_F(CommandTest, ZoneAndHandOffReplaceTheCommandBeforeThemAndOnlyAppendOnAnEmptyStack)
{
    const float zone[] = {10, 20, 300};
    p->LoadCmd(PlayerCmd::TYPE_CHECK_ZONE, zone, 3, false);
    ASSERT_EQ(p->GetCmdStackSize(), 1);
    p->LoadCmd(PlayerCmd::TYPE_WAIT, zone, 1, false);
    // Takes the place of the wait, so the size stays 2. The count of 2 hides the 300 from the
    // loader.
    p->LoadCmd(PlayerCmd::TYPE_CHECK_ZONE, zone, 2, false);
    ASSERT_EQ(p->GetCmdStackSize(), 2);
    auto* z = static_cast<PlayerCmd_CheckZone*>(p->m_commands.back());
    EXPECT_EQ(z->GetType(), PlayerCmd::TYPE_CHECK_ZONE);
    EXPECT_FLOAT_EQ(z->m_fRadius, 0.0f) << "an argument past the count reads as 0";

    p->ResetCmdStack();
    const float handoff[] = {7, 1};
    // Mirroring concerns positions only: the role and the mode must come through unchanged.
    p->LoadCmd(PlayerCmd::TYPE_HAND_OFF, handoff, 2, true);
    ASSERT_EQ(p->GetCmdStackSize(), 1);
    auto* h = static_cast<PlayerCmd_HandOff*>(p->GetCurrentCmd());
    EXPECT_EQ(h->m_nReceiverRole, 7);
    EXPECT_EQ(h->m_nMode, 1);
    p->LoadCmd(PlayerCmd::TYPE_RUN, handoff, 2, false);
    p->LoadCmd(PlayerCmd::TYPE_HAND_OFF, handoff, 2, false);
    ASSERT_EQ(p->GetCmdStackSize(), 2);
    EXPECT_EQ(p->m_commands[0]->GetType(), PlayerCmd::TYPE_HAND_OFF);
    EXPECT_EQ(p->m_commands[1]->GetType(), PlayerCmd::TYPE_HAND_OFF);
}

TEST_F(CommandTest, TheStackAdvancesOnlyWhileAnotherCommandRemains)
{
    auto* wait = new PlayerCmd_Wait(p, 0.0f);
    p->PushCmd(wait);
    p->PushCmd(new PlayerCmd_Wait(p, 0.0f));
    // Pushing does not start a command here, so the first one is started by hand; the stack starts
    // the second when it drops the first.
    wait->InitCmd(Now());
    // Step 1 the wait state sees 0 ms in state, step 2 33 ms and marks it
    // done, step 3 drops it and starts the second.
    for (int step = 1; step <= 3; ++step) {
        EXPECT_EQ(p->GetCmdStackSize(), 2) << step;
        Tick();
        p->UpdatePlayerAI(Now());
    }
    // More steps than the first command needed, to show that a completed command is kept when
    // nothing follows it.
    for (int step = 0; step < 3; ++step) {
        Tick();
        p->UpdatePlayerAI(Now());
    }
    EXPECT_EQ(p->GetCmdStackSize(), 1) << "the last command stays";
    EXPECT_TRUE(p->GetCurrentCmd()->IsComplete(Now()));
    EXPECT_EQ(p->CmdOfType(PlayerCmd::TYPE_WAIT, 0), p->GetCurrentCmd());
    EXPECT_EQ(p->CmdOfType(PlayerCmd::TYPE_WAIT, 1), nullptr);
}

TEST_F(CommandTest, SnapReactionDelaysByRoleAndTheHolderReactsAtOnce)
{
    struct Case
    {
        int role;
        int draw;
        int delay;
    };
    // The delay is the draw plus a base for the role: 5 for CB and DL, 10 for MLB, 15 for FS and
    // none for WR, so MLB with 9 waits 19 calls.
    const Case cases[] = {{Player::ROLE_CB, 4, 9},   {Player::ROLE_DL, 0, 5},   {Player::ROLE_MLB, 9, 19},
                          {Player::ROLE_FS, 14, 29}, {Player::ROLE_SS, 15, 15}, {Player::ROLE_WR, 7, 7}};
    gm->m_playState = GameplayManager::PLAY_LIVE;
    for (const Case& c : cases) {
        Player* d = away->GetPlayListPlayer(0);
        d->m_nRole = c.role;
        d->ResetCmdStack();
        d->PushCmd(new PlayerCmd_Snap(d));
        d->PushCmd(new PlayerCmd_PureAI(d));
        d->GetCurrentCmd()->InitCmd(Now());
        GameRandScript::Set({c.draw});
        int calls = 0;
        // Each IsComplete call counts the delay down by one, so asking is not free of effects. The
        // limit of 40 lies above the longest delay, 29, and ends the loop if the command never
        // completes.
        while (calls < 40 && !d->GetCurrentCmd()->IsComplete(Now()))
            ++calls;
        EXPECT_EQ(calls, c.delay) << "role " << c.role;
    }
    // The holder: delay 0, complete on the arming call itself.
    Player* c = home->GetPlayerOfRole(Player::ROLE_C, 0);
    ball->m_state = Ball::STATE_SNAP_SET;
    ball->m_pHolder = c;
    c->ResetCmdStack();
    c->PushCmd(new PlayerCmd_Snap(c));
    c->GetCurrentCmd()->InitCmd(Now());
    EXPECT_TRUE(c->GetCurrentCmd()->IsComplete(Now()));
    // Before the play is live nobody arms.
    gm->m_playState = GameplayManager::PLAY_WAIT_SNAP;
    c->GetCurrentCmd()->InitCmd(Now());
    EXPECT_FALSE(c->GetCurrentCmd()->IsComplete(Now()));
}

TEST_F(CommandTest, SnapReceiverWaitsForTheSnappedBallAndTheAudibleReplacesTheStack)
{
    gm->m_playState = GameplayManager::PLAY_LIVE;
    Player* qb = home->GetQBPlayer();
    qb->ResetCmdStack();
    qb->PushCmd(new PlayerCmd_Snap(qb));
    qb->GetCurrentCmd()->InitCmd(Now());
    ball->m_state = Ball::STATE_SNAPPED;
    ball->m_pTarget = qb;
    // Fifty calls are more than the longest reaction delay, so it is the ball still on its way
    // that holds him.
    for (int i = 0; i < 50; ++i)
        EXPECT_FALSE(qb->GetCurrentCmd()->IsComplete(Now()));

    // A defender with a man audible: at his reaction the stack becomes the
    // coverage over the default command.
    Player* d = away->GetPlayerOfRole(Player::ROLE_CB, 0);
    d->ResetCmdStack();
    d->PushCmd(new PlayerCmd_Snap(d));
    d->PushCmd(new PlayerCmd_Blitz(d));
    d->GetCurrentCmd()->InitCmd(Now());
    // The blitz pushed above must be gone afterwards: the coverage of this target replaces the
    // whole stack, not just the snap command.
    d->SetPreSnapTarget(home->GetPlayerOfRole(Player::ROLE_WR, 0));
    GameRandScript::Set({0}); // delay 5
    for (int i = 0; i < 10; ++i) {
        Tick();
        d->UpdatePlayerAI(Now());
    }
    ASSERT_EQ(d->GetCmdStackSize(), 2);
    EXPECT_EQ(d->m_commands[0]->GetType(), PlayerCmd::TYPE_CHECK_MAN);
    EXPECT_EQ(d->m_commands[1]->GetType(), PlayerCmd::TYPE_NONE);
    EXPECT_EQ(d->m_nAssignment, Player::ASSIGN_MAN);
    EXPECT_EQ(d->m_pAIState, AIDCheckManState::GetInstance());
}

TEST_F(CommandTest, PassCompletesOnceThePasserLosesTheBallAndClearsItsReceivers)
{
    Player* qb = home->GetQBPlayer();
    auto* pass = new PlayerCmd_Pass(qb);
    qb->ResetCmdStack();
    qb->PushCmd(pass);
    pass->InitCmd(Now());
    // An empty list would let the loops below pass without checking anything.
    ASSERT_FALSE(pass->m_receivers.empty());
    for (Player* r : pass->m_receivers)
        r->m_nCoverageScore = 1;
    // Copied before the stack is reset, so that the last loop does not reach through the command.
    std::vector<Player*> receivers = pass->m_receivers;
    EXPECT_TRUE(pass->IsComplete(Now())) << "a passer who never held the ball";
    ball->m_pHolder = qb;
    EXPECT_FALSE(pass->IsComplete(Now()));
    qb->ResetCmdStack();
    for (Player* r : receivers)
        EXPECT_EQ(r->m_nCoverageScore, -1);
}

TEST_F(CommandTest, SafetiesZonesSetTheSafetyLineOfTheLastOneStarted)
{
    gm->m_offence = 0;
    Player* fs = away->GetPlayerOfRole(Player::ROLE_FS, 0);
    Player* ss = away->GetPlayerOfRole(Player::ROLE_SS, 0);
    // The zone count and the safety line are static and may hold values from earlier zones.
    AIDCheckZoneState::ResetZones();
    PlayerCmd_CheckZone a(fs, vector3df(0, 0, -1000), 400);
    PlayerCmd_CheckZone b(ss, vector3df(300, 0, -1200), 500);
    a.InitCmd(Now());
    b.InitCmd(Now());
    EXPECT_EQ(AIDCheckZoneState::s_nSafetyCount, 2);
    // The away side plays towards -z: its own goal is at +z.
    EXPECT_EQ(AIDCheckZoneState::s_vSafetyLine, vector3df(300, 0, -700));
}

class CutSceneTest : public CommandTest
{
protected:
    //! One decision step of the owner with the frame's time.
    bool Poll(PlayerCmd_CutScene& cmd)
    {
        // The order matters: the command is asked before the state timer moves on, so it sees the
        // time up to the previous frame.
        Tick();
        const bool done = cmd.IsComplete(Now());
        p->UpdatePlayer(Now());
        AIBaseState::UpdateStateTimer(*p, Now());
        return done;
    }
};

TEST_F(CutSceneTest, EmptyQueuesEndOnceTheOwnerStands)
{
    PlayerCmd_CutScene cmd(p);
    cmd.InitCmd(Now());
    EXPECT_TRUE(cmd.IsActionOver());
    // The queues are empty, but a moving owner keeps the command open until he has come to rest.
    p->m_vSpeed = vector3df(0, 0, 0.3f);
    int frames = 1;
    while (frames < 200 && !Poll(cmd))
        ++frames;
    EXPECT_GT(frames, 1);
    EXPECT_LT(frames, 200);
    EXPECT_LT(p->m_vSpeed.getLengthSQ(), 1e-8f);

    HumanSteering steering;
    // Now the player is under human control: the scene must complete at once and leave its queued
    // run unstarted.
    Player::s_pLastUnderHumanAI = p;
    gm->m_pActivePlayer = p;
    gm->m_offence = 1;
    PlayerCmd_CutScene human(p);
    human.AddRunTo(0, vector3df(0, 0, 3000), 3, 30);
    EXPECT_TRUE(human.IsComplete(Now()));
    EXPECT_FALSE(p->m_bRunToActive);
}

TEST_F(CutSceneTest, WaitStepHoldsUntilStartPlusDuration)
{
    PlayerCmd_CutScene cmd(p);
    cmd.AddActionWait(1000, 500);
    cmd.InitCmd(Now());
    int before = 0;
    for (int frame = 0; frame < 100; ++frame) {
        // Read before the poll, this is the time on which the command decides. It must have
        // reached 1000 + 500, and one frame of 33 ms earlier it must not have.
        before = p->m_nTimeInState;
        if (Poll(cmd))
            break;
    }
    EXPECT_GE(before, 1500);
    EXPECT_LT(before - 33, 1500);
}

TEST_F(CutSceneTest, TwoAnimationStepsAreRequestedInConsecutiveFrames)
{
    PlayerCmd_CutScene cmd(p);
    cmd.AddAction(0, 4108, false);
    cmd.AddAction(0, 4110, false);
    cmd.InitCmd(Now());
    // Each poll starts one step. The second poll completes the scene as soon as it has requested
    // the last animation, without waiting for it to play out.
    EXPECT_FALSE(Poll(cmd));
    EXPECT_EQ(p->m_pModel->GetCurrentAnim(), 4108);
    EXPECT_TRUE(Poll(cmd));
    EXPECT_EQ(p->m_pModel->GetCurrentAnim(), 4110);
}

TEST_F(CutSceneTest, WalkUpTakesTheStanceInTheFrameAfterTheSecondPoint)
{
    // A run counts as reached once the steer point is passed, which a faster
    // player does further from the point: the bound below is that of a
    // receiver of speed 64, whatever the tables give this one.
    struct Speed
    {
        int8_t& field;
        const int8_t saved;
        // Puts the roster value back on leaving the test, even when an ASSERT returns early. The
        // first member is a reference to the field, the second a copy taken before the change.
        ~Speed() { field = saved; }
    } speed{p->m_pRoster->speed, p->m_pRoster->speed};
    speed.field = 64;
    p->m_vPosition = vector3df(0, 0, 0);
    PlayerCmd_CutScene cmd(p);
    cmd.AddRunTo(0, vector3df(0, 0, 300), 3, 30);
    cmd.AddRunTo(0, vector3df(0, 0, 400), 3, 30);
    // Holds back the stance until the runs are done; an action with start time 0 would otherwise
    // be requested in the first frame.
    cmd.AddRunWait(0);
    cmd.AddAction(0, 4110, false);
    cmd.InitCmd(Now());
    int frame = 0;
    int secondReached = -1;
    bool done = false;
    while (!done && frame < 500) {
        const size_t runsBefore = cmd.m_runs.size();
        done = Poll(cmd);
        // The run list going from one entry to none marks the frame in which the second point was
        // reached.
        if (runsBefore == 1 && cmd.m_runs.empty())
            secondReached = frame;
        ++frame;
    }
    ASSERT_TRUE(done);
    ASSERT_GE(secondReached, 0);
    // The counter has already moved past the final poll, hence the minus one: the stance comes
    // exactly one frame after the point.
    EXPECT_EQ(frame - 1, secondReached + 1);
    EXPECT_EQ(p->m_pModel->GetCurrentAnim(), 4110);
    EXPECT_LT(p->m_vPosition.getDistanceFrom(vector3df(0, 0, 400)), 30.0f + 25.0f);
}
