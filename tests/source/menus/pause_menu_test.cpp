// The in-match menu over the game's own "ig_menu.swf" (built from
// data/menus/ig_menu.swfd) and the headless match: the button rules, the
// time-out and its way back into the play call, resuming, both teams'
// statistics, the statistics-only mode and leaving the match.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../match/MatchFixture.h"
#include "menulayer/AbstractMenu.h"
#include "presentation/ActionReplay.h"
#include "app/Application.h"
#include "shell/CompositionRoot.h"
#include "states/GSGameplay.h"
#include "menus/GSMenu.h"
#include "menus/GSMenuPlayBook.h"
#include "menus/GSPauseMenu.h"
#include "app/GameEvents.h"
#include "match/GameplayManager.h"
#include "states/MatchPresentation.h"
#include "app/program/Memory.h"
#include "MenuTestMovie.h"
#include "menus/PauseScreens.h"
#include "lib/qbxdata_writer/SheetWriter.h"
#include "RecordingRenderHandler.h"
#include "career/Season.h"
#include "app/StateMachine.h"
#include "states/StateRegistry.h"
#include "data/StringManager.h"
#include "lib/moviedescription/SwfMake.h"
#include "TestAppFolder.h"
#include "sprite_instance.h"
#include "vdrDevice.h"

namespace
{
using menutest::ReadSource;

// A state with no behaviour of its own. It stays at the bottom of the stack, so when the menu
// closes, GetTop() has another state to return and the tests can see that the menu is gone.
class Idle : public StateBase
{};

// The application object, the menu layer behind GSPauseMenu::Layer() and the statistics-only flag
// outlive a single test. SetUp therefore gives each of them a known value, and TearDown takes back
// what it installed.
class PauseMenuTest : public MatchFixture
{
protected:
    // Movies and string sheets are written to the test folder first, then the strings are loaded,
    // and Preload() comes last, when everything the menus read is in place. The match values
    // describe a moment at which a time-out is allowed, so a test has to change only the one value
    // it is about.
    void SetUp() override
    {
        MatchFixture::SetUp();
        ASSERT_TRUE(folder.ok());
        for (const char* movie : {"ig_menu", "menu"}) {
            swfwriter::Bytes bytes;
            std::string error;
            const std::string description = std::string("data/menus/") + movie + ".swfd";
            ASSERT_TRUE(swfmake::Build(ReadSource(description.c_str()), &bytes, nullptr, &error)) << error;
            folder.write(std::string(movie) + ".swf", bytes);
        }
        // Each text of the menu sheet names its id; 37 is a format.
        std::vector<std::string> menu(200);
        // A label that reads "<35>" thus shows which entry was looked up, without depending on the
        // wording of the real sheet.
        for (size_t i = 0; i < menu.size(); ++i)
            menu[i] = "<" + std::to_string(i) + ">";
        // The number filled in is the count of time-outs left: with 3 left the button reads
        // "Time-out (3)".
        menu[37] = "Time-out (%d)";
        WriteStrings("menu", menu);
        WriteStrings("role", {"r"});
        WriteStrings("misc", {"m"});
        strings = new StringManager();
        strings->loadPack(0);
        strings->switchPack(0);
        app->m_stringManager = strings;
        app->m_stateMachine = &sm;
        app->m_dt = 16;
        // With -1 the Resume command goes through at once; the resume test sets 120 to hold it
        // back.
        app->m_resumeGuard = -1;
        isOpenIGM = false;
        GSPauseMenu::SetTeamStatsOnly(false);
        // Three time-outs, a scrimmage, a dead ball and an open play call together satisfy the
        // time-out rule.
        gm->m_userTimeouts = 3;
        gm->m_playState = GameplayManager::PLAY_DEAD;
        gm->m_playKind = GameplayManager::KIND_SCRIMMAGE;
        gm->m_playCallOpen = true;
        // Fifteen minutes in milliseconds, the unit in which the one-minute play clock reads
        // 60000.
        gm->m_timer.StartPeriod(15 * 60000);
        sm._pushState(gameNew<Idle>());
        // The menu layer deletes the installed handler when it is finalised.
        new kxswftest::RecordingRenderHandler();
        ASSERT_TRUE(GSPauseMenu::Preload());
    }
    // The order matters: the states leave the stack while the layer and the strings still exist,
    // then the layer is finalised, and the string manager is deleted only after the application
    // has dropped its pointer to it.
    void TearDown() override
    {
        while (sm.popState()) {
        }
        GSPauseMenu::FinalizeMenus();
        GSPauseMenu::SetTeamStatsOnly(false);
        app->m_stateMachine = nullptr;
        app->m_stringManager = nullptr;
        delete strings;
        gm->m_playCallOpen = false;
        MatchFixture::TearDown();
    }

    // Packs one sheet for the language "english" and stores it as "<sheet>.english". Writing a
    // sheet again replaces the file, but a StringManager that has already loaded its pack has to
    // be replaced by a new one to show the new texts, as the last test does.
    void WriteStrings(const char* sheet, const std::vector<std::string>& texts)
    {
        std::string error;
        const auto bytes = qbxdata::stringSheetBytes({sheet, "english", texts}, error);
        ASSERT_TRUE(error.empty()) << error;
        folder.write(std::string(sheet) + ".english", bytes);
    }

    // Pushes a fresh menu state and remembers it. The pointer is not cleared when the menu closes,
    // so after that the tests only compare it with GetTop() and do not dereference it.
    GSPauseMenu* OpenMenu()
    {
        menu = gameNew<GSPauseMenu>();
        sm._pushState(menu);
        return menu;
    }
    // Gives an empty string when no screen is on the layer's stack, so the result can go straight
    // into EXPECT_STREQ.
    const char* Current() const
    {
        RuduVA::State* s = GSPauseMenu::Layer().GetCurrentState();
        return s ? s->GetName() : "";
    }
    const char* Text(const char* path) { return GSPauseMenu::Layer().GetText(path); }
    // A path that finds nothing, or finds something other than a sprite, also counts as disabled.
    // A test that expects false should therefore expect true for the same path elsewhere, which
    // proves that the path is right.
    bool Enabled(const char* path)
    {
        kxswf::character* c = GSPauseMenu::Layer().Find(path);
        return c && c->is(kxswf::AS_SPRITE) && static_cast<kxswf::sprite_instance*>(c)->get_enabled_flag();
    }
    // Hands the layer a command directly, without a tap. No button is pressed, so no release
    // animation has to end before the next step.
    void Command(const char* command, const char* argument = "") { GSPauseMenu::Layer().FSCommand(command, argument); }
    //! A finger's tap in landscape pixels: down, four frames, up, four frames.
    void Tap(short x, short y)
    {
        // The frames after each sample let the button's animation run on. They matter most after
        // the release, because the layer ignores new samples while a click is still pending.
        for (bool down : {true, false}) {
            EvTouchScreenPress e(x, y, 0, down);
            menu->onEvent(&e, nullptr);
            for (int i = 0; i < 4; ++i)
                sm.updateFrame(Application::GetInstance()->GetFrame());
        }
    }

    TestAppFolder folder;
    Application* app = Application::GetInstance();
    // Kept beside the application's own pointer, so that a test can install another manager for a
    // while and then put this one back.
    StringManager* strings = nullptr;
    StateMachine sm;
    GSPauseMenu* menu = nullptr;
};
} // namespace

TEST_F(PauseMenuTest, MainPageShowsItsTextsAndFollowsTheButtonRules)
{
    // The movie asks for the button rules when the page shows.
    gm->m_playKind = GameplayManager::KIND_TRY;
    // SetUp's values would allow the time-out. Changing the kind to a try before opening makes the
    // disabled button below evidence that the rules were applied when the page appeared.
    OpenMenu();
    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_FALSE(Enabled("PauseMenu.btnTimeout"));
    EXPECT_TRUE(Enabled("PauseMenu.btnStats"));
    EXPECT_STREQ(Current(), "PauseMenu");
    EXPECT_TRUE(gm->m_pauseMenuOpen);
    EXPECT_STREQ(Text("PauseMenu.btnResume.text"), "<35>");
    EXPECT_STREQ(Text("PauseMenu.btnTimeout.text"), "Time-out (3)");
    EXPECT_STREQ(Text("PauseMenu.quarterTitle"), "<163>");

    struct Case
    {
        const char* what;
        int32_t timeouts, state, kind;
        bool callOpen, allowed;
    };
    // Read together, the rows give the rule: at least one time-out left, kind 0, and either
    // waiting for the snap or a dead ball with the play call open. Waiting for the snap needs no
    // open call (third row), and an open call does not help during live play (fifth row).
    const Case cases[] = {
        {"dead ball in the play call", 3, GameplayManager::PLAY_DEAD, 0, true, true},
        {"dead ball outside it", 3, GameplayManager::PLAY_DEAD, 0, false, false},
        {"waiting for the snap", 3, GameplayManager::PLAY_WAIT_SNAP, 0, false, true},
        {"no time-outs left", 0, GameplayManager::PLAY_WAIT_SNAP, 0, false, false},
        {"live play", 3, GameplayManager::PLAY_LIVE, 0, true, false},
        {"kick-off", 3, GameplayManager::PLAY_WAIT_SNAP, 1, true, false},
        {"try", 3, GameplayManager::PLAY_WAIT_SNAP, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gm->m_userTimeouts = c.timeouts;
        gm->m_playState = c.state;
        gm->m_playKind = c.kind;
        gm->m_playCallOpen = c.callOpen;
        // The rules are applied when this command arrives, so the match fields have to be set
        // before it.
        Command("FixEnabledButton");
        EXPECT_EQ(Enabled("PauseMenu.btnTimeout"), c.allowed);
    }
    // A refused time-out falls through and changes nothing.
    const int32_t clock = gm->m_timer.m_playClock;
    // The fields still hold the last row, a try with 3 time-outs, so this request is refused even
    // though it arrives as a command and not through the greyed button.
    Command("Timeout");
    EXPECT_EQ(gm->m_userTimeouts, 3);
    EXPECT_EQ(gm->m_timer.m_playClock, clock);
    EXPECT_FALSE(menu->m_bClose);

    // The replay needs the play call open and a recorded frame.
    MatchPresentation presentation;
    // The presentation is a local object, so it has to be removed again before the test ends. In
    // between, the button is checked with the call open but no frame, with both, and with a frame
    // but the call closed; only both together enable it.
    CompositionRoot::InstallPresentation(&presentation);
    gm->m_playCallOpen = true;
    Command("FixEnabledButton");
    EXPECT_FALSE(Enabled("PauseMenu.btnInstantPlay"));
    presentation.GetReplay().SaveFrameInfo();
    Command("FixEnabledButton");
    EXPECT_TRUE(Enabled("PauseMenu.btnInstantPlay"));
    gm->m_playCallOpen = false;
    Command("FixEnabledButton");
    EXPECT_FALSE(Enabled("PauseMenu.btnInstantPlay"));
    CompositionRoot::RemovePresentation();
}

TEST_F(PauseMenuTest, TapsOnTheMoviesButtonsSendTheirCommands)
{
    OpenMenu();
    sm.updateFrame(Application::GetInstance()->GetFrame());
    // The coordinates have to lie inside the named buttons of ig_menu.swfd. If a button moves in
    // the movie, the taps in this and the next two tests have to move with it.
    Tap(350, 80); // btnStats
    EXPECT_STREQ(Current(), "TeamStatsMenu");
    Tap(350, 288); // its btnBack
    EXPECT_STREQ(Current(), "PauseMenu");
    Tap(60, 80); // btnResume
    EXPECT_NE(sm.GetTop(), menu);
}

// The tap that closes the menu leaves its button's release animation
// unfinished; the next opening (a period summary's statistics) must still
// take taps.
TEST_F(PauseMenuTest, TheTapThatClosedTheMenuDoesNotBlockTheNextOpening)
{
    OpenMenu();
    sm.updateFrame(Application::GetInstance()->GetFrame());
    Tap(60, 80); // btnResume
    ASSERT_NE(sm.GetTop(), menu);
    // The mode has to be set before the menu is pushed, because it decides which screen the
    // opening shows first.
    GSPauseMenu::SetTeamStatsOnly(true);
    OpenMenu();
    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_FALSE(GSPauseMenu::Layer().HasPendingClick());
    // In this mode the statistics page has no main page behind it, so its back button closes the
    // menu state and also ends the mode.
    Tap(350, 288); // btnBack
    EXPECT_NE(sm.GetTop(), menu);
    EXPECT_FALSE(GSPauseMenu::IsTeamStatsOnly());
}

// Each opening asks for the button rules again, also when the last one was
// closed on the main page: the time-out is offered (and taken with one tap)
// exactly when it is allowed, and greyed when not.
TEST_F(PauseMenuTest, EveryOpeningOffersTheTimeOutByTheRulesOfTheMoment)
{
    gm->m_playKind = GameplayManager::KIND_KICKOFF;
    OpenMenu();
    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_FALSE(Enabled("PauseMenu.btnTimeout")) << "at a kick-off";
    Tap(60, 80); // btnResume
    ASSERT_NE(sm.GetTop(), menu);

    // The previous opening left the button disabled. If this one did not apply the rules again,
    // the button would still be grey and the tap below would do nothing.
    gm->m_playKind = GameplayManager::KIND_SCRIMMAGE;
    OpenMenu();
    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_TRUE(Enabled("PauseMenu.btnTimeout")) << "at the play call that follows";
    Tap(60, 132); // btnTimeout
    EXPECT_EQ(gm->m_userTimeouts, 2);
    EXPECT_EQ(gm->m_timer.m_playClock, 60000);
    EXPECT_NE(sm.GetTop(), menu) << "the menu closes";

    gm->m_userTimeouts = 0;
    OpenMenu();
    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_FALSE(Enabled("PauseMenu.btnTimeout")) << "with none left";
}

TEST_F(PauseMenuTest, ResumeWaitsForTheGuardThenClosesTheMenu)
{
    OpenMenu();
    isOpenIGM = true;
    // While the guard is running the command has no effect, and the menu is still on top after a
    // frame. The command is sent again once the guard is back at -1.
    app->m_resumeGuard = 120;
    Command("Resume");
    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_EQ(sm.GetTop(), menu);
    app->m_resumeGuard = -1;
    Command("Resume");
    // The flag drops as soon as the command is accepted, but the state itself leaves the stack
    // only in the next updateFrame().
    EXPECT_FALSE(isOpenIGM);
    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_NE(sm.GetTop(), menu);
    EXPECT_FALSE(gm->m_pauseMenuOpen);
    EXPECT_FALSE(GSPauseMenu::m_bStatesRegistered);
}

TEST_F(PauseMenuTest, ATimeOutAtTheLineReopensThePlayCallWithAMinute)
{
    // This state is never pushed on the stack. Constructing it is enough for the Timeout command
    // to reach it, as its m_waitCountdown shows below, and the test deletes it itself.
    GSGameplay* match = gameNew<GSGameplay>();
    gm->m_playState = GameplayManager::PLAY_WAIT_SNAP;
    gm->m_playCallOpen = false;
    // Set to running so that the check below can tell that the time-out stopped it.
    gm->m_timer.m_running = true;
    OpenMenu();
    Command("FixEnabledButton");
    Command("Timeout");
    EXPECT_EQ(gm->m_timer.m_playClock, 60000);
    EXPECT_FALSE(gm->m_timer.m_running) << "the game clock stops";
    EXPECT_EQ(gm->m_userTimeouts, 2);
    EXPECT_TRUE(gm->m_userTimeoutCalled);
    EXPECT_FALSE(gm->m_cpuTimeoutWindow[0]);
    EXPECT_EQ(match->m_waitCountdown, 1);
    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_NE(sm.GetTop(), menu);
    delete match;

    // The play call that follows keeps the minute and announces the time-out.
    GSMenuPlayBook::UnInit();
    GSMenuPlayBook* call = gameNew<GSMenuPlayBook>();
    sm._pushState(call);
    gm->m_timer.m_playClockRunning = false;
    EXPECT_EQ(gm->m_timer.m_playClock, 60000);
    sm.updateFrame(Application::GetInstance()->GetFrame());
    // The command set this flag; the first frame of the play call uses it up, so one time-out is
    // announced once.
    EXPECT_FALSE(gm->m_userTimeoutCalled);
    sm.popState();
    GSMenuPlayBook::UnInit();
}

TEST_F(PauseMenuTest, TeamStatisticsSumBothSides)
{
    struct Share
    {
        int32_t left, right;
        int leftShare, rightShare;
    };
    // With no possession on either side both shares are 0 instead of a division by zero. Otherwise
    // they are rounded and still add up to 100: 1 against 2 is 33.3 and 66.7, shown as 33 and 67.
    for (const Share& s : {Share{0, 0, 0, 0}, Share{1, 1, 50, 50}, Share{1, 2, 33, 67}, Share{2, 1, 67, 33}}) {
        // Starting at -1 makes an output that was never written fail the comparison, even where 0
        // is expected.
        int l = -1, r = -1;
        TeamStatsMenu::PossessionShares(s.left, s.right, &l, &r);
        EXPECT_EQ(l, s.leftShare);
        EXPECT_EQ(r, s.rightShare);
    }

    // Side 1 fills the left column of the page and side 0 the right one.
    MatchStatsHalf* away = gm->m_sides[1].team->GetStats();
    MatchStatsHalf* home = gm->m_sides[0].team->GetStats();
    ASSERT_NE(away, nullptr);
    ASSERT_NE(home, nullptr);
    // The figures are spread over several players, so the page is right only if it sums the whole
    // team: 120.4 passing and 30.0 rushing yards give 120 and a total of 150.
    away->players[0].passingYards = 120.4f;
    away->players[3].rushingYards = 30.0f;
    away->players[5].sacks = 2;
    away->players[6].interceptions = 1;
    away->spare = 7;
    home->players[1].rushingYards = 55.6f;
    away->possessionTime = home->possessionTime = 0;
    gm->m_sides[1].score = 14;
    gm->m_sides[0].score = 3;
    OpenMenu();
    // The page takes its figures when it is shown, so the records have to be complete before this
    // command.
    Command("Stats");
    EXPECT_STREQ(Current(), "TeamStatsMenu");
    EXPECT_STREQ(Text("TeamStatsMenu.Title"), "<109>");
    EXPECT_STREQ(Text("TeamStatsMenu.btnBack.text"), "<1>");
    EXPECT_STREQ(Text("TeamStatsMenu.ScoreLeft"), "14");
    EXPECT_STREQ(Text("TeamStatsMenu.ScoreRight"), "3");
    EXPECT_STREQ(Text("TeamStatsMenu.TotalYardLeft"), "150");
    EXPECT_STREQ(Text("TeamStatsMenu.PassYardLeft"), "120");
    EXPECT_STREQ(Text("TeamStatsMenu.RushYardRight"), "56");
    EXPECT_STREQ(Text("TeamStatsMenu.FirstDownLeft"), "7");
    EXPECT_STREQ(Text("TeamStatsMenu.SackIntLeft"), "2 / 1");
    EXPECT_STREQ(Text("TeamStatsMenu.PossTimeLeft"), "0%");
    EXPECT_STREQ(Text("TeamStatsMenu.PossTimeRight"), "0%");
    // Back to the main page, which is still the menu's.
    Command("PopMenu");
    EXPECT_STREQ(Current(), "PauseMenu");
    EXPECT_EQ(sm.GetTop(), menu);
}

// Each total is the sum of the two figures beside it as they are shown,
// whatever fractions of a yard the records hold; a lost yard counts.
TEST_F(PauseMenuTest, TotalYardsAreTheSumOfTheFiguresShown)
{
    // In the first row the raw sum is 130.8, which would round to 131, yet the player sees 81 and
    // 49, so the total has to be 130. The last row makes sure that -0.4 appears as "0" and not as
    // "-0".
    const struct
    {
        float passing, rushing;
        const char *pass, *rush, *total;
    } cases[] = {{81.4f, 49.4f, "81", "49", "130"},
                 {12.4f, 8.4f, "12", "8", "20"},
                 {21.4f, 10.4f, "21", "10", "31"},
                 {81.0f, -1.0f, "81", "-1", "80"},
                 {0.0f, -0.4f, "0", "0", "0"}};
    MatchStatsHalf* away = gm->m_sides[1].team->GetStats();
    ASSERT_NE(away, nullptr);
    OpenMenu();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pass) + " + " + c.rush);
        // The same two players are overwritten on each pass, so nothing adds up from one case to
        // the next.
        away->players[0].passingYards = c.passing;
        away->players[2].rushingYards = c.rushing;
        Command("Stats");
        EXPECT_STREQ(Text("TeamStatsMenu.PassYardLeft"), c.pass);
        EXPECT_STREQ(Text("TeamStatsMenu.RushYardLeft"), c.rush);
        EXPECT_STREQ(Text("TeamStatsMenu.TotalYardLeft"), c.total);
        // Returns to the main page, so that the next Stats command shows the page anew with the
        // new figures.
        Command("PopMenu");
    }
}

TEST_F(PauseMenuTest, StatisticsOnlyModeAtHalfTimeClosesTheWholeState)
{
    gm->m_quarter = 2;
    GSPauseMenu::SetTeamStatsOnly(true);
    OpenMenu();
    EXPECT_STREQ(Current(), "TeamStatsMenu");
    EXPECT_FALSE(gm->m_pauseMenuOpen);
    // The same page opened from the main menu has text 109 as its title and text 1 on its back
    // button; here they are 130 and 2.
    EXPECT_STREQ(Text("TeamStatsMenu.Title"), "<130>");
    EXPECT_STREQ(Text("TeamStatsMenu.btnBack.text"), "<2>");
    Command("PopMenu");
    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_NE(sm.GetTop(), menu);
    EXPECT_FALSE(GSPauseMenu::IsTeamStatsOnly());
}

TEST_F(PauseMenuTest, SettingsScreensOfTheMatch)
{
    OpenMenu();
    Command("Settings");
    EXPECT_STREQ(Current(), "SettingsMenu");
    // A request for a screen that the match does not offer leaves the current screen in place
    // instead of covering it.
    Command("PushMenu", "GameSettingsMenu");
    EXPECT_STREQ(Current(), "SettingsMenu") << "the match offers no game settings";
    Command("PushMenu", "SoundSettingsMenu");
    EXPECT_STREQ(Current(), "SoundSettingsMenu");
    Command("SaveSettings");
    EXPECT_TRUE(folder.exists("GameSettings.save"));
    // Two pops are needed: the first goes from the sound settings to the settings page, the second
    // to the main page.
    Command("PopMenu");
    Command("PopMenu");
    EXPECT_STREQ(Current(), "PauseMenu");
}

TEST_F(PauseMenuTest, QuitDrawsThreeSplashFramesSavesAndOpensTheFrontEnd)
{
    if (!gm->m_pSeason)
        GTEST_SKIP() << "no season record in this build";
    // A season game that may be saved is what makes SeasonGame.save an expected result at the end.
    gm->m_gameMode = GameplayManager::MODE_SEASON;
    gm->m_maySave = true;
    OpenMenu();
    Command("PushMenu", "ConfirmationMenu");
    EXPECT_STREQ(Text("ConfirmationMenu.question"), "<158>");
    Command("No");
    EXPECT_STREQ(Current(), "PauseMenu");
    Command("PushMenu", "ConfirmationMenu");
    Command("Yes");
    // Confirming only starts the countdown. The menu stays on the stack, and an update without a
    // draw does not take it away.
    EXPECT_EQ(menu->m_quitStep, 1);
    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_EQ(sm.GetTop(), menu);
    // Each draw advances the step by one, from 1 to 2, 3 and 4. The updates in between must not
    // leave the match yet. The one after the third draw is held back, because at step 4 it
    // performs the exit.
    for (int i = 0; i < 3; ++i) {
        menu->drawHUD(&sm);
        EXPECT_EQ(menu->m_quitStep, 2 + i);
        if (i < 2)
            sm.updateFrame(Application::GetInstance()->GetFrame());
    }
    EXPECT_EQ(sm.GetTop(), menu);
    // The match's teams belong to the fixture: the match manager lets them be.
    gm->m_pBall = nullptr;
    // This single update saves the season game, replaces the menu with the front end and unloads
    // the in-match movie.
    sm.updateFrame(Application::GetInstance()->GetFrame());
    EXPECT_NE(dynamic_cast<const GSMenu*>(sm.GetTop()), nullptr);
    EXPECT_TRUE(folder.exists("SeasonGame.save"));
    EXPECT_EQ(GSPauseMenu::Layer().GetRoot(), nullptr);
}

// Texts of the string files reach printf only when they hold exactly the
// conversions the caller passes.
TEST_F(PauseMenuTest, StringFileTextsAreFormatsOnlyWithTheirConversions)
{
    std::vector<std::string> menu(200, "plain");
    menu[76] = "Offense %d";
    menu[77] = "Defense %s%s%s";
    menu[87] = "Week %d of %d";
    menu[88] = "%d%%";
    WriteStrings("menu", menu);
    // A new manager is needed because the fixture's one loaded its texts before the sheet was
    // rewritten.
    StringManager hostile;
    hostile.loadPack(0);
    hostile.switchPack(0);
    app->m_stringManager = &hostile;
    // The second argument lists the conversions the caller will supply, the third is the text used
    // when the sheet's does not match. Entry 77 asks for strings, 87 for two numbers and 100 for
    // none, so all three fall back to "%d". Entry 88 is kept, because "%%" prints a percent sign
    // and takes no argument.
    EXPECT_STREQ(MenuFormat(76, "d", "%d"), "Offense %d");
    EXPECT_STREQ(MenuFormat(77, "d", "%d"), "%d");
    EXPECT_STREQ(MenuFormat(87, "d", "%d"), "%d");
    EXPECT_STREQ(MenuFormat(88, "d", "%d"), "%d%%");
    EXPECT_STREQ(MenuFormat(100, "d", "%d"), "%d");
    // Has to happen before the local manager goes out of scope, or the application would keep a
    // pointer to a destroyed object.
    app->m_stringManager = strings;
}
