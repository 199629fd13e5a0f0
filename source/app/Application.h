#ifndef QBX_APPLICATION_H_INCLUDED
#define QBX_APPLICATION_H_INCLUDED

#include <atomic>
#include <cstdint>
#include <list>
#include <string>

#include "FrameTime.h"
#include "IEventReceiver.h"
#include "vdrAssert.h"

class IUpdatable;
class IAnimatable;
class IDrawable;
class EventManager;
class FileSystemSDL;
class TouchScreenSDL;
class AccelerometerSDL;
class IController;
class DataReloaderManager;
class PyDataArrays;
class StateMachine;
class UIOrientationIPhone;
class VibrationBase;
class StringManager;
class SaveGame;

namespace vdr
{
class VideruroDevice;
namespace scene
{
class ISceneManager;
}
namespace video
{
class ITexture;
class IVideoDriver;
} // namespace video
} // namespace vdr

//! The game's root object: it owns the game-wide services, drives every frame
//! through its frame lists, runs the start-up loader behind the logo, measures
//! the frame time, pauses while the platform has put the game in the
//! background and turns engine input into game events. The game reaches it
//! through GetInstance(); the game's states and services read and write
//! several of its fields directly.
class Application : public vdr::IEventReceiver
{
public:
    //! The frame time never exceeds this (ms).
    static constexpr uint32_t MAX_FRAME_TIME = 67;
    //! The resume guard starts here when the game pauses (ms).
    static constexpr int32_t RESUME_GUARD = 300;
    //! The logo shown while loading.
    static constexpr const char* LOGO_TEXTURE = "tavrolin_logo.png";

    //! The one application, built on the first call.
    static Application* GetInstance();

    //! What the program above this floor gives every application: its
    //! controllers, the start-up steps behind the logo, a look at its data
    //! files at the start of each running frame, and the release of what its
    //! steps made. The shell installs it; without one the application loads
    //! nothing and has no controllers.
    class Program
    {
    public:
        virtual ~Program() = default;
        //! Fills m_controllers.
        virtual void InstallControllers(Application& app) = 0;
        //! Runs start-up step `step`; false while the step is to run again
        //! next frame or when there is no such step.
        virtual bool LoadStep(Application& app, int32_t step) = 0;
        //! Start of every running frame, before the frame time is measured.
        virtual void BeginFrame(Application& app) = 0;
        //! Releases what the steps made, while the platform objects still live.
        virtual void Release(Application& app) = 0;
    };
    //! Installs the program of every application (the one already made
    //! included); it must outlive them.
    static void SetProgram(Program* program);
    static Program* GetProgram();

    //! Creates the event manager as the first updatable. The game uses the
    //! instance of GetInstance(); tests build their own.
    Application();
    ~Application() override;

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    //! Raises the game event of an engine key or mouse event synchronously;
    //! true (absorbed) only for mouse-wheel events.
    bool OnEvent(const vdr::SEvent& event) override;

    //! Creates the platform objects and the program's controllers, then Init.
    void InitSDL(vdr::VideruroDevice* device);
    //! Takes over the caller's reference on the device, installs the
    //! application as its event receiver and loads the logo.
    void Init(vdr::VideruroDevice* device);
    //! One pass of the main loop: a loading, running or paused frame.
    void Update();
    //! Ends every state while the services they call on still live; the
    //! destructor releases the rest at process exit.
    void Quit();
    //! Every state sleeps (true) or wakes up (false).
    void Pause(bool paused);
    //! One step of the program's start-up loader.
    void GlobalLoader();
    //! Measures the frame time and the scaled frame time.
    void ComputeDt();
    //! Update list, scene update and animate list for the frame time.
    void _Update(int32_t dt);
    //! The frame last measured by ComputeDt, as it is handed down.
    FrameTime GetFrame() const
    {
        return FrameTime{m_dtScaled, m_dt, static_cast<uint32_t>(m_frameCount), m_lastRealTime};
    }
    //! The three drawing layers with the scene between them.
    void _Draw();
    //! The logo of a loading frame.
    void _DrawSplash();
    //! ComputeDt followed by _DrawSplash.
    void LoadingCallback();

    //! The unscaled frame time (ms): menus and interface timing.
    uint32_t GetDt() const { return m_dt; }
    //! The frame time times the time scale (ms): simulation and player AI.
    int32_t GetDtScaled() const { return m_dtScaled; }
    void SetTimeScale(float scale) { m_timeScale = scale; }
    void EnableBannerMessage(bool enable);

    //! Appends unless null.
    void RegisterForUpdate(IUpdatable* u);
    void RegisterForAnimate(IAnimatable* a);
    void RegisterForDrawing3D(IDrawable* d);
    //! Appends unless null, then sorts the 2D list by layer (stable).
    void RegisterForDrawing2D(IDrawable* d);
    //! Remove every entry equal to the pointer.
    void UnRegisterForUpdate(IUpdatable* u);
    void UnRegisterForAnimate(IAnimatable* a);
    void UnRegisterForDrawing2D(IDrawable* d);
    void UnRegisterForDrawing3D(IDrawable* d);

    std::list<IUpdatable*> m_updateList;
    std::list<IAnimatable*> m_animateList;
    std::list<IDrawable*> m_draw3DList;
    std::list<IDrawable*> m_draw2DList;
    EventManager* m_eventManager = nullptr;
    vdr::VideruroDevice* m_device = nullptr;
    FileSystemSDL* m_fileSystem = nullptr;
    TouchScreenSDL* m_touchScreen = nullptr;
    AccelerometerSDL* m_accelerometer = nullptr;
    int32_t m_activeController = 0;
    //! 0: the tilt controller, 1: the on-screen pad; singletons, not owned.
    IController* m_controllers[2] = {nullptr, nullptr};
    //! The controller of m_activeController, or null.
    IController* GetActiveController() const
    {
        VDR_ASSERT(m_activeController >= 0 && m_activeController < 2);
        return m_activeController >= 0 && m_activeController < 2 ? m_controllers[m_activeController] : nullptr;
    }
    DataReloaderManager* m_dataReloader = nullptr;
    PyDataArrays* m_dataArrays = nullptr;
    StateMachine* m_stateMachine = nullptr;
    //! Not released by the application.
    UIOrientationIPhone* m_orientation = nullptr;
    //! Not released by the application.
    VibrationBase* m_vibration = nullptr;
    StringManager* m_stringManager = nullptr;
    SaveGame* m_saveGame = nullptr;
    //! Off while a menu loader thread reads its movie: the state stack's
    //! draw passes then draw nothing.
    std::atomic<bool> m_bDrawEnabled{true};
    int32_t m_frameCount = 0;
    uint32_t m_lastRealTime = 0;
    uint32_t m_dt = 0;
    int32_t m_dtScaled = 0;
    float m_dtFraction = 0.0f;
    float m_timeScale = 1.0f;
    bool m_loadingComplete = false;
    //! The development state to start in place of the intro ("--test-state NAME"), or null.
    const char* m_testState = nullptr;
    int32_t m_loaderStep = 0;
    //! Cleared by the front-end menu's loader thread while it runs; running
    //! frames skip _Draw while it is false.
    std::atomic<bool> m_drawEnabled{true};
    //! Borrowed from the video driver.
    vdr::video::ITexture* m_logo = nullptr;
    bool m_paused = false;
    bool m_released = false;
    //! 300 when the game pauses, then counts down by the frame time while not
    //! negative; the pause menu ignores "Resume" while it is 0 or more.
    int32_t m_resumeGuard = -1;

    //! Writes the next frame presented, as a PNG, to `path` (scripted runs
    //! save the frames of named moments).
    void CaptureFrameAs(const std::string& path) { m_captureAs = path; }

    //! The frames QBX_SCREENSHOTS asks for: a whole decimal number from 0 to
    //! 1000 (empty: 0). Any other text (a word, a sign, "3x", "1e3", a number
    //! past 1000) gives 0 and the reason in refused; refused is empty otherwise.
    static int32_t ScreenshotCount(const char* text, std::string& refused);

    //! The real-time clock (ms) and the sleep of the main loop; tests replace
    //! them.
    uint32_t (*m_clock)() = nullptr;
    void (*m_sleep)(uint32_t ms) = nullptr;

private:
    vdr::video::IVideoDriver* driver() const;
    //! The device's scene manager, which may be missing.
    vdr::scene::ISceneManager* sceneManager() const;
    //! Writes the frame about to be presented when screenshots were asked for.
    void captureFrame(vdr::video::IVideoDriver* driver);

    //! Frames still to be written (QBX_SCREENSHOTS) and the next file number.
    int32_t m_screenshotsLeft = 0;
    int32_t m_screenshotNumber = 0;
    //! The path of the one frame asked for by CaptureFrameAs, or empty.
    std::string m_captureAs;
};

#endif
