/*
 * Keeps the current frame's times as shared static values. SetFrame replaces the four times
 * together and leaves the time scale alone; Reset zeroes them and puts the scale back to 1.
 */
#include "MatchClock.h"

int32_t MatchClock::s_dtScaled = 0;
uint32_t MatchClock::s_dt = 0;
uint32_t MatchClock::s_frameCounter = 0;
uint32_t MatchClock::s_realTime = 0;
float MatchClock::s_timeScale = 1.0f;

void MatchClock::SetFrame(int32_t dtScaled, uint32_t dt, uint32_t frameCounter, uint32_t realTimeAtFrameStart)
{
    s_dtScaled = dtScaled;
    s_dt = dt;
    s_frameCounter = frameCounter;
    s_realTime = realTimeAtFrameStart;
}

void MatchClock::Reset()
{
    SetFrame(0, 0, 0, 0);
    s_timeScale = 1.0f;
}
