// The HUD drawn by the game's GL driver under Xvfb and compared with its
// reference pictures (tests/data/presentation): the score board with both
// clocks and down and distance, and the TV presentation of four players.
// Each test runs in its own process with its own window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../../engine/gles/GlesPixelSupport.h"
#include "app/Application.h"
#include "match/GameplayManager.h"
#include "presentation/Hud.h"
#include "OwnProcess.h"
#include "lib/qbxdata_writer/SheetWriter.h"
#include "data/SpriteManager.h"
#include "TestAppFolder.h"

namespace
{
using namespace vdr;

//! One sheet for both HUD slots over a 128 x 128 picture: glyph boxes 4 to 14
//! pixels wide (white, 8 pixels below the pen, as the clock's font is drawn
//! from y -7), a score board (blue), a TV card (green) and the TV
//! bar (red). Every animation is a glyph unless named below.
std::vector<uint8_t> hudSheet()
{
    qbxdata::SpriteSheet s;
    s.images.push_back(qbxdata::SpriteImage{});
    for (int16_t f = 0; f < 11; ++f) {
        s.modules.push_back({0, 0, 0, 0, int16_t(4 + f), 6});
        s.frames.push_back({"", 0, 4 + f, 8, 14, {{uint16_t(f), 0, 8, 0}}});
    }
    s.modules.push_back({0, 0, 16, 0, 100, 20});
    s.frames.push_back({"", 0, 100, 0, 20, {{11, 0, 0, 0}}});
    s.modules.push_back({0, 0, 0, 20, 100, 80});
    s.frames.push_back({"", 0, 100, 0, 80, {{12, 0, 0, 0}}});
    s.modules.push_back({0, 0, 0, 100, 128, 28});
    s.frames.push_back({"", 0, 128, 0, 28, {{13, 0, 0, 0}}});
    for (int a = 0; a < 420; ++a) {
        uint16_t frame = uint16_t(a % 11);
        if (a >= 201 && a <= 205)
            frame = 11;
        else if (a >= 76 && a < 108)
            frame = 12;
        else if (a == 75)
            frame = 13;
        s.anims.push_back({"", {{frame, 3, 0, 0, 0}}});
    }
    std::string error;
    return qbxdata::bspriteBytes(s, error);
}

void convert(const std::string& args)
{
    const std::string cmd = "convert " + args;
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

//! Loads the HUD over the sheet on a game device, runs draw, and compares
//! the frame with the reference of that name.
void drawAndCompare(const char* reference, void (*prepare)(Hud*, TestAppFolder&))
{
    inOwnProcess([&] {
        TestAppFolder folder;
        ASSERT_TRUE(folder.ok());
        folder.write("font_med.bsprite", hudSheet());
        folder.write("maneuver_icons.bsprite", hudSheet());
        const std::string picture = "-size 128x128 xc:none -fill white -draw 'rectangle 0,0 15,15' "
                                    "-fill '#3050c0' -draw 'rectangle 16,0 115,19' "
                                    "-fill '#30a040' -draw 'rectangle 0,20 99,99' "
                                    "-fill '#c03030' -draw 'rectangle 0,100 127,127' PNG32:";
        convert(picture + folder.path("font_med.png"));
        convert(picture + folder.path("maneuver_icons.png"));
        VideruroDevice* device = glpix::gameDevice();
        ASSERT_NE(device, nullptr);
        Application::GetInstance()->m_device = device;
        video::IVideoDriver* driver = device->getVideoDriver();

        GameplayManager* gm = GameplayManager::GetInstance();
        gm->m_homeTeamId = 3;
        gm->m_awayTeamId = 7;
        Hud* hud = Hud::GetInstance();
        hud->Load();
        ASSERT_TRUE(hud->IsLoaded());
        prepare(hud, folder);

        driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
        driver->beginScene2D();
        hud->DrawHUD(0);
        driver->endScene2D();
        const glpix::Frame frame = glpix::readFrame();
        driver->endScene();
        glpix::expectMatchesReference(frame, reference, 12, "presentation");

        hud->Unload();
        Application::GetInstance()->m_device = nullptr;
        device->drop();
    });
}

TEST(HudPixels, ScoreBoardWithClocksAndDownAndDistance)
{
    drawAndCompare("hud_scoreboard", [](Hud*, TestAppFolder&) {
        GameplayManager* gm = GameplayManager::GetInstance();
        gm->m_quarter = 2;
        gm->m_sides[0].score = 21;
        gm->m_sides[1].score = 7;
        gm->m_playKind = GameplayManager::KIND_SCRIMMAGE;
        gm->m_playState = GameplayManager::PLAY_WAIT_SNAP;
        gm->m_scrimmageLine.Z = 1828.8f; // 30-yard line
        gm->m_firstDownZ = 2743.2f;
        gm->m_down = 3;
        gm->m_distance = 640.0f; // 7 yards
        gm->m_timer.m_gameClock = 754000;
        gm->m_timer.m_playClock = 8200;
        gm->m_timer.m_playClockRunning = true;
    });
}

TEST(HudPixels, TVPresentationOfFourPlayers)
{
    drawAndCompare("hud_tv_presentation", [](Hud* hud, TestAppFolder& folder) {
        const char* colours[4] = {"#e0c020", "#a040c0", "#20c0c0", "#e08040"};
        for (int i = 0; i < 4; ++i)
            convert(std::string("-size 50x70 xc:'") + colours[i] +
                    "' PNG32:" + folder.path("tvp_" + std::to_string(i) + ".png"));
        hud->SetScoreBoardVisible(false);
        const char* names[4] = {"SMITH", "JONES", "BROWN", "TAYLOR"};
        const char* roles[4] = {"QB", "RB", "WR", "TE"};
        const char* pictures[4] = {"tvp_0.png", "tvp_1.png", "tvp_2.png", "tvp_3.png"};
        const int32_t numbers[4] = {7, 22, 81, 9};
        hud->SetTVPresNames(names);
        hud->SetTVPresRoles(roles);
        hud->SetTVPresNumbers(numbers);
        hud->SetTVPresHeadshots(pictures);
        hud->SetTVPresVisible(true);
    });
}
} // namespace
