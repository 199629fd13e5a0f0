// The application shell without a device: frame times with a fake clock, the
// frame lists, the mapping of engine events to game events, the start-up
// loader one step per frame, and pause and resume.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "states/AccelerometerController.h"
#include "app/AccelerometerSDL.h"
#include "states/DPadController.h"
#include "app/TouchScreenSDL.h"
#include "app/UIOrientationBase.h"
#include "app/Vibration.h"
#include "app/Application.h"
#include "shell/ProgramLoader.h"
#include "app/EventManager.h"
#include "app/FileManager.h"
#include "app/GameEvents.h"
#include "Audio/SoundManager.h"
#include "app/IAnimatable.h"
#include "app/IDrawable.h"
#include "app/IUpdatable.h"
#include "PDL_Record.h"
#include "app/StateBase.h"
#include "app/StateMachine.h"
#include "TestAppFolder.h"
#include "vdrDevice.h"

namespace
{
using Log = std::vector<std::string>;

// Puts one space between entries and none at the ends, so {"A.u16", "B.u16"} becomes "A.u16 B.u16"
// and an empty log becomes "". Expected texts can then be written as one string.
std::string joined(const Log& log)
{
    std::string out;
    for (const std::string& s : log)
        out += (out.empty() ? "" : " ") + s;
    return out;
}

// Milliseconds that fakeClock reports. Time stands still until a test raises this value, so every
// frame time in the tests is exact. It lives at file scope because the clock hook is given a plain
// function, which cannot carry state of its own.
uint32_t g_now = 0;
uint32_t fakeClock()
{
    return g_now;
}

// The durations asked of fakeSleep, in call order. The fake returns at once, so tests can check
// how long a frame would have slept without waiting for it.
std::vector<uint32_t> g_sleeps;
void fakeSleep(uint32_t ms)
{
    g_sleeps.push_back(ms);
}

//! Writes "<name>.u<dt>" when updated and "<name>.a<dt>" when animated.
class RecFrame : public IUpdatable, public IAnimatable
{
public:
    RecFrame(const std::string& name, Log& log) : m_name(name), m_log(log) {}
    void update(double dt) override { note(".u", dt); }
    void animate(double dt) override { note(".a", dt); }

private:
    // The cast drops any fraction, so a dt of 16.0 is written as "16".
    void note(const char* what, double dt) { m_log.push_back(m_name + what + std::to_string(static_cast<int>(dt))); }

    std::string m_name;
    // A reference to a log shared with the other recorders: the order of its entries shows the
    // order of calls across objects, not just within one.
    Log& m_log;
};

//! Writes "<name>.d<layer argument>".
class RecDrawable : public IDrawable
{
public:
    RecDrawable(const std::string& name, int32_t layer, Log& log) : m_name(name), m_layer(layer), m_log(log) {}
    // The number written is the pass handed in by the caller, not m_layer. draw is const, yet it
    // may append because m_log refers to a vector outside the object.
    void draw(void* layer) const override { m_log.push_back(m_name + ".d" + std::to_string(layerOf(layer))); }
    // The drawable's own layer, which decides its place in the 2D list; it does not choose the
    // pass in which it is drawn.
    int32_t getDrawingLayer() const override { return m_layer; }

private:
    std::string m_name;
    int32_t m_layer;
    Log& m_log;
};

// A state that logs its update, sleep and wakeup calls and keeps a copy of each FrameTime it is
// given, so a test can check the values after the frames have run.
class RecState : public StateBase
{
public:
    RecState(const std::string& name, Log& log) : m_name(name), m_log(log) {}
    void update(StateMachine*, const FrameTime& frame) override
    {
        m_log.push_back(m_name + ".update");
        frames.push_back(frame);
    }
    std::vector<FrameTime> frames;
    void sleep(const StateMachine*) override { m_log.push_back(m_name + ".sleep"); }
    void wakeup(const StateMachine*) override { m_log.push_back(m_name + ".wakeup"); }

private:
    std::string m_name;
    Log& m_log;
};

//! Records every game event it receives as text.
class EventLog : public IEventReceiver
{
public:
    void onEvent(IEvent* e, const EventManager*) override
    {
        char text[96];
        switch (e->getEventID()) {
        case EV_KEYBOARD: {
            auto* k = static_cast<EvKeyboard*>(e);
            // The order is character, key, pressed, shift, control. The flags print as 1 or 0, so
            // "key 97 65 1 0 1" is a press with control held and shift up.
            std::snprintf(text, sizeof text, "key %u %d %d %d %d", k->m_char, k->m_key, k->m_pressed, k->m_shift,
                          k->m_control);
            break;
        }
        case EV_MOUSE_MOVE: {
            auto* m = static_cast<EvMouseMove*>(e);
            std::snprintf(text, sizeof text, "move %d %d", m->m_x, m->m_y);
            break;
        }
        case EV_MOUSE_BUTTON: {
            auto* b = static_cast<EvMouseButton*>(e);
            std::snprintf(text, sizeof text, "button %d %d at %d %d", b->m_button, b->m_pressed, b->m_x, b->m_y);
            break;
        }
        case EV_MOUSE_WHEEL:
            std::snprintf(text, sizeof text, "wheel %d", static_cast<EvMouseWheel*>(e)->m_wheel);
            break;
        // An event of another kind is still written down with its id, so it would show up as a
        // mismatch instead of vanishing.
        default:
            std::snprintf(text, sizeof text, "event %d", e->getEventID());
        }
        seen.push_back(text);
    }
    Log seen;
};

// Gives each test a fresh Application that runs on the fake clock and fake sleep, and one log for
// its recorders.
class ApplicationTest : public ::testing::Test
{
protected:
    ApplicationTest()
    {
        g_now = 0;
        g_sleeps.clear();
        // This flag is global and some tests end with it set. It is cleared before and after each
        // test so that the next one does not start out interrupted.
        isInterrupted = false;
        app.m_clock = fakeClock;
        app.m_sleep = fakeSleep;
        ProgramLoader::Install();
    }
    ~ApplicationTest() override
    {
        isInterrupted = false;
        // The manager is reached through a static pointer and would outlive the test that loaded
        // it. This body runs before the members are destroyed, so app and folder still exist here.
        FileManager::Destroy();
    }

    // Returns the joined log and empties it, so each expectation covers just what happened since
    // the previous call.
    std::string take()
    {
        const std::string s = joined(log);
        log.clear();
        return s;
    }

    //! Runs loading frames until loading completes; returns their number.
    int loadAll(uint32_t msPerFrame = 100)
    {
        // The limit of 100 turns a loader that never completes into a failed expectation instead
        // of an endless loop. With no table file queued, loading takes 8 frames.
        int frames = 0;
        while (!app.m_loadingComplete && frames < 100) {
            g_now += msPerFrame;
            app.Update();
            ++frames;
        }
        return frames;
    }

    // Members are built in this order and destroyed in reverse, so the folder and the log are
    // there before app is and remain until after it is gone.
    TestAppFolder folder;
    Log log;
    Application app;
};

// --- frame time ---

struct FrameTimeStep
{
    // The absolute clock reading for this step, not the time since the previous one.
    uint32_t now;
    float scale;
    // The expected real frame time, after the cap of 67 ms and before scaling.
    uint32_t dt;
    // The expected whole milliseconds after scaling, including what the carried fraction adds.
    int32_t scaled;
};

// The rows share one application and depend on each other: each starts from the last time and the
// fraction left by the row before, so they cannot be reordered or removed singly. In the row where
// the clock steps back, 100141 - 100151 wraps to 4294967286, which the cap turns into 67.
TEST_F(ApplicationTest, FrameTimeIsCappedAndScaledWithACarriedFraction)
{
    const FrameTimeStep steps[] = {
        {100000, 1.0f, 67, 67},                         // the first computation: last time 0
        {100016, 1.0f, 16, 16}, {100083, 1.0f, 67, 67}, // exactly the cap
        {100151, 1.0f, 67, 67},                         // 68 is capped
        {100141, 1.0f, 67, 67},                         // the clock steps back: a huge unsigned difference
        {100174, 0.5f, 33, 16},                         // 16.5: the half carries
        {100207, 0.5f, 33, 17}, {100240, 0.5f, 33, 16}, {100273, 0.5f, 33, 17},
        {100289, 1.0f, 16, 16}, {100299, 0.25f, 10, 2}, // 2.5
        {100309, 0.0f, 10, 0},                          // scale 0: nothing advances, the half stays
        {100319, 0.0f, 10, 0},  {100329, 0.25f, 10, 3}, // 0.5 + 2.5
    };
    for (const FrameTimeStep& s : steps) {
        SCOPED_TRACE(s.now);
        g_now = s.now;
        // The scale must be set first, because ComputeDt applies the current scale to the whole
        // span since the last reading.
        app.SetTimeScale(s.scale);
        app.ComputeDt();
        EXPECT_EQ(app.GetDt(), s.dt);
        EXPECT_EQ(app.GetDtScaled(), s.scaled);
        // The raw reading is stored even when the frame was capped, so the time cut off is dropped
        // and not made up in the next frame.
        EXPECT_EQ(app.m_lastRealTime, s.now);
        // Whole milliseconds move into the scaled time at once, leaving a remainder from 0 up to
        // but not including 1. At scale 0.5, 33 ms gives 16.5: 16 is handed out and 0.5 kept; the
        // next 16.5 makes 17 and leaves 0.
        EXPECT_GE(app.m_dtFraction, 0.0f);
        EXPECT_LT(app.m_dtFraction, 1.0f);
    }
}

TEST_F(ApplicationTest, TimeScaleZeroKeepsTheFractionUnchanged)
{
    g_now = 1000;
    // Takes up the jump from 0 to 1000 at scale 1, which leaves no fraction. The 33 ms at half
    // scale that follow then leave exactly 0.5.
    app.ComputeDt();
    app.SetTimeScale(0.5f);
    g_now += 33;
    app.ComputeDt();
    ASSERT_FLOAT_EQ(app.m_dtFraction, 0.5f);
    app.SetTimeScale(0.0f);
    // Real time goes on at 20 ms a frame while scaled time stands still. Repeating it would show a
    // fraction that drifts a little each frame.
    for (int i = 0; i < 5; ++i) {
        g_now += 20;
        app.ComputeDt();
        EXPECT_EQ(app.GetDtScaled(), 0);
        EXPECT_EQ(app.GetDt(), 20u);
        EXPECT_FLOAT_EQ(app.m_dtFraction, 0.5f);
    }
}

// --- frame lists ---

TEST_F(ApplicationTest, UpdatablesRunInRegistrationOrderAfterTheEventManager)
{
    // A new application already holds its event manager in the update list, so events are handled
    // ahead of whatever registers later.
    ASSERT_EQ(app.m_updateList.size(), 1u);
    EXPECT_EQ(app.m_updateList.front(), static_cast<IUpdatable*>(app.m_eventManager));

    RecFrame a("A", log), b("B", log), c("C", log);
    app.RegisterForUpdate(&a);
    // Null is ignored on registering and, below, on removing; neither disturbs the other entries.
    app.RegisterForUpdate(nullptr);
    app.RegisterForUpdate(&b);
    app.RegisterForAnimate(nullptr);
    app.RegisterForAnimate(&c);
    // Called directly, so the 16 is passed on without the clock or the cap. The whole update list
    // runs before the animate list.
    app._Update(16);
    EXPECT_EQ(take(), "A.u16 B.u16 C.a16");

    app.UnRegisterForUpdate(&a);
    app.UnRegisterForUpdate(nullptr);
    app.UnRegisterForAnimate(&c);
    app._Update(7);
    EXPECT_EQ(take(), "B.u7");
}

// The 2D list is drawn twice, as pass 0 and pass 2, with the 3D list as pass 1 between them. A 2D
// drawable must therefore look at the argument of draw to tell background from foreground.
TEST_F(ApplicationTest, DrawingGoesThroughTheThreeLayersInOrder)
{
    // Layer 2 registered before layer 0 ends up after it; equal layers keep
    // their registration order.
    RecDrawable top("Top", 2, log), back("Back", 0, log), back2("Back2", 0, log), d3("D3", 1, log);
    app.RegisterForDrawing2D(&top);
    app.RegisterForDrawing2D(&back);
    app.RegisterForDrawing2D(nullptr);
    app.RegisterForDrawing2D(&back2);
    app.RegisterForDrawing3D(&d3);
    app.RegisterForDrawing3D(nullptr);
    app._Draw();
    EXPECT_EQ(take(), "Back.d0 Back2.d0 Top.d0 D3.d1 Back.d2 Back2.d2 Top.d2");
}

// The 3D list, unlike the 2D one, is not sorted by drawing layer: A with layer 0 and B with layer
// 1 come out as A, B, A, the order in which they were registered.
TEST_F(ApplicationTest, ADrawableRegisteredTwiceIsDrawnTwiceAndRemovedWhole)
{
    RecDrawable a("A", 0, log), b("B", 1, log);
    app.RegisterForDrawing3D(&a);
    app.RegisterForDrawing3D(&b);
    app.RegisterForDrawing3D(&a);
    app.RegisterForDrawing2D(&a);
    app.RegisterForDrawing2D(&a);
    app._Draw();
    EXPECT_EQ(take(), "A.d0 A.d0 A.d1 B.d1 A.d1 A.d2 A.d2");

    // A single call removes both entries of A, so registrations are not counted.
    app.UnRegisterForDrawing3D(&a);
    app.UnRegisterForDrawing2D(&a);
    app.UnRegisterForDrawing2D(nullptr);
    app._Draw();
    EXPECT_EQ(take(), "B.d1");
}

// --- engine events ---

vdr::SEvent mouseEvent(int32_t code, int32_t x, int32_t y, float wheel = 0.0f)
{
    // The braces zero the fields that are not set below.
    vdr::SEvent e{};
    e.EventType = vdr::EET_MOUSE_INPUT_EVENT;
    e.MouseInput.X = x;
    e.MouseInput.Y = y;
    e.MouseInput.Wheel = wheel;
    // The code comes in as a plain number so that the case table can list the codes directly; the
    // cast turns it into the engine's type.
    e.MouseInput.Event = static_cast<vdr::EMOUSE_INPUT_EVENT>(code);
    return e;
}

struct EventCase
{
    vdr::SEvent event;
    // The expected return value of OnEvent: true means the event goes no further.
    bool absorbed;
    // The text the receiver must have logged, or "" when no game event may be raised.
    const char* raised;
};

// The receiver is checked right after OnEvent with no frame in between, so a game event left
// waiting in a queue would fail here. The NAN case matters because C++ does not define the
// conversion of NaN to an integer; the wheel value must come out as 0.
TEST_F(ApplicationTest, EngineEventsBecomeGameEventsRaisedAtOnce)
{
    vdr::SEvent key{};
    key.EventType = vdr::EET_KEY_INPUT_EVENT;
    key.KeyInput.Char = L'a';
    key.KeyInput.Key = 65;
    key.KeyInput.PressedDown = true;
    key.KeyInput.Shift = false;
    key.KeyInput.Control = true;
    // Hides the fixture's log inside this test; the receiver keeps its own list.
    vdr::SEvent log{};
    log.EventType = vdr::EET_LOG_TEXT_EVENT;
    log.LogEvent.Text = "text";
    vdr::SEvent gui{};
    gui.EventType = vdr::EET_GUI_EVENT;

    const EventCase cases[] = {
        {key, false, "key 97 65 1 0 1"},
        {mouseEvent(6, 200, 310), false, "move 200 310"},
        // Codes 0 and 3 are button 0, 2 and 5 button 1, 1 and 4 button 2;
        // 0 to 2 press, 3 to 5 release.
        {mouseEvent(0, 1, 2), false, "button 0 1 at 1 2"},
        {mouseEvent(1, 3, 4), false, "button 2 1 at 3 4"},
        {mouseEvent(2, 5, 6), false, "button 1 1 at 5 6"},
        {mouseEvent(3, 7, 8), false, "button 0 0 at 7 8"},
        {mouseEvent(4, 9, 10), false, "button 2 0 at 9 10"},
        {mouseEvent(5, 11, 12), false, "button 1 0 at 11 12"},
        // Wheel turns stop at the application; the value is truncated.
        {mouseEvent(7, 0, 0, 2.9f), true, "wheel 2"},
        {mouseEvent(7, 0, 0, -1.7f), true, "wheel -1"},
        {mouseEvent(7, 0, 0, NAN), true, "wheel 0"},
        {log, false, ""},
        {gui, false, ""},
    };
    EventLog receiver;
    for (int32_t id : {EV_KEYBOARD, EV_MOUSE_MOVE, EV_MOUSE_BUTTON, EV_MOUSE_WHEEL})
        app.m_eventManager->attach(id, &receiver);
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.raised);
        receiver.seen.clear();
        EXPECT_EQ(app.OnEvent(c.event), c.absorbed);
        EXPECT_EQ(joined(receiver.seen), c.raised);
    }
    // The receiver is a local and is destroyed before app, so the event manager must not keep a
    // pointer to it.
    for (int32_t id : {EV_KEYBOARD, EV_MOUSE_MOVE, EV_MOUSE_BUTTON, EV_MOUSE_WHEEL})
        app.m_eventManager->detach(id, &receiver);
}

// --- start-up loader ---

TEST_F(ApplicationTest, InitSDLCreatesThePlatformObjectsInUpdateOrder)
{
    // Runs before the loader so that the touch screen, accelerometer and orientation objects enter
    // the update list ahead of the state machine and the sound manager, which loading adds.
    app.InitSDL(nullptr);
    ASSERT_NE(app.m_touchScreen, nullptr);
    ASSERT_NE(app.m_accelerometer, nullptr);
    ASSERT_NE(app.m_orientation, nullptr);
    ASSERT_NE(app.m_fileSystem, nullptr);
    ASSERT_NE(app.m_vibration, nullptr);
    EXPECT_EQ(app.m_activeController, 1);
    // The cast makes both sides the same interface pointer; slot 1, the active one, holds the
    // D-pad controller.
    EXPECT_EQ(app.m_controllers[0], static_cast<IController*>(AccelerometerController::GetInstance()));
    EXPECT_EQ(app.m_controllers[1], static_cast<IController*>(DPadController::GetInstance()));

    loadAll();
    const std::vector<IUpdatable*> expected = {app.m_eventManager, app.m_touchScreen,  app.m_accelerometer,
                                               app.m_orientation,  app.m_stateMachine, SoundManager::GetInstance()};
    EXPECT_EQ(std::vector<IUpdatable*>(app.m_updateList.begin(), app.m_updateList.end()), expected);
    EXPECT_EQ(std::vector<IAnimatable*>(app.m_animateList.begin(), app.m_animateList.end()),
              std::vector<IAnimatable*>{app.m_stateMachine});
    EXPECT_EQ(std::vector<IDrawable*>(app.m_draw2DList.begin(), app.m_draw2DList.end()),
              std::vector<IDrawable*>{app.m_stateMachine});
    EXPECT_EQ(std::vector<IDrawable*>(app.m_draw3DList.begin(), app.m_draw3DList.end()),
              std::vector<IDrawable*>{app.m_stateMachine});
    // Not released by the application.
    delete app.m_vibration;
    delete app.m_orientation;
}

TEST_F(ApplicationTest, TheLoaderRunsOneStepPerFrameBehindTheLogo)
{
    // One table file queued: step 3 reads it in one frame and learns that the
    // queue is done in the next.
    folder.write("Menu_pyarray.bin", std::string());
    // The length is given because the data holds zero bytes: without it the string would end at
    // the first one and the file would be empty.
    folder.write("Res.array", std::string("\0\0\0\1\0\0\0\5a.wav\0\0\0\5a_wav", 22));

    // A snapshot taken after each frame: the loader's step counter and which objects exist by
    // then.
    struct Seen
    {
        int step;
        bool reloader, tables, machine, strings, save, complete;
    };
    std::vector<Seen> frames;
    while (!app.m_loadingComplete && frames.size() < 30) {
        g_now += 100;
        app.Update();
        frames.push_back({app.m_loaderStep, app.m_dataReloader != nullptr, app.m_dataArrays != nullptr,
                          app.m_stateMachine != nullptr, app.m_stringManager != nullptr, app.m_saveGame != nullptr,
                          app.m_loadingComplete});
    }
    // The counter after each frame. The repeated 3 is the extra frame in which the loader finds
    // its queue done, which makes 9 frames instead of 8.
    const std::vector<int> steps = {1, 2, 3, 3, 4, 5, 6, 7, 8};
    ASSERT_EQ(frames.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        const Seen& f = frames[i];
        EXPECT_EQ(f.step, steps[i]);
        // Each object must appear exactly when the counter passes its step, not sooner. With the
        // counter at 3, for example, the reloader and the tables exist but the state machine does
        // not.
        EXPECT_EQ(f.reloader, f.step > 1);
        EXPECT_EQ(f.tables, f.step > 2);
        EXPECT_EQ(f.machine, f.step > 4);
        EXPECT_EQ(f.strings, f.step > 5);
        EXPECT_EQ(f.save, f.step > 6);
        EXPECT_EQ(f.complete, f.step > 7);
    }
    // Every loading frame sleeps 100 ms; the states are not run yet.
    EXPECT_EQ(g_sleeps, std::vector<uint32_t>(steps.size(), 100));
    // Loading frames are not counted; the count begins with the first running frame.
    EXPECT_EQ(app.m_frameCount, 0);
    ASSERT_NE(FileManager::s_mgr, nullptr);
    EXPECT_EQ(FileManager::s_mgr->_GetNumMappings(), 1);

    // The first state: exactly one on the stack.
    ASSERT_NE(app.m_stateMachine, nullptr);
    // popState returns false on an empty stack, so true followed by false proves there was one
    // state. This empties the stack, so it has to come after the other checks.
    EXPECT_TRUE(app.m_stateMachine->popState());
    EXPECT_FALSE(app.m_stateMachine->popState());

    // Further loader calls do nothing.
    app.GlobalLoader();
    EXPECT_EQ(app.m_loaderStep, 8);
}

TEST_F(ApplicationTest, RunningFramesUpdateAnimateDrawAndSleepFiveMs)
{
    loadAll();
    RecState* s = new RecState("S", log);
    app.m_stateMachine->_pushState(s);
    RecFrame u("U", log);
    RecDrawable d("D", 0, log);
    app.RegisterForUpdate(&u);
    app.RegisterForDrawing2D(&d);
    // Drops the 100 ms sleeps of the loading frames so that just the running frames are compared.
    g_sleeps.clear();

    g_now += 16;
    app.Update();
    // S comes before U because the state machine registered during loading. D is a 2D drawable and
    // so is drawn in passes 0 and 2.
    EXPECT_EQ(take(), "S.update U.u16 D.d0 D.d2");
    EXPECT_EQ(app.m_frameCount, 1);
    EXPECT_EQ(g_sleeps, std::vector<uint32_t>{5});

    // With drawing off the frame still updates.
    app.m_drawEnabled = false;
    g_now += 20;
    app.Update();
    EXPECT_EQ(take(), "S.update U.u20");
    EXPECT_EQ(app.m_frameCount, 2);
    // u and d are locals that end before app does, so they are taken off its lists.
    app.UnRegisterForUpdate(&u);
    app.UnRegisterForDrawing2D(&d);
}

TEST_F(ApplicationTest, TheTopStateIsGivenBothFrameTimesTheCountAndTheRealTime)
{
    loadAll();
    RecState* s = new RecState("S", log);
    app.m_stateMachine->_pushState(s);
    app.SetTimeScale(0.5f);
    // Starts from no remainder, so two frames of 33 ms at half scale give 16 and then 17.
    app.m_dtFraction = 0.0f;
    const int32_t count = app.m_frameCount;
    for (int i = 0; i < 2; ++i) {
        g_now += 33;
        app.Update();
    }
    app.SetTimeScale(1.0f);
    ASSERT_EQ(s->frames.size(), 2u);
    const int32_t scaled[] = {16, 17};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s->frames[i].dt, 33u);
        EXPECT_EQ(s->frames[i].dtScaled, scaled[i]);
        // A state sees the count as it stood before its own frame was added, hence count for the
        // first frame and count + 1 for the second.
        EXPECT_EQ(s->frames[i].frameCounter, static_cast<uint32_t>(count) + i);
        // g_now holds the time of the second frame; the first was 33 ms earlier.
        EXPECT_EQ(s->frames[i].realTime, g_now - 33 * (1 - i));
    }
}

TEST_F(ApplicationTest, TheFirstRunningFrameDoesNotCarryTheLoadingTime)
{
    // Each loading frame takes a minute here. The first running frame must still be limited to 67
    // ms, and the one after it must measure its own 16 ms with nothing left over.
    loadAll(60000);
    g_now += 60000;
    app.Update();
    EXPECT_EQ(app.GetDt(), 67u);
    EXPECT_EQ(app.GetDtScaled(), 67);
    g_now += 16;
    app.Update();
    EXPECT_EQ(app.GetDt(), 16u);
}

TEST_F(ApplicationTest, GoingToTheBackgroundDuringLoadingWaitsForTheFirstRunningFrame)
{
    isInterrupted = true;
    const int frames = loadAll();
    // The interruption neither stops nor lengthens loading; the pause comes at the end of the
    // first running frame.
    EXPECT_EQ(frames, 8);
    EXPECT_FALSE(app.m_paused);
    app.m_stateMachine->_pushState(new RecState("S", log));
    take();
    g_now += 16;
    app.Update();
    EXPECT_EQ(take(), "S.update S.sleep");
    EXPECT_TRUE(app.m_paused);
}

TEST_F(ApplicationTest, PauseSleepsTopFirstAndResumeWakesBottomFirstWithTheGuard)
{
    loadAll();
    // Leaves just the three recorders on the stack, so the log shows the whole stack.
    app.m_stateMachine->popState(); // the first state
    app.m_stateMachine->_pushState(new RecState("A", log));
    app.m_stateMachine->_pushState(new RecState("B", log));
    app.m_stateMachine->_pushState(new RecState("C", log));
    g_sleeps.clear();
    EXPECT_EQ(app.m_resumeGuard, -1);

    // A running frame that sees the interruption runs whole, then pauses.
    isInterrupted = true;
    g_now += 16;
    app.Update();
    // Only the top state is updated, but the whole stack is put to sleep.
    EXPECT_EQ(take(), "C.update C.sleep B.sleep A.sleep");
    EXPECT_TRUE(app.m_paused);
    EXPECT_EQ(app.m_resumeGuard, 300);

    // Paused frames only sleep 100 ms.
    for (int i = 0; i < 3; ++i) {
        g_now += 100;
        app.Update();
    }
    EXPECT_EQ(take(), "");
    // Still 1, from the frame that ended in the pause: paused frames are not counted.
    EXPECT_EQ(app.m_frameCount, 1);

    // Back in the foreground: the states wake in the next frame, which runs
    // nothing else; the guard only counts down in running frames.
    isInterrupted = false;
    g_now += 100;
    app.Update();
    EXPECT_EQ(take(), "A.wakeup B.wakeup C.wakeup");
    EXPECT_FALSE(app.m_paused);
    EXPECT_EQ(app.m_resumeGuard, 300);
    // One 5 ms sleep for the running frame, then 100 ms for the three paused frames and for the
    // frame that resumes.
    EXPECT_EQ(g_sleeps, (std::vector<uint32_t>{5, 100, 100, 100, 100}));

    // Each frame takes off the capped 67 ms: 300 - 67 = 233, and so on down to 32 - 67 = -35. Once
    // below zero the guard is left alone, hence the second -35.
    const int32_t guards[] = {233, 166, 99, 32, -35, -35};
    for (int32_t expected : guards) {
        g_now += 1000; // capped at 67
        app.Update();
        EXPECT_EQ(app.m_resumeGuard, expected);
    }
    EXPECT_EQ(take(), "C.update C.update C.update C.update C.update C.update");
}

TEST_F(ApplicationTest, APauseWithoutAStateMachineOnlySetsTheFlag)
{
    app.Pause(true);
    EXPECT_TRUE(app.m_paused);
    // The guard is not armed when there are no states to put to sleep; it keeps its starting value
    // of -1.
    EXPECT_EQ(app.m_resumeGuard, -1);
    g_now += 100;
    app.Update(); // not interrupted: leaves the pause without running the loader
    EXPECT_FALSE(app.m_paused);
    EXPECT_EQ(app.m_loaderStep, 0);
    EXPECT_EQ(g_sleeps, std::vector<uint32_t>{100});
}

TEST_F(ApplicationTest, TheBannerSettingGoesToThePlatform)
{
    // The recorder is shared by the whole program, so earlier calls are cleared before the two
    // below are counted.
    PDLRecord_Reset();
    app.EnableBannerMessage(false);
    EXPECT_EQ(PDLRecord_GetState()->bannersEnabled, 0);
    app.EnableBannerMessage(true);
    EXPECT_EQ(PDLRecord_GetState()->bannersEnabled, 1);
    // Stops the test here if a call is missing, since the lines below read both records through
    // pointers.
    ASSERT_EQ(PDLRecord_GetCallCount(), 2);
    EXPECT_STREQ(PDLRecord_GetCall(0)->name, "PDL_BannerMessagesEnable");
    EXPECT_EQ(PDLRecord_GetCall(0)->value, 0);
    EXPECT_EQ(PDLRecord_GetCall(1)->value, 1);
}

} // namespace
