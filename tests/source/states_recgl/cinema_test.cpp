// The movie-library stand-in on its own, over SDL's dummy video driver's
// event queue (its window is tried in states_x11).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include "CIN_Record.h"
#include "SDL_cinema.h"
#include "SdlEventQueue.h"
#include "TestAppFolder.h"
#include "TestMovies.h"

namespace
{

using Clock = std::chrono::steady_clock;

// Whole milliseconds since start, cut off rather than rounded. The steady clock is not moved by
// changes of the system time, so the bounds below hold on any machine.
long msSince(Clock::time_point start)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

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
        // The queue lives as long as the suite, so an end event left here would be met by the next
        // test.
        drainQueue();
    }
    TestAppFolder folder;
};

TEST_F(CinemaTest, TheLengthIsTheMoviesOwnUnlessTheEnvironmentSetsOne)
{
    // The movies are made to measure here, so without the tools there is nothing to load.
    if (!haveFfmpeg())
        GTEST_SKIP() << "needs ffmpeg and ffprobe (scripts/setup)";
    // A value that is no whole number of ms within a day is said, once, and
    // the movie's own length kept (not its leading digits, nor none).
    struct Case
    {
        int frames;
        int rate;
        const char* environment;
        int length;
        bool said;
    };
    // Without a usable setting the length is frames divided by rate: 3 frames at 4 a second are
    // 750 ms, 30 at 25 are 1200 and 5 at 10 are 500. "0" is a valid setting and not the same as
    // none. 86400001 is one past the limit, and the twenty nines do not fit 64 bits.
    const Case cases[] = {
        {3, 4, nullptr, 750, false},    {30, 25, nullptr, 1200, false},
        {5, 10, "20", 20, false},       {5, 10, "0", 0, false},
        {5, 10, "soon", 500, true},     {5, 10, "1e3", 500, true},
        {5, 10, "3x", 500, true},       {5, 10, "-1", 500, true},
        {5, 10, "86400001", 500, true}, {5, 10, "99999999999999999999", 500, true},
    };
    ASSERT_TRUE(CIN_Init());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frames) + " frames at " + std::to_string(c.rate) + ", QBX_CIN_LENGTH " +
                     (c.environment ? c.environment : "unset"));
        // The environment outlives a case, so a case without a setting has to remove the one
        // before it.
        if (c.environment)
            setenv("QBX_CIN_LENGTH", c.environment, 1);
        else
            unsetenv("QBX_CIN_LENGTH");
        ASSERT_TRUE(makeMovie(folder.path("m.m4v"), c.frames, c.rate));
        // The capture spans the load alone, so the warning must come from there, and ffmpeg's own
        // output cannot mix with it.
        testing::internal::CaptureStderr();
        EXPECT_NE(CIN_LoadCIN(folder.path("m.m4v").c_str()), 0);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(CINRecord_GetLength(), c.length);
        // The whole text is compared, so a warning said twice fails too. The null environment of
        // the first cases never reaches std::string, as they expect no warning.
        EXPECT_EQ(said, c.said ? "movie library: QBX_CIN_LENGTH is a whole number of ms from 0 to 86400000, not '" +
                                     std::string(c.environment) + "': the movie's own length is kept\n"
                               : std::string());
    }
}

// A file is a movie when it is an MP4 file with video whose first frame
// decodes; anything else is refused, the movie loaded before is forgotten
// and nothing plays.
TEST_F(CinemaTest, WhatIsNoMovieIsRefusedAndACutMoviePlaysWhatItHolds)
{
    const std::string intro = introMovieBytes();
    ASSERT_GT(intro.size(), 1000u) << INTRO_MOVIE;
    // "mdat" is the type name of the MP4 box that holds the coded pictures. Cutting at pictures +
    // 4 keeps those four letters and drops what follows them.
    const size_t pictures = intro.find("mdat");
    ASSERT_NE(pictures, std::string::npos);
    std::string noise(4096, '\0');
    // The seed is fixed, so the noise is the same in each run. The unsigned product wraps at 32
    // bits by definition, and the top byte is taken because the low bits of such a generator
    // repeat quickly.
    uint32_t seed = 12345;
    for (char& c : noise) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 24);
    }
    struct Case
    {
        const char* what;
        std::string bytes;
        bool loads;
    };
    const Case cases[] = {
        {"a text header", "QBX intro movie\nlength 3000\n", false},
        {"an empty file", "", false},
        {"the first 64 bytes", intro.substr(0, 64), false},
        {"the header without the pictures", intro.substr(0, pictures + 4), false},
        {"noise", noise, false},
        {"noise after the header", intro.substr(0, pictures + 4) + noise, false},
        {"the first half", intro.substr(0, intro.size() / 2), true},
    };
    ASSERT_NE(CIN_Init(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A good movie is loaded first, so that the length of -1 below shows that the refused load
        // forgot it, not that there never was one.
        folder.write("good.m4v", intro);
        ASSERT_NE(CIN_LoadCIN(folder.path("good.m4v").c_str()), 0);
        folder.write("m.m4v", c.bytes);
        EXPECT_EQ(CIN_LoadCIN(folder.path("m.m4v").c_str()) != 0, c.loads);
        if (!c.loads) {
            EXPECT_EQ(CINRecord_GetLength(), -1);
            EXPECT_EQ(CIN_Play(), 0);
            continue;
        }
        // The header still gives the whole length; the frames end early.
        setenv("QBX_CIN_LENGTH", "200", 1);
        // The length is settled by the load, so the movie is loaded again to pick up the 200 ms
        // set above.
        ASSERT_NE(CIN_LoadCIN(folder.path("m.m4v").c_str()), 0);
        ASSERT_NE(CIN_Play(), 0);
        SDL_Event ev;
        ASSERT_EQ(SDL_WaitEvent(&ev), 1);
        EXPECT_EQ(ev.type, CIN_EVENT_END);
        CIN_Stop();
        // Otherwise the next case would load with this length.
        unsetenv("QBX_CIN_LENGTH");
    }

    // The cases so far need only the intro's bytes. Without ffmpeg the test ends here and still
    // passes on them.
    if (!haveFfmpeg())
        return;
    // These files carry the .m4v name as well, so the refusal has to come from what they contain.
    for (const char* container : {"matroska", "avi"}) {
        SCOPED_TRACE(container);
        ASSERT_TRUE(makeMovie(folder.path("other.m4v"), 5, 10, container));
        EXPECT_EQ(CIN_LoadCIN(folder.path("other.m4v").c_str()), 0) << "only MP4 files are read";
    }
    std::string out;
    ASSERT_TRUE(run_command(
        "ffmpeg -v error -y -f lavfi -i sine=d=0.5 -c:a aac -f mp4 '" + folder.path("sound.m4v") + "'", &out));
    EXPECT_EQ(CIN_LoadCIN(folder.path("sound.m4v").c_str()), 0) << "sound without video";
}

TEST_F(CinemaTest, LoadingAndPlayingFailWithoutWhatTheyNeed)
{
    folder.write("m.m4v", introMovieBytes());
    const std::string movie = folder.path("m.m4v");
    EXPECT_EQ(CIN_LoadCIN(movie.c_str()), 0) << "before CIN_Init";
    EXPECT_EQ(CIN_Play(), 0);
    ASSERT_NE(CIN_Init(), 0);
    EXPECT_EQ(CIN_LoadCIN(folder.path("missing.m4v").c_str()), 0);
    EXPECT_EQ(CIN_LoadCIN(folder.dir().c_str()), 0) << "a folder";
    // Opening a pipe would wait for a writer that never comes.
    ASSERT_EQ(mkfifo(folder.path("pipe.m4v").c_str(), 0600), 0);
    EXPECT_EQ(CIN_LoadCIN(folder.path("pipe.m4v").c_str()), 0) << "a pipe";
    EXPECT_EQ(CIN_LoadCIN(nullptr), 0);
    EXPECT_EQ(CIN_Play(), 0) << "nothing loaded";
    // Shutting the library down forgets the movie, so the length goes back to -1.
    CIN_DeInit();
    EXPECT_EQ(CINRecord_GetLength(), -1);

    // The next two starts fail and the third succeeds.
    CINRecord_FailInit(2);
    EXPECT_EQ(CIN_Init(), 0);
    EXPECT_EQ(CIN_Init(), 0);
    EXPECT_NE(CIN_Init(), 0);
    // Failed calls are recorded too: a load and a play before the start, the start, four loads, a
    // play and the shutdown make nine, and the three starts after it make twelve.
    ASSERT_EQ(CINRecord_GetCallCount(), 12);
    EXPECT_STREQ(CINRecord_GetCall(0)->name, "CIN_LoadCIN");
    EXPECT_EQ(std::string(CINRecord_GetCall(0)->path), movie);
}

TEST_F(CinemaTest, PlayingPostsTheEndEventOnceUnlessStoppedFirst)
{
    folder.write("m.m4v", introMovieBytes());
    setenv("QBX_CIN_LENGTH", "30", 1);
    ASSERT_NE(CIN_Init(), 0);
    ASSERT_NE(CIN_LoadCIN(folder.path("m.m4v").c_str()), 0);
    ASSERT_NE(CIN_Play(), 0);
    // A second play is refused while the first one runs, so the one end event below belongs to a
    // single run.
    EXPECT_EQ(CIN_Play(), 0) << "already playing";
    SDL_Event ev;
    ASSERT_EQ(SDL_WaitEvent(&ev), 1);
    EXPECT_EQ(ev.type, CIN_EVENT_END);
    CIN_Stop();
    EXPECT_EQ(CINRecord_GetEndEvents(), 1);
    EXPECT_EQ(SDL_PollEvent(&ev), 0);
    EXPECT_EQ(CINRecord_GetFramesShown(), 0) << "no window to show them on";

    // Stopped long before its end: joined at once, nothing posted.
    setenv("QBX_CIN_LENGTH", "60000", 1);
    ASSERT_NE(CIN_LoadCIN(folder.path("m.m4v").c_str()), 0);
    const Clock::time_point start = Clock::now();
    ASSERT_NE(CIN_Play(), 0);
    EXPECT_TRUE(CINRecord_IsPlaying());
    // The shutdown comes without a stop before it and has to end the running movie itself.
    CIN_DeInit();
    EXPECT_LT(msSince(start), 1000);
    EXPECT_FALSE(CINRecord_IsPlaying());
    // Nothing reset the record in between, so the 1 is still the first movie's event.
    EXPECT_EQ(CINRecord_GetEndEvents(), 1);
    EXPECT_EQ(SDL_PollEvent(&ev), 0);
}

TEST_F(CinemaTest, AFullEventQueueDelaysTheEndEventButDoesNotLoseIt)
{
    folder.write("m.m4v", introMovieBytes());
    setenv("QBX_CIN_LENGTH", "10", 1);
    ASSERT_NE(CIN_Init(), 0);
    ASSERT_NE(CIN_LoadCIN(folder.path("m.m4v").c_str()), 0);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    int queued = 0;
    // SDL_PushEvent returns 0 until the queue is full. The limit of 10000 ends the loop should it
    // never fill.
    while (SDL_PushEvent(&motion) == 0 && queued < 10000)
        ++queued;
    ASSERT_GT(queued, 0);
    ASSERT_LT(queued, 10000) << "the queue has no end";
    ASSERT_NE(CIN_Play(), 0);
    // Ten times the movie's length: the end is due by now, but the queue has no place for it.
    SDL_Delay(100);
    EXPECT_EQ(CINRecord_GetEndEvents(), 0);
    // Emptying the queue makes the room that the waiting end event needs.
    const std::vector<Uint8> waiting = drainQueue();
    EXPECT_EQ(std::count(waiting.begin(), waiting.end(), SDL_MOUSEMOTION), queued);
    const Clock::time_point start = Clock::now();
    while (CINRecord_GetEndEvents() == 0 && msSince(start) < 2000)
        SDL_Delay(2);
    // Exactly one event: the tries against the full queue must not add up to several.
    EXPECT_EQ(drainQueue(), std::vector<Uint8>{CIN_EVENT_END});
    CIN_Stop();
}

} // namespace
