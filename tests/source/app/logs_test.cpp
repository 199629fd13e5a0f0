/*
 * Checks which log levels print: warning and error with a prefix, info bare, debug and trace not
 * at all.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "app/Logs.h"

TEST(LogsTest, LinesGoToStandardOutput)
{
    testing::internal::CaptureStdout();
    Logs::warning("low memory");
    Logs::error("no file");
    Logs::info("plain");
    Logs::debug("hidden");
    Logs::trace("save", "hidden");
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "WARNING: low memory\nERROR: no file\nplain\n");
}
