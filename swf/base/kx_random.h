#ifndef KXSWF_KX_RANDOM_H_INCLUDED
#define KXSWF_KX_RANDOM_H_INCLUDED

#include <cstdint>

namespace kxswf
{
namespace kx_random
{
//! Complementary multiply-with-carry generator of lag 8. A new generator, and
//! the global one at program start, hold a fixed state: unseeded, the
//! sequence is always the same.
class generator
{
public:
    generator();

    uint32_t next_random();
    //! In [0, 1], both ends included.
    float get_unit_float();
    //! Seed 0 stands for 12345.
    void seed_random(uint32_t seed);

private:
    static constexpr int STATE_WORDS = 8;
    uint32_t Q[STATE_WORDS];
    uint32_t c;
    uint32_t i; // index of the last state word used
};

// The same on the global generator.
uint32_t next_random();
float get_unit_float();
void seed_random(uint32_t seed);
} // namespace kx_random
} // namespace kxswf

#endif
