#ifndef KXSWF_TRIANGULATE_COMMON_H_INCLUDED
#define KXSWF_TRIANGULATE_COMMON_H_INCLUDED

// Small helpers shared by the two polygon triangulators.

#include <cmath>
#include <cstdint>
#include <cstdio>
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

//! Text built piece by piece into a fixed buffer: the triangulator's timing
//! lines, written as the C library's printf writes them without paying for
//! its general number formatting on every call.
class line_text
{
public:
    const char* c_str() const { return m_text; }

    void text(const char* s)
    {
        while (*s && m_length < CAPACITY)
            m_text[m_length++] = *s++;
        m_text[m_length] = 0;
    }

    void integer(int32_t v)
    {
        char digits[16];
        int n = 0;
        uint32_t u = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
        do {
            digits[n++] = static_cast<char>('0' + u % 10);
            u /= 10;
        } while (u);
        if (v < 0)
            digits[n++] = '-';
        char out[16];
        for (int i = 0; i < n; ++i)
            out[i] = digits[n - 1 - i];
        out[n] = 0;
        text(out);
    }

    //! v as "%f" writes it: six decimals, rounded to nearest with ties to
    //! even on the exact binary value. Done here for infinities and for
    //! finite values from +0 up to 2^53 millionths, by printf itself
    //! otherwise.
    void fixed6(double v)
    {
        char out[400];
        if (std::isinf(v)) {
            text(v > 0 ? "inf" : "-inf");
            return;
        }
        if (!(v >= 0 && v < 9007199254.740992) || std::signbit(v)) {
            std::snprintf(out, sizeof out, "%f", v);
            text(out);
            return;
        }
        int exponent;
        const double fraction = std::frexp(v, &exponent); // v = fraction * 2^exponent
        const uint64_t mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
        const int shift = 53 - exponent; // v = mantissa / 2^shift
        uint64_t millionths;
        if (shift > 100) {  // (the bound above keeps shift over 18)
            millionths = 0; // below half a millionth
        } else {
            const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * 1000000u;
            const unsigned __int128 one = 1;
            millionths = static_cast<uint64_t>(scaled >> shift);
            const unsigned __int128 rest = scaled & ((one << shift) - 1);
            const unsigned __int128 half = one << (shift - 1);
            if (rest > half || (rest == half && (millionths & 1)))
                ++millionths;
        }
        uint64_t whole = millionths / 1000000u;
        uint32_t part = static_cast<uint32_t>(millionths % 1000000u);
        char digits[32];
        int n = 0;
        for (int i = 0; i < 6; ++i, part /= 10)
            digits[n++] = static_cast<char>('0' + part % 10);
        digits[n++] = '.';
        do {
            digits[n++] = static_cast<char>('0' + whole % 10);
            whole /= 10;
        } while (whole);
        for (int i = 0; i < n; ++i)
            out[i] = digits[n - 1 - i];
        out[n] = 0;
        text(out);
    }

private:
    static const int CAPACITY = 1023;
    char m_text[CAPACITY + 1] = {};
    int m_length = 0;
};
} // namespace tri_detail
} // namespace kxswf

#endif
