#ifndef VDR_TYPES_H_INCLUDED
#define VDR_TYPES_H_INCLUDED

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace vdr
{

typedef uint8_t u8;
typedef int8_t s8;
typedef char c8; // signed on this machine, as the engine expects
typedef uint16_t u16;
typedef int16_t s16;
typedef uint32_t u32;
typedef int32_t s32;
typedef uint64_t u64;
typedef int64_t s64;
typedef float f32;
typedef double f64;

namespace core
{

//! Float-to-integer conversion as the handheld's processor performs it:
//! truncation toward zero, saturating at the target's limits, NaN gives 0.
//! Every conversion the engine calls "truncated" goes through here, because
//! x86 gives the integer minimum instead of saturating.
template <class I, class F>
inline I sat_cast(F value)
{
    static_assert(std::is_integral<I>::value && std::is_floating_point<F>::value, "float to integer only");
    if (value != value)
        return 0;
    const long double v = static_cast<long double>(value);
    if (v <= static_cast<long double>(std::numeric_limits<I>::min()))
        return std::numeric_limits<I>::min();
    if (v >= static_cast<long double>(std::numeric_limits<I>::max()))
        return std::numeric_limits<I>::max();
    return static_cast<I>(value);
}

} // namespace core
} // namespace vdr

#endif
