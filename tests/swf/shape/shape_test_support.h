// Helpers of the shape suite: shapes read from writer-made tag bodies, and a
// render handler that keeps what the shapes drew (coordinates, styles and
// the pixels of the bitmaps they made).
#ifndef QBX_TESTS_SHAPE_SUPPORT_H_INCLUDED
#define QBX_TESTS_SHAPE_SUPPORT_H_INCLUDED

#include <cstring>
#include <string>
#include <vector>

#include "RecordingRenderHandler.h"
#include "lib/swfwriter/SwfWriter.h"
#include "image.h"
#include "kx_file.h"
#include "kxswf_shape.h"
#include "smart_ptr.h"
#include "stream.h"

namespace shapetest
{
//! Reads a whole tag (header included) into a new shape.
inline kxswf::smart_ptr<kxswf::shape_character_def> read_shape_tag(const swfwriter::Bytes& tag_bytes,
                                                                   int* end_position = nullptr)
{
    // The file is given a writable pointer while the tag is const, so a local copy backs it and
    // has to live until the last read below.
    swfwriter::Bytes copy = tag_bytes;
    kxswf::kx_file file(kxswf::kx_file::memory_buffer, static_cast<int32_t>(copy.size()), copy.data());
    kxswf::stream in(&file);
    in.set_file_end(static_cast<int>(copy.size()));
    // Opening the tag moves the stream to the body and yields its code. The id is then taken here,
    // because read() starts at the bounds that follow it.
    const int code = in.open_tag();
    kxswf::smart_ptr<kxswf::shape_character_def> shape(new (swf::MEMHINT_DEFAULT) kxswf::shape_character_def(nullptr));
    shape->m_id = in.read_u16();
    shape->read(&in, code, true, nullptr);
    // Taken before close_tag(), so it tells where the shape reader itself stopped.
    if (end_position)
        *end_position = in.get_position();
    in.close_tag();
    return shape;
}

inline kxswf::smart_ptr<kxswf::shape_character_def> read_shape(int code, const swfwriter::Bytes& body)
{
    return read_shape_tag(swfwriter::tag(code, body, true));
}

//! One draw call with its coordinates and the style in force.
struct draw
{
    std::string kind; // "strip", "list", "line"
    // Flat x, y pairs: n vertices give 2 * n values.
    std::vector<short> coords;
    // The fill text for strips and lists, the line text for lines.
    std::string style;
};

class ShapeRecorder : public kxswftest::RecordingRenderHandler
{
public:
    std::vector<draw> draws;
    //! Pixels (RGBA) of each RGBA bitmap made, in order.
    std::vector<std::vector<uint8_t>> images;
    std::vector<int> image_widths;

    void draw_mesh_strip(const void* c, int n) override { keep("strip", c, n, m_fill); }
    void draw_triangle_list(const void* c, int n) override { keep("list", c, n, m_fill); }
    void draw_line_strip(const void* c, int n) override { keep("line", c, n, m_line); }
    void fill_style_color(int side, const kxswf::rgba& c) override
    {
        m_fill = "color " + std::to_string(side) + " " + hex(c);
    }
    void fill_style_bitmap(int side, kxswf::bitmap_info*, const kxswf::matrix&, bitmap_wrap_mode wm) override
    {
        m_fill = "bitmap " + std::to_string(side) + (wm == WRAP_REPEAT ? " repeat" : " clamp");
    }
    void line_style_color(kxswf::rgba c) override { m_line = "line " + hex(c) + m_width; }
    void line_style_width(float w) override
    {
        m_width = " " + std::to_string(static_cast<int>(w));
        m_line = m_line.substr(0, m_line.rfind(' ')) + m_width;
    }
    kxswf::bitmap_info* create_bitmap_info_rgba(kxswf::image_rgba* im) override
    {
        std::vector<uint8_t> px;
        // Rows are copied one at a time through scanline(), which keeps any padding between them
        // out: an image is exactly width * height * 4 bytes.
        for (int y = 0; y < im->m_height; ++y) {
            const uint8_t* row = kxswf::scanline(im, y);
            px.insert(px.end(), row, row + im->m_width * 4);
        }
        images.push_back(px);
        image_widths.push_back(im->m_width);
        return RecordingRenderHandler::create_bitmap_info_rgba(im);
    }

    //! The triangles of every strip and list drawn, six values each.
    std::vector<double> triangles() const
    {
        std::vector<double> out;
        for (const draw& d : draws) {
            const size_t n = d.coords.size() / 2;
            if (d.kind == "strip") {
                // Here i is the last vertex of a triangle, so four vertices give 0 1 2 and 1 2 3,
                // and fewer than three give nothing. The winding alternates along the strip and is
                // not corrected.
                for (size_t i = 2; i < n; ++i)
                    for (size_t k = i - 2; k <= i; ++k) {
                        out.push_back(d.coords[2 * k]);
                        out.push_back(d.coords[2 * k + 1]);
                    }
            } else if (d.kind == "list") {
                out.insert(out.end(), d.coords.begin(), d.coords.end());
            }
        }
        return out;
    }

private:
    static std::string hex(const kxswf::rgba& c)
    {
        char buf[16];
        // Two digits a channel in the order r, g, b, a: eight characters and the terminator fit
        // the buffer.
        snprintf(buf, sizeof buf, "%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
        return buf;
    }
    void keep(const char* kind, const void* c, int n, const std::string& style)
    {
        const short* s = static_cast<const short*>(c);
        // The count is in vertices, hence 2 * n shorts. They are copied, so a record does not
        // depend on the caller's buffer.
        draws.push_back({kind, std::vector<short>(s, s + 2 * n), style});
        calls.push_back(std::string(kind) + " " + std::to_string(n));
    }

    std::string m_fill = "none";
    std::string m_line = "none";
    std::string m_width = " 0";
};
} // namespace shapetest

#endif
