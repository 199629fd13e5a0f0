#ifndef VDR_OS_H_INCLUDED
#define VDR_OS_H_INCLUDED

#include "ILogger.h"
#include "vdrTimer.h"
#include "vdrTypes.h"

namespace vdr
{
namespace os
{

//! Byte-order reversal, for readers of big-endian file formats.
class Byteswap
{
public:
    static u16 byteswap(u16 num);
    static s16 byteswap(s16 num);
    static u32 byteswap(u32 num);
    static s32 byteswap(s32 num);
    static f32 byteswap(f32 num);
};

//! The static front end through which all engine code logs.
class Printer
{
public:
    //! A line on standard output, whatever the log level and the logger.
    static void print(const c8* message);
    //! print with a printf format.
    static void printFormatted(const c8* format, ...) __attribute__((format(printf, 1, 2)));
    //! A line on standard error, for failures the platform layer reports
    //! there (the window system's own error text).
    static void printErrorFormatted(const c8* format, ...) __attribute__((format(printf, 1, 2)));
    static void log(const c8* message, ELOG_LEVEL ll = ELL_INFORMATION);
    static void log(const c8* message, const c8* hint, ELOG_LEVEL ll = ELL_INFORMATION);
    static void log(const wchar_t* message, ELOG_LEVEL ll = ELL_INFORMATION);
    static void setLogLevel(ELOG_LEVEL ll);
    static ELOG_LEVEL getLogLevel();

    //! The device's logger; borrowed, null outside the device's lifetime.
    static ILogger* Logger;
};

//! The engine's pseudo-random generator: a Lehmer generator with modulus
//! 2147483399 and multiplier 40692, by Schrage's decomposition.
class Randomizer
{
public:
    static void reset();
    static s32 rand();

private:
    static s32 seed;
};

} // namespace os
} // namespace vdr

#endif
