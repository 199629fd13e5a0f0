/*
 * Checks that VDR_ASSERT skips its condition under NDEBUG, and otherwise evaluates it once and
 * aborts on failure.
 */
#include <gtest/gtest.h>

#include <string>

#include "vdrAssert.h"

namespace
{
int g_evaluations = 0;

bool counted(bool value)
{
    ++g_evaluations;
    return value;
}
} // namespace

#ifdef NDEBUG
TEST(Assert, CompiledOutInReleaseBuilds)
{
    g_evaluations = 0;
    VDR_ASSERT(counted(false));
    EXPECT_EQ(g_evaluations, 0);
}
#else
TEST(Assert, HoldingConditionIsEvaluatedOnce)
{
    g_evaluations = 0;
    VDR_ASSERT(counted(true));
    EXPECT_EQ(g_evaluations, 1);
}

TEST(AssertDeathTest, FailedConditionPrintsFileLineAndConditionThenAborts)
{
    // 11 is just past the range. Keep the expected text directly above the assertion, because it
    // counts on __LINE__ + 1.
    const int slot = 11;
    // The expected line is the one of the assertion below.
    const std::string expected =
        "assert_test\\.cpp:" + std::to_string(__LINE__ + 1) + ": assertion failed: slot >= 0 && slot < 11";
    EXPECT_DEATH(VDR_ASSERT(slot >= 0 && slot < 11), expected);
}
#endif
