#include "SDL_cinema.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <SDL/SDL.h>

#include "CIN_Record.h"

namespace
{

// The longest playing length accepted from a file or the environment (ms).
constexpr long MAX_LENGTH = 24L * 60 * 60 * 1000;
// How much of a movie file's start is read for its header.
constexpr std::size_t HEADER_BYTES = 256;

CINRecord_Call g_calls[CIN_RECORD_CAPACITY];
int g_first = 0;
int g_count = 0;

bool g_initialised = false;
int g_initFailures = 0;
bool g_failuresFromEnvironment = false;
int g_length = -1;

// The playing thread and what it shares with the caller's thread.
SDL_Thread* g_thread = nullptr;
SDL_mutex* g_lock = nullptr;
SDL_cond* g_wake = nullptr;
bool g_stopRequested = false;
int g_endEvents = 0;

bool tracing()
{
    const char* v = std::getenv("QBX_CIN_TRACE");
    return v && std::strcmp(v, "1") == 0;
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

// A decimal number of milliseconds at text, or -1 when there is none or it is
// out of range.
long parseLength(const char* text)
{
    if (*text < '0' || *text > '9')
        return -1;
    long v = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        v = v * 10 + (*text - '0');
        if (v > MAX_LENGTH)
            return -1;
    }
    return v;
}

// The length of a header: the number after the word "length" (separated by
// spaces, '=' or ':'), or -1.
long headerLength(const char* header)
{
    for (const char* at = std::strstr(header, "length"); at; at = std::strstr(at + 1, "length")) {
        const char* p = at + 6;
        while (*p == ' ' || *p == '\t' || *p == '=' || *p == ':')
            ++p;
        const long v = parseLength(p);
        if (v >= 0)
            return v;
    }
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

int playThread(void* data)
{
    const long length = static_cast<long>(reinterpret_cast<intptr_t>(data));
    using clock = std::chrono::steady_clock;
    const clock::time_point end = clock::now() + std::chrono::milliseconds(length);
    SDL_mutexP(g_lock);
    bool stopped = g_stopRequested;
    while (!stopped) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - clock::now()).count();
        if (left <= 0)
            break;
        SDL_CondWaitTimeout(g_wake, g_lock, static_cast<Uint32>(left));
        stopped = g_stopRequested;
    }
    SDL_mutexV(g_lock);
    if (stopped)
        return 0;
    SDL_Event ev;
    std::memset(&ev, 0, sizeof(ev));
    ev.type = SDL_USEREVENT;
    ev.user.code = 0;
    if (SDL_PushEvent(&ev) == 0) {
        SDL_mutexP(g_lock);
        ++g_endEvents;
        SDL_mutexV(g_lock);
    }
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

} // namespace

extern "C" {

int CIN_Init(void)
{
    if (!g_failuresFromEnvironment) {
        g_failuresFromEnvironment = true;
        const char* v = std::getenv("QBX_CIN_INIT_FAILS");
        const long n = v ? parseLength(v) : -1;
        if (n > 0)
            g_initFailures += static_cast<int>(n);
    }
    if (g_initFailures > 0) {
        --g_initFailures;
        return record("CIN_Init", 0, nullptr);
    }
    g_initialised = ensureSync();
    return record("CIN_Init", g_initialised ? 1 : 0, nullptr);
}

int CIN_LoadCIN(const char* path)
{
    stopThread();
    g_length = -1;
    FILE* f = g_initialised && path ? std::fopen(path, "rb") : nullptr;
    if (!f)
        return record("CIN_LoadCIN", 0, path);
    char header[HEADER_BYTES + 1];
    const std::size_t n = std::fread(header, 1, HEADER_BYTES, f);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        return record("CIN_LoadCIN", 0, path);
    header[n] = 0;
    // A binary header may hold zero bytes: the text before the first one counts.
    long length = headerLength(header);
    if (length < 0)
        length = CIN_DEFAULT_LENGTH;
    const char* forced = std::getenv("QBX_CIN_LENGTH");
    const long override = forced ? parseLength(forced) : -1;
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
    g_thread = SDL_CreateThread(playThread, reinterpret_cast<void*>(static_cast<intptr_t>(g_length)));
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
    g_length = -1;
    g_initialised = false;
    record("CIN_DeInit", 1, nullptr);
}

void CINRecord_Reset(void)
{
    stopThread();
    g_length = -1;
    g_initialised = false;
    g_initFailures = 0;
    g_first = 0;
    g_count = 0;
    if (g_lock)
        SDL_mutexP(g_lock);
    g_endEvents = 0;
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
    if (!g_lock)
        return g_endEvents;
    SDL_mutexP(g_lock);
    const int n = g_endEvents;
    SDL_mutexV(g_lock);
    return n;
}

} // extern "C"
