// A render handler that writes every call it receives as one line of text,
// so tests compare what the player drew, in order, with a list of strings.
#ifndef QBX_TEST_RECORDING_RENDER_HANDLER_H_INCLUDED
#define QBX_TEST_RECORDING_RENDER_HANDLER_H_INCLUDED

#include <cstdio>
#include <string>
#include <vector>

#include "kx_alloc.h"
#include "membuf.h"
#include "render_handler.h"

namespace kxswftest
{
// Keeps an ordered log of what the player asks of its renderer. Constructing an object makes it
// the global handler; the overridden hooks then append lines to one vector, which a test reads
// whole or by prefix and can clear between steps. Test definitions add their own lines through
// note, so their draws and the handler's calls share one order. Transform and fill colour lines
// depend on two flags that start off, and some hooks, such as the line styles, leave no line at
// all. The bitmap factories log their kind and return a new default-constructed bitmap_info.
class RecordingRenderHandler : public kxswf::render_handler
{
public:
    std::vector<std::string> calls;
    //! Off: set_matrix and set_cxform are not written (most tests only
    //! follow draws, masks and brackets).
    bool record_transforms = false;
    //! Off: fill_style_color is not written.
    bool record_styles = false;

    //! Installs itself; the destructor removes it again.
    RecordingRenderHandler() { kxswf::set_render_handler(this); }
    ~RecordingRenderHandler() override
    {
        // The handler is global, so it is cleared only while it still points here; a recorder
        // installed later stays in place when this one goes. A handler that was set before this
        // one is not put back.
        if (kxswf::get_render_handler() == this)
            kxswf::set_render_handler(nullptr);
    }

    //! A test definition draws through here, naming the object it draws.
    void note(const std::string& line) { calls.push_back(line); }
    void clear() { calls.clear(); }

    //! The calls matching a prefix, in order.
    std::vector<std::string> with_prefix(const std::string& prefix) const
    {
        std::vector<std::string> out;
        // compare cuts the count to the line's length, so a line shorter than the prefix just
        // fails to match. With "draw " the line "draw clip" matches and "draw_bitmap" does not; an
        // empty prefix returns every line.
        for (const std::string& c : calls)
            if (c.compare(0, prefix.size(), prefix) == 0)
                out.push_back(c);
        return out;
    }

    kxswf::bitmap_info* create_bitmap_info_empty() override { return bitmap("empty"); }
    kxswf::bitmap_info* create_bitmap_info_alpha(int, int, unsigned char*) override { return bitmap("alpha"); }
    kxswf::bitmap_info* create_bitmap_info_rgb(kxswf::image_rgb*) override { return bitmap("rgb"); }
    kxswf::bitmap_info* create_bitmap_info_rgba(kxswf::image_rgba*) override { return bitmap("rgba"); }
    kxswf::bitmap_info* create_bitmap_info_texture(vdr::video::ITexture*) override { return bitmap("texture"); }
    //! A back end takes the image-file bytes over.
    kxswf::bitmap_info* create_bitmap_info_native(int, int, const kxswf::membuf* data) override
    {
        // The buffer belongs to this call, so without the delete it would leak. A null pointer
        // does no harm, since delete ignores it.
        delete data;
        return bitmap("native");
    }
    kxswf::bitmap_info* create_bitmap_info_target(int, int) override { return bitmap("target"); }
    void* create_video_handler() override { return nullptr; }

    void begin_display(kxswf::rgba bg, int vx, int vy, int vw, int vh, float x0, float x1, float y0, float y1) override
    {
        char buf[160];
        // Both x bounds come before the y bounds, and %g drops trailing zeros: opaque white on a
        // 550 by 400 viewport gives "begin_display 255,255,255,255 0 0 550 400 0 11000 0 8000" for
        // bounds of 11000 by 8000.
        snprintf(buf, sizeof buf, "begin_display %d,%d,%d,%d %d %d %d %d %g %g %g %g", bg.r, bg.g, bg.b, bg.a, vx, vy,
                 vw, vh, x0, x1, y0, y1);
        calls.push_back(buf);
    }
    void end_display() override { calls.push_back("end_display"); }
    void set_blend_mode(kxswf::blend_mode::id mode) override { calls.push_back("blend " + std::to_string(mode)); }
    void set_target(kxswf::bitmap_info*) override { calls.push_back("set_target"); }
    void clear_frame_buffer() override {}
    void read_frame_buffer(int, int, int, int, unsigned char*) override {}
    void set_wire_frame(bool) override {}
    void set_matrix(const kxswf::matrix& m) override
    {
        if (!record_transforms)
            return;
        char buf[160];
        // Written as two rows with the translation last in each: no scaling or rotation and a move
        // by 100, 50 gives "matrix 1 0 100 0 1 50".
        snprintf(buf, sizeof buf, "matrix %g %g %g %g %g %g", m.sx, m.r1, m.tx, m.r0, m.sy, m.ty);
        calls.push_back(buf);
    }
    void set_cxform(const kxswf::cxform& cx) override
    {
        if (!record_transforms)
            return;
        char buf[160];
        // Only index 0 of each of the four rows is written, so a change in any other entry does
        // not show in the log.
        snprintf(buf, sizeof buf, "cxform %g %g %g %g", cx.m_[0][0], cx.m_[1][0], cx.m_[2][0], cx.m_[3][0]);
        calls.push_back(buf);
    }
    void draw_mesh_strip(const void*, int n) override { calls.push_back("mesh_strip " + std::to_string(n)); }
    void draw_triangle_list(const void*, int n) override { calls.push_back("triangles " + std::to_string(n)); }
    void draw_line_strip(const void*, int n) override { calls.push_back("line_strip " + std::to_string(n)); }
    void fill_style_disable(int) override {}
    void fill_style_color(int side, const kxswf::rgba& c) override
    {
        if (!record_styles)
            return;
        char buf[64];
        snprintf(buf, sizeof buf, "fill %d %d,%d,%d,%d", side, c.r, c.g, c.b, c.a);
        calls.push_back(buf);
    }
    void fill_style_bitmap(int, kxswf::bitmap_info*, const kxswf::matrix&, bitmap_wrap_mode) override {}
    void line_style_disable() override {}
    void line_style_color(kxswf::rgba) override {}
    void line_style_width(float) override {}
    void draw_bitmap(const kxswf::matrix&, kxswf::bitmap_info*, const kxswf::rect&, const kxswf::rect&,
                     kxswf::rgba) override
    {
        calls.push_back("draw_bitmap");
    }
    void set_antialiased(bool) override {}
    void begin_submit_mask() override { calls.push_back("begin_submit_mask"); }
    void end_submit_mask() override { calls.push_back("end_submit_mask"); }
    void disable_mask() override { calls.push_back("disable_mask"); }
    void set_cursor(cursor_type c) override { calls.push_back("cursor " + std::to_string(c)); }
    // Every rectangle counts as visible, so a caller that asks before drawing is never told to
    // skip, whatever the bounds.
    bool is_visible(const kxswf::rect&) override { return true; }
    void open() override {}
    void begin_display_callback() override { calls.push_back("begin_display_callback"); }
    void end_display_callback() override { calls.push_back("end_display_callback"); }

private:
    kxswf::bitmap_info* bitmap(const char* kind)
    {
        calls.push_back(std::string("create_bitmap ") + kind);
        // No pointer to the new object is kept here, so its lifetime rests with the caller.
        return new (swf::MEMHINT_DEFAULT) kxswf::bitmap_info();
    }
};
} // namespace kxswftest

#endif
