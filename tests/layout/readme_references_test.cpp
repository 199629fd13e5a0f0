// What the README names (scripts, programs, suites, variables, paths) is what
// the tree holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ReadmeReferences.h"

namespace fs = std::filesystem;
using qbxlayout::checkReadmeReferences;

TEST(ReadmeReferences, TheReadmeNamesWhatTheTreeHolds)
{
    for (const std::string& fault : checkReadmeReferences(QBX_SOURCE_DIR))
        ADD_FAILURE() << fault;
}

namespace
{
void plant(const fs::path& root, const std::string& rel, const std::string& text, bool executable = false)
{
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << text;
    if (executable)
        fs::permissions(root / rel, fs::perms::owner_exec, fs::perm_options::add);
}
} // namespace

TEST(ReadmeReferences, EachKindOfStaleNameIsReported)
{
    const fs::path root = fs::temp_directory_path() / "qbx_readme_references";
    fs::remove_all(root);
    plant(root, "scripts/run", "exec \"${QBX_RUN_SECONDS:-10}\" \"${QBX_SECRET:-1}\"\n", true);
    plant(root, "scripts/unnamed", "", true);
    plant(root, "scripts/trees.sh", "");
    plant(root, "tools/swfrun/CMakeLists.txt", "add_executable(swfrun ${x})\n");
    plant(root, "tools/matchsim/CMakeLists.txt",
          "add_executable(matchsim_cli main.cpp)\n"
          "set_target_properties(matchsim_cli PROPERTIES OUTPUT_NAME matchsim)\n");
    plant(root, "tools/forgotten/CMakeLists.txt", "");
    plant(root, "tests/source/match/a_test.cpp", "");
    plant(root, "tests/data/x/fixture.cpp", "");
    plant(root, "source/app/Env.cpp", "getenv(\"QBX_DATA\"); getenv(\"QBX_HIDDEN\"); \"QBX_DATA is a prefix\";\n");
    plant(root, "source/data/DataFiles.h", "");
    plant(root, "README.md",
          "Run `scripts/run`, then scripts/gone. `build/tools/swfrun/swfrun` and\n"
          "    build/tools/matchsim/matchsim --seed 1\n"
          "    build/tools/swfrun/swfplay\n"
          "`tools/matchsim` `source_match_tests` `data_x_tests` `engine_io_tests`.\n"
          "QBX_DATA, QBX_RUN_SECONDS and QBXDRIVE_NOWHERE. `source/data/DataFiles.*` `source/data/Gone.*`\n"
          "`source/app/` `source/shell/Gone.cpp` `fuzz/corpus/<name>/`\n");

    std::vector<std::string> faults = checkReadmeReferences(root);
    std::sort(faults.begin(), faults.end());
    const std::vector<std::string> expected = {
        "QBX_HIDDEN is read by the program or a script but not named in README",
        "QBX_SECRET is read by the program or a script but not named in README",
        "README names QBXDRIVE_NOWHERE, which nothing in the tree uses",
        "README names build/tools/swfrun/swfplay, which tools/swfrun does not build",
        "README names scripts/gone, which does not exist",
        "README names source/data/Gone.*, which does not exist",
        "README names source/shell/Gone.cpp, which does not exist",
        "README names the suite data_x_tests, which no folder of tests/ makes",
        "README names the suite engine_io_tests, which no folder of tests/ makes",
        "scripts/unnamed is not named in README",
        "tools/forgotten is not named in README",
    };
    EXPECT_EQ(faults, expected);
    fs::remove_all(root);
}
