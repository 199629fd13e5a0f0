#ifndef KXSWF_FILTER_ENGINE_H_INCLUDED
#define KXSWF_FILTER_ENGINE_H_INCLUDED

#include <cstdint>

#include "container.h"
#include "geometry.h"
#include "kxswf_texture_cache.h"
#include "smart_ptr.h"

namespace kxswf
{
struct filter;
class character;
class root;

//! The atlas of the filter cache engine: a texture cache that adds nothing.
class filter_texture_cache : public texture_cache
{
public:
    filter_texture_cache(int width, int height, int bytes_per_pixel, bool render_target)
        : texture_cache(width, height, bytes_per_pixel, render_target)
    {}
};

//! An object's place in the filter cache: its bound when its region was
//! chosen, the region, and whether it still has to be drawn there. The
//! object is held weakly, so an entry is known to be stale once its object
//! is gone (and a new object at the same address never inherits it).
struct filter_cache_infos
{
    filter_cache_infos() : m_region(nullptr), m_dirty(true) {}

    weak_ptr<character> m_character;
    rect m_bound;
    texture_cache::region* m_region;
    bool m_dirty;
};

//! Creates the filter cache engine when there is none (after a render
//! handler is installed); the game never does.
void create_filter_engine();
//! Destroys it when there is one.
void close_filter_engine();

//! Fills 2r + 1 normalised Gaussian weights (sigma r / 2); radius 0 is the
//! unit kernel, a negative radius computes nothing.
void gaussian_kernel(float* weights, int r);

//! The software raster toolkit of the filters (static: blur passes, copy,
//! clear, premultiplied compositing and the drop-shadow pass, on rasters the
//! caller owns), and the filter cache engine: a process-wide atlas into which
//! each movie clip with filters is drawn once, and from which it is drawn
//! afterwards.
class filter_engine : public filter_texture_cache
{
public:
    static filter_engine* s_instance;

    filter_engine();
    ~filter_engine() override;

    //! Per frame, before the root is displayed: collects the filtered
    //! objects and draws the new ones into the atlas.
    void run(root* r);
    //! Draws the object from the atlas; false when it has no usable entry.
    bool display_cached(character* c);
    void collect_filtered_characters(character* c);
    //! Fills m_pixels from the frame buffer (rows bottom first), converted
    //! to the atlas's byte order with the colour divided by the alpha.
    void read_frame_buffer(int x, int y, int width, int height);
    //! The entry of a living object, or null.
    filter_cache_infos* find_entry(character* c);

    array<character*> m_filtered_characters;
    array<uint8_t> m_pixels;
    hash<character*, filter_cache_infos> m_cache;
    character* m_current;

    //! The region size of a bound in twips: pixels, raised to whole cells.
    static void region_size(const rect& bound, int* width, int* height);

    //! The largest blur radius; the kernel buffer holds 2 * 127 + 1 weights.
    static const int MAX_RADIUS = 127;

    //! A rectangle of pixel bytes: row i starts at m_data + m_x + (m_y + i) *
    //! m_pitch (m_x counts bytes), pixel j is m_bpp * j bytes further.
    struct raster
    {
        uint8_t* m_data = nullptr;
        int32_t m_x = 0;
        int32_t m_y = 0;
        int32_t m_width = 0;
        int32_t m_height = 0;
        int32_t m_pitch = 0;
        int32_t m_bpp = 4; // 4: blue, green, red, alpha; 1: coverage

        uint8_t* row(int i) const { return m_data + m_x + static_cast<int64_t>(m_y + i) * m_pitch; }
    };

    struct params
    {
        const filter* m_filter = nullptr;
        raster m_src;
        raster m_dst;
    };

    static void apply_blur_h(params& p);
    static void apply_blur_v(params& p);
    //! Applies m_filter by kind; the result is in m_dst afterwards.
    static void apply(params& p);
    //! Copies the source rectangle, cut to the destination's size.
    static void copy(const raster& src, const raster& dst);
    //! Zeroes m_height whole rows from m_data.
    static void clear(const raster& r);
    //! Premultiplied source-over of four-byte pixels; source rows packed.
    static void blend(const raster& src, const raster& dst);
    static void apply_shadow(params& p);
    static void apply_glow(params& p);
    //! Sizes m_dst for the filter.
    static void prepare(params& p);
};
} // namespace kxswf

#endif
