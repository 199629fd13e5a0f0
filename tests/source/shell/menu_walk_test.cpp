// The menus walked end to end on the built data set: qbxdrive's menus walk
// taps through every front-end screen, a season, a playoff, the settings and
// the roster editor by SDL mouse events only, the in-match walk through a
// season's match, and the finals walk through a season's end, its final and
// its champion. The test reads back what they reached, the saved settings
// and the frames of the named screens, and checks every screen they reached:
// every control shows what it does, no text the game hands a movie is a
// placeholder.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DrawnFrame.h"
#include "GameProcess.h"
#include "TestAppFolder.h"
#include "../season/SaveGolden.h"
#include "../../engine/gles/GlesPixelSupport.h"

namespace
{
using namespace gameprocess;
using namespace drivefindings;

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

// Each walk runs qbxdrive in a folder of its own, its frames in "frames";
// the walks run at the same time. The user they run for has a season, a
// playoff and settings saved in the game's own save folder under his home,
// which no walk may touch: the walks play in the run's own save folder.
struct MenuWalk : testing::Test
{
    TestAppFolder home;
    TestAppFolder folder;
    TestAppFolder inMatchFolder;
    TestAppFolder finalsFolder;
    std::string userSaves;
    std::map<std::string, std::string> userFiles;

    void SetUp() override
    {
        const std::string unavailable = driveUnavailable();
        if (!unavailable.empty())
            GTEST_SKIP() << unavailable;
        ASSERT_TRUE(home.ok());
        for (TestAppFolder* f : {&folder, &inMatchFolder, &finalsFolder}) {
            ASSERT_TRUE(f->ok());
            setUpDriveFolder(f->dir());
            std::filesystem::create_directory(f->path("frames"));
        }
        userSaves = home.path(".local/share/qbx");
        const std::vector<uint8_t> settings = golden::Settings(), season = golden::SeasonFile(),
                                   playoff = golden::PlayoffFile();
        home.write(".local/share/qbx/GameSettings.save", std::vector<unsigned char>(settings.begin(), settings.end()));
        home.write(".local/share/qbx/SeasonGame.save", std::vector<unsigned char>(season.begin(), season.end()));
        home.write(".local/share/qbx/PlayoffGame.save", std::vector<unsigned char>(playoff.begin(), playoff.end()));
        userFiles = filesBelow(userSaves);
        ASSERT_EQ(userFiles.size(), 3u);
    }

    //! Starts the walk of the scenario in its folder, for the user whose
    //! home is `home`, in the save folder given (none: the run's own).
    pid_t startWalk(const char* scenario, const TestAppFolder& in, const std::string& saveDir = "")
    {
        return start(in.path("qbxdrive"), {"./qbxdrive"}, in.dir(),
                     {"SDL_AUDIODRIVER=dummy", std::string("QBXDRIVE_SCENARIO=") + scenario, "QBXDRIVE_SHOTS=frames",
                      "QBXDRIVE_FINDINGS=findings.txt", "HOME=" + home.dir(), "XDG_DATA_HOME", "QBX_SAVE_DIR",
                      saveDir.empty() ? std::string("QBXDRIVE_SAVE_DIR") : "QBXDRIVE_SAVE_DIR=" + saveDir});
    }

    //! The walk started in the folder: it ends on SIGTERM with status 0 after
    //! its last step, and the user's files stay as they were; what it found.
    Findings endWalk(pid_t pid, const TestAppFolder& in, std::chrono::seconds limit)
    {
        const Outcome o = finish(pid, in.dir(), nullptr, limit);
        EXPECT_TRUE(o.exited) << dump(o);
        EXPECT_EQ(o.code, 0) << dump(o);
        Findings found;
        std::string error;
        EXPECT_TRUE(ReadFindings(in.path("findings.txt"), found, error)) << error << "\n" << dump(o);
        EXPECT_TRUE(endedWith(found, "walk done")) << dump(o);
        EXPECT_EQ(sanitizerReports(o), std::vector<std::string>{});
        EXPECT_TRUE(filesBelow(userSaves) == userFiles) << "the user's saves in " << userSaves << " changed";
        return found;
    }

    //! The frames the walk saved at the named screens: against their
    //! references, or for the screens that have none yet, the whole portrait
    //! frame and more than one colour.
    void expectShots(const Findings& found, const TestAppFolder& in, std::initializer_list<const char*> names,
                     bool referenced = true)
    {
        const std::vector<ShotFinding> shots = found.All<ShotFinding>();
        for (const char* name : names) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(std::any_of(shots.begin(), shots.end(), [name](const ShotFinding& f) {
                return f.name == name && f.outcome == ShotFinding::Outcome::Written;
            })) << "no frame taken";
            const std::string path = in.path(std::string("frames/") + name + ".png");
            if (!referenced) {
                expectDrawnFrame(path);
                continue;
            }
            glpix::Frame frame;
            ASSERT_TRUE(glpix::readPng(path, frame));
            glpix::expectMatchesReference(frame, std::string("walk_") + name, 12, "menus");
        }
    }

    void menusWalkTapsReachEveryMenuScreenSaveTheSettingsAndReorderTheDepthChart(const Findings& found);
    void inMatchWalkCallsPlaysOnEveryLevelUsesThePauseMenuAndQuitsToTheFrontEnd(const Findings& found);
    void finalsWalkReachesTheSeasonsEndTheFinalAndTheChampion(const Findings& found);
};

void MenuWalk::menusWalkTapsReachEveryMenuScreenSaveTheSettingsAndReorderTheDepthChart(const Findings& found)
{
    const std::string saves = folder.path("saves");

    const std::vector<std::string> seen = namesOf<ScreenFinding>(found);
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
    const std::vector<SettingsFinding> settings = found.All<SettingsFinding>();
    ASSERT_EQ(settings.size(), 1u);
    const int difficulty = settings[0].difficulty, quarter = settings[0].quarter, sound = settings[0].sound,
              vibration = settings[0].vibration;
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
    const std::vector<DepthFinding> depth = found.All<DepthFinding>();
    ASSERT_EQ(depth.size(), 2u);
    ASSERT_EQ(depth[0].rosters.size(), 2u) << LineOf(depth[0]);
    ASSERT_EQ(depth[1].rosters.size(), 2u) << LineOf(depth[1]);
    EXPECT_NE(depth[0].rosters[0], depth[0].rosters[1]);
    EXPECT_EQ(depth[1].rosters[0], depth[0].rosters[1]);
    EXPECT_EQ(depth[1].rosters[1], depth[0].rosters[0]);

    // The bracket is left out: a standalone playoff draws its teams at random.
    expectShots(found, folder,
                {"main_menu", "game_settings", "season_week", "schedule", "standings", "statistics", "roster_tree",
                 "versus", "playoffs_hub"});
    // The start-up logo, the splash and a match's loading draw their own
    // frames, read from the screen; the intro's last frame is the movie
    // library's.
    expectShots(found, folder, {"logo", "intro", "splash", "loading"}, false);
}

// The in-match half of the walk: a season's match started by taps, the
// play call walked over every level on offence and on defence by taps and
// swipes, every page of the pause menu with a time-out, and the match left
// from the pause menu with the season saved.
void MenuWalk::inMatchWalkCallsPlaysOnEveryLevelUsesThePauseMenuAndQuitsToTheFrontEnd(const Findings& found)
{
    const std::vector<std::string> seen = namesOf<ScreenFinding>(found);
    const std::set<std::string> reached(seen.begin(), seen.end());
    for (const char* side : {"Offence", "Defence"})
        for (const char* level : {"Kind", "Formation", "Variant", "Play"}) {
            const std::string screen = std::string("GSMenuPlayBook/") + side + "/" + level;
            EXPECT_EQ(reached.count(screen), 1u) << screen;
        }
    for (const char* s :
         {"PauseMenu", "TeamStatsMenu", "SettingsMenu", "SoundSettingsMenu", "OthersSettingsMenu", "ConfirmationMenu"})
        EXPECT_EQ(reached.count(std::string("GSPauseMenu/") + s), 1u) << s;
    for (const char* s : {"GSMenuRoster/RosterTreeOff", "GSMenuRoster/RosterPlayers", "GSActionReplay"})
        EXPECT_EQ(reached.count(s), 1u) << s;
    EXPECT_TRUE(reached.count("GSPresentation/Lost") || reached.count("GSPresentation/LostOk")) << "the toss lost";

    // The walk only goes on once the screen its next step names is on top,
    // so arrows and swipes moved it between the levels; the picks before and
    // after a drag show it turned the kind menu and the formation menu.
    const std::vector<PickFinding> picks = found.All<PickFinding>();
    ASSERT_GE(picks.size(), 4u);
    EXPECT_EQ(LineOf(picks[0]), "pick Kind 0 of 2, value 0");
    EXPECT_EQ(LineOf(picks[1]), "pick Kind 1 of 2, value 1") << "the drag brings the full playbook to the front";
    EXPECT_NE(RecordOf(picks[2]), RecordOf(picks[3])) << "the drag turns the formation menu";

    // The time-out gives the play call a fresh minute and costs one of the
    // user's time-outs, which the second half gives back; the statistics
    // page shows both sides.
    const std::vector<PlayClockFinding> clocks = found.All<PlayClockFinding>();
    ASSERT_EQ(clocks.size(), 1u);
    EXPECT_EQ(clocks[0].ms, 60000);
    std::vector<std::string> timeouts;
    std::map<std::string, std::string> texts;
    int left = -1, right = -1;
    for (const TextFinding& t : found.All<TextFinding>()) {
        if (t.path == "PauseMenu.btnTimeout.text")
            timeouts.push_back(t.text);
        if (t.path == "TeamStatsMenu.PossTimeLeft")
            std::sscanf(t.text.c_str(), "%d%%", &left);
        if (t.path == "TeamStatsMenu.PossTimeRight")
            std::sscanf(t.text.c_str(), "%d%%", &right);
        if (t.present)
            texts[t.path] = t.text;
    }
    EXPECT_EQ(timeouts, (std::vector<std::string>{"Time-out (3 left)", "Time-out (2 left)", "Time-out (3 left)"}));
    EXPECT_EQ(texts["PauseMenu.quarterTitle"], "1st Quarter");
    EXPECT_EQ(texts["TeamStatsMenu.Title"], "Game Stats");
    EXPECT_TRUE(left + right == 100 || (left == 0 && right == 0)) << left << " " << right;

    // The quit question of a season's match, and leaving the match saves the
    // season and opens the front end on its week.
    EXPECT_EQ(texts["ConfirmationMenu.question"], "Quit this game? You can resume it from the season menu.");
    const std::vector<SaveFinding> saved = found.All<SaveFinding>();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(LineOf(saved[0]), "save SeasonGame.save written");
    const auto quit = std::find(seen.rbegin(), seen.rend(), "GSPauseMenu/ConfirmationMenu");
    ASSERT_NE(quit, seen.rend());
    const auto frontEnd =
        std::find_if(quit.base(), seen.end(), [](const std::string& s) { return s != "GSMenu/(loading)"; });
    ASSERT_NE(frontEnd, seen.end());
    EXPECT_EQ(*frontEnd, "GSMenu/SeasonWeekMenu") << "the front end after the match";
    // Back from that week: the game modes and the main menu stacked under it
    // take their taps (each of their buttons' screens was reached).
    EXPECT_EQ(seen.back(), "GSMenu/MainMenu");

    expectShots(found, inMatchFolder,
                {"playcall_kind", "playcall_formation", "playcall_variant", "playcall_play", "pause_menu", "team_stats",
                 "season_after_quit"});
    expectShots(found, inMatchFolder, {"coin_lost", "match_players"}, false);
}

// A season played out to week 17 offers the playoff ("Start Playoffs"); the
// playoff drawn from its standings runs to the final and its champion, each
// saved and found again by the season's load.
void MenuWalk::finalsWalkReachesTheSeasonsEndTheFinalAndTheChampion(const Findings& found)
{
    const std::vector<SeasonFinding> seasons = found.All<SeasonFinding>();
    ASSERT_EQ(seasons.size(), 2u);
    EXPECT_TRUE(seasons[0].week == 17 && seasons[0].playoffRound == 3 && seasons[0].champion == -1)
        << LineOf(seasons[0]);
    EXPECT_TRUE(seasons[1].week == 17 && seasons[1].playoffRound == 4) << LineOf(seasons[1]);
    EXPECT_GE(seasons[1].champion, 0);
    EXPECT_LT(seasons[1].champion, 32);
    EXPECT_NE(seasons[1].saved, 0);

    const std::vector<std::string> seen = namesOf<ScreenFinding>(found);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "GSMenu/PlayoffTableMenu"), 2) << "the final, then the champion";
    const std::vector<SetTextFinding> set = found.All<SetTextFinding>();
    EXPECT_TRUE(std::any_of(set.begin(), set.end(), [](const SetTextFinding& t) {
        return t.screen == "GSMenu/SeasonWeekMenu" && t.path == "SeasonWeekMenu.btnSchedule.text" &&
               t.text == "Start Playoffs";
    }));
    expectShots(found, finalsFolder,
                {"season_end", "season_playoffs", "playoff_final", "playoff_champion_hub", "playoff_champion"}, false);
}

// What a placeholder of the data set looks like in a text: a team's
// location or name by number ("City 00", "team24", "Team07"), or a text of
// the strings sheet that holds only its own number ("#85") on a line of its
// own. The empty string when the text has none.
std::string placeholderIn(const std::string& text)
{
    static const std::regex placeholder(R"((^|[^A-Za-z0-9])(City [0-9]+|[Tt]eam[0-9]+)($|[^A-Za-z0-9]))");
    static const std::regex stringId(R"((^|\n)(#[0-9]+)(\n|$))");
    std::smatch m;
    if (std::regex_search(text, m, placeholder) || std::regex_search(text, m, stringId))
        return m[2];
    return "";
}

TEST(ScreenTexts, APlaceholderIsATeamByNumberOrAStringIdOnALineOfItsOwn)
{
    const struct
    {
        const char* text;
        const char* found;
    } cases[] = {
        {"City 00", "City 00"}, {"September 9th @ City 00", "City 00"},
        {"team24", "team24"},   {"3 - 09/23 VS Team29", "Team29"},
        {"#85", "#85"},         {"Passing\n#12", "#12"},
        {"Hawks", ""},          {"#12 A.Archer: 60", ""},
        {"Teamwork", ""},       {"<font color=\"#000000\">Ashford</font>", ""},
        {"Cityscape 3", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placeholderIn(c.text), c.found) << c.text;
}

// The three walks at once, for a user who has a season, a playoff and
// settings saved: each walk plays in a save folder of the run's own (the
// menus walk in the one it is given, the others in fresh ones), so each
// finishes as it would for a new user (the in-match walk starts a new season
// without being asked about the saved one) and the user's save files stay
// byte for byte as they were.
//
// Then every screen the walks reached is checked, the way a player meets it:
// a button clip that shows nothing but its face (no text the game sets
// there, no label or icon of the movie's own) fails "every control named";
// a control drawn as taking touches that the walks never tapped, whose tap
// changed neither the screen nor anything it shows, or whose tap landed on
// something else than it (another button, or nothing that takes a touch),
// fails "every control answers" (a control that is not offered is drawn
// greyed); a text the game handed a movie that is a placeholder of the data
// set fails "no placeholder". Each failure names the screen and the control
// or the field and its text.
TEST_F(MenuWalk, TheWalksFinishInTheirOwnSaveFoldersLeaveTheUsersSavesAndEveryScreenIsComplete)
{
    const pid_t menus = startWalk("menus", folder, folder.path("saves"));
    const pid_t inMatch = startWalk("ingame", inMatchFolder);
    const pid_t finals = startWalk("finals", finalsFolder);
    const Findings menusRun = endWalk(menus, folder, std::chrono::seconds(300));
    const Findings inMatchRun = endWalk(inMatch, inMatchFolder, std::chrono::seconds(300));
    const Findings finalsRun = endWalk(finals, finalsFolder, std::chrono::seconds(300));
    // A walk that did not do its work wrote no findings.
    ASSERT_TRUE(!menusRun.records.empty() && !inMatchRun.records.empty() && !finalsRun.records.empty());
    {
        SCOPED_TRACE("menus walk");
        menusWalkTapsReachEveryMenuScreenSaveTheSettingsAndReorderTheDepthChart(menusRun);
    }
    {
        SCOPED_TRACE("in-match walk");
        inMatchWalkCallsPlaysOnEveryLevelUsesThePauseMenuAndQuitsToTheFrontEnd(inMatchRun);
    }
    {
        SCOPED_TRACE("finals walk");
        finalsWalkReachesTheSeasonsEndTheFinalAndTheChampion(finalsRun);
    }

    const Findings* const runs[] = {&menusRun, &inMatchRun, &finalsRun};
    std::set<std::string> checked;
    for (const Findings* run : runs)
        for (const ControlsFinding& c : run->All<ControlsFinding>())
            checked.insert(c.screen);
    {
        SCOPED_TRACE("every control named");
        // Every screen a step acted on is checked.
        for (const char* s :
             {"GSMenu/MainMenu", "GSMenu/GameSettingsMenu", "GSMenu/SeasonWeekMenu", "GSMenu/PlayoffTableMenu",
              "GSMenuRoster/RosterPlayers", "GSPauseMenu/PauseMenu", "GSPauseMenu/TeamStatsMenu"})
            EXPECT_EQ(checked.count(s), 1u) << s << " was not checked";
        std::set<std::pair<std::string, std::string>> blank;
        for (const Findings* run : runs)
            for (const ControlFinding& c : run->All<ControlFinding>())
                if (c.seen == ControlFinding::Seen::Blank)
                    blank.emplace(c.screen, c.path);
        for (const auto& [screen, control] : blank)
            ADD_FAILURE() << "on " << screen << " the control " << control << " shows nothing but its face";
    }
    {
        SCOPED_TRACE("every control answers");
        // The controls a tap leaves as they are, and why: each is drawn as a
        // control of the screen, but acts otherwise.
        struct Quiet
        {
            const char* screen; // "" for every screen
            const char* control;
            const char* why;
        };
        static const Quiet quiet[] = {
            {"GSMenu/ScheduleMenu", "ScheduleMenu.btn1", "a row shows a week's game; the page scrolls by its arrows"},
            {"GSMenu/ScheduleMenu", "ScheduleMenu.btn2", "a row shows a week's game; the page scrolls by its arrows"},
            {"GSMenu/ScheduleMenu", "ScheduleMenu.btn3", "a row shows a week's game; the page scrolls by its arrows"},
            {"GSMenu/ScheduleMenu", "ScheduleMenu.btn4", "a row shows a week's game; the page scrolls by its arrows"},
            {"", "SoundSettingsMenu.Music.btnSlider", "the volume follows a drag of the knob; a tap moves nothing"},
            {"", "SoundSettingsMenu.Sfx.btnSlider", "the volume follows a drag of the knob; a tap only sounds"},
            {"", "SoundSettingsMenu.Voice.btnSlider", "the volume follows a drag of the knob; a tap only sounds"},
        };
        auto isQuiet = [](const std::string& screen, const std::string& control) {
            for (const Quiet& q : quiet)
                if ((!q.screen[0] || screen == q.screen) && control == q.control)
                    return true;
            return false;
        };
        // Every control drawn on a screen the walks acted on, that took
        // touches there, was tapped, and each tap changed the screen or what
        // it shows (or put the browser's notice up).
        std::set<std::pair<std::string, std::string>> offered;
        std::map<std::pair<std::string, std::string>, std::vector<AnswerFinding::What>> answers;
        for (const Findings* run : runs) {
            for (const ControlFinding& c : run->All<ControlFinding>())
                if (c.seen == ControlFinding::Seen::Offered)
                    offered.emplace(c.screen, c.path);
            for (const AnswerFinding& a : run->All<AnswerFinding>())
                answers[{a.screen, a.control}].push_back(a.what);
        }
        EXPECT_GT(offered.size(), 100u) << "the controls drawn were not listed";
        // Each tap on a control that takes touches lands on it, as the menu
        // layer hit-tests the movie shown.
        for (const Findings* run : runs)
            for (const BlindTapFinding& b : run->All<BlindTapFinding>())
                ADD_FAILURE() << LineOf(b);
        for (const auto& c : offered) {
            if (isQuiet(c.first, c.second))
                continue;
            const auto found = answers.find(c);
            if (found == answers.end()) {
                ADD_FAILURE() << "on " << c.first << " the control " << c.second << " was never tapped";
                continue;
            }
            if (std::count(found->second.begin(), found->second.end(), AnswerFinding::What::Nothing) > 0)
                ADD_FAILURE() << "on " << c.first << " the control " << c.second << " changes nothing";
        }
    }
    {
        SCOPED_TRACE("no placeholder");
        size_t texts = 0;
        std::set<std::string> reported;
        for (const Findings* run : runs)
            for (const SetTextFinding& t : run->All<SetTextFinding>()) {
                ++texts;
                const std::string found = placeholderIn(t.text);
                if (!found.empty() && reported.insert(t.screen + " " + t.path + " " + t.text).second)
                    ADD_FAILURE() << "on " << t.screen << " the field " << t.path << " shows \"" << t.text
                                  << "\": the placeholder \"" << found << "\"";
            }
        EXPECT_GT(texts, 100u) << "the texts the game set were not recorded";
    }
}

} // namespace
