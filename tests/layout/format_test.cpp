// Every C and C++ file of the tree is in the one format scripts/format
// applies (.clang-format), so that the test command holds the format as it
// holds the code.

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

#include "ToolRun.h"

TEST(CodeFormat, EveryFileOfTheTreeIsInTheFormatScriptsFormatApplies)
{
    const std::string script = std::string(QBX_SOURCE_DIR) + "/scripts/format";
    const std::string tmp = testing::TempDir() + "qbx_format_check." + std::to_string(getpid());
    toolrun::options how;
    how.folder = QBX_SOURCE_DIR;
    const toolrun::result r = toolrun::run(script.c_str(), {"--check"}, tmp, 300, how);
    ASSERT_FALSE(r.timed_out) << "scripts/format --check hung";
    EXPECT_EQ(r.status, 0) << "files not in the format (scripts/format applies it):\n" << r.out << r.err;
}
