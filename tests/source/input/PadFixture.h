// The pad's sheets written with the data tool, and the application singleton
// driven frame by frame with a fake clock and engine mouse events.
#ifndef QBX_TESTS_PAD_FIXTURE_H_INCLUDED
#define QBX_TESTS_PAD_FIXTURE_H_INCLUDED

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Application.h"
#include "shell/ProgramLoader.h"
#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "IEventReceiver.h"
#include "lib/qbxdata_writer/SheetWriter.h"
#include "TestAppFolder.h"
#include "vdrDevice.h"

namespace padfx
{

//! A sheet of the given number of animations, each one 40 x 40 frame.
inline std::vector<uint8_t> sheet(int anims)
{
    qbxdata::SpriteSheet s;
    s.images.push_back(qbxdata::SpriteImage{});
    s.modules = {{0, 0, 0, 0, 40, 40}};
    s.frames.push_back({"", 0, 40, 0, 40, {{0, 0, 0, 0}}});
    for (int a = 0; a < anims; ++a)
        s.anims.push_back({"", {{0, 3, 0, 0, 0}}});
    std::string error;
    return qbxdata::bspriteBytes(s, error);
}

//! Writes the pad's sheet (slot 0, animations 191 and 192) and the buttons'
//! sheet (slot 1, animations 59 to 74).
inline void writeSheets(const TestAppFolder& folder)
{
    folder.write("font_med.bsprite", sheet(193));
    folder.write("maneuver_icons.bsprite", sheet(75));
}

inline uint32_t& fakeNow()
{
    static uint32_t now = 0;
    return now;
}

inline uint32_t fakeClock()
{
    return fakeNow();
}

inline void noSleep(uint32_t) {}

//! The application singleton with its platform objects, running frames
//! without a device.
class AppFrames
{
public:
    AppFrames()
    {
        app = Application::GetInstance();
        app->m_clock = fakeClock;
        app->m_sleep = noSleep;
        // Once per process: the singleton keeps its platform objects.
        ProgramLoader::Install();
        if (!app->m_touchScreen)
            app->InitSDL(nullptr);
        app->m_loadingComplete = true;
        fakeNow() = 10000;
        app->ComputeDt();
    }

    //! One running frame ms after the last.
    void frame(uint32_t ms)
    {
        fakeNow() += ms;
        app->Update();
    }

    //! An engine pointer event of the finger at landscape (x, y).
    void pointer(vdr::EMOUSE_INPUT_EVENT code, int x, int y, int finger = 0)
    {
        touchID = finger;
        vdr::SEvent e{};
        e.EventType = vdr::EET_MOUSE_INPUT_EVENT;
        e.MouseInput.Event = code;
        e.MouseInput.X = x;
        e.MouseInput.Y = y;
        e.MouseInput.touchID = finger;
        app->OnEvent(e);
    }
    void press(int x, int y, int finger = 0) { pointer(vdr::EMIE_LMOUSE_PRESSED_DOWN, x, y, finger); }
    void release(int x, int y, int finger = 0) { pointer(vdr::EMIE_LMOUSE_LEFT_UP, x, y, finger); }
    void move(int x, int y, int finger = 0) { pointer(vdr::EMIE_MOUSE_MOVED, x, y, finger); }

    Application* app;
};

} // namespace padfx

#endif
