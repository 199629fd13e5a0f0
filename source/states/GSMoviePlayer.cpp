#include "GSMoviePlayer.h"

#include <cstdio>
#include <cstring>

#include <GLES/gl.h>
#include <SDL/SDL.h>

#include "app/program/AppPath.h"
#include "app/Application.h"
#include "GSSplash.h"
#include "IVideoDriver.h"
#include "app/program/Memory.h"
#include "SDL_cinema.h"
#include "app/StateMachine.h"
#include "app/TouchScreenSDL.h"
#include "VideruroDevice.h"

namespace
{

// SDL 1.2's mouse-button-pressed event: a tap on the touch screen.
constexpr Uint8 EVENT_TAP = SDL_MOUSEBUTTONDOWN;
static_assert(SDL_MOUSEBUTTONDOWN == 5 && SDL_USEREVENT == CIN_EVENT_END, "the event types the movie waits for");

} // namespace

GSMoviePlayer::GSMoviePlayer() : m_movieName("intro.m4v") {}

void GSMoviePlayer::setMovie(const char*) {}

void GSMoviePlayer::blackFrame()
{
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Presented through the device's own swap.
    vdr::VideruroDevice* device = Application::GetInstance()->m_device;
    vdr::video::IVideoDriver* driver = device ? device->getVideoDriver() : nullptr;
    if (driver)
        driver->endScene();
}

bool GSMoviePlayer::waitForEnd()
{
    bool quit = false;
    for (;;) {
        glFlush();
        glFinish();
        blackFrame();
        SDL_Event ev;
        if (!SDL_WaitEvent(&ev))
            return quit; // no event queue: nothing can end the movie later either
        bool ended = false;
        do {
            if (ev.type == EVENT_TAP || ev.type == CIN_EVENT_END)
                ended = true;
            else if (ev.type == SDL_QUIT)
                ended = quit = true;
        } while (SDL_PollEvent(&ev));
        if (ended)
            return quit;
    }
}

void GSMoviePlayer::update(StateMachine* sm, const FrameTime&)
{
    blackFrame();
    blackFrame();

    bool quit = false;
    if (!CIN_Init()) {
        std::puts("can't init");
        std::fflush(stdout);
        // A library that never starts would leave the screen black for ever.
        if (++m_initFailures < MAX_INIT_FAILURES)
            return;
    } else {
        char path[PATH_SIZE];
        const int n = std::snprintf(path, sizeof(path), "%s%s", g_appPath, m_movieName);
        // A path cut by the buffer would name another file: no movie.
        if (n >= 0 && n < PATH_SIZE && CIN_LoadCIN(path)) {
            CIN_Play();
            quit = waitForEnd();
            CIN_Stop();
        }
        CIN_DeInit();
    }

    // The tap that ended the movie is not for the next state.
    TouchScreenSDL* touch = Application::GetInstance()->m_touchScreen;
    if (touch)
        touch->clear();
    // The movie swallowed the quit request: hand it on so that the game ends.
    if (quit) {
        SDL_Event ev;
        std::memset(&ev, 0, sizeof(ev));
        ev.type = SDL_QUIT;
        SDL_PushEvent(&ev);
    }
    sm->_switchState(gameNew<GSSplash>());
}
