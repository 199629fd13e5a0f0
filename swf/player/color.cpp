/*
 * Reads colours and colour transforms from a tag stream, and blends, combines and applies them. A
 * transform keeps a multiplier in column 0 and an addend in column 1 for red, green, blue and
 * alpha, in that row order. Channels are worked out in float and brought back to 0 to 255 only
 * when a colour is written.
 */
#include "color.h"

#include <algorithm>
#include <cmath>

#include "kxswf_log.h"
#include "stream.h"
#include "vdrTypes.h"
#include "kx_tags.h"

namespace kxswf
{
namespace
{
inline float guard(float v)
{
    return std::isfinite(v) ? v : 0.0f;
}

// Reads the common CXFORM header and as many terms as the record says; the
// alpha terms only when with_alpha.
void read_cxform(cxform* c, stream* in, bool with_alpha)
{
    in->align();
    const bool has_add = in->read_uint(1) != 0;
    const bool has_mult = in->read_uint(1) != 0;
    const int nbits = in->read_uint(4);
    const int channels = with_alpha ? 4 : 3;
    // All four rows are reset, not just those read, so a record without alpha leaves alpha
    // unchanged by the transform.
    for (int i = 0; i < 4; ++i)
        c->m_[i][0] = 1.0f;
    // The flags come add first, but the multiplier terms come before the add terms. Multipliers
    // are in 256ths: a raw 128 gives 0.5.
    if (has_mult)
        for (int i = 0; i < channels; ++i)
            c->m_[i][0] = guard(static_cast<float>(in->read_sint(nbits)) / 256.0f);
    for (int i = 0; i < 4; ++i)
        c->m_[i][1] = 0.0f;
    if (has_add)
        for (int i = 0; i < channels; ++i)
            c->m_[i][1] = static_cast<float>(in->read_sint(nbits));
}

uint8_t transform_channel(uint8_t channel, float mult, float add)
{
    const float v = static_cast<float>(channel) * mult + add;
    // NaN gives 255 here and so never reaches the integer cast. Fractions are dropped: 101 * 0.5 +
    // 10 = 60.5 gives 60.
    if (v >= 255.0f || v != v)
        return 255;
    if (v > 0.0f)
        return static_cast<uint8_t>(vdr::core::sat_cast<int32_t>(v));
    return 0;
}
} // namespace

const cxform cxform::identity;

void rgba::read_rgb(stream* in)
{
    r = static_cast<uint8_t>(in->read_u8());
    g = static_cast<uint8_t>(in->read_u8());
    b = static_cast<uint8_t>(in->read_u8());
    a = 255;
}

void rgba::read_rgba(stream* in)
{
    read_rgb(in);
    a = static_cast<uint8_t>(in->read_u8());
}

void rgba::read(stream* in, int tag_type)
{
    // Tag types up to this one store three bytes, and the colour becomes opaque.
    if (tag_type <= TAG_DEFINE_SHAPE2)
        read_rgb(in);
    else
        read_rgba(in);
}

void rgba::set_lerp(rgba from, rgba to, float t)
{
    auto lerp = [t](uint8_t x, uint8_t y) {
        // The added half rounds to nearest: from 10 to 13 at t 0.5 is 11.5, plus 0.5 gives 12. A t
        // outside 0 to 1 extrapolates and is then clamped.
        const float v = static_cast<float>(x) + t * (static_cast<float>(y) - static_cast<float>(x)) + 0.5f;
        return static_cast<uint8_t>(std::clamp(vdr::core::sat_cast<int32_t>(v), 0, 255));
    };
    r = lerp(from.r, to.r);
    g = lerp(from.g, to.g);
    b = lerp(from.b, to.b);
    a = lerp(from.a, to.a);
}

void rgba::print() const
{
    log_msg("rgba: %d %d %d %d\n", r, g, b, a);
}

cxform::cxform()
{
    for (int i = 0; i < 4; ++i) {
        m_[i][0] = 1.0f;
        m_[i][1] = 0.0f;
    }
}

void cxform::concatenate(const cxform& c)
{
    for (int i = 0; i < 4; ++i) {
        // The result applies c first, then this. The addend needs the old multiplier, so it is
        // computed before that is overwritten. With this (0.5, 10) and c (0.5, 20) the result is
        // (0.25, 20): 100 becomes 45 either way.
        m_[i][1] = guard(m_[i][1] + m_[i][0] * c.m_[i][1]);
        m_[i][0] = guard(m_[i][0] * c.m_[i][0]);
    }
}

rgba cxform::transform(rgba in) const
{
    return rgba(transform_channel(in.r, m_[0][0], m_[0][1]), transform_channel(in.g, m_[1][0], m_[1][1]),
                transform_channel(in.b, m_[2][0], m_[2][1]), transform_channel(in.a, m_[3][0], m_[3][1]));
}

void cxform::clamp()
{
    for (int i = 0; i < 4; ++i) {
        // NaN has no order for std::clamp to work with, so it is replaced separately.
        m_[i][0] = m_[i][0] != m_[i][0] ? 1.0f : std::clamp(m_[i][0], 0.0f, 1.0f);
        m_[i][1] = m_[i][1] != m_[i][1] ? 255.0f : std::clamp(m_[i][1], -255.0f, 255.0f);
    }
}

void cxform::read_rgb(stream* in)
{
    read_cxform(this, in, false);
}

void cxform::read_rgba(stream* in)
{
    read_cxform(this, in, true);
}

void cxform::print() const
{
    log_msg("    *         +\n");
    for (int i = 0; i < 4; ++i)
        log_msg("| %4.4f %4.4f|\n", m_[i][0], m_[i][1]);
}
} // namespace kxswf
