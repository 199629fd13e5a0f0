// The GUI on the real device under Xvfb: the environment drawn with drawAll
// between beginScene2D and endScene2D on Mesa's OpenGL ES, the frame read
// back in GUI coordinates, and SDL pointer events pushed in the device's
// landscape coordinates. One device per process (see OwnProcess.h).
#ifndef QBX_TESTS_GUI_SCREEN_H_INCLUDED
#define QBX_TESTS_GUI_SCREEN_H_INCLUDED

#include <SDL/SDL.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "../gles/GlesPixelSupport.h"
#include "IGUIEnvironment.h"
#include "IGUISkin.h"
#include "IVideoDriver.h"
#include "VideruroDevice.h"

namespace guiscreen
{

using namespace vdr;
using namespace vdr::gui;

const video::SColor CLEAR(255, 40, 40, 40);

struct GuiScreen
{
    //! The game's device with the 2D screen turned as given: EOO_0 is the
    //! portrait screen of 320 by 480, EOO_270 the landscape one of 480 by 320
    //! in which the device reports the pointer.
    explicit GuiScreen(video::E_ORTHO_ORIENTATION orientation = video::EOO_0) : Orientation(orientation)
    {
        device = glpix::gameDevice();
        if (!device)
            return;
        driver = device->getVideoDriver();
        driver->setOrthoOrientation(orientation);
        env = device->getGUIEnvironment();
        // Swallow what SDL queued as the window opened.
        SDL_Delay(50);
        device->run();
    }
    ~GuiScreen()
    {
        if (device)
            device->drop();
    }

    //! Makes every colour of the skin opaque, so that pictures do not depend
    //! on how the rasteriser blends.
    static void makeOpaque(IGUISkin* skin)
    {
        for (s32 i = 0; i < EGDC_COUNT; ++i) {
            video::SColor c = skin->getColor(static_cast<EGUI_DEFAULT_COLOR>(i));
            c.setAlpha(255);
            skin->setColor(static_cast<EGUI_DEFAULT_COLOR>(i), c);
        }
    }

    //! Draws the GUI once and returns the frame in GUI coordinates.
    glpix::Frame draw()
    {
        driver->beginScene(true, true, CLEAR);
        driver->beginScene2D();
        env->drawAll();
        driver->endScene2D();
        glpix::Frame gl = glpix::readFrame();
        driver->endScene();
        if (Orientation == video::EOO_0)
            return gl;
        // Landscape: GUI (x, y) is GL pixel (319 - y, 479 - x).
        glpix::Frame f;
        f.Width = 480;
        f.Height = 320;
        f.Rgba.resize(gl.Rgba.size());
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 480; ++x)
                std::memcpy(&f.Rgba[(static_cast<size_t>(y) * 480 + x) * 4], gl.at(319 - y, x), 4);
        return f;
    }

    //! Pushes a pointer event at GUI (x, y) of the landscape screen.
    static void pointer(Uint8 type, int x, int y)
    {
        SDL_Event e;
        std::memset(&e, 0, sizeof(e));
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<Uint16>(320 - y);
            e.motion.y = static_cast<Uint16>(x);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = static_cast<Uint16>(320 - y);
            e.button.y = static_cast<Uint16>(x);
        }
        SDL_PushEvent(&e);
    }

    //! Runs the device and draws until done says so (about a second at
    //! most), then lets late events arrive and moves the X pointer out of
    //! the corner where the next tests open their windows.
    void pumpXInputUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 200 && !done(); ++i) {
            device->run();
            draw();
            SDL_Delay(5);
        }
        for (int i = 0; i < 10; ++i)
            device->run();
        EXPECT_EQ(std::system("xdotool mousemove 1000 700"), 0);
    }

    video::E_ORTHO_ORIENTATION Orientation;
    VideruroDevice* device = nullptr;
    video::IVideoDriver* driver = nullptr;
    IGUIEnvironment* env = nullptr;
};

//! Builds a GUI in an opaque skin of the type on a fresh device and compares
//! the frame with the reference picture of tests/data/gui.
inline void expectLooksLike(EGUI_SKIN_TYPE type, const char* reference,
                            const std::function<void(IGUIEnvironment*)>& build)
{
    inOwnProcess([type, reference, build] {
        GuiScreen s;
        ASSERT_NE(s.env, nullptr);
        IGUISkin* skin = s.env->createSkin(type);
        GuiScreen::makeOpaque(skin);
        s.env->setSkin(skin);
        skin->drop();
        build(s.env);
        glpix::expectMatchesReference(s.draw(), reference, 12, "gui");
    });
}

} // namespace guiscreen

#endif
