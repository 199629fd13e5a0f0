/*
 * Tests how PyDataConstants loads its fixed list of constant files and answers lookups by group
 * and name. A test puts files into the temporary folder, constructs the object, which reads them
 * at once, and then queries it. The cases cover the reading order with its messages, groups spread
 * over several files, and files that are damaged or cut short.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/DataReloaderManager.h"
#include "DataTables.h"
#include "data/PyDataConstants.h"

namespace
{
using datatest::Bytes;
using datatest::committedTables;
using datatest::DataFolder;

// In reading order: the first test builds its expected output by walking this list, and the others
// rely on Gameplay and Menu coming before Playbook.
const char* const CONSTANT_FILES[] = {
    "Res_pycst.bin",
    "Gameplay_pycst.bin",
    "Animation_pycst.bin",
    "Menu_pycst.bin",
    "System_pycst.bin",
    "Schedule_pycst.bin",
    "spr_font_med_pycst.bin",
    "spr_loading_tip_pycst.bin",
    "spr_mini_logos_pycst.bin",
    "Localization_pycst.bin",
    "spr_splash_pycst.bin",
    "spr_exhibition_logos_pycst.bin",
    "spr_playbook_module_pycst.bin",
    "spr_maneuver_icons_pycst.bin",
    "Playbook_pycst.bin",
};

int g_hookCalls = 0;
void countHook()
{
    // The hook is passed as a plain function pointer, so it counts in a global that the test
    // resets.
    ++g_hookCalls;
}

using NamedConstants = DataFolder;

TEST_F(NamedConstants, EveryFileIsReadInItsTurnAndMissingOnesAreReported)
{
    // The game's set writes every file; two taken away are reported in their
    // turn.
    writeTables(committedTables());
    // Taken from the middle of the list, so the test also shows that reading goes on after a
    // missing file.
    for (const char* gone : {"Animation_pycst.bin", "spr_splash_pycst.bin"})
        std::filesystem::remove(app->path(gone));
    DataReloaderManager manager;
    manager.monitorFiles("Gameplay_pycst.bin", "Gameplay.txt", nullptr);
    manager.checkFiles();
    std::unique_ptr<PyDataConstants> constants;
    g_hookCalls = 0;
    // Constructed inside the capture, because the constructor does the loading and prints the
    // lines.
    const std::string out = printed([&] { constants = std::make_unique<PyDataConstants>(&manager, &countHook); });

    std::string expected;
    int present = 0;
    for (const char* f : CONSTANT_FILES) {
        if (app->exists(f)) {
            expected += std::string("[PyData Constants] : Loading \"") + f + "\"\n";
            ++present;
        } else {
            expected += std::string("[PyData Arrays] : ERROR LOADING \"") + f + "\"\n";
        }
    }
    EXPECT_EQ(out, expected);
    EXPECT_EQ(present, 13);
    // The hook runs for a file that was read and not for a missing one: 15 names less 2 is 13.
    EXPECT_EQ(g_hookCalls, present);

    EXPECT_EQ(constants->getConstant("ROLES", "QB"), 5);
    EXPECT_EQ(constants->getConstant("ROLES", "H"), 22);
    EXPECT_EQ(constants->getConstant("FORMATIONS", "PUNT_RETURN"), 36);
    EXPECT_EQ(constants->getConstant("SEASON", "GAMES"), 256);
    EXPECT_EQ(constants->getConstant("ROLES", "XX"), 0) << "a missing constant of a known group";
    EXPECT_EQ(constants->getConstant("NOPE", "QB"), 0) << "a missing group";
}

TEST_F(NamedConstants, GroupsMergeAcrossFilesAndTheLaterValueWins)
{
    qbxdata::Tables t;
    t.constants.push_back({"Gameplay_pycst.bin", {{"SHARED", {{"A", 1}, {"B", 2}}}, {"EMPTY", {}}}});
    // Read after Gameplay, so its B replaces 2 with -3, while A stays and C is added. The negative
    // value also shows that constants are signed.
    t.constants.push_back({"Playbook_pycst.bin", {{"SHARED", {{"B", -3}, {"C", 4}}}}});
    writeTables(t);
    std::unique_ptr<PyDataConstants> constants;
    // Neither a manager nor a hook is required. The files not written here just print error lines,
    // which the capture swallows.
    printed([&] { constants = std::make_unique<PyDataConstants>(nullptr, nullptr); });
    EXPECT_EQ(constants->getConstant("SHARED", "A"), 1);
    EXPECT_EQ(constants->getConstant("SHARED", "B"), -3);
    EXPECT_EQ(constants->getConstant("SHARED", "C"), 4);
}

TEST_F(NamedConstants, ANameThatDoesNotFitOrAShortFileEndsTheReadingOfThatFile)
{
    const std::string longest(255, 'n');
    Bytes names;
    // The layout is a count of groups, then for each its name, a count of constants and the pairs
    // of name and value. Here G announces four: X, a name of 255 characters, one of 256 and Y.
    names.u32(1)
        .text("G")
        .u32(4)
        .text("X")
        .u32(1)
        .text(longest)
        .u32(2)
        .text(std::string(256, 'o'))
        .u32(3)
        .text("Y")
        .u32(4);
    writeFile("Gameplay_pycst.bin", names.b);
    // A count of groups far beyond the file, then a group cut short.
    Bytes cut;
    // W has one byte of its four-byte value. Z, read in full before it, must keep its 5, while W
    // must not appear.
    cut.u32(0xFFFFFFFF).text("H").u32(0xFFFFFFFF).text("Z").u32(5).text("W").u8(6);
    writeFile("Menu_pycst.bin", cut.b);
    Bytes later;
    // Gives Y again in a later file, to show that a file given up halfway does not stop the ones
    // after it.
    later.u32(1).text("G").u32(1).text("Y").u32(9);
    writeFile("Playbook_pycst.bin", later.b);

    std::unique_ptr<PyDataConstants> constants;
    printed([&] { constants = std::make_unique<PyDataConstants>(nullptr, nullptr); });
    EXPECT_EQ(constants->getConstant("G", "X"), 1);
    EXPECT_EQ(constants->getConstant("G", longest.c_str()), 2);
    // Looks for the 256-character name cut to 255: it must be dropped, not stored shortened.
    EXPECT_EQ(constants->getConstant("G", std::string(255, 'o').c_str()), 0);
    EXPECT_EQ(constants->getConstant("G", "Y"), 9) << "only the later file gave Y";
    EXPECT_EQ(constants->getConstant("H", "Z"), 5);
    EXPECT_EQ(constants->getConstant("H", "W"), 0);
}
} // namespace
