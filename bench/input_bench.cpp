// Pointer input of one frame: 1,000 engine mouse moves of a finger holding
// the on-screen pad go through Application::OnEvent to the touch screen,
// which queues a touch event for each; the frame's update delivers them to
// the pad (as the match state hands them on) and updates the pad. The floor
// raises the same 1,000 mouse events through an event manager to a receiver
// that does nothing. Prints the time per event of both, the allocations per
// event of the project's path, and from nine repetitions of the two timed in
// turn the line
//   ratio input_events <project time / floor time> (goal 4)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "../tests/engine/scene/AllocationCounter.h"
#include "alternate.h"
#include "ratio.h"
#include "app/Application.h"
#include "shell/ProgramLoader.h"
#include "states/DPadController.h"
#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "IEventReceiver.h"
#include "vdrDevice.h"

namespace
{
constexpr int EVENTS_PER_FRAME = 1000;
constexpr int32_t FRAME_MS = 16;

uint32_t g_now = 0;
uint32_t fakeClock()
{
    return g_now;
}
void noSleep(uint32_t) {}

//! Hands touch events to the active controller, as the match state does.
class PadFeed : public IEventReceiver
{
public:
    void onEvent(IEvent* e, const EventManager* m) override { controller->Event(e, m); }
    IController* controller = DPadController::GetInstance();
};

class NoReceiver : public IEventReceiver
{
public:
    void onEvent(IEvent*, const EventManager*) override {}
};

vdr::SEvent mouse(vdr::EMOUSE_INPUT_EVENT code, int x, int y)
{
    vdr::SEvent e{};
    e.EventType = vdr::EET_MOUSE_INPUT_EVENT;
    e.MouseInput.Event = code;
    e.MouseInput.X = x;
    e.MouseInput.Y = y;
    return e;
}

//! The application with the pad loaded (its sheets missing: empty sheets)
//! and held by finger 0 in the middle of the band.
struct PadApp
{
    PadApp()
    {
        app = Application::GetInstance();
        app->m_clock = fakeClock;
        app->m_sleep = noSleep;
        ProgramLoader::Install();
        app->InitSDL(nullptr);
        app->m_loadingComplete = true;
        app->m_eventManager->attach(EV_TOUCH_SCREEN_PRESS, &feed);
        app->m_eventManager->attach(EV_TOUCH_SCREEN_MOVE, &feed);
        DPadController* pad = DPadController::GetInstance();
        pad->Load();
        pad->SetInternDPadVisibility(true);
        app->RegisterForUpdate(pad);
        touchID = 0;
        app->OnEvent(mouse(vdr::EMIE_LMOUSE_PRESSED_DOWN, 120, 200));
        for (int i = 0; i < 20; ++i)
            frame();
    }

    void frame()
    {
        for (int i = 0; i < EVENTS_PER_FRAME; ++i)
            app->OnEvent(mouse(vdr::EMIE_MOUSE_MOVED, 100 + (i & 63), 150 + (i & 31)));
        g_now += FRAME_MS;
        app->ComputeDt();
        app->_Update(static_cast<int32_t>(app->GetDt()));
    }

    Application* app;
    PadFeed feed;
};

PadApp& padApp()
{
    static PadApp p;
    return p;
}

//! The floor: the same mouse moves raised through an event manager of its
//! own to a receiver that does nothing, and its update pass.
struct Floor
{
    Floor()
    {
        events.attach(EV_MOUSE_MOVE, &none);
        events.attach(EV_MOUSE_BUTTON, &none);
    }

    void frame()
    {
        for (int i = 0; i < EVENTS_PER_FRAME; ++i) {
            EvMouseMove e(static_cast<int16_t>(100 + (i & 63)), static_cast<int16_t>(150 + (i & 31)));
            events.raise(e);
        }
        events.update(FRAME_MS);
    }

    EventManager events;
    NoReceiver none;
};

// Project and floor take turns frame by frame, so that both see the same
// load of the machine: run one after the other, either moved with it by more
// than the goal's margin.
void Input_Events(benchmark::State& state)
{
    PadApp& p = padApp();
    Floor floor;
    floor.frame();
    qbxbench::time_alternately(
        state, [&] { p.frame(); }, [&] { floor.frame(); }, "floor", 1e9 / EVENTS_PER_FRAME, "ns_per_event");
    if (!DPadController::GetInstance()->IsDPadPress())
        state.SkipWithError("the pad is not held");
    const long allocations = alloc_count::during([&] { p.frame(); });
    state.counters["allocs_per_event"] = static_cast<double>(allocations) / EVENTS_PER_FRAME;
    state.SetItemsProcessed(state.iterations() * EVENTS_PER_FRAME);
}
BENCHMARK(Input_Events)->Repetitions(9);

QBX_RATIO_COUNTER("input_events", "Input_Events/repeats:9", "ours/floor", 4);

} // namespace
