#ifndef QBX_MATCH_CLOCK_H_INCLUDED
#define QBX_MATCH_CLOCK_H_INCLUDED

#include "app/FrameTime.h"

//! The times of one frame of the match: the scaled frame time (simulation, AI,
//! steering), the unscaled one (game-speed ramp, pop-ups, counters), the frame
//! counter and the real time at the start of the frame. Whoever drives the
//! match hands the frame it was given to the match manager's update
//! (GameplayManager::Update), which passes it on to every step of the frame.
using MatchClock = FrameTime;

#endif
