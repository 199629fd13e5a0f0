// The movie-library stand-in on its own.
#include <cstdlib>
#include <string>

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include "CIN_Record.h"
#include "SDL_cinema.h"
#include "SdlEventQueue.h"
#include "TestAppFolder.h"

namespace
{

class CinemaTest : public SdlEventQueueTest
{
protected:
    void SetUp() override
    {
        CINRecord_Reset();
        unsetenv("QBX_CIN_LENGTH");
    }
    void TearDown() override
    {
        CINRecord_Reset();
        unsetenv("QBX_CIN_LENGTH");
        drainQueue();
    }
    TestAppFolder folder;
};

TEST_F(CinemaTest, TheLengthComesFromTheHeaderOrTheEnvironment)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* environment;
        int length;
    };
    const Case cases[] = {
        {"plain", "length 1234\n", nullptr, 1234},
        {"after other lines, with =", "QBX movie\nlength=77\n", nullptr, 77},
        {"first usable one", "lengthy\nlength: 5\n", nullptr, 5},
        {"none", "QBX movie\n", nullptr, CIN_DEFAULT_LENGTH},
        {"binary",
         std::string("\0\0\0\x18"
                     "ftypmp42",
                     12),
         nullptr, CIN_DEFAULT_LENGTH},
        {"beyond a day", "length 99999999999999999999\n", nullptr, CIN_DEFAULT_LENGTH},
        {"empty file", "", nullptr, CIN_DEFAULT_LENGTH},
        {"environment wins", "length 1234\n", "20", 20},
        {"bad environment ignored", "length 1234\n", "soon", 1234},
    };
    ASSERT_TRUE(CIN_Init());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.environment)
            setenv("QBX_CIN_LENGTH", c.environment, 1);
        else
            unsetenv("QBX_CIN_LENGTH");
        folder.write("m.m4v", c.bytes);
        EXPECT_NE(CIN_LoadCIN(folder.path("m.m4v").c_str()), 0);
        EXPECT_EQ(CINRecord_GetLength(), c.length);
    }
}

TEST_F(CinemaTest, LoadingAndPlayingFailWithoutWhatTheyNeed)
{
    folder.write("m.m4v", "length 10\n");
    const std::string movie = folder.path("m.m4v");
    EXPECT_EQ(CIN_LoadCIN(movie.c_str()), 0) << "before CIN_Init";
    EXPECT_EQ(CIN_Play(), 0);
    ASSERT_NE(CIN_Init(), 0);
    EXPECT_EQ(CIN_LoadCIN(folder.path("missing.m4v").c_str()), 0);
    EXPECT_EQ(CIN_LoadCIN(folder.dir().c_str()), 0) << "a folder";
    EXPECT_EQ(CIN_LoadCIN(nullptr), 0);
    EXPECT_EQ(CIN_Play(), 0) << "nothing loaded";
    CIN_DeInit();
    EXPECT_EQ(CINRecord_GetLength(), -1);

    CINRecord_FailInit(2);
    EXPECT_EQ(CIN_Init(), 0);
    EXPECT_EQ(CIN_Init(), 0);
    EXPECT_NE(CIN_Init(), 0);
    ASSERT_EQ(CINRecord_GetCallCount(), 11);
    EXPECT_STREQ(CINRecord_GetCall(0)->name, "CIN_LoadCIN");
    EXPECT_EQ(std::string(CINRecord_GetCall(0)->path), movie);
}

TEST_F(CinemaTest, PlayingPostsTheEndEventOnceUnlessStoppedFirst)
{
    folder.write("m.m4v", "length 30\n");
    ASSERT_NE(CIN_Init(), 0);
    ASSERT_NE(CIN_LoadCIN(folder.path("m.m4v").c_str()), 0);
    ASSERT_NE(CIN_Play(), 0);
    EXPECT_EQ(CIN_Play(), 0) << "already playing";
    SDL_Event ev;
    ASSERT_EQ(SDL_WaitEvent(&ev), 1);
    EXPECT_EQ(ev.type, CIN_EVENT_END);
    CIN_Stop();
    EXPECT_EQ(CINRecord_GetEndEvents(), 1);
    EXPECT_EQ(SDL_PollEvent(&ev), 0);

    // Stopped long before its end: joined at once, nothing posted.
    setenv("QBX_CIN_LENGTH", "60000", 1);
    ASSERT_NE(CIN_LoadCIN(folder.path("m.m4v").c_str()), 0);
    const Uint32 start = SDL_GetTicks();
    ASSERT_NE(CIN_Play(), 0);
    EXPECT_TRUE(CINRecord_IsPlaying());
    CIN_DeInit();
    EXPECT_LT(SDL_GetTicks() - start, 1000u);
    EXPECT_FALSE(CINRecord_IsPlaying());
    EXPECT_EQ(CINRecord_GetEndEvents(), 1);
    EXPECT_EQ(SDL_PollEvent(&ev), 0);
}

} // namespace
