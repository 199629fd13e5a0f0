#ifndef QBX_MATCH_CLOCK_H_INCLUDED
#define QBX_MATCH_CLOCK_H_INCLUDED

#include <cstdint>

//! The times of one frame of the match: the scaled frame time (simulation, AI,
//! steering), the unscaled one (game-speed ramp, pop-ups, counters), the frame
//! counter and the real time at the start of the frame. Whoever drives the
//! match builds one per frame and hands it to the match manager's update
//! (GameplayManager::Update), which keeps it as the frame being played.
struct MatchClock
{
    int32_t dtScaled = 0;
    uint32_t dt = 0;
    uint32_t frameCounter = 0;
    uint32_t realTime = 0;
};

#endif
