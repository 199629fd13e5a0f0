// The play-call cover flow over writer-made layouts on the GL driver under
// Xvfb: cards chosen by the index arithmetic and shown by the visibility
// rule, the step clips with their speeds, taps picked on the cards, the
// one- and two-entry layouts, an empty list, five cards drawn against their
// reference picture, and the data set's own layouts seen through the play
// call's camera. Each test runs in its own process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../../engine/gles/GlesPixelSupport.h"
#include "../../engine/scene_gles/DemoScene.h"
#include "data/ASprite.h"
#include "app/Application.h"
#include "lib/bdaewriter/Bdae.h"
#include "BuiltDataSet.h"
#include "presentation/Camera.h"
#include "app/GameEvents.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "ITimelineController.h"
#include "OwnProcess.h"
#include "presentation/SceneHelper.h"
#include "lib/qbxdata_writer/SheetWriter.h"
#include "presentation/SpinMenu.h"
#include "TestAppFolder.h"
#include "app/TouchScreenSDL.h"
#include "app/UIOrientationBase.h"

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
//! neighbour's place), 1 rest, 2 the backward step (from there back).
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
        materials += "{ id \"cardMat" + std::to_string(k) + "\" effect 0 } ";
        animations += "{ id \"move" + std::to_string(k) + "\" channel { target \"" + name +
                      "\" type 1 } samplers [ { interpolation 1 input 0 output 1 } ] sources [ { count 6 values [0 "
                      "500 501 600 601 1100] } { count 18 values [" +
                      vec(slot(k)) + "  " + vec(left) + "  " + vec(slot(k)) + "  " + vec(slot(k)) + "  " + vec(left) +
                      "  " + vec(slot(k)) + "] } ] }\n";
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
    //! With dataSet, the data set's own layouts seen by the play call's
    //! camera (at z = 275, 60 degrees, turned with the device).
    explicit FlowStage(bool dataSet = false)
    {
        bdae::BuiltImage image;
        std::string error;
        EXPECT_TRUE(bdae::write(layout(), image, error)) << error;
        for (const char* file : SpinMenu::s_LayoutFiles) {
            if (dataSet)
                std::filesystem::copy_file(DATA + file, folder.path(file),
                                           std::filesystem::copy_options::overwrite_existing);
            else
                folder.write(file, std::vector<unsigned char>(image.bytes.begin(), image.bytes.end()));
        }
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
        if (dataSet) {
            camera = smgr->addCameraSceneNode(nullptr, vector3df(0, 0, 275), vector3df(0, 0, 0));
            camera->setNearValue(1.0f);
            camera->setFarValue(1000.0f);
            camera->setFOV(Camera::FovFromDegrees(60.0f));
            SceneHelper::SetCameraOrientationOfDevice(camera, 0);
        } else {
            camera = smgr->addCameraSceneNode(nullptr, vector3df(0, 0, -330), vector3df(0, 0, 0));
        }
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
    //! A card's extent on the landscape screen the player holds (pixels,
    //! origin top left): the portrait frame turned as the device is.
    core::rect<s32> onScreen(const SpinMenu& menu, int card)
    {
        // The card's picture may hang on a node below it.
        std::vector<scene::ISceneNode*> nodes{menu.GetCard(card)};
        core::aabbox3df box = nodes[0]->getTransformedBoundingBox();
        for (size_t i = 0; i < nodes.size(); ++i)
            for (scene::ISceneNode* child : nodes[i]->getChildren()) {
                nodes.push_back(child);
                box.addInternalBox(child->getTransformedBoundingBox());
            }
        core::vector3df corners[8];
        box.getEdges(corners);
        core::rect<s32> r(100000, 100000, -100000, -100000);
        for (const core::vector3df& c : corners) {
            int x = 0, y = 0;
            EXPECT_TRUE(demo_scene::project(camera, c, 320, 480, x, y));
            // x and y count from the bottom left of the portrait frame.
            const s32 lx = 480 - y, ly = 320 - x;
            r.UpperLeftCorner.X = std::min(r.UpperLeftCorner.X, lx);
            r.UpperLeftCorner.Y = std::min(r.UpperLeftCorner.Y, ly);
            r.LowerRightCorner.X = std::max(r.LowerRightCorner.X, lx);
            r.LowerRightCorner.Y = std::max(r.LowerRightCorner.Y, ly);
        }
        return r;
    }
    //! The cards' places (in their layout) at a time of the menu's timeline.
    std::vector<vector3df> placesAt(SpinMenu& menu, int clip, int32_t time)
    {
        menu.GetTimeline()->setClip(clip);
        menu.GetTimeline()->jumpTo(time);
        smgr->update(0);
        std::vector<vector3df> p;
        for (int k = 0; k < SpinMenu::CARDS; ++k)
            p.push_back(menu.GetCard(k)->getPosition());
        return p;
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
        EXPECT_EQ(s.shown(menu), (std::vector<bool>{false, false, false, true, true, false, false}));
        // Back to the first: its entries never moved, so the row keeps its two cards.
        menu.m_request = -1;
        for (int i = 0; i < 60; ++i)
            s.frame(menu);
        EXPECT_EQ(menu.GetSelectedIndex(), 0);
        EXPECT_EQ(s.shown(menu), (std::vector<bool>{false, false, false, true, true, false, false}));
        menu.SetSelectedIndex(1);
        EXPECT_EQ(menu.GetSelectedIndex(), 1);
        EXPECT_EQ(s.shown(menu), (std::vector<bool>{false, false, false, true, true, false, false}))
            << "card 4, in front, stays shown";
        menu.SetSelectedIndex(0);
        EXPECT_EQ(menu.GetSelectedIndex(), 0);

        // A single card: a drag either way over it asks for nothing.
        ASSERT_TRUE(menu.LoadAnims(FlowStage::entries(1), s.sprite));
        TouchScreenSDL touch(nullptr);
        Application::GetInstance()->m_touchScreen = &touch;
        s.draw();
        ASSERT_TRUE(demo_scene::project(s.camera, menu.GetCard(3)->getAbsolutePosition(), 320, 480, x, y));
        for (int dx : {-30, 30}) {
            touch.touchBegan(Point2D<short>(static_cast<short>(x), static_cast<short>(y)), 0);
            touch.touchMoved(Point2D<short>(static_cast<short>(x + dx), static_cast<short>(y)), 0);
            EvTouchScreenMove drag(static_cast<int16_t>(x), static_cast<int16_t>(y), 0);
            menu.onEvent(&drag, nullptr);
            EXPECT_EQ(menu.m_request, 0) << dx;
        }
        Application::GetInstance()->m_touchScreen = nullptr;
    });
}

TEST(SpinMenuFlow, TheDataSetsRowsPutTheFrontCardNearestAndStepBetweenTheirRestPlaces)
{
    if (!std::filesystem::exists(DATA + SpinMenu::s_LayoutFiles[0]))
        GTEST_SKIP() << "needs the built data set";
    inOwnProcess([] {
        FlowStage s(true);
        ASSERT_NE(s.device, nullptr);
        for (int n : {7, 4, 2}) {
            SCOPED_TRACE(n);
            SpinMenu menu(FlowStage::entries(n), s.sprite, nullptr);
            ASSERT_NE(menu.GetCard(6), nullptr) << "every layout has its seven cards";
            for (int k = 0; k < SpinMenu::CARDS; ++k)
                menu.GetCard(k)->setVisible(true);

            // At rest: card 3 in front, nearest and largest, the others
            // smaller the further they stand, in order from left to right.
            const std::vector<vector3df> rest = s.placesAt(menu, 0, 0);
            s.draw();
            std::vector<core::rect<s32>> r;
            for (int k = 0; k < SpinMenu::CARDS; ++k)
                r.push_back(s.onScreen(menu, k));
            const core::rect<s32>& front = r[3];
            for (int k = 0; k < SpinMenu::CARDS; ++k) {
                SCOPED_TRACE(k);
                EXPECT_NEAR(r[k].getCenter().Y, 160, 2);
                if (k == 3)
                    continue;
                const int out = k < 3 ? k + 1 : k - 1;
                EXPECT_LT(rest[k].Z, rest[out].Z) << "nearer the front, nearer the camera";
                EXPECT_LT(r[k].getArea(), r[out].getArea());
                EXPECT_TRUE(k < 3 ? r[k].LowerRightCorner.X <= r[out].UpperLeftCorner.X
                                  : r[k].UpperLeftCorner.X >= r[out].LowerRightCorner.X)
                    << "the cards stand apart, card 0 on the left";
            }
            // The front card between the title and the buttons, its glyph
            // cells (14 x 32 of the card picture's 128 x 128) at least 12 x 20
            // pixels; the four cards beside it that show at rest inside the
            // screen, the outer two clear of its edges, and the two beyond
            // those off it.
            EXPECT_GE(front.UpperLeftCorner.Y, 64);
            EXPECT_LE(front.LowerRightCorner.Y, 248);
            EXPECT_GE(front.getWidth() * 14 / 128, 12);
            EXPECT_GE(front.getHeight() * 32 / 128, 20);
            EXPECT_GE(r[1].UpperLeftCorner.X, 8) << "the leftmost card shown";
            EXPECT_LE(r[5].LowerRightCorner.X, 480 - 8) << "the rightmost card shown";
            EXPECT_LE(r[0].LowerRightCorner.X, 0) << "the card waiting on the left";
            EXPECT_GE(r[6].UpperLeftCorner.X, 480) << "the card waiting on the right";

            // A forward step ends with every card in its left neighbour's
            // place; a backward step starts there and ends in its own.
            const std::vector<vector3df> forwardEnd = s.placesAt(menu, 0, 500);
            const std::vector<vector3df> restClip = s.placesAt(menu, 1, 550);
            const std::vector<vector3df> backStart = s.placesAt(menu, 2, 601);
            const std::vector<vector3df> backEnd = s.placesAt(menu, 2, 1100);
            for (int k = 0; k < SpinMenu::CARDS; ++k) {
                SCOPED_TRACE(k);
                EXPECT_TRUE(restClip[k].equals(rest[k], 0.01f));
                EXPECT_TRUE(backEnd[k].equals(rest[k], 0.01f));
                EXPECT_TRUE(backStart[k].equals(forwardEnd[k], 0.01f));
                if (k > 0) {
                    EXPECT_TRUE(forwardEnd[k].equals(rest[k - 1], 0.01f));
                }
            }
            EXPECT_LT(forwardEnd[0].X, rest[0].X) << "card 0 leaves the row to the left";
            EXPECT_LT(forwardEnd[0].Z, rest[0].Z);
        }

        // A tap on a card on screen, where the player sees it, asks for the
        // steps that bring it to the front.
        UIOrientationIPhone orientation;
        Application::GetInstance()->m_orientation = &orientation;
        SpinMenu menu(FlowStage::entries(7), s.sprite, nullptr);
        menu.m_enabled = true;
        menu.SetSelectedIndex(3);
        s.frame(menu, 0);
        s.draw();
        for (int k = 1; k <= 5; ++k) {
            const core::position2d<s32> at = s.onScreen(menu, k).getCenter();
            EvTouchScreenPress release(static_cast<int16_t>(at.X), static_cast<int16_t>(at.Y), 0, false);
            menu.onEvent(&release, nullptr);
            EXPECT_EQ(menu.m_request, k - 3) << "card " << k << " at " << at.X << ", " << at.Y;
            menu.m_request = 0;
        }
        Application::GetInstance()->m_orientation = nullptr;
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
