// Input on the real SDL device under the test's X display, each body in its
// own process: events pushed by a replayed input script and clicks made by
// xdotool through the X server reach the touch screen, the states and the
// tilt, and the orientation turns the real driver and camera.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AccelerometerController.h"
#include "AccelerometerSDL.h"
#include "AppStandIns.h"
#include "Application.h"
#include "EventManager.h"
#include "GameEvents.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "InputScript.h"
#include "OwnProcess.h"
#include "SpriteIcon.h"
#include "StateBase.h"
#include "StateMachine.h"
#include "TestAppFolder.h"
#include "TouchScreenSDL.h"
#include "UIOrientationBase.h"
#include "vdrDevice.h"

namespace
{
using vdr::core::vector3d;

uint32_t g_now = 0;
uint32_t fakeClock()
{
    return g_now;
}
void noSleep(uint32_t) {}

//! The state on top of the stack: notes the touch events it receives and,
//! at its update, what had arrived and the touch screen's latched flags.
class TouchState : public StateBase, public IEventReceiver
{
public:
    explicit TouchState(EventManager* events) : m_events(events) { events->attach(EV_TOUCH_SCREEN_PRESS, this); }
    ~TouchState() override { m_events->detach(EV_TOUCH_SCREEN_PRESS, this); }

    void onEvent(IEvent* e, const EventManager*) override
    {
        auto* p = static_cast<EvTouchScreenPress*>(e);
        std::ostringstream s;
        s << (p->m_pressed ? "press " : "release ") << p->m_x << " " << p->m_y << " id " << p->m_touchID;
        pending.push_back(s.str());
    }
    void update(StateMachine*) override
    {
        const TouchScreenBase* touch = Application::GetInstance()->m_touchScreen;
        std::ostringstream s;
        s << "update began " << touch->m_latchedBegan << " ended " << touch->m_latchedEnded;
        for (const std::string& p : pending)
            seen.push_back(p);
        pending.clear();
        seen.push_back(s.str());
    }

    std::vector<std::string> pending, seen;

private:
    EventManager* m_events;
};

//! The device, the application on it and the main loop's pass.
class DeviceApp
{
public:
    DeviceApp()
    {
        QBXInput_Reset();
        device = vdr::createDevice(vdr::video::EDT_OGLES, vdr::core::dimension2d<vdr::s32>(320, 480), 16, false,
                                   false, false, nullptr);
        app = Application::GetInstance();
        app->m_clock = fakeClock;
        app->m_sleep = noSleep;
        if (!device)
            return;
        app->InitSDL(device);
        app->m_stateMachine = new StateMachine();
        app->RegisterForUpdate(app->m_stateMachine);
        state = new TouchState(app->m_eventManager);
        app->m_stateMachine->_pushState(state);
        app->m_loadingComplete = true;
        g_now = 1000;
        app->ComputeDt();
    }

    //! One pass of the main loop: the script's events, the pump, the frame.
    bool frame()
    {
        g_now += 16;
        QBXInput_BeginFrame();
        if (!device->run())
            return false;
        app->Update();
        return true;
    }

    void script(const std::string& text) { ASSERT_GT(QBXInput_LoadScript(text.data(), text.size()), 0); }

    vdr::VideruroDevice* device = nullptr;
    Application* app = nullptr;
    TouchState* state = nullptr;
};

TEST(InputDevice, PushedPressesOfEveryFingerReachTheTopStateAtTheNextUpdate)
{
    inOwnProcess([] {
        TestAppFolder folder;
        DeviceApp d;
        ASSERT_NE(d.device, nullptr);
        std::string s;
        // Frame 1: fingers 0 to 7 press at SDL (100 + f, 200); frame 3: they
        // all release.
        for (int f = 0; f < 8; ++f)
            s += "1 press " + std::to_string(100 + f) + " 200 1 " + std::to_string(f) + "\n";
        for (int f = 0; f < 8; ++f)
            s += "3 release " + std::to_string(100 + f) + " 200 1 " + std::to_string(f) + "\n";
        d.script(s);
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(d.frame());

        std::vector<std::string> expected = {"update began 0 ended 0"};
        for (int f = 0; f < 8; ++f)
            expected.push_back("press 200 " + std::to_string(220 - f) + " id " + std::to_string(f <= 5 ? f : 0));
        expected.push_back("update began 1 ended 0");
        expected.push_back("update began 0 ended 0");
        for (int f = 0; f < 8; ++f)
            expected.push_back("release 200 " + std::to_string(220 - f) + " id " + std::to_string(f <= 5 ? f : 0));
        expected.push_back("update began 0 ended 1");
        expected.push_back("update began 0 ended 0");
        EXPECT_EQ(d.state->seen, expected);
        EXPECT_EQ(touchNum, 0);
    });
}

TEST(InputDevice, TapLatchesBeganAndEndedForOneFrame)
{
    inOwnProcess([] {
        TestAppFolder folder;
        DeviceApp d;
        ASSERT_NE(d.device, nullptr);
        d.script("1 press 10 20 1 2\n1 release 11 21 1 2\n");
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(d.frame());
        EXPECT_EQ(d.state->seen,
                  (std::vector<std::string>{"update began 0 ended 0", "press 20 310 id 2", "release 21 309 id 2",
                                            "update began 1 ended 1", "update began 0 ended 0",
                                            "update began 0 ended 0"}));
    });
}

TEST(InputDevice, RightButtonDragTiltsTheApplicationsAccelerometer)
{
    inOwnProcess([] {
        TestAppFolder folder;
        DeviceApp d;
        ASSERT_NE(d.device, nullptr);
        // SDL button 3 at SDL (200, 100), landscape (100, 120); SDL y grows
        // with landscape x.
        d.script("1 press 200 100 3 0\n2 move 200 150 3 0\n3 move 200 250 3 0\n4 release 200 250 3 0\n");
        const AccelerometerBase* a = d.app->m_accelerometer;
        std::vector<std::vector<float>> readings;
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(d.frame());
            readings.push_back({a->m_x, a->m_y, a->m_z});
        }
        EXPECT_EQ(readings[2], (std::vector<float>{0.0f, -0.5f, -0.5f}));
        EXPECT_EQ(readings[3], (std::vector<float>{0.0f, -1.0f, 0.0f}));
        EXPECT_EQ(readings[4], (std::vector<float>{0.0f, 0.0f, -1.0f}));
        EXPECT_TRUE(d.state->pending.empty() && d.state->seen.size() == 5u) << "not a touch";
    });
}

TEST(InputDevice, ReplayedTiltGivesTheDirectionsOfTheSameReadingsFedDirectly)
{
    inOwnProcess([] {
        TestAppFolder folder;
        DeviceApp d;
        ASSERT_NE(d.device, nullptr);
        const std::vector<std::vector<float>> readings = {
            {0, -0.5f, -0.5f}, {0.2f, -0.9f, -0.1f}, {0, 0, -1}, {-0.5f, 0.3f, -0.6f}, {0.7f, -0.1f, 0.2f}};
        std::string s;
        for (std::size_t i = 0; i < readings.size(); ++i) {
            QBXInput_Line l{static_cast<int>(i + 1), QBX_INPUT_TILT, 0, 0, 0, 0, readings[i][0], readings[i][1],
                            readings[i][2]};
            char text[96];
            ASSERT_GT(QBXInput_FormatLine(&l, text, sizeof text), 0);
            s += text;
        }
        d.script(s);
        AccelerometerController replayed(d.app->m_accelerometer);
        AccelerometerBase direct;
        AccelerometerController fed(&direct);
        for (std::size_t i = 0; i <= readings.size(); ++i) {
            ASSERT_TRUE(d.frame());
            if (i >= 1)
                direct.moved(readings[i - 1][0], readings[i - 1][1], readings[i - 1][2]);
            vector3d<float> a, b;
            replayed.ControllerDirection(a);
            fed.ControllerDirection(b);
            EXPECT_EQ(a, b) << "frame " << i;
            EXPECT_EQ(d.app->m_accelerometer->m_pitch, direct.m_pitch) << "frame " << i;
        }
    });
}

TEST(InputDevice, XServerClickArrivesInLandscapeCoordinatesAndIsRecorded)
{
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is not installed (scripts/setup installs it)";
    inOwnProcess([] {
        TestAppFolder folder;
        DeviceApp d;
        ASSERT_NE(d.device, nullptr);
        const std::string record = folder.path("record.txt");
        ASSERT_TRUE(QBXInput_StartRecording(record.c_str()));
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(d.frame());
        ASSERT_EQ(std::system("xdotool mousemove 60 400 click 1"), 0);
        for (int i = 0; i < 200 && d.state->seen.size() < 8; ++i) {
            ASSERT_TRUE(d.frame());
            SDL_Delay(5);
        }
        QBXInput_StopRecording();
        std::vector<std::string> touches;
        for (const std::string& s : d.state->seen)
            if (s.rfind("update", 0) != 0)
                touches.push_back(s);
        EXPECT_EQ(touches, (std::vector<std::string>{"press 400 260 id 0", "release 400 260 id 0"}));

        std::ifstream in(record);
        std::vector<std::string> kinds;
        for (std::string line; std::getline(in, line);) {
            QBXInput_Line l;
            ASSERT_TRUE(QBXInput_ParseLine(line.data(), line.size(), &l, nullptr)) << line;
            if (l.kind != QBX_INPUT_MOVE)
                kinds.push_back(line.substr(line.find(' ') + 1));
        }
        EXPECT_EQ(kinds, (std::vector<std::string>{"press 60 400 1 0", "release 60 400 1 0"}));
    });
}

TEST(InputDevice, OrientationTurnsTheDriverAndTheActiveCamerasProjection)
{
    inOwnProcess([] {
        TestAppFolder folder;
        DeviceApp d;
        ASSERT_NE(d.device, nullptr);
        vdr::scene::ISceneManager* smgr = d.device->getSceneManager();
        vdr::video::IVideoDriver* driver = d.device->getVideoDriver();
        ASSERT_NE(smgr, nullptr);
        vdr::scene::ICameraSceneNode* camera = smgr->addCameraSceneNode();
        camera->setFOV(0.9f);
        const vdr::core::matrix4 p = camera->getProjectionMatrix();

        UIOrientationIPhone* o = d.app->m_orientation;
        for (int pass = 0; pass < 2; ++pass) {
            for (auto which : {UIOrientationBase::ORIENTATION_0, UIOrientationBase::ORIENTATION_1}) {
                SCOPED_TRACE(testing::Message() << "orientation " << which << " pass " << pass);
                o->SetUIOrientation(which);
                ASSERT_TRUE(d.frame());
                EXPECT_EQ(o->GetUIOrientation(), which);
                EXPECT_EQ(driver->getOrthoOrientation(),
                          which == UIOrientationBase::ORIENTATION_0 ? vdr::video::EOO_270 : vdr::video::EOO_90);
                const float s = which == UIOrientationBase::ORIENTATION_0 ? -1.0f : 1.0f;
                const float c = -4.371139e-8f;
                const float r[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
                vdr::core::matrix4 rm;
                rm.setM(r);
                const vdr::core::matrix4 expected = rm * p;
                const vdr::core::matrix4& got = camera->getProjectionMatrix();
                for (int i = 0; i < 16; ++i)
                    EXPECT_NEAR(got.pointer()[i], expected.pointer()[i], 1e-6f) << "element " << i;
            }
        }
        EXPECT_NE(camera->getProjectionMatrix(), p);
    });
}

class FixedTarget : public ITargetable
{
public:
    const vector3d<float>* GetPosition() const override { return &at; }
    vector3d<float> at;
};

TEST(InputDevice, TargetIconFollowsItsTargetOnTheLandscapeScreen)
{
    inOwnProcess([] {
        TestAppFolder folder;
        DeviceApp d;
        ASSERT_NE(d.device, nullptr);
        d.device->getSceneManager()->addCameraSceneNode(nullptr, vector3d<float>(0, 0, -500), vector3d<float>(0, 0, 0));
        ASSERT_TRUE(d.frame());
        FixedTarget target;
        SpriteIconTarget icon(nullptr, -1, &target, vector3d<float>(0, 0, 0));
        icon.Update(16);
        EXPECT_EQ(icon.m_pos, vdr::core::position2d<int>(240, 160)) << "the camera's target: the screen's centre";
        target.at = vector3d<float>(0, 0, -1000);
        icon.Update(16);
        EXPECT_EQ(icon.m_pos, vdr::core::position2d<int>(-10000, -10000)) << "behind the camera";
    });
}

} // namespace
