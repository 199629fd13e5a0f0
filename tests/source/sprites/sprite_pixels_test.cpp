// A looping sprite animation drawn by the game's GL driver under Xvfb, read
// back frame after frame. The test runs in its own process with its own window.
#include <gtest/gtest.h>

#include <GLES/gl.h>
#include <cstdlib>
#include <string>

#include "data/ASprite.h"
#include "CCommonGLDriver.h"
#include "OwnProcess.h"
#include "data/SpriteAnim.h"
#include "SpriteFixtures.h"
#include "TestAppFolder.h"
#include "vdrDevice.h"

using namespace vdr;

namespace
{
struct Rgb
{
    int r, g, b;
};

//! The pixel under landscape (x, y): the driver turns the 320 x 480 screen.
Rgb landscape(int x, int y)
{
    GLubyte p[4] = {};
    glReadPixels(319 - y, 479 - x, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
}

bool near(const Rgb& p, int r, int g, int b)
{
    return std::abs(p.r - r) <= 8 && std::abs(p.g - g) <= 8 && std::abs(p.b - b) <= 8;
}
} // namespace

TEST(SpritePixels, LoopingAnimationReadsBackAsItsFrames)
{
    inOwnProcess([] {
        TestAppFolder folder;
        folder.write("hud.bsprite", spritefx::bytes());
        // Module 0 red, module 1 green, module 3 blue.
        const std::string cmd = "convert -size 120x40 xc:none -fill '#ff0000' -draw 'rectangle 0,0 9,9' "
                                "-fill '#00ff00' -draw 'rectangle 10,0 29,4' -fill '#0000ff' "
                                "-draw 'rectangle 0,10 99,39' PNG32:" +
                                folder.path("hud.png");
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        VideruroDevice* device =
            createDevice(video::EDT_OGLES, core::dimension2d<s32>(320, 480), 16, false, false, false, nullptr);
        ASSERT_NE(device, nullptr);
        video::IVideoDriver* driver = device->getVideoDriver();
        {
            ASprite sprite("hud.bsprite", nullptr, false, driver);
            ASSERT_NE(sprite.getTexture(), nullptr);
            SpriteAnim anim(&sprite);
            anim.SetAnim(0, true);
            anim.SetPosition(100, 100);
            // Frames 0, 1, 0 for 3, 2 and 5 ticks, then again: frame 1 is
            // frame 0 moved by (1, 1).
            const int frames[] = {0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1};
            for (int tick = 0; tick < 15; ++tick) {
                driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
                driver->beginScene2D();
                anim.Draw();
                driver->endScene2D();
                const int d = frames[tick];
                // Red module at (102,103) + d, 10 x 10; the mirrored green
                // one at (105,106) + d, 20 x 5, over it.
                const struct
                {
                    int x, y;
                    Rgb c;
                } points[] = {{102 + d, 103 + d, {255, 0, 0}}, {111 + d, 104 + d, {255, 0, 0}},
                              {106 + d, 107 + d, {0, 255, 0}}, {124 + d, 110 + d, {0, 255, 0}},
                              {101 + d, 102 + d, {0, 0, 0}},   {126 + d, 107 + d, {0, 0, 0}},
                              {103 + d, 113 + d, {0, 0, 0}}};
                bool ok = true;
                for (const auto& p : points) {
                    const Rgb px = landscape(p.x, p.y);
                    const bool good = near(px, p.c.r, p.c.g, p.c.b);
                    EXPECT_TRUE(good) << "tick " << tick << " at (" << p.x << ", " << p.y << "): " << px.r << ","
                                      << px.g << "," << px.b;
                    ok = ok && good;
                }
                if (!ok) {
                    // The frame beside the test log, for the failed comparison.
                    if (video::IImage* shot = driver->createScreenShot()) {
                        const std::string name = "sprite_pixels_tick" + std::to_string(tick) + ".png";
                        driver->writeImageToFile(shot, name.c_str());
                        shot->drop();
                    }
                }
                driver->endScene();
                anim.Update(30);
            }
        }
        device->drop();
    });
}
