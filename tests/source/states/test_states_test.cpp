// The development states: started by name only, the tutorial placeholder
// absorbs every engine event, the tackle bench's selection stays in range and
// plays the match's tackle tables, and the animation bench's procedures.
#include <gtest/gtest.h>

// Before the game's headers: its support code names the engine's receiver.
#include "HudSheetFixture.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/Application.h"
#include "lib/bdaewriter/Bdae.h"
#include "CNullDriver.h"
#include "states/GSAnimQTETest.h"
#include "states/GSAnimTest.h"
#include "states/GSTutorial.h"
#include "ISceneManager.h"
#include "ISceneNodeAnimator.h"
#include "states/PerfStats.h"
#include "ICameraSceneNode.h"
#include "TestDevice.h"
#include "states/TestStates.h"

namespace
{

TEST(TestStates, OnlyTheirOwnNamesMakeThem)
{
    for (const char* name : {"GSTutorial", "GSAnimTest", "GSAnimQTETest"}) {
        StateBase* s = CreateTestState(name);
        EXPECT_NE(s, nullptr) << name;
        delete s;
    }
    EXPECT_EQ(CreateTestState("GSGameplay"), nullptr);
    EXPECT_EQ(CreateTestState(""), nullptr);
    EXPECT_EQ(CreateTestState(nullptr), nullptr);
    EXPECT_EQ(PerfStats::GetInstance()->m_values[0], 2000);
    EXPECT_EQ(PerfStats::GetInstance()->m_values[6], 0);
}

TEST(TestStates, TheTutorialPlaceholderAbsorbsEveryEngineEvent)
{
    GSTutorial t;
    EXPECT_EQ(t.m_step, -1);
    // ctor is the state's own entry hook, not the C++ constructor: it moves the step from -1 to 0.
    t.ctor(nullptr);
    EXPECT_EQ(t.m_step, 0);
    vdr::SEvent e{};
    for (auto type : {vdr::EET_MOUSE_INPUT_EVENT, vdr::EET_KEY_INPUT_EVENT, vdr::EET_LOG_TEXT_EVENT}) {
        e.EventType = type;
        EXPECT_TRUE(t.OnEvent(e));
    }
}

TEST(TestStates, TheTackleBenchKeepsItsAngleWithinTwoToSixAndItsTypeWithinZeroToTen)
{
    GSAnimQTETest bench;
    EXPECT_EQ(bench.m_angle, 4);
    for (int i = 0; i < 3; ++i)
        bench.Key('6');
    EXPECT_EQ(bench.m_angle, 2) << "past 6 it wraps to 2";
    bench.Key('4');
    EXPECT_EQ(bench.m_angle, 6) << "at 1 or below it becomes 6";
    // Starting from 6, each press crosses an end: '6' takes the angle round to 2 and '4' back to
    // 6, so both wraps are tried ten times.
    for (int i = 0; i < 20; ++i) {
        bench.Key(i % 2 ? '4' : '6');
        EXPECT_GE(bench.m_angle, 2);
        EXPECT_LE(bench.m_angle, 6);
    }
    // Stepping down from type 0 wraps to 10 and flips the version; the '2' after it wraps back and
    // flips it again.
    bench.Key('8');
    EXPECT_EQ(bench.m_type, 10);
    EXPECT_EQ(bench.m_version, 1);
    bench.Key('2');
    EXPECT_EQ(bench.m_type, 0);
    EXPECT_EQ(bench.m_version, 0);
    // Eleven types make a full round, 0 up to 10 and back to 0: one wrap, so the version flips
    // once.
    for (int i = 0; i < 11; ++i)
        bench.Key('2');
    EXPECT_EQ(bench.m_type, 0);
    EXPECT_EQ(bench.m_version, 1);
    EXPECT_FALSE(bench.Key('x'));
    for (int expected : {1, 2, 0}) {
        bench.NextSlowdown();
        EXPECT_EQ(bench.m_slowdown, expected);
    }
    EXPECT_TRUE(GSAnimTest::KitOnAt(4));
    EXPECT_FALSE(GSAnimTest::KitOnAt(5));
}

TEST(TestStates, TheTackleBenchPlaysTheMatchsTablesForEveryTypeAndVersion)
{
    // type, version, angle: the attacker's and the defender's ids (outcome
    // type + 2, variant version, impact sector angle).
    const struct
    {
        // 11, 1 and 7 are the highest type, version and angle that give ids here; 12, 2 and 8 each
        // go one past and give -1 for both players. The functions thus accept more than the keys
        // can select, which is types 0 to 10 and angles 2 to 6.
        int type, version, angle;
        int16_t attacker, defender;
    } cases[] = {
        {0, 0, 2, 4393, 4392}, {0, 1, 2, 4636, 4638}, {1, 1, 5, 4635, 4634},
        {4, 0, 0, 3096, 3095}, {7, 0, 4, 3072, 3117}, {11, 1, 7, 4869, 4868},
        {12, 0, 0, -1, -1},    {3, 2, 0, -1, -1},     {3, 0, 8, -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GSAnimQTETest::AttackerAnimation(c.type, c.version, c.angle), c.attacker)
            << c.type << " v" << c.version << " @" << c.angle;
        EXPECT_EQ(GSAnimQTETest::DefenderAnimation(c.type, c.version, c.angle), c.defender)
            << c.type << " v" << c.version << " @" << c.angle;
    }
}

TEST(TestStates, EachAnimationBenchProcedureStartsByItsName)
{
    for (int i = 0; i < GSAnimTest::PROCEDURE_COUNT; ++i) {
        const GSAnimTest::Procedure& p = GSAnimTest::PROCEDURES[i];
        StateBase* s = CreateTestState((std::string("GSAnimTest:") + p.name).c_str());
        ASSERT_NE(s, nullptr) << p.name;
        // Comparing addresses shows that the state points at the table's own entry, not at a copy.
        // The unchecked cast relies on the name's prefix making a GSAnimTest.
        EXPECT_EQ(static_cast<GSAnimTest*>(s)->GetProcedure(), &p);
        delete s;
    }
    // Nothing after the colon, an unknown name and a name in lower case all fail: the name has to
    // match exactly.
    for (const char* name : {"GSAnimTest:", "GSAnimTest:TestNothing", "GSAnimTest:testcammotion"})
        EXPECT_EQ(CreateTestState(name), nullptr) << name;
}

TEST(TestStates, TheTurningCameraGoesHalfWayRoundItsTargetThenStartsAgain)
{
    vdrtest::TestDevice* device = new vdrtest::TestDevice(vdrtest::testDeviceParams());
    device->install(new vdr::video::CNullDriver(nullptr, vdr::core::dimension2d<vdr::s32>(480, 320)));
    device->createGUIAndScene();
    Application* app = Application::GetInstance();
    app->m_device = device;
    {
        // The enclosing block destroys the bench before the device is cleared from the application
        // and dropped.
        GSAnimTest bench(GSAnimTest::FindProcedure("TestCamRotation"));
        bench.ctor(nullptr);
        vdr::scene::ICameraSceneNode* camera = bench.GetCamera();
        ASSERT_NE(camera, nullptr);
        bench.TestCamRotation();
        EXPECT_EQ(camera->getPosition(), vdr::core::vector3df(0, 3000, 3000));
        // In seconds, as m_clock is: a 10 ms update adds 0.01. The loop below stops short of a
        // step that would pass the end, since that would start the turn again.
        const float total = bench.m_angleProfile.m_totalTime;
        ASSERT_GT(total, 0.0f);
        // 10 ms steps up to the end of the turn: the arm keeps its length and
        // height and has turned by the angle reached.
        while (bench.m_clock + 0.01f <= total)
            bench.TestCamRotationUpdate(10);
        // Less than one step may be left over, so the last angle is near the half turn but need
        // not reach it.
        EXPECT_GT(bench.m_lastAngle, 170.0f);
        const float a = bench.m_lastAngle * 3.14159265f / 180.0f;
        const vdr::core::vector3df at = camera->getPosition();
        // The arm starts as (0, 3000, 3000) and turns about the vertical axis: at 90 degrees it
        // would be (-3000, 3000, 0), at 180 degrees (0, 3000, -3000).
        EXPECT_NEAR(at.X, -3000.0f * std::sin(a), 1.0f);
        EXPECT_NEAR(at.Y, 3000.0f, 1e-3f);
        EXPECT_NEAR(at.Z, 3000.0f * std::cos(a), 1.0f);
        // Past the end the turn starts again from 0.
        bench.TestCamRotationUpdate(30);
        // Less than 10 ms was left, so 30 ms overshoots by more than 20. A clock under 0.02 s
        // shows that the overshoot is dropped, not carried into the new turn.
        EXPECT_LT(bench.m_clock, 0.02f);
        EXPECT_LT(bench.m_lastAngle, 5.0f);
        bench.dtor(nullptr);
    }
    // Cleared first, so that the application is not left with a pointer to a dropped device.
    app->m_device = nullptr;
    device->drop();
}

// A player scene of one node and a library of one clip that moves it.
const char* kPlayer = R"({ version "0,0,0,257"
  visualScenes [ { id "vs" name "Player" nodes [ { uid "d" name "Dummy01" rotation [0 0 0 1] scale [1 1 1] } ] } ]
  scene [ { type 6 instance { reference "#vs" } } ]
})";
// The channel finds its node by name, so "Dummy01" has to match the node in kPlayer. Its two keys,
// at times 0 and 600, span the whole clip; the six output values are three coordinates for each
// key.
const char* kClip = R"({ version "0,0,0,257"
  animations [ { id "run" channel { target "Dummy01" type 1 } samplers [ { interpolation 1 input 0 output 1 } ]
                 sources [ { count 2 values [0 600] } { count 6 values [0 0 0  0 0 100] } ] } ]
  clips [ { name "run" start 0 end 600 } ]
  visualScenes [ { id "vs" name "Clip" nodes [ { uid "d" name "Dummy01" rotation [0 0 0 1] scale [1 1 1] } ] } ]
  scene [ { type 6 instance { reference "#vs" } } ]
})";

// Copies the child list so that it can be indexed. The result is a snapshot that does not see
// nodes added later, so the test below takes it again after TestFPS. The pointers are borrowed.
std::vector<vdr::scene::ISceneNode*> childrenOf(vdr::scene::ISceneNode* node)
{
    std::vector<vdr::scene::ISceneNode*> out;
    for (vdr::scene::ISceneNode* child : node->getChildren())
        out.push_back(child);
    return out;
}

TEST(TestStates, TheBenchsPlayersLineUpThirtyCentimetresApartAndLeaveWithTheBench)
{
    Application* app = Application::GetInstance();
    HudSheet sheet;
    ASSERT_TRUE(sheet.Install(app));
    // Both files have to be in the sheet's folder before the first player is added.
    for (auto file : {std::make_pair(GSAnimTest::MODEL, kPlayer), std::make_pair("model_animation_clip.bdae", kClip)}) {
        bdae::BuiltImage image;
        std::string error;
        ASSERT_TRUE(bdae::write(file.second, image, error)) << error;
        sheet.folder.write(file.first, std::vector<unsigned char>(image.bytes.begin(), image.bytes.end()));
    }
    sheet.device->createGUIAndScene();
    vdr::scene::ISceneNode* root = sheet.device->getSceneManager()->getRootSceneNode();
    const size_t before = root->getChildren().size();
    {
        GSAnimTest bench(GSAnimTest::FindProcedure("TestFPS"));
        bench.TestFPSAddPlayer();
        bench.TestFPSAddPlayer();
        std::vector<vdr::scene::ISceneNode*> top = childrenOf(root);
        ASSERT_EQ(top.size(), before + 2);
        for (size_t i = 0; i < 2; ++i) {
            vdr::scene::ISceneNode* player = top[before + i];
            // One unit is a centimetre: the two stand at -400 and -370.
            EXPECT_EQ(player->getPosition(), vdr::core::vector3df(200, 0, -400.0f + 30.0f * i));
            // The clip's animator replaced the scene's own and was added twice.
            const auto& animators = player->getAnimators();
            ASSERT_EQ(animators.size(), 2u);
            EXPECT_EQ(*animators.begin(), *++animators.begin());
        }

        // Twenty-two more in two groups of eleven under one node; the first
        // group raised by a metre. They go on where the last one stopped.
        bench.TestFPS();
        top = childrenOf(root);
        ASSERT_EQ(top.size(), before + 3);
        const std::vector<vdr::scene::ISceneNode*> groups = childrenOf(top.back());
        ASSERT_EQ(groups.size(), 2u);
        EXPECT_EQ(groups[0]->getPosition(), vdr::core::vector3df(0, 100, 0));
        EXPECT_EQ(groups[1]->getPosition(), vdr::core::vector3df(0, 0, 0));
        const std::vector<vdr::scene::ISceneNode*> first = childrenOf(groups[0]), second = childrenOf(groups[1]);
        ASSERT_EQ(first.size(), 11u);
        ASSERT_EQ(second.size(), 11u);
        // Twenty-two players have 21 gaps: the first stands at -400 + 2 * 30 = -340 and the last
        // at -340 + 630 = 290, so the row runs on from the first group into the second.
        EXPECT_EQ(first.front()->getPosition().Z, -340.0f);
        EXPECT_EQ(second.back()->getPosition().Z, -340.0f + 21 * 30.0f);
    }
    // The bench's destructor has removed its three nodes under the root: the two single players
    // and the parent of the groups.
    EXPECT_EQ(root->getChildren().size(), before);
    sheet.Remove(app);
}

} // namespace
