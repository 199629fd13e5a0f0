#ifndef VDR_TIMER_H_INCLUDED
#define VDR_TIMER_H_INCLUDED

#include "vdrTypes.h"

namespace vdr
{
namespace os
{

//! The engine clock in milliseconds (unsigned 32-bit, wrapping). The virtual
//! time advances only at tick(), so every reader within a frame sees one value.
class Timer
{
public:
    static u32 getRealTime();
    static u32 getTime();
    static void setTime(u32 time);
    static void stopTimer();
    static void startTimer();
    static void setSpeed(f32 speed);
    static f32 getSpeed();
    static bool isStopped();
    static void initTimer();
    static void initVirtualTimer();
    static void tick();

private:
    static f32 VirtualTimerSpeed;
    static s32 VirtualTimerStopCounter;
    static u32 LastVirtualTime;
    static u32 StaticTime;
    static u32 StartRealTime;
};

} // namespace os
} // namespace vdr

#endif
