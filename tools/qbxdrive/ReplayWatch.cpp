#include "ReplayWatch.h"

#include <cstdint>
#include <vector>

#include "DriveRaster.h"
#include "lib/drivefindings/Findings.h"
#include "states/MatchQuery.h"

namespace
{
//! The frames read: the first after the replay has shown a few records, then
//! one every ten records (the replay shows each on two passes).
constexpr long FIRST_FRAME = 10, FRAME_STRIDE = 20, FRAMES = 6;
//! The window's columns of the scene below the replay's title and its exit
//! button (the landscape screen's rows from 64 down).
constexpr int SCENE_COLUMNS = 320 - 64;
static_assert(REPLAY_WATCH_PASSES == FIRST_FRAME + (FRAMES - 1) * FRAME_STRIDE + 2, "the last read's pass");

struct Watch
{
    drivefindings::ReplayFinding finding;
    std::vector<uint32_t> last;
    int width = 0;
    bool asked = false;
} g_watch;

//! The scene's part of the frame on screen differs from the one read before.
bool sceneMoved(const std::vector<uint32_t>& now, int width)
{
    const std::vector<uint32_t>& before = g_watch.last;
    if (before.size() != now.size() || width != g_watch.width || width <= 0)
        return true;
    for (size_t i = 0; i < now.size(); ++i)
        if (static_cast<int>(i % static_cast<size_t>(width)) < SCENE_COLUMNS && now[i] != before[i])
            return true;
    return false;
}
} // namespace

bool WatchReplay(long since, const std::string& kind)
{
    Watch& w = g_watch;
    if (since == 0) {
        w = Watch();
        const MatchQuery::ReplayRecording recording = MatchQuery::Replay();
        w.finding.kind = kind;
        w.finding.records = recording.records;
        w.finding.still = recording.still;
    }
    // Asked on one pass, drawn at its end, read on the next.
    const long at = since - FIRST_FRAME;
    w.asked = at >= 0 && at % FRAME_STRIDE == 0 && at / FRAME_STRIDE < FRAMES;
    if (at < 0 || at % FRAME_STRIDE != 1 || at / FRAME_STRIDE >= FRAMES)
        return false;
    int width = 0, height = 0;
    std::vector<uint32_t> shown = ShownFramePixels(width, height);
    if (w.finding.frames > 0 && sceneMoved(shown, width))
        ++w.finding.moved;
    ++w.finding.frames;
    w.last = std::move(shown);
    w.width = width;
    if (w.finding.frames < FRAMES)
        return false;
    drivefindings::Note(w.finding);
    return true;
}

bool ReplayFrameAsked()
{
    return g_watch.asked;
}
