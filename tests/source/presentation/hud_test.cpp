// The match HUD: its clock and yard-line tables, the score board's play clock
// and the texts of the play-result and first-down pop-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Application.h"
#include "match/Ball.h"
#include "match/GameplayManager.h"
#include "presentation/Hud.h"
#include "match/Player.h"
#include "presentation/HudNumber.h"
#include "presentation/HudString.h"
#include "presentation/SceneHelper.h"
#include "data/SpriteAnim.h"
#include "lib/qbxdata_writer/SheetWriter.h"
#include "data/SpriteManager.h"
#include "data/StringManager.h"
#include "data/Structs.h"
#include "FontFixture.h"
#include "TestAppFolder.h"
#include "TestDevice.h"

namespace
{
//! A sheet of 420 one-frame animations, each a 6 x 6 box: enough for every
//! animation number the HUD paints.
std::vector<uint8_t> oneCellHudSheet()
{
    // One image, one module and one frame are shared by the whole sheet, so its size grows with
    // the animation count alone.
    qbxdata::SpriteSheet s;
    s.images.push_back(qbxdata::SpriteImage{});
    s.modules.push_back({0, 0, 0, 0, 6, 6});
    s.frames.push_back({"", 0, 6, 0, 6, {{0, 0, 0, 0}}});
    // Animation numbers 0 to 419 exist. The digit bases checked below, such as 218 and 228, need
    // ten numbers from their base on, so 237 has to be inside the range.
    for (int a = 0; a < 420; ++a)
        s.anims.push_back({"", {{0, 3, 0, 0, 0}}});
    std::string error;
    return qbxdata::bspriteBytes(s, error);
}

TEST(HudTables, ClockShowsWholeSecondsRoundedUp)
{
    // Milliseconds are rounded up before the split into minutes: 59001 ms counts as 60 s and
    // carries over to 1:00, while 59000 ms is exactly 59 s. A single millisecond left still reads
    // 0:01, so 0:00 means that the time is really used up.
    const struct
    {
        int32_t ms;
        const char* text;
    } cases[] = {{0, "0:00"}, {1, "0:01"}, {60000, "1:00"}, {59001, "1:00"}, {59000, "0:59"}, {300000, "5:00"}};
    for (const auto& c : cases) {
        char buffer[16];
        Hud::FormatClock(buffer, sizeof buffer, c.ms);
        EXPECT_STREQ(buffer, c.text) << c.ms;
    }
}

TEST(HudTables, YardLineCountsFromTheNearestGoal)
{
    // The argument is in centimetres from midfield and one yard is 91.44 cm, so 4572 / 91.44 = 50
    // yards puts either goal line at 0.
    EXPECT_EQ(Hud::YardLine(0.0f), 50);
    EXPECT_EQ(Hud::YardLine(4572.0f), 0) << "50 yards from midfield";
    EXPECT_EQ(Hud::YardLine(-4572.0f), 0);
    // The distance from midfield is cut to whole yards before it is taken from 50: 50 - 9 = 41.
    // Cutting the difference instead would give 40.
    EXPECT_EQ(Hud::YardLine(-900.0f), 41) << "9.85 yards truncate to 9";
    // 6000 cm is about 65 yards, which would come out as -15 without the clamp to 0.
    EXPECT_EQ(Hud::YardLine(6000.0f), 0) << "behind the goal line";
}

TEST(HudTables, LocalisedFormatsAreCheckedBeforeUse)
{
    // The second argument lists the conversions the caller will supply, in order: d for an
    // integer, s for a string.
    EXPECT_TRUE(formatMatches("Loss of %d yards", "d"));
    // Widths and flags are accepted, and %% takes no argument, so three conversions are left to
    // match "dss".
    EXPECT_TRUE(formatMatches("%3d%% %s%-4s", "dss"));
    // A string conversion fed with an integer would make printf follow the number as a pointer.
    EXPECT_FALSE(formatMatches("%s yards", "d"));
    // Too many conversions would read arguments that were not passed; the next case shows that too
    // few are refused as well.
    EXPECT_FALSE(formatMatches("%d %d", "d"));
    EXPECT_FALSE(formatMatches("%d%s", "dss"));
    // %n writes to memory through its argument, so a text must not be able to bring it in.
    EXPECT_FALSE(formatMatches("%n", "d"));
    EXPECT_FALSE(formatMatches("trailing %", "d"));
}

// Sets up a loaded HUD on a test device, with sheets and texts written to a temporary folder. The
// match and the HUD are singletons shared by the tests of the process, so a test that changes a
// HUD setting has to put it back.
struct HudMatch : testing::Test
{
    TestAppFolder folder;
    // Starts as null so that the delete in TearDown does nothing when SetUp stops at a failed
    // assertion; gtest still runs TearDown then.
    StringManager* strings = nullptr;
    // Taken before SetUp calls ResetInstance and used after it, so the reset has to keep the
    // object at the same address.
    GameplayManager* gm = GameplayManager::GetInstance();
    Hud* hud = Hud::GetInstance();
    // Has to stay above the driver: members are initialised in the order of their declaration, and
    // the driver is handed this pointer.
    vdr::io::IFileSystem* fs = vdr::io::createFileSystem();
    fontfx::GlyphDriver* driver = new fontfx::GlyphDriver(fs);
    vdrtest::TestDevice* device = new vdrtest::TestDevice(vdrtest::testDeviceParams());

    void SetUp() override
    {
        ASSERT_TRUE(folder.ok());
        folder.write("font_med.bsprite", oneCellHudSheet());
        folder.write("maneuver_icons.bsprite", oneCellHudSheet());
        // Each sheet needs a picture under the same base name. The pictures come from
        // ImageMagick's convert, so a machine without that tool fails here and not later in a
        // drawing test.
        for (const char* picture : {"font_med.png", "maneuver_icons.png"}) {
            const std::string cmd = "convert -size 16x16 xc:white PNG32:" + folder.path(picture);
            ASSERT_EQ(std::system(cmd.c_str()), 0);
        }
        device->install(driver);
        Application::GetInstance()->m_device = device;
        // Each text holds its own index in decimal, so an expected "<12>" below points straight to
        // entry 12 of the sheet. The entries replaced next are given in hexadecimal: 0x17 is entry
        // 23.
        std::vector<std::string> misc(0x60);
        for (size_t i = 0; i < misc.size(); ++i)
            misc[i] = "<" + std::to_string(i) + ">";
        // The pieces carry their own leading space because the HUD joins them without one: "2", "
        // yd" and " gain" make "2 yd gain".
        misc[0x02] = " gain";
        misc[0x03] = " return";
        misc[0x04] = " yd";
        misc[0x06] = " loss";
        misc[0x0D] = " & goal";
        misc[0x0E] = " & inches";
        // These two are printf formats and not plain pieces. The first takes a number, the second
        // a number and two strings, so 2, " yd" and " return" give "2 yd return kick".
        misc[0x17] = "Loss of %d";
        misc[0x18] = "%d%s%s kick";
        misc[0x3A] = "Play ";
        writeStrings("menu", {"m"});
        writeStrings("role", {"r"});
        writeStrings("misc", misc);
        // Created after the sheets are written, since loadPack has to find them in the folder.
        strings = new StringManager();
        strings->loadPack(0);
        strings->switchPack(0);
        Application::GetInstance()->m_stringManager = strings;
        // Clears what an earlier test left in the match. The team ids have to follow, or the reset
        // would wipe them.
        GameplayManager::ResetInstance();
        gm->m_homeTeamId = 3;
        gm->m_awayTeamId = 7;
        // The HUD goes by the time it is handed, never by the application's.
        Application::GetInstance()->m_dt = 0;
        hud->Load();
        ASSERT_TRUE(hud->IsLoaded());
    }
    void TearDown() override
    {
        hud->Unload();
        hud->HideAll();
        // Checked after Unload, so a sprite that the HUD fails to give back makes the test fail
        // here, whatever its body did.
        EXPECT_FALSE(SpriteManager::GetInstance()->IsAnyAllocated());
        // The application's pointers are cleared before the objects behind them are released, so
        // nothing can reach them through it afterwards.
        Application::GetInstance()->m_stringManager = nullptr;
        Application::GetInstance()->m_device = nullptr;
        delete strings;
        device->drop();
        fs->drop();
        GameplayManager::ResetInstance();
    }
    // Writes one sheet as "<sheet>.english". A failed assertion leaves this helper alone and not
    // the caller, but it still marks the test as failed.
    void writeStrings(const char* sheet, const std::vector<std::string>& texts)
    {
        std::string error;
        const auto bytes = qbxdata::stringSheetBytes({sheet, "english", texts}, error);
        ASSERT_TRUE(error.empty()) << error;
        folder.write(std::string(sheet) + ".english", bytes);
    }
    // Returns the text of the result pop-up, or "(none)" when the HUD reports that there is
    // nothing to show. The buffer is not read in that case.
    std::string popupText()
    {
        char buffer[256];
        return hud->ChooseTextPopupText(buffer, sizeof buffer) ? buffer : "(none)";
    }
    std::string firstDownText()
    {
        char buffer[256];
        hud->ChooseFirstDownText(buffer, sizeof buffer);
        return buffer;
    }
};

TEST_F(HudMatch, PlayClockSwitchesToTheAlternateDigitsBelowTen)
{
    gm->m_playState = GameplayManager::PLAY_WAIT_SNAP;
    gm->m_offence = gm->m_userSide = 0;
    gm->m_timer.m_playClockRunning = true;
    // The digit base follows the rounded value and not the raw time: 9001 ms rounds up to 10 and
    // keeps base 218, 9000 ms is exactly 9 and moves to 228.
    const struct
    {
        int32_t ms;
        int32_t shown, base;
    } cases[] = {{9001, 10, 218}, {9000, 9, 228}, {1, 1, 228}, {25000, 25, 218}};
    for (const auto& c : cases) {
        gm->m_timer.m_playClock = c.ms;
        hud->DrawScoreBoardHUD();
        EXPECT_EQ(hud->m_pPlayClock->m_value, c.shown) << c.ms;
        EXPECT_EQ(hud->m_pPlayClock->m_digitBase, c.base) << c.ms;
    }
}

TEST_F(HudMatch, ThePlayClockReadsTheSameOnDefenceAndKeepsItsValueWhenTheCallCloses)
{
    // A fresh call reads 40 on either side, and the user's OK on defence
    // does not put the seconds that the automatic call keeps back on it.
    gm->m_playState = GameplayManager::PLAY_DEAD;
    gm->m_userSide = 0;
    gm->m_timer.m_playClockRunning = true;
    // The user stays on side 0, so offence 0 has the user attacking and offence 1 has the user
    // defending. Both passes must read the same.
    for (int32_t offence : {0, 1}) {
        gm->m_offence = offence;
        gm->m_playCallOpen = true;
        gm->m_timer.m_playClock = 40000;
        hud->DrawScoreBoardHUD();
        EXPECT_EQ(hud->m_pPlayClock->m_value, 40) << "offence " << offence;
        // The clock runs down to 29 s while the call is still open, so that a jump on closing
        // would be visible against it.
        gm->m_timer.m_playClock = 29000;
        hud->DrawScoreBoardHUD();
        EXPECT_EQ(hud->m_pPlayClock->m_value, 29) << "offence " << offence;
        // Closing the call leaves m_playClock alone. Any other reading than 29 would come from the
        // HUD adding or removing seconds by itself.
        gm->m_playCallOpen = false;
        gm->m_playState = GameplayManager::PLAY_WAIT_SNAP;
        hud->DrawScoreBoardHUD();
        EXPECT_EQ(hud->m_pPlayClock->m_value, 29) << "offence " << offence;
        // Puts the state back for the second pass, which opens a new call from a dead ball.
        gm->m_playState = GameplayManager::PLAY_DEAD;
    }
}

TEST_F(HudMatch, ScoresFollowTheMatch)
{
    gm->m_sides[0].score = 14;
    gm->m_sides[1].score = 3;
    hud->DrawScoreBoardHUD();
    EXPECT_EQ(hud->m_pHomeScore->m_value, 14);
    EXPECT_EQ(hud->m_pAwayScore->m_value, 3);
    // Drawing clears the flag, so one still set would mean that the new score had not been aligned
    // in this call.
    EXPECT_FALSE(hud->m_pHomeScore->m_dirty);
}

TEST_F(HudMatch, EachResultCodeHasItsText)
{
    gm->m_playKind = GameplayManager::KIND_SCRIMMAGE;
    // Rounds to 2, which shows in the codes that print yards: 0, 1, 2, 10 and 12.
    gm->m_playGain = 2.49f;
    // Expected text by result code. Codes 13 and 14 share entry 16, and codes 19 and -1 have no
    // text, so the function must return false for them.
    const struct
    {
        int32_t code;
        const char* text;
    } cases[] = {{0, "2 yd gain"}, {1, "2 yd<12>"},     {2, "Loss of 2"}, {3, "<7>"},
                 {4, "<8>"},       {5, "<5>"},          {6, "<15>"},      {8, "<9>"},
                 {9, "<10>"},      {10, "2 yd return"}, {11, "<18>"},     {12, "2 yd return kick"},
                 {13, "<16>"},     {14, "<16>"},        {15, "<28>"},     {16, "<20>"},
                 {17, "<21>"},     {18, "<22>"},        {19, "(none)"},   {-1, "(none)"}};
    for (const auto& c : cases) {
        gm->m_playResult = c.code;
        EXPECT_EQ(popupText(), c.text) << "code " << c.code;
    }
    // A loss reads as the yards lost, rounded half away from zero.
    gm->m_playGain = -2.5f;
    // Runs and passes drop the sign and change the word: -2.5 rounds to -3 and reads "3 yd loss".
    for (int32_t code : {GameplayManager::RESULT_RUN, GameplayManager::RESULT_PASS}) {
        gm->m_playResult = code;
        EXPECT_EQ(popupText(), "3 yd loss") << "code " << code;
    }
    // Rounds to zero, so the choice between gain and loss has to use the rounded number; going by
    // the sign of -0.4 would read "0 yd loss".
    gm->m_playGain = -0.4f;
    gm->m_playResult = GameplayManager::RESULT_RUN;
    EXPECT_EQ(popupText(), "0 yd gain") << "no yard lost";
    gm->m_playGain = -2.5f;

    // A kick return reads the ball: a fair catch, a ball out of the field.
    Ball ball;
    // Points the match at a local object, which is why the pointer is cleared at the end of the
    // test: TearDown runs after the ball is gone.
    gm->m_pBall = &ball;
    gm->m_playResult = GameplayManager::RESULT_PUNT;
    ball.m_state = 11;
    EXPECT_EQ(popupText(), "<25>");
    ball.m_state = 3;
    // The field ends at 4572 cm along its length, and X is the axis across it; 5000 lies outside,
    // and the position alone turns the return into entry 19, as moving back to 0 shows.
    ball.m_vPosition.X = 5000.0f;
    EXPECT_EQ(popupText(), "<19>");
    ball.m_vPosition.X = 0.0f;
    // Unlike a run or a pass, a return keeps the minus sign: -2.5 rounds away from zero to -3.
    EXPECT_EQ(popupText(), "-3 yd return kick");
    // A kick-off fair-caught reads as the fair catch too, not as a return.
    gm->m_playResult = GameplayManager::RESULT_KICK_RETURN;
    ball.m_state = Ball::STATE_FAIR_CATCH;
    EXPECT_EQ(popupText(), "<25>");
    ball.m_state = Ball::STATE_CARRIED;
    EXPECT_EQ(popupText(), "-3 yd return");
    gm->m_pBall = nullptr;
}

TEST_F(HudMatch, ChangeOfPossessionTexts)
{
    gm->m_possessionChanged = true;
    gm->m_playKind = GameplayManager::KIND_SCRIMMAGE;
    gm->m_kickingKind = GameplayManager::KICKING_NONE;
    gm->m_playGain = 12.0f;
    // The changed possession replaces the usual texts: codes 13 and 14 go from entry 16 to 17,
    // code 15 from 28 to 29, and codes 0 and 5 both read entry 11.
    const struct
    {
        int32_t code;
        const char* text;
    } cases[] = {{13, "<17>"}, {14, "<17>"}, {15, "<29>"}, {0, "<11>"}, {5, "<11>"}};
    for (const auto& c : cases) {
        gm->m_playResult = c.code;
        EXPECT_EQ(popupText(), c.text) << "code " << c.code;
    }
    // A punt keeps the table.
    gm->m_kickingKind = GameplayManager::KICKING_PUNT;
    gm->m_playResult = GameplayManager::RESULT_KICK_RETURN;
    EXPECT_EQ(popupText(), "12 yd return");
}

TEST_F(HudMatch, FlagsChooseTheirTextsFirst)
{
    gm->m_playResult = GameplayManager::RESULT_INCOMPLETE;
    // The third flag wins over the play result, which is set to an incomplete pass just above.
    hud->SetTextPopupVisible(true, false, true);
    EXPECT_EQ(popupText(), "<79>");
    gm->m_homeTeamId = 0;
    // Side 1 is the user's, so the opponent is side 0, the home side, whose team id was just set
    // to 0.
    gm->m_offence = gm->m_userSide = 1;
    gm->m_defence = 0;
    // The second flag picks the text even though the pop-up itself is being hidden by the first
    // argument.
    hud->SetTextPopupVisible(false, true, false);
    const std::string t = popupText();
    // Searching backwards from position 0 can match at the start of the string alone, so this is a
    // prefix test.
    EXPECT_EQ(t.rfind("Play ", 0), 0u) << t;
    EXPECT_GT(t.size(), 5u) << "the opponent's name follows";
    // Just the first letter is checked, so a change of the team's name does not break the test.
    // With an empty name t[5] is the terminating null, which fails the range check without reading
    // past the string.
    EXPECT_TRUE(t[5] >= 'A' && t[5] <= 'Z') << t;
}

TEST_F(HudMatch, FormatsThatDoNotFitTheirArgumentsAreNotUsed)
{
    // 0x19 entries cover indexes 0 to 0x18, which include both formats, 0x17 and 0x18.
    writeStrings("misc", std::vector<std::string>(0x19, "%s%s%s%n"));
    delete strings;
    // A new manager has to load the rewritten sheet. It goes into the same member, so TearDown
    // deletes this one.
    strings = new StringManager();
    strings->loadPack(0);
    strings->switchPack(0);
    Application::GetInstance()->m_stringManager = strings;
    gm->m_playGain = 7.0f;
    gm->m_playResult = GameplayManager::RESULT_SACK;
    // The refused format leaves the bare number.
    EXPECT_EQ(popupText(), "7");
    gm->m_playResult = GameplayManager::RESULT_PUNT;
    // The number is followed by entries 4 and 3, both "%s%s%s%n". They must come out letter for
    // letter, which would fail if the joined text were used as a format again.
    EXPECT_EQ(popupText(), "7%s%s%s%n%s%s%s%n") << "the fixed form, with the texts as text";
}

TEST_F(HudMatch, FirstDownTexts)
{
    gm->m_playKind = GameplayManager::KIND_SCRIMMAGE;
    gm->m_down = 2;
    gm->m_firstDownZ = 0.0f;
    // One yard is 91.44 cm: 87.8 is 0.96 yards and rounds to 1, while 86.0 is 0.94 and reads as
    // inches. The switch lies between these two, not at a full yard.
    const struct
    {
        float distance;
        const char* text;
    } cases[] = {{87.8f, "2 & 1"}, {86.0f, "2 & inches"}, {91.0f, "2 & 1"}, {914.4f, "2 & 10"}};
    for (const auto& c : cases) {
        gm->m_distance = c.distance;
        EXPECT_EQ(firstDownText(), c.text) << c.distance;
    }
    // The line to gain is now past the goal line at 4572 cm, so the distance gives way to "&
    // goal".
    gm->m_firstDownZ = -5000.0f;
    EXPECT_EQ(firstDownText(), "2 & goal");
    // The line to gain is still behind the goal, so this also shows that the kind of play is
    // looked at first.
    gm->m_playKind = GameplayManager::KIND_TRY;
    EXPECT_EQ(firstDownText(), "<34>");
}

TEST_F(HudMatch, TextPopupRunsItsStatesAndWaitsClosedUntilHidden)
{
    gm->m_playResult = GameplayManager::RESULT_INCOMPLETE;
    hud->SetTextPopupVisible(true, false, false);
    EXPECT_EQ(hud->m_textPopupState, Hud::POPUP_OPENING);
    // 200 frames of 33 ms are 6.6 s, enough for the pop-up to open, stay and close. It then rests
    // in the closing state and does not go back by itself.
    for (int i = 0; i < 200; ++i)
        hud->DrawHUD(33);
    EXPECT_EQ(hud->m_textPopupState, Hud::POPUP_CLOSING);
    EXPECT_FALSE(hud->m_pPopupText->m_shown);
    hud->SetTextPopupVisible(true, false, false);
    EXPECT_EQ(hud->m_textPopupState, Hud::POPUP_CLOSING) << "shown again only once hidden";
    // Hiding is what re-arms the pop-up; the same call to show it was ignored two lines above.
    hud->SetTextPopupVisible(false, false, false);
    hud->SetTextPopupVisible(true, false, false);
    EXPECT_EQ(hud->m_textPopupState, Hud::POPUP_OPENING);

    // A result without text closes at once: no play result has this code.
    constexpr int32_t UNKNOWN_RESULT = 40;
    gm->m_playResult = UNKNOWN_RESULT;
    hud->SetTextPopupVisible(false, false, false);
    hud->SetTextPopupVisible(true, false, false);
    // One frame is enough: with no text there is nothing to open or hold.
    hud->DrawHUD(33);
    EXPECT_EQ(hud->m_textPopupState, Hud::POPUP_CLOSING);
    EXPECT_FALSE(hud->m_pPopupText->m_shown);
}

// A card that names no picture shows the unknown head-shot, not whatever
// texture the driver holds without a name.
TEST_F(HudMatch, ABlankTVCardShowsTheUnknownHeadShot)
{
    const std::string cmd = "convert -size 50x70 xc:gray PNG24:" + folder.path("tvp_unkwon.png");
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // With an unnamed texture in the driver, a lookup by the empty name would succeed and return
    // this one, which the name check below would catch.
    ASSERT_TRUE(driver->addTexture(vdr::core::dimension2d<vdr::s32>(4, 4), ""));
    const char* pictures[4] = {"", "tvp_unkwon.png", "", ""};
    hud->SetTVPresHeadshots(pictures);
    for (vdr::video::ITexture* t : hud->m_pTVPresHeadshots) {
        ASSERT_NE(t, nullptr);
        EXPECT_STREQ(t->getName().c_str(), "tvp_unkwon.png");
    }
    hud->SetTVPresVisible(false);
}

TEST_F(HudMatch, TVCardNumbersAnchorByTheirWidth)
{
    // One-digit and two-digit numbers are anchored differently: 9 sits 84 pixels from its card's
    // left edge, 10 sits 75.
    const int32_t numbers[4] = {9, 10, 0, 99};
    hud->SetTVPresNumbers(numbers);
    hud->SetTVPresVisible(true);
    // Zero milliseconds lay out the cards and numbers without moving any animation on.
    hud->DrawHUD(0);
    const int32_t x1 = hud->m_pTVPresCards[1]->m_x;
    EXPECT_EQ(hud->m_pTVPresNumbers[0]->m_anchorX, static_cast<int32_t>(hud->m_pTVPresCards[0]->m_x) + 84);
    EXPECT_EQ(hud->m_pTVPresNumbers[1]->m_anchorX, x1 + 75);
    EXPECT_EQ(hud->m_pTVPresNumbers[0]->m_pSprite, hud->m_pFontSprite) << "the large digits of the font sheet";
    // '0' is character 48, so the digits start at animation 15; the font sheet counts its glyphs
    // from character 33.
    EXPECT_EQ(hud->m_pTVPresNumbers[0]->m_digitBase, '0' - 33);
    EXPECT_TRUE(hud->IsPointInsideNthTVPres(
        vdr::core::position2d<int32_t>(x1 + 1, static_cast<int32_t>(hud->m_pTVPresCards[1]->m_y) + 1), 1));
    // There are four cards, so index 4 is one past the end and must be answered with false.
    EXPECT_FALSE(hud->IsPointInsideNthTVPres(vdr::core::position2d<int32_t>(0, 0), 4));
    hud->SetTVPresVisible(false);
    EXPECT_FALSE(hud->IsPointInsideTVPres(vdr::core::position2d<int32_t>(x1 + 1, 0)));
}
} // namespace

namespace
{
TEST_F(HudMatch, NameLabelsAreKeptOnTheScreen)
{
    gm->m_playState = GameplayManager::PLAY_LIVE;
    // The screen is 480 x 320 and a label is moved without resizing: 460 to 500 shifts left by 20.
    // The first label's centre is exactly 480 and still counts as on the screen, while 470 to 530
    // has its centre at 500 and stays.
    const struct
    {
        int32_t in[4];
        int32_t out[4];
    } cases[] = {
        {{460, 100, 500, 115}, {440, 100, 480, 115}}, // past the right edge
        {{-10, 310, 30, 325}, {0, 305, 40, 320}},     // past the left and bottom edges
        {{100, -5, 140, 10}, {100, 0, 140, 15}},      // above the top
        {{470, 100, 530, 115}, {470, 100, 530, 115}}, // centre off the screen: left as it is
        {{-300, 0, 300, 15}, {-300, 0, 300, 15}},     // wider than the screen
    };
    for (const auto& c : cases) {
        Player p;
        for (int i = 0; i < 4; ++i)
            p.m_nameRect[i] = c.in[i];
        hud->DrawPlayerName(&p);
        EXPECT_EQ(std::vector<int32_t>(p.m_nameRect, p.m_nameRect + 4), std::vector<int32_t>(c.out, c.out + 4))
            << c.in[0] << "," << c.in[1];
    }
    EXPECT_EQ(hud->GetPlayerNameFontHeight(), 15);
    hud->m_playerNameSize = 2;
    EXPECT_EQ(hud->GetPlayerNameFontHeight(), 45);
    // The HUD outlives this test and a later one relies on the height of 15, so the size is put
    // back.
    hud->m_playerNameSize = 0;
}
} // namespace

namespace
{
TEST_F(HudMatch, QuickTimePopupOpensLoopsClosesAndRestarts)
{
    hud->StartPopupQTE(20, 250, 30);
    // After the first 100 ms the pop-up is still in state 1; the end of the opening animation
    // takes effect in the next frame.
    hud->DrawHUD(100);
    EXPECT_EQ(hud->m_qteState, 1);
    hud->DrawHUD(100);
    EXPECT_EQ(hud->m_qteState, 2) << "the opening animation of 3 ticks is over";
    EXPECT_EQ(hud->m_pQTEAnim->m_anim, 20);
    // Restarting while it runs goes back to the opening animation.
    hud->StartPopupQTE(21, 250, 31);
    EXPECT_EQ(hud->m_qteState, 1);
    // Animation 14 is the opening one. The number passed in, 21, takes over after it, as 20 did
    // above.
    EXPECT_EQ(hud->m_pQTEAnim->m_anim, 14);
    int frames = 0;
    // The limit of 50 frames keeps a pop-up that does not close from hanging the run; the check
    // below asks for fewer than 10, under one second.
    while (hud->m_qteState != 0 && frames < 50) {
        hud->DrawHUD(100);
        ++frames;
    }
    EXPECT_EQ(hud->m_qteState, 0);
    EXPECT_EQ(hud->m_pQTEAnim->m_anim, -1);
    EXPECT_LT(frames, 10);

    // The pause button is hit only while shown.
    const vdr::core::position2d<int32_t> inside(2, 3), outside(200, 200);
    EXPECT_FALSE(hud->IsPointInsidePauseMenu(inside));
    hud->SetPauseMenuVisible(true);
    EXPECT_TRUE(hud->IsPointInsidePauseMenu(inside));
    EXPECT_FALSE(hud->IsPointInsidePauseMenu(outside));
    hud->HideAll();
    EXPECT_FALSE(hud->IsPointInsidePauseMenu(inside));
}
} // namespace

namespace
{
TEST_F(HudMatch, PauseFlashAndLoadingPictureAdvanceByTheTimeHanded)
{
    hud->SetPauseMenuVisible(true);
    hud->MakePauseMenuFlash();
    // Five frames without time would end a flash that counted frames instead of milliseconds.
    for (int i = 0; i < 5; ++i)
        hud->DrawHUD(0);
    EXPECT_EQ(hud->m_pauseState, 2) << "no time, no end of the flash";
    hud->DrawHUD(100);
    hud->DrawHUD(100);
    EXPECT_EQ(hud->m_pauseState, 1) << "the flash of 3 ticks is over";

    folder.write("splash.bsprite", oneCellHudSheet());
    ASSERT_EQ(std::system(("convert -size 16x16 xc:white PNG32:" + folder.path("splash.png")).c_str()), 0);
    hud->LoadSplash();
    ASSERT_NE(hud->m_pLoadingAnim, nullptr);
    hud->UpdateLoadingAnim(false, 0);
    EXPECT_EQ(hud->m_pLoadingAnim->m_time, 0.0f);
    hud->UpdateLoadingAnim(false, 60);
    EXPECT_FLOAT_EQ(hud->m_pLoadingAnim->m_time, 2.0f) << "60 ms are two ticks";
    // Gives back what LoadSplash took, before TearDown checks that no sprite is left allocated.
    hud->UnloadSplash();
}

TEST_F(HudMatch, NameRectIsCentredOnTheProjectedPlayer)
{
    const char* name = "Moss";
    Structs::Player roster;
    // Four letters and the terminating null, which the copy up to name + 5 brings along.
    roster.lastName = new char[5];
    std::copy(name, name + 5, roster.lastName);
    Player p;
    p.m_pRoster = &roster;
    p.m_vPosition = vdr::core::vector3df(100, 0, 200);
    const vdr::core::position2d<int> at = SceneHelper::GetScreenCoordinatesFrom3DPosition(p.m_vPosition);
    const int32_t width = hud->MeasurePlayerName(name);
    // Each half is cut separately, so a width of 41 gives 20 on either side and a rectangle 40
    // wide. An even width would not show this.
    ASSERT_EQ(width % 2, 1) << "an odd width shows the halves rounded toward zero";
    p.UpdateNameRect();
    const std::vector<int32_t> expected = {at.X - width / 2, at.Y, at.X + width / 2, at.Y + 15};
    EXPECT_EQ(std::vector<int32_t>(p.m_nameRect, p.m_nameRect + 4), expected);

    // GetNameRect places an empty or inverted rectangle, and keeps any other.
    const struct
    {
        int32_t in[4];
        bool recomputed;
    } cases[] = {
        {{0, 0, 0, 0}, true},  {{10, 10, 10, 30}, true},  {{10, 30, 20, 10}, true},
        {{1, 2, 3, 4}, false}, {{20, 30, 10, 10}, false}, // both spans inverted: a positive area stands
    };
    for (const auto& c : cases) {
        std::copy(c.in, c.in + 4, p.m_nameRect);
        const int32_t* r = p.GetNameRect();
        EXPECT_EQ(std::vector<int32_t>(r, r + 4), c.recomputed ? expected : std::vector<int32_t>(c.in, c.in + 4))
            << c.in[0] << "," << c.in[1] << "," << c.in[2] << "," << c.in[3];
    }
}
} // namespace
