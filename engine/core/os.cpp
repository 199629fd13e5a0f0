/*
 * Implements byte swapping, console output, log forwarding, pseudo-random numbers and the virtual
 * clock, all on static state shared by the whole program. Virtual time is the base LastVirtualTime
 * plus the scaled real time between StartRealTime and StaticTime. A tick refreshes StaticTime, so
 * between ticks getTime repeats its answer unless the clock is set, stopped or restarted.
 */
#include "os.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <sys/time.h>

#include "vdrString.h"

namespace vdr
{
namespace os
{

u16 Byteswap::byteswap(u16 num)
{
    return static_cast<u16>((num << 8) | (num >> 8));
}

s16 Byteswap::byteswap(s16 num)
{
    return static_cast<s16>(byteswap(static_cast<u16>(num)));
}

u32 Byteswap::byteswap(u32 num)
{
    return ((num & 0x000000FFu) << 24) | ((num & 0x0000FF00u) << 8) | ((num & 0x00FF0000u) >> 8) |
           ((num & 0xFF000000u) >> 24);
}

s32 Byteswap::byteswap(s32 num)
{
    return static_cast<s32>(byteswap(static_cast<u32>(num)));
}

f32 Byteswap::byteswap(f32 num)
{
    // Only the integer copy holds the swapped bits until the end; memcpy moves them without
    // breaking the aliasing rules.
    u32 bits;
    std::memcpy(&bits, &num, sizeof(bits));
    bits = byteswap(bits);
    f32 out;
    std::memcpy(&out, &bits, sizeof(out));
    return out;
}

ILogger* Printer::Logger = nullptr;

void Printer::print(const c8* message)
{
    std::puts(message ? message : "");
}

void Printer::printFormatted(const c8* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::putchar('\n');
}

void Printer::printErrorFormatted(const c8* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

void Printer::log(const c8* message, ELOG_LEVEL ll)
{
    if (Logger)
        Logger->log(message, ll);
}

void Printer::log(const c8* message, const c8* hint, ELOG_LEVEL ll)
{
    if (Logger)
        Logger->log(message, hint, ll);
}

void Printer::log(const wchar_t* message, ELOG_LEVEL ll)
{
    if (Logger)
        Logger->log(message, ll);
}

void Printer::setLogLevel(ELOG_LEVEL ll)
{
    if (Logger)
        Logger->setLogLevel(ll);
}

ELOG_LEVEL Printer::getLogLevel()
{
    return Logger ? Logger->getLogLevel() : ELL_NONE;
}

s32 Randomizer::seed = 0x0f0f0f0f;

void Randomizer::reset()
{
    seed = 0x0f0f0f0f;
}

s32 Randomizer::rand()
{
    const s32 m = 2147483399; // modulus
    const s32 a = 40692;      // multiplier
    const s32 q = m / a;      // 52774
    const s32 r = m % a;      // 3791
    // Splitting the seed by q keeps both products within 32 bits. The start seed 252645135 gives
    // quotient 4787 and remainder 15997, so 650949924 - 18147517 = 632802407.
    seed = a * (seed % q) - r * (seed / q);
    if (seed < 0)
        seed += m;
    return seed;
}

f32 Timer::VirtualTimerSpeed = 1.0f;
s32 Timer::VirtualTimerStopCounter = 0;
u32 Timer::LastVirtualTime = 0;
u32 Timer::StaticTime = 0;
u32 Timer::StartRealTime = 0;

u32 Timer::getRealTime()
{
    timeval tv;
    gettimeofday(&tv, nullptr);
    // The sum is made in 64 bits and cut to 32, so the count wraps after about 49.7 days.
    return static_cast<u32>(static_cast<u64>(tv.tv_sec) * 1000u + static_cast<u64>(tv.tv_usec) / 1000u);
}

void Timer::initTimer()
{
    StartRealTime = StaticTime = getRealTime();
}

void Timer::initVirtualTimer()
{
    StartRealTime = StaticTime = getRealTime();
}

u32 Timer::getTime()
{
    if (isStopped())
        return LastVirtualTime;
    // Unsigned subtraction stays right across one wrap of the millisecond count.
    const u32 elapsed = StaticTime - StartRealTime;
    return LastVirtualTime + core::sat_cast<u32>(static_cast<f32>(elapsed) * VirtualTimerSpeed);
}

void Timer::setTime(u32 time)
{
    StaticTime = getRealTime();
    LastVirtualTime = time;
    StartRealTime = StaticTime;
}

void Timer::stopTimer()
{
    // Only the first of nested stops freezes the time; two stops need two starts.
    if (!isStopped())
        LastVirtualTime = getTime();
    --VirtualTimerStopCounter;
}

void Timer::startTimer()
{
    ++VirtualTimerStopCounter;
    if (!isStopped())
        setTime(LastVirtualTime);
}

void Timer::setSpeed(f32 speed)
{
    // Time run so far is banked at the old speed, so the new speed counts from here on.
    setTime(getTime());
    VirtualTimerSpeed = speed < 0.0f ? 0.0f : speed;
}

f32 Timer::getSpeed()
{
    return VirtualTimerSpeed;
}

bool Timer::isStopped()
{
    return VirtualTimerStopCounter != 0;
}

void Timer::tick()
{
    StaticTime = getRealTime();
}

} // namespace os
} // namespace vdr
