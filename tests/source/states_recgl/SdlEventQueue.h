#ifndef QBX_TESTS_SDL_EVENT_QUEUE_H_INCLUDED
#define QBX_TESTS_SDL_EVENT_QUEUE_H_INCLUDED

#include <cstdlib>
#include <vector>

#include <SDL/SDL.h>
#include <gtest/gtest.h>

//! SDL's event queue without a window: the dummy video driver's, for the
//! life of a test suite.
class SdlEventQueueTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_Quit(); }

    //! Empties the queue; the types of what it held, oldest first.
    static std::vector<Uint8> drainQueue()
    {
        std::vector<Uint8> types;
        SDL_Event ev;
        while (SDL_PollEvent(&ev))
            types.push_back(ev.type);
        return types;
    }
};

#endif
