#ifndef KXSWF_FILTER_H_INCLUDED
#define KXSWF_FILTER_H_INCLUDED

#include <cstdint>

namespace kxswf
{
class stream;
struct effect;

//! One kept filter of a placement: drop shadow, blur or glow. Colours are
//! stored as the bytes of a raster pixel: blue, green, red, alpha.
struct filter
{
    enum kind
    {
        DROP_SHADOW = 0,
        BLUR = 1,
        GLOW = 2
    };

    filter()
        : m_id(BLUR), m_blur_x(0), m_blur_y(0), m_angle(0), m_distance(0), m_strength(0), m_inner_shadow(false),
          m_inner_glow(false), m_knockout(false), m_composite_source(false), m_flags(0), m_passes(0), m_blur_passes(0)
    {
        m_color[0] = m_color[1] = m_color[2] = m_color[3] = 0;
    }

    int32_t m_id;
    uint8_t m_color[4];
    float m_blur_x;
    float m_blur_y;
    float m_angle;
    float m_distance;
    float m_strength;
    bool m_inner_shadow; // drop shadow
    bool m_inner_glow;   // glow
    bool m_knockout;
    bool m_composite_source;
    int32_t m_flags;
    int32_t m_passes;
    int32_t m_blur_passes;
};

//! Appends the kept records of one SWF filter list to the effect.
void read_filter_list(stream* in, effect& e);
} // namespace kxswf

#endif
