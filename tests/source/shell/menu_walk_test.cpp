// The menus walked end to end on the built data set: qbxdrive's menus walk
// taps through every front-end screen, a season, a playoff, the settings and
// the roster editor by SDL mouse events only, and the test reads back what
// it reached, the saved settings and the frames of the named screens.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "TestAppFolder.h"
#include "../season/SaveGolden.h"
#include "../../engine/gles/GlesPixelSupport.h"

namespace
{
using namespace gameprocess;

int32_t le32(const std::vector<unsigned char>& b, size_t at)
{
    return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}

//! Every file below a folder with its bytes, by path relative to it.
std::map<std::string, std::string> filesBelow(const std::string& dir)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file())
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        files[fs::relative(it->path(), dir).string()] =
            std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    return files;
}

// Each walk runs qbxdrive in a folder of its own, its frames in "frames".
// The user it runs for has a season, a playoff and settings saved in the
// game's own save folder under his home, which no walk may touch: the walks
// play in the run's own save folder.
struct MenuWalk : testing::Test
{
    TestAppFolder folder;
    TestAppFolder home;
    std::string userSaves;
    std::map<std::string, std::string> userFiles;

    void SetUp() override
    {
        const std::string unavailable = driveUnavailable();
        if (!unavailable.empty())
            GTEST_SKIP() << unavailable;
        ASSERT_TRUE(folder.ok());
        ASSERT_TRUE(home.ok());
        setUpDriveFolder(folder.dir());
        std::filesystem::create_directory(folder.path("frames"));
        userSaves = home.path(".local/share/qbx");
        const std::vector<uint8_t> settings = golden::Settings(), season = golden::SeasonFile(),
                                   playoff = golden::PlayoffFile();
        home.write(".local/share/qbx/GameSettings.save", std::vector<unsigned char>(settings.begin(), settings.end()));
        home.write(".local/share/qbx/SeasonGame.save", std::vector<unsigned char>(season.begin(), season.end()));
        home.write(".local/share/qbx/PlayoffGame.save", std::vector<unsigned char>(playoff.begin(), playoff.end()));
        userFiles = filesBelow(userSaves);
        ASSERT_EQ(userFiles.size(), 3u);
    }

    //! The walk of the scenario, for the user whose home is `home`, in the
    //! save folder given (none: the run's own); it ends on SIGTERM with
    //! status 0 after its last step. The user's files stay as they were.
    Outcome walk(const char* scenario, std::chrono::seconds limit, const std::string& saveDir = "")
    {
        const Outcome o = run(folder.path("qbxdrive"), {"./qbxdrive"}, folder.dir(),
                              {"SDL_AUDIODRIVER=dummy", std::string("QBXDRIVE_SCENARIO=") + scenario,
                               "QBXDRIVE_SHOTS=frames", "HOME=" + home.dir(), "XDG_DATA_HOME", "QBX_SAVE_DIR",
                               saveDir.empty() ? std::string("QBXDRIVE_SAVE_DIR") : "QBXDRIVE_SAVE_DIR=" + saveDir},
                              nullptr, limit);
        EXPECT_TRUE(o.exited) << dump(o);
        EXPECT_EQ(o.code, 0) << dump(o);
        EXPECT_TRUE(contains(o.out, "qbxdrive: walk done")) << dump(o);
        for (const std::string& l : o.err)
            EXPECT_EQ(l.find("Sanitizer"), std::string::npos) << l;
        EXPECT_TRUE(filesBelow(userSaves) == userFiles) << "the user's saves in " << userSaves << " changed";
        return o;
    }

    //! The frames the walk saved at the named screens against their references.
    void expectShots(const Outcome& o, std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(contains(o.out, std::string("qbxdrive: shot ") + name)) << dump(o);
            glpix::Frame frame;
            ASSERT_TRUE(glpix::readPng(folder.path(std::string("frames/") + name + ".png"), frame));
            glpix::expectMatchesReference(frame, std::string("walk_") + name, 12, "menus");
        }
    }

    void menusWalkTapsReachEveryMenuScreenSaveTheSettingsAndReorderTheDepthChart();
    void inMatchWalkCallsPlaysOnEveryLevelUsesThePauseMenuAndQuitsToTheFrontEnd();
};

void MenuWalk::menusWalkTapsReachEveryMenuScreenSaveTheSettingsAndReorderTheDepthChart()
{
    const std::string saves = folder.path("saves");
    const Outcome o = walk("menus", std::chrono::seconds(240), saves);
    ASSERT_TRUE(o.exited);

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
    std::ifstream in(saves + "/GameSettings.save", std::ios::binary);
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
    expectShots(o, {"main_menu", "game_settings", "season_week", "schedule", "standings", "statistics", "roster_tree",
                    "versus", "playoffs_hub"});
}

// The in-match half of the walk: a season's match started by taps, the
// play call walked over every level on offence and on defence by taps and
// swipes, every page of the pause menu with a time-out, and the match left
// from the pause menu with the season saved.
void MenuWalk::inMatchWalkCallsPlaysOnEveryLevelUsesThePauseMenuAndQuitsToTheFrontEnd()
{
    const Outcome o = walk("ingame", std::chrono::seconds(240));
    ASSERT_TRUE(o.exited);

    const std::vector<std::string> seen = driverLines(o, "screen");
    const std::set<std::string> reached(seen.begin(), seen.end());
    for (const char* side : {"Offence", "Defence"})
        for (const char* level : {"Kind", "Formation", "Variant", "Play"}) {
            const std::string screen = std::string("GSMenuPlayBook/") + side + "/" + level;
            EXPECT_EQ(reached.count(screen), 1u) << screen;
        }
    for (const char* s :
         {"PauseMenu", "TeamStatsMenu", "SettingsMenu", "SoundSettingsMenu", "OthersSettingsMenu", "ConfirmationMenu"})
        EXPECT_EQ(reached.count(std::string("GSPauseMenu/") + s), 1u) << s;
    for (const char* s : {"GSMenuRoster/RosterTreeOff", "GSActionReplay"})
        EXPECT_EQ(reached.count(s), 1u) << s;

    // The walk only goes on once the screen its next step names is on top,
    // so arrows and swipes moved it between the levels; the picks before and
    // after a drag show it turned the kind menu and the formation menu.
    const std::vector<std::string> picks = driverLines(o, "pick");
    ASSERT_GE(picks.size(), 4u) << dump(o);
    EXPECT_EQ(picks[0], "Kind 0 of 2, value 0");
    EXPECT_EQ(picks[1], "Kind 1 of 2, value 1") << "the drag brings the full playbook to the front";
    EXPECT_NE(picks[2], picks[3]) << "the drag turns the formation menu";

    // The time-out gives the play call a fresh minute and costs one of the
    // user's time-outs; the statistics page shows both sides.
    EXPECT_EQ(driverLines(o, "play clock"), std::vector<std::string>{"60000"}) << dump(o);
    std::vector<std::string> timeouts;
    int left = -1, right = -1;
    for (const std::string& t : driverLines(o, "text")) {
        if (t.rfind("PauseMenu.btnTimeout.text ", 0) == 0)
            timeouts.push_back(t.substr(t.find(' ') + 1));
        std::sscanf(t.c_str(), "TeamStatsMenu.PossTimeLeft %d%%", &left);
        std::sscanf(t.c_str(), "TeamStatsMenu.PossTimeRight %d%%", &right);
    }
    EXPECT_EQ(timeouts, (std::vector<std::string>{"Time-out (3 left)", "Time-out (2 left)"})) << dump(o);
    EXPECT_TRUE(contains(o.out, "qbxdrive: text PauseMenu.quarterTitle 1st Quarter")) << dump(o);
    EXPECT_TRUE(contains(o.out, "qbxdrive: text TeamStatsMenu.Title Game Stats")) << dump(o);
    EXPECT_TRUE(left + right == 100 || (left == 0 && right == 0)) << left << " " << right;

    // The quit question of a season's match, and leaving the match saves the
    // season and opens the front end on its week.
    EXPECT_TRUE(contains(
        o.out, "qbxdrive: text ConfirmationMenu.question Quit this game? You can resume it from the season menu."))
        << dump(o);
    EXPECT_EQ(driverLines(o, "save"), std::vector<std::string>{"SeasonGame.save written"}) << dump(o);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "GSMenu/SeasonWeekMenu") << "the front end after the match";

    expectShots(o, {"playcall_kind", "playcall_formation", "playcall_variant", "playcall_play", "pause_menu",
                    "team_stats", "season_after_quit"});
}

// The menu walk and then the in-match walk, for a user who has a season, a
// playoff and settings saved: each walk plays in a save folder of the run's
// own (the menus walk in the one it is given, the in-match walk in a fresh
// one), so both finish as they would for a new user (the in-match walk
// starts a new season without being asked about the saved one) and the
// user's save files stay byte for byte as they were.
TEST_F(MenuWalk, TheMenuWalkThenTheInMatchWalkFinishInTheirOwnSaveFoldersAndLeaveTheUsersSaves)
{
    {
        SCOPED_TRACE("menus walk");
        menusWalkTapsReachEveryMenuScreenSaveTheSettingsAndReorderTheDepthChart();
    }
    {
        SCOPED_TRACE("in-match walk");
        inMatchWalkCallsPlaysOnEveryLevelUsesThePauseMenuAndQuitsToTheFrontEnd();
    }
}

} // namespace
