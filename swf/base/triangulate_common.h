#ifndef KXSWF_TRIANGULATE_COMMON_H_INCLUDED
#define KXSWF_TRIANGULATE_COMMON_H_INCLUDED

// Small helpers shared by the two polygon triangulators.

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "container.h"

namespace kxswf
{
namespace tri_detail
{
//! (b - a) x (c - a) with every coordinate widened to double first: positive
//! when a -> b -> c turns left.
template <class T>
inline double orient_double(T ax, T ay, T bx, T by, T cx, T cy)
{
    const double dax = static_cast<double>(ax);
    const double day = static_cast<double>(ay);
    return (static_cast<double>(bx) - dax) * (static_cast<double>(cy) - day) -
           (static_cast<double>(by) - day) * (static_cast<double>(cx) - dax);
}

//! The directed line a -> b, asked many times which side a point lies on,
//! in the arithmetic W (double as orient_double, or 64-bit integers, exact
//! for 16-bit coordinates), with the line's terms formed once.
template <class W>
class directed_line
{
public:
    template <class T>
    directed_line(T ax, T ay, T bx, T by)
        : m_ax(static_cast<W>(ax)), m_ay(static_cast<W>(ay)), m_dx(static_cast<W>(bx) - m_ax),
          m_dy(static_cast<W>(by) - m_ay)
    {}

    //! Whether (x, y) lies left of the line or on it.
    template <class T>
    __attribute__((always_inline)) bool left_or_on(T x, T y) const
    {
        return !(m_dx * (static_cast<W>(y) - m_ay) - m_dy * (static_cast<W>(x) - m_ax) < 0);
    }

private:
    W m_ax, m_ay, m_dx, m_dy;
};

//! False for NaN and infinite float coordinates; integers are always finite.
template <class T>
inline bool coord_is_finite(T v)
{
    if constexpr (std::is_floating_point<T>::value)
        return std::isfinite(v);
    else
        return true;
}

//! Gives the array room for at least `wanted` elements, never below what it
//! holds; a count beyond the array's range is left to growth.
template <class T>
inline void reserve_at_least(array<T>* a, int64_t wanted)
{
    if (wanted < a->size())
        wanted = a->size();
    if (wanted > a->capacity() && wanted <= std::numeric_limits<int32_t>::max())
        a->reserve(static_cast<int32_t>(wanted));
}
} // namespace tri_detail
} // namespace kxswf

#endif
