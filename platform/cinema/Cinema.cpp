#include "SDL_cinema.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <SDL/SDL.h>

#include "CIN_Record.h"
#include "CinemaClip.h"
#include "CinemaFrame.h"
#include "CinemaScreen.h"
#include "StandInSetting.h"

namespace
{

using Clock = std::chrono::steady_clock;

// How long the playing thread waits before it tries again to post the end
// event into a full queue.
constexpr long PUSH_RETRY_MS = 10;

CINRecord_Call g_calls[CIN_RECORD_CAPACITY];
int g_first = 0;
int g_count = 0;

bool g_initialised = false;
int g_initFailures = 0;
bool g_failuresFromEnvironment = false;
// The loaded movie and its playing length (ms), -1 without one. The playing
// thread alone uses the movie while it plays; every call that changes it
// stops that thread first.
CinemaClip g_clip;
int g_length = -1;

// What the playing thread is given: when it started, and the X window it
// shows the movie over (0 for none).
Clock::time_point g_playStart;
std::string g_displayName;
unsigned long g_window = 0;

// The playing thread and what it shares with the caller's thread.
SDL_Thread* g_thread = nullptr;
SDL_mutex* g_lock = nullptr;
SDL_cond* g_wake = nullptr;
bool g_stopRequested = false;
int g_endEvents = 0;
int g_framesShown = 0;
std::vector<uint8_t> g_shownFrame;
int g_shownWidth = 0;
int g_shownHeight = 0;

bool tracing()
{
    return standin::settingSwitch("QBX_CIN_TRACE", "movie library", "calls are not echoed");
}

int record(const char* name, int result, const char* path)
{
    CINRecord_Call* slot;
    if (g_count < CIN_RECORD_CAPACITY) {
        slot = &g_calls[(g_first + g_count) % CIN_RECORD_CAPACITY];
        ++g_count;
    } else {
        slot = &g_calls[g_first];
        g_first = (g_first + 1) % CIN_RECORD_CAPACITY;
    }
    slot->name = name;
    slot->result = result;
    std::snprintf(slot->path, sizeof(slot->path), "%s", path ? path : "");
    if (tracing()) {
        if (path)
            std::fprintf(stderr, "%s(\"%s\") = %d\n", name, path, result);
        else
            std::fprintf(stderr, "%s() = %d\n", name, result);
    }
    return result;
}

// The setting's whole decimal number, 0 to MAX_LENGTH; -1 when it is unset
// or empty, and, with one line on standard error saying what it is taken
// for instead, when it is anything else (a word, a sign, a trailing
// character, too large).
long settingNumber(const char* name, const char* what, const char* instead)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return -1;
    long v = 0;
    const char* c = text;
    for (; *c >= '0' && *c <= '9' && v <= CinemaClip::MAX_LENGTH; ++c)
        v = v * 10 + (*c - '0');
    if (c != text && !*c && v <= CinemaClip::MAX_LENGTH)
        return v;
    std::fprintf(stderr, "movie library: %s is a whole number of %s from 0 to %ld, not '%s': %s\n", name, what,
                 static_cast<long>(CinemaClip::MAX_LENGTH), standin::shownValue(text).c_str(), instead);
    return -1;
}

bool ensureSync()
{
    if (!g_lock)
        g_lock = SDL_CreateMutex();
    if (!g_wake)
        g_wake = SDL_CreateCond();
    return g_lock && g_wake;
}

// Waits on the playing thread until the time (for ever without one); true
// when a stop was asked for first.
bool waitUntil(const Clock::time_point* until)
{
    SDL_mutexP(g_lock);
    while (!g_stopRequested) {
        if (!until) {
            SDL_CondWait(g_wake, g_lock);
            continue;
        }
        // Rounded up: the wait never ends before its time.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*until - Clock::now()).count();
        if (left <= 0)
            break;
        SDL_CondWaitTimeout(g_wake, g_lock, static_cast<Uint32>(left));
    }
    const bool stopped = g_stopRequested;
    SDL_mutexV(g_lock);
    return stopped;
}

void noteShown(const std::vector<uint8_t>& frame, int width, int height)
{
    SDL_mutexP(g_lock);
    ++g_framesShown;
    g_shownFrame = frame;
    g_shownWidth = width;
    g_shownHeight = height;
    SDL_mutexV(g_lock);
}

// Shows the frames due before the end of the playing length; true when a
// stop was asked for meanwhile. A frame that does not decode or scale is
// passed over; a window that takes no more pictures ends the showing, and
// the movie plays on on the clock.
bool showFrames(CinemaScreen& screen)
{
    const CinemaPlacement place = PlaceMovie(g_clip.width(), g_clip.height(), screen.width(), screen.height());
    if (place.width <= 0)
        return false;
    std::vector<uint8_t> picture(static_cast<size_t>(place.width) * static_cast<size_t>(place.height) * 3);
    std::vector<uint8_t> shown(static_cast<size_t>(screen.width()) * static_cast<size_t>(screen.height()) * 3);
    long at = 0;
    while (g_clip.next(&at) && at < g_length) {
        if (!g_clip.picture(place.width, place.height, picture.data()))
            continue;
        ComposeFrame(place, picture.data(), screen.width(), screen.height(), shown.data());
        const Clock::time_point due = g_playStart + std::chrono::milliseconds(at);
        if (waitUntil(&due))
            return true;
        if (!screen.show(shown.data()))
            return false;
        noteShown(shown, screen.width(), screen.height());
    }
    return false;
}

int playThread(void*)
{
    CinemaScreen screen;
    const bool showing = g_length > 0 && g_window && screen.open(g_displayName.c_str(), g_window);
    if (showing && showFrames(screen))
        return 0;
    const Clock::time_point end = g_playStart + std::chrono::milliseconds(g_length);
    if (waitUntil(&end))
        return 0;
    SDL_Event ev;
    std::memset(&ev, 0, sizeof(ev));
    ev.type = SDL_USEREVENT;
    ev.user.code = 0;
    // A full queue takes the event a little later: without it the game
    // would wait for a tap.
    while (SDL_PushEvent(&ev) != 0) {
        const Clock::time_point retry = Clock::now() + std::chrono::milliseconds(PUSH_RETRY_MS);
        if (waitUntil(&retry))
            return 0;
    }
    SDL_mutexP(g_lock);
    ++g_endEvents;
    SDL_mutexV(g_lock);
    // The last frame stays up until the movie is stopped.
    waitUntil(nullptr);
    return 0;
}

void stopThread()
{
    if (!g_thread)
        return;
    SDL_mutexP(g_lock);
    g_stopRequested = true;
    SDL_CondSignal(g_wake);
    SDL_mutexV(g_lock);
    SDL_WaitThread(g_thread, nullptr);
    g_thread = nullptr;
    g_stopRequested = false;
}

// A count the playing thread changes.
int readShared(const int& count)
{
    if (!g_lock)
        return count;
    SDL_mutexP(g_lock);
    const int n = count;
    SDL_mutexV(g_lock);
    return n;
}

void forgetMovie()
{
    g_clip.close();
    g_length = -1;
}

} // namespace

extern "C" {

int CIN_Init(void)
{
    if (!g_failuresFromEnvironment) {
        g_failuresFromEnvironment = true;
        const long n = settingNumber("QBX_CIN_INIT_FAILS", "inits", "no init fails");
        if (n > 0)
            g_initFailures += static_cast<int>(n);
    }
    if (g_initFailures > 0) {
        --g_initFailures;
        return record("CIN_Init", 0, nullptr);
    }
    CinemaClip::quietLibrary(!tracing());
    g_initialised = ensureSync();
    return record("CIN_Init", g_initialised ? 1 : 0, nullptr);
}

int CIN_LoadCIN(const char* path)
{
    stopThread();
    forgetMovie();
    if (!g_initialised || !path || !g_clip.open(path)) {
        g_clip.close();
        return record("CIN_LoadCIN", 0, path);
    }
    long length = g_clip.length();
    const long override = settingNumber("QBX_CIN_LENGTH", "ms", "the movie's own length is kept");
    if (override >= 0)
        length = override;
    g_length = static_cast<int>(length);
    return record("CIN_LoadCIN", 1, path);
}

int CIN_Play(void)
{
    if (!g_initialised || g_length < 0 || g_thread)
        return record("CIN_Play", 0, nullptr);
    g_stopRequested = false;
    CinemaScreen::FindSdlWindow(&g_displayName, &g_window);
    // Here, on the thread of SDL's own connection, before the playing
    // thread opens another.
    if (g_window)
        CinemaScreen::catchErrors();
    g_playStart = Clock::now();
    g_thread = SDL_CreateThread(playThread, nullptr);
    return record("CIN_Play", g_thread ? 1 : 0, nullptr);
}

void CIN_Stop(void)
{
    stopThread();
    record("CIN_Stop", 1, nullptr);
}

void CIN_DeInit(void)
{
    stopThread();
    forgetMovie();
    g_initialised = false;
    record("CIN_DeInit", 1, nullptr);
}

void CINRecord_Reset(void)
{
    stopThread();
    forgetMovie();
    g_initialised = false;
    g_initFailures = 0;
    g_first = 0;
    g_count = 0;
    if (g_lock)
        SDL_mutexP(g_lock);
    g_endEvents = 0;
    g_framesShown = 0;
    g_shownFrame.clear();
    g_shownWidth = g_shownHeight = 0;
    if (g_lock)
        SDL_mutexV(g_lock);
}

void CINRecord_FailInit(int count)
{
    g_initFailures = count > 0 ? count : 0;
}

int CINRecord_GetCallCount(void)
{
    return g_count;
}

const CINRecord_Call* CINRecord_GetCall(int index)
{
    if (index < 0 || index >= g_count)
        return nullptr;
    return &g_calls[(g_first + index) % CIN_RECORD_CAPACITY];
}

int CINRecord_GetLength(void)
{
    return g_length;
}

int CINRecord_IsPlaying(void)
{
    return g_thread ? 1 : 0;
}

int CINRecord_GetEndEvents(void)
{
    return readShared(g_endEvents);
}

int CINRecord_GetFramesShown(void)
{
    return readShared(g_framesShown);
}

int CINRecord_GetShownFrame(unsigned char* rgb, int capacity, int* width, int* height)
{
    if (g_lock)
        SDL_mutexP(g_lock);
    const int size = static_cast<int>(g_shownFrame.size());
    if (width)
        *width = g_shownWidth;
    if (height)
        *height = g_shownHeight;
    if (rgb && size > 0 && capacity >= size)
        std::memcpy(rgb, g_shownFrame.data(), g_shownFrame.size());
    if (g_lock)
        SDL_mutexV(g_lock);
    return size;
}

} // extern "C"
