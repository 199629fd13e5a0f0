/*
 * Parses fill and line style records from the stream and turns them into calls on the render
 * facade. fill_style::read fixes the type and the data that belongs to it, and fill_style::apply
 * later branches on that same type. A gradient is drawn as a small texture: read builds the matrix
 * and the stops, create_gradient_bitmap paints the pixels through sample_gradient, and apply binds
 * the result. set_lerp blends two styles that have already been read and drops the cached texture,
 * which the next apply rebuilds.
 */
#include "kxswf_styles.h"

#include <cmath>

#include "bitmap_character_def.h"
#include "image.h"
#include "movie_definition.h"
#include "render_handler.h"
#include "stream.h"
#include "vdrTypes.h"
#include "kx_tags.h"

namespace kxswf
{
namespace
{
// One column for each ratio 0..255, so column x is painted with ratio x. The 128s in
// fill_style::read are tied to this width.
const int LINEAR_WIDTH = 256;
const int LINEAR_HEIGHT = 8;
// The offset 32 and the scale 1/512 in fill_style::read are tied to this size.
const int RADIAL_SIZE = 64;

// Reads count stops (the low 4 bits of the count byte) into the array.
void read_gradient_stops(stream* in, int tag_type, array<gradient_record>* stops)
{
    // The mask limits a gradient to 15 stops, and the resize drops stops left from an earlier
    // read.
    const int count = in->read_u8() & 0x0F;
    stops->resize(count);
    for (int i = 0; i < count; ++i)
        (*stops)[i].read(in, tag_type);
}
} // namespace

void gradient_record::read(stream* in, int tag_type)
{
    m_ratio = static_cast<uint8_t>(in->read_u8());
    m_color.read(in, tag_type);
}

fill_style::fill_style() : m_type(SOLID) {}

fill_style::~fill_style() {}

void fill_style::read(stream* in, int tag_type, movie_definition_sub* m)
{
    // A type that no branch below handles consumes just this byte, and apply then returns false
    // for it.
    m_type = in->read_u8();
    if (m_type == SOLID) {
        m_color.read(in, tag_type);
        return;
    }
    if (m_type == LINEAR_GRADIENT || m_type == RADIAL_GRADIENT) {
        matrix input;
        input.read(in);
        m_gradient_matrix.set_identity();
        // The gradient square spans -16384..16384. For a linear gradient, x = -16384 scales to
        // -128 and shifts to 0, while x = 16384 ends at 256, the texture width. For a radial one
        // the same ends scale to -32 and 32 and land on 0 and 64. The record's matrix leads from
        // gradient space to the shape, so its inverse is needed to get back.
        if (m_type == LINEAR_GRADIENT) {
            m_gradient_matrix.concatenate_translation(128.0f, 0.0f);
            m_gradient_matrix.concatenate_scale(1.0f / 128.0f);
        } else {
            m_gradient_matrix.concatenate_translation(32.0f, 32.0f);
            m_gradient_matrix.concatenate_scale(1.0f / 512.0f);
        }
        matrix inverse;
        inverse.set_inverse(input);
        m_gradient_matrix.concatenate(inverse);

        read_gradient_stops(in, tag_type, &m_gradients);
        // get_color then answers with the first stop's colour for a gradient.
        if (m_gradients.size() > 0)
            m_color = m_gradients[0].m_color;

        // When the movie does not load bitmaps, an empty info takes the texture's place. apply
        // builds a texture only if the pointer is null, so the empty one stays in use.
        if (m && m->get_create_bitmaps() != DO_LOAD_BITMAPS)
            m_gradient_bitmap_info = render::create_bitmap_info_empty();
        else
            m_gradient_bitmap_info = create_gradient_bitmap();
        if (m && m_gradient_bitmap_info != nullptr)
            m->add_bitmap_info(m_gradient_bitmap_info.get_ptr());
        return;
    }
    if (m_type == FOCAL_GRADIENT) {
        // The record carries a matrix like the other gradients; its stops and
        // focal point are read so that the following records line up, and
        // nothing is drawn.
        matrix unused;
        unused.read(in);
        array<gradient_record> stops;
        read_gradient_stops(in, tag_type, &stops);
        in->read_s16();
        return;
    }
    // The range test relies on the four bitmap kinds having consecutive values. The matrix is read
    // even if no character was found, because the next record starts behind it.
    if (m_type >= BITMAP_REPEAT && m_type <= BITMAP_CLIP_HARD) {
        const int id = in->read_u16();
        m_bitmap_character = m ? m->get_bitmap_character(id) : nullptr;
        matrix input;
        input.read(in);
        m_bitmap_matrix.set_inverse(input);
    }
}

bool fill_style::apply(int fill_side, float /*ratio*/) const
{
    if (m_type == SOLID) {
        render::fill_style_color(fill_side, m_color);
        return true;
    }
    if (m_type == LINEAR_GRADIENT || m_type == RADIAL_GRADIENT) {
        if (m_gradient_bitmap_info == nullptr)
            m_gradient_bitmap_info = create_gradient_bitmap();
        // Still null for a gradient without stops.
        if (m_gradient_bitmap_info == nullptr)
            return false;
        render::fill_style_bitmap(fill_side, m_gradient_bitmap_info.get_ptr(), m_gradient_matrix,
                                  render_handler::WRAP_CLAMP);
        return true;
    }
    if (m_type >= BITMAP_REPEAT && m_type <= BITMAP_CLIP_HARD && m_bitmap_character != nullptr) {
        bitmap_info* bi = m_bitmap_character->get_bitmap_info();
        if (!bi)
            return false;
        // The repeating kinds repeat, smoothed or not; the clipped ones clamp.
        const bool repeat = m_type == BITMAP_REPEAT || m_type == BITMAP_REPEAT_HARD;
        render::fill_style_bitmap(fill_side, bi, m_bitmap_matrix,
                                  repeat ? render_handler::WRAP_REPEAT : render_handler::WRAP_CLAMP);
        return true;
    }
    // Reached by focal gradients, by unlisted types and by bitmap fills whose character was not
    // found.
    return false;
}

rgba fill_style::sample_gradient(int ratio) const
{
    const int n = m_gradients.size();
    if (n == 0)
        return m_color;
    if (ratio < m_gradients[0].m_ratio)
        return m_gradients[0].m_color;
    // Finds the first stop at or above the ratio and blends from the one before it. With stops at
    // 0 and 200, ratio 50 gives t = 0.25. Stops must ascend for this to pick the right pair.
    for (int i = 1; i < n; ++i) {
        const gradient_record& hi = m_gradients[i];
        if (hi.m_ratio < ratio)
            continue;
        const gradient_record& lo = m_gradients[i - 1];
        float t = 0.0f;
        // Two stops may share a ratio; t then stays 0, which picks the earlier one and avoids a
        // division by zero.
        if (hi.m_ratio != lo.m_ratio)
            t = static_cast<float>(ratio - lo.m_ratio) / static_cast<float>(hi.m_ratio - lo.m_ratio);
        rgba result;
        result.set_lerp(lo.m_color, hi.m_color, t);
        return result;
    }
    return m_gradients[n - 1].m_color;
}

bitmap_info* fill_style::create_gradient_bitmap() const
{
    if (m_gradients.size() == 0)
        return nullptr;
    image_rgba* im = nullptr;
    if (m_type == LINEAR_GRADIENT) {
        im = create_rgba(LINEAR_WIDTH, LINEAR_HEIGHT);
        for (int x = 0; x < LINEAR_WIDTH; ++x) {
            const rgba c = sample_gradient(x);
            for (int y = 0; y < LINEAR_HEIGHT; ++y)
                im->set_pixel(x, y, c.r, c.g, c.b, c.a);
        }
    } else if (m_type == RADIAL_GRADIENT) {
        im = create_rgba(RADIAL_SIZE, RADIAL_SIZE);
        const float r = (RADIAL_SIZE - 1) / 2.0f;
        for (int y = 0; y < RADIAL_SIZE; ++y) {
            for (int x = 0; x < RADIAL_SIZE; ++x) {
                // Distances are relative to the centre at 31.5, so an edge pixel lies about 1 away
                // and gets ratio 255. A corner lies about 1.41 away, which gives about 361 and is
                // cut to 255 below.
                const float dx = (static_cast<float>(x) - r) / r;
                const float dy = (static_cast<float>(y) - r) / r;
                const double d = std::sqrt(static_cast<double>(dx * dx + dy * dy)) * 255.5;
                int ratio = vdr::core::sat_cast<int>(static_cast<float>(d));
                if (ratio > 255)
                    ratio = 255;
                const rgba c = sample_gradient(ratio);
                im->set_pixel(x, y, c.r, c.g, c.b, c.a);
            }
        }
    } else {
        return nullptr;
    }
    bitmap_info* bi = render::create_bitmap_info_rgba(im);
    // The image is deleted right after this call, so the bitmap info must not depend on it
    // afterwards.
    delete im;
    return bi;
}

void fill_style::set_lerp(const fill_style& a, const fill_style& b, float t)
{
    m_type = a.m_type;
    m_color.set_lerp(a.m_color, b.m_color, t);
    m_gradient_matrix.set_lerp(a.m_gradient_matrix, b.m_gradient_matrix, t);
    const int n = m_gradients.size();
    // The stops of this style are overwritten in place and never added, so it must already hold as
    // many as a and b.
    for (int i = 0; i < n && i < a.m_gradients.size() && i < b.m_gradients.size(); ++i) {
        const float ra = a.m_gradients[i].m_ratio;
        const float rb = b.m_gradients[i].m_ratio;
        // Adding 0.5 rounds to the nearest ratio: from 10 to 20 at t = 0.25 gives 12.5 + 0.5 = 13.
        m_gradients[i].m_ratio = static_cast<uint8_t>(vdr::core::sat_cast<int>(ra + t * (rb - ra) + 0.5f));
        m_gradients[i].m_color.set_lerp(a.m_gradients[i].m_color, b.m_gradients[i].m_color, t);
    }
    // The old texture shows the previous stops; clearing it makes apply paint a new one.
    m_gradient_bitmap_info = nullptr;
    m_bitmap_character = a.m_bitmap_character;
    m_bitmap_matrix.set_lerp(a.m_bitmap_matrix, b.m_bitmap_matrix, t);
}

line_style::line_style()
    : m_width(0), m_start_cap_style(0), m_join_style(0), m_has_fill(false), m_no_hscale(false), m_no_vscale(false),
      m_pixel_hinting(false), m_no_close(false), m_end_cap_style(0), m_miter_limit_factor(0)
{}

void line_style::read(stream* in, int tag_type, movie_definition_sub* m)
{
    m_width = static_cast<uint16_t>(in->read_u16());
    // Other shape tags store just a width and a colour, so the remaining members keep their
    // constructor values.
    if (tag_type != TAG_DEFINE_SHAPE4) {
        m_color.read(in, tag_type);
        return;
    }
    m_start_cap_style = static_cast<uint8_t>(in->read_uint(2));
    m_join_style = static_cast<uint8_t>(in->read_uint(2));
    m_has_fill = in->read_bool();
    m_no_hscale = in->read_bool();
    m_no_vscale = in->read_bool();
    m_pixel_hinting = in->read_bool();
    // These unused bits must still be consumed: with them the flags fill exactly 16 bits, and the
    // data that follows starts on a byte boundary.
    in->read_uint(5);
    m_no_close = in->read_bool();
    m_end_cap_style = static_cast<uint8_t>(in->read_uint(2));
    // The miter limit is present in the stream for join style 2 alone; reading it for another join
    // would shift everything after it.
    if (m_join_style == 2)
        m_miter_limit_factor = static_cast<uint16_t>(in->read_u16());
    if (m_has_fill)
        m_fill_style.read(in, tag_type, m);
    else
        m_color.read_rgba(in);
}

bool line_style::apply(float /*ratio*/) const
{
    render::line_style_color(m_color);
    render::line_style_width(static_cast<float>(m_width));
    return true;
}
} // namespace kxswf
