// The animation benches started as "--test-state NAME" starts them, on the
// built data set, their frames read back as the device is held (480 x 320,
// the window's right edge on top): the model bench's player before its
// camera with his kit on for five frames and off for five; the tackle
// bench's view down on the middle of the field, and its two players drawn
// in their kits where it puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../../engine/gles/GlesPixelSupport.h"
#include "app/Application.h"
#include "BuiltDataSet.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "OwnProcess.h"
#include "shell/ProgramLoader.h"
#include "TestAppFolder.h"

namespace
{

//! The pixel at (x, y) as the device is held; the frame is the 320 x 480
//! window.
const unsigned char* held(const glpix::Frame& f, int x, int y)
{
    return f.at(319 - y, x);
}

bool isWindow(const glpix::Frame& f)
{
    return f.Width == 320 && f.Height == 480;
}

bool lit(const unsigned char* p)
{
    return std::max({p[0], p[1], p[2]}) > 8;
}

bool coloured(const unsigned char* p)
{
    return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 60;
}

//! Pixels of a box of the frame as the device is held (corners included):
//! those not black, and those of them in a colour rather than a grey.
struct BoxCount
{
    int lit = 0, coloured = 0;
};

BoxCount countHeld(const glpix::Frame& f, int x0, int y0, int x1, int y1)
{
    BoxCount c;
    if (!isWindow(f))
        return c;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (lit(held(f, x, y))) {
                ++c.lit;
                c.coloured += coloured(held(f, x, y));
            }
    return c;
}

//! One frame of the running game, written by the game into its folder and
//! read back; an empty frame when there is none.
glpix::Frame benchFrame(vdr::VideruroDevice* device, Application* app, TestAppFolder& folder, const char* name)
{
    app->CaptureFrameAs(name);
    device->run();
    app->Update();
    glpix::Frame f;
    EXPECT_TRUE(glpix::readPng(folder.path(name), f)) << name;
    return f;
}

void keepFailedFrame(const glpix::Frame& f, const std::string& name)
{
    glpix::writePng(glpix::failurePath(name), f);
}

//! The game's start-up with the bench in the intro's place, run until the
//! bench has had its first updates; then the body, then the game's end.
void withBench(const char* name, const std::function<void(vdr::VideruroDevice*, Application*, TestAppFolder&)>& body)
{
    // The game's folder: the data set linked in, the saves and the frames
    // written beside it.
    TestAppFolder folder;
    for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(DATA))
        std::filesystem::create_symlink(e.path(), folder.path(e.path().filename().string()));
    vdr::VideruroDevice* device = glpix::gameDevice();
    ASSERT_NE(device, nullptr);
    Application* app = Application::GetInstance();
    app->m_testState = name;
    ProgramLoader::Install();
    app->InitSDL(device);
    for (int i = 0; i < 100 && !app->m_loadingComplete; ++i) {
        device->run();
        app->Update();
    }
    ASSERT_TRUE(app->m_loadingComplete);
    for (int i = 0; i < 3; ++i) {
        device->run();
        app->Update();
    }
    body(device, app, folder);
    app->Quit();
    device->closeDevice();
    device->run();
    app->m_device = nullptr;
    device->drop();
}

TEST(DevelopmentStates, TheModelBenchShowsItsPlayerInTheMiddleWithTheKitOnForFiveFramesAndOffForFive)
{
    if (!std::filesystem::exists(DATA + "Res.array"))
        GTEST_SKIP() << "needs the built data set";
    inOwnProcess([] {
        withBench("GSAnimTest", [](vdr::VideruroDevice* device, Application* app, TestAppFolder& folder) {
            // The camera stands 3.5 m from the player, level with his hips:
            // he stands up in the middle, seen from his side, on black.
            std::string kit;
            for (int n = 0; n < 10; ++n) {
                const glpix::Frame f = benchFrame(device, app, folder, "frame.png");
                const BoxCount player = countHeld(f, 220, 95, 260, 235);
                const BoxCount left = countHeld(f, 0, 0, 200, 319), right = countHeld(f, 280, 0, 479, 319);
                EXPECT_GT(player.lit, 1000) << "frame " << n << ": no player in the middle";
                EXPECT_EQ(left.lit + right.lit, 0) << "frame " << n;
                kit += player.coloured > 50 ? 'K' : player.coloured == 0 ? '-' : '?';
                if (player.lit <= 1000 || left.lit + right.lit != 0)
                    keepFailedFrame(f, "model-bench-" + std::to_string(n));
            }
            // Ten frames are one swap cycle: five with the kit, five plain.
            EXPECT_NE((kit + kit).find("KKKKK-----"), std::string::npos) << kit;
        });
    });
}

TEST(DevelopmentStates, TheTackleBenchLooksDownOnTheMiddleOfTheFieldAndDrawsBothPlayersInTheirKits)
{
    if (!std::filesystem::exists(DATA + "Res.array"))
        GTEST_SKIP() << "needs the built data set";
    inOwnProcess([] {
        withBench("GSAnimQTETest", [](vdr::VideruroDevice* device, Application* app, TestAppFolder& folder) {
            // Its own camera, 2.5 m above the point between the players,
            // looks straight down: the field's middle fills the screen.
            const glpix::Frame f = benchFrame(device, app, folder, "down.png");
            const BoxCount field = countHeld(f, 0, 0, 479, 319);
            EXPECT_GT(field.lit, 480 * 320 * 95 / 100) << "the field is not drawn";
            if (field.lit <= 480 * 320 * 95 / 100)
                keepFailedFrame(f, "tackle-bench-down");

            // The players stand 2 m to either side of it, beyond the edges
            // of that view. Seen from 5 m in front, both stand on the field
            // in their kits: their pixels are those that change when they
            // are hidden, and none of them is black.
            vdr::scene::ISceneManager* smgr = device->getSceneManager();
            vdr::scene::ICameraSceneNode* camera = smgr->getActiveCamera();
            ASSERT_NE(camera, nullptr);
            camera->setPosition(vdr::core::vector3df(0, 30, -500));
            camera->setTarget(vdr::core::vector3df(0, 130, 0));
            camera->updateAbsolutePosition();
            std::vector<vdr::scene::ISceneNode*> players;
            for (vdr::scene::ISceneNode* n : smgr->getRootSceneNode()->getChildren())
                if (n->getSceneNodeFromName("Dummy01"))
                    players.push_back(n);
            ASSERT_EQ(players.size(), 2u);
            const glpix::Frame shown = benchFrame(device, app, folder, "front.png");
            for (vdr::scene::ISceneNode* n : players)
                n->setVisible(false);
            const glpix::Frame hidden = benchFrame(device, app, folder, "hidden.png");
            ASSERT_TRUE(isWindow(shown) && isWindow(hidden));
            // Each one's pixels, 86 pixels left and right of the middle, and
            // how many of them are in a colour: the home kit is, the away
            // kit is white.
            int pixels[2] = {}, inColour[2] = {}, black[2] = {};
            for (int side = 0; side < 2; ++side)
                for (int y = 120; y <= 230; ++y)
                    for (int x = 240 - 86 - 30 + 172 * side; x <= 240 - 86 + 30 + 172 * side; ++x) {
                        const unsigned char *a = held(shown, x, y), *b = held(hidden, x, y);
                        if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 30)
                            continue;
                        ++pixels[side];
                        black[side] += !lit(a);
                        inColour[side] += coloured(a);
                    }
            for (int side = 0; side < 2; ++side) {
                EXPECT_GT(pixels[side], 200) << "no player on side " << side;
                EXPECT_EQ(black[side], 0) << "a player drawn black on side " << side;
            }
            EXPECT_NE(inColour[0] * 2 > pixels[0], inColour[1] * 2 > pixels[1])
                << "kits: " << inColour[0] << " of " << pixels[0] << ", " << inColour[1] << " of " << pixels[1];
            if (pixels[0] <= 200 || pixels[1] <= 200 || black[0] + black[1] > 0) {
                keepFailedFrame(shown, "tackle-bench-front");
                keepFailedFrame(hidden, "tackle-bench-front-hidden");
            }
        });
    });
}

} // namespace
