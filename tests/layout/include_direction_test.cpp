// The direction of includes between the bodies: engine <- player <- game, and
// the platform stand-ins' private headers kept to themselves.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "IncludeDirection.h"

namespace fs = std::filesystem;
using qbxlayout::checkIncludeDirections;
using qbxlayout::checkStandInHeaders;
using qbxlayout::describe;

namespace
{
// SetUp plants a small tree in which each include is allowed. A test then adds one bad file, or
// changes one, and compares the whole list of faults, so a fault from the planted files themselves
// would break nearly every test of the fixture.
class PlantedTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder carries the running test's name, so two different tests of the fixture do not
        // write into each other's tree.
        Root = fs::temp_directory_path() /
               ("qbx_layout_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short never reached TearDown; its files would otherwise be checked
        // along with the new ones.
        fs::remove_all(Root);
        // One header per body, and a stand-in with its interface and a private header.
        write("engine/include/vdrThing.h", "");
        write("swf/include/kx_thing.h", "");
        write("source/app/Game.h", "");
        write("tools/qbxdata/Tool.h", "");
        write("platform/pdl/PDL.h", "");
        write("platform/pdl/private/PDL_State.h", "");
        write("platform/pdl/PDL.cpp", "#include \"PDL.h\"\n#include \"PDL_State.h\"\n");
        // Includes along the direction, all allowed.
        write("engine/core/fine.cpp", "#include <cstdio>\n#include \"vdrThing.h\"\n#include \"PDL.h\"\n");
        // The player reaches down to the engine and to itself. The lines around it do the same for
        // the other bodies, so a check that is too strict fails AllowedIncludesPass.
        write("swf/base/fine.cpp", "#include \"vdrThing.h\"\n#include \"kx_thing.h\"\n");
        write("source/app/fine.cpp", "#include \"kx_thing.h\"\n#include \"Game.h\"\n#include \"vdrThing.h\"\n");
        write("tools/qbxdata/fine.cpp", "#include \"Game.h\"\n");
        write("tests/source/fine_test.cpp", "#include \"Tool.h\"\n#include \"PDL.h\"\n");
        // The stand-ins' white-box users reach their private headers.
        write("fuzz/pdl_fuzz.cpp", "#include \"PDL_State.h\"\n");
        write("tools/qbxdata/check.cpp", "#include \"PDL_State.h\"\n");
        // The game's layers and a header of the player's own.
        write("swf/player/kx_inner.h", "");
        write("source/data/Table.h", "");
        write("source/match/Sim.h", "");
        // The layers' headers include each other from the top down: State.h reaches Scene.h,
        // Scene.h reaches Menu.h and Table.h, and Season.h reaches Sim.h. The bad files below turn
        // one such step round.
        write("source/career/Season.h", "#include \"Sim.h\"\n");
        write("source/menulayer/Menu.h", "#include \"kx_thing.h\"\n");
        // The menu layer is the one layer allowed to include kx_inner.h, which lies outside the
        // player's include folder; the same line in source/states is a fault.
        write("source/menulayer/Menu.cpp", "#include \"Menu.h\"\n#include \"kx_inner.h\"\n#include \"Season.h\"\n");
        write("source/presentation/Scene.h", "#include \"Menu.h\"\n#include \"Table.h\"\n");
        write("source/states/State.h", "#include \"Scene.h\"\n#include \"Game.h\"\n");
        write("source/shell/Root.cpp", "#include \"State.h\"\n#include \"Sim.h\"\n");
        // Tests stand outside the layers: they may include the player's internals and even a
        // source file of the shell.
        write("tests/source/menu_test.cpp", "#include \"kx_inner.h\"\n#include \"Root.cpp\"\n");
    }
    void TearDown() override { fs::remove_all(Root); }

    // The path is relative to Root and its missing folders are made first, since a stream does not
    // create them. An existing file is replaced, not added to. The stream is a temporary, closed
    // at the end of the statement, so the text is on disk before a check reads it.
    void write(const std::string& rel, const std::string& text)
    {
        fs::create_directories((Root / rel).parent_path());
        std::ofstream(Root / rel) << text;
    }

    // Runs the check over the whole planted tree and turns each violation into its message, in the
    // order the check gives them. Comparing with a list of one message therefore shows both that
    // the fault is found and that nothing else is.
    std::vector<std::string> found()
    {
        std::vector<std::string> out;
        for (const auto& v : checkIncludeDirections(Root))
            out.push_back(describe(v));
        return out;
    }

    // Set anew by SetUp for each test and removed with all its contents by TearDown.
    fs::path Root;
};
} // namespace

TEST(IncludeDirection, TheTreeKeepsTheDirection)
{
    // The result is kept in a variable because it is read twice: once for a message per violation
    // and once for the verdict.
    const auto violations = checkIncludeDirections(QBX_SOURCE_DIR);
    for (const auto& v : violations)
        ADD_FAILURE() << describe(v);
    EXPECT_TRUE(violations.empty());
}

TEST_F(PlantedTree, AllowedIncludesPass)
{
    // This is the ground the other tests stand on: with no fault here, any fault they find comes
    // from what they planted.
    EXPECT_EQ(found(), std::vector<std::string>());
}

TEST_F(PlantedTree, EachPlantedIncludeIsNamedWithFileAndLine)
{
    struct Case
    {
        const char* file;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"engine/core/bad.cpp", "#include <cstdio>\n\n#include \"kx_thing.h\"\n",
         "engine/core/bad.cpp:3: includes swf/include/kx_thing.h (the engine includes nothing of the player, the "
         "game or the tools)"},
        {"engine/io/bad.h", "  #  include \"../../source/app/Game.h\"\n",
         "engine/io/bad.h:1: includes source/app/Game.h (the engine includes nothing of the player, the game or "
         "the tools)"},
        {"engine/video/bad.cpp", "#include \"qbxdata/Tool.h\"\n",
         "engine/video/bad.cpp:1: includes tools/qbxdata/Tool.h (the engine includes nothing of the player, the "
         "game or the tools)"},
        {"swf/base/bad.cpp", "#include \"kx_thing.h\"\n#include \"Game.h\"\n",
         "swf/base/bad.cpp:2: includes source/app/Game.h (the player includes nothing of the game or the tools)"},
        {"swf/script/bad.cpp", "#include <Tool.h>\n",
         "swf/script/bad.cpp:1: includes tools/qbxdata/Tool.h (the player includes nothing of the game or the "
         "tools)"},
        {"source/app/bad.cpp", "#include \"PDL_State.h\"\n",
         "source/app/bad.cpp:1: includes platform/pdl/private/PDL_State.h (a platform stand-in's private header "
         "is its own)"},
        {"engine/core/bad.cpp", "#include \"PDL.h\"\n#include \"PDL_State.h\"\n",
         "engine/core/bad.cpp:2: includes platform/pdl/private/PDL_State.h (a platform stand-in's private "
         "header is its own)"},
        {"swf/base/bad.cpp", "#include \"PDL_State.h\"\n",
         "swf/base/bad.cpp:1: includes platform/pdl/private/PDL_State.h (a platform stand-in's private header "
         "is its own)"},
    };
    for (const Case& c : cases) {
        // A failure inside the loop would otherwise not tell which row it belongs to.
        SCOPED_TRACE(c.file);
        write(c.file, c.text);
        EXPECT_EQ(found(), std::vector<std::string>{c.expected});
        // The file has to go before the next row, or its fault would appear in that row's list as
        // well.
        fs::remove(Root / c.file);
    }
}

TEST_F(PlantedTree, EachLayerOfTheGameIncludesOnlyItsOwnAndTheLayersBelow)
{
    struct Case
    {
        const char* file;
        const char* text;
        const char* expected;
    };
    // The reason is the same for each row of the first table, so it is kept once and appended to
    // the expected text.
    const char* const UP = " (a layer of the game includes nothing of the layers above it)";
    // All five folders lie below the presentation and include the same header of it. The last,
    // source/app/program, shows that a folder inside a layer is held to the rule of that layer.
    const std::string cases[][2] = {
        {"source/match/bad.cpp", "source/match/bad.cpp:1: includes source/presentation/Scene.h"},
        {"source/app/bad.h", "source/app/bad.h:1: includes source/presentation/Scene.h"},
        {"source/data/bad.cpp", "source/data/bad.cpp:1: includes source/presentation/Scene.h"},
        {"source/menulayer/bad.cpp", "source/menulayer/bad.cpp:1: includes source/presentation/Scene.h"},
        {"source/app/program/bad.cpp", "source/app/program/bad.cpp:1: includes source/presentation/Scene.h"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        write(c[0], "#include \"Scene.h\"\n");
        EXPECT_EQ(found(), std::vector<std::string>{c[1] + UP});
        fs::remove(Root / c[0]);
    }
    const Case more[] = {
        {"source/states/bad.cpp", "#include \"Root.cpp\"\n",
         "source/states/bad.cpp:1: includes source/shell/Root.cpp (a layer of the game includes nothing of the layers "
         "above it)"},
        {"source/Audio/bad.cpp", "#include \"Table.h\"\n#include \"Season.h\"\n",
         "source/Audio/bad.cpp:2: includes source/career/Season.h (a layer of the game includes nothing of the layers "
         "above it)"},
        {"source/states/bad.cpp", "#include \"kx_thing.h\"\n#include \"kx_inner.h\"\n",
         "source/states/bad.cpp:2: includes swf/player/kx_inner.h (only the menu layer sees the player's internals)"},
        {"source/presentation/bad.cpp", "#include \"Tool.h\"\n",
         "source/presentation/bad.cpp:1: includes tools/qbxdata/Tool.h (the game includes nothing of the tools)"},
    };
    for (const Case& c : more) {
        SCOPED_TRACE(c.file);
        write(c.file, c.text);
        EXPECT_EQ(found(), std::vector<std::string>{c.expected});
        fs::remove(Root / c.file);
    }
}

TEST_F(PlantedTree, ANameTheIncludersBodyAlsoHasIsNotAFault)
{
    // "Game.h" names a file of the engine as well as one of the game: the
    // engine's own is the one its include reaches.
    write("engine/scene/Game.h", "");
    // Here the engine's Game.h lies beside its includer, the simplest way for the name to reach
    // it.
    write("engine/scene/uses.cpp", "#include \"Game.h\"\n");
    EXPECT_EQ(found(), std::vector<std::string>());
    // This includer is in another folder of the engine, so the name is not found beside it. It
    // must still be taken for the engine's file, not for source/app/Game.h, which would be a
    // fault.
    write("engine/core/uses.cpp", "#include \"Game.h\"\n");
    EXPECT_EQ(found(), std::vector<std::string>());
}

TEST(StandInHeaders, TheStandInsExportTheirCInterfaceAlone)
{
    // The check returns ready messages, so they are reported as they are, without describe.
    for (const std::string& fault : checkStandInHeaders(QBX_SOURCE_DIR))
        ADD_FAILURE() << fault;
}

TEST_F(PlantedTree, AStandInsOwnHeaderInItsPublicFolderIsNamed)
{
    // SetUp leaves PDL.h empty, without the extern "C" this check looks for, so it is given an
    // interface first. PDL_State.h stays empty in private/ and is not named.
    write("platform/pdl/PDL.h", "#ifdef __cplusplus\nextern \"C\" {\n#endif\nint PDL_Init(void);\n");
    write("platform/pdl/PDL.cpp", "#include \"PDL.h\"\n");
    EXPECT_EQ(checkStandInHeaders(Root), std::vector<std::string>());
    // A C++ class without extern "C" in the public folder is the one thing changed between the
    // passing check above and the failing one below.
    write("platform/pdl/PDL_Reader.h", "class PDLReader\n{\n};\n");
    EXPECT_EQ(checkStandInHeaders(Root),
              std::vector<std::string>{"platform/pdl/PDL_Reader.h: no C interface (extern \"C\"): a stand-in's "
                                       "public folder holds its C interface alone, its own headers live in its "
                                       "private/ folder"});
    // The same text passes once it lies in private/, so it is the place of the header that is
    // judged, not what it holds.
    fs::rename(Root / "platform/pdl/PDL_Reader.h", Root / "platform/pdl/private/PDL_Reader.h");
    EXPECT_EQ(checkStandInHeaders(Root), std::vector<std::string>());
}

// Every include of the game and the tools names a header of another folder
// with its folder, from the root of its body.
TEST(IncludeFolders, TheTreeNamesEveryHeaderOfAnotherFolderWithItsFolder)
{
    const auto violations = qbxlayout::checkIncludeFolders(QBX_SOURCE_DIR);
    for (const auto& v : violations)
        ADD_FAILURE() << describe(v);
    EXPECT_TRUE(violations.empty());
}

// A header beside its includer is named alone, the public headers alone, any
// other from the root of its body; the tests' own includes of the engine's
// internals are their own, theirs of the game named as the game names them.
TEST_F(PlantedTree, AHeaderOfAnotherFolderNamedWithoutItsFolderIsNamed)
{
    // Two headers are added so that the cases can reach an internal of the engine and a library
    // two folders deep in tools.
    write("engine/video/CPicture.h", "");
    write("tools/lib/cli/Cli.h", "");
    // Sim.h lies beside this file and may be named alone in quotes; in angle brackets it needs its
    // folder, as match/Sim.h. The public headers vdrThing.h and PDL.h need none in this file.
    write("source/match/folders_fine.cpp",
          "#include \"Sim.h\"\n#include \"data/Table.h\"\n#include \"vdrThing.h\"\n"
          "#include \"PDL.h\"\n#include <data/Table.h>\n#include <match/Sim.h>\n#include <vdrThing.h>\n");
    write("tools/qbxdata/folders_fine.cpp", "#include \"Tool.h\"\n#include \"lib/cli/Cli.h\"\n#include \"app/Game.h\"\n"
                                            "#include \"video/CPicture.h\"\n#include \"pdl/private/PDL_State.h\"\n");
    // CPicture.h passes without its folder here because the includer is a test; the same line in
    // tools/qbxdata is a fault further down.
    write("tests/engine/folders_fine_test.cpp",
          "#include \"CPicture.h\"\n#include \"match/Sim.h\"\n#include <CPicture.h>\n");
    // Only the violations whose file name contains the given text are kept. This is needed because
    // SetUp's own files name headers without their folders, as tools/qbxdata/fine.cpp does with
    // Game.h, which the direction check allows and this one does not.
    const auto named = [&](const char* which) {
        std::vector<std::string> out;
        for (const auto& v : qbxlayout::checkIncludeFolders(Root))
            if (v.File.find(which) != std::string::npos)
                out.push_back(describe(v));
        return out;
    };
    EXPECT_EQ(named("folders_fine"), std::vector<std::string>());
    // Each row holds the file, its text and the expected message, which ends with the name to use
    // instead. That name starts below the root of the body: source/data/Table.h becomes
    // data/Table.h, and tools/lib/cli/Cli.h becomes lib/cli/Cli.h. A relative path such as
    // ../match/Sim.h is a fault too, though it leads to the right file.
    const std::string cases[][3] = {
        {"source/match/bad.cpp", "#include \"Table.h\"\n",
         "source/match/bad.cpp:1: includes source/data/Table.h (a header of another folder is named with its "
         "folder: \"data/Table.h\")"},
        {"source/states/bad.cpp", "#include <vector>\n#include \"../match/Sim.h\"\n",
         "source/states/bad.cpp:2: includes source/match/Sim.h (a header of another folder is named with its "
         "folder: \"match/Sim.h\")"},
        {"tools/qbxdata/bad.cpp", "#include \"Cli.h\"\n",
         "tools/qbxdata/bad.cpp:1: includes tools/lib/cli/Cli.h (a header of another folder is named with its "
         "folder: \"lib/cli/Cli.h\")"},
        {"tools/qbxdata/bad.cpp", "#include \"CPicture.h\"\n",
         "tools/qbxdata/bad.cpp:1: includes engine/video/CPicture.h (a header of another folder is named with its "
         "folder: \"video/CPicture.h\")"},
        {"tools/qbxdata/bad.cpp", "#include \"PDL_State.h\"\n",
         "tools/qbxdata/bad.cpp:1: includes platform/pdl/private/PDL_State.h (a header of another folder is named "
         "with its folder: \"pdl/private/PDL_State.h\")"},
        {"tests/source/bad_test.cpp", "#include \"Sim.h\"\n",
         "tests/source/bad_test.cpp:1: includes source/match/Sim.h (a header of another folder is named with its "
         "folder: \"match/Sim.h\")"},
        {"fuzz/bad_fuzz.cpp", "#include \"Tool.h\"\n",
         "fuzz/bad_fuzz.cpp:1: includes tools/qbxdata/Tool.h (a header of another folder is named with its folder: "
         "\"qbxdata/Tool.h\")"},
        // In angle brackets, found on the include path alone: from its root,
        // a header beside its includer too.
        {"source/states/bad.cpp", "#include <Table.h>\n",
         "source/states/bad.cpp:1: includes source/data/Table.h (a header of another folder is named with its "
         "folder: \"data/Table.h\")"},
        {"source/match/bad.cpp", "#include <Sim.h>\n",
         "source/match/bad.cpp:1: includes source/match/Sim.h (a header of another folder is named with its "
         "folder: \"match/Sim.h\")"},
        {"tests/source/bad_test.cpp", "#include <Sim.h>\n",
         "tests/source/bad_test.cpp:1: includes source/match/Sim.h (a header of another folder is named with its "
         "folder: \"match/Sim.h\")"},
    };
    for (const auto& c : cases) {
        // Several rows plant the same file with different text, so the trace gives both.
        SCOPED_TRACE(c[0] + std::string(" ") + c[1]);
        write(c[0], c[1]);
        // The text "bad" matches bad.cpp, bad_test.cpp and bad_fuzz.cpp alike, and none of the
        // files planted by SetUp.
        EXPECT_EQ(named("bad"), c[2].empty() ? std::vector<std::string>() : std::vector<std::string>{c[2]});
        fs::remove(Root / c[0]);
    }
}

TEST(SuiteIncludePaths, TheSuitesPutOnlyTheirSupportOnTheirIncludePath)
{
    for (const std::string& fault : qbxlayout::checkSuiteIncludePaths(QBX_SOURCE_DIR))
        ADD_FAILURE() << fault;
}

TEST_F(PlantedTree, AFolderOfABodyOrOfAnotherSuiteOnASuitesIncludePathIsNamed)
{
    // The two support folders pass, one given to a variable target and one to a library. The
    // command for source_dataset_tests stands inside an if and is still read.
    write("tests/CMakeLists.txt",
          "target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support)\n"
          "target_include_directories(qbx_recording_gl PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/support/recording_gl)\n"
          "if(TARGET source_dataset_tests)\n"
          "  target_include_directories(source_dataset_tests PRIVATE ${CMAKE_SOURCE_DIR}/engine/video)\n"
          "endif()\n"
          "target_include_directories(swf_shape_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/swf/geometry\n"
          "                                                   ${CMAKE_CURRENT_SOURCE_DIR}/swf/player)\n");
    const std::string why = " on its include path (a suite reaches the bodies through what the libraries it links "
                            "export, and a header of another test folder by its path)";
    EXPECT_EQ(qbxlayout::checkSuiteIncludePaths(Root),
              (std::vector<std::string>{
                  "tests/CMakeLists.txt:4: source_dataset_tests puts ${CMAKE_SOURCE_DIR}/engine/video" + why,
                  "tests/CMakeLists.txt:6: swf_shape_tests puts ${CMAKE_CURRENT_SOURCE_DIR}/swf/geometry" + why,
                  "tests/CMakeLists.txt:6: swf_shape_tests puts ${CMAKE_CURRENT_SOURCE_DIR}/swf/player" + why}));
}
