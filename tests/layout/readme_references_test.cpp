// What the README names (scripts, programs, suites, variables, paths) is what
// the tree holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdlib.h>
#include <string>
#include <vector>

#include "ReadmeReferences.h"

namespace fs = std::filesystem;
using qbxlayout::checkReadmeReferences;

TEST(ReadmeReferences, TheReadmeNamesWhatTheTreeHolds)
{
    // The real tree goes through the same function as the planted ones below, and each stale or
    // missing name is a failure of its own.
    for (const std::string& fault : checkReadmeReferences(QBX_SOURCE_DIR))
        ADD_FAILURE() << fault;
}

namespace
{
// Writes one file below root, making its folders first and replacing a file that is already there.
// The executable bit is added for the owner alone and leaves the other permissions as they are.
void plant(const fs::path& root, const std::string& rel, const std::string& text, bool executable = false)
{
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << text;
    if (executable)
        fs::permissions(root / rel, fs::perms::owner_exec, fs::perm_options::add);
}

//! A folder of the test's own, removed with it, so that two trees can run the
//! check at once.
struct OwnFolder
{
    fs::path path;
    // mkdtemp replaces the six X in place with letters that make the name unique and creates the
    // folder, which is why it gets the string's own writable buffer. If it fails, path stays
    // empty, and a test must check that before planting anything.
    OwnFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "qbx_readme_references.XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    ~OwnFolder()
    {
        // The error code keeps remove_all from throwing out of a destructor; a folder that cannot
        // be removed is left behind. An empty path means that none was made.
        std::error_code ec;
        if (!path.empty())
            fs::remove_all(path, ec);
    }
};

//! A small tree whose README names all of it: the check finds no fault.
void plantAgreeingTree(const fs::path& root)
{
    // The script is the only user of QBX_RUN_SECONDS, which the README names, so a case that
    // rewrites this file has to keep the variable.
    plant(root, "scripts/run", "exec \"${QBX_RUN_SECONDS:-10}\"\n", true);
    plant(root, "scripts/trees.sh", "");
    plant(root, "tools/swfrun/CMakeLists.txt", "add_executable(swfrun ${x})\n");
    plant(root, "tools/qbxdata/CMakeLists.txt", "add_executable(qbxdata ${x})\n");
    // The target is matchsim_cli but the program is called matchsim. The README uses the program's
    // name, so the check has to follow OUTPUT_NAME to find it.
    plant(root, "tools/matchsim/CMakeLists.txt",
          "add_executable(matchsim_cli main.cpp)\n"
          "set_target_properties(matchsim_cli PROPERTIES OUTPUT_NAME matchsim)\n");
    // The folder of a test gives the suite its name: tests/source/match makes source_match_tests,
    // which the README mentions.
    plant(root, "tests/source/match/a_test.cpp", "");
    // This folder and tests/data/x hold C++ files but make no suite; two of the cases below name
    // suites after them and expect a fault.
    plant(root, "tests/support/recording_gl/Gl.cpp", "");
    plant(root, "tests/layout/check_test.cpp", "");
    plant(root, "tests/data/x/fixture.cpp", "");
    plant(root, "bench/core_bench.cpp", "");
    plant(root, "data/tables.txt", "");
    plant(root, "source/app/Env.cpp", "getenv(\"QBX_DATA\"); \"QBX_DATA is a prefix\";\n");
    plant(root, "source/data/DataFiles.h", "");
    // The README names things in the ways the check must read: in backticks, in indented commands
    // and in plain text, with a star for any ending as in DataFiles.*, and with <name> as a
    // placeholder. No fuzz folder is planted, so the placeholder path passes without one.
    plant(root, "README.md",
          "Run `scripts/run` (`scripts/trees.sh` is sourced). `build/tools/swfrun/swfrun` and\n"
          "    build/tools/matchsim/matchsim --seed 1\n"
          "`tools/qbxdata` writes tables; `source_match_tests` is build-test/tests/source_match_tests.\n"
          "    build-test/tests/source_match_tests --gtest_list_tests\n"
          "`build/bench/core_bench`. QBX_DATA and QBX_RUN_SECONDS. `source/data/DataFiles.*`\n"
          "see source/app/Env.cpp. `fuzz/corpus/<name>/`\n"
          "Layout: `source/`, `tools/`, `tests/` (`tests/source/match`, `tests/support/`, `tests/data/`), `bench/`,\n"
          "`scripts/`, `tests/layout/`, `data/`.\n");
}
} // namespace

TEST(ReadmeReferences, AnAgreeingTreeHasNoFault)
{
    OwnFolder dir;
    ASSERT_FALSE(dir.path.empty());
    plantAgreeingTree(dir.path);
    // The cases below rely on this empty result: each expects exactly one fault, which must then
    // come from its own change.
    EXPECT_EQ(checkReadmeReferences(dir.path), std::vector<std::string>{});
}

// Each stale name planted alone in the agreeing tree is reported, and
// nothing else.
TEST(ReadmeReferences, EachKindOfStaleNameIsReportedAlone)
{
    struct Case
    {
        const char* what;
        // Called with the root of a tree that already agrees; it may add a file, replace one or
        // extend the README.
        std::function<void(const fs::path&)> plantIt;
        const char* fault;
    };
    auto readmeAdds = [](const std::string& line) {
        // The line is captured by value because the returned function runs later, when the
        // parameter is gone. The README is opened for appending, so all it named before stays
        // named.
        return [line](const fs::path& root) { std::ofstream(root / "README.md", std::ios::app) << line << "\n"; };
    };
    // The cases go both ways: names in the README with nothing behind them, and things in the tree
    // that the README leaves out. For tools/qbx the README holds the longer tools/qbxdata, so
    // finding the name as the start of another must not count.
    const Case cases[] = {
        {"a missing script", readmeAdds("Then scripts/gone."), "README names scripts/gone, which does not exist"},
        {"an unnamed script", [](const fs::path& r) { plant(r, "scripts/unnamed", "", true); },
         "scripts/unnamed is not named in README"},
        {"an unnamed helper of the scripts", [](const fs::path& r) { plant(r, "scripts/stats.awk", ""); },
         "scripts/stats.awk is not named in README"},
        {"a program its tool does not build", readmeAdds("    build/tools/swfrun/swfplay"),
         "README names build/tools/swfrun/swfplay, which tools/swfrun does not build"},
        {"an unnamed tool", [](const fs::path& r) { plant(r, "tools/forgotten/CMakeLists.txt", ""); },
         "tools/forgotten is not named in README"},
        {"a tool folder whose name begins a named one",
         [](const fs::path& r) { plant(r, "tools/qbx/CMakeLists.txt", ""); }, "tools/qbx is not named in README"},
        {"an unnamed library of the tools",
         [&](const fs::path& r) {
             plant(r, "tools/lib/fresh/CMakeLists.txt", "");
             // Naming the parent folder tools/lib/ is not enough; the library inside it is still
             // reported.
             readmeAdds("The libraries: `tools/lib/`.")(r);
         },
         "tools/lib/fresh is not named in README"},
        {"a suite of no folder", readmeAdds("`engine_io_tests`"),
         "README names the suite engine_io_tests, which no folder of tests/ makes"},
        {"a suite of the fixtures' folder", readmeAdds("`data_x_tests`"),
         "README names the suite data_x_tests, which no folder of tests/ makes"},
        {"a suite of the support folder", readmeAdds("`support_recording_gl_tests`"),
         "README names the suite support_recording_gl_tests, which no folder of tests/ makes"},
        {"a test program of no folder", readmeAdds("Run build-test/tests/nowhere."),
         "README names the test program nowhere, which no folder of tests/ makes"},
        {"a missing benchmark", readmeAdds("Run `build/bench/nosuch_bench`."),
         "README names build/bench/nosuch_bench, which no file of bench/ makes"},
        {"a variable only the check's fixture names",
         [&](const fs::path& r) {
             // The name does occur in the tree, but only in a test under tests/layout, and that
             // does not count as a use.
             plant(r, "tests/layout/fixture_test.cpp", "\"QBXDRIVE_NOWHERE\";\n");
             readmeAdds("Set QBXDRIVE_NOWHERE.")(r);
         },
         "README names QBXDRIVE_NOWHERE, which nothing in the tree uses"},
        {"a variable the program reads, unnamed",
         [](const fs::path& r) { plant(r, "source/app/Hidden.cpp", "getenv(\"QBX_HIDDEN\");\n"); },
         "QBX_HIDDEN is read by the program or a script but not named in README"},
        {"a variable a script reads, unnamed",
         [](const fs::path& r) {
             // This replaces the whole script, so QBX_RUN_SECONDS is written again; without it the
             // README would name a variable nothing uses, and a second fault would join the
             // expected one.
             plant(r, "scripts/run", "exec \"${QBX_RUN_SECONDS:-10}\" \"${QBX_SECRET:-1}\"\n", true);
         },
         "QBX_SECRET is read by the program or a script but not named in README"},
        {"a variable a script reads bare, unnamed",
         [](const fs::path& r) { plant(r, "scripts/run", "exec \"${QBX_RUN_SECONDS:-10}\" $QBX_BARE\n", true); },
         "QBX_BARE is read by the program or a script but not named in README"},
        {"a variable a script reads in braces, unnamed",
         [](const fs::path& r) {
             // Braces without a default value are a third way to read a variable, beside
             // ${NAME:-1} and the bare $NAME of the cases above.
             plant(r, "scripts/run", "exec \"${QBX_RUN_SECONDS:-10}\" \"${QBX_BRACED}\"\n", true);
         },
         "QBX_BRACED is read by the program or a script but not named in README"},
        {"a variable a Python script reads, unnamed",
         [](const fs::path& r) { plant(r, "scripts/trees.sh", "os.environ.get(\"QBX_TONE\")\n"); },
         "QBX_TONE is read by the program or a script but not named in README"},
        {"a missing path in backticks", readmeAdds("`source/shell/Gone.cpp`"),
         "README names source/shell/Gone.cpp, which does not exist"},
        {"a missing path with a star", readmeAdds("`source/data/Gone.*`"),
         "README names source/data/Gone.*, which does not exist"},
        {"a missing path outside backticks", readmeAdds("See source/app/Gone.cpp."),
         "README names source/app/Gone.cpp, which does not exist"},
        {"an unnamed top-level folder", [](const fs::path& r) { plant(r, "extras/notes.txt", ""); },
         "the folder extras/ is not named in README"},
        {"an unnamed folder of tests/", [](const fs::path& r) { plant(r, "tests/fresh/a_test.cpp", ""); },
         "the folder tests/fresh/ is not named in README"},
        {"a missing path in a page of docs/",
         [&](const fs::path& r) {
             // Pages under docs/ are read like the README, and the message says README for a name
             // found there too.
             plant(r, "docs/tools.md", "See `source/app/Gone.h`.\n");
             // The new top-level folder has to be named as well, or it would be a fault of its
             // own, as extras/ is above.
             readmeAdds("More in `docs/`.")(r);
         },
         "README names source/app/Gone.h, which does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new folder, removed at the end of its turn, so no change carries over
        // to the next.
        OwnFolder dir;
        ASSERT_FALSE(dir.path.empty());
        plantAgreeingTree(dir.path);
        c.plantIt(dir.path);
        // The whole list is compared, so a case fails when its fault is missing and also when its
        // change sets off a second one.
        EXPECT_EQ(checkReadmeReferences(dir.path), std::vector<std::string>{c.fault});
    }
}
