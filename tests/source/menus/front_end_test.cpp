// The front-end state over the game's own "menu.swf" (built from
// data/menus/menu.swfd): loader thread and phases, the first tap, the input
// lock, quick play, and the main and information screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "app/Application.h"
#include "states/GSGameLoading.h"
#include "menus/GSMenu.h"
#include "app/GameEvents.h"
#include "match/GameplayManager.h"
#include "lib/headlessmatch/HeadlessMatch.h"
#include "lib/headlessmatch/MatchTables.h"
#include "menus/MainScreens.h"
#include "menus/PlayoffScreens.h"
#include "career/Playoff.h"
#include "menus/SeasonScreens.h"
#include "career/SaveFormat.h"
#include "career/Season.h"
#include "career/SeasonRecords.h"
#include "data/StringManager.h"
#include "data/Structs.h"
#include "data/TeamStatInfo.h"
#include "menus/SettingsScreens.h"
#include "match/PlayersStats.h"
#include "menus/StatisticsScreens.h"
#include "match/PlayerStats.h"
#include "menus/TeamScreens.h"
#include <cmath>
#include "sprite_instance.h"
#include "app/program/Memory.h"
#include "MenuTestMovie.h"
#include "PDL.h"
#include "PDL_Record.h"
#include "character.h"
#include "RecordingRenderHandler.h"
#include "app/StateMachine.h"
#include "lib/qbxdata_writer/SheetWriter.h"
#include "lib/moviedescription/SwfMake.h"
#include "TestAppFolder.h"
#include "ToolRun.h"

namespace
{
using menutest::ReadSource;

class FrontEndTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.ok());
        swfwriter::Bytes movie;
        std::string error;
        ASSERT_TRUE(swfmake::Build(ReadSource("data/menus/menu.swfd"), &movie, nullptr, &error)) << error;
        folder.write("menu.swf", movie);
        const std::string about = ReadSource("data/about-template.txt");
        folder.write("about-template.txt", std::vector<unsigned char>(about.begin(), about.end()));
        app = Application::GetInstance();
        app->m_dt = 0;
        GSMenu::s_bIsScrClicked = false;
        GSMenu::s_bFirstTime = true;
        GameplayManager::ResetInstance();
        // The menu layer deletes the installed handler when it is finalised.
        new kxswftest::RecordingRenderHandler();
        menu = gameNew<GSMenu>();
        sm._pushState(menu);
    }
    void TearDown() override
    {
        while (sm.popState()) {
        }
        app->m_dt = 0;
    }

    // Frames until the phase is reached (the loader thread runs meanwhile).
    bool RunUntilPhase(int phase)
    {
        for (int i = 0; i < 2000 && sm.GetTop() == menu; ++i) {
            if (menu->GetLoadPhase() >= phase)
                return true;
            sm.updateFrame(Application::GetInstance()->GetFrame());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return menu->GetLoadPhase() >= phase;
    }

    void Touch(short x, short y, bool pressed)
    {
        EvTouchScreenPress e(x, y, 0, pressed);
        menu->onEvent(&e, nullptr);
    }

    // Runs the menus to phase 4 past the tap and the input lock.
    void ReachMenus()
    {
        ASSERT_TRUE(RunUntilPhase(2));
        Touch(10, 10, true);
        Touch(10, 10, false);
        sm.updateFrame(Application::GetInstance()->GetFrame());
        ASSERT_EQ(menu->GetLoadPhase(), 4);
        app->m_dt = 600;
        sm.updateFrame(Application::GetInstance()->GetFrame());
        app->m_dt = 16;
    }

    // The menus reached, then a new season of the team, at the week.
    Season* ReachSeasonWeek(int team, int week)
    {
        ReachMenus();
        Season* season = GameplayManager::GetInstance()->m_pSeason;
        if (!season)
            return nullptr;
        season->NewSeason(team, false);
        season->m_userTeam = team;
        season->m_week = week;
        return season;
    }

    const char* Current() const
    {
        RuduVA::State* s = menu->GetMenu().GetCurrentState();
        return s ? s->GetName() : "";
    }

    // A finger's tap on the centre of the clip, as the screen shows it:
    // down for three frames, up, then frames for the button's release.
    void TapClip(const char* path)
    {
        kxswf::character* c = menu->GetMenu().Find(path);
        ASSERT_NE(c, nullptr) << path;
        kxswf::rect r;
        c->get_bound(&r);
        if (kxswf::character* parent = c->get_parent())
            parent->get_world_matrix().transform(&r);
        const short x = static_cast<short>((r.x_min + r.x_max) / 40), y = static_cast<short>((r.y_min + r.y_max) / 40);
        for (bool down : {true, false}) {
            Touch(x, y, down);
            for (int i = 0; i < 6; ++i)
                sm.updateFrame(Application::GetInstance()->GetFrame());
        }
    }
    bool Enabled(const char* path)
    {
        kxswf::character* c = menu->GetMenu().Find(path);
        return c && c->is(kxswf::AS_SPRITE) && static_cast<kxswf::sprite_instance*>(c)->get_enabled_flag();
    }

    // The fields of a save file of the folder as the dump prints them, by name.
    std::map<std::string, std::string> SavedFields(const char* name) const
    {
        std::map<std::string, std::string> fields;
        const toolrun::result dump = toolrun::run(SAVEDUMP_TOOL, {folder.path(name)}, folder.path("dump"), 60);
        EXPECT_EQ(dump.status, 0) << dump.out << dump.err;
        std::istringstream lines(dump.out);
        for (std::string offset, field, value; lines >> offset >> field && std::getline(lines >> std::ws, value);)
            fields[field] = value;
        return fields;
    }

    // The "W-L-T" the standings show for the season's user team (on the
    // division page they open on).
    std::string UserStanding()
    {
        RuduVA2& layer = menu->GetMenu();
        layer.FSCommand("PushMenu", "StandingsMenu");
        const auto* standings = static_cast<StandingsMenu*>(layer.GetState("StandingsMenu"));
        const int user = GameplayManager::GetInstance()->m_pSeason->m_userTeam;
        std::string shown = "(not listed)";
        for (int rank = 0; rank < 4; ++rank)
            if (standings->RankTeam(rank) == user)
                shown = layer.GetText(("StandingsMenu.group.Info" + std::to_string(rank) + ".score").c_str());
        layer.FSCommand("PopMenu", "");
        return shown;
    }

    TestAppFolder folder;
    Application* app = nullptr;
    StateMachine sm;
    GSMenu* menu = nullptr;
};
} // namespace

TEST_F(FrontEndTest, LoaderThreadThenMainMenuThenTheFirstTap)
{
    ASSERT_TRUE(RunUntilPhase(2));
    EXPECT_STREQ(Current(), "MainMenu");
    EXPECT_EQ(menu->m_stateCount, GSMenu::STATE_COUNT);
    for (int i = 0; i < menu->m_stateCount; ++i)
        EXPECT_NE(menu->GetScreen(i)->GetClip(), nullptr) << menu->GetScreen(i)->GetName();
    EXPECT_FALSE(app->m_bDrawEnabled.load()) << "the loader switched drawing off";

    // Only a release counts as the tap; it then locks input for 500 ms.
    Touch(10, 10, true);
    EXPECT_EQ(menu->GetLoadPhase(), 2);
    Touch(10, 10, false);
    EXPECT_EQ(menu->GetLoadPhase(), 3);
    app->m_dt = 16;
    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_EQ(menu->GetLoadPhase(), 4);
    EXPECT_TRUE(app->m_bDrawEnabled.load());
    EXPECT_TRUE(GSMenu::s_bIsScrClicked);
    EXPECT_EQ(menu->m_inputLockTime, 500);
    EXPECT_EQ(menu->m_musicDelay, 734);

    Touch(60, 85, true);
    EXPECT_FALSE(menu->m_bTouchDown) << "input is locked";
    app->m_dt = 500;
    sm.updateFrame(Application::GetInstance()->GetFrame());
    Touch(60, 85, true);
    EXPECT_TRUE(menu->m_bTouchDown);
}

TEST_F(FrontEndTest, QuickPlayTapPairsTheFavouriteTeamWithAnotherAndLoadsTheMatch)
{
    GameplayManager::GetInstance()->m_settings.favoriteTeam = 5;
    ReachMenus();
    // Press and release within one frame still reach the button in order.
    Touch(60, 85, true);
    Touch(60, 85, false);
    sm.updateFrame(Application::GetInstance()->GetFrame());
    for (int i = 0; i < 5 && sm.GetTop() == menu; ++i)
        sm.updateFrame(Application::GetInstance()->GetFrame());
    const GameplayManager* gm = GameplayManager::GetInstance();
    EXPECT_EQ(gm->GetTeamID(0), 5);
    EXPECT_NE(gm->GetTeamID(1), 5);
    EXPECT_GE(gm->GetTeamID(1), 0);
    EXPECT_LT(gm->GetTeamID(1), 32);
    EXPECT_EQ(gm->m_stadiumChoice, 7);
    EXPECT_EQ(gm->m_gameMode, GameplayManager::MODE_SINGLE);
    EXPECT_NE(dynamic_cast<const GSGameLoading*>(sm.GetTop()), nullptr);
}

TEST_F(FrontEndTest, SecondEntrySkipsTheTap)
{
    GSMenu::s_bIsScrClicked = true;
    ASSERT_TRUE(RunUntilPhase(3));
    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_EQ(menu->GetLoadPhase(), 4);
}

TEST_F(FrontEndTest, GameModesAndConfirmation)
{
    ReachMenus();
    RuduVA2& layer = menu->GetMenu();
    layer.FSCommand("PushMenu", "GameModeMenu");
    EXPECT_STREQ(Current(), "GameModeMenu");
    // No season file: straight to choosing the team of a new season.
    layer.FSCommand("PushMenu", "SeasonMenu");
    EXPECT_STREQ(Current(), "TeamSelectionMenu");
    EXPECT_TRUE(menu->m_bNewCompetition);
    EXPECT_EQ(menu->m_gameMode, GameplayManager::MODE_SEASON);
    layer.FSCommand("PopMenu", "");
    EXPECT_STREQ(Current(), "GameModeMenu");
    EXPECT_EQ(menu->m_gameMode, GameplayManager::MODE_SEASON) << "uncovering does not show again";

    // Yes pops the question and its asker, pushes the chosen screen and runs
    // the callback once.
    static int calls = 0;
    calls = 0;
    std::snprintf(menu->m_confirmText, sizeof menu->m_confirmText, "%s", "Sure?");
    menu->m_confirmYes.bPushMenu = true;
    std::snprintf(menu->m_confirmYes.menuName, sizeof menu->m_confirmYes.menuName, "%s", "InfoMenu");
    menu->m_confirmYes.callback = [](void*) { ++calls; };
    layer.FSCommand("PushMenu", "ConfirmationMenu");
    EXPECT_STREQ(layer.GetText("ConfirmationMenu.Question.text"), "Sure?");
    layer.FSCommand("Yes", "");
    EXPECT_TRUE(menu->m_bConfirmAnswer);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(menu->m_confirmYes.callback, nullptr);
    ASSERT_EQ(layer.GetStackSize(), 2);
    EXPECT_STREQ(layer.GetStackState(0)->GetName(), "MainMenu");
    EXPECT_STREQ(Current(), "InfoMenu");

    // "No" without a push leaves the screen below the asker, its clip hidden.
    layer.FSCommand("PushMenu", "AboutMenu");
    layer.FSCommand("PushMenu", "ConfirmationMenu");
    layer.FSCommand("No", "");
    EXPECT_FALSE(menu->m_bConfirmAnswer);
    EXPECT_STREQ(Current(), "InfoMenu");
    EXPECT_FALSE(layer.Find("InfoMenu")->get_visible());
}

TEST_F(FrontEndTest, InformationScreens)
{
    ReachMenus();
    RuduVA2& layer = menu->GetMenu();
    layer.FSCommand("PushMenu", "InfoMenu");
    PDLRecord_Reset();
    layer.FSCommand("StartTwitter", "");
    ASSERT_EQ(PDLRecord_GetCallCount(), 1);
    EXPECT_STREQ(PDLRecord_GetCall(0)->name, "PDL_LaunchBrowser");

    layer.FSCommand("PushMenu", "AboutMenu");
    const std::string about = layer.GetText("AboutMenu.text");
    EXPECT_NE(about.find("Version 1.0.5"), std::string::npos) << about;
    EXPECT_EQ(about.compare(0, 13, std::string(13, '\n')), 0);
    layer.FSCommand("PopMenu", "");

    layer.FSCommand("PushMenu", "HelpMenu");
    EXPECT_STREQ(layer.GetText("HelpMenu.counter"), "1/32");
    layer.FSCommand("Previous", "");
    EXPECT_STREQ(layer.GetText("HelpMenu.counter"), "32/32");
    layer.FSCommand("Next", "");
    layer.FSCommand("Next", "");
    EXPECT_STREQ(layer.GetText("HelpMenu.counter"), "2/32");
}

TEST_F(FrontEndTest, FeedLineStaysEmptyWithTheSwitchOn)
{
    GameplayManager::GetInstance()->m_settings.rssFeedOn = true;
    ReachMenus();
    for (int i = 0; i < 200 && !MainMenu::s_feedDone.load() && AbstractMenu::m_FeedStep.load() == 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    sm.updateFrame(Application::GetInstance()->GetFrame());
    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_EQ(AbstractMenu::m_FeedStep.load(), 1);
    EXPECT_STREQ(menu->GetMenu().GetText("MainMenu.RssFeed1.value.text"), "");
    GameplayManager::GetInstance()->m_settings.rssFeedOn = false;
    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_EQ(AbstractMenu::m_FeedStep.load(), 0);
}

// Threads of this process, from the kernel's own count.
static int ThreadCount()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, 8, "Threads:") == 0)
            return std::stoi(line.substr(8));
    return -1;
}

TEST_F(FrontEndTest, FeedWorkersEndWithTheScreenThatStartedThem)
{
    GameSettings& settings = GameplayManager::GetInstance()->m_settings;
    ReachMenus();
    const int idle = ThreadCount();
    // Each switch on starts a new worker while the last may still run.
    for (int i = 0; i < 20; ++i) {
        settings.rssFeedOn = true;
        sm.updateFrame(Application::GetInstance()->GetFrame());
        settings.rssFeedOn = false;
        sm.updateFrame(Application::GetInstance()->GetFrame());
    }
    settings.rssFeedOn = true;
    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_EQ(AbstractMenu::m_FeedStep.load(), 1);
    EXPECT_LE(ThreadCount(), idle + 1);
    while (sm.popState()) {
    }
    EXPECT_LE(ThreadCount(), idle);
    settings.rssFeedOn = false;
}

TEST(FontFiles, NamesMapToFilesWithTheirBounds)
{
    struct Case
    {
        const char* name;
        bool italic;
        const char* file;
    };
    const Case cases[] = {
        {"DejaVuSans", false, "dejavusans.ttf"}, {"DejaVuSans", true, "dejavusans italic.ttf"},
        {"Arial", true, "batang.fnt"},           {"Batang", false, "batang.fnt"},
        {"arial", false, "arial.ttf"},
    };
    for (const Case& c : cases) {
        char out[64] = {};
        EXPECT_TRUE(get_fontfile(c.name, true, c.italic, out, sizeof out)) << c.name;
        EXPECT_STREQ(out, c.file);
    }
    char small[8];
    EXPECT_FALSE(get_fontfile("DejaVuSans", false, false, small, sizeof small));
    const std::string huge(300, 'a');
    char out[512];
    EXPECT_FALSE(get_fontfile(huge.c_str(), false, false, out, sizeof out));
}

TEST_F(FrontEndTest, GameSettingsEditAWorkingCopyThatOnlySavingWrites)
{
    GameSettings& s = GameplayManager::GetInstance()->m_settings;
    s.quarterLength = 0;
    s.difficulty = 0;
    ReachMenus();
    RuduVA2& layer = menu->GetMenu();
    layer.FSCommand("PushMenu", "SettingsMenu");
    layer.FSCommand("PushMenu", "GameSettingsMenu");
    EXPECT_EQ(std::string(layer.GetText("GameSettingsMenu.QuarterLength.value")).compare(0, 2, "2 "), 0);
    layer.FSCommand("QuarterLength.btnLower", "");
    EXPECT_EQ(std::string(layer.GetText("GameSettingsMenu.QuarterLength.value")).compare(0, 2, "8 "), 0);
    layer.FSCommand("Difficulty.btnHigher", "");
    // Leaving unsaved drops the working values.
    layer.FSCommand("PopMenu", "");
    EXPECT_EQ(s.quarterLength, 0);
    EXPECT_FALSE(folder.exists("GameSettings.save"));

    layer.FSCommand("PushMenu", "GameSettingsMenu");
    layer.FSCommand("QuarterLength.btnHigher", "");
    layer.FSCommand("FavTeam.btnLower", "");
    const int favourite = s.favoriteTeam;
    layer.FSCommand("SaveSettings", "");
    EXPECT_EQ(s.quarterLength, 1);
    EXPECT_EQ(s.favoriteTeam, (favourite + 31) % 32);
    ASSERT_TRUE(folder.exists("GameSettings.save"));
    layer.FSCommand("PopMenu", "");
    EXPECT_STREQ(Current(), "SettingsMenu");
}

TEST_F(FrontEndTest, NewSeasonStartsAfterTheGameSettings)
{
    GameplayManager* gm = GameplayManager::GetInstance();
    ReachMenus();
    if (!gm->m_pSeason)
        GTEST_SKIP() << "no season record in this build";
    RuduVA2& layer = menu->GetMenu();
    layer.FSCommand("PushMenu", "GameModeMenu");
    layer.FSCommand("PushMenu", "SeasonMenu");
    ASSERT_TRUE(menu->m_bNewCompetition);
    menu->m_userTeam = 3;
    layer.FSCommand("PushMenu", "GameSettingsMenu");
    EXPECT_FALSE(layer.Find("GameSettingsMenu.FavTeam")->get_visible()) << "hidden for a new competition";
    layer.FSCommand("SaveSettings", "");
    layer.FSCommand("PopMenu", "");
    EXPECT_STREQ(Current(), "SeasonWeekMenu");
    EXPECT_FALSE(menu->m_bNewCompetition);
    EXPECT_TRUE(folder.exists("SeasonGame.save"));
    // The hub sits over the game modes, as a running season's does: Back goes
    // there, not into the steps that made the season, and the game modes
    // take their taps.
    TapClip("SeasonWeekMenu.btnBack");
    EXPECT_STREQ(Current(), "GameModeMenu");
    TapClip("GameModeMenu.btnSeason");
    EXPECT_STREQ(Current(), "SeasonMenu") << "the season just saved is offered";
}

// Back on the front end with a season running, the week opens over the main
// menu and the game modes, stacked hidden; Back from the week shows the game
// modes, whose buttons answer a tap as they do when reached from the main
// menu, and so do the main menu's below them.
TEST_F(FrontEndTest, BackFromARunningSeasonsWeekOpensGameModesThatTakeTaps)
{
    GameplayManager* gm = GameplayManager::GetInstance();
    if (!gm->m_pSeason)
        GTEST_SKIP() << "no season record in this build";
    gm->m_pSeason->NewSeason(3, false);
    gm->m_pSeason->m_userTeam = 3;
    gm->m_pSeason->m_week = 2;
    gm->m_gameMode = GameplayManager::MODE_SEASON;
    ReachMenus();
    ASSERT_STREQ(Current(), "SeasonWeekMenu");
    TapClip("SeasonWeekMenu.btnBack");
    ASSERT_STREQ(Current(), "GameModeMenu");
    static const struct
    {
        const char* button;
        const char* opens;
    } taps[] = {{"GameModeMenu.btnExhibition", "TeamSelectionMenu"},
                {"GameModeMenu.btnSeason", "TeamSelectionMenu"},
                {"GameModeMenu.btnPlayoffs", "TeamSelectionMenu"}};
    for (const auto& t : taps) {
        SCOPED_TRACE(t.button);
        TapClip(t.button);
        EXPECT_STREQ(Current(), t.opens);
        menu->GetMenu().FSCommand("PopMenu", "");
        ASSERT_STREQ(Current(), "GameModeMenu");
    }
    TapClip("GameModeMenu.btnBack");
    ASSERT_STREQ(Current(), "MainMenu");
    TapClip("MainMenu.btnSettings");
    EXPECT_STREQ(Current(), "InfoMenu");
}

TEST_F(FrontEndTest, SoundSliderDragsPinAtTheEndsAndSwitchesWaitForTheirAnimation)
{
    GameSettings& s = GameplayManager::GetInstance()->m_settings;
    s.musicVolume = 95;
    ReachMenus();
    RuduVA2& layer = menu->GetMenu();
    layer.FSCommand("PushMenu", "SoundSettingsMenu");
    auto* sound = static_cast<SoundSettingsMenu*>(menu->GetMenu().GetState("SoundSettingsMenu"));
    kxswf::character* knob = layer.Find("SoundSettingsMenu.Music.btnSlider");
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(layer.Find("SoundSettingsMenu.Music")->get_current_frame(), 95);

    // The first drag after a press only records where it is.
    RazidaZO::Event press(knob, RazidaZO::Event::EVENT_PRESS, 0);
    sound->OnEvent(press);
    for (float x : {0.f, 2000.f, 4000.f}) {
        RazidaZO::Event drag(knob, RazidaZO::Event::EVENT_DRAG, 0);
        drag.m_x = x;
        sound->OnEvent(drag);
    }
    EXPECT_FLOAT_EQ(sound->m_musicVolume, 100.f);
    EXPECT_EQ(layer.Find("SoundSettingsMenu.Music")->get_current_frame(), 100);
    EXPECT_STREQ(layer.GetText("SoundSettingsMenu.Music.value"), "100");

    // A second switch before "AnimEnd" does not toggle.
    const bool on = sound->m_bSoundOn;
    layer.FSCommand("SwitchSound", "");
    layer.FSCommand("SwitchSound", "");
    EXPECT_EQ(sound->m_bSoundOn, !on);
    layer.FSCommand("AnimEnd", "");
    layer.FSCommand("SwitchSound", "");
    EXPECT_EQ(sound->m_bSoundOn, on);

    // Leaving unsaved keeps the stored volumes.
    layer.FSCommand("PopMenu", "");
    EXPECT_EQ(s.musicVolume, 95);

    char base[64];
    EXPECT_TRUE(SoundSettingsMenu::GetBaseName("SoundSettingsMenu.Sfx.btnSlider", base, sizeof base));
    EXPECT_STREQ(base, "SoundSettingsMenu.Sfx");
    EXPECT_FALSE(SoundSettingsMenu::GetBaseName("SoundSettingsMenu.Sfx", base, sizeof base));
}

TEST_F(FrontEndTest, FeedSwitchTurnsOnOnlyThroughTheWarning)
{
    GameplayManager::GetInstance()->m_settings.rssFeedOn = false;
    ReachMenus();
    RuduVA2& layer = menu->GetMenu();
    layer.FSCommand("PushMenu", "RssSettingsMenu");
    auto* rss = static_cast<RssSettingsMenu*>(layer.GetState("RssSettingsMenu"));
    layer.FSCommand("SwitchRSSFeed", "");
    EXPECT_FALSE(rss->m_bFeedOn);
    auto* yes = static_cast<kxswf::sprite_instance*>(layer.Find("RssSettingsMenu.btnYes"));
    EXPECT_TRUE(yes->get_enabled_flag());
    layer.FSCommand("Yes", "");
    EXPECT_TRUE(rss->m_bFeedOn);
    EXPECT_FALSE(yes->get_enabled_flag());
    layer.FSCommand("SaveSettings", "");
    EXPECT_TRUE(GameplayManager::GetInstance()->m_settings.rssFeedOn);
    GameplayManager::GetInstance()->m_settings.rssFeedOn = false;
}

TEST(ScrollingManager, FlingFollowsTheLastDirectionAndSettlesOnAnItem)
{
    ScrollingManager s;
    // Reversing the drag discards the older samples.
    s.MoveEvent(10, 0.5f);
    s.MoveEvent(10, 0.5f);
    s.MoveEvent(-8, 0.5f);
    ASSERT_EQ(s.m_speedQueue.size(), 1u);
    EXPECT_EQ(s.m_speedQueue.front(), -4);
    // Released: the speed is twice the mean of the samples.
    s.m_bTouching = false;
    int index = 0;
    s.ManageScrolling(index, 32, 176);
    EXPECT_TRUE(s.m_speedQueue.empty());
    // Settling ends at rest on an item; the index stays inside 0..31.
    for (int i = 0; i < 1000 && s.m_bScrolling; ++i)
        s.ManageScrolling(index, 32, 176);
    EXPECT_FALSE(s.m_bScrolling);
    EXPECT_EQ(s.m_offset, 0);
    EXPECT_GE(index, 0);
    EXPECT_LT(index, 32);

    // Dragging right past half an item from team 0 shows team 31.
    ScrollingManager r;
    int team = 0;
    r.MoveEvent(100, 0.5f);
    r.ManageScrolling(team, 32, 176);
    EXPECT_EQ(team, 31);
    EXPECT_EQ(r.m_offset, 100 - 176);

    // A finger held still fills the queue with zeros: no fling.
    ScrollingManager held;
    held.MoveEvent(20, 0.5f);
    for (int i = 0; i < 12; ++i)
        held.ManageScrolling(team, 32, 176);
    held.m_bTouching = false;
    held.ManageScrolling(team, 32, 176);
    EXPECT_LE(std::fabs(held.m_speed), 2.0f);
}

TEST_F(FrontEndTest, ExhibitionChoosesTheUserThenTheOpponentThenStarts)
{
    ReachMenus();
    GameplayManager::GetInstance()->m_settings.favoriteTeam = 7;
    RuduVA2& layer = menu->GetMenu();
    layer.FSCommand("PushMenu", "GameModeMenu");
    TapClip("GameModeMenu.btnExhibition");
    ASSERT_STREQ(Current(), "TeamSelectionMenu");
    auto* select = static_cast<TeamSelectionMenu*>(layer.GetState("TeamSelectionMenu"));
    layer.Update(40, false);
    EXPECT_EQ(select->m_team, 7) << "the user's team starts at the favourite";
    select->m_team = 31;
    layer.FSCommand("btnOk", "");
    EXPECT_TRUE(select->m_bChoosingOpponent);
    EXPECT_EQ(menu->m_userTeam, 31);
    EXPECT_EQ(select->m_team, 0) << "the next team is preselected";
    auto* ok = static_cast<kxswf::sprite_instance*>(layer.Find("TeamSelectionMenu.btnOk"));
    EXPECT_FALSE(ok->get_enabled_flag());
    layer.Update(100, false);
    EXPECT_TRUE(ok->get_enabled_flag()) << "the movie enables it after its show";

    // Back to the first step, then forward again and start.
    layer.FSCommand("PopMenu", "");
    EXPECT_FALSE(select->m_bChoosingOpponent);
    EXPECT_EQ(select->m_team, 31);
    EXPECT_STREQ(Current(), "TeamSelectionMenu");
    layer.FSCommand("btnOk", "");
    select->m_team = 31;
    layer.FSCommand("btnOk", "");
    EXPECT_TRUE(menu->m_bStartGame);
    const GameplayManager* gm = GameplayManager::GetInstance();
    EXPECT_EQ(gm->GetTeamID(0), 31);
    EXPECT_EQ(gm->GetTeamID(1), 31) << "the same team twice is allowed";
    EXPECT_EQ(gm->m_stadiumChoice, 7);
}

// A season save that cannot be read leaves the season as it was and the
// player on the season menu, told on the notice screen; a Save & Quit that
// cannot write keeps him on the hub, told the same way, and it writes the
// season when the match manager's last save of it failed, roster visit or
// not.
TEST_F(FrontEndTest, ASaveThatCannotBeReadOrWrittenIsToldAndThePlayerStaysWhereHeWas)
{
    Season* season = ReachSeasonWeek(5, 3);
    ASSERT_NE(season, nullptr);
    RuduVA2& layer = menu->GetMenu();
    ASSERT_EQ(season->SaveSeason(), 1);
    const std::string whole = folder.read("SeasonGame.save");
    folder.write("SeasonGame.save", whole.substr(0, whole.size() / 2));
    season->m_week = 4;
    layer.FSCommand("PushMenu", "GameModeMenu");
    layer.FSCommand("PushMenu", "SeasonMenu");
    ASSERT_STREQ(Current(), "SeasonMenu");
    layer.FSCommand("Load", "");
    EXPECT_STREQ(Current(), "NoticeMenu");
    EXPECT_STREQ(layer.GetText("NoticeMenu.Message.text"), MenuText(TEXT_SEASON_UNREAD));
    EXPECT_EQ(season->m_week, 4) << "the season in memory is as it was";
    EXPECT_EQ(folder.read("SeasonGame.save.bad"), whole.substr(0, whole.size() / 2));
    layer.FSCommand("PopMenu", "");
    EXPECT_STREQ(Current(), "SeasonMenu");

    // The match manager's save fails (the folder cannot take the file): Save
    // & Quit tries again, says it failed and stays.
    folder.write("plain", "x");
    setenv("QBX_SAVE_DIR", folder.path("plain/saves/").c_str(), 1);
    EXPECT_EQ(season->SaveSeason(), 0);
    layer.FSCommand("PushMenu", "SeasonWeekMenu");
    layer.FSCommand("SaveAndQuit", "");
    EXPECT_STREQ(Current(), "NoticeMenu");
    EXPECT_STREQ(layer.GetText("NoticeMenu.Message.text"), MenuText(TEXT_SEASON_UNSAVED));
    layer.FSCommand("PopMenu", "");
    EXPECT_STREQ(Current(), "SeasonWeekMenu");
    setenv("QBX_SAVE_DIR", folder.dir().c_str(), 1);
    layer.FSCommand("SaveAndQuit", "");
    EXPECT_STREQ(Current(), "MainMenu");
    EXPECT_EQ(folder.read("SeasonGame.save").size(), whole.size());
}

// A season or playoff whose first save cannot be written still starts: its
// hub opens, with the notice over it, and its Save & Quit writes the file
// once the folder takes it.
TEST_F(FrontEndTest, ANewCompetitionWhoseFirstSaveFailsOpensItsHubAndSaysSo)
{
    ReachMenus();
    GameplayManager* gm = GameplayManager::GetInstance();
    ASSERT_NE(gm->m_pSeason, nullptr);
    RuduVA2& layer = menu->GetMenu();
    const struct
    {
        const char* modes;
        const char* hub;
        const char* file;
        int32_t text;
    } starts[] = {{"SeasonMenu", "SeasonWeekMenu", "SeasonGame.save", TEXT_SEASON_UNSAVED},
                  {"PlayoffsMenu", "PlayoffsMainMenu", "PlayoffGame.save", TEXT_PLAYOFF_UNSAVED}};
    folder.write("plain", "x");
    for (const auto& s : starts) {
        SCOPED_TRACE(s.hub);
        setenv("QBX_SAVE_DIR", folder.path("plain/saves/").c_str(), 1);
        layer.FSCommand("PushMenu", "GameModeMenu");
        layer.FSCommand("PushMenu", s.modes);
        ASSERT_TRUE(menu->m_bNewCompetition) << "no save yet: team selection";
        menu->m_userTeam = 3;
        layer.FSCommand("PushMenu", "GameSettingsMenu");
        layer.FSCommand("SaveSettings", "");
        layer.FSCommand("PopMenu", "");
        EXPECT_STREQ(Current(), "NoticeMenu");
        EXPECT_STREQ(layer.GetText("NoticeMenu.Message.text"), MenuText(s.text));
        layer.FSCommand("PopMenu", "");
        EXPECT_STREQ(Current(), s.hub);
        setenv("QBX_SAVE_DIR", folder.dir().c_str(), 1);
        layer.FSCommand("SaveAndQuit", "");
        EXPECT_STREQ(Current(), "MainMenu");
        EXPECT_TRUE(folder.exists(s.file));
    }
}

// Settings whose save fails (a folder stands where their file goes) hold,
// and the player is told once the screen he confirmed them on has left: over
// the settings hub, or over a new season's hub, as a failed season save is.
TEST_F(FrontEndTest, SettingsWhoseSaveFailsAreToldOverTheScreenThatFollows)
{
    ReachMenus();
    RuduVA2& layer = menu->GetMenu();
    std::filesystem::create_directories(folder.path("GameSettings.save"));
    const struct
    {
        const char* screen;
        const char* below;
    } screens[] = {{"GameSettingsMenu", "SettingsMenu"},
                   {"SoundSettingsMenu", "SettingsMenu"},
                   {"OthersSettingsMenu", "SettingsMenu"},
                   {"RssSettingsMenu", "SettingsMenu"}};
    layer.FSCommand("PushMenu", "SettingsMenu");
    for (const auto& s : screens) {
        SCOPED_TRACE(s.screen);
        layer.FSCommand("PushMenu", s.screen);
        layer.FSCommand("SaveSettings", "");
        layer.FSCommand("PopMenu", "");
        ASSERT_STREQ(Current(), "NoticeMenu");
        EXPECT_STREQ(layer.GetText("NoticeMenu.Message.text"), MenuText(TEXT_SETTINGS_UNSAVED));
        layer.FSCommand("PopMenu", "");
        EXPECT_STREQ(Current(), s.below);
    }
    // Leaving the hub saves them again, unasked: the log alone says it fails.
    layer.FSCommand("PopMenu", "");
    ASSERT_STREQ(Current(), "MainMenu");

    GameplayManager* gm = GameplayManager::GetInstance();
    ASSERT_NE(gm->m_pSeason, nullptr);
    layer.FSCommand("PushMenu", "GameModeMenu");
    layer.FSCommand("PushMenu", "SeasonMenu");
    menu->m_userTeam = 3;
    layer.FSCommand("PushMenu", "GameSettingsMenu");
    layer.FSCommand("SaveSettings", "");
    layer.FSCommand("PopMenu", "");
    ASSERT_STREQ(Current(), "NoticeMenu");
    EXPECT_STREQ(layer.GetText("NoticeMenu.Message.text"), MenuText(TEXT_SETTINGS_UNSAVED));
    layer.FSCommand("PopMenu", "");
    EXPECT_STREQ(Current(), "SeasonWeekMenu");
    EXPECT_TRUE(folder.exists("SeasonGame.save"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.path("GameSettings.save")));
}

// Back from a season's match whose save failed (left through the pause menu,
// which saves the match to resume), the week hub opens with the notice over
// it; closed, the notice leaves the hub whole: its buttons answer taps,
// although the notice covered it before it had played a frame.
TEST_F(FrontEndTest, TheHubAfterAMatchWhoseSaveFailedSaysTheSeasonWasNotSaved)
{
    GameplayManager* gm = GameplayManager::GetInstance();
    ASSERT_NE(gm->m_pSeason, nullptr);
    gm->m_pSeason->NewSeason(3, false);
    gm->m_pSeason->m_week = 2;
    gm->m_gameMode = GameplayManager::MODE_SEASON;
    gm->m_matchInProgress = true;
    folder.write("plain", "x");
    setenv("QBX_SAVE_DIR", folder.path("plain/saves/").c_str(), 1);
    ASSERT_EQ(gm->m_pSeason->SaveSeason(), 0);
    setenv("QBX_SAVE_DIR", folder.dir().c_str(), 1);
    ReachMenus();
    EXPECT_STREQ(Current(), "NoticeMenu");
    RuduVA2& layer = menu->GetMenu();
    EXPECT_STREQ(layer.GetText("NoticeMenu.Message.text"), MenuText(TEXT_SEASON_UNSAVED));
    TapClip("NoticeMenu.btnOk");
    EXPECT_STREQ(Current(), "SeasonWeekMenu");
    TapClip("SeasonWeekMenu.btnBack");
    EXPECT_STREQ(Current(), "GameModeMenu");
    layer.FSCommand("PopMenu", "");
    EXPECT_STREQ(Current(), "MainMenu");
}

// Once a damaged save is refused and set aside there is none to load: Load
// is greyed when the notice closes and a second Load tells nothing; a save
// made later offers it again.
TEST_F(FrontEndTest, ARefusedSaveLeavesNoLoadToOffer)
{
    Season* season = ReachSeasonWeek(5, 3);
    ASSERT_NE(season, nullptr);
    Playoff* playoff = GameplayManager::GetInstance()->m_pPlayoff;
    ASSERT_NE(playoff, nullptr);
    playoff->NewPlayoff(5, false, nullptr);
    RuduVA2& layer = menu->GetMenu();
    const struct
    {
        const char* screen;
        const char* file;
        std::function<int()> save;
    } menus[] = {{"SeasonMenu", "SeasonGame.save", [&] { return season->SaveSeason(); }},
                 {"PlayoffsMenu", "PlayoffGame.save", [&] { return playoff->SavePlayoff(); }}};
    for (const auto& m : menus) {
        SCOPED_TRACE(m.screen);
        const std::string load = std::string(m.screen) + ".btnLoad";
        ASSERT_EQ(m.save(), 1);
        const std::string whole = folder.read(m.file);
        folder.write(m.file, whole.substr(0, whole.size() / 2));
        layer.FSCommand("PushMenu", "GameModeMenu");
        layer.FSCommand("PushMenu", m.screen);
        ASSERT_STREQ(Current(), m.screen);
        EXPECT_TRUE(Enabled(load.c_str())) << "a save to load";
        layer.FSCommand("Load", "");
        ASSERT_STREQ(Current(), "NoticeMenu");
        layer.FSCommand("PopMenu", "");
        ASSERT_STREQ(Current(), m.screen);
        EXPECT_FALSE(Enabled(load.c_str())) << "the save was set aside";
        layer.FSCommand("Load", "");
        EXPECT_STREQ(Current(), m.screen) << "no notice of a file that is not there";
        layer.FSCommand("PopMenu", "");
        ASSERT_STREQ(Current(), "GameModeMenu");
        ASSERT_EQ(m.save(), 1);
        layer.FSCommand("PushMenu", m.screen);
        ASSERT_STREQ(Current(), m.screen);
        EXPECT_TRUE(Enabled(load.c_str())) << "a new save to load";
        layer.FSCommand("PopMenu", "");
    }
}

TEST_F(FrontEndTest, SeasonHubScheduleAndSaveAndQuit)
{
    Season* season = ReachSeasonWeek(5, 3);
    ASSERT_NE(season, nullptr);
    ScheduledGame game;
    game.home = 5;
    game.away = 7;
    game.month = 9;
    game.day = 21;
    season->m_schedule[5][3] = game;
    std::swap(game.home, game.away);
    game.day = 28;
    season->m_schedule[5][4] = game;
    season->m_schedule[5][16] = ScheduledGame();
    GameplayManager::GetInstance()->m_matchInProgress = false;

    RuduVA2& layer = menu->GetMenu();
    menu->ActivateSeasonMode();
    layer.FSCommand("PushMenu", "SeasonWeekMenu");
    EXPECT_TRUE(layer.Find("SeasonWeekMenu.btnNextGame")->get_visible());
    layer.FSCommand("PushMenu", "ScheduleMenu");
    ASSERT_STREQ(Current(), "ScheduleMenu");
    for (int i = 0; i < 3; ++i)
        layer.FSCommand("Scroll", "Down");
    const std::string name = StringManager::ToUpperFirstCharacter(TeamStatInfos::Get(7)->shortName);
    EXPECT_EQ(std::string(layer.GetText("ScheduleMenu.btn1.text")), "4 - 09/21 VS " + name);
    EXPECT_EQ(std::string(layer.GetText("ScheduleMenu.btn2.text")), "5 - 09/28 @ " + name) << "an away game";
    // The fourth row glimpses the week after the page, as long as there is one.
    EXPECT_TRUE(layer.Find("ScheduleMenu.btn4")->get_visible());
    for (int i = 0; i < 20; ++i)
        layer.FSCommand("Scroll", "Down");
    EXPECT_STREQ(layer.GetText("ScheduleMenu.btn3.text"), "17 -") << "a bye week";
    EXPECT_FALSE(layer.Find("ScheduleMenu.btn4")->get_visible()) << "no week follows week 17";
    EXPECT_FALSE(layer.Find("ScheduleMenu.btnDown")->get_visible());
    EXPECT_TRUE(layer.Find("ScheduleMenu.btnUp")->get_visible());
    layer.FSCommand("Scroll", "Up");
    EXPECT_TRUE(layer.Find("ScheduleMenu.btn4")->get_visible());
    layer.FSCommand("PopMenu", "");

    // Without a roster visit "SaveAndQuit" writes nothing; after one it saves.
    layer.FSCommand("SaveAndQuit", "");
    EXPECT_FALSE(folder.exists("SeasonGame.save"));
    EXPECT_STREQ(Current(), "MainMenu");
    ASSERT_EQ(layer.GetStackSize(), 1);
    menu->ActivateSeasonMode();
    layer.FSCommand("PushMenu", "SeasonWeekMenu");
    layer.FSCommand("Rosters", "");
    layer.FSCommand("SaveAndQuit", "");
    EXPECT_TRUE(folder.exists("SeasonGame.save"));

    // Week 17: the schedule button enters the season's playoffs.
    season->m_week = 17;
    layer.FSCommand("PushMenu", "SeasonWeekMenu");
    EXPECT_FALSE(layer.Find("SeasonWeekMenu.btnNextGame")->get_visible());
    layer.FSCommand("PushMenu", "ScheduleMenu");
    EXPECT_TRUE(season->m_inPlayoff);
    EXPECT_STREQ(Current(), "PlayoffsMainMenu");
    EXPECT_STREQ(layer.GetStackState(layer.GetStackSize() - 2)->GetName(), "MainMenu");
}

TEST(Versus, EachDayTakesItsOwnOrdinal)
{
    const struct
    {
        int day;
        const char* ordinal;
    } cases[] = {{1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},   {9, "th"},   {10, "th"}, {11, "th"},
                 {12, "th"}, {13, "th"}, {14, "th"}, {20, "th"},  {21, "st"},  {22, "nd"}, {23, "rd"},
                 {30, "th"}, {31, "st"}, {0, "th"},  {111, "th"}, {112, "th"}, {101, "st"}};
    for (const auto& c : cases)
        EXPECT_STREQ(VsMenu::DayOrdinalSuffix(c.day), c.ordinal) << c.day;
}

// The season's versus screen over the data set's string sheets: the weekday
// line and the date with the day's ordinal and the home team's location; a
// weekday code outside 1 to 7 leaves the first line empty.
TEST_F(FrontEndTest, VersusNamesTheWeekdayAndTheDateOfTheGame)
{
    std::string error;
    ASSERT_TRUE(
        qbxdata::writeStringSheets(std::string(QBX_SOURCE_DIR) + "/data/strings/strings.txt", folder.dir(), error))
        << error;
    struct Strings
    {
        Strings() : sheets(new StringManager())
        {
            sheets->loadPack(0);
            sheets->switchPack(0);
            Application::GetInstance()->m_stringManager = sheets.get();
        }
        ~Strings() { Application::GetInstance()->m_stringManager = nullptr; }
        std::unique_ptr<StringManager> sheets;
    } strings;
    Season* season = ReachSeasonWeek(5, 3);
    ASSERT_NE(season, nullptr);
    GameplayManager::GetInstance()->m_matchInProgress = false;
    RuduVA2& layer = menu->GetMenu();
    menu->ActivateSeasonMode();
    const struct
    {
        uint8_t weekday, month, day;
        const char* first;
        const char* second;
    } cases[] = {
        {1, 9, 1, "Sunday Game", "September 1st @ Harbor City"},
        {2, 10, 2, "Monday Game", "October 2nd @ Harbor City"},
        {7, 12, 23, "Saturday Game", "December 23rd @ Harbor City"},
        {4, 11, 11, "Wednesday Game", "November 11th @ Harbor City"},
        {0, 9, 9, "", "September 9th @ Harbor City"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        ScheduledGame game;
        game.home = 7;
        game.away = 5;
        game.weekday = c.weekday;
        game.month = c.month;
        game.day = c.day;
        season->m_schedule[5][3] = game;
        layer.FSCommand("PushMenu", "VsMenu");
        ASSERT_STREQ(Current(), "VsMenu");
        EXPECT_STREQ(layer.GetText("VsMenu.MenuTitle.text"), "Week 4");
        EXPECT_STREQ(layer.GetText("VsMenu.subtitle1"), c.first);
        EXPECT_STREQ(layer.GetText("VsMenu.subtitle2"), c.second);
        layer.FSCommand("PopMenu", "");
    }
}

TEST_F(FrontEndTest, StandingsBrowseDivisionsAndConferences)
{
    ReachMenus();
    Season* season = GameplayManager::GetInstance()->m_pSeason;
    ASSERT_NE(season, nullptr);
    season->NewSeason(0, false);
    RuduVA2& layer = menu->GetMenu();
    layer.FSCommand("PushMenu", "StandingsMenu");
    auto* standings = static_cast<StandingsMenu*>(layer.GetState("StandingsMenu"));
    const int division = standings->m_division;
    layer.FSCommand("PreviousDivision", "");
    EXPECT_EQ(standings->m_division, (division + 3) % 4);
    const int team = standings->RankTeam(0);
    ASSERT_GE(team, 0);
    EXPECT_EQ(std::string(layer.GetText("StandingsMenu.group.Info0.team")),
              StringManager::ToUpperFirstCharacter(TeamStatInfos::Get(team)->shortName));
    EXPECT_STREQ(layer.GetText("StandingsMenu.group.Info0.score"), "0-0-0");
    // A conference switch waits for the end of the previous one.
    const int conference = standings->m_conference;
    layer.FSCommand("SwitchConference", "");
    layer.FSCommand("SwitchConference", "");
    EXPECT_EQ(standings->m_conference, 1 - conference);
    layer.FSCommand("AnimEnd", "");
    layer.FSCommand("SwitchConference", "");
    EXPECT_EQ(standings->m_conference, conference);
}

// The switches answer the finger: the standings' conference button, the
// bracket's view buttons (the one to the view shown is not offered), and the
// crests beside the middle one of the team selection.
TEST_F(FrontEndTest, TapsOnTheSwitchesAndTheSideCrestsChangeWhatTheScreenShows)
{
    ReachMenus();
    GameplayManager* gm = GameplayManager::GetInstance();
    Season* season = gm->m_pSeason;
    ASSERT_NE(season, nullptr);
    season->NewSeason(0, false);
    RuduVA2& layer = menu->GetMenu();
    layer.FSCommand("PushMenu", "StandingsMenu");
    auto* standings = static_cast<StandingsMenu*>(layer.GetState("StandingsMenu"));
    const std::string before = layer.GetText("StandingsMenu.group.Info0.team");
    const int conference = standings->m_conference;
    TapClip("StandingsMenu.btnConference");
    EXPECT_EQ(standings->m_conference, 1 - conference);
    EXPECT_NE(layer.GetText("StandingsMenu.group.Info0.team"), before) << "the other conference's division";
    TapClip("StandingsMenu.btnConference");
    EXPECT_EQ(standings->m_conference, conference) << "the turn reported its end";
    EXPECT_EQ(layer.GetText("StandingsMenu.group.Info0.team"), before);
    layer.FSCommand("PopMenu", "");

    menu->ActivatePlayoffMode();
    menu->m_pPlayoff->NewPlayoff(0, false, nullptr);
    layer.FSCommand("PushMenu", "PlayoffTableMenu");
    auto* table = static_cast<PlayoffTableMenu*>(layer.GetState("PlayoffTableMenu"));
    layer.Update(40, false);
    const char* const views[] = {"PlayoffTableMenu.btnPrev", "PlayoffTableMenu.btnNext", "PlayoffTableMenu.btnCenter"};
    EXPECT_FALSE(Enabled("PlayoffTableMenu.btnConference")) << "the view's marker is no control";
    for (int v = 0; v < 3; ++v)
        EXPECT_EQ(Enabled(views[v]), v != table->m_group) << views[v];
    TapClip("PlayoffTableMenu.btnCenter");
    EXPECT_EQ(table->m_group, 2);
    layer.FSCommand("AnimEnd", "");
    // The view shown is named once, on the marker: its button is gone, the
    // other two are offered.
    for (int v = 0; v < 3; ++v) {
        EXPECT_EQ(Enabled(views[v]), v != 2) << views[v];
        EXPECT_EQ(layer.Find(views[v])->get_visible(), v != 2) << views[v];
    }
    EXPECT_STREQ(layer.GetText("PlayoffTableMenu.btnConference.marker.text"), "Final");
    TapClip("PlayoffTableMenu.btnNext");
    EXPECT_EQ(table->m_group, 1);
    layer.FSCommand("PopMenu", "");

    menu->ActivateNormalMode();
    layer.FSCommand("PushMenu", "TeamSelectionMenu");
    auto* select = static_cast<TeamSelectionMenu*>(layer.GetState("TeamSelectionMenu"));
    layer.Update(100, false);
    select->m_team = 31;
    auto tap = [select](short x, short y) {
        for (bool down : {true, false}) {
            EvTouchScreenPress e(x, y, 0, down);
            select->onEvent(&e, nullptr);
        }
    };
    tap(420, 140);
    EXPECT_EQ(select->m_team, 0) << "the crest on the right";
    EXPECT_STREQ(layer.GetText("TeamSelectionMenu.TeamTitle"),
                 StringManager::ToUpperFirstCharacter(TeamStatInfos::Get(0)->shortName));
    tap(60, 140);
    tap(60, 140);
    EXPECT_EQ(select->m_team, 30) << "the crest on the left, twice";
    tap(240, 140);
    tap(420, 240);
    EXPECT_EQ(select->m_team, 30) << "the middle crest and the ratings below change nothing";
    EXPECT_FALSE(Enabled("TeamSelectionMenu.btnOff")) << "the ratings take no tap";
    EXPECT_FALSE(Enabled("TeamSelectionMenu.btnDef"));
}

TEST(PlayoffBracket, PlacesOutsideTheBracketShowTheUndecidedLogo)
{
    Playoff p;
    p.NewPlayoff(4, false, nullptr);
    for (const char* bad : {"C2R0T0", "C0R5T0", "C0R2T2", "C0R3T1", "C1R4T0", "X0R0T0", "C0R0T", "C0R0T00", ""})
        EXPECT_EQ(PlayoffTableMenu::BracketHolder(p, bad), MiniLogo::UNDECIDED) << bad;
    const ScheduledGame& g = p.Round(0)[3];
    EXPECT_EQ(PlayoffTableMenu::BracketHolder(p, "C1R0T2"), g.home);
    EXPECT_EQ(PlayoffTableMenu::BracketHolder(p, "C1R0T3"), g.away);
    EXPECT_EQ(PlayoffTableMenu::BracketHolder(p, "C0R2T0"), MiniLogo::UNDECIDED) << "not played yet";
}

TEST_F(FrontEndTest, PlayoffHubSimulatesRoundsWithoutTheUserAndTheBracketResolves)
{
    ReachMenus();
    GameplayManager* gm = GameplayManager::GetInstance();
    ASSERT_NE(gm->m_pPlayoff, nullptr);
    gm->m_matchInProgress = false;
    RuduVA2& layer = menu->GetMenu();
    menu->ActivatePlayoffMode();
    Playoff& p = *menu->m_pPlayoff;
    p.NewPlayoff(0, false, nullptr);
    // Eliminate the user: his games of the first round are lost.
    p.m_userTeam = -1;
    layer.FSCommand("PushMenu", "PlayoffsMainMenu");
    static const char* const places[] = {"C0R0T0", "C0R0T1", "C0R0T2", "C0R0T3", "C0R1T0", "C0R1T1", "C0R1T2", "C0R1T3",
                                         "C0R2T0", "C0R2T1", "C0R3T0", "C1R0T0", "C1R0T1", "C1R0T2", "C1R0T3", "C1R1T0",
                                         "C1R1T1", "C1R1T2", "C1R1T3", "C1R2T0", "C1R2T1", "C1R3T0", "C0R4T0"};
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(p.m_round, round);
        layer.FSCommand("PushMenu", "VsMenu");
        ASSERT_STREQ(Current(), "PlayoffTableMenu");
        auto* table = static_cast<PlayoffTableMenu*>(layer.GetState("PlayoffTableMenu"));
        EXPECT_EQ(table->m_group == 2, p.m_round >= 2);
        int decided = 0;
        for (const char* place : places) {
            // A conference's view holds its places up to its champion; the
            // last view the conference finals, both champions and the winner.
            const std::string path = std::string("PlayoffTableMenu.group.") + place;
            const int column = place[3] - '0';
            const bool shown = table->m_group == 2 ? column >= 2 : place[1] - '0' == table->m_group && column <= 3;
            EXPECT_EQ(layer.Find(path.c_str()) != nullptr, shown) << place;
            const int holder = PlayoffTableMenu::BracketHolder(p, place);
            EXPECT_TRUE((holder >= 0 && holder < 32) || holder == MiniLogo::UNDECIDED) << place;
            decided += holder != MiniLogo::UNDECIDED;
        }
        EXPECT_GE(decided, 8);
        layer.FSCommand("PopMenu", "");
    }
    ASSERT_NE(static_cast<uint8_t>(p.m_champion), 255);
    EXPECT_EQ(PlayoffTableMenu::BracketHolder(p, "C0R4T0"), p.m_champion);
    // A decided champion: "SaveAndQuit" saves without a roster visit.
    layer.FSCommand("PopMenu", "");
    layer.FSCommand("PushMenu", "PlayoffsMainMenu");
    auto* next = static_cast<kxswf::sprite_instance*>(layer.Find("PlayoffsMainMenu.btnNextGame"));
    EXPECT_FALSE(next->get_enabled_flag());
    layer.FSCommand("SaveAndQuit", "");
    EXPECT_TRUE(folder.exists("PlayoffGame.save"));
    EXPECT_STREQ(Current(), "MainMenu");
}

TEST(StatInfo, PasserRatingLimitsEachPart)
{
    struct Case
    {
        uint16_t attempts, completions, touchdowns, interceptions;
        float yards;
        const char* rating;
    };
    const Case cases[] = {
        {10, 10, 5, 0, 300.f, "158.3"}, // every part at its top
        {0, 0, 0, 0, 0.f, "0.0"},       // no attempt
        {10, 0, 0, 10, 0.f, "0.0"},     // every part at its bottom
        {20, 12, 1, 1, 150.f, "79.2"},
    };
    for (const Case& c : cases) {
        PlayerStats s;
        s.passAttempts = c.attempts;
        s.completions = c.completions;
        s.passingTouchdowns = c.touchdowns;
        s.interceptionsThrown = c.interceptions;
        s.passingYards = c.yards;
        char text[16];
        std::snprintf(text, sizeof text, "%02.1f", static_cast<double>(StatInfoMenu::PasserRating(s)));
        EXPECT_STREQ(text, c.rating) << c.attempts << " " << c.completions;
    }
}

TEST_F(FrontEndTest, StatisticsTablesFillOrShowEmpty)
{
    ReachMenus();
    Season* season = GameplayManager::GetInstance()->m_pSeason;
    ASSERT_NE(season, nullptr);
    season->NewSeason(2, false);
    season->ResetPlayerStats();
    RuduVA2& layer = menu->GetMenu();
    menu->ActivateSeasonMode();
    layer.FSCommand("PushMenu", "StatisticsMenu");
    layer.FSCommand("Passing", "");
    EXPECT_EQ(menu->m_statsKind, 0);
    layer.FSCommand("PushMenu", "StatInfoMenu");
    EXPECT_STREQ(layer.GetText("StatInfoMenu.c31"), "EMPTY");
    EXPECT_STREQ(layer.GetText("StatInfoMenu.c00"), "");
    EXPECT_STREQ(layer.GetText("StatInfoMenu.type"), "Passing");
    layer.FSCommand("PopMenu", "");

    // The rusher fills the first row; the record without a player, sorted
    // last, fills none.
    season->m_stats[0].rosterIndex = 0;
    season->m_stats[0].rushingAttempts = 4;
    season->m_stats[0].rushingYards = 12.f;
    season->m_stats[1].rosterIndex = PlayerStats::NO_PLAYER;
    season->m_stats[1].rushingAttempts = 9;
    season->m_stats[1].rushingYards = 50.f;
    layer.FSCommand("Rushing", "");
    layer.FSCommand("PushMenu", "StatInfoMenu");
    EXPECT_STREQ(layer.GetText("StatInfoMenu.title3"), "YDS/ATT");
    EXPECT_STREQ(layer.GetText("StatInfoMenu.c01"), "4");
    EXPECT_STREQ(layer.GetText("StatInfoMenu.c02"), "12.0");
    EXPECT_STREQ(layer.GetText("StatInfoMenu.c03"), "3.0");
    EXPECT_STREQ(layer.GetText("StatInfoMenu.c11"), "");
    EXPECT_STRNE(layer.GetText("StatInfoMenu.c31"), "EMPTY");
    layer.FSCommand("PopMenu", "");

    // A passer whose one attempt lost yards has figures: his row shows the
    // loss.
    season->m_stats[2].rosterIndex = 1;
    season->m_stats[2].passAttempts = 1;
    season->m_stats[2].passingYards = -3.f;
    layer.FSCommand("Passing", "");
    layer.FSCommand("PushMenu", "StatInfoMenu");
    EXPECT_STREQ(layer.GetText("StatInfoMenu.c01"), "39.6");
    EXPECT_STREQ(layer.GetText("StatInfoMenu.c02"), "-3.0");
    EXPECT_STREQ(layer.GetText("StatInfoMenu.c11"), "");
    EXPECT_STRNE(layer.GetText("StatInfoMenu.c31"), "EMPTY");
}

// A season's first week with the user's team away, played by the computer for
// both sides: what its plays gained through the air, its result and the next
// week reach the hub, the standings and the Team Leaders, and the season file.
TEST_F(FrontEndTest, APlayedSeasonWeekReachesTheHubTheStandingsTheTeamLeadersAndTheSeasonFile)
{
    ReachMenus();
    std::string error;
    ASSERT_TRUE(MatchTables::LoadProject(error)) << error;
    constexpr int USER = 8;
    ScheduledGame game;
    {
        Season drawn;
        ASSERT_EQ(drawn.NewSeason(USER, false), 1);
        game = drawn.m_schedule[USER][0];
    }
    ASSERT_EQ(game.away, USER);

    HeadlessMatch match;
    HeadlessMatchConfig config;
    config.seed = 3;
    config.homeTeam = game.home;
    config.awayTeam = game.away;
    config.beforeSetup = [](GameplayManager& g) {
        g.m_pSeason->NewSeason(USER, false);
        g.m_pSeason->SetGameParameters();
    };
    // The yards the user's completed passes gained, as each play ends.
    float passYards = 0;
    int completions = 0;
    match.onPlay = [&](const HeadlessMatch&, const PlayRecord& p) {
        const GameplayManager* g = GameplayManager::GetInstance();
        const bool caught = p.result == GameplayManager::RESULT_PASS || p.result == GameplayManager::RESULT_TOUCHDOWN;
        if (p.offence == g->m_userSide && p.playKind == GameplayManager::KIND_SCRIMMAGE && g->m_passThrown && caught) {
            passYards += std::max(g->m_playGain, 0.f);
            ++completions;
        }
    };
    ASSERT_TRUE(match.Run(config, error)) << error;
    GameplayManager* gm = GameplayManager::GetInstance();
    ASSERT_EQ(gm->m_playState, GameplayManager::PLAY_GAME_OVER);
    ASSERT_GT(completions, 0) << "the user's side completed no pass";
    const int user = gm->m_sides[1].score, other = gm->m_sides[0].score;
    const int winner = user == other ? ScheduledGame::TIE : user > other ? USER : game.home;
    char record[16];
    std::snprintf(record, sizeof record, "%d-%d-%d", user > other, user < other, user == other);

    Season* season = gm->m_pSeason;
    RuduVA2& layer = menu->GetMenu();
    menu->ActivateSeasonMode();
    layer.FSCommand("PushMenu", "SeasonWeekMenu");
    EXPECT_TRUE(layer.Find("SeasonWeekMenu.btnNextGame")->get_visible()) << "the match still in progress";
    EXPECT_GT(season->m_week, 0);
    EXPECT_EQ(season->m_schedule[USER][0].winner, winner);

    EXPECT_EQ(UserStanding(), record);

    // The passing table lists the passers' season yards, the week's only.
    layer.FSCommand("PushMenu", "StatisticsMenu");
    layer.FSCommand("Passing", "");
    layer.FSCommand("PushMenu", "StatInfoMenu");
    float listed = 0;
    for (int row = 0; row < StatInfoMenu::ROWS; ++row) {
        const std::string cell = "StatInfoMenu.c" + std::to_string(row) + "2";
        listed += static_cast<float>(std::atof(layer.GetText(cell.c_str())));
    }
    EXPECT_NEAR(listed, passYards, 0.05f * StatInfoMenu::ROWS);
    EXPECT_STRNE(layer.GetText("StatInfoMenu.c02"), "0.0");

    // The season file holds the same.
    std::map<std::string, std::string> field = SavedFields("SeasonGame.save");
    const std::string u = std::to_string(USER);
    EXPECT_EQ(field["week"], std::to_string(season->m_week));
    EXPECT_EQ(field["schedule[" + u + "][0].winner"], std::to_string(winner));
    EXPECT_EQ(field["standing[" + u + "].wins"] + "-" + field["standing[" + u + "].losses"] + "-" +
                  field["standing[" + u + "].ties"],
              record);
    EXPECT_EQ(field["matchInProgress"], "0");
    float saved = 0;
    for (int k = 0; k < PlayersStats::PLAYER_COUNT; ++k)
        saved += static_cast<float>(std::atof(field["stats[" + std::to_string(k) + "].passingYards"].c_str()));
    EXPECT_NEAR(saved, passYards, 0.01f);
}

// A season of several weeks as the game plays it: each week's match played out
// headless by a seed of its own, recorded into the season, which saves its
// file, and the file loaded again before the next week. After every week
// each statistics table lists the user's records that have figures in it,
// best first, and the passers' season yards are their passes' yards: the
// yards the sacks took off the team's passing figure are the team's only.
TEST_F(FrontEndTest, EveryStatisticsTableListsTheRecordsWithFiguresBestFirstOverASeededSeason)
{
    ReachMenus();
    std::string error;
    ASSERT_TRUE(MatchTables::LoadProject(error)) << error;
    constexpr int USER = 8, WEEKS = 4;
    std::vector<std::pair<int, ScheduledGame>> weeks;
    {
        Season drawn;
        ASSERT_EQ(drawn.NewSeason(USER, false), 1);
        for (int week = 0; week < Season::WEEK_COUNT && static_cast<int>(weeks.size()) < WEEKS; ++week)
            if (drawn.m_schedule[USER][week].IsValid())
                weeks.emplace_back(week, drawn.m_schedule[USER][week]);
        ASSERT_EQ(static_cast<int>(weeks.size()), WEEKS);
    }
    // A record's figure in a table (0 passing, 1 rushing, 2 receiving, 3
    // defence) and the column that shows it.
    auto figureOf = [](const PlayerStats& r, int kind) {
        return kind == 0
                   ? r.passingYards
                   : (kind == 1 ? r.rushingYards : (kind == 2 ? r.receivingYards : static_cast<float>(r.tackles)));
    };
    const char* const kinds[4] = {"Passing", "Rushing", "Receiving", "Defense"};
    const int valueColumn[4] = {2, 2, 2, 1};

    double seasonPassing = 0;
    int sacks = 0;
    RuduVA2& layer = menu->GetMenu();
    for (std::size_t w = 0; w < weeks.size(); ++w) {
        const int week = weeks[w].first;
        const ScheduledGame& game = weeks[w].second;
        SCOPED_TRACE("week " + std::to_string(week + 1));
        HeadlessMatch match;
        HeadlessMatchConfig config;
        // Played out by the behaviour states, sacks included; the first week's
        // passer lost more to sacks than his passes gained.
        config.seed = static_cast<uint32_t>(15 + w);
        config.scripted = false;
        config.maxFrames = 200000;
        config.homeTeam = game.home;
        config.awayTeam = game.away;
        // The season as the file of the week before holds it.
        bool loaded = true;
        const std::string file = w == 0 ? std::string() : folder.read("SeasonGame.save");
        config.beforeSetup = [&loaded, &file, w](GameplayManager& g) {
            g.m_pSeason->NewSeason(USER, false);
            if (w > 0) {
                SaveFormat::SeasonImage image;
                std::string bad;
                loaded =
                    SaveFormat::ParseSeason(reinterpret_cast<const uint8_t*>(file.data()), file.size(), image, bad);
                image.Apply(*g.m_pSeason);
            }
            g.m_pSeason->SetGameParameters();
        };
        double sackYards = 0;
        match.onPlay = [&](const HeadlessMatch&, const PlayRecord& p) {
            const GameplayManager* g = GameplayManager::GetInstance();
            if (p.offence == g->m_userSide && p.result == GameplayManager::RESULT_SACK) {
                sackYards += g->m_playGain;
                ++sacks;
            }
        };
        ASSERT_TRUE(match.Run(config, error)) << error;
        ASSERT_TRUE(loaded) << "the season file of the week before";
        GameplayManager* gm = GameplayManager::GetInstance();
        ASSERT_EQ(gm->m_playState, GameplayManager::PLAY_GAME_OVER);
        Season* season = gm->m_pSeason;
        ASSERT_GT(season->m_week, week);

        // The user's passers gained the team's passing figure and what the
        // sacks took off it.
        double teamPassing = 0;
        for (const PlayerStats& r : gm->m_pMatchStats->halves[0].players)
            teamPassing += r.passingYards;
        seasonPassing += teamPassing + sackYards;
        double recorded = 0;
        for (const PlayerStats& r : season->m_stats)
            recorded += r.passingYards;
        EXPECT_NEAR(recorded, seasonPassing, 0.01) << "the season's passing yards";

        menu->ActivateSeasonMode();
        layer.FSCommand("PushMenu", "StatisticsMenu");
        for (int kind = 0; kind < 4; ++kind) {
            SCOPED_TRACE(kinds[kind]);
            std::vector<const PlayerStats*> withFigures;
            for (const PlayerStats& r : season->m_stats)
                if (r.rosterIndex != PlayerStats::NO_PLAYER && PlayersStats::HasFigures(r, kind))
                    withFigures.push_back(&r);
            std::vector<float> best;
            for (const PlayerStats* r : withFigures)
                best.push_back(figureOf(*r, kind));
            std::sort(best.begin(), best.end(), std::greater<float>());
            best.resize(std::min<std::size_t>(best.size(), StatInfoMenu::ROWS));

            layer.FSCommand(kinds[kind], "");
            layer.FSCommand("PushMenu", "StatInfoMenu");
            if (best.empty()) {
                EXPECT_STREQ(layer.GetText("StatInfoMenu.c31"), "EMPTY");
            } else {
                EXPECT_STRNE(layer.GetText("StatInfoMenu.c31"), "EMPTY")
                    << withFigures.size() << " records with figures";
            }
            std::vector<const PlayerStats*> unlisted = withFigures;
            for (int row = 0; row < StatInfoMenu::ROWS; ++row) {
                const std::string cell = "StatInfoMenu.c" + std::to_string(row);
                const std::string name = layer.GetText((cell + "0").c_str());
                if (row >= static_cast<int>(best.size())) {
                    EXPECT_EQ(name, "") << "row " << row;
                    continue;
                }
                // The row shows a record with figures, and the best ones in order.
                const float shown =
                    static_cast<float>(std::atof(layer.GetText((cell + std::to_string(valueColumn[kind])).c_str())));
                EXPECT_NEAR(shown, best[row], 0.05f) << "row " << row << " " << name;
                auto it = std::find_if(unlisted.begin(), unlisted.end(), [&](const PlayerStats* r) {
                    return name == TeamStatInfos::Get(USER)->roster[r->rosterIndex].lastName &&
                           std::fabs(figureOf(*r, kind) - shown) < 0.05f;
                });
                if (it == unlisted.end())
                    ADD_FAILURE() << "row " << row << " " << name << " " << shown << " is no record with figures";
                else
                    unlisted.erase(it);
            }
            layer.FSCommand("PopMenu", "");
        }
        layer.FSCommand("PopMenu", "");
    }
    EXPECT_GT(sacks, 0) << "the user's passers were never sacked";
}

// A season match ended won, lost or tied (level after the overtime): the hub
// offers the next game, the standings count the result, the file holds it.
TEST_F(FrontEndTest, ASeasonMatchWonLostOrTiedCountsOnTheHubTheStandingsAndInTheSeasonFile)
{
    ReachMenus();
    std::string error;
    ASSERT_TRUE(MatchTables::LoadProject(error)) << error;
    GameplayManager* gm = GameplayManager::GetInstance();
    const struct
    {
        int user, other, lastPeriod;
        const char* record;
    } cases[] = {{21, 7, 3, "1-0-0"}, {3, 10, 3, "0-1-0"}, {14, 14, 4, "0-0-1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        Season* season = gm->m_pSeason;
        ASSERT_EQ(season->NewSeason(0, false), 1);
        ASSERT_TRUE(season->SetGameParameters());
        gm->m_matchInProgress = true;
        gm->m_quarter = c.lastPeriod;
        gm->m_sides[gm->m_userSide].score = c.user;
        gm->m_sides[1 - gm->m_userSide].score = c.other;
        gm->QuarterOver();
        ASSERT_EQ(gm->m_playState, GameplayManager::PLAY_GAME_OVER);

        RuduVA2& layer = menu->GetMenu();
        menu->ActivateSeasonMode();
        layer.FSCommand("PushMenu", "SeasonWeekMenu");
        EXPECT_TRUE(layer.Find("SeasonWeekMenu.btnNextGame")->get_visible());
        EXPECT_EQ(UserStanding(), c.record);
        layer.FSCommand("PopMenu", "");

        std::map<std::string, std::string> field = SavedFields("SeasonGame.save");
        EXPECT_EQ(field["standing[0].wins"] + "-" + field["standing[0].losses"] + "-" + field["standing[0].ties"],
                  c.record);
        EXPECT_EQ(field["week"], std::to_string(season->m_week));
        EXPECT_EQ(field["matchInProgress"], "0");
    }
}
