/*
 * Each draw advances one of eight state words and returns its new value; the free functions all
 * draw from one global sequence.
 */
#include "kx_random.h"

namespace kxswf
{
namespace kx_random
{
namespace
{
constexpr uint64_t MULTIPLIER = 716514398;
constexpr uint32_t INITIAL_CARRY = 362436;

generator s_global;
} // namespace

generator::generator()
    : Q{0x0ECE59F5, 0x7BE3FAAD, 0x927D4636, 0x6DC8F60B, 0x123C5E6F, 0xA7CFA077, 0x2BEC5B77, 0xB0DF8DF6},
      c(INITIAL_CARRY), i(STATE_WORDS - 1)
{}

uint32_t generator::next_random()
{
    i = (i + 1) & (STATE_WORDS - 1);
    const uint64_t t = MULTIPLIER * Q[i] + c;
    c = static_cast<uint32_t>(t >> 32);
    uint32_t x = static_cast<uint32_t>(t) + c;
    // A sum below c has wrapped past 32 bits; the lost unit is added back to both x and the carry.
    if (x < c) {
        ++x;
        ++c;
    }
    const uint32_t r = 0xFFFFFFFEu - x;
    Q[i] = r;
    return r;
}

float generator::get_unit_float()
{
    // 24 bits fit a float exactly, and the largest value, 16777215, gives 1.
    return static_cast<float>(next_random() >> 8) / 16777215.0f;
}

void generator::seed_random(uint32_t seed)
{
    c = INITIAL_CARRY;
    i = STATE_WORDS - 1;
    // The xorshift steps turn 0 into 0, so a zero seed would fill Q with zeros.
    uint32_t s = seed == 0 ? 12345 : seed;
    for (int k = 0; k < STATE_WORDS; ++k) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        Q[k] = s;
    }
}

uint32_t next_random()
{
    return s_global.next_random();
}

float get_unit_float()
{
    return s_global.get_unit_float();
}

void seed_random(uint32_t seed)
{
    s_global.seed_random(seed);
}
} // namespace kx_random
} // namespace kxswf
