#ifndef VDR_MATH_H_INCLUDED
#define VDR_MATH_H_INCLUDED

#include "vdrTypes.h"

#include <cmath>
#include <cstdlib>
#include <type_traits>

namespace vdr
{
namespace core
{

//! Tolerance of float comparisons: vector equality, box emptiness, matrix inversion.
constexpr f32 ROUNDING_ERROR_f32 = 0.000001f;
//! Tolerance of double comparisons; two planes closer to parallel than this
//! have no line of intersection.
constexpr f64 ROUNDING_ERROR_f64 = 0.00000001;

constexpr f32 PI = 3.14159265359f;
constexpr f64 PI64 = 3.1415926535897932384626433832795028841971693993751;
constexpr f32 DEGTORAD = PI / 180.0f;
constexpr f32 RADTODEG = 180.0f / PI;
constexpr f64 DEGTORAD64 = PI64 / 180.0;
constexpr f64 RADTODEG64 = 57.29577951308232;

//! The default comparison tolerance of a coordinate type: exact for integers.
template <class T>
constexpr T roundingError()
{
    return T(0);
}
template <>
constexpr f32 roundingError<f32>()
{
    return ROUNDING_ERROR_f32;
}
template <>
constexpr f64 roundingError<f64>()
{
    return ROUNDING_ERROR_f64;
}

//! True when b lies within [a - tolerance, a + tolerance], both ends included.
template <class T>
inline bool equals(T a, T b, T tolerance = roundingError<T>())
{
    return (a + tolerance >= b) && (a - tolerance <= b);
}

template <class T>
inline bool iszero(T a, T tolerance = roundingError<T>())
{
    return (a < 0 ? -a : a) <= tolerance;
}

//! The type in which lengths and angles of a coordinate type are computed:
//! floats stay in single precision, everything else goes through double.
template <class T>
struct real_of
{
    typedef f64 type;
};
template <>
struct real_of<f32>
{
    typedef f32 type;
};

//! Converts a computed real back to a coordinate type; integer targets
//! truncate and saturate.
template <class T, class R>
inline T from_real(R value)
{
    if constexpr (std::is_integral<T>::value)
        return sat_cast<T>(value);
    else
        return static_cast<T>(value);
}

//! Turns the point (a, b) by the angle in degrees around (ca, cb), a towards b.
template <class T>
inline void rotate_pair(T& a, T& b, T ca, T cb, f64 degrees)
{
    degrees *= DEGTORAD64;
    const f64 cs = std::cos(degrees);
    const f64 sn = std::sin(degrees);
    const f64 x = f64(a - ca);
    const f64 y = f64(b - cb);
    a = from_real<T>(x * cs - y * sn) + ca;
    b = from_real<T>(x * sn + y * cs) + cb;
}

//! The point of the segment from start to end nearest to the given point, for
//! any of the engine's vector types.
template <class V>
inline V segment_closest_point(const V& start, const V& end, const V& point)
{
    const V v = end - start;
    const f64 lengthSQ = f64(v.getLengthSQ());
    if (lengthSQ == 0.0)
        return start;
    const f64 t = f64((point - start).dotProduct(v)) / lengthSQ;
    if (t <= 0.0)
        return start;
    if (t >= 1.0)
        return end;
    return end.getInterpolated(start, t);
}

inline f32 reciprocal_squareroot(f32 x)
{
    return 1.0f / std::sqrt(x);
}

inline f64 reciprocal_squareroot(f64 x)
{
    return 1.0 / std::sqrt(x);
}

//! Degrees into [0, 360) for angles that are at most one turn off.
inline f32 wrapDegrees(f32 a)
{
    if (a < 0.0f)
        a += 360.0f;
    if (a >= 360.0f)
        a -= 360.0f;
    return a;
}

} // namespace core
} // namespace vdr

#endif
