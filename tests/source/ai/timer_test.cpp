/*
 * Drives AITimer through Update calls and observes it through one shared callback, record, which
 * logs every firing in s_fired. The s_ flags tell record what to do to the timers from inside a
 * callback. SetUp clears them together with the timers, since this state outlives a single test.
 * Time advances by the first MatchClock value, which the tests mostly pass by hand.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "AIFixture.h"

namespace
{
std::vector<std::pair<Player*, intptr_t>> s_fired;
Player* s_other = nullptr;
bool s_restartOwn = false;
bool s_cancelOther = false;
bool s_startOther = false;

// Each flag is a request going in and an answer coming out: record overwrites it with the result
// of the call it triggered, so a refused call also ends the request.
bool record(Player* p, void* data, const MatchClock&)
{
    s_fired.push_back({p, reinterpret_cast<intptr_t>(data)});
    if (s_restartOwn)
        s_restartOwn = AITimer::StartTimer(p, 10, &record, nullptr);
    if (s_cancelOther)
        s_cancelOther = AITimer::CancelTimer(s_other);
    if (s_startOther)
        s_startOther = AITimer::StartTimer(s_other, 0, &record, reinterpret_cast<void*>(intptr_t{-7}));
    return false;
}
} // namespace

class TimerTest : public AIFixture
{
protected:
    void SetUp() override
    {
        AIFixture::SetUp();
        AITimer::Reset();
        s_fired.clear();
        s_restartOwn = s_cancelOther = s_startOther = false;
        a = Off(Player::ROLE_QB);
        b = Def(Player::ROLE_MLB);
        s_other = b;
    }
    Player* a = nullptr;
    Player* b = nullptr;
};

TEST_F(TimerTest, FiresOnceAtItsExpiryWithItsDatum)
{
    EXPECT_FALSE(AITimer::StartTimer(nullptr, 10, &record, nullptr));
    // The datum needs more than 32 bits, so a timer that narrowed it would fail the comparison
    // below.
    ASSERT_TRUE(AITimer::StartTimer(a, 100, &record, reinterpret_cast<void*>(intptr_t{-123456789012})));
    EXPECT_FALSE(AITimer::StartTimer(a, 5, &record, nullptr)) << "one timer per player";
    EXPECT_EQ(AITimer::GetRemainingTime(a), 100);
    EXPECT_EQ(AITimer::GetRemainingTime(b), -1);
    AITimer::Update({99, Now().dt, Now().frameCounter, Now().realTime});
    EXPECT_TRUE(s_fired.empty());
    AITimer::Update({1, Now().dt, Now().frameCounter, Now().realTime});
    ASSERT_EQ(s_fired.size(), 1u);
    EXPECT_EQ(s_fired[0].second, intptr_t{-123456789012});
    AITimer::Update({1000, Now().dt, Now().frameCounter, Now().realTime});
    EXPECT_EQ(s_fired.size(), 1u);
    EXPECT_FALSE(AITimer::IsStarted(a));

    ASSERT_TRUE(AITimer::StartTimer(a, 0, &record, nullptr));
    AITimer::Update({0, Now().dt, Now().frameCounter, Now().realTime});
    EXPECT_EQ(s_fired.size(), 2u) << "a delay of 0 is due at the next update";
}

TEST_F(TimerTest, CallbacksCannotRearmTheirOwnPlayerButReachOthers)
{
    // Firing a triggers two calls: restarting a is refused, while starting b with delay 0 succeeds
    // and fires b in the same Update. During b's callback s_startOther is still true, but that
    // start is refused as well, so the chain ends at two firings.
    s_restartOwn = true;
    s_startOther = true;
    ASSERT_TRUE(AITimer::StartTimer(a, 10, &record, nullptr));
    AITimer::Update({10, Now().dt, Now().frameCounter, Now().realTime});
    EXPECT_FALSE(s_restartOwn) << "the fired entry still holds its player";
    ASSERT_EQ(s_fired.size(), 2u) << "a timer appended during the walk runs in the same pass";
    EXPECT_EQ(s_fired[1].first, b);
    EXPECT_EQ(s_fired[1].second, -7);
    EXPECT_EQ(AITimer::Count(), 0u);
}

TEST_F(TimerTest, CancelInsideACallbackOnlyMarksTheEntry)
{
    s_cancelOther = true;
    ASSERT_TRUE(AITimer::StartTimer(a, 10, &record, nullptr));
    ASSERT_TRUE(AITimer::StartTimer(b, 10, &record, nullptr));
    AITimer::Update({10, Now().dt, Now().frameCounter, Now().realTime});
    // This is CancelTimer's answer from inside a's callback; b was due in the same pass and still
    // did not fire.
    EXPECT_TRUE(s_cancelOther);
    ASSERT_EQ(s_fired.size(), 1u);
    EXPECT_FALSE(AITimer::IsStarted(b));
    EXPECT_FALSE(AITimer::CancelTimer(b));

    ASSERT_TRUE(AITimer::StartTimer(b, 10, &record, nullptr));
    EXPECT_TRUE(AITimer::CancelTimer(b));
    EXPECT_FALSE(AITimer::IsStarted(b)) << "outside an update the entry goes at once";
}

TEST_F(TimerTest, APlayerWithoutModelLosesHisTimerSilently)
{
    ASSERT_TRUE(AITimer::StartTimer(a, 10, &record, nullptr));
    IPlayerModel* model = a->m_pModel;
    a->m_pModel = nullptr;
    AITimer::Update({50, Now().dt, Now().frameCounter, Now().realTime});
    a->m_pModel = model;
    EXPECT_TRUE(s_fired.empty());
    EXPECT_FALSE(AITimer::IsStarted(a));
}

TEST_F(TimerTest, SlowMotionStretchesRealTime)
{
    ASSERT_TRUE(AITimer::StartTimer(a, 1000, &record, nullptr));
    uint32_t real = 0;
    // Each step is 11 units of game time against 33 of real time: 91 steps give 1001 and fire the
    // timer at 3003 real. The 5000 bound ends the loop if it never fires.
    while (s_fired.empty() && real < 5000) {
        SetNow({11, 33, Now().frameCounter + 1, Now().realTime + 33});
        real += 33;
        AITimer::Update(Now());
    }
    EXPECT_EQ(s_fired.size(), 1u);
    EXPECT_GE(real, 3000u);
}
