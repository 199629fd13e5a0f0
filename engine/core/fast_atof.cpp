#include "fast_atof.h"

#include <cmath>

namespace vdr
{
namespace core
{

const f32 fast_atof_table[16] = {
    0.f,
    0.1f,
    0.01f,
    0.001f,
    0.0001f,
    0.00001f,
    0.000001f,
    0.0000001f,
    0.00000001f,
    0.000000001f,
    0.0000000001f,
    0.00000000001f,
    0.000000000001f,
    0.0000000000001f,
    0.00000000000001f,
    0.000000000000001f,
};

namespace
{
inline bool isDigit(c8 c)
{
    return c >= '0' && c <= '9';
}

//! The number at `c`; text ends at `end`, or at a NUL where `end` is null.
const c8* readNumber(const c8* c, const c8* end, f32& out)
{
    // Past the end reads as a NUL, which ends every part of a number.
    const auto at = [end](const c8* p) -> c8 { return end && p >= end ? '\0' : *p; };

    bool negative = false;
    if (at(c) == '-') {
        negative = true;
        ++c;
    }

    const c8* const start = c;
    u32 intValue = 0;
    while (isDigit(at(c))) {
        intValue = intValue * 10u + static_cast<u32>(*c - '0');
        ++c;
    }
    f32 f = static_cast<f32>(intValue);

    bool mantissa = c != start;
    if (at(c) == '.') {
        ++c;
        mantissa = mantissa || isDigit(at(c));
        u32 frac = 0;
        u32 n = 0;
        while (isDigit(at(c))) {
            // Nine digits always fit the 32-bit accumulator; later ones would
            // wrap it and add nothing a float could hold.
            if (n < 9) {
                frac = frac * 10u + static_cast<u32>(*c - '0');
                ++n;
            }
            ++c;
        }
        f += static_cast<f32>(frac) * fast_atof_table[n];
    }

    // An exponent as exporters write it: after a digit, 'e' or 'E', a sign or
    // none, and at least one digit; otherwise the letter is not part of the
    // number.
    if (mantissa && (at(c) == 'e' || at(c) == 'E')) {
        const c8* e = c + 1;
        const bool negExp = at(e) == '-';
        if (at(e) == '-' || at(e) == '+')
            ++e;
        if (isDigit(at(e))) {
            u32 exp = 0;
            while (isDigit(at(e))) {
                // Past a thousand the float is 0 or infinite either way.
                if (exp < 1000u)
                    exp = exp * 10u + static_cast<u32>(*e - '0');
                ++e;
            }
            const double p = negExp ? -static_cast<double>(exp) : static_cast<double>(exp);
            if (f != 0.f)
                f *= static_cast<f32>(std::pow(10.0, p));
            c = e;
        }
    }

    out = negative ? -f : f;
    return c;
}
} // namespace

const c8* fast_atof_move(const c8* in, f32& out)
{
    return readNumber(in, nullptr, out);
}

const c8* fast_atof_move(const c8* in, const c8* end, f32& out)
{
    return readNumber(in, end, out);
}

f32 fast_atof(const c8* in)
{
    f32 v = 0.f;
    fast_atof_move(in, v);
    return v;
}

} // namespace core
} // namespace vdr
