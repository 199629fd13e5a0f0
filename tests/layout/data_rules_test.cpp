// The data set's rules depend on what each file is made from: a change to the
// game or to the platform stand-ins rewrites no data file, and a change to
// what a tool writes with does.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <vector>

#include "DataRules.h"
#include "ScratchTree.h"

namespace fs = std::filesystem;
using namespace qbxlayout;

namespace
{
#ifdef QBX_NINJA
const char* const NINJA = QBX_NINJA;
#else
const char* const NINJA = nullptr;
#endif

std::vector<std::string> split(const std::string& list)
{
    std::vector<std::string> out;
    std::istringstream in(list);
    for (std::string item; std::getline(in, item, ':');)
        if (!item.empty())
            out.push_back(item);
    return out;
}

class TreeRules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!NINJA)
            GTEST_SKIP() << "the data rules are read from ninja's graph, and this tree was made by another generator";
        rules = readDataRules(graph);
        ASSERT_EQ(graph.error(), "");
        ASSERT_FALSE(rules.outputs.empty());
    }

    NinjaGraph graph{NINJA ? NINJA : "", QBX_BINARY_DIR};
    DataRules rules;
};
} // namespace

TEST_F(TreeRules, EachDataFileDependsOnItsDescriptionsScriptsAndToolStampsAlone)
{
    for (const std::string& fault : checkDataRuleInputs(rules, QBX_SOURCE_DIR))
        ADD_FAILURE() << fault;
    EXPECT_EQ(rules.stamps.size(), 5u) << "qbxdata, qbxscenes, qbxsounds, fnt and swfmake write the data set";
}

// A change to a library a tool writes with changes the tool, and so its
// files; one to the rest of the game or to the stand-ins leaves the tools'
// programs as they were, which the stamps pass over.
TEST_F(TreeRules, TheDataToolsHoldNoCodeOfTheGameAboveItsRecordsNorOfTheStandIns)
{
    std::vector<std::string> programs;
    for (const auto& stamp : rules.stamps)
        programs.push_back((fs::path(QBX_BINARY_DIR) / stamp.second).string());
    for (const std::string& fault : checkProgramsHoldNone(QBX_NM, programs, split(QBX_DATA_TOOLS_KEEP_OUT)))
        ADD_FAILURE() << fault;
    EXPECT_TRUE(graph.dependsOn("data/Stats_pyarray.bin", std::string(QBX_SOURCE_DIR) + "/source/data/Arrays.cpp"))
        << "the rosters are written in the layout of the table records";
    EXPECT_EQ(graph.error(), "");
}

TEST(DataRules, ARuleOnAProgramLibraryOrCodeFileIsNamedAndOneOnAStampIsNot)
{
    if (!NINJA)
        GTEST_SKIP() << "no ninja in this tree";
    std::string pattern = (fs::temp_directory_path() / "qbx_data_rules.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    // A source tree of a description, a script and a code file, and a tool
    // whose stamp the first rule depends on. As in CMake's graph, the data
    // rules are custom commands, and the phony step of qbx_data lists the
    // tool's program too, which the walk passes over.
    std::ofstream(dir / "build.ninja") << "rule CUSTOM_COMMAND\n  command = true\n"
                                          "rule link\n  command = true\n"
                                          "build tool.o: link /src/tools/tool.cpp\n"
                                          "build tool: link tool.o | libgame.a\n"
                                          "build data-tools/tool.sha256: CUSTOM_COMMAND tool /src/cmake/Stamp.cmake\n"
                                          "build data/a.bin: CUSTOM_COMMAND /src/data/a.txt /src/data/a.sh"
                                          " | data-tools/tool.sha256 || tool\n"
                                          "build data/b.bin: CUSTOM_COMMAND /src/data/b.txt data/a.bin | tool\n"
                                          "build data/c.bin: CUSTOM_COMMAND /src/source/states/Hud.cpp"
                                          " /usr/share/fonts/f.ttf\n"
                                          "build data/d.bin: CUSTOM_COMMAND /src/data/d.txt | libgame.a\n"
                                          "build source/qbx_data: phony data/a.bin data/b.bin data/c.bin data/d.bin "
                                          "data-tools/tool.sha256 tool\n"
                                          "build qbx_data: phony source/qbx_data\n";
    NinjaGraph planted(NINJA, dir);
    const DataRules r = readDataRules(planted);
    ASSERT_EQ(planted.error(), "");
    EXPECT_EQ(r.stamps, (std::map<std::string, std::string>{{"data-tools/tool.sha256", "tool"}}));
    const std::string tail = ": a data file depends on its descriptions, scripts and tools' stamps alone, so that a "
                             "rebuild or a relink for another change reruns none";
    EXPECT_EQ(checkDataRuleInputs(r, "/src"),
              (std::vector<std::string>{"data/b.bin depends on tool (a file the build makes)" + tail,
                                        "data/c.bin depends on source/states/Hud.cpp (code of the source tree)" + tail,
                                        "data/d.bin depends on libgame.a (a file the build makes)" + tail}));
    EXPECT_TRUE(planted.dependsOn("data/a.bin", "/src/tools/tool.cpp"));
    EXPECT_FALSE(planted.dependsOn("data/a.bin", "/src/source/states/Hud.cpp"));
    fs::remove_all(dir);
}

namespace
{

void replaceAll(std::string& s, const std::string& from, const std::string& to)
{
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

} // namespace

// The step that writes the tables judges them too: a description that breaks
// a rule of the game fails it, and none of its tables reaches the data set.
TEST_F(TreeRules, TheTablesStepFailsOnADescriptionThatBreaksTheGamesRules)
{
    const std::string step = graph.command("data/Gameplay_pyarray.bin");
    ASSERT_FALSE(step.empty()) << graph.error();
    const qbxlayout::ScratchTree tree("qbx_tables_step");
    ASSERT_TRUE(tree.ok());
    // A season in which each team meets one opponent, every week.
    const std::string tables = std::string(QBX_SOURCE_DIR) + "/data/tables/tables.txt";
    std::ifstream in(tables);
    std::string broken;
    int weeks = 0;
    for (std::string line; std::getline(in, line); broken += line + "\n") {
        if (line.rfind("week ", 0) != 0)
            continue;
        std::istringstream words(line);
        std::string week, date, day, game;
        words >> week >> date >> day;
        line = week + " " + date + " " + day;
        for (int g = 0; words >> game; ++g)
            line += " " + std::to_string(2 * g + weeks % 2) + "-" + std::to_string(2 * g + 1 - weeks % 2);
        ++weeks;
    }
    ASSERT_GT(weeks, 0);
    tree.write("broken.txt", broken);
    // The step's own command, on a description and folders of the test's.
    const auto run = [&](const std::string& description, const std::string& name) {
        std::string command = step;
        replaceAll(command, std::string(QBX_BINARY_DIR) + "/data-tables", (tree.root / name / "stage").string());
        replaceAll(command, std::string(QBX_BINARY_DIR) + "/data", (tree.root / name / "data").string());
        replaceAll(command, tables, description);
        fs::create_directories(tree.root / name / "data");
        return std::system(("(" + command + ") >/dev/null 2>&1").c_str());
    };
    EXPECT_EQ(run(tables, "whole"), 0) << step;
    EXPECT_TRUE(fs::exists(tree.root / "whole/data/Schedule_pyarray.bin"));
    EXPECT_NE(run((tree.root / "broken.txt").string(), "broken"), 0)
        << "a schedule that breaks the game's rules passes the step that writes it: " << step;
    EXPECT_FALSE(fs::exists(tree.root / "broken/data/Schedule_pyarray.bin"));
}
