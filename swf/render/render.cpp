/*
 * Forwards the free drawing functions of the render namespace to the one registered
 * render_handler. Each call reads the shared pointer afresh, so a handler can be set, replaced or
 * removed between calls. With no handler, drawing and state calls do nothing, queries return a
 * default, and the bitmap creators return a placeholder object. The mask bound is the one piece of
 * drawing state kept here, and it works without a handler.
 */
#include "kx_alloc.h"
#include "render_handler.h"

namespace kxswf
{
namespace
{
// Not owned: replacing the pointer deletes nothing, so whoever registers a handler keeps it alive
// while it is set and passes null before destroying it.
render_handler* s_render_handler = nullptr;
rect s_mask_bound;

bitmap_info* new_placeholder()
{
    // A new object on each call, not a shared one, so the caller treats it like a bitmap from a
    // real handler.
    return new (swf::MEMHINT_DEFAULT) render::bogus_bi();
}
} // namespace

void set_render_handler(render_handler* handler)
{
    s_render_handler = handler;
}

render_handler* get_render_handler()
{
    return s_render_handler;
}

namespace render
{
void* create_video_handler()
{
    render_handler* h = s_render_handler;
    // Null means there is no handler, or is whatever the handler itself returned; the caller has
    // to cope with null in both cases.
    return h ? h->create_video_handler() : nullptr;
}

void begin_display(rgba background_color, int viewport_x0, int viewport_y0, int viewport_width, int viewport_height,
                   float x0, float x1, float y0, float y1)
{
    // Nothing here remembers that a frame is open. If the handler is replaced before
    // end_display(), the new one receives the end of a frame it did not begin.
    if (render_handler* h = s_render_handler)
        h->begin_display(background_color, viewport_x0, viewport_y0, viewport_width, viewport_height, x0, x1, y0, y1);
}

void end_display()
{
    if (render_handler* h = s_render_handler)
        h->end_display();
}

void set_matrix(const matrix& m)
{
    if (render_handler* h = s_render_handler)
        h->set_matrix(m);
}

void set_cxform(const cxform& cx)
{
    if (render_handler* h = s_render_handler)
        h->set_cxform(cx);
}

void draw_mesh_strip(const short coords[], int vertex_count)
{
    if (render_handler* h = s_render_handler)
        h->draw_mesh_strip(coords, vertex_count);
}

void draw_triangle_list(const short coords[], int vertex_count)
{
    if (render_handler* h = s_render_handler)
        h->draw_triangle_list(coords, vertex_count);
}

void draw_line_strip(const short coords[], int vertex_count)
{
    if (render_handler* h = s_render_handler)
        h->draw_line_strip(coords, vertex_count);
}

void fill_style_disable(int fill_side)
{
    if (render_handler* h = s_render_handler)
        h->fill_style_disable(fill_side);
}

void fill_style_color(int fill_side, const rgba& color)
{
    if (render_handler* h = s_render_handler)
        h->fill_style_color(fill_side, color);
}

void fill_style_bitmap(int fill_side, bitmap_info* bi, const matrix& m, render_handler::bitmap_wrap_mode wm)
{
    // The side, bitmap and wrap mode are passed on unchecked, so a null bitmap reaches the handler
    // as null.
    if (render_handler* h = s_render_handler)
        h->fill_style_bitmap(fill_side, bi, m, wm);
}

void line_style_disable()
{
    if (render_handler* h = s_render_handler)
        h->line_style_disable();
}

void line_style_color(rgba color)
{
    if (render_handler* h = s_render_handler)
        h->line_style_color(color);
}

void line_style_width(float width)
{
    if (render_handler* h = s_render_handler)
        h->line_style_width(width);
}

void begin_submit_mask()
{
    if (render_handler* h = s_render_handler)
        h->begin_submit_mask();
}

void end_submit_mask()
{
    if (render_handler* h = s_render_handler)
        h->end_submit_mask();
}

void disable_mask()
{
    if (render_handler* h = s_render_handler)
        h->disable_mask();
}

bool is_visible(const rect& bound)
{
    render_handler* h = s_render_handler;
    // Without a handler everything counts as visible, so a caller that culls by this result skips
    // nothing.
    return h ? h->is_visible(bound) : true;
}

void draw_bitmap(const matrix& m, bitmap_info* bi, const rect& coords, const rect& uv_coords, rgba color)
{
    if (render_handler* h = s_render_handler)
        h->draw_bitmap(m, bi, coords, uv_coords, color);
}

void set_cursor(render_handler::cursor_type cursor)
{
    if (render_handler* h = s_render_handler)
        h->set_cursor(cursor);
}

bitmap_info* create_bitmap_info_native(int w, int h, const membuf* data)
{
    render_handler* rh = s_render_handler;
    // The placeholder stands in only for an absent handler; what a registered handler returns is
    // passed through unchanged, here and in the creators below.
    return rh ? rh->create_bitmap_info_native(w, h, data) : new_placeholder();
}

bitmap_info* create_bitmap_info_texture(vdr::video::ITexture* texture)
{
    render_handler* rh = s_render_handler;
    return rh ? rh->create_bitmap_info_texture(texture) : new_placeholder();
}

bitmap_info* create_bitmap_info_rgba(image_rgba* im)
{
    render_handler* rh = s_render_handler;
    return rh ? rh->create_bitmap_info_rgba(im) : new_placeholder();
}

bitmap_info* create_bitmap_info_rgb(image_rgb* im)
{
    render_handler* rh = s_render_handler;
    return rh ? rh->create_bitmap_info_rgb(im) : new_placeholder();
}

bitmap_info* create_bitmap_info_alpha(int w, int h, unsigned char* data)
{
    render_handler* rh = s_render_handler;
    return rh ? rh->create_bitmap_info_alpha(w, h, data) : new_placeholder();
}

bitmap_info* create_bitmap_info_empty()
{
    render_handler* rh = s_render_handler;
    return rh ? rh->create_bitmap_info_empty() : new_placeholder();
}

void set_mask_bound(const rect& bound)
{
    s_mask_bound = bound;
}

const rect& get_mask_bound()
{
    // This refers to the shared rectangle itself, so a reference held across set_mask_bound()
    // shows the new bound. Copy it to keep the old one.
    return s_mask_bound;
}
} // namespace render
} // namespace kxswf
