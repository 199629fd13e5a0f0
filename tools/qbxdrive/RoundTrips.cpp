#include "RoundTrips.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

#include "menulayer/AbstractMenu.h"
#include "presentation/ActionReplay.h"
#include "Audio/CSoundData.h"
#include "states/MatchPresentation.h"
#include "Audio/StreamingSound.h"
#include "presentation/Tutorial.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers' allocator count (their runtime defines it): the heap the
// program holds, without the freed blocks kept in quarantine.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#define QBX_SANITIZER_HEAP 1
#endif

namespace
{
long residentKb()
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmRSS:", 6) == 0)
            kb = std::strtol(line + 6, nullptr, 10);
    std::fclose(f);
    return kb;
}

size_t liveHeap()
{
#ifdef QBX_SANITIZER_HEAP
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}
// The streams' decode buffers the sound pool has made so far: a buffer,
// once made, stays in its slot for the next stream.
size_t decodeBufferBytes()
{
    const CSoundBuffers* pool = StreamingSound::s_pBuffersPool;
    if (!pool)
        return 0;
    size_t made = 0;
    for (int32_t i = 0; i < pool->GetCapacity(); ++i)
        made += pool->GetSlotState(i) != -1;
    return made * static_cast<size_t>(pool->GetBufferSize());
}

// What the first match makes for the whole run: the match presentation with
// the replay ring, the tutorial and the touchdown pop-up, and the pause
// menu's menu layer.
size_t matchObjectBytes()
{
    return sizeof(MatchPresentation) + sizeof(ActionReplay) + sizeof(Tutorial) + sizeof(TouchdownAnim) +
           sizeof(RuduVA2);
}
} // namespace

int RoundTripsWanted()
{
    const char* v = std::getenv("QBXDRIVE_ROUNDS");
    const long n = v && *v ? std::strtol(v, nullptr, 10) : 1;
    return n < 1 ? 1 : n > 100 ? 100 : static_cast<int>(n);
}

void NoteFrontEndMemory(int frontEnd)
{
    std::printf("qbxdrive: front end %d: resident %ld kB, heap %zu bytes\n", frontEnd, residentKb(), liveHeap());
    std::printf("qbxdrive: front end %d keeps: decode buffers %zu bytes, match objects %zu bytes\n", frontEnd,
                decodeBufferBytes(), frontEnd > 1 ? matchObjectBytes() : 0);
}
