/*
 * Hands out rectangles of cells from one bitmap and remembers them by key until the whole atlas is
 * reset. The constructor settles the size and the bitmap, and reset() turns the area into one free
 * region; from then on find_available_region() takes space, splitting what it finds, and
 * use_region() records it. Free and used regions are pointers into m_regions, where an element's
 * index gives its place in the bitmap. A list shared by all atlases lets unlock_all() end their
 * pixel locks in one pass.
 */
#include "kxswf_texture_cache.h"

#include "image.h"
#include "render_handler.h"

namespace kxswf
{
namespace
{
// Every live atlas, in creation order, for unlock_all.
array<texture_cache*>& live_atlases()
{
    // Built on the first call, so an atlas constructed during static initialisation already finds
    // the list ready.
    static array<texture_cache*> s_atlases;
    return s_atlases;
}
} // namespace

texture_cache::texture_cache(int width, int height, int bytes_per_pixel, bool render_target)
    : m_timestamp(0), m_bpp(bytes_per_pixel), m_locked_pixels(nullptr), m_width(width), m_height(height),
      m_row_shift(-1), m_pixels_locked(false)
{
    // Must come first, because the row shift, the bitmap and the cell count all derive from the
    // raised size. A width of 1000 becomes 1008, which is 63 cells, and the shift stays -1; 1024
    // gives 64 cells and a shift of 6.
    get_region_size_requirement(m_width, m_height);
    const int per_row = m_width / CELL;
    if ((per_row & (per_row - 1)) == 0)
        for (m_row_shift = 0; (1 << m_row_shift) < per_row; ++m_row_shift) {
        }
    render_handler* rh = get_render_handler();
    bitmap_info* bi = nullptr;
    if (rh) {
        if (bytes_per_pixel == 1) {
            bi = rh->create_bitmap_info_alpha(m_width, m_height, nullptr);
        } else if (!render_target) {
            image_rgba* im = create_rgba(m_width, m_height);
            std::memset(im->m_data, 0, static_cast<size_t>(im->m_pitch) * static_cast<size_t>(m_height));
            bi = rh->create_bitmap_info_rgba(im);
            delete im;
        } else {
            bi = rh->create_bitmap_info_target(m_width, m_height);
        }
    }
    m_bitmap = bi;
    if (m_bitmap != nullptr)
        m_bitmap->set_writable();
    reset();
    live_atlases().push_back(this);
}

texture_cache::~texture_cache()
{
    array<texture_cache*>& live = live_atlases();
    for (int32_t i = 0; i < live.size(); ++i) {
        if (live[i] == this) {
            live.remove(i);
            break;
        }
    }
}

void texture_cache::get_region_size_requirement(int& width, int& height)
{
    int* sides[2] = {&width, &height};
    for (int* v : sides) {
        // 17 gives whole = 16 and is raised to 32, 32 stays as it is, and 0 ends up as one cell,
        // 16.
        const int whole = *v / CELL * CELL;
        *v = whole < *v ? whole + CELL : whole;
        if (*v < CELL)
            *v = CELL;
    }
}

texture_cache::region* texture_cache::find_available_region(int width, int height)
{
    const int w = width / CELL;
    const int h = height / CELL;
    int best = -1;
    for (int32_t i = 0; i < m_available_regions.size(); ++i) {
        const region* r = m_available_regions[i];
        if (r->m_cells_wide < w || r->m_cells_high < h)
            continue;
        if (best < 0) {
            best = i;
            continue;
        }
        // A later candidate wins when it is narrower or lower than the best so far. For a request
        // of 2 x 2 cells, a free 3 x 8 region replaces a 4 x 4 one because 3 < 4.
        const region* b = m_available_regions[best];
        if (r->m_cells_wide < b->m_cells_wide || r->m_cells_high < b->m_cells_high)
            best = i;
    }
    if (best < 0)
        return nullptr;
    region* r = m_available_regions[best];
    m_available_regions.remove(best);
    if (r->m_cells_wide > w || r->m_cells_high > h)
        subdivide_region(r, w, h);
    return r;
}

void texture_cache::subdivide_region(region* r, int cells_wide, int cells_high)
{
    const int per_row = m_width / CELL;
    const int k = static_cast<int>(r - &m_regions[0]);
    const int W = r->m_cells_wide;
    const int H = r->m_cells_high;
    // Splitting 8 x 8 cells for a 3 x 2 request leaves 5 x 2 on the right and 8 x 6 below. The
    // right piece is only as high as the request and the lower one has the full width, so the
    // pieces do not overlap.
    if (W > cells_wide) {
        region* right = &m_regions[k + cells_wide];
        right->m_timestamp = 0;
        right->m_cells_wide = W - cells_wide;
        right->m_cells_high = cells_high;
        m_available_regions.push_back(right);
    }
    if (H > cells_high) {
        region* below = &m_regions[k + cells_high * per_row];
        below->m_timestamp = 0;
        below->m_cells_wide = W;
        below->m_cells_high = H - cells_high;
        m_available_regions.push_back(below);
    }
    r->m_cells_wide = cells_wide;
    r->m_cells_high = cells_high;
}

void texture_cache::reset()
{
    // The lists pointing into m_regions are emptied before it is rebuilt, so no pointer to an old
    // record stays behind.
    m_used_regions.clear();
    m_available_regions.resize(0);
    m_sources.resize(0);
    m_timestamp = 0;
    const int cells = (m_width / CELL) * (m_height / CELL);
    m_regions.resize(0);
    m_regions.resize(cells);
    for (int32_t i = 0; i < cells; ++i)
        m_regions[i] = region{0, 0, 0};
    m_regions[0].m_cells_wide = m_width / CELL;
    m_regions[0].m_cells_high = m_height / CELL;
    m_available_regions.push_back(&m_regions[0]);
}

void texture_cache::flush_and_reset()
{
    // Batched draws still refer to cells that reset() is about to free, so they have to go out
    // first.
    if (render_handler* rh = get_render_handler())
        rh->flush();
    reset();
}

void texture_cache::use_region(const key& k, region* r, ref_counted* source)
{
    r->m_timestamp = m_timestamp++;
    // A region in use keeps its cells until the next reset.
    used_region u;
    u.m_region = r;
    get_region_bounds(r, u.m_bounds);
    m_used_regions.set(k, u);
    if (source)
        m_sources.push_back(source);
}

unsigned char* texture_cache::lock_pixels()
{
    if (!m_pixels_locked && m_bitmap != nullptr) {
        m_locked_pixels = m_bitmap->lock();
        m_pixels_locked = true;
        // The clear depends on the key table being empty at the moment of locking: after a reset,
        // lock before the first use_region() or old pixels remain.
        if (m_locked_pixels && m_used_regions.size() == 0)
            std::memset(m_locked_pixels, 0,
                        static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * static_cast<size_t>(m_bpp));
    }
    return m_locked_pixels;
}

void texture_cache::unlock()
{
    if (m_pixels_locked && m_bitmap != nullptr)
        m_bitmap->unlock();
    m_pixels_locked = false;
    m_locked_pixels = nullptr;
}

void texture_cache::unlock_all()
{
    array<texture_cache*>& live = live_atlases();
    for (int32_t i = 0; i < live.size(); ++i)
        live[i]->unlock();
}
} // namespace kxswf
