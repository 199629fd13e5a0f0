// The filter cache engine: each movie clip with filters is drawn once into
// an atlas region through the render handler, read back from the frame
// buffer, and drawn from the atlas afterwards.
#include <cmath>
#include <cstring>

#include "bitmap_pixels.h"
#include "character.h"
#include "filter_engine.h"
#include "kxswf_freetype.h"
#include "kxswf_log.h"
#include "render_handler.h"
#include "root.h"
#include "sprite_instance.h"
#include "vdrTypes.h"

namespace kxswf
{
namespace
{
// Each frame runs in two phases. In the first, run() gathers the visible objects with filters,
// gives those without a finished entry a region of the atlas, and renders every dirty entry there.
// In the second, display_cached() answers for single objects from the entries that run() left
// clean, and returns false for the others. Both phases share m_cache, keyed by object address and
// checked against a weak pointer, and m_current, which marks the object being rendered.
const int ATLAS_SIDE = 256;

int twips_to_pixels(float twips)
{
    // Bounds are in twips, twenty to a pixel: 1000 twips give 50 pixels.
    return vdr::core::sat_cast<int>(twips / 20.0f);
}
} // namespace

filter_engine* filter_engine::s_instance = nullptr;

void create_filter_engine()
{
    // A second call keeps the existing engine and its cached entries.
    if (!filter_engine::s_instance)
        filter_engine::s_instance = new (swf::MEMHINT_DEFAULT) filter_engine();
}

void close_filter_engine()
{
    delete filter_engine::s_instance;
    // Cleared so that create_filter_engine() can build a new engine later.
    filter_engine::s_instance = nullptr;
}

filter_engine::filter_engine() : filter_texture_cache(ATLAS_SIDE, ATLAS_SIDE, 4, false), m_current(nullptr)
{
    if (m_bitmap != nullptr)
        m_bitmap->layout();
}

filter_engine::~filter_engine() {}

void filter_engine::region_size(const rect& bound, int* width, int* height)
{
    *width = twips_to_pixels(bound.x_max - bound.x_min);
    *height = twips_to_pixels(bound.y_max - bound.y_min);
    // Raises both sizes to what the atlas allocates, so a region can be larger than the image
    // drawn in it.
    get_region_size_requirement(*width, *height);
}

filter_cache_infos* filter_engine::find_entry(character* c)
{
    filter_cache_infos* infos = nullptr;
    hash<character*, filter_cache_infos>::iterator it = m_cache.find(c);
    if (it == m_cache.end())
        return nullptr;
    infos = &it->second;
    // A weak pointer yields null once its object is gone, so a reused address fails this
    // comparison.
    if (infos->m_character.get_ptr() != c) {
        // The object the entry was made for is gone; this address is
        // another's now.
        m_cache.remove(c);
        return nullptr;
    }
    // Points into the table itself, so it must not be kept across changes to m_cache.
    return infos;
}

void filter_engine::collect_filtered_characters(character* c)
{
    // A hidden or fully faded object is skipped together with its whole subtree.
    if (!c || !c->get_visible() || c->get_world_cxform().m_[3][0] == 0.0f)
        return;
    if (c->get_effect().m_filters.size() > 0)
        m_filtered_characters.push_back(c);
    if (c->is(AS_SPRITE)) {
        display_list& list = static_cast<sprite_instance*>(c)->get_display_list();
        for (int i = 0; i < list.size(); ++i)
            collect_filtered_characters(list.get_character(i));
    }
}

void filter_engine::run(root* r)
{
    // The list holds raw pointers, so last frame's are dropped even when there is no root.
    m_filtered_characters.clear();
    if (!r)
        return;
    collect_filtered_characters(r->get_root_movie());
    // Stale entries may outlast such a frame; find_entry() still rejects them.
    if (m_filtered_characters.size() == 0)
        return;

    // Entries of objects that are gone go first: never drawn, never matched.
    array<character*> stale;
    // Keys are gathered first, so that the table is not changed while it is being walked.
    for (hash<character*, filter_cache_infos>::iterator it = m_cache.begin(); it != m_cache.end(); ++it)
        if (it->second.m_character.get_ptr() != it->first)
            stale.push_back(it->first);
    for (int i = 0; i < stale.size(); ++i)
        m_cache.remove(stale[i]);

    bool ran_out = false;
    for (int i = 0; i < m_filtered_characters.size(); ++i) {
        character* c = m_filtered_characters[i];
        const filter_cache_infos* known = find_entry(c);
        // An entry still dirty from an earlier frame, for example one that got no region, is built
        // afresh with the current bound.
        if (known && !known->m_dirty)
            continue;
        filter_cache_infos infos;
        infos.m_character = c;
        c->get_bound(&infos.m_bound);
        int w = 0, h = 0;
        region_size(infos.m_bound, &w, &h);
        infos.m_region = find_available_region(w, h);
        if (!infos.m_region)
            ran_out = true;
        m_cache.set(c, infos);
    }
    // One failed request empties the whole atlas, and every entry, including those already drawn,
    // gets a new region from the recorded bounds.
    if (ran_out) {
        reset();
        for (hash<character*, filter_cache_infos>::iterator it = m_cache.begin(); it != m_cache.end(); ++it) {
            int w = 0, h = 0;
            region_size(it->second.m_bound, &w, &h);
            it->second.m_region = find_available_region(w, h);
            // A region chosen again must be drawn again.
            it->second.m_dirty = true;
            if (!it->second.m_region)
                log_error("filter texture cache allocation failed\n");
        }
    }

    render_handler* rh = get_render_handler();
    if (!rh)
        return;
    for (hash<character*, filter_cache_infos>::iterator it = m_cache.begin(); it != m_cache.end(); ++it) {
        filter_cache_infos& infos = it->second;
        character* c = infos.m_character.get_ptr();
        if (!c || !infos.m_region || !infos.m_dirty)
            continue;
        // The cache holds its objects only weakly; this reference keeps the object alive while it
        // is detached and drawn.
        smart_ptr<character> hold(c);
        rh->clear_frame_buffer();
        const matrix saved_matrix = c->get_matrix();
        const cxform saved_cxform = c->get_cxform();
        weak_ptr<character> parent(c->get_parent());
        // Without a parent the object draws in its parent's coordinates, the same ones m_bound
        // uses. Its colour transform is neutral here because display_cached() applies the world
        // one; otherwise it would count twice.
        c->set_parent(nullptr);
        c->set_cxform(cxform::identity);
        // Makes display_cached() refuse this object, so that it is really drawn rather than
        // fetched from its unfinished entry.
        m_current = c;

        rect px;
        get_region_bounds(infos.m_region, px);
        // Taken from the bound, not from the region, whose size is raised to whole cells.
        const int width = twips_to_pixels(infos.m_bound.x_max - infos.m_bound.x_min);
        const int height = twips_to_pixels(infos.m_bound.y_max - infos.m_bound.y_min);
        const int left = vdr::core::sat_cast<int>(px.x_min);
        const int top = vdr::core::sat_cast<int>(px.y_min);
        rh->begin_display(rgba(255, 255, 255, 255), left, top, width, height, infos.m_bound.x_min, infos.m_bound.x_max,
                          infos.m_bound.y_max, infos.m_bound.y_min);
        c->display();
        rh->end_display();

        c->set_matrix(saved_matrix);
        c->set_cxform(saved_cxform);
        c->set_parent(parent.get_ptr());
        m_current = nullptr;

        if (width > 0 && height > 0) {
            // The frame buffer counts rows from the bottom: with a viewport 600 high, top 32 and
            // height 40, reading starts at 528.
            read_frame_buffer(left, r->get_viewport_height() - height - top, width, height);
            if (unsigned char* atlas = m_bitmap != nullptr ? m_bitmap->lock() : nullptr) {
                const int64_t atlas_pitch = static_cast<int64_t>(get_width()) * 4;
                for (int row = 0; row < height; ++row)
                    store_argb(atlas + (top + row) * atlas_pitch + static_cast<int64_t>(left) * 4,
                               &m_pixels[static_cast<int32_t>(static_cast<int64_t>(row) * width * 4)], width);
                m_bitmap->unlock();
            }
        }
        infos.m_dirty = false;
    }
}

void filter_engine::read_frame_buffer(int x, int y, int width, int height)
{
    const int64_t bytes = static_cast<int64_t>(width) * height * 4;
    if (bytes <= 0)
        return;
    // The buffer only grows, so it may be longer than the current image; rows are always width * 4
    // bytes apart.
    if (m_pixels.size() < bytes) {
        const int32_t old = m_pixels.size();
        m_pixels.resize(static_cast<int32_t>(bytes));
        std::memset(&m_pixels[old], 0, static_cast<size_t>(bytes - old));
    }
    if (render_handler* rh = get_render_handler())
        rh->read_frame_buffer(x, y, width, height, &m_pixels[0]);
    // The frame buffer gives red, green, blue, alpha; only partly covered
    // pixels change here, the atlas gets its own words when they are copied.
    uint8_t* p = &m_pixels[0];
    for (int64_t i = 0; i < bytes; i += 4) {
        // Read before the loop below, which rescales the alpha byte as well.
        const int a = p[i + 3];
        // Zero would give no usable divisor, and opaque pixels need no correction.
        if (a == 0 || a == 255)
            continue;
        const float f = 255.0f / sqrt_table[a];
        for (int c = 0; c < 4; ++c) {
            const int v = static_cast<int>(p[i + c] * f);
            p[i + c] = static_cast<uint8_t>(v > 255 ? 255 : v);
        }
    }
}

bool filter_engine::display_cached(character* c)
{
    // This is the object run() is rendering at the moment.
    if (c == m_current)
        return false;
    const filter_cache_infos* infos = find_entry(c);
    if (!infos || !infos->m_region || infos->m_dirty || m_bitmap == nullptr)
        return false;
    // The image covers the object's bound in its parent's coordinates.
    character* parent = c->get_parent();
    matrix m;
    if (parent)
        m = parent->get_world_matrix();
    rect uv;
    get_region_bounds(infos->m_region, uv);
    // Cuts the region down to the pixels really drawn. With a 256-pixel atlas, an image 50 wide at
    // x 32 spans 32 to 82, which becomes 0.125 to about 0.32 after the division.
    uv.x_max = uv.x_min + twips_to_pixels(infos->m_bound.x_max - infos->m_bound.x_min);
    uv.y_max = uv.y_min + twips_to_pixels(infos->m_bound.y_max - infos->m_bound.y_min);
    const float bw = static_cast<float>(m_bitmap->get_width()), bh = static_cast<float>(m_bitmap->get_height());
    uv.x_min /= bw;
    uv.x_max /= bw;
    uv.y_min /= bh;
    uv.y_max /= bh;
    // The object's present world colour transform tints the image, so a colour change needs no new
    // rendering.
    render::draw_bitmap(m, m_bitmap.get_ptr(), infos->m_bound, uv,
                        c->get_world_cxform().transform(rgba(255, 255, 255, 255)));
    return true;
}
} // namespace kxswf
