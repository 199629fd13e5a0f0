/*
 * Turns a bit-packed glyph outline into lists of points and draws them as connected lines. The
 * reader keeps a running pen position, starts a new path at each move and splits each curve into
 * four segments. Paths hold flat x, y pairs of shorts, which the drawing function hands on as they
 * are. That function casts its shape without a check, so it must get one that the reader made.
 */
#include "glyph_shape_seam.h"

#include <vector>

#include "render_handler.h"
#include "vdrTypes.h"
#include "stream.h"

// Glyph outlines until the shape module reads and tessellates them: the
// records are stepped over exactly, and the outline keeps its paths as
// polylines, drawn as line strips.
namespace kxswf
{
namespace
{
class glyph_outline : public character_def
{
public:
    explicit glyph_outline(player* p) : character_def(p) {}

    std::vector<std::vector<short>> m_paths;
};

void add_point(std::vector<std::vector<short>>& paths, float x, float y)
{
    if (paths.empty())
        paths.emplace_back();
    paths.back().push_back(vdr::core::sat_cast<short>(x));
    paths.back().push_back(vdr::core::sat_cast<short>(y));
}
} // namespace

character_def* read_glyph_shape(player* p, stream* in, int)
{
    glyph_outline* outline = new (swf::MEMHINT_DEFAULT) glyph_outline(p);
    in->align();
    const int fill_bits = in->read_uint(4);
    const int line_bits = in->read_uint(4);
    float x = 0;
    float y = 0;
    for (;;) {
        // Tested before each record, so a list without an end record stops here and its partial
        // outline is freed.
        if (in->get_position() >= in->get_tag_end_position()) {
            delete outline;
            return nullptr;
        }
        if (in->read_uint(1) == 0) {
            const int flags = in->read_uint(5);
            if (flags == 0)
                break;
            if (flags & 1) {
                // A move holds absolute coordinates and replaces the pen position, while the edges
                // below add to it.
                const int bits = in->read_uint(5);
                x = static_cast<float>(in->read_sint(bits));
                y = static_cast<float>(in->read_sint(bits));
                outline->m_paths.emplace_back();
                add_point(outline->m_paths, x, y);
            }
            // Style indices are read only to keep the bit position right for the next record.
            if (flags & 2)
                in->read_uint(fill_bits);
            if (flags & 4)
                in->read_uint(fill_bits);
            if (flags & 8)
                in->read_uint(line_bits);
            continue;
        }
        const bool straight = in->read_uint(1) != 0;
        // The stored width is two less than the real one: 3 means deltas of 5 bits.
        const int bits = in->read_uint(4) + 2;
        // An edge before any move starts its path at the origin.
        if (outline->m_paths.empty())
            add_point(outline->m_paths, x, y);
        if (straight) {
            if (in->read_uint(1)) {
                x += static_cast<float>(in->read_sint(bits));
                y += static_cast<float>(in->read_sint(bits));
            } else if (in->read_uint(1)) {
                y += static_cast<float>(in->read_sint(bits));
            } else {
                x += static_cast<float>(in->read_sint(bits));
            }
            add_point(outline->m_paths, x, y);
        } else {
            // The control point is relative to the pen, and the end point is relative to the
            // control point.
            const float cx = x + static_cast<float>(in->read_sint(bits));
            const float cy = y + static_cast<float>(in->read_sint(bits));
            const float ax = cx + static_cast<float>(in->read_sint(bits));
            const float ay = cy + static_cast<float>(in->read_sint(bits));
            // Samples the quadratic curve at t = 0.25 to 1, the last landing on the end point: x
            // 0, control 10, end 20 gives 5, 10, 15, 20.
            for (int i = 1; i <= 4; ++i) {
                const float t = static_cast<float>(i) / 4.0f;
                const float u = 1.0f - t;
                add_point(outline->m_paths, u * u * x + 2 * u * t * cx + t * t * ax,
                          u * u * y + 2 * u * t * cy + t * t * ay);
            }
            // The pen moves only now because each sample needs the curve's start.
            x = ax;
            y = ay;
        }
    }
    return outline;
}

void display_glyph_shape(character_def* shape, const matrix& m, const cxform& cx, float, const rgba& color)
{
    glyph_outline* outline = static_cast<glyph_outline*>(shape);
    render::set_matrix(m);
    render::line_style_color(cx.transform(color));
    render::line_style_width(0);
    // Four shorts are two points, the least that makes a line; a lone move draws nothing.
    for (const std::vector<short>& path : outline->m_paths)
        if (path.size() >= 4)
            render::draw_line_strip(path.data(), static_cast<int>(path.size() / 2));
}
} // namespace kxswf
