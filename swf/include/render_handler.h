#ifndef KXSWF_RENDER_HANDLER_H_INCLUDED
#define KXSWF_RENDER_HANDLER_H_INCLUDED

#include "bitmap_info.h"
#include "color.h"
#include "geometry.h"

namespace kxswf
{
class image_rgb;
class image_rgba;
class membuf;

namespace blend_mode
{
//! The blend modes of the place-object record; 0 means none.
enum id
{
    NONE = 0,
    NORMAL = 1,
    LAYER = 2,
    MULTIPLY = 3,
    SCREEN = 4,
    LIGHTEN = 5,
    DARKEN = 6,
    DIFFERENCE = 7,
    ADD = 8,
    SUBTRACT = 9,
    INVERT = 10,
    ALPHA = 11,
    ERASE = 12,
    OVERLAY = 13,
    HARDLIGHT = 14
};

//! The mode a file's byte or a stored number names; a number no mode has
//! draws as normal.
inline id from_number(int number)
{
    return number >= NONE && number <= HARDLIGHT ? static_cast<id>(number) : NORMAL;
}
} // namespace blend_mode

//! The screen orientation a back end draws for; passed through unchanged.
enum orientation_mode
{
    ORIENTATION_0 = 0,
    ORIENTATION_90,
    ORIENTATION_180,
    ORIENTATION_270
};

//! The drawing back end of the player. Coordinates of the draw calls are
//! consecutive x, y pairs of 16-bit integers; a fill side is 0 or 1.
class render_handler
{
public:
    //! 0 repeats the bitmap beyond its edges, 1 clamps.
    enum bitmap_wrap_mode
    {
        WRAP_REPEAT = 0,
        WRAP_CLAMP = 1
    };
    //! 0 the normal pointer, 1 the pointer over an active button.
    enum cursor_type
    {
        SYSTEM_CURSOR = 0,
        ACTIVE_CURSOR = 1
    };

    virtual ~render_handler() {}

    virtual bitmap_info* create_bitmap_info_empty() = 0;
    virtual bitmap_info* create_bitmap_info_alpha(int w, int h, unsigned char* data) = 0;
    virtual bitmap_info* create_bitmap_info_rgb(image_rgb* im) = 0;
    virtual bitmap_info* create_bitmap_info_rgba(image_rgba* im) = 0;
    virtual bitmap_info* create_bitmap_info_texture(vdr::video::ITexture* texture) = 0;
    virtual bitmap_info* create_bitmap_info_native(int w, int h, const membuf* data) = 0;
    virtual bitmap_info* create_bitmap_info_target(int w, int h) = 0;
    virtual void* create_video_handler() = 0;

    //! Starts a frame: background colour, viewport in pixels and the movie
    //! rectangle (twips) shown in it.
    virtual void begin_display(rgba background_color, int viewport_x0, int viewport_y0, int viewport_width,
                               int viewport_height, float x0, float x1, float y0, float y1) = 0;
    virtual void end_display() = 0;
    virtual void set_blend_mode(blend_mode::id mode) = 0;
    //! Null draws to the screen.
    virtual void set_target(bitmap_info* target) = 0;
    virtual void clear_frame_buffer() = 0;
    virtual void read_frame_buffer(int x, int y, int width, int height, unsigned char* dst) = 0;
    virtual void set_wire_frame(bool on) = 0;

    virtual void set_matrix(const matrix& m) = 0;
    virtual void set_cxform(const cxform& cx) = 0;
    virtual void draw_mesh_strip(const void* coords, int vertex_count) = 0;
    virtual void draw_triangle_list(const void* coords, int vertex_count) = 0;
    virtual void draw_line_strip(const void* coords, int vertex_count) = 0;
    virtual void fill_style_disable(int fill_side) = 0;
    virtual void fill_style_color(int fill_side, const rgba& color) = 0;
    virtual void fill_style_bitmap(int fill_side, bitmap_info* bi, const matrix& m, bitmap_wrap_mode wm) = 0;
    virtual void line_style_disable() = 0;
    virtual void line_style_color(rgba color) = 0;
    virtual void line_style_width(float width) = 0;
    virtual void draw_bitmap(const matrix& m, bitmap_info* bi, const rect& coords, const rect& uv_coords,
                             rgba color) = 0;
    virtual void set_antialiased(bool enable) = 0;

    virtual void begin_submit_mask() = 0;
    virtual void end_submit_mask() = 0;
    virtual void disable_mask() = 0;

    virtual void flush() {}
    virtual void set_cursor(cursor_type /*cursor*/) {}
    virtual bool is_visible(const rect& bound) = 0;
    virtual void open() = 0;
    virtual void reset() {}
    virtual void set_orientation(orientation_mode /*mode*/) {}
    virtual orientation_mode get_orientation() { return ORIENTATION_0; }
    //! Bracket a host's display callback (see character::do_display_callback).
    virtual void begin_display_callback() {}
    virtual void end_display_callback() {}
};

//! The process-wide back end; null removes it. The caller keeps ownership.
void set_render_handler(render_handler* handler);
render_handler* get_render_handler();

//! Drawing goes through these: each forwards to the installed handler and
//! does nothing (or hands out a placeholder bitmap) without one.
namespace render
{
//! The bitmap movies get without a back end: no pixels, draws nothing.
class bogus_bi : public bitmap_info
{};

void* create_video_handler();
void begin_display(rgba background_color, int viewport_x0, int viewport_y0, int viewport_width, int viewport_height,
                   float x0, float x1, float y0, float y1);
void end_display();
void set_matrix(const matrix& m);
void set_cxform(const cxform& cx);
void draw_mesh_strip(const short coords[], int vertex_count);
void draw_triangle_list(const short coords[], int vertex_count);
void draw_line_strip(const short coords[], int vertex_count);
void fill_style_disable(int fill_side);
void fill_style_color(int fill_side, const rgba& color);
void fill_style_bitmap(int fill_side, bitmap_info* bi, const matrix& m, render_handler::bitmap_wrap_mode wm);
void line_style_disable();
void line_style_color(rgba color);
void line_style_width(float width);
void begin_submit_mask();
void end_submit_mask();
void disable_mask();
//! True without a handler.
bool is_visible(const rect& bound);
void draw_bitmap(const matrix& m, bitmap_info* bi, const rect& coords, const rect& uv_coords, rgba color);
void set_cursor(render_handler::cursor_type cursor);

bitmap_info* create_bitmap_info_native(int w, int h, const membuf* data);
bitmap_info* create_bitmap_info_texture(vdr::video::ITexture* texture);
bitmap_info* create_bitmap_info_rgba(image_rgba* im);
bitmap_info* create_bitmap_info_rgb(image_rgb* im);
bitmap_info* create_bitmap_info_alpha(int w, int h, unsigned char* data);
bitmap_info* create_bitmap_info_empty();

//! A rectangle kept for the back end's mask code; no handler involved.
void set_mask_bound(const rect& bound);
const rect& get_mask_bound();
} // namespace render
} // namespace kxswf

#endif
