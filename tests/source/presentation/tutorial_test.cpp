// The tutorial and touchdown pop-ups over a small "tutorial.swf" built by the
// movie description tool: once per settings, one page at a time, the
// game-speed ramps, the minimum time before a tap closes a step, the
// touchdown's 1000 ms, and every call without the movie.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Application.h"
#include "GameSettings.h"
#include "GameplaySpeedManager.h"
#include "RazidaZO.h"
#include "RecordingRenderHandler.h"
#include "SwfMake.h"
#include "TestAppFolder.h"
#include "TouchScreenSDL.h"
#include "Tutorial.h"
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
