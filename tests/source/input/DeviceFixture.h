// The real SDL device with the application singleton on it, a state on the
// stack that notes the touch events it receives, and the main loop's pass.
#ifndef QBX_TESTS_DEVICE_FIXTURE_H_INCLUDED
#define QBX_TESTS_DEVICE_FIXTURE_H_INCLUDED

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "shell/ProgramLoader.h"
#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "InputScript.h"
#include "app/StateBase.h"
#include "app/StateMachine.h"
#include "app/TouchScreenSDL.h"
#include "vdrDevice.h"

namespace devfx
{

inline uint32_t g_now = 0;
inline uint32_t fakeClock()
{
    return g_now;
}
inline void noSleep(uint32_t) {}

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
    void update(StateMachine*, const FrameTime&) override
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
        device = vdr::createDevice(vdr::video::EDT_OGLES, vdr::core::dimension2d<vdr::s32>(320, 480), 16, false, false,
                                   false, nullptr);
        app = Application::GetInstance();
        app->m_clock = fakeClock;
        app->m_sleep = noSleep;
        if (!device)
            return;
        ProgramLoader::Install();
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

} // namespace devfx

#endif
