#include "SwfWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <zlib.h>

namespace swfwriter
{
using namespace kxswf;

namespace
{
void put_le(Bytes& out, uint64_t v, int n)
{
    for (int i = 0; i < n; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

int32_t to_fixed(double v)
{
    return static_cast<int32_t>(std::lround(v * 65536.0));
}

Bytes zlib_bytes(const Bytes& data, int level = 6)
{
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes out(size);
    if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), level) != Z_OK)
        throw std::runtime_error("swfwriter: compress2 failed");
    out.resize(size);
    return out;
}

void filter_record(BitWriter& w, const Filter& f)
{
    w.u8(f.type);
    const Rgba black;
    switch (f.type) {
    case 0: // drop shadow
        w.rgba(black);
        w.fixed(4);
        w.fixed(4);
        w.fixed(0.785398);
        w.fixed(4);
        w.fixed8(1);
        w.u8(0x20 | 1); // composite source, one pass
        break;
    case 1: // blur
        w.fixed(4);
        w.fixed(4);
        w.u8(1 << 3);
        break;
    default: // glow
        w.rgba(black);
        w.fixed(6);
        w.fixed(6);
        w.fixed8(2);
        w.u8(0x20 | 1);
        break;
    }
}
} // namespace

void BitWriter::ub(uint32_t value, int bits)
{
    for (int i = bits - 1; i >= 0; --i) {
        m_current = static_cast<uint8_t>(m_current << 1 | ((value >> i) & 1));
        if (++m_used == 8) {
            m_bytes.push_back(m_current);
            m_current = 0;
            m_used = 0;
        }
    }
}

void BitWriter::sb(int32_t value, int bits)
{
    ub(static_cast<uint32_t>(value), bits);
}

void BitWriter::fb(double value, int bits)
{
    sb(to_fixed(value), bits);
}

void BitWriter::align()
{
    if (m_used > 0)
        ub(0, 8 - m_used);
}

void BitWriter::u8(uint32_t v)
{
    align();
    m_bytes.push_back(static_cast<uint8_t>(v));
}

void BitWriter::u16(uint32_t v)
{
    align();
    put_le(m_bytes, v, 2);
}

void BitWriter::u32(uint32_t v)
{
    align();
    put_le(m_bytes, v, 4);
}

void BitWriter::f32(float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    u32(bits);
}

void BitWriter::f64(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    align();
    put_le(m_bytes, bits, 8);
}

void BitWriter::vu32(uint32_t v)
{
    align();
    do {
        uint8_t b = v & 0x7F;
        v >>= 7;
        if (v)
            b |= 0x80;
        m_bytes.push_back(b);
    } while (v);
}

void BitWriter::string(const std::string& s)
{
    align();
    m_bytes.insert(m_bytes.end(), s.begin(), s.end());
    m_bytes.push_back(0);
}

void BitWriter::bytes(const Bytes& b)
{
    align();
    m_bytes.insert(m_bytes.end(), b.begin(), b.end());
}

int BitWriter::signed_bits(int32_t v)
{
    if (v < 0)
        v = ~v;
    return unsigned_bits(static_cast<uint32_t>(v)) + 1;
}

int BitWriter::unsigned_bits(uint32_t v)
{
    int n = 0;
    while (v) {
        ++n;
        v >>= 1;
    }
    return n;
}

void BitWriter::rect(const Rect& r)
{
    align();
    const int n = std::max({signed_bits(r.x_min), signed_bits(r.x_max), signed_bits(r.y_min), signed_bits(r.y_max)});
    ub(static_cast<uint32_t>(n), 5);
    sb(r.x_min, n);
    sb(r.x_max, n);
    sb(r.y_min, n);
    sb(r.y_max, n);
    align();
}

void BitWriter::matrix(const Matrix& m)
{
    align();
    const bool has_scale = m.sx != 1 || m.sy != 1;
    ub(has_scale, 1);
    if (has_scale) {
        const int n = std::max(signed_bits(to_fixed(m.sx)), signed_bits(to_fixed(m.sy)));
        ub(static_cast<uint32_t>(n), 5);
        fb(m.sx, n);
        fb(m.sy, n);
    }
    const bool has_rotate = m.r0 != 0 || m.r1 != 0;
    ub(has_rotate, 1);
    if (has_rotate) {
        const int n = std::max(signed_bits(to_fixed(m.r0)), signed_bits(to_fixed(m.r1)));
        ub(static_cast<uint32_t>(n), 5);
        fb(m.r0, n);
        fb(m.r1, n);
    }
    const int n = (m.tx || m.ty) ? std::max(signed_bits(m.tx), signed_bits(m.ty)) : 0;
    ub(static_cast<uint32_t>(n), 5);
    if (n) {
        sb(m.tx, n);
        sb(m.ty, n);
    }
    align();
}

void BitWriter::cxform(const CxForm& c, bool with_alpha)
{
    align();
    const int channels = with_alpha ? 4 : 3;
    int n = 1;
    for (int i = 0; i < channels; ++i) {
        if (c.has_mult)
            n = std::max(n, signed_bits(c.mult[i]));
        if (c.has_add)
            n = std::max(n, signed_bits(c.add[i]));
    }
    ub(c.has_add, 1);
    ub(c.has_mult, 1);
    ub(static_cast<uint32_t>(n), 4);
    if (c.has_mult)
        for (int i = 0; i < channels; ++i)
            sb(c.mult[i], n);
    if (c.has_add)
        for (int i = 0; i < channels; ++i)
            sb(c.add[i], n);
    align();
}

void BitWriter::rgb(const Rgba& c)
{
    u8(c.r);
    u8(c.g);
    u8(c.b);
}

void BitWriter::rgba(const Rgba& c)
{
    rgb(c);
    u8(c.a);
}

const Bytes& BitWriter::data()
{
    align();
    return m_bytes;
}

Bytes tag(int code, const Bytes& body, bool force_long)
{
    Bytes out;
    if (body.size() >= 63 || force_long) {
        put_le(out, static_cast<uint32_t>(code) << 6 | 0x3F, 2);
        put_le(out, body.size(), 4);
    } else {
        put_le(out, static_cast<uint32_t>(code) << 6 | static_cast<uint32_t>(body.size()), 2);
    }
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

void Movie::add(int code, const Bytes& body, bool force_long)
{
    if (code == TAG_SHOW_FRAME)
        ++m_show_frames;
    add_raw(tag(code, body, force_long));
}

void Movie::add_raw(const Bytes& tag_bytes)
{
    m_tags.insert(m_tags.end(), tag_bytes.begin(), tag_bytes.end());
}

Bytes Movie::body() const
{
    BitWriter w;
    w.rect(frame);
    w.fixed8(frame_rate);
    w.u16(static_cast<uint32_t>(frame_count >= 0 ? frame_count : m_show_frames));
    w.bytes(m_tags);
    return w.data();
}

Bytes Movie::fws() const
{
    const Bytes b = body();
    Bytes out = {'F', 'W', 'S', static_cast<uint8_t>(version)};
    put_le(out, b.size() + 8, 4);
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

Bytes Movie::cws(int level) const
{
    const Bytes b = body();
    Bytes out = {'C', 'W', 'S', static_cast<uint8_t>(version)};
    put_le(out, b.size() + 8, 4);
    const Bytes z = zlib_bytes(b, level);
    out.insert(out.end(), z.begin(), z.end());
    return out;
}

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

Bytes place_object(int id, int depth, const Matrix& m)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.u16(static_cast<uint32_t>(depth));
    w.matrix(m);
    return w.data();
}

Bytes place_object_2(const Placement& p, int code, int version)
{
    BitWriter w;
    uint8_t flags = 0;
    if (!p.clip_actions.empty())
        flags |= 0x80;
    if (p.clip_depth >= 0)
        flags |= 0x40;
    if (!p.name.empty())
        flags |= 0x20;
    if (p.ratio >= 0)
        flags |= 0x10;
    if (p.has_cxform)
        flags |= 0x08;
    if (p.has_matrix)
        flags |= 0x04;
    if (p.id >= 0)
        flags |= 0x02;
    if (p.move)
        flags |= 0x01;
    w.u8(flags);
    if (code == TAG_PLACE_OBJECT3) {
        uint8_t flags2 = 0;
        if (!p.filters.empty())
            flags2 |= 0x01;
        if (p.blend_mode >= 0)
            flags2 |= 0x02;
        if (p.cache_as_bitmap)
            flags2 |= 0x04;
        w.u8(flags2);
    }
    w.u16(static_cast<uint32_t>(p.depth));
    if (p.id >= 0)
        w.u16(static_cast<uint32_t>(p.id));
    if (p.has_matrix)
        w.matrix(p.matrix);
    if (p.has_cxform)
        w.cxform(p.cxform, true);
    if (p.ratio >= 0)
        w.u16(static_cast<uint32_t>(p.ratio));
    if (!p.name.empty())
        w.string(p.name);
    if (p.clip_depth >= 0)
        w.u16(static_cast<uint32_t>(p.clip_depth));
    if (code == TAG_PLACE_OBJECT3) {
        if (!p.filters.empty()) {
            w.u8(static_cast<uint32_t>(p.filters.size()));
            for (const Filter& f : p.filters)
                filter_record(w, f);
        }
        if (p.blend_mode >= 0)
            w.u8(static_cast<uint32_t>(p.blend_mode));
        if (p.cache_as_bitmap)
            w.u8(1);
    }
    if (!p.clip_actions.empty()) {
        const bool wide = version >= 6;
        uint32_t all = 0;
        for (const ClipAction& a : p.clip_actions)
            all |= a.events;
        w.u16(0);
        wide ? w.u32(all) : w.u16(all);
        for (const ClipAction& a : p.clip_actions) {
            wide ? w.u32(a.events) : w.u16(a.events);
            const bool key = wide && (a.events & 0x00020000u);
            w.u32(static_cast<uint32_t>(a.actions.size() + (key ? 1 : 0)));
            if (key)
                w.u8(a.key_code);
            w.bytes(a.actions);
        }
        wide ? w.u32(0) : w.u16(0);
    }
    return w.data();
}

Bytes remove_object(int id, int depth)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.u16(static_cast<uint32_t>(depth));
    return w.data();
}

Bytes remove_object_2(int depth)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(depth));
    return w.data();
}

Bytes set_background_color(const Rgba& c)
{
    BitWriter w;
    w.rgb(c);
    return w.data();
}

Bytes frame_label(const std::string& label, bool anchor)
{
    BitWriter w;
    w.string(label);
    if (anchor)
        w.u8(1);
    return w.data();
}

namespace
{
Bytes id_name_list(const std::vector<std::pair<int, std::string>>& entries)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(entries.size()));
    for (const auto& e : entries) {
        w.u16(static_cast<uint32_t>(e.first));
        w.string(e.second);
    }
    return w.data();
}
} // namespace

Bytes export_assets(const std::vector<std::pair<int, std::string>>& entries)
{
    return id_name_list(entries);
}

Bytes import_assets(const std::string& url, const std::vector<std::pair<int, std::string>>& entries)
{
    BitWriter w;
    w.string(url);
    w.bytes(id_name_list(entries));
    return w.data();
}

Bytes symbol_class(const std::vector<std::pair<int, std::string>>& entries)
{
    return id_name_list(entries);
}

Bytes scene_and_frame_labels(const std::vector<std::pair<uint32_t, std::string>>& scenes,
                             const std::vector<std::pair<uint32_t, std::string>>& labels)
{
    BitWriter w;
    w.vu32(static_cast<uint32_t>(scenes.size()));
    for (const auto& s : scenes) {
        w.vu32(s.first);
        w.string(s.second);
    }
    w.vu32(static_cast<uint32_t>(labels.size()));
    for (const auto& l : labels) {
        w.vu32(l.first);
        w.string(l.second);
    }
    return w.data();
}

Bytes file_attributes(uint8_t flags)
{
    return Bytes{flags, 0, 0, 0};
}

Bytes enable_debugger(int code, const std::string& password)
{
    BitWriter w;
    if (code == TAG_ENABLE_DEBUGGER2)
        w.u16(0);
    w.string(password);
    return w.data();
}

Bytes metadata(const std::string& xml)
{
    BitWriter w;
    w.string(xml);
    return w.data();
}

Bytes set_tab_index(int depth, int index)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(depth));
    w.u16(static_cast<uint32_t>(index));
    return w.data();
}

Bytes define_video_stream(int id, int frames, int width, int height)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.u16(static_cast<uint32_t>(frames));
    w.u16(static_cast<uint32_t>(width));
    w.u16(static_cast<uint32_t>(height));
    w.u8(0);
    w.u8(2); // Sorenson H.263
    return w.data();
}

Bytes video_frame(int stream_id, int frame)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(stream_id));
    w.u16(static_cast<uint32_t>(frame));
    w.bytes(Bytes(8, 0));
    return w.data();
}

Bytes csm_text_settings(int id)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.u8(0x48); // advanced renderer, subpixel grid fit
    w.f32(0);
    w.f32(0);
    w.u8(0);
    return w.data();
}

Bytes define_font(int id, int code, const std::string& name)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    if (code == TAG_DEFINE_FONT) {
        w.u16(0); // no glyphs: an empty offset table
        return w.data();
    }
    w.u8(0); // flags: no layout, no wide codes
    w.u8(0); // language
    w.u8(static_cast<uint32_t>(name.size()));
    w.bytes(Bytes(name.begin(), name.end()));
    w.u16(0); // glyph count
    w.u16(2); // offset of the (empty) code table
    return w.data();
}

Bytes define_font_info(int id, int code, const std::string& name, int glyphs)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.u8(static_cast<uint32_t>(name.size()));
    w.bytes(Bytes(name.begin(), name.end()));
    w.u8(0);
    if (code == TAG_DEFINE_FONT_INFO2)
        w.u8(0);
    for (int i = 0; i < glyphs; ++i)
        w.u8(static_cast<uint32_t>('a' + i));
    return w.data();
}

Bytes define_font_align_zones(int id)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.u8(0x40);
    return w.data();
}

Bytes define_font_name(int id, const std::string& name, const std::string& copyright)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.string(name);
    w.string(copyright);
    return w.data();
}

Bytes define_text(int id, int code)
{
    (void)code;
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.rect(Rect{0, 2000, 0, 400});
    w.matrix(Matrix());
    w.u8(0); // glyph bits
    w.u8(0); // advance bits
    w.u8(0); // no records
    return w.data();
}

Bytes define_edit_text(const EditText& e)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(e.id));
    w.rect(e.bounds);
    w.ub(!e.text.empty(), 1);
    w.ub(e.word_wrap, 1);
    w.ub(e.multiline, 1);
    w.ub(e.password, 1);
    w.ub(e.read_only, 1);
    w.ub(e.has_color, 1);
    w.ub(e.max_length >= 0, 1);
    w.ub(e.font_id >= 0, 1);
    w.ub(0, 1); // no font class
    w.ub(e.auto_size, 1);
    w.ub(e.has_layout, 1);
    w.ub(e.no_select, 1);
    w.ub(e.border, 1);
    w.ub(0, 1); // not from static text
    w.ub(e.html, 1);
    w.ub(e.use_outlines, 1);
    if (e.font_id >= 0) {
        w.u16(static_cast<uint32_t>(e.font_id));
        w.u16(static_cast<uint32_t>(e.height));
    }
    if (e.has_color)
        w.rgba(e.color);
    if (e.max_length >= 0)
        w.u16(static_cast<uint32_t>(e.max_length));
    if (e.has_layout) {
        w.u8(static_cast<uint32_t>(e.align));
        w.u16(static_cast<uint32_t>(e.left_margin));
        w.u16(static_cast<uint32_t>(e.right_margin));
        w.s16(e.indent);
        w.s16(e.leading);
    }
    w.string(e.variable);
    if (!e.text.empty())
        w.string(e.text);
    return w.data();
}

Bytes define_edit_text(int id, const std::string& variable, const std::string& text)
{
    EditText e;
    e.id = id;
    e.variable = variable;
    e.text = text;
    return define_edit_text(e);
}

Bytes define_sound(int id, int samples)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.ub(3, 4); // uncompressed little-endian
    w.ub(1, 2); // 11 kHz
    w.ub(1, 1); // 16 bits
    w.ub(0, 1); // mono
    w.u32(static_cast<uint32_t>(samples));
    w.bytes(Bytes(static_cast<std::size_t>(samples) * 2, 0));
    return w.data();
}

Bytes start_sound(int id)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.u8(0); // no envelope, loops or points
    return w.data();
}

Bytes define_button_sound(int id)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    for (int i = 0; i < 4; ++i)
        w.u16(0);
    return w.data();
}

Bytes sound_stream_head(int code, int format, int samples)
{
    (void)code;
    BitWriter w;
    w.u8(0x06);
    w.ub(static_cast<uint32_t>(format), 4);
    w.ub(1, 2);
    w.ub(1, 1);
    w.ub(0, 1);
    w.u16(static_cast<uint32_t>(samples));
    if (format == 2)
        w.s16(0);
    return w.data();
}

Bytes sound_stream_block(int format, const Bytes& data)
{
    BitWriter w;
    if (format == 2) {
        w.u16(0);
        w.s16(0);
    }
    w.bytes(data);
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

Bytes define_bits_jpeg(int id, int code)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    if (code == TAG_DEFINE_BITS_JPEG3)
        w.u32(4);
    w.bytes(Bytes{0xFF, 0xD8, 0xFF, 0xD9});
    return w.data();
}

Bytes jpeg_tables()
{
    return Bytes{0xFF, 0xD8, 0xFF, 0xD9};
}

Bytes do_abc(uint32_t flags, const std::string& name, const Bytes& abc)
{
    BitWriter w;
    w.u32(flags);
    w.string(name);
    w.bytes(abc);
    return w.data();
}

Bytes define_native_image(int id, int width, int height)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.u16(static_cast<uint32_t>(width));
    w.u16(static_cast<uint32_t>(height));
    const Bytes image = {'P', '5', '\n', '1', ' ', '1', '\n', '2', '5', '5', '\n', 0x80};
    w.u8(1);
    w.u32(static_cast<uint32_t>(image.size()));
    w.bytes(zlib_bytes(image));
    return w.data();
}

Bytes define_sprite(int id, int frame_count, const Bytes& tags)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.u16(static_cast<uint32_t>(frame_count));
    w.bytes(tags);
    w.bytes(tag(TAG_END, {}));
    return w.data();
}

Bytes define_button(int id, int character, const Bytes& actions)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.u8(0x0F); // hit, down, over, up
    w.u16(static_cast<uint32_t>(character));
    w.u16(1);
    w.matrix(Matrix());
    w.u8(0);
    w.bytes(actions);
    return w.data();
}

Bytes define_button_2(int id, int character, const Bytes& actions)
{
    BitWriter records;
    records.u8(0x0F);
    records.u16(static_cast<uint32_t>(character));
    records.u16(1);
    records.matrix(Matrix());
    records.cxform(CxForm(), true);
    records.u8(0);
    const Bytes r = records.data();

    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.u8(0);
    w.u16(static_cast<uint32_t>(r.size() + 2)); // from this field to the first condition action
    w.bytes(r);
    w.u16(0);      // last condition action
    w.u16(0x0008); // OverDownToOverUp: release
    w.bytes(actions);
    return w.data();
}

Bytes define_bits_lossless(int id, int code, int width, int height, const std::vector<uint32_t>& argb)
{
    Bytes pixels;
    pixels.reserve(argb.size() * 4);
    for (uint32_t p : argb) {
        pixels.push_back(code == TAG_DEFINE_BITS_LOSSLESS2 ? static_cast<uint8_t>(p >> 24) : 0);
        pixels.push_back(static_cast<uint8_t>(p >> 16));
        pixels.push_back(static_cast<uint8_t>(p >> 8));
        pixels.push_back(static_cast<uint8_t>(p));
    }
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.u8(5);
    w.u16(static_cast<uint32_t>(width));
    w.u16(static_cast<uint32_t>(height));
    w.bytes(zlib_bytes(pixels));
    return w.data();
}

Bytes define_bits_lossless_raw(int id, int /*code*/, int format, int width, int height, const Bytes& data,
                               int colors_minus_1)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.u8(static_cast<uint32_t>(format));
    w.u16(static_cast<uint32_t>(width));
    w.u16(static_cast<uint32_t>(height));
    if (format == 3)
        w.u8(static_cast<uint32_t>(colors_minus_1));
    w.bytes(zlib_bytes(data));
    return w.data();
}

Bytes define_native_image_file(int id, int width, int height, const Bytes& file, bool compressed, int64_t size)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.u16(static_cast<uint32_t>(width));
    w.u16(static_cast<uint32_t>(height));
    w.u8(compressed ? 1 : 0);
    w.u32(static_cast<uint32_t>(size >= 0 ? size : static_cast<int64_t>(file.size())));
    w.bytes(compressed ? zlib_bytes(file) : file);
    return w.data();
}

Bytes zlib(const Bytes& data, int level)
{
    return zlib_bytes(data, level);
}

Actions& Actions::op(uint8_t code)
{
    m_items.push_back(Item{Bytes{code}, "", ""});
    return *this;
}

Actions& Actions::op(uint8_t code, const Bytes& payload)
{
    Bytes b{code};
    put_le(b, payload.size(), 2);
    b.insert(b.end(), payload.begin(), payload.end());
    m_items.push_back(Item{b, "", ""});
    return *this;
}

Actions& Actions::push(const std::vector<Push>& items)
{
    BitWriter w;
    for (const Push& p : items) {
        w.u8(p.type);
        switch (p.type) {
        case Push::STRING:
            w.string(p.s);
            break;
        case Push::FLOAT:
            w.f32(static_cast<float>(p.d));
            break;
        case Push::REGISTER:
        case Push::BOOLEAN:
        case Push::CONSTANT8:
            w.u8(static_cast<uint32_t>(p.i));
            break;
        case Push::DOUBLE: {
            // Two little-endian words, the high one first.
            uint64_t bits;
            std::memcpy(&bits, &p.d, 8);
            w.u32(static_cast<uint32_t>(bits >> 32));
            w.u32(static_cast<uint32_t>(bits));
            break;
        }
        case Push::INTEGER:
            w.u32(static_cast<uint32_t>(p.i));
            break;
        case Push::CONSTANT16:
            w.u16(static_cast<uint32_t>(p.i));
            break;
        default:
            break;
        }
    }
    return op(0x96, w.data());
}

Actions& Actions::constant_pool(const std::vector<std::string>& pool)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(pool.size()));
    for (const std::string& s : pool)
        w.string(s);
    return op(0x88, w.data());
}

Actions& Actions::label(const std::string& name)
{
    m_items.push_back(Item{{}, "", name});
    return *this;
}

Actions& Actions::jump(const std::string& target)
{
    m_items.push_back(Item{Bytes{0x99, 2, 0, 0, 0}, target, ""});
    return *this;
}

Actions& Actions::branch_if(const std::string& target)
{
    m_items.push_back(Item{Bytes{0x9D, 2, 0, 0, 0}, target, ""});
    return *this;
}

Actions& Actions::get_url(const std::string& url, const std::string& target)
{
    BitWriter w;
    w.string(url);
    w.string(target);
    return op(0x83, w.data());
}

Actions& Actions::get_url_2(uint8_t flags)
{
    return op(0x9A, Bytes{flags});
}

Actions& Actions::define_function(const std::string& name, const std::vector<std::string>& params, const Actions& body)
{
    const Bytes code = body.bytes();
    BitWriter w;
    w.string(name);
    w.u16(static_cast<uint32_t>(params.size()));
    for (const std::string& p : params)
        w.string(p);
    w.u16(static_cast<uint32_t>(code.size()));
    op(0x9B, w.data());
    m_items.back().code.insert(m_items.back().code.end(), code.begin(), code.end());
    return *this;
}

Actions& Actions::define_function_2(const std::string& name, int register_count, uint16_t flags,
                                    const std::vector<Param>& params, const Actions& body)
{
    const Bytes code = body.bytes();
    BitWriter w;
    w.string(name);
    w.u16(static_cast<uint32_t>(params.size()));
    w.u8(static_cast<uint32_t>(register_count));
    w.u16(flags);
    for (const Param& p : params) {
        w.u8(static_cast<uint32_t>(p.reg));
        w.string(p.name);
    }
    w.u16(static_cast<uint32_t>(code.size()));
    op(0x8E, w.data());
    m_items.back().code.insert(m_items.back().code.end(), code.begin(), code.end());
    return *this;
}

Actions& Actions::with(const Actions& body)
{
    const Bytes code = body.bytes();
    BitWriter w;
    w.u16(static_cast<uint32_t>(code.size()));
    op(0x94, w.data());
    m_items.back().code.insert(m_items.back().code.end(), code.begin(), code.end());
    return *this;
}

Actions& Actions::store_register(int r)
{
    return op(0x87, Bytes{static_cast<uint8_t>(r)});
}

Bytes Actions::bytes() const
{
    std::map<std::string, std::size_t> labels;
    std::vector<std::size_t> ends;
    std::size_t offset = 0;
    for (const Item& item : m_items) {
        if (!item.label.empty())
            labels[item.label] = offset;
        offset += item.code.size();
        ends.push_back(offset);
    }
    Bytes out;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        Bytes code = m_items[i].code;
        if (!m_items[i].branch_to.empty()) {
            const auto found = labels.find(m_items[i].branch_to);
            if (found == labels.end())
                throw std::runtime_error("swfwriter: unknown label " + m_items[i].branch_to);
            const int64_t delta = static_cast<int64_t>(found->second) - static_cast<int64_t>(ends[i]);
            code[3] = static_cast<uint8_t>(delta);
            code[4] = static_cast<uint8_t>(delta >> 8);
        }
        out.insert(out.end(), code.begin(), code.end());
    }
    return out;
}

Bytes do_action(const Actions& a)
{
    return a.bytes();
}

Bytes do_init_action(int sprite_id, const Actions& a)
{
    BitWriter w;
    w.u16(static_cast<uint32_t>(sprite_id));
    w.bytes(a.bytes());
    return w.data();
}

Movie every_tag_movie()
{
    Movie m;
    m.add(TAG_FILE_ATTRIBUTES, file_attributes(0x18));
    m.add(TAG_METADATA, metadata("<rdf:RDF/>"));
    m.add(TAG_SET_BACKGROUND_COLOR, set_background_color(Rgba{0x20, 0x40, 0x60, 255}));
    m.add(TAG_PROTECT, {});
    m.add(TAG_ENABLE_DEBUGGER, enable_debugger(TAG_ENABLE_DEBUGGER, "secret"));
    m.add(TAG_ENABLE_DEBUGGER2, enable_debugger(TAG_ENABLE_DEBUGGER2, "secret"));
    m.add(TAG_JPEG_TABLES, jpeg_tables());
    const Rect box{0, 400, 0, 300};
    m.add(TAG_DEFINE_SHAPE, define_shape_rect(1, TAG_DEFINE_SHAPE, box, Rgba{255, 0, 0, 255}));
    m.add(TAG_DEFINE_SHAPE2, define_shape_rect(2, TAG_DEFINE_SHAPE2, box, Rgba{0, 255, 0, 255}));
    m.add(TAG_DEFINE_SHAPE3, define_shape_rect(3, TAG_DEFINE_SHAPE3, box, Rgba{0, 0, 255, 128}));
    m.add(TAG_DEFINE_SHAPE4, define_shape_rect(4, TAG_DEFINE_SHAPE4, box, Rgba{9, 9, 9, 255}));
    m.add(TAG_DEFINE_MORPH_SHAPE, define_morph_shape(5, TAG_DEFINE_MORPH_SHAPE));
    m.add(TAG_DEFINE_MORPH_SHAPE2, define_morph_shape(6, TAG_DEFINE_MORPH_SHAPE2));
    m.add(TAG_DEFINE_BITS, define_bits_jpeg(7, TAG_DEFINE_BITS));
    m.add(TAG_DEFINE_BITS_JPEG2, define_bits_jpeg(8, TAG_DEFINE_BITS_JPEG2));
    m.add(TAG_DEFINE_BITS_JPEG3, define_bits_jpeg(9, TAG_DEFINE_BITS_JPEG3));
    m.add(TAG_DEFINE_BITS_LOSSLESS,
          define_bits_lossless(10, TAG_DEFINE_BITS_LOSSLESS, 2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}));
    m.add(TAG_DEFINE_BITS_LOSSLESS2,
          define_bits_lossless(11, TAG_DEFINE_BITS_LOSSLESS2, 2, 2, {0x80FF0000, 0x8000FF00, 0x800000FF, 0x00000000}));
    m.add(TAG_NATIVE_IMAGE, define_native_image(12, 1, 1));
    m.add(TAG_DEFINE_FONT, define_font(13, TAG_DEFINE_FONT, "Plain"));
    m.add(TAG_DEFINE_FONT2, define_font(14, TAG_DEFINE_FONT2, "Arial"));
    m.add(TAG_DEFINE_FONT3, define_font(15, TAG_DEFINE_FONT3, "Arial"));
    m.add(TAG_DEFINE_FONT_INFO, define_font_info(13, TAG_DEFINE_FONT_INFO, "Plain", 0));
    m.add(TAG_DEFINE_FONT_INFO2, define_font_info(13, TAG_DEFINE_FONT_INFO2, "Plain", 0));
    m.add(TAG_DEFINE_FONT_ALIGN_ZONES, define_font_align_zones(15));
    m.add(TAG_DEFINE_FONT_NAME, define_font_name(15, "Arial", "(c)"));
    m.add(TAG_DEFINE_TEXT, define_text(16, TAG_DEFINE_TEXT));
    m.add(TAG_DEFINE_TEXT2, define_text(17, TAG_DEFINE_TEXT2));
    m.add(TAG_DEFINE_EDIT_TEXT, define_edit_text(18, "score", "0"));
    m.add(TAG_CSM_TEXT_SETTINGS, csm_text_settings(18));
    m.add(TAG_DEFINE_SOUND, define_sound(19, 8));
    m.add(TAG_SOUND_STREAM_HEAD, sound_stream_head(TAG_SOUND_STREAM_HEAD, 3, 100));
    m.add(TAG_SOUND_STREAM_HEAD2, sound_stream_head(TAG_SOUND_STREAM_HEAD2, 2, 576));
    m.add(TAG_DEFINE_VIDEO_STREAM, define_video_stream(20, 2, 16, 16));

    Actions press;
    press.push({Actions::Push::str("pressed")}).trace().end();
    m.add(TAG_DEFINE_BUTTON, define_button(21, 1, press.bytes()));
    m.add(TAG_DEFINE_BUTTON2, define_button_2(22, 2, press.bytes()));
    m.add(TAG_DEFINE_BUTTON_SOUND, define_button_sound(21));

    // Actions of every kind: a constant pool, every push type, branches,
    // functions of both forms, With and the get-URL actions.
    Actions body;
    body.push({Actions::Push::reg(1)}).trace().end();
    Actions with_body;
    with_body.push({Actions::Push::str("_x")}).op(0x1C).op(0x17).end();
    Actions a;
    a.constant_pool({"counter", "_root", "fscommand"})
        .push({Actions::Push::str("s"), Actions::Push::flt(1.5f), Actions::Push::null(), Actions::Push::undef(),
               Actions::Push::reg(0), Actions::Push::boolean(true), Actions::Push::dbl(2.25),
               Actions::Push::integer(-7), Actions::Push::constant(0), Actions::Push::constant(300)})
        .label("loop")
        .push({Actions::Push::constant(0), Actions::Push::integer(1)})
        .op(0x1D)
        .push({Actions::Push::boolean(false)})
        .branch_if("done")
        .jump("loop")
        .label("done")
        .define_function("f", {"a", "b"}, body)
        .define_function_2("g", 4, 0x0002, {{1, "x"}, {0, "y"}}, body)
        .push({Actions::Push::constant(1)})
        .op(0x1C)
        .with(with_body)
        .get_url("FSCommand:quit", "")
        .push({Actions::Push::str("movie.swf"), Actions::Push::str("_level0")})
        .get_url_2(0x40)
        .trace()
        .end();

    Movie sprite;
    sprite.add(TAG_FRAME_LABEL, frame_label("inner"));
    Placement inner;
    inner.id = 1;
    inner.depth = 1;
    sprite.add(TAG_PLACE_OBJECT2, place_object_2(inner));
    sprite.show_frame();
    sprite.add(TAG_DO_ACTION, do_action(a));
    sprite.show_frame();
    Movie outer;
    outer.add(TAG_DEFINE_SPRITE, define_sprite(23, 2, sprite.tags()));
    outer.show_frame();
    m.add(TAG_DEFINE_SPRITE, define_sprite(24, 1, outer.tags()));

    m.add(TAG_EXPORT_ASSETS, export_assets({{24, "Clip"}, {15, "MainFont"}, {11, "Picture"}, {19, "Beep"}}));
    m.add(TAG_IMPORT_ASSETS, import_assets("library.swf", {{30, "Shared"}}));
    m.add(TAG_SYMBOL_CLASS, symbol_class({{0, "Main"}, {24, "Clip"}}));
    m.add(TAG_DO_ABC, do_abc(1, "frame1", Bytes{0x10, 0x00, 0x2E, 0x00}));
    m.add(TAG_DEFINE_SCENE_AND_FRAME_LABEL_DATA, scene_and_frame_labels({{0, "Scene 1"}}, {{0, "start"}, {2, "end"}}));
    m.add(TAG_DO_INIT_ACTION, do_init_action(24, a));

    m.add(TAG_FRAME_LABEL, frame_label("start"));
    m.add(TAG_PLACE_OBJECT, place_object(1, 1, Matrix()));
    Placement p;
    p.id = 24;
    p.depth = 2;
    p.has_matrix = true;
    p.matrix.tx = 100;
    p.matrix.sx = 2;
    p.has_cxform = true;
    p.cxform.has_mult = true;
    p.cxform.mult[3] = 128;
    p.ratio = 3;
    p.name = "clip";
    ClipAction load;
    load.events = 0x00000001; // load
    load.actions = press.bytes();
    ClipAction key;
    key.events = 0x00020000; // key press
    key.key_code = 13;
    key.actions = press.bytes();
    p.clip_actions = {load, key};
    m.add(TAG_PLACE_OBJECT2, place_object_2(p));
    Placement mask;
    mask.id = 2;
    mask.depth = 3;
    mask.clip_depth = 5;
    mask.filters = {Filter{0}, Filter{1}, Filter{2}};
    mask.blend_mode = 3;
    mask.cache_as_bitmap = true;
    mask.clip_actions = {load};
    m.add(TAG_PLACE_OBJECT3, place_object_2(mask, 70));
    m.add(TAG_DO_ACTION, do_action(a));
    m.add(TAG_START_SOUND, start_sound(19));
    m.add(TAG_SOUND_STREAM_BLOCK, sound_stream_block(2, Bytes(16, 0x11)));
    m.add(TAG_VIDEO_FRAME, video_frame(20, 0));
    m.add(TAG_SET_TAB_INDEX, set_tab_index(2, 1));
    m.show_frame();

    Placement moved;
    moved.depth = 2;
    moved.move = true;
    moved.has_matrix = true;
    moved.matrix.tx = 300;
    m.add(TAG_PLACE_OBJECT2, place_object_2(moved));
    m.add(TAG_REMOVE_OBJECT, remove_object(1, 1));
    m.add(TAG_REMOVE_OBJECT2, remove_object_2(3));
    m.add(1023, Bytes(70, 0x5A), true);
    m.show_frame();
    m.add(TAG_FRAME_LABEL, frame_label("end"));
    m.show_frame();
    m.end();
    return m;
}

Bytes truncate(const Bytes& file, std::size_t n)
{
    return Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(std::min(n, file.size())));
}

Bytes with_file_length(const Bytes& fws, uint32_t length)
{
    Bytes out = fws;
    if (out.size() >= 8)
        for (int i = 0; i < 4; ++i)
            out[4 + i] = static_cast<uint8_t>(length >> (8 * i));
    return out;
}

std::vector<std::size_t> tag_offsets(const Bytes& fws)
{
    std::vector<std::size_t> out;
    if (fws.size() < 9)
        return out;
    const int nbits = fws[8] >> 3;
    std::size_t pos = 8 + (5 + 4 * static_cast<std::size_t>(nbits) + 7) / 8 + 4;
    while (pos + 2 <= fws.size()) {
        out.push_back(pos);
        const uint32_t header = fws[pos] | fws[pos + 1] << 8;
        uint64_t length = header & 0x3F;
        pos += 2;
        if (length == 0x3F) {
            if (pos + 4 > fws.size())
                break;
            length = fws[pos] | fws[pos + 1] << 8 | fws[pos + 2] << 16 | static_cast<uint32_t>(fws[pos + 3]) << 24;
            pos += 4;
        }
        pos += length;
    }
    return out;
}

Bytes with_tag_length(const Bytes& fws, std::size_t tag_offset, uint32_t length)
{
    Bytes out(fws.begin(), fws.begin() + static_cast<std::ptrdiff_t>(tag_offset));
    const uint32_t header = fws[tag_offset] | fws[tag_offset + 1] << 8;
    std::size_t body = tag_offset + 2;
    if ((header & 0x3F) == 0x3F)
        body += 4;
    put_le(out, (header & ~0x3Fu) | 0x3F, 2);
    put_le(out, length, 4);
    out.insert(out.end(), fws.begin() + static_cast<std::ptrdiff_t>(body), fws.end());
    return with_file_length(out, static_cast<uint32_t>(out.size()));
}

Bytes with_end_at(const Bytes& fws, std::size_t tag_offset)
{
    Bytes out(fws.begin(), fws.begin() + static_cast<std::ptrdiff_t>(tag_offset));
    out.push_back(0);
    out.push_back(0);
    out.insert(out.end(), fws.begin() + static_cast<std::ptrdiff_t>(tag_offset), fws.end());
    return with_file_length(out, static_cast<uint32_t>(out.size()));
}
} // namespace swfwriter
