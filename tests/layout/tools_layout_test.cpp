// tools/ shows what is a program and what is a library: a folder of tools/ is
// one program, and a library made there is that program's alone; tools/lib/
// holds whatever anything else links (programs, suites, fuzz targets,
// benchmarks).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdlib.h>
#include <string>
#include <vector>

#include "ToolsLayout.h"

namespace fs = std::filesystem;
using qbxlayout::checkToolsLayout;

// Runs the check over the repository itself. The planted tests below show that the same check can
// tell each kind of fault, so an empty answer here means something.
TEST(ToolsLayout, EveryProgramHasItsFolderAndTheSharedLibrariesLiveInTheLibrariesFolder)
{
    // Each returned string is a complete message. ADD_FAILURE doesn't stop the test, so one run
    // lists every fault found.
    for (const std::string& fault : checkToolsLayout(QBX_SOURCE_DIR))
        ADD_FAILURE() << fault;
}

namespace
{
// Plants a small tree without faults in a temporary folder of its own. A test changes that tree
// and hands root to checkToolsLayout, so the real repository plays no part.
struct PlantedTools : ::testing::Test
{
    fs::path root;
    void SetUp() override
    {
        // mkdtemp replaces the six X in place, so the pattern has to be a writable string and is
        // the folder's real path only after the call.
        std::string pattern = (fs::temp_directory_path() / "qbx_tools_layout.XXXXXX").string();
        // A fatal failure here leaves SetUp before anything is planted, and gtest then skips the
        // test body but still calls TearDown.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        plantKeptTree();
    }
    void TearDown() override { fs::remove_all(root); }

    //! The tree again as SetUp plants it.
    void replant()
    {
        // Writing the kept files over the old ones would not be enough: a folder that an earlier
        // case added, such as tools/swfwriter, would stay and be reported again.
        fs::remove_all(root);
        fs::create_directories(root);
        plantKeptTree();
    }

    // This tree has to stay free of faults, because each planted case expects its own fault and no
    // other. A fault added here would break all of them at once.
    void plantKeptTree()
    {
        // A program with a library its tests reach, one built under its own
        // name from another target's, a shared library and a fixture script.
        write("tools/swfdump/CMakeLists.txt", "add_library(swfdump_lib STATIC SwfDump.cpp)\n"
                                              "add_executable(swfdump main.cpp)\n"
                                              "target_link_libraries(swfdump PRIVATE swfdump_lib toolcli)\n");
        // The target is matchsim_cli and only OUTPUT_NAME gives matchsim, the folder's name. A
        // check that compared target names alone would report this folder.
        write("tools/matchsim/CMakeLists.txt", "add_executable(matchsim_cli main.cpp)\n"
                                               "set_target_properties(matchsim_cli PROPERTIES OUTPUT_NAME matchsim)\n"
                                               "target_link_libraries(matchsim_cli PRIVATE toolcli)\n");
        // If comments were read as commands, the first line would count as a program built in
        // tools/lib/ and the kept tree would have a fault.
        write("tools/lib/toolcli/CMakeLists.txt", "# add_executable(toolcli_demo x.cpp) is a comment\n"
                                                  "add_library(toolcli STATIC CommandLine.cpp)\n");
        // No add_library here: a custom target named after the folder is enough for a folder of
        // tools/lib/.
        write("tools/lib/fontfixture/CMakeLists.txt", "add_custom_target(fontfixture DEPENDS x.tag)\n");
        // The suites, fuzz targets and benchmarks link the shared libraries,
        // and name a program's library only in a comment.
        write("tests/CMakeLists.txt", "# swfdump_lib is the program's own\n"
                                      "target_link_libraries(swf_effects_tests PRIVATE toolcli)\n");
        write("fuzz/CMakeLists.txt", "target_link_libraries(swf_fuzz PRIVATE toolcli)\n");
        // The first property is a way of linking without target_link_libraries. The second names
        // swfdump_lib under LABELS, which links nothing, so only the values of LINK_LIBRARIES may
        // count.
        write("bench/CMakeLists.txt", "set_property(TARGET menu_bench PROPERTY LINK_LIBRARIES toolcli)\n"
                                      "set_property(TARGET menu_bench PROPERTY LABELS swfdump_lib)\n");
    }

    // Takes a path relative to root and makes the folders it needs. An existing file is replaced
    // whole, which is how a case swaps the kept tests/CMakeLists.txt for its own.
    void write(const std::string& rel, const std::string& text)
    {
        fs::create_directories((root / rel).parent_path());
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the check reads it.
        std::ofstream(root / rel) << text;
    }
};
} // namespace

TEST_F(PlantedTools, AKeptTreeHasNoFault)
{
    // The baseline for the cases below: with nothing added, the answer is empty.
    EXPECT_EQ(checkToolsLayout(root), std::vector<std::string>{});
}

// Each folder in the wrong place, planted alone, is named once.
TEST_F(PlantedTools, EachFolderInTheWrongPlaceIsNamed)
{
    struct Case
    {
        const char* what;
        // Runs after replant() and adds files to the kept tree or overwrites some of them. It
        // captures the fixture by reference to reach write().
        std::function<void()> plantIt;
        // The whole message, compared word for word, including the file and line where a link is
        // found.
        const char* fault;
    };
    const Case cases[] = {
        {"a library among the programs",
         [&] { write("tools/swfwriter/CMakeLists.txt", "add_library(swfwriter S.cpp)\n"); },
         "tools/swfwriter builds no program named swfwriter: a folder of tools/ is one program; a library the "
         "programs or tests share lives in tools/lib/"},
        {"a folder of tools/ without a build", [&] { write("tools/fontfixture/make_font_fixture.py", ""); },
         "tools/fontfixture has no CMakeLists.txt: a folder of tools/ builds one program; what builds none lives in "
         "tools/lib/"},
        {"a program named otherwise than its folder",
         [&] { write("tools/meshinfo/CMakeLists.txt", "add_executable(meshdump main.cpp)\n"); },
         "tools/meshinfo builds no program named meshinfo: a folder of tools/ is one program; a library the "
         "programs or tests share lives in tools/lib/"},
        {"a program among the libraries",
         [&] {
             // The library carries the folder's name and is in order; the extra program swfrun_cli
             // is the one fault.
             write("tools/lib/swfrun/CMakeLists.txt", "add_library(swfrun S.cpp)\nadd_executable(swfrun_cli m.cpp)\n");
         },
         "tools/lib/swfrun builds the program swfrun_cli: tools/lib/ builds no program; a program has its own folder "
         "of tools/"},
        {"a library named otherwise than its folder",
         [&] { write("tools/lib/cli/CMakeLists.txt", "add_library(toolcli2 STATIC C.cpp)\n"); },
         "tools/lib/cli makes no target named cli: a folder of tools/lib/ is named after its library"},
        {"a shared library kept in a program's folder",
         [&] {
             write("tools/datacheck/CMakeLists.txt", "add_library(controllabels STATIC ControlLabels.cpp)\n"
                                                     "add_executable(datacheck main.cpp)\n");
             write("tools/qbxdrive/CMakeLists.txt", "add_executable(qbxdrive main.cpp)\n"
                                                    "target_link_libraries(qbxdrive PRIVATE qbxgame\n"
                                                    "                      controllabels)\n");
         },
         "tools/datacheck makes the library controllabels, which qbxdrive links (tools/qbxdrive/CMakeLists.txt:3): "
         "a program's library is its own; what anything else links lives in tools/lib/"},
        {"a program's library that a library of tools/lib/ links",
         [&] {
             // Being in tools/lib/ gives no right to a program's library: swfdump_lib comes from
             // the kept tree and belongs to tools/swfdump.
             write("tools/lib/moviecheck/CMakeLists.txt", "add_library(moviecheck M.cpp)\n"
                                                          "target_link_libraries(moviecheck PUBLIC swfdump_lib)\n");
         },
         "tools/swfdump makes the library swfdump_lib, which moviecheck links (tools/lib/moviecheck/CMakeLists.txt:2): "
         "a program's library is its own; what anything else links lives in tools/lib/"},
        {"a program's library that a suite links, in a loop",
         [&] {
             write("tests/CMakeLists.txt", "foreach(t swf_text_tests swf_effects_tests)\n"
                                           "  target_link_libraries(${t} PRIVATE toolcli\n"
                                           "    swfdump_lib)\n"
                                           "endforeach()\n");
         },
         "tools/swfdump makes the library swfdump_lib, which ${t} links (tests/CMakeLists.txt:3): a program's "
         "library is its own; what anything else links lives in tools/lib/"},
        {"a program's library that a fuzz target links",
         [&] { write("fuzz/CMakeLists.txt", "\ntarget_link_libraries(swfdump_fuzz PRIVATE swfdump_lib)\n"); },
         "tools/swfdump makes the library swfdump_lib, which swfdump_fuzz links (fuzz/CMakeLists.txt:2): a "
         "program's library is its own; what anything else links lives in tools/lib/"},
        {"a program's library that a benchmark's link line names, wholly archived",
         [&] {
             // The name has to be found inside a quoted generator expression, between the comma
             // and the closing bracket. The variable ${libs} beside it adds no fault.
             write("bench/CMakeLists.txt", "set_property(TARGET swf_bench PROPERTY LINK_LIBRARIES\n"
                                           "  \"$<LINK_LIBRARY:WHOLE_ARCHIVE,swfdump_lib>\" ${libs})\n");
         },
         "tools/swfdump makes the library swfdump_lib, which swf_bench links (bench/CMakeLists.txt:2): a "
         "program's library is its own; what anything else links lives in tools/lib/"},
        {"a program's library made in a build file below its folder",
         [&] {
             // The library is made in tools/matchsim/sim, yet the fault names tools/matchsim: the
             // folder directly under tools/ owns whatever is made below it.
             write("tools/matchsim/sim/CMakeLists.txt", "add_library(matchsim_core STATIC S.cpp)\n");
             // The link stands in a nested build file, so the search has to go below
             // tests/CMakeLists.txt.
             write("tests/source/CMakeLists.txt", "target_link_libraries(source_match_tests PRIVATE matchsim_core)\n");
         },
         "tools/matchsim makes the library matchsim_core, which source_match_tests links "
         "(tests/source/CMakeLists.txt:1): a program's library is its own; what anything else links lives in "
         "tools/lib/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // gtest calls SetUp once for the whole test, so each case has to clear away the files of
        // the one before.
        replant();
        c.plantIt();
        // Comparing the whole list also fails when the fault is named twice or a second one comes
        // with it.
        EXPECT_EQ(checkToolsLayout(root), std::vector<std::string>{c.fault});
    }
}
