// tools/ shows what is a program and what is a library: a folder of tools/ is
// one program, tools/lib/ holds what the programs and tests share.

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

TEST(ToolsLayout, EveryProgramHasItsFolderAndTheSharedLibrariesLiveInTheLibrariesFolder)
{
    for (const std::string& fault : checkToolsLayout(QBX_SOURCE_DIR))
        ADD_FAILURE() << fault;
}

namespace
{
struct PlantedTools : ::testing::Test
{
    fs::path root;
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "qbx_tools_layout.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        plantKeptTree();
    }
    void TearDown() override { fs::remove_all(root); }

    //! The tree again as SetUp plants it.
    void replant()
    {
        fs::remove_all(root);
        fs::create_directories(root);
        plantKeptTree();
    }

    void plantKeptTree()
    {
        // A program with a library its tests reach, one built under its own
        // name from another target's, a shared library and a fixture script.
        write("tools/swfdump/CMakeLists.txt", "add_library(swfdump_lib STATIC SwfDump.cpp)\n"
                                              "add_executable(swfdump main.cpp)\n"
                                              "target_link_libraries(swfdump PRIVATE swfdump_lib toolcli)\n");
        write("tools/matchsim/CMakeLists.txt", "add_executable(matchsim_cli main.cpp)\n"
                                               "set_target_properties(matchsim_cli PROPERTIES OUTPUT_NAME matchsim)\n"
                                               "target_link_libraries(matchsim_cli PRIVATE toolcli)\n");
        write("tools/lib/toolcli/CMakeLists.txt", "# add_executable(toolcli_demo x.cpp) is a comment\n"
                                                  "add_library(toolcli STATIC CommandLine.cpp)\n");
        write("tools/lib/fontfixture/CMakeLists.txt", "add_custom_target(fontfixture DEPENDS x.tag)\n");
    }

    void write(const std::string& rel, const std::string& text)
    {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }
};
} // namespace

TEST_F(PlantedTools, AKeptTreeHasNoFault)
{
    EXPECT_EQ(checkToolsLayout(root), std::vector<std::string>{});
}

// Each folder in the wrong place, planted alone, is named once.
TEST_F(PlantedTools, EachFolderInTheWrongPlaceIsNamed)
{
    struct Case
    {
        const char* what;
        std::function<void()> plantIt;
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
         "tools/datacheck makes the library controllabels, which tools/qbxdrive links: what two folders of tools/ "
         "share lives in tools/lib/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        replant();
        c.plantIt();
        EXPECT_EQ(checkToolsLayout(root), std::vector<std::string>{c.fault});
    }
}
