/*
 * Owns the services and the lists of registered objects, and runs one frame per call of Update.
 * InitSDL creates the services, lets the installed Program add its controllers and then binds the
 * device, so SetProgram has to come first. While loading is incomplete a frame shows the splash
 * and gives the Program one load step; after that it updates, animates and draws the registered
 * objects. Device input enters through OnEvent and goes on as events raised on the event manager.
 */
#include "Application.h"

#include <GLES/gl.h>
#include <SDL/SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "AccelerometerSDL.h"
#include "EventManager.h"
#include "FileSystemSDL.h"
#include "Logs.h"
#include "GameEvents.h"
#include "IAnimatable.h"
#include "IDrawable.h"
#include "IUpdatable.h"
#include "app/program/Memory.h"
#include "PDL.h"
#include "StateMachine.h"
#include "TouchScreenSDL.h"
#include "UIOrientationBase.h"
#include "Vibration.h"
#include "VideruroDevice.h"
#include "vdrDevice.h"
#include "vdrTimer.h"

namespace
{
//! Sleep of a loading or paused frame and of a running frame (ms).
constexpr uint32_t IDLE_FRAME_SLEEP = 100;
constexpr uint32_t RUNNING_FRAME_SLEEP = 5;
//! Most frames QBX_SCREENSHOTS may ask for.
constexpr long MAX_SCREENSHOTS = 1000;

void sdlSleep(uint32_t ms)
{
    SDL_Delay(ms);
}

template <class T>
void deleteAndClear(T*& p)
{
    delete p;
    p = nullptr;
}

// Null is ignored but duplicates are kept: an object registered twice is called twice a frame, and
// removeAll takes out both entries.
template <class T>
void appendUnlessNull(std::list<T*>& list, T* item)
{
    if (item)
        list.push_back(item);
}

template <class T>
void removeAll(std::list<T*>& list, T* item)
{
    if (item)
        list.remove(item);
}

//! The button (0 left, 1 middle, 2 right) of the engine's press and release
//! codes 0 to 5: the device gives codes 1 and 4 for the physical middle button
//! and 2 and 5 for the physical right one.
int32_t buttonOfCode(int32_t code)
{
    // The index is not checked here; OnEvent passes on only the press and release codes.
    static const int32_t BUTTONS[] = {0, 2, 1, 0, 2, 1};
    return BUTTONS[code];
}
} // namespace

namespace
{
// Not owned: the application calls Release on it at the end but does not delete it.
Application::Program* s_program = nullptr;
}

void Application::SetProgram(Program* program)
{
    s_program = program;
}

Application::Program* Application::GetProgram()
{
    return s_program;
}

Application* Application::GetInstance()
{
    static Application instance;
    return &instance;
}

Application::Application() : m_clock(&vdr::os::Timer::getRealTime), m_sleep(&sdlSleep)
{
    // Created first because the touch screen and the accelerometer take it in their constructors.
    // It also heads the update list, so it is updated before all other entries.
    m_eventManager = gameNew<EventManager>();
    appendUnlessNull<IUpdatable>(m_updateList, m_eventManager);
}

Application::~Application()
{
    if (m_released)
        return;
    // The program releases its part while the state machine, the services and the device still
    // exist.
    if (Program* program = GetProgram())
        program->Release(*this);
    deleteAndClear(m_stateMachine);
    deleteAndClear(m_accelerometer);
    deleteAndClear(m_touchScreen);
    deleteAndClear(m_fileSystem);
    if (m_device) {
        m_device->drop();
        m_device = nullptr;
    }
    m_logo = nullptr;
    // Deleted after the accelerometer, whose destructor still detaches itself from this manager.
    deleteAndClear(m_eventManager);
    m_released = true;
    m_updateList.clear();
    m_animateList.clear();
    m_draw3DList.clear();
    m_draw2DList.clear();
}

void Application::InitSDL(vdr::VideruroDevice* device)
{
    m_orientation = gameNew<UIOrientationIPhone>();
    m_fileSystem = gameNew<FileSystemSDL>();
    m_touchScreen = gameNew<TouchScreenSDL>(m_eventManager);
    m_accelerometer = gameNew<AccelerometerSDL>(m_eventManager);
    m_vibration = gameNew<VibrationWin32>();

    m_activeController = 1;
    if (Program* program = GetProgram())
        program->InstallControllers(*this);

    // Appended after InstallControllers, so whatever the program registers for updates there runs
    // ahead of these three.
    appendUnlessNull<IUpdatable>(m_updateList, m_touchScreen);
    appendUnlessNull<IUpdatable>(m_updateList, m_accelerometer);
    appendUnlessNull<IUpdatable>(m_updateList, m_orientation);

    Init(device);
}

void Application::Init(vdr::VideruroDevice* device)
{
    m_device = device;
    // Without a device the setup ends here; driver() and sceneManager() then return null, which
    // their callers test for.
    if (!m_device)
        return;
    if (m_fileSystem && m_device->getFileSystem())
        m_device->getFileSystem()->changeWorkingDirectoryTo(m_fileSystem->getResourcesPath());
    m_device->setEventReceiver(this);

    vdr::video::IVideoDriver* drv = driver();
    if (drv)
        drv->setOption(vdr::video::EDO_DYNAMIC_BATCHING, true);
    if (m_device->getTimer())
        std::srand(m_device->getTimer()->getRealTime());
    if (drv) {
        m_logo = drv->getTexture(LOGO_TEXTURE);
        if (m_logo) {
            m_logo->setMinFilter(vdr::video::ETFT_NEAREST);
            m_logo->setMagFilter(vdr::video::ETFT_NEAREST);
        }
    }

    // Development aid of scripts/run: QBX_SCREENSHOTS=n writes the first n
    // frames beside the executable.
    if (const char* n = std::getenv("QBX_SCREENSHOTS")) {
        std::string refused;
        m_screenshotsLeft = ScreenshotCount(n, refused);
        if (!refused.empty())
            Logs::warning(refused.c_str());
    }
}

int32_t Application::ScreenshotCount(const char* text, std::string& refused)
{
    refused.clear();
    // A missing or empty text means no screenshots and is not reported as refused.
    if (!text || !*text)
        return 0;
    // Digits alone: strtol would take "3x" for 3 and "1e3" for 1 (and a
    // number past the range saturates, far above it).
    long count = -1;
    // The count stays -1 when any other character occurs, so "3x" and the too large "1001" end in
    // the same refusal below.
    if (std::strspn(text, "0123456789") == std::strlen(text))
        count = std::strtol(text, nullptr, 10);
    if (count >= 0 && count <= MAX_SCREENSHOTS)
        return static_cast<int32_t>(count);
    refused = std::string("QBX_SCREENSHOTS takes a whole number of frames from 0 to ") +
              std::to_string(MAX_SCREENSHOTS) + ", not '" + text + "': no frame is written";
    return 0;
}

vdr::video::IVideoDriver* Application::driver() const
{
    return m_device ? m_device->getVideoDriver() : nullptr;
}

vdr::scene::ISceneManager* Application::sceneManager() const
{
    return m_device ? m_device->getSceneManager() : nullptr;
}

void Application::Quit()
{
    // The states end while the services their ends call on still live; the
    // destructor, at process exit, comes after those services are gone.
    if (m_stateMachine)
        m_stateMachine->clear();
}

void Application::EnableBannerMessage(bool enable)
{
    PDL_BannerMessagesEnable(enable ? 1 : 0);
}

void Application::ComputeDt()
{
    const uint32_t now = m_clock();
    // Unsigned subtraction stays right when the millisecond counter wraps: from 4294967290 to 5 it
    // gives 11.
    uint32_t dt = now - m_lastRealTime;
    // After a long stall the game advances by the cap alone and the rest of the time is dropped.
    if (dt > MAX_FRAME_TIME)
        dt = MAX_FRAME_TIME;
    m_lastRealTime = now;
    m_dt = dt;

    // What the conversion to whole milliseconds leaves over is carried into the next frame. At
    // scale 0.5 two frames of 5 ms add 2.5 each and together hand out exactly 5.
    m_dtFraction += static_cast<float>(dt) * m_timeScale;
    m_dtScaled = vdr::core::sat_cast<int32_t>(m_dtFraction);
    m_dtFraction -= static_cast<float>(m_dtScaled);
}

void Application::Pause(bool paused)
{
    if (m_stateMachine) {
        if (paused) {
            m_stateMachine->sleep();
            // Set on pausing but counted down only in running frames, so the guard still has its
            // full length when play resumes.
            m_resumeGuard = RESUME_GUARD;
        } else {
            m_stateMachine->wakeup();
        }
    }
    m_paused = paused;
}

void Application::Update()
{
    if (m_paused) {
        // Even the call that ends the pause sleeps and returns; the next call runs the first real
        // frame.
        if (!isInterrupted)
            Pause(false);
        m_sleep(IDLE_FRAME_SLEEP);
        return;
    }

    // Without a driver there is no GL context either: such a device (driver
    // type 0) runs the frame logic and draws nothing.
    vdr::video::IVideoDriver* drv = driver();
    if (drv) {
        // glClear obeys the colour mask, and the previous frame left alpha masked out, so all
        // channels are enabled before clearing.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // With alpha writes off, drawing under this mask leaves the cleared alpha of 1 in place.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    }

    if (!m_loadingComplete) {
        LoadingCallback();
        GlobalLoader();
        captureFrame(drv);
        if (drv)
            drv->endScene();
        m_sleep(IDLE_FRAME_SLEEP);
        return;
    }

    if (Program* program = GetProgram())
        program->BeginFrame(*this);
    ComputeDt();
    _Update(static_cast<int32_t>(m_dt));
    ++m_frameCount;
    // This flag skips the whole drawing step, the scene included; m_bDrawEnabled, tested inside
    // _Draw, holds back only the registered drawables.
    if (m_drawEnabled.load(std::memory_order_acquire))
        _Draw();
    // Runs down until it first falls below zero and then stays there.
    if (m_resumeGuard >= 0)
        m_resumeGuard -= static_cast<int32_t>(m_dt);
    captureFrame(drv);
    if (drv)
        drv->endScene();
    m_sleep(RUNNING_FRAME_SLEEP);
    // Tested at the end, so the frame is finished and shown before the states are put to sleep.
    if (isInterrupted)
        Pause(true);
}

void Application::_Update(int32_t dt)
{
    FrameTime frame = GetFrame();
    frame.dt = static_cast<uint32_t>(dt);
    // An object must not unregister itself from within updateFrame, because the loop would step on
    // from an erased list node. Appending is fine, and a new entry is still reached in this pass.
    for (IUpdatable* u : m_updateList)
        u->updateFrame(frame);
    if (vdr::scene::ISceneManager* smgr = sceneManager())
        smgr->update(static_cast<vdr::f32>(dt), false);
    for (IAnimatable* a : m_animateList)
        a->animate(static_cast<double>(dt));
}

void Application::_Draw()
{
    vdr::video::IVideoDriver* drv = driver();
    // The 2D list is walked twice a frame, with layer 0 before the scene and layer 2 after it, so
    // one object can draw both behind and in front of the 3D content; the layer argument tells it
    // which pass is running.
    auto draw2D = [this, drv](int32_t layer) {
        if (drv)
            drv->beginScene2D(true);
        if (m_bDrawEnabled.load(std::memory_order_acquire))
            for (IDrawable* d : m_draw2DList)
                d->draw(IDrawable::layerArg(layer));
        if (drv)
            drv->endScene2D();
    };

    draw2D(0);
    if (vdr::scene::ISceneManager* smgr = sceneManager())
        smgr->drawAll(nullptr);
    if (m_bDrawEnabled.load(std::memory_order_acquire))
        for (IDrawable* d : m_draw3DList)
            d->draw(IDrawable::layerArg(1));
    draw2D(2);
}

void Application::_DrawSplash()
{
    vdr::video::IVideoDriver* drv = driver();
    if (!drv)
        return;
    drv->beginScene2D(true);
    drv->draw2DImage(m_logo, vdr::core::position2d<vdr::s32>(0, 0));
    drv->endScene2D();
}

void Application::LoadingCallback()
{
    // Keeps the clock current while loading, so the first running frame is measured from the last
    // loading frame and not from the start of the load.
    ComputeDt();
    _DrawSplash();
}

void Application::GlobalLoader()
{
    Program* program = GetProgram();
    // The step advances only when LoadStep returns true; otherwise the same step is called again
    // next frame.
    if (program && program->LoadStep(*this, m_loaderStep))
        ++m_loaderStep;
}

bool Application::OnEvent(const vdr::SEvent& event)
{
    if (!m_eventManager)
        return false;
    if (event.EventType == vdr::EET_KEY_INPUT_EVENT) {
        const vdr::SEvent::SKeyInput& k = event.KeyInput;
        EvKeyboard ev(static_cast<uint32_t>(k.Char), k.Key, k.PressedDown, k.Shift, k.Control);
        m_eventManager->raise(ev);
        return false;
    }
    if (event.EventType != vdr::EET_MOUSE_INPUT_EVENT)
        return false;

    const vdr::SEvent::SMouseInput& m = event.MouseInput;
    const int32_t code = static_cast<int32_t>(m.Event);
    const int16_t x = static_cast<int16_t>(m.X);
    const int16_t y = static_cast<int16_t>(m.Y);
    if (code == vdr::EMIE_MOUSE_MOVED) {
        EvMouseMove ev(x, y);
        m_eventManager->raise(ev);
        return false;
    }
    if (code == vdr::EMIE_MOUSE_WHEEL) {
        EvMouseWheel ev(vdr::core::sat_cast<int32_t>(m.Wheel));
        m_eventManager->raise(ev);
        // The wheel is the one event answered with true; keys, moves and buttons are raised too
        // but return false.
        return true;
    }
    if (code >= vdr::EMIE_LMOUSE_PRESSED_DOWN && code <= vdr::EMIE_MMOUSE_LEFT_UP) {
        // Press codes come before release codes, so one comparison gives the pressed flag: code 4
        // becomes button 2, released.
        EvMouseButton ev(buttonOfCode(code), code <= vdr::EMIE_MMOUSE_PRESSED_DOWN, x, y);
        m_eventManager->raise(ev);
    }
    return false;
}

void Application::RegisterForUpdate(IUpdatable* u)
{
    appendUnlessNull(m_updateList, u);
}

void Application::RegisterForAnimate(IAnimatable* a)
{
    appendUnlessNull(m_animateList, a);
}

void Application::RegisterForDrawing3D(IDrawable* d)
{
    appendUnlessNull(m_draw3DList, d);
}

void Application::RegisterForDrawing2D(IDrawable* d)
{
    if (!d)
        return;
    m_draw2DList.push_back(d);
    // std::list::sort is stable, so objects that compare equal keep their order of registration.
    // The list is sorted only here; a later change to what comp compares takes effect at the next
    // registration.
    m_draw2DList.sort(&IDrawable::comp);
}

void Application::UnRegisterForUpdate(IUpdatable* u)
{
    removeAll(m_updateList, u);
}

void Application::UnRegisterForAnimate(IAnimatable* a)
{
    removeAll(m_animateList, a);
}

void Application::UnRegisterForDrawing2D(IDrawable* d)
{
    removeAll(m_draw2DList, d);
}

void Application::UnRegisterForDrawing3D(IDrawable* d)
{
    removeAll(m_draw3DList, d);
}

void Application::captureFrame(vdr::video::IVideoDriver* drv)
{
    if (!drv || (m_screenshotsLeft <= 0 && m_captureAs.empty()))
        return;
    // Read before endScene: after the swap the back buffer is undefined.
    vdr::video::IImage* image = drv->createScreenShot();
    if (!image)
        return;
    if (!m_captureAs.empty()) {
        if (!drv->writeImageToFile(image, m_captureAs.c_str()))
            Logs::error(("the frame could not be written to " + m_captureAs).c_str());
        // Cleared even when writing failed, so a named capture is tried for one frame only.
        m_captureAs.clear();
    }
    if (m_screenshotsLeft > 0) {
        // Counted down whether or not the file gets written, so a failing disk cannot keep the
        // capture running.
        --m_screenshotsLeft;
        char name[32];
        std::snprintf(name, sizeof(name), "screenshot-%03d.png", static_cast<int>(m_screenshotNumber++));
        drv->writeImageToFile(image, name);
    }
    // Gives back the reference that createScreenShot handed over; one image serves both the named
    // and the numbered file.
    image->drop();
}
