// The tutorial and touchdown pop-ups over a small "tutorial.swf" built by the
// movie description tool: once per settings, one page at a time, the
// game-speed ramps, the minimum time before a tap closes a step, the
// touchdown's 1000 ms, and every call without the movie; and the pages of a
// match's contacts over the play screen's choice icons.
// First: its engine names must not meet the game's event receiver.
#include "../../engine/driver/DriverTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "../match/MatchFixture.h"
#include "data/ASprite.h"
#include "app/Application.h"
#include "CFileSystem.h"
#include "FakeController.h"
#include "career/GameSettings.h"
#include "states/DPadController.h"
#include "states/GameplayIcons.h"
#include "match/GameplaySpeedManager.h"
#include "match/NullMatchSeams.h"
#include "menulayer/RazidaZO.h"
#include "RecordingRenderHandler.h"
#include "lib/qbxdata_writer/SheetWriter.h"
#include "data/SpriteManager.h"
#include "lib/moviedescription/SwfMake.h"
#include "match/Tackle.h"
#include "TestAppFolder.h"
#include "TestDevice.h"
#include "app/TouchScreenSDL.h"
#include "presentation/Tutorial.h"
#include "character.h"

namespace
{

const char* kPopups = R"(
movie 480 320 rate 30
font 1 DejaVuSans
text 2 200 30 1 16 "-"
sprite 10
  label show
  place 2 1 name title
  place 2 2 name description
  place 2 3 name touch_screen at 0 40
  actions
    stop
  end
  frame
end
sprite 11
  label show
  actions
    stop
  end
  frame
end
place 10 1 name TutorialPopUp
place 11 2 name TouchDownPopUp
frame
)";

class PopupTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.ok());
        swfwriter::Bytes bytes;
        std::string error;
        ASSERT_TRUE(swfmake::Build(kPopups, &bytes, nullptr, &error)) << error;
        folder.write("tutorial.swf", bytes);
        // Finalize deletes the installed handler.
        new kxswftest::RecordingRenderHandler();
        RazidaZO::InitializationParameters p;
        RazidaZO::Initialize(p);
        speed->Reset();
        touch = new TouchScreenSDL(nullptr);
        app->m_touchScreen = touch;
    }
    void TearDown() override
    {
        tutorial.Unload();
        touchdown.Unload();
        app->m_touchScreen = nullptr;
        delete touch;
        speed->Reset();
        RazidaZO::Finalize();
    }
    //! One frame as the match runs it: the speed ramp, then the pop-ups.
    void Frame(int32_t ms, bool tap = false)
    {
        touch->m_latchedEnded = tap;
        speed->Update(ms);
        tutorial.Update(ms);
        touchdown.Update(ms);
    }

    TestAppFolder folder;
    Application* app = Application::GetInstance();
    TouchScreenSDL* touch = nullptr;
    GameplaySpeedManager* speed = GameplaySpeedManager::GetInstance();
    GameSettings settings;
    Tutorial tutorial{&settings};
    TouchdownAnim touchdown;
};

TEST_F(PopupTest, AStepShowsOncePerSettingsAndOnlyATapAfterItsMinimumTimeClosesIt)
{
    tutorial.Load();
    ASSERT_EQ(tutorial.GetStep(), Tutorial::NONE);
    tutorial.ShowTutorial(3, true, 0);
    // A pausing step without a ramp stops the game at once and shows.
    EXPECT_EQ(tutorial.GetStep(), 3);
    EXPECT_TRUE(settings.tutorialStepShown[3]);
    EXPECT_EQ(speed->m_current, 0.0f);
    EXPECT_TRUE(tutorial.isShow());

    Frame(1000, true);
    EXPECT_EQ(tutorial.GetStep(), 3) << "a tap before 1250 ms is ignored";
    EXPECT_TRUE(touch->m_latchedEnded) << "and not consumed";
    Frame(250);
    EXPECT_EQ(tutorial.GetMinTimeLeft(), 0);
    Frame(16, true);
    EXPECT_EQ(tutorial.GetStep(), Tutorial::NONE);
    EXPECT_FALSE(touch->m_latchedEnded) << "the closing tap is consumed";
    EXPECT_EQ(speed->m_target, 1.0f);
    Frame(16);
    EXPECT_EQ(speed->m_current, 1.0f);

    // Seen: nothing at all happens a second time.
    tutorial.ShowTutorial(3, true, 0);
    EXPECT_EQ(tutorial.GetStep(), Tutorial::NONE);
    EXPECT_EQ(speed->m_target, 1.0f);
    EXPECT_TRUE(tutorial.isStepDisplayed(3));
    EXPECT_FALSE(tutorial.isTutorialOver());
}

TEST_F(PopupTest, ARampedStepShowsOnceTheGameHasStoppedAndAStoppedGameStaysStopped)
{
    tutorial.Load();
    tutorial.ShowTutorial(8, true, 500);
    EXPECT_FALSE(tutorial.isShow());
    Frame(250, true);
    EXPECT_FALSE(tutorial.isShow());
    EXPECT_TRUE(touch->m_latchedEnded) << "nothing is read before the game stops";
    EXPECT_EQ(tutorial.GetMinTimeLeft(), Tutorial::MIN_TIME);
    for (int i = 0; i < 4 && speed->m_current != 0.0f; ++i) {
        EXPECT_FALSE(tutorial.isShow());
        Frame(250);
    }
    EXPECT_EQ(speed->m_current, 0.0f);
    EXPECT_TRUE(tutorial.isShow());

    // Closed by the in-match state without resuming: the speed stays 0.
    tutorial.HideTutorial(false, 500);
    EXPECT_EQ(speed->m_target, 0.0f);

    // A step shown while the game stands still gives it back stopped.
    tutorial.ShowTutorial(4, true, 500);
    Frame(1300);
    Frame(16, true);
    EXPECT_EQ(tutorial.GetStep(), Tutorial::NONE);
    EXPECT_EQ(speed->m_target, 0.0f);
}

TEST_F(PopupTest, APageAskedForWhileAnotherIsUpWaitsUnseenUntilThatOneCloses)
{
    tutorial.Load();
    // One page up, and another asked for before it is read.
    tutorial.ShowTutorial(4, true, 500);
    Frame(250);
    tutorial.ShowTutorial(8, true, 500);
    EXPECT_EQ(tutorial.GetStep(), 4);
    EXPECT_FALSE(tutorial.isStepDisplayed(8));
    Frame(300);
    EXPECT_TRUE(tutorial.isShow());
    Frame(1300);
    Frame(16, true);
    ASSERT_EQ(tutorial.GetStep(), Tutorial::NONE);
    EXPECT_EQ(speed->m_target, 1.0f);

    // Asked for again, it shows and brings the game back to speed 1 on closing.
    tutorial.ShowTutorial(8, true, 500);
    EXPECT_EQ(tutorial.GetStep(), 8);
    EXPECT_TRUE(tutorial.isStepDisplayed(8));
    for (int i = 0; i < 8; ++i)
        Frame(250);
    Frame(16, true);
    EXPECT_EQ(tutorial.GetStep(), Tutorial::NONE);
    EXPECT_EQ(speed->m_target, 1.0f);
}

TEST_F(PopupTest, TheTouchdownPopUpStaysExactlyOneThousandMilliseconds)
{
    touchdown.Load();
    touchdown.Show();
    EXPECT_TRUE(touchdown.IsShown());
    Frame(600);
    Frame(400);
    EXPECT_TRUE(touchdown.IsShown());
    Frame(1);
    EXPECT_FALSE(touchdown.IsShown());
    // Shown again, the time starts over.
    touchdown.Show();
    Frame(999);
    touchdown.Show();
    Frame(999);
    EXPECT_TRUE(touchdown.IsShown());
}

TEST_F(PopupTest, WithoutTheMovieEveryCallDoesNothing)
{
    std::remove(folder.path("tutorial.swf").c_str());
    testing::internal::CaptureStdout();
    tutorial.Load();
    touchdown.Load();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("tutorial.swf"), std::string::npos) << out;
    EXPECT_EQ(tutorial.GetStep(), Tutorial::NOT_LOADED);
    tutorial.ShowTutorial(0, true, 0);
    EXPECT_EQ(tutorial.GetStep(), Tutorial::NOT_LOADED);
    EXPECT_FALSE(settings.tutorialStepShown[0]);
    EXPECT_EQ(speed->m_target, 1.0f);
    EXPECT_FALSE(tutorial.isTutorialOver());
    touchdown.Show();
    EXPECT_FALSE(touchdown.IsShown());
    Frame(16, true);
    tutorial.Draw();
    touchdown.Draw();
}

TEST_F(PopupTest, TheDataSetsMovieHoldsEveryNameThePopUpsAskFor)
{
    const std::string built = std::string(QBX_BINARY_DIR) + "/data/tutorial.swf";
    if (!std::filesystem::exists(built))
        GTEST_SKIP() << "needs the built data set";
    std::filesystem::copy_file(built, folder.path("tutorial.swf"), std::filesystem::copy_options::overwrite_existing);
    PopupMovie movie;
    ASSERT_TRUE(movie.Load());
    RuduVA& menu = movie.Menu();
    for (const char* path : {PopupMovie::TUTORIAL, PopupMovie::TOUCHDOWN, "TutorialPopUp.title",
                             "TutorialPopUp.description", "TutorialPopUp.touch_screen"})
        EXPECT_NE(menu.Find(path), nullptr) << path;

    // Each screen starts hidden and shows when pushed; its text fields take the step's texts.
    kxswf::character* step = menu.Find(PopupMovie::TUTORIAL);
    ASSERT_NE(step, nullptr);
    EXPECT_FALSE(step->get_visible());
    ASSERT_TRUE(movie.Push(PopupMovie::TUTORIAL));
    EXPECT_TRUE(step->get_visible());
    for (const char* field : {"TutorialPopUp.title", "TutorialPopUp.description", "TutorialPopUp.touch_screen"}) {
        menu.SetText(field, "Tap to go on");
        EXPECT_STREQ(menu.GetText(field), "Tap to go on") << field;
    }
    movie.Pop();
    ASSERT_TRUE(movie.Push(PopupMovie::TOUCHDOWN));
    EXPECT_TRUE(menu.Find(PopupMovie::TOUCHDOWN)->get_visible());
    movie.Update(1000);
    movie.Draw();
}

} // namespace

namespace
{

//! The pages the match asks for go to a real tutorial, as the program's
//! presentation sends them.
class TutorialPresentation : public NullMatchPresentation
{
public:
    explicit TutorialPresentation(Tutorial& t) : tutorial(t) {}
    void ShowTutorial(int32_t step, bool pausing, int32_t ms) override { tutorial.ShowTutorial(step, pausing, ms); }
    void HideTutorial(bool resume, int32_t ms) override { tutorial.HideTutorial(resume, ms); }
    void WithdrawTutorial(int32_t step) override { tutorial.WithdrawTutorial(step); }
    bool IsTutorialStepShown() const override { return tutorial.GetStep() >= 0; }
    bool IsTutorialShow() const override { return tutorial.isShow(); }
    Tutorial& tutorial;
};

//! Where the icons' sheet painted an animation's frame.
struct Paint
{
    int32_t anim, x, y;
};
std::vector<Paint> g_paints;
void notePaint(const ASprite&, int32_t anim, int32_t, int32_t x, int32_t y, uint32_t, float, uint8_t)
{
    g_paints.push_back({anim, x, y});
}

//! The icons' sheet: every animation one 40 x 30 frame whose origin lies
//! inside it, so that where a frame lands depends on how it is anchored.
std::vector<uint8_t> iconSheet()
{
    qbxdata::SpriteSheet s;
    s.images.push_back(qbxdata::SpriteImage{});
    s.modules.push_back({0, 0, 0, 0, 40, 30});
    s.frames.push_back({"", -12, 28, -9, 21, {{0, -12, -9, 0}}});
    for (int a = 0; a < 80; ++a)
        s.anims.push_back({"", {{0, 3, 0, 0, 0}}});
    std::string error;
    return qbxdata::bspriteBytes(s, error);
}

// A headless play with the play screen's icons and the match's tutorial over
// the icons' sheet on a recording driver: each frame runs as the match runs
// one (the speed's ramp, the pages, the contact, the icons).
class ContactPageTest : public ScrimmageFixture
{
protected:
    void SetUp() override
    {
        ScrimmageFixture::SetUp();
        ScatterFar();
        ASSERT_TRUE(folder.ok());
        swfwriter::Bytes bytes;
        std::string error;
        ASSERT_TRUE(swfmake::Build(kPopups, &bytes, nullptr, &error)) << error;
        folder.write("tutorial.swf", bytes);
        folder.write("maneuver_icons.bsprite", iconSheet());
        const std::string cmd = "convert -size 16x16 xc:white PNG32:" + folder.path("maneuver_icons.png");
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        fs = vdr::io::createFileSystem();
        device = new vdrtest::TestDevice(vdrtest::testDeviceParams());
        device->install(new drvtest::RecordingDriver(fs));
        app->m_device = device;
        new kxswftest::RecordingRenderHandler();
        RazidaZO::InitializationParameters p;
        RazidaZO::Initialize(p);
        touch = new TouchScreenSDL(nullptr);
        app->m_touchScreen = touch;
        app->m_controllers[1] = &pad;
        app->m_activeController = 1;
        IMatchPresentation::Set(&presentation);
        tackle->Reset();
        speed->Reset();
        gm->m_playState = GameplayManager::PLAY_LIVE;
        gm->m_userSide = 0;
        gm->m_difficulty = 2;
        tutorial.Load();
        icons.Load();
        ASSERT_EQ(tutorial.GetStep(), Tutorial::NONE);
        ASprite::SetPaintListener(&notePaint);
    }
    void TearDown() override
    {
        ASprite::SetPaintListener(nullptr);
        icons.Unload();
        tutorial.Unload();
        tackle->Reset();
        speed->Reset();
        IMatchPresentation::Set(nullptr);
        app->m_controllers[1] = nullptr;
        app->m_activeController = 0;
        app->m_touchScreen = nullptr;
        delete touch;
        RazidaZO::Finalize();
        app->m_device = nullptr;
        device->drop();
        fs->drop();
        ScrimmageFixture::TearDown();
    }
    //! One frame of the match; a tap that ends in it.
    void Frame(bool tap = false)
    {
        constexpr int32_t DT = 33;
        touch->m_latchedEnded = tap;
        Tick(DT);
        speed->Update(DT);
        SetNow({static_cast<int32_t>(DT * speed->m_current), static_cast<uint32_t>(DT), Now().frameCounter,
                Now().realTime});
        tutorial.Update(DT);
        tackle->Update(Now());
        icons.Update(DT);
    }
    //! The frames the sheet paints for the play screen's icons, or for the page.
    std::vector<Paint> Painted(bool page)
    {
        g_paints.clear();
        if (page)
            tutorial.Draw();
        else
            icons.Draw();
        return g_paints;
    }
    bool IconsGrown() const
    {
        for (const Tackle::ChoiceSlot& c : tackle->m_choices)
            if (c.id >= 0 && c.scale < 1.0f)
                return false;
        return true;
    }

    TestAppFolder folder;
    vdr::io::IFileSystem* fs = nullptr;
    vdrtest::TestDevice* device = nullptr;
    Application* app = Application::GetInstance();
    TouchScreenSDL* touch = nullptr;
    FakeController pad;
    GameplaySpeedManager* speed = GameplaySpeedManager::GetInstance();
    Tackle* tackle = Tackle::GetInstance();
    GameSettings settings;
    Tutorial tutorial{&settings};
    TutorialPresentation presentation{tutorial};
    GameplayIcons icons;
};

} // namespace

// The page of each contact of the user's (breaking the tackle, making it, the
// fight at the line) pictures the contact's moves where their icons stand on
// the play screen: a tap on a move where the page showed it meets its icon
// once the page is gone. The page comes up over the moves and leaves them
// offered when it closes.
TEST_F(ContactPageTest, EachContactsPageShowsItsMovesWhereTheirIconsStandAndLeavesThemOffered)
{
    Player* const active = gm->m_pActivePlayer;
    struct Contact
    {
        const char* what;
        int32_t step;
        std::function<void()> start;
    };
    const Contact contacts[] = {
        {"the user's carrier tackled", 5,
         [&] {
             Player* carrier = home->GetPlayerOfRole(Player::ROLE_TB, 0);
             Player* tackler = away->GetPlayerOfRole(Player::ROLE_MLB, 0);
             Put(carrier, 0, 0);
             Put(tackler, 0, 300);
             ASSERT_TRUE(tackle->StartTackle(tackler, carrier, vdr::core::vector3df(0, 0, 150), Now()));
         }},
        {"the user's tackler on the computer's carrier", 6,
         [&] {
             Player* carrier = away->GetPlayListPlayer(0);
             Player* tackler = home->GetPlayListPlayer(0);
             Put(carrier, 0, 0);
             Put(tackler, 0, 300);
             gm->m_pActivePlayer = tackler;
             ASSERT_TRUE(tackle->StartTackle(tackler, carrier, vdr::core::vector3df(0, 0, 150), Now()));
         }},
        {"the user's defender held by a blocker", 7,
         [&] {
             gm->m_userSide = 1;
             Player* defender = away->GetPlayListPlayer(0);
             defender->m_nFightIndex = 0;
             gm->m_pActivePlayer = defender;
             ASSERT_TRUE(tackle->StartScrimmage());
         }},
    };
    for (const Contact& c : contacts) {
        SCOPED_TRACE(c.what);
        tackle->Reset();
        speed->Reset();
        c.start();
        if (HasFatalFailure())
            return;
        const int32_t phase = tackle->GetPhase();
        int frames = 0;
        for (; frames < 60 && !tutorial.isShow(); ++frames)
            Frame();
        ASSERT_EQ(tutorial.GetStep(), c.step) << "the page never came up";
        const std::vector<Paint> hints = Painted(true);

        // Read for its minimum time, and tapped away.
        for (int i = 0; i < 40; ++i)
            Frame();
        Frame(true);
        ASSERT_EQ(tutorial.GetStep(), Tutorial::NONE) << "the tap did not close the page";
        for (int i = 0; i < 20 && !IconsGrown(); ++i)
            Frame();
        EXPECT_EQ(tackle->GetPhase(), phase);
        EXPECT_TRUE(tackle->IsWaittingChoice()) << "the moves are gone once the page closed";
        ASSERT_TRUE(IconsGrown());
        const std::vector<Paint> shown = Painted(false);

        int offered = 0;
        for (const Tackle::ChoiceSlot& choice : tackle->m_choices) {
            if (choice.id < 0)
                continue;
            ++offered;
            const int32_t anim = GameplayIcons::ChoiceListAnimID[choice.id][0];
            auto of = [anim](const std::vector<Paint>& paints) {
                for (const Paint& p : paints)
                    if (p.anim == anim)
                        return p;
                return Paint{-1, 0, 0};
            };
            const Paint icon = of(shown), hint = of(hints);
            ASSERT_EQ(icon.anim, anim) << "no icon of move " << choice.id << " drawn";
            ASSERT_EQ(hint.anim, anim) << "move " << choice.id << " not on the page";
            EXPECT_TRUE(hint.x == icon.x && hint.y == icon.y)
                << "move " << choice.id << ": on the page at " << hint.x << "," << hint.y << ", its icon at " << icon.x
                << "," << icon.y;
        }
        EXPECT_EQ(offered, c.step == 5 ? 3 : 2);
        gm->m_userSide = 0;
        away->GetPlayListPlayer(0)->m_nFightIndex = -1;
        gm->m_pActivePlayer = active;
    }
}

// Each page about the pad pictures its buttons in the states the game gives
// them as the page comes (the snap's camera and snap, the defence's camera
// and switch, the passer's run and throw-away, the pass defence's knock-away
// and interception) where the pad draws them, as it draws them: a tap where
// the page showed a button meets it once the page is gone.
TEST_F(ContactPageTest, EachPadPageShowsItsButtonsWhereThePadDrawsThem)
{
    folder.write("font_med.bsprite", iconSheet());
    DPadController* dpad = DPadController::GetInstance();
    dpad->Load();
    ASSERT_TRUE(dpad->IsLoaded());
    struct Page
    {
        int32_t step, stateA, stateB;
    };
    for (const Page& page : {Page{0, 2, 3}, Page{1, 2, 1}, Page{4, 5, 4}, Page{8, 7, 6}}) {
        SCOPED_TRACE(page.step);
        dpad->SetStateButtonA(page.stateA);
        dpad->SetStateButtonB(page.stateB);
        dpad->update(0);
        g_paints.clear();
        dpad->Draw();
        const std::vector<Paint> buttons = g_paints;
        tutorial.ShowTutorial(page.step, false, 0);
        ASSERT_TRUE(tutorial.isShow());
        const std::vector<Paint> hints = Painted(true);
        tutorial.HideTutorial(false, 0);

        ASSERT_EQ(buttons.size(), 2u) << "the pad draws both buttons";
        ASSERT_EQ(hints.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            const Paint& button = buttons[i];
            const Paint& hint = hints[i];
            EXPECT_TRUE(hint.anim == button.anim && hint.x == button.x && hint.y == button.y)
                << "button " << (i == 0 ? "A" : "B") << ": the pad draws " << button.anim << " at " << button.x << ","
                << button.y << ", the page " << hint.anim << " at " << hint.x << "," << hint.y;
        }
    }
    dpad->SetStateButtonA(0);
    dpad->SetStateButtonB(0);
    dpad->Unload();
}

// The fight at the line ends while its page is still slowing the game to its
// stop (the blocker let go, a pass thrown): the page goes with the moves it
// explains, the game comes back to speed, and the page stays unread for the
// next fight, where it comes up over the moves.
TEST_F(ContactPageTest, TheLinesPageGoesUnreadWithAFightThatEndsBeforeItIsUp)
{
    gm->m_userSide = 1;
    Player* const active = gm->m_pActivePlayer;
    Player* defender = away->GetPlayListPlayer(0);
    defender->m_nFightIndex = 0;
    gm->m_pActivePlayer = defender;
    ASSERT_TRUE(tackle->StartScrimmage());
    ASSERT_EQ(tutorial.GetStep(), 7);
    Frame();
    ASSERT_FALSE(tutorial.isShow()) << "a ramped page comes up once the game has stopped";
    defender->m_nFightIndex = -1;
    bool cameUp = false;
    for (int i = 0; i < 40; ++i) {
        Frame();
        cameUp = cameUp || tutorial.isShow();
    }
    EXPECT_EQ(tackle->GetPhase(), Tackle::PHASE_NONE);
    EXPECT_FALSE(cameUp) << "the page came up over moves that were gone";
    EXPECT_EQ(tutorial.GetStep(), Tutorial::NONE);
    EXPECT_FALSE(settings.tutorialStepShown[7]) << "marked read";
    EXPECT_EQ(speed->m_current, 1.0f);

    defender->m_nFightIndex = 0;
    ASSERT_TRUE(tackle->StartScrimmage());
    for (int i = 0; i < 30 && !tutorial.isShow(); ++i)
        Frame();
    EXPECT_EQ(tutorial.GetStep(), 7);
    EXPECT_TRUE(tutorial.isShow());
    EXPECT_TRUE(tackle->IsWaittingChoice());
    defender->m_nFightIndex = -1;
    gm->m_pActivePlayer = active;
}

// The user's carrier tackled, his move tapped while the game still slows to
// its stop, before the tackle's page: the page, which explains a choice
// already made, does not come, and the tackle goes on to its end at full
// speed (the page waiting for a stop the move's resume undid held the tackle
// for ever).
TEST_F(ContactPageTest, AMoveTappedBeforeTheTacklesPageComesLetsTheTackleGoOn)
{
    Player* carrier = home->GetPlayerOfRole(Player::ROLE_TB, 0);
    Player* tackler = away->GetPlayerOfRole(Player::ROLE_MLB, 0);
    Put(carrier, 0, 0);
    Put(tackler, 0, 300);
    ASSERT_TRUE(tackle->StartTackle(tackler, carrier, vdr::core::vector3df(0, 0, 150), Now()));
    while (!IconsGrown())
        Frame();
    ASSERT_GT(speed->m_remaining, 0) << "the game has stopped already";
    ASSERT_TRUE(tackle->SetChoice(0));
    bool cameUp = false;
    for (int i = 0; i < 60 && tackle->m_choiceState != Tackle::CHOICE_READY; ++i) {
        Frame();
        cameUp = cameUp || tutorial.isShow();
    }
    EXPECT_EQ(tackle->m_choiceState, Tackle::CHOICE_READY) << "the tackle waits for a page that never comes";
    EXPECT_FALSE(cameUp) << "the page came up over a move already chosen";
    EXPECT_EQ(tutorial.GetStep(), Tutorial::NONE);
    EXPECT_FALSE(settings.tutorialStepShown[5]) << "marked read";
    EXPECT_EQ(speed->m_target, 1.0f);
}
