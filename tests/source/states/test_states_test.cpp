// The development states: started by name only, the tutorial placeholder
// absorbs every engine event, and the tackle bench's selection stays in range.
#include <gtest/gtest.h>

#include "GSAnimQTETest.h"
#include "GSAnimTest.h"
#include "GSTutorial.h"
#include "PerfStats.h"
#include "TestStates.h"

namespace
{

TEST(TestStates, OnlyTheirOwnNamesMakeThem)
{
    for (const char* name : {"GSTutorial", "GSAnimTest", "GSAnimQTETest"}) {
        StateBase* s = CreateTestState(name);
        EXPECT_NE(s, nullptr) << name;
        delete s;
    }
    EXPECT_EQ(CreateTestState("GSGameplay"), nullptr);
    EXPECT_EQ(CreateTestState(""), nullptr);
    EXPECT_EQ(CreateTestState(nullptr), nullptr);
    EXPECT_EQ(PerfStats::GetInstance()->m_values[0], 2000);
    EXPECT_EQ(PerfStats::GetInstance()->m_values[6], 0);
}

TEST(TestStates, TheTutorialPlaceholderAbsorbsEveryEngineEvent)
{
    GSTutorial t;
    EXPECT_EQ(t.m_step, -1);
    t.ctor(nullptr);
    EXPECT_EQ(t.m_step, 0);
    vdr::SEvent e{};
    for (auto type : {vdr::EET_MOUSE_INPUT_EVENT, vdr::EET_KEY_INPUT_EVENT, vdr::EET_LOG_TEXT_EVENT}) {
        e.EventType = type;
        EXPECT_TRUE(t.OnEvent(e));
    }
}

TEST(TestStates, TheTackleBenchKeepsItsAngleWithinTwoToSixAndItsTypeWithinZeroToTen)
{
    GSAnimQTETest bench;
    EXPECT_EQ(bench.m_angle, 4);
    for (int i = 0; i < 3; ++i)
        bench.Key('6');
    EXPECT_EQ(bench.m_angle, 2) << "past 6 it wraps to 2";
    bench.Key('4');
    EXPECT_EQ(bench.m_angle, 6) << "at 1 or below it becomes 6";
    for (int i = 0; i < 20; ++i) {
        bench.Key(i % 2 ? '4' : '6');
        EXPECT_GE(bench.m_angle, 2);
        EXPECT_LE(bench.m_angle, 6);
    }
    bench.Key('8');
    EXPECT_EQ(bench.m_type, 10);
    EXPECT_EQ(bench.m_version, 1);
    bench.Key('2');
    EXPECT_EQ(bench.m_type, 0);
    EXPECT_EQ(bench.m_version, 0);
    for (int i = 0; i < 11; ++i)
        bench.Key('2');
    EXPECT_EQ(bench.m_type, 0);
    EXPECT_EQ(bench.m_version, 1);
    EXPECT_FALSE(bench.Key('x'));
    for (int expected : {1, 2, 0}) {
        bench.NextSlowdown();
        EXPECT_EQ(bench.m_slowdown, expected);
    }
    EXPECT_TRUE(GSAnimTest::KitOnAt(4));
    EXPECT_FALSE(GSAnimTest::KitOnAt(5));
}

} // namespace
