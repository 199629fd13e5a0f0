// The match loading state over a fake match loader, the real state machine,
// the real HUD and a driver that records the frames the state draws.
#include <string>
#include <vector>

#include <gtest/gtest.h>

// First: its engine names must not meet the game's event receiver.
#include "HudSheetFixture.h"

#include "app/Application.h"
#include "shell/CompositionRoot.h"
#include "CNullDriver.h"
#include "states/GSGameLoading.h"
#include "menus/GSMenu.h"
#include "match/GameplayManager.h"
#include "presentation/Hud.h"
#include "states/MatchPresentation.h"
#include "app/program/Memory.h"
#include "match/PlayerPool.h"
#include "data/SpriteAnim.h"
#include "app/StateMachine.h"
#include "TestAppFolder.h"
#include "TestDevice.h"

using namespace vdr;

namespace
{

// Records the calls the loading state and the HUD make, as one line each.
class FrameDriver : public video::CNullDriver
{
public:
    FrameDriver() : CNullDriver(nullptr, core::dimension2d<s32>(320, 480)) {}

    bool beginScene(bool back, bool z, video::SColor color, void*, core::rect<s32>*) override
    {
        calls.push_back(std::string("begin ") + (back && z && color.color == 0xFF000000 ? "black" : "other"));
        return true;
    }
    bool endScene() override
    {
        calls.push_back("end");
        return true;
    }
    bool beginScene2D(bool) override
    {
        calls.push_back("begin2D");
        return true;
    }
    bool endScene2D() override
    {
        calls.push_back("end2D");
        return true;
    }
    void draw2DRectangle(video::SColor color, const core::rect<s32>& r, const core::rect<s32>* clip) override
    {
        const bool cover = color.color == 0xFF000000 && r.UpperLeftCorner.X == 0 && r.UpperLeftCorner.Y == 0 &&
                           r.LowerRightCorner.X == 500 && r.LowerRightCorner.Y == 500 && !clip;
        calls.push_back(cover ? "rect black" : "rect other");
    }

    std::vector<std::string> calls;
};

const std::vector<std::string> BLACK_FRAME = {"begin black", "begin2D", "rect black", "end2D", "end"};
// The loading picture in its own 2D pass.
const std::vector<std::string> LOADING_PICTURE = {"begin2D", "end2D"};

class FakeGameplay : public StateBase
{
public:
    void ctor(const StateMachine*) override { ++entered; }
    static int entered;
};
int FakeGameplay::entered = 0;

// A match that loads in `stages` stages; `failAt` makes one step fail.
class FakeMatchLoader : public IMatchLoader
{
public:
    int stages = 3;
    std::string failAt; // "load" or "preload"
    std::vector<std::string> trace;
    std::vector<uint32_t> frameTimes;

    LoadResult LoadStage(const FrameTime& frame) override
    {
        trace.push_back("load");
        frameTimes.push_back(frame.dt);
        if (failAt == "load")
            return LOAD_FAILED;
        return --stages > 0 ? LOAD_MORE : LOAD_DONE;
    }
    void SetupNewGame() override { trace.push_back("setup"); }
    bool PreloadPauseMenu() override
    {
        trace.push_back("preload");
        return failAt != "preload";
    }
    StateBase* NewGameplay() override
    {
        trace.push_back("gameplay");
        return gameNew<FakeGameplay>();
    }
    const char* FailedName() const override { return "stadium_night.bdae"; }
};

class GameLoadingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.ok());
        device = new vdrtest::TestDevice(vdrtest::testDeviceParams());
        driver = new FrameDriver();
        device->install(driver);
        app->m_device = device;
        app->m_stateMachine = &sm;
        app->m_drawEnabled = true;
        FakeGameplay::entered = 0;
        GSGameLoading::SetMatchLoader(&loader);
        loading = gameNew<GSGameLoading>();
        sm._pushState(loading);
    }
    void TearDown() override
    {
        while (sm.popState()) {
        }
        Hud::GetInstance()->UnloadTips();
        GSGameLoading::SetMatchLoader(nullptr);
        CompositionRoot::RemovePresentation();
        PlayerPool::SetModelFactory(nullptr);
        app->m_stateMachine = nullptr;
        app->m_device = nullptr;
        device->drop();
    }

    //! Runs one frame of dt ms; returns the step the state was in before it,
    //! or -1 once the state has left.
    int frame(uint32_t dt = 0)
    {
        const int step = sm.GetTop() == loading ? loading->GetStep() : -1;
        FrameTime f;
        f.dt = dt;
        sm.updateFrame(f);
        return step;
    }

    TestAppFolder folder;
    Application* app = Application::GetInstance();
    vdrtest::TestDevice* device = nullptr;
    FrameDriver* driver = nullptr;
    StateMachine sm;
    FakeMatchLoader loader;
    GSGameLoading* loading = nullptr;
};

TEST_F(GameLoadingTest, StepsRunOnePerFrameBehindTheLoadingPictureThenABlackFrameAtTheSwitch)
{
    std::vector<int> steps;
    std::vector<std::vector<std::string>> frames;
    for (int i = 0; i < 8; ++i) {
        driver->calls.clear();
        steps.push_back(frame(10 * (i + 1)));
        frames.push_back(driver->calls);
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 2, 2, 3, 4, 5}));
    EXPECT_EQ(loader.trace, (std::vector<std::string>{"load", "load", "load", "setup", "preload", "gameplay"}));
    EXPECT_EQ(loader.frameTimes, (std::vector<uint32_t>{30, 40, 50})) << "each stage in its own frame";
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(frames[i], LOADING_PICTURE) << "frame " << i;
    EXPECT_EQ(frames[7], BLACK_FRAME);
    EXPECT_EQ(FakeGameplay::entered, 1);
    EXPECT_FALSE(app->m_drawEnabled);

    // The match runs on: the loading state is gone.
    driver->calls.clear();
    EXPECT_EQ(frame(), -1);
    EXPECT_TRUE(driver->calls.empty());
}

TEST_F(GameLoadingTest, ABackgroundPauseEndsWithABlackFrameAndLoadingGoesOnWhereItStopped)
{
    frame();
    frame();
    frame(); // the first load stage
    driver->calls.clear();
    sm.sleep();
    sm.wakeup();
    EXPECT_EQ(driver->calls, BLACK_FRAME);
    EXPECT_EQ(loading->GetStep(), 2);
    EXPECT_EQ(frame(), 2);
    EXPECT_EQ(loader.trace, (std::vector<std::string>{"load", "load"}));
}

TEST_F(GameLoadingTest, AFailingStepNamesWhatFailedAndGoesBackToTheMenu)
{
    for (const char* failing : {"load", "preload"}) {
        SCOPED_TRACE(failing);
        TearDown();
        SetUp();
        loader.trace.clear();
        loader.stages = 1;
        loader.failAt = failing;
        testing::internal::CaptureStdout();
        for (int i = 0; i < 6 && sm.GetTop() == loading; ++i)
            frame();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("stadium_night.bdae"), std::string::npos) << out;
        EXPECT_NE(dynamic_cast<const GSMenu*>(sm.GetTop()), nullptr);
        EXPECT_EQ(FakeGameplay::entered, 0);
        EXPECT_EQ(loader.trace.back(), failing);
    }
}

TEST_F(GameLoadingTest, TheMatchLoadAdvancesTheLoadingPictureByTheFrameItRunsIn)
{
    // The loading picture: animations of 3 ticks.
    folder.write("loading_tip.bsprite", HudSheet::Sheet());
    Hud* hud = Hud::GetInstance();
    hud->LoadTips();
    ASSERT_NE(hud->m_pLoadingAnim, nullptr);

    MatchPresentation presentation;
    CompositionRoot::InstallPresentation(&presentation);
    app->m_dt = 0;
    GameplayManager::GetInstance()->m_loadStep = 1; // the ball, then one step of the picture
    FrameTime f;
    f.dt = 60;
    driver->calls.clear();
    testing::internal::CaptureStdout();
    EXPECT_EQ(CompositionRoot::Loader().LoadStage(f), IMatchLoader::LOAD_MORE);
    testing::internal::GetCapturedStdout();
    EXPECT_FLOAT_EQ(hud->m_pLoadingAnim->m_time, 2.0f) << "60 ms are two ticks";
    // The loading state draws the picture once its step is done; the step
    // itself draws nothing that would only be covered in the same frame.
    EXPECT_TRUE(driver->calls.empty());
    CompositionRoot::RemovePresentation();
    GameplayManager::ResetInstance();
}

} // namespace
