#include "filter.h"

#include "character.h"
#include "stream.h"

namespace kxswf
{
namespace
{
void read_color(stream* in, filter& f)
{
    const int r = in->read_u8();
    const int g = in->read_u8();
    const int b = in->read_u8();
    const int a = in->read_u8();
    f.m_color[0] = static_cast<uint8_t>(b);
    f.m_color[1] = static_cast<uint8_t>(g);
    f.m_color[2] = static_cast<uint8_t>(r);
    f.m_color[3] = static_cast<uint8_t>(a);
}

// The byte after the strength: inner, knockout, composite source, passes.
void read_flags(stream* in, filter& f, bool& inner)
{
    inner = in->read_bool();
    f.m_knockout = in->read_bool();
    f.m_composite_source = in->read_bool();
    f.m_passes = in->read_uint(5);
}

void skip(stream* in, int64_t bytes)
{
    unsigned char scratch[256];
    while (bytes > 0 && in->get_position() < in->get_tag_end_position()) {
        const int n = static_cast<int>(bytes < 256 ? bytes : 256);
        if (in->read_bytes(scratch, n) <= 0)
            break;
        bytes -= n;
    }
}
} // namespace

void read_filter_list(stream* in, effect& e)
{
    const int count = in->read_u8();
    for (int i = 0; i < count; ++i) {
        if (in->get_position() >= in->get_tag_end_position())
            return;
        filter f;
        const int id = in->read_u8();
        switch (id) {
        case filter::DROP_SHADOW:
            f.m_id = id;
            read_color(in, f);
            f.m_blur_x = in->read_fixed();
            f.m_blur_y = in->read_fixed();
            f.m_angle = in->read_fixed();
            f.m_distance = in->read_fixed();
            f.m_strength = static_cast<float>(in->read_s8());
            read_flags(in, f, f.m_inner_shadow);
            f.m_flags = in->read_u8();
            e.m_filters.push_back(f);
            break;
        case filter::BLUR:
            f.m_id = id;
            f.m_blur_x = in->read_fixed();
            f.m_blur_y = in->read_fixed();
            f.m_blur_passes = in->read_uint(5);
            in->read_uint(3);
            e.m_filters.push_back(f);
            break;
        case filter::GLOW:
            f.m_id = id;
            read_color(in, f);
            f.m_blur_x = in->read_fixed();
            f.m_blur_y = in->read_fixed();
            f.m_strength = static_cast<float>(in->read_s8());
            read_flags(in, f, f.m_inner_glow);
            in->read_u8();
            f.m_blur_passes = 1;
            e.m_filters.push_back(f);
            break;
        case 3: // bevel: two colours, four fixed values, strength, flags
            skip(in, 27);
            break;
        case 4:   // gradient glow
        case 7: { // gradient bevel: n colours and n ratios, then as a bevel
            const int colors = in->read_u8();
            skip(in, 5 * colors + 16 + 2 + 1);
            break;
        }
        case 5: { // convolution: a matrix of x by y floats between its header and colour
            const int x = in->read_u8();
            const int y = in->read_u8();
            skip(in, 4 + 4 + 4 * x * y + 4 + 1);
            break;
        }
        case 6: // colour matrix: 20 floats
            skip(in, 80);
            break;
        default:
            // An unknown kind has no known length: what follows it cannot be
            // read as filters, so the list ends here.
            in->align();
            return;
        }
        in->align();
    }
}
} // namespace kxswf
