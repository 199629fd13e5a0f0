#ifndef QBX_MATCH_CLOCK_H_INCLUDED
#define QBX_MATCH_CLOCK_H_INCLUDED

#include <cstdint>

//! The frame times the match runs on: the scaled frame time (simulation, AI,
//! steering), the unscaled one (game-speed ramp, pop-ups, counters), the frame
//! counter and the real time at the start of the frame. The application or a
//! fake clock sets them once per frame; every time read of the match goes here.
class MatchClock
{
public:
    static void SetFrame(int32_t dtScaled, uint32_t dt, uint32_t frameCounter, uint32_t realTimeAtFrameStart);
    //! Back to a stopped clock at frame 0.
    static void Reset();

    static int32_t GetDtScaled() { return s_dtScaled; }
    static uint32_t GetDt() { return s_dt; }
    static uint32_t GetFrameCounter() { return s_frameCounter; }
    static uint32_t GetRealTime() { return s_realTime; }
    //! The factor from real to scaled time that the match asks for; whoever
    //! sets the frames applies it to the scaled time of the next ones.
    static void SetTimeScale(float scale) { s_timeScale = scale; }
    static float GetTimeScale() { return s_timeScale; }

private:
    static int32_t s_dtScaled;
    static uint32_t s_dt;
    static uint32_t s_frameCounter;
    static uint32_t s_realTime;
    static float s_timeScale;
};

#endif
