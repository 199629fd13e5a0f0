// The play-call cover flow over writer-made layouts on the GL driver under
// Xvfb: cards chosen by the index arithmetic and shown by the visibility
// rule, the step clips with their speeds, taps picked on the cards, the
// one- and two-entry layouts, an empty list, and five cards drawn against
// their reference picture. Each test runs in its own process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../../engine/gles/GlesPixelSupport.h"
#include "../../engine/scene_gles/DemoScene.h"
#include "ASprite.h"
#include "Application.h"
#include "Bdae.h"
#include "GameEvents.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "ITimelineController.h"
#include "OwnProcess.h"
#include "SceneHelper.h"
#include "SheetWriter.h"
#include "SpinMenu.h"
#include "TestAppFolder.h"

namespace
{
using namespace vdr;
using core::vector3df;

std::string vec(const vector3df& v)
{
    return std::to_string(v.X) + " " + std::to_string(v.Y) + " " + std::to_string(v.Z);
}

vector3df slot(int k)
{
    return vector3df(static_cast<float>(k - 3) * 50.0f, 0, k == 3 ? -40.0f : 0.0f);
}

//! Seven 40 x 60 cards "OBJ_00" to "OBJ_06" in a row, card 3 nearer; card 0
//! carries a child. Clips: 0 the forward step (every card to its left
//! neighbour's place), 1 rest, 2 the backward step.
std::string layout()
{
    // Each card its own material: a card's texture is its own.
    std::string nodes, animations, materials;
    for (int k = 0; k < 7; ++k) {
        const std::string name = "OBJ_0" + std::to_string(k);
        nodes += "{ uid \"" + name + "\" name \"" + name + "\" position [" + vec(slot(k)) +
                 "] rotation [0 0 0 1] scale [20 30 1] instances [ { type 3 instance { reference \"#card\" "
                 "materials [ { index " +
                 std::to_string(k) + " } ] } } ]" +
                 (k == 0 ? " children [ { uid \"back\" name \"back\" rotation [0 0 0 1] scale [1 1 1] } ]" : "") +
                 " }\n";
        const vector3df left = k > 0 ? slot(k - 1) : slot(0) - vector3df(50, 0, 0);
        const vector3df right = k < 6 ? slot(k + 1) : slot(6) + vector3df(50, 0, 0);
        materials += "{ id \"cardMat" + std::to_string(k) + "\" effect 0 } ";
        animations += "{ id \"move" + std::to_string(k) + "\" channel { target \"" + name +
                      "\" type 1 } samplers [ { interpolation 1 input 0 output 1 } ] sources [ { count 6 values [0 "
                      "500 501 600 601 1100] } { count 18 values [" +
                      vec(slot(k)) + "  " + vec(left) + "  " + vec(slot(k)) + "  " + vec(slot(k)) + "  " +
                      vec(slot(k)) + "  " + vec(right) + "] } ] }\n";
    }
    return R"({ version "0,0,0,257"
  images [ { id "cardImage" fileName "card.png" } ]
  effects [ { id "fxCard" diffuse { kind 1 textures { refs [ { slot 0 } ] } } transparency 1
              textureSlots [0] images [0] } ]
  materials [ )" +
           materials + R"( ]
  geometries [ { id "card" mesh { boundingBox [-1 -1 0 1 1 0]
      buffers [ { positionStream 0 normalStream 1 texCoord0Stream 2 indexCount 12
                  indices [0 1 2 0 2 3 0 2 1 0 3 2] lastVertex 3 } ]
      streams [ { count 12 values [-1 -1 0  1 -1 0  1 1 0  -1 1 0] }
                { count 12 values [0 0 -1  0 0 -1  0 0 -1  0 0 -1] }
                { count 8 values [0 0  1 0  1 1  0 1] } ] } } ]
  animations [ )" +
           animations + R"( ]
  clips [ { name "forward" start 0 end 500 } { name "rest" start 501 end 600 } { name "backward" start 601 end 1100 } ]
  visualScenes [ { id "vs" name "Coverflow" nodes [ )" +
           nodes + R"( ] } ]
  scene [ { type 6 instance { reference "#vs" } } ]
})";
}

//! A device over a folder with the three layouts, the sprite sheet of eight
//! coloured 32 x 32 frames and a camera facing the row.
struct FlowStage
{
    FlowStage()
    {
        bdae::BuiltImage image;
        std::string error;
        EXPECT_TRUE(bdae::write(layout(), image, error)) << error;
        for (const char* file : SpinMenu::s_LayoutFiles)
            folder.write(file, std::vector<unsigned char>(image.bytes.begin(), image.bytes.end()));
        EXPECT_EQ(std::system(("convert -size 8x8 xc:'#808080' PNG32:" + folder.path("card.png")).c_str()), 0);
        qbxdata::SpriteSheet sheet;
        sheet.images.push_back(qbxdata::SpriteImage{});
        std::string picture = "convert -size 256x32 xc:none";
        const char* colours[8] = {"#e03030", "#30c030", "#3050e0", "#e0e030",
                                  "#e030e0", "#30e0e0", "#f0f0f0", "#a06020"};
        for (int i = 0; i < 8; ++i) {
            sheet.modules.push_back({0, 0, int16_t(32 * i), 0, 32, 32});
            sheet.frames.push_back({"", 0, 32, 0, 32, {{uint16_t(i), 0, 0, 0}}});
            picture += " -fill '" + std::string(colours[i]) + "' -draw 'rectangle " + std::to_string(32 * i) + ",0 " +
                       std::to_string(32 * i + 31) + ",31'";
        }
        EXPECT_EQ(std::system((picture + " PNG32:" + folder.path("playbook_module.png")).c_str()), 0);
        folder.write("playbook_module.bsprite", qbxdata::bspriteBytes(sheet, error));
        device = glpix::gameDevice();
        if (!device)
            return;
        Application::GetInstance()->m_device = device;
        smgr = device->getSceneManager();
        camera = smgr->addCameraSceneNode(nullptr, vector3df(0, 0, -330), vector3df(0, 0, 0));
        smgr->setActiveCamera(camera);
        sprite = new ASprite("playbook_module.bsprite", nullptr, true, device->getVideoDriver());
    }
    ~FlowStage()
    {
        delete sprite;
        Application::GetInstance()->m_device = nullptr;
        if (device)
            device->drop();
    }
    static std::vector<Pair> entries(int n)
    {
        std::vector<Pair> list;
        for (int i = 0; i < n; ++i)
            list.push_back({i, 100 + i});
        return list;
    }
    //! One frame: the menu, then the scene by dt.
    void frame(SpinMenu& menu, float dt = 20)
    {
        menu.Update();
        smgr->update(dt);
    }
    glpix::Frame draw()
    {
        smgr->update(0);
        device->getVideoDriver()->beginScene(true, true, video::SColor(255, 0, 0, 0));
        smgr->drawAll();
        glpix::Frame f = glpix::readFrame();
        device->getVideoDriver()->endScene();
        return f;
    }
    std::vector<int> cards(const SpinMenu& menu) const
    {
        std::vector<int> c;
        for (int k = 0; k < SpinMenu::CARDS; ++k)
            c.push_back(menu.GetCardEntry(k));
        return c;
    }
    std::vector<bool> shown(const SpinMenu& menu) const
    {
        std::vector<bool> c;
        for (int k = 0; k < SpinMenu::CARDS; ++k)
            c.push_back(menu.GetCard(k)->isVisible());
        return c;
    }

    TestAppFolder folder;
    VideruroDevice* device = nullptr;
    scene::ISceneManager* smgr = nullptr;
    scene::ICameraSceneNode* camera = nullptr;
    ASprite* sprite = nullptr;
};

TEST(SpinMenuFlow, SelectionCardsVisibilityAndIds)
{
    inOwnProcess([] {
        FlowStage s;
        ASSERT_NE(s.device, nullptr);
        SpinMenu menu(FlowStage::entries(5), s.sprite, nullptr);
        ASSERT_EQ(menu.GetCount(), 5);
        ASSERT_NE(menu.GetCurrentLayout(), nullptr);
        EXPECT_EQ(menu.m_kind, 0);
        // Loading puts entry 6 mod n in front.
        EXPECT_EQ(s.cards(menu), (std::vector<int>{3, 4, 0, 1, 2, 3, 4}));
        EXPECT_EQ(menu.GetCard(0)->getID(), SpinMenu::CARD_ID);
        EXPECT_EQ(SceneHelper::FindNodeByName(menu.GetCard(0), "back", -1)->getID(), SpinMenu::CARD_ID)
            << "a card's subtree carries its id";
        EXPECT_EQ(menu.GetCard(6)->getID(), SpinMenu::CARD_ID + 6);

        menu.SetSelectedIndex(2);
        EXPECT_EQ(s.cards(menu), (std::vector<int>{4, 0, 1, 2, 3, 4, 0}));
        EXPECT_EQ(s.shown(menu), (std::vector<bool>{false, true, true, true, true, true, false}));
        EXPECT_EQ(menu.GetSelectedValue(), 2);
        EXPECT_EQ(menu.GetSelectedValue2(), 102);

        menu.SetSelectedIndex(-1);
        EXPECT_EQ(menu.GetSelectedIndex(), 4) << "a negative index counts from the end";
        EXPECT_FALSE(menu.m_forwardAllowed);
        menu.SetSelectedValue(1);
        EXPECT_EQ(menu.GetSelectedIndex(), 1);
        menu.SetSelectedValue(555);
        EXPECT_EQ(menu.GetSelectedIndex(), 1) << "no entry has that value";

        // Three and four entries take the second layout, one and two the third.
        ASSERT_TRUE(menu.LoadAnims(FlowStage::entries(3), s.sprite));
        EXPECT_EQ(menu.m_kind, 1);
        ASSERT_TRUE(menu.LoadAnims(FlowStage::entries(1), s.sprite));
        EXPECT_EQ(menu.m_kind, 2);
        EXPECT_EQ(s.shown(menu), (std::vector<bool>{false, false, false, true, false, false, false}));
        EXPECT_FALSE(menu.LoadAnims({}, s.sprite)) << "an empty list is refused";
        EXPECT_EQ(menu.GetCount(), 1);
    });
}

TEST(SpinMenuFlow, ATapThreeCardsAwaySpinsThreeStepsFasterFirst)
{
    inOwnProcess([] {
        FlowStage s;
        ASSERT_NE(s.device, nullptr);
        SpinMenu menu(FlowStage::entries(8), s.sprite, nullptr);
        menu.m_baseSpeed = 2.5f;
        menu.m_enabled = true;
        menu.SetSelectedIndex(1);
        for (int i = 0; i < 3; ++i)
            s.frame(menu);

        // A release over card 6 (no drag before) asks for three steps forward.
        int x = 0, y = 0;
        s.draw();
        ASSERT_TRUE(demo_scene::project(s.camera, menu.GetCard(6)->getAbsolutePosition(), 320, 480, x, y));
        EvTouchScreenPress release(static_cast<int16_t>(x), static_cast<int16_t>(y), 0, false);
        menu.onEvent(&release, nullptr);
        ASSERT_EQ(menu.m_request, 3);
        // Ignored while a step is pending.
        menu.onEvent(&release, nullptr);
        EXPECT_EQ(menu.m_request, 3);

        std::vector<float> scales;
        int frames = 0;
        while ((menu.m_request != 0 || menu.m_state != SpinMenu::STATE_REST) && frames < 400) {
            s.frame(menu);
            const float scale = menu.GetTimeline()->getScale();
            if (scales.empty() || scales.back() != scale)
                scales.push_back(scale);
            ++frames;
        }
        EXPECT_EQ(menu.m_state, SpinMenu::STATE_REST);
        ASSERT_GE(scales.size(), 3u);
        EXPECT_FLOAT_EQ(scales[0], 2.5f * 1.8f);
        EXPECT_FLOAT_EQ(scales[1], 2.5f * 1.4f);
        EXPECT_FLOAT_EQ(scales[2], 2.5f);
        EXPECT_EQ(menu.GetSelectedIndex(), 4);

        // A backward step moves the entries before its clip plays.
        menu.m_request = -1;
        s.frame(menu);
        EXPECT_EQ(menu.m_state, SpinMenu::STATE_BACKWARD);
        EXPECT_EQ(menu.GetSelectedIndex(), 3);
        EXPECT_GE(menu.GetPlayedAnimPercent(), 0.0f);
    });
}

TEST(SpinMenuFlow, TheLastEntryRefusesForwardAndTheTwoCardLayoutSwitchesSides)
{
    inOwnProcess([] {
        FlowStage s;
        ASSERT_NE(s.device, nullptr);
        SpinMenu menu(FlowStage::entries(5), s.sprite, nullptr);
        menu.m_enabled = true;
        menu.SetSelectedIndex(4);
        s.draw();
        int x = 0, y = 0;
        // Card 2 is shown (a step back is allowed); the front card asks for nothing.
        ASSERT_TRUE(demo_scene::project(s.camera, menu.GetCard(3)->getAbsolutePosition(), 320, 480, x, y));
        EvTouchScreenPress front(static_cast<int16_t>(x), static_cast<int16_t>(y), 0, false);
        menu.onEvent(&front, nullptr);
        EXPECT_EQ(menu.m_request, 0);
        ASSERT_TRUE(demo_scene::project(s.camera, menu.GetCard(2)->getAbsolutePosition(), 320, 480, x, y));
        EvTouchScreenPress back(static_cast<int16_t>(x), static_cast<int16_t>(y), 0, false);
        menu.onEvent(&back, nullptr);
        EXPECT_EQ(menu.m_request, -1);

        ASSERT_TRUE(menu.LoadAnims(FlowStage::entries(2), s.sprite));
        EXPECT_TRUE(SpinMenu::s_first);
        EXPECT_EQ(menu.GetSelectedIndex(), 0);
        menu.m_request = -1;
        s.frame(menu);
        EXPECT_EQ(menu.m_request, 0) << "a request towards the side in front is dropped";
        menu.m_request = 1;
        for (int i = 0; i < 60; ++i)
            s.frame(menu);
        EXPECT_FALSE(SpinMenu::s_first);
        EXPECT_EQ(menu.GetSelectedIndex(), 1);
        menu.SetSelectedIndex(0);
        EXPECT_EQ(menu.GetSelectedIndex(), 0);
    });
}

TEST(SpinMenuPixels, FiveCards)
{
    inOwnProcess([] {
        FlowStage s;
        ASSERT_NE(s.device, nullptr);
        SpinMenu menu(FlowStage::entries(5), s.sprite, nullptr);
        menu.SetSelectedIndex(2);
        s.frame(menu, 0);
        glpix::expectMatchesReference(s.draw(), "coverflow_five_cards", 12, "presentation");
    });
}
} // namespace
