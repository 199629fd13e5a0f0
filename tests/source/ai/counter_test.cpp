/*
 * Puts a computer defender near the landing spot of a pass in flight and checks how he counters
 * it: waiting, deflecting, intercepting or giving up for a plain catch. A test sets the flight
 * time left, enters a state with Both and steps it with UpdatePlayerAI, ticking the match between
 * steps where time has to pass. The states are shared instances that keep their flags and phase
 * between rounds, so rounds that need a fresh start go through AIEmptyState first. Scripted random
 * draws settle the choices that would otherwise be rolled.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "match/NullMatchSeams.h"
#include "ai/AIDBallStates.h"
#include "AIFixture.h"
#include "match/IMatchSound.h"

using vdr::core::vector3df;

namespace
{
// Keeps the ids in the order they were played. A test installs its own local log, and TearDown
// takes it out again.
class SoundLog : public NullMatchSound
{
public:
    void PlayEx(int32_t id) override { ids.push_back(id); }
    std::vector<int32_t> ids;
};
} // namespace

class CounterTest : public AIFixture
{
protected:
    void SetUp() override
    {
        AIFixture::SetUp();
        d = Def(Player::ROLE_CB);
        gm->m_userSide = 0; // the computer defends
        // Hand(nullptr) also puts the ball in STATE_REST, so the pass state has to be set after
        // it.
        Hand(nullptr);
        ball->m_state = Ball::STATE_PASS;
        ball->m_vPosition = vector3df(0, 250, 0);
        ball->m_vVelocity = vector3df();
        ball->m_vLandingSpot = vector3df(0, 0, 1000);
        // The defender stands at z 900, 100 short of the landing spot at z 1000.
        Put(d, 0, 900);
    }
    void TearDown() override
    {
        IMatchSound::Set(nullptr);
        AIFixture::TearDown();
    }
    // Sets how much of a 2000 ms flight is left: 500 gives an elapsed time of 1500, and -40 gives
    // 2040, which is past the landing.
    void Remaining(int32_t ms)
    {
        ball->m_nFlightTime = 2000;
        ball->m_nElapsedTime = 2000 - ms;
    }
    Player* d = nullptr;
};

TEST_F(CounterTest, TheComputerCountersOnlyInTheLastWindowOfTheFlight)
{
    struct Case
    {
        int32_t remaining;
        AIBaseState* expected;
    };
    // The pairs mark both edges of the window: with 384 ms left he still waits, from 383 down to
    // 284 he acts, and from 283 on it is too late and he goes for the catch.
    const std::vector<Case> cases = {
        {500, AIDCounterPassActionState::GetInstance()},
        {384, AIDCounterPassActionState::GetInstance()},
        {383, AIDSimpleDeflectActionState::GetInstance()},
        {284, AIDSimpleDeflectActionState::GetInstance()},
        {283, AIDCatchState::GetInstance()},
        {0, AIDCatchState::GetInstance()},
        {-40, AIDCatchState::GetInstance()},
    };
    for (const Case& c : cases) {
        Both(d, AIDCounterPassActionState::GetInstance());
        Remaining(c.remaining);
        GameRandScript::Set({0, 1}); // tries, and deflects
        // A marker value: if it is still there after the update, no counter point was worked out.
        // With 0 ms left, a division by the remaining time would show up as a value that is not
        // finite.
        d->m_vActionTarget = vector3df(1, 2, 3);
        d->UpdatePlayerAI(Now());
        EXPECT_EQ(d->m_pAIState, c.expected) << c.remaining;
        EXPECT_TRUE(std::isfinite(d->m_vActionTarget.X) && std::isfinite(d->m_vActionTarget.Z)) << c.remaining;
        if (c.remaining <= 0) {
            EXPECT_EQ(d->m_vActionTarget, vector3df(1, 2, 3)) << "no counter point without flight left";
        }
    }
    // With 550 ms left the ball is at z 0 and lands at z 1000. Fifty ms before landing it has
    // covered 500/550 of the way, about z 909, while the target keeps the ball's height of 250.
    Both(d, AIDCounterPassActionState::GetInstance());
    Remaining(550);
    d->UpdatePlayerAI(Now());
    EXPECT_NEAR(d->m_vActionTarget.Z, 1000.0f * 500.0f / 550.0f, 0.01f) << "where the ball is 50 ms before landing";
    EXPECT_EQ(d->m_vActionTarget.Y, 250.0f);
}

TEST_F(CounterTest, TheComputersChancesByDifficulty)
{
    AIDCounterPassActionState* s = AIDCounterPassActionState::GetInstance();
    // Each row is a difficulty and its chance in percent: 50, 70, 90. Difficulty 7 lies past the
    // last step and gets the same 90 as 2.
    const int32_t expected[4][2] = {{0, 50}, {1, 70}, {2, 90}, {7, 90}};
    for (const auto& e : expected) {
        gm->m_difficulty = e[0];
        EXPECT_EQ(s->GetCPUTryCounterPassPC(), e[1]);
    }
    gm->m_difficulty = 0;
    GameRandScript::Clear();
    std::srand(7);
    int tries = 0, deflects = 0;
    // 1000 ms is well before the window that ends at 384, so the update leaves him waiting while
    // the two choices are counted.
    Remaining(1000);
    for (int i = 0; i < 2000; ++i) {
        // Leaving for the empty state makes each round a new entry into the counter state.
        Both(d, AIEmptyState::GetInstance());
        Both(d, s);
        d->UpdatePlayerAI(Now());
        tries += s->m_bTryCounter ? 1 : 0;
        deflects += s->m_bDeflect ? 1 : 0;
    }
    // Of 2000 rounds, 50 percent is 1000 tries and four fifths is 1600 deflections. Deflections
    // are counted whether or not he tries, so the second figure does not depend on the first.
    EXPECT_NEAR(tries, 1000, 100) << "about half try at difficulty 0";
    EXPECT_NEAR(deflects, 1600, 100) << "four tries in five are deflections";
}

TEST_F(CounterTest, SimpleActionTimingAndFailure)
{
    struct Case
    {
        AIBaseState* state;
        int32_t remaining;
        int32_t wait;
        bool failed;
    };
    AIDSimpleDeflectActionState* deflect = AIDSimpleDeflectActionState::GetInstance();
    AIDSimpleInterceptionActionState* intercept = AIDSimpleInterceptionActionState::GetInstance();
    // The wait is the time left minus the action's lead: 583 - 183 = 400 and 249 - 249 = 0. One ms
    // less than the lead is too late, so the action fails and waits 400. A wait above 400, as with
    // 600 - 183 = 417, fails as well.
    const std::vector<Case> cases = {
        {deflect, 600, 417, true}, {deflect, 583, 400, false}, {deflect, 183, 0, false},
        {deflect, 182, 400, true}, {intercept, 249, 0, false}, {intercept, 248, 400, true},
    };
    for (const Case& c : cases) {
        Both(d, AIEmptyState::GetInstance());
        Remaining(c.remaining);
        // A target only 10 away keeps the needed speed low, so timing alone decides whether the
        // action fails.
        d->m_vActionTarget = d->m_vPosition + vector3df(0, 0, 10);
        GameRandScript::Set({0}); // the interception keeps its own attempt
        Both(d, c.state);
        d->UpdatePlayerAI(Now());
        const auto* s = static_cast<AIDSimpleActionBase*>(c.state);
        EXPECT_EQ(s->m_bFailed, c.failed) << c.remaining;
        // The 417 only explains why that case fails; the state's own wait is not checked there.
        if (c.wait <= 400) {
            EXPECT_EQ(s->m_nWait, c.wait) << c.remaining;
        }
        EXPECT_TRUE(d->m_bAISteering);
    }
    Both(d, AIEmptyState::GetInstance());
    // Steering is on while the action runs and has to be given back when the state is left.
    EXPECT_FALSE(d->m_bAISteering);

    // Too fast an approach misses too, at 1.1 cm/ms.
    Remaining(500);
    // 1000 in the 500 ms left would need at least 2 per ms, so the speed is held at 1.1 and he
    // can't arrive in time.
    d->m_vActionTarget = d->m_vPosition + vector3df(0, 0, 1000);
    Both(d, deflect);
    d->UpdatePlayerAI(Now());
    EXPECT_TRUE(deflect->m_bFailed);
    EXPECT_NEAR(d->m_vSpeed.getLength(), 1.1f, 1e-4f);
}

TEST_F(CounterTest, ADeflectionKnocksTheBallAwayOnTime)
{
    SoundLog sounds;
    IMatchSound::Set(&sounds);
    struct Case
    {
        float distance;
        int32_t anim;
    };
    for (const Case& c : {Case{0, 1331}, Case{300, 1334}}) {
        // The round before left the ball deflected and the flag set, so both are put back before
        // the next distance.
        ball->m_state = Ball::STATE_PASS;
        gm->m_passDeflected = false;
        Both(d, AIEmptyState::GetInstance());
        AITimer::Reset();
        Remaining(400);
        d->m_vActionTarget = d->m_vPosition + vector3df(0, 0, c.distance);
        Both(d, AIDSimpleDeflectActionState::GetInstance());
        const auto* s = AIDSimpleDeflectActionState::GetInstance();
        // The state is shared and may still show phase 2 from the last round, so the first pass
        // runs whatever the phase. The limit of 100 turns a phase that never comes into a failed
        // check instead of an endless loop.
        for (int guard = 0; guard < 100 && (guard == 0 || s->m_nPhase < 2); ++guard) {
            Tick();
            d->UpdatePlayerAI(Now());
        }
        // 400 ms were left at the start, and 400 - 183 = 217.
        EXPECT_GE(d->m_nTimeInState, 217) << "the action starts 183 ms before the ball lands";
        EXPECT_EQ(d->m_pModel->GetPendingAnim(), c.anim) << c.distance;
        EXPECT_EQ(d->m_action.kind, 12);
        AITimer::Update({133, Now().dt, Now().frameCounter, Now().realTime});
        Tick();
        d->UpdatePlayerAI(Now());
        EXPECT_EQ(ball->GetState(), Ball::STATE_DEFLECTED);
        EXPECT_TRUE(gm->m_passDeflected);
        EXPECT_EQ(d->m_pAIState, AIDSimpleDeflectActionState::GetInstance()) << "waits for the whistle";
    }
}

TEST_F(CounterTest, InterceptionHeightAndTheMissThatIsNotVoiced)
{
    SoundLog sounds;
    IMatchSound::Set(&sounds);
    AIDSimpleInterceptionActionState* s = AIDSimpleInterceptionActionState::GetInstance();
    struct Case
    {
        float height;
        int32_t anim;
        int32_t outcome;
        size_t sounds;
    };
    // The ball's height picks the animation, 1336 at 250 and 1337 at 210. The pass result decides
    // the sound: 3 plays one, 4 plays none.
    for (const Case& c : {Case{250, 1336, 3, 1}, Case{210, 1337, 4, 0}}) {
        sounds.ids.clear();
        ball->m_vPosition.Y = c.height;
        ball->m_nPassResult = c.outcome;
        Both(d, AIEmptyState::GetInstance());
        AITimer::Reset();
        // The interception needs a lead of 249 ms, so 200 has to fail even though he already
        // stands on his target.
        Remaining(200); // too late: bound to miss
        d->m_vActionTarget = d->m_vPosition;
        GameRandScript::Set({0});
        Both(d, s);
        d->UpdatePlayerAI(Now());
        ASSERT_TRUE(s->m_bFailed);
        // The update above has already run once for this round, so the phase can be tested from
        // the first pass.
        for (int guard = 0; guard < 100 && s->m_nPhase < 2; ++guard) {
            Tick();
            d->UpdatePlayerAI(Now());
        }
        EXPECT_EQ(d->m_pModel->GetPendingAnim(), c.anim) << c.height;
        AITimer::Update({199, Now().dt, Now().frameCounter, Now().realTime});
        GameRandScript::Set({1});
        Tick();
        d->UpdatePlayerAI(Now());
        EXPECT_EQ(sounds.ids.size(), c.sounds) << c.outcome;
        // With no sound expected the list is empty and ids[0] must not be read.
        if (c.sounds) {
            EXPECT_EQ(sounds.ids[0], 487);
        }
        Tick();
        d->UpdatePlayerAI(Now());
        // After a missed interception he goes after the ball carrier, whereas the deflecting
        // defender stays in his state.
        EXPECT_EQ(d->m_pAIState, AIDStopBallCarrierState::GetInstance());
    }
}
