// The SWF writer's shapes (SwfWriter.h): rectangles filled plain or with a
// gradient, shapes built edge by edge, the morph shape.
#include "SwfWriter.h"
#include "SwfBytes.h"

#include <algorithm>
#include <cmath>

namespace swfwriter
{
using namespace kxswf;

namespace
{
// The id and bounds of a shape of one rectangle, up to its fill style.
void rect_shape_head(BitWriter& w, int id, int code, const Rect& r)
{
    w.u16(static_cast<uint32_t>(id));
    w.rect(r);
    if (code == TAG_DEFINE_SHAPE4) {
        w.rect(r);
        w.u8(0);
    }
    w.u8(1); // one fill style
}

// The rest of a shape of one rectangle after its fill style: no line style,
// then its four edges with fill style 0.
void rect_shape_edges(BitWriter& w, const Rect& r)
{
    w.u8(0); // no line styles
    w.ub(1, 4);
    w.ub(0, 4);
    // Move to the corner with fill style 0 set, then four straight edges.
    w.ub(0, 1);
    w.ub(0b00011, 5);
    const int move_bits = std::max(w.signed_bits(r.x_min), w.signed_bits(r.y_min));
    w.ub(static_cast<uint32_t>(move_bits), 5);
    w.sb(r.x_min, move_bits);
    w.sb(r.y_min, move_bits);
    w.ub(1, 1);
    const int32_t dx = r.x_max - r.x_min, dy = r.y_max - r.y_min;
    const int32_t deltas[4][2] = {{dx, 0}, {0, dy}, {-dx, 0}, {0, -dy}};
    for (const auto& d : deltas) {
        const bool vertical = d[0] == 0;
        const int32_t delta = vertical ? d[1] : d[0];
        const int bits = std::max(2, w.signed_bits(delta));
        w.ub(1, 1);
        w.ub(1, 1);
        w.ub(static_cast<uint32_t>(bits - 2), 4);
        w.ub(0, 1);
        w.ub(vertical, 1);
        w.sb(delta, bits);
    }
    w.ub(0, 6);
}
} // namespace

Bytes define_shape_rect(int id, int code, const Rect& r, const Rgba& fill)
{
    BitWriter w;
    rect_shape_head(w, id, code, r);
    w.u8(0x00);
    if (code == TAG_DEFINE_SHAPE3 || code == TAG_DEFINE_SHAPE4)
        w.rgba(fill);
    else
        w.rgb(fill);
    rect_shape_edges(w, r);
    return w.data();
}

Bytes define_shape_gradient_rect(int id, const Rect& r, const Rgba& top, const Rgba& bottom)
{
    BitWriter w;
    rect_shape_head(w, id, TAG_DEFINE_SHAPE3, r);
    w.u8(0x10); // a linear gradient
    // The gradient's square (-16384 to 16384 twips along its x) turned onto
    // the rectangle's height: its x runs down the rectangle, its y across.
    const double width = r.x_max - r.x_min, height = r.y_max - r.y_min;
    Matrix m;
    m.sx = m.sy = 0;
    m.r0 = height / 32768.0;
    m.r1 = -width / 32768.0;
    m.tx = static_cast<int32_t>((r.x_min + r.x_max) / 2);
    m.ty = static_cast<int32_t>((r.y_min + r.y_max) / 2);
    w.matrix(m);
    w.u8(2); // pad spread, normal interpolation, two stops
    w.u8(0);
    w.rgba(top);
    w.u8(255);
    w.rgba(bottom);
    rect_shape_edges(w, r);
    return w.data();
}

int ShapeBuilder::add_fill(const Rgba& c)
{
    m_fills.push_back(c);
    return static_cast<int>(m_fills.size());
}

int ShapeBuilder::add_line(int width, const Rgba& c)
{
    m_lines.emplace_back(width, c);
    return static_cast<int>(m_lines.size());
}

int ShapeBuilder::fill_bits() const
{
    return BitWriter::unsigned_bits(static_cast<uint32_t>(m_fills.size()));
}

int ShapeBuilder::line_bits() const
{
    return BitWriter::unsigned_bits(static_cast<uint32_t>(m_lines.size()));
}

void ShapeBuilder::style_record(int flags, int fill0, int fill1, int line, int32_t x, int32_t y)
{
    BitWriter& w = m_records;
    w.ub(0, 1);
    w.ub(static_cast<uint32_t>(flags), 5);
    if (flags & 1) {
        const int bits = std::max(w.signed_bits(x), w.signed_bits(y));
        w.ub(static_cast<uint32_t>(bits), 5);
        w.sb(x, bits);
        w.sb(y, bits);
    }
    if (flags & 2)
        w.ub(static_cast<uint32_t>(fill0), fill_bits());
    if (flags & 4)
        w.ub(static_cast<uint32_t>(fill1), fill_bits());
    if (flags & 8)
        w.ub(static_cast<uint32_t>(line), line_bits());
}

void ShapeBuilder::set_styles(int fill0, int fill1, int line)
{
    const int flags = (fill0 >= 0 && fill_bits() > 0 ? 2 : 0) | (fill1 >= 0 && fill_bits() > 0 ? 4 : 0) |
                      (line >= 0 && line_bits() > 0 ? 8 : 0);
    if (flags)
        style_record(flags, fill0, fill1, line, 0, 0);
}

void ShapeBuilder::move_to(int32_t x, int32_t y)
{
    style_record(1, 0, 0, 0, x, y);
    m_x = x;
    m_y = y;
}

void ShapeBuilder::line_to(int32_t x, int32_t y)
{
    BitWriter& w = m_records;
    const int32_t dx = x - m_x, dy = y - m_y;
    const int bits = std::max({2, w.signed_bits(dx), w.signed_bits(dy)});
    w.ub(1, 1);
    w.ub(1, 1);
    w.ub(static_cast<uint32_t>(bits - 2), 4);
    if (dx != 0 && dy != 0) {
        w.ub(1, 1);
        w.sb(dx, bits);
        w.sb(dy, bits);
    } else {
        w.ub(0, 1);
        w.ub(dx == 0 ? 1 : 0, 1);
        w.sb(dx == 0 ? dy : dx, bits);
    }
    m_x = x;
    m_y = y;
}

void ShapeBuilder::curve_to(int32_t cx, int32_t cy, int32_t ax, int32_t ay)
{
    BitWriter& w = m_records;
    const int32_t d[4] = {cx - m_x, cy - m_y, ax - cx, ay - cy};
    int bits = 2;
    for (int32_t v : d)
        bits = std::max(bits, w.signed_bits(v));
    w.ub(1, 1);
    w.ub(0, 1);
    w.ub(static_cast<uint32_t>(bits - 2), 4);
    for (int32_t v : d)
        w.sb(v, bits);
    m_x = ax;
    m_y = ay;
}

void ShapeBuilder::polygon(const std::vector<int32_t>& xy, int fill0, int fill1, int line)
{
    move_to(xy[0], xy[1]);
    set_styles(fill0, fill1, line);
    for (size_t i = 2; i + 1 < xy.size(); i += 2)
        line_to(xy[i], xy[i + 1]);
    line_to(xy[0], xy[1]);
}

void ShapeBuilder::circle(int32_t cx, int32_t cy, int32_t r, int fill0, int fill1, int line, bool reverse)
{
    // Eight arcs of 45 degrees; each control point lies where the tangents
    // at the arc's ends meet.
    const double kPi = 3.14159265358979323846;
    const double k = r / std::cos(kPi / 8);
    auto at = [&](int i, double radius, int32_t* x, int32_t* y) {
        const double a = (reverse ? -1 : 1) * i * kPi / 4;
        *x = cx + static_cast<int32_t>(std::lround(radius * std::cos(a)));
        *y = cy + static_cast<int32_t>(std::lround(radius * std::sin(a)));
    };
    int32_t x, y;
    at(0, r, &x, &y);
    move_to(x, y);
    set_styles(fill0, fill1, line);
    for (int i = 0; i < 8; ++i) {
        int32_t qx, qy, ax, ay;
        const double a = (reverse ? -1 : 1) * (i + 0.5) * kPi / 4;
        qx = cx + static_cast<int32_t>(std::lround(k * std::cos(a)));
        qy = cy + static_cast<int32_t>(std::lround(k * std::sin(a)));
        at(i + 1, r, &ax, &ay);
        if (i == 7)
            at(0, r, &ax, &ay);
        curve_to(qx, qy, ax, ay);
    }
}

Bytes ShapeBuilder::body(int id)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.rect(m_bounds);
    if (m_code == TAG_DEFINE_SHAPE4) {
        w.rect(m_bounds);
        w.u8(0);
    }
    const bool alpha = m_code == TAG_DEFINE_SHAPE3 || m_code == TAG_DEFINE_SHAPE4;
    auto count = [&w, this](size_t n, bool extended) {
        if (n >= 255 && extended) {
            w.u8(255);
            w.u16(static_cast<uint32_t>(n));
        } else {
            w.u8(static_cast<uint32_t>(n));
        }
    };
    count(m_fills.size(), m_code > 2);
    for (const Rgba& c : m_fills) {
        w.u8(0x00);
        alpha ? w.rgba(c) : w.rgb(c);
    }
    count(m_lines.size(), true);
    for (const auto& l : m_lines) {
        w.u16(static_cast<uint32_t>(l.first));
        if (m_code == TAG_DEFINE_SHAPE4) {
            w.u8(0); // round caps and joins, no fill, no flags
            w.u8(0);
            w.rgba(l.second);
        } else {
            alpha ? w.rgba(l.second) : w.rgb(l.second);
        }
    }
    w.ub(static_cast<uint32_t>(fill_bits()), 4);
    w.ub(static_cast<uint32_t>(line_bits()), 4);
    // The two counts fill one byte, so the records start on a byte boundary.
    BitWriter records = m_records;
    records.ub(0, 6);
    w.bytes(records.data());
    return w.data();
}

Bytes define_morph_shape(int id, int code)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.rect(Rect{0, 200, 0, 200});
    w.rect(Rect{0, 400, 0, 400});
    if (code == TAG_DEFINE_MORPH_SHAPE2) {
        w.rect(Rect{0, 200, 0, 200});
        w.rect(Rect{0, 400, 0, 400});
        w.u8(0);
    }
    w.u32(4); // offset from here to the end edges
    w.u8(0);  // no fill styles
    w.u8(0);  // no line styles
    // Start and end edges: no style bits, then the end record.
    for (int shape = 0; shape < 2; ++shape) {
        w.u8(0);
        w.ub(0, 6);
        w.align();
    }
    return w.data();
}
} // namespace swfwriter
