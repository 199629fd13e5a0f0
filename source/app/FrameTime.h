#ifndef QBX_FRAME_TIME_H_INCLUDED
#define QBX_FRAME_TIME_H_INCLUDED

#include <cstdint>

//! The times of one running frame, measured once by the application and handed
//! down by value to whatever the frame updates: the scaled frame time
//! (simulation, AI, steering), the unscaled one (menus, HUD, counters), the
//! frame count and the real time at which the frame time was measured.
struct FrameTime
{
    int32_t dtScaled = 0;
    uint32_t dt = 0;
    uint32_t frameCounter = 0;
    uint32_t realTime = 0;
};

#endif
