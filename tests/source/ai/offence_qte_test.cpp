/*
 * Runs a receiver through a catching quick-time event, from his approach to the catch or drop and
 * on to the run, the hit or the end of the play. Catching() sets the pass data first and then puts
 * him in the state; Frame() advances clock, decision, model and timers together, so catch times
 * are reached by counting frames. The outcome is read from the ball's holder, his AI state and
 * model, and from logs of events, sounds and warnings. The catching state and the tackle object
 * are shared between tests, so both are reset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>
#include <vector>

#include "AIFixture.h"
#include "ai/AIOQTEStates.h"
#include "ai/CatchingActionTables.h"
#include "app/EventManager.h"
#include "match/EvAI.h"
#include "match/IMatchSound.h"
#include "app/QBXConstants.h"
#include "match/Tackle.h"

using vdr::core::vector3df;

namespace
{
// The cast in onEvent has no type check, so this receiver may be attached only to EvAI::ID.
class AIEventLog : public IEventReceiver
{
public:
    void onEvent(IEvent* e, const EventManager*) override { codes.push_back(static_cast<EvAI*>(e)->m_code); }
    std::vector<int32_t> codes;
};
} // namespace

//! A receiver ahead of the line in a catching quick-time event of a pass in
//! the air towards him.
class OffenceQteTest : public AIFixture
{
protected:
    void SetUp() override
    {
        AIFixture::SetUp();
        dir = home->GetDirection();
        wr = Off(Player::ROLE_WR);
        state = AIOQTECatchingModeState::GetInstance();
        state->ResetForMatch();
        Tackle::GetInstance()->Reset();
        *AIBaseState::s_pScrimmageLine = vector3df(0, 0, 0);
        Team::s_warningList.clear();
        IMatchSound::Set(&sounds);
        events.attach(EvAI::ID, &log);
        EvAI::SetEventManager(&events);
    }
    void TearDown() override
    {
        // The event manager and the sound log are members of this fixture, so the global pointers
        // to them are cleared before the fixture is destroyed.
        EvAI::SetEventManager(nullptr);
        IMatchSound::Set(nullptr);
        Team::s_warningList.clear();
        Tackle::GetInstance()->Reset();
        AIFixture::TearDown();
    }
    //! Action 0 (catch frame 14 at the row's reach) of a pass in the air.
    void Catching(float aheadCm, int32_t passTime, int16_t branchFrames, bool dropped)
    {
        // He stands at x = 0 and the catch point at x = 300 on the same z, so the approach is a
        // run straight across the field.
        Put(wr, 0, aheadCm * dir);
        __catchingActionStruct a;
        a.action = 0;
        a.branchFrames = branchFrames;
        a.impactSector = 3;
        point = vector3df(300, 0, aheadCm * dir);
        AIOQTECatchingModeState::DBG_InitCatchingInfo(point, a, passTime, dropped);
        Hand(nullptr);
        ball->m_state = Ball::STATE_PASS;
        ball->m_vPosition = vector3df(300, 150, aheadCm * dir);
        Both(wr, state);
    }
    //! One frame of the receiver: decision, model, state timer.
    void Frame(int32_t dt = 33)
    {
        // Time moves on first, so the decision, the model and the timers all see the same clock.
        // Frame(0) gives one decision step without letting time pass.
        Tick(dt);
        wr->UpdatePlayerAI(Now());
        if (wr->m_pModel)
            wr->m_pModel->Update(Now());
        AITimer::Update(Now());
    }
    float dir = 1;
    Player* wr = nullptr;
    AIOQTECatchingModeState* state = nullptr;
    vector3df point;
    SoundIds sounds;
    EventManager events;
    AIEventLog log;
};

TEST_F(OffenceQteTest, TheApproachBringsHimWithinReachWhenTheAnimationStarts)
{
    // The animation must start catchFrame frames before the ball arrives. With 14 frames, about
    // 466.67 ms, a pass time of 1200 starts it at 733 and one of 3000 at 2533, while 200 gives a
    // negative start. 467 leaves 0.33, cut to 0, the case where dividing the distance by the start
    // time would not be finite.
    const CatchingActionData& row = CatchingActionData::s_table[0];
    struct Case
    {
        int32_t passTime;
        float lateral; // cm from the catch point, across
        bool idleFloor;
    } cases[] = {{1200, 900, false}, {3000, 330, true}, {200, 900, false}, {467, 900, false}};
    for (const Case& c : cases) {
        Catching(2000, c.passTime, 0, false);
        // This replaces the x set by Catching(), so each case chooses its own distance to the
        // point.
        wr->m_vPosition.X = point.X - c.lateral;
        Frame(0);
        const int32_t start = static_cast<int32_t>(static_cast<float>(c.passTime) - row.catchFrame * 33.3333f);
        EXPECT_EQ(state->m_nAnimStart, start);
        const vector3df v = wr->m_vSpeed;
        ASSERT_TRUE(std::isfinite(v.X) && std::isfinite(v.Z)) << c.passTime;
        if (start <= 0) {
            EXPECT_EQ(v.getLengthSQ(), 0.0f) << "no run phase: " << c.passTime;
            EXPECT_TRUE(state->m_bStarted) << "the catch starts on the first frame";
            EXPECT_EQ(wr->m_pModel->GetCurrentAnim(), CatchingActionTables::ActionAnim(0, 0));
        } else if (c.idleFloor) {
            // 330 cm spread over 2533 ms is slower than a proper run, so the speed is raised to
            // just above the idle limit.
            EXPECT_NEAR(v.getLength(), QBXConstants::MAX_IDLE_SPEED * 1.05f, 1e-6f);
        } else {
            // He needs to cover only the part of the distance that his reach does not, in the time
            // left before the animation.
            EXPECT_NEAR(v.getLength(), (c.lateral - row.reach) / static_cast<float>(start), 1e-5f) << c.passTime;
            EXPECT_GT(v.X, 0) << "towards the point";
        }
        Tackle::GetInstance()->Reset();
    }
}

TEST_F(OffenceQteTest, TheBallIsTakenAtTheContactFrameAndHeRunsOnAfterTheAnimation)
{
    Catching(2500, 900, 0, false); // 23 yards past the line
    Frame(0);
    int frames = 0;
    while (ball->GetHolder() != wr && frames < 60) {
        // The ball is kept over his position at a height of 150 on every pass, so the catch
        // depends on timing and not on a simulated flight. The limit of 60 frames ends the loop if
        // he never takes it.
        ball->m_vPosition = vector3df(wr->m_vPosition.X, 150, wr->m_vPosition.Z);
        Frame();
        ++frames;
    }
    ASSERT_EQ(ball->GetHolder(), wr);
    // The catch animation starts at 900 - 14 frames and meets the ball 14
    // frames later: the first decision step past 899 ms takes it.
    EXPECT_GT(frames * 33, 899);
    // 27 frames make 891 ms, which is too early, and 28 make 924, so the catch is expected there;
    // the upper limit of 965 leaves room for one more frame.
    EXPECT_LE(frames * 33, 899 + 66);
    EXPECT_EQ(Team::s_warningList, std::vector<int32_t>{1});
    EXPECT_EQ(log.codes, std::vector<int32_t>{EvAI::CAUGHT});
    ASSERT_GE(sounds.ids.size(), 2u);
    EXPECT_TRUE(sounds.ids[0] == 29 || sounds.ids[0] == 33);
    const int32_t side = sounds.ids.back();
    EXPECT_TRUE(side == 37 || side == 47 || side == 49 || side == 38) << "a long catch of the home side: " << side;

    // The end of the catch animation: on with the ball.
    int more = 0;
    // He leaves the state by himself when the animation ends; the limit stops the loop if he does
    // not.
    while (wr->m_pAIState == state && more < 100) {
        Frame();
        ++more;
    }
    EXPECT_EQ(wr->m_pAIState, AIORunToGoalState::GetInstance()) << typeid(*wr->m_pAIState).name();
    EXPECT_FALSE(wr->m_bNoTurnControl);
}

TEST_F(OffenceQteTest, ADroppedCatchRaisesItsEndOnlyWhenNobodyHasTheBall)
{
    for (bool takenByOther : {false, true}) {
        log.codes.clear();
        Catching(1000, 600, 0, true);
        for (int i = 0; i < 80 && wr->m_pAIState == state; ++i) {
            // The other side gets the ball only once the catch animation has started and while
            // nobody holds it, so the change of possession falls inside the event.
            if (takenByOther && state->m_bStarted && !ball->GetHolder())
                Hand(Def(Player::ROLE_CB));
            Frame();
        }
        EXPECT_NE(ball->GetHolder(), wr) << "dropped";
        // The play-over state of his side, which lost the ball when it was taken.
        EXPECT_EQ(wr->m_pAIState, takenByOther ? static_cast<AIBaseState*>(AIDPlayOverState::GetInstance())
                                               : static_cast<AIBaseState*>(AIOPlayOverState::GetInstance()));
        // The end of the catch is announced only if the ball is still loose; once a defender has
        // it, no event may be raised.
        const std::vector<int32_t> expected =
            takenByOther ? std::vector<int32_t>{} : std::vector<int32_t>{EvAI::CATCH_OVER};
        EXPECT_EQ(log.codes, expected) << takenByOther;
        Tackle::GetInstance()->Reset();
    }
}

TEST_F(OffenceQteTest, AHitAfterTheCatchPlaysTheBranchAndPutsTheCarrierDown)
{
    Catching(1000, 800, 20, false);
    // 20 branch frames of 33.3333 ms make 666.67, cut to 666.
    EXPECT_EQ(state->m_nBranchDelay, 666);
    Frame(0);
    for (int i = 0; i < 120 && !ball->IsCarrierDown(); ++i) {
        // The ball follows him only until he holds it; from then on the test leaves its position
        // alone.
        if (!ball->GetHolder())
            ball->m_vPosition = vector3df(wr->m_vPosition.X, 150, wr->m_vPosition.Z);
        Frame();
    }
    EXPECT_EQ(ball->GetHolder(), wr);
    EXPECT_TRUE(ball->IsCarrierDown());
    EXPECT_TRUE(ball->m_bBallDead) << "the ball tracks his progress from the catch";
    EXPECT_EQ(wr->m_pModel->GetCurrentAnim(), state->m_nBranchAnim);
}
