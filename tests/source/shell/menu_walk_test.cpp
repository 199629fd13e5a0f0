// The menus walked end to end on the built data set: qbxdrive's menus walk
// taps through every front-end screen, a season, a playoff, the settings and
// the roster editor by SDL mouse events only, and the test reads back what
// it reached, the saved settings and the frames of the named screens.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "TestAppFolder.h"
#include "../../engine/gles/GlesPixelSupport.h"

namespace
{
using namespace gameprocess;

int32_t le32(const std::vector<unsigned char>& b, size_t at)
{
    return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}

TEST(MenuWalk, TapsReachEveryMenuScreenSaveTheSettingsAndReorderTheDepthChart)
{
    const std::string unavailable = driveUnavailable();
    if (!unavailable.empty())
        GTEST_SKIP() << unavailable;
    TestAppFolder folder;
    ASSERT_TRUE(folder.ok());
    setUpDriveFolder(folder.dir());
    const Outcome o = run(folder.path("qbxdrive"), {"./qbxdrive"}, folder.dir(),
                          {"SDL_AUDIODRIVER=dummy", "QBXDRIVE_SCENARIO=menus", "QBX_SAVE_DIR=" + folder.dir()}, nullptr,
                          std::chrono::seconds(240));
    ASSERT_TRUE(o.exited) << dump(o);
    EXPECT_EQ(o.code, 0) << dump(o);
    EXPECT_TRUE(contains(o.out, "qbxdrive: walk done")) << dump(o);

    const std::vector<std::string> seen = driverLines(o, "screen");
    const std::set<std::string> reached(seen.begin(), seen.end());
    static const char* const screens[] = {
        "MainMenu",          "GameModeMenu",     "InfoMenu",          "HelpMenu",           "AboutMenu",
        "SettingsMenu",      "GameSettingsMenu", "SoundSettingsMenu", "OthersSettingsMenu", "RssSettingsMenu",
        "TeamSelectionMenu", "VsMenu",           "ConfirmationMenu",  "SeasonMenu",         "SeasonWeekMenu",
        "ScheduleMenu",      "StandingsMenu",    "StatisticsMenu",    "StatInfoMenu",       "PlayoffsMenu",
        "PlayoffsMainMenu",  "PlayoffTableMenu"};
    for (const char* s : screens)
        EXPECT_EQ(reached.count(std::string("GSMenu/") + s), 1u) << s;
    for (const char* s : {"RosterTreeOff", "RosterTreeDef", "RosterPlayers", "RosterIndividual"})
        EXPECT_EQ(reached.count(std::string("GSMenuRoster/") + s), 1u) << s;
    EXPECT_EQ(reached.count("GSGameLoading"), 1u) << "the exhibition match starts";

    // The settings the walk changed are the ones in the file.
    const std::vector<std::string> settings = driverLines(o, "settings");
    ASSERT_EQ(settings.size(), 1u) << dump(o);
    int difficulty = -1, quarter = -1, sound = -1, vibration = -1;
    ASSERT_EQ(std::sscanf(settings[0].c_str(), "difficulty %d quarter %d sound %d vibration %d", &difficulty, &quarter,
                          &sound, &vibration),
              4);
    EXPECT_EQ(difficulty, 1) << "one step up from easy";
    EXPECT_EQ(sound, 0) << "switched off";
    EXPECT_EQ(vibration, 0) << "switched off";
    std::ifstream in(folder.path("GameSettings.save"), std::ios::binary);
    const std::vector<unsigned char> save((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(save.size(), 52u);
    EXPECT_EQ(le32(save, 4), difficulty);
    EXPECT_EQ(le32(save, 8), quarter);
    EXPECT_EQ(save[20], sound);
    EXPECT_EQ(save[49], vibration);

    // The first two quarterbacks changed places.
    const std::vector<std::string> depth = driverLines(o, "depth");
    ASSERT_EQ(depth.size(), 2u) << dump(o);
    int a = -1, b = -1, c = -1, d = -1;
    ASSERT_EQ(std::sscanf(depth[0].c_str(), "%d %d", &a, &b), 2);
    ASSERT_EQ(std::sscanf(depth[1].c_str(), "%d %d", &c, &d), 2);
    EXPECT_NE(a, b);
    EXPECT_EQ(c, b);
    EXPECT_EQ(d, a);

    // The bracket is left out: a standalone playoff draws its teams at random.
    for (const char* name : {"main_menu", "game_settings", "season_week", "schedule", "standings", "statistics",
                             "roster_tree", "versus", "playoffs_hub"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(contains(o.out, std::string("qbxdrive: shot ") + name)) << dump(o);
        glpix::Frame frame;
        ASSERT_TRUE(glpix::readPng(folder.path(std::string("menu-") + name + ".png"), frame));
        glpix::expectMatchesReference(frame, std::string("walk_") + name, 12, "menus");
    }
    for (const std::string& l : o.err)
        EXPECT_EQ(l.find("Sanitizer"), std::string::npos) << l;
}

} // namespace
