#ifndef KXSWF_TEXTURE_CACHE_H_INCLUDED
#define KXSWF_TEXTURE_CACHE_H_INCLUDED

#include <cstdint>
#include <cstring>

#include "bitmap_info.h"
#include "container.h"
#include "geometry.h"
#include "kx_alloc.h"
#include "smart_ptr.h"

namespace kxswf
{
//! A texture atlas: one render-handler bitmap cut into 16 x 16-pixel cells,
//! from which rectangles of whole cells are handed out. Regions are never
//! given back one by one: a full atlas is reset as a whole.
class texture_cache
{
public:
    enum
    {
        CELL = 16
    };

    //! A region is named by the cell of its top-left corner: the record at
    //! that index of m_regions.
    struct region
    {
        int64_t m_timestamp;
        int m_cells_wide;
        int m_cells_high;
    };

    //! Glyph source (compared by identity), the code with the full pixel
    //! size, and a filter word. Each field is written and read at its own
    //! width, so a key built on the stack is read back without a stall.
    struct key
    {
        key() : m_source(0), m_code_size(0), m_filter(0) {}
        key(const void* source, uint16_t code, int size, uint32_t filter)
            : m_source(reinterpret_cast<uintptr_t>(source)),
              m_code_size(code | static_cast<uint64_t>(static_cast<uint32_t>(size)) << 16), m_filter(filter)
        {}
        bool operator==(const key& k) const
        {
            // One test for the three fields: lookups compare a key or two.
            return ((m_source ^ k.m_source) | (m_code_size ^ k.m_code_size) | (m_filter ^ k.m_filter)) == 0;
        }
        uintptr_t m_source;
        uint64_t m_code_size; // code | size << 16
        uint32_t m_filter;
    };
    //! What adding an image came to: only a full atlas is worth a reset.
    enum add_result
    {
        ADDED,
        ATLAS_FULL,
        NO_GLYPH
    };

    //! Mixes the source, size and filter a word at a time and adds the
    //! code: the glyphs of one source, size and filter keep their order, so
    //! that a run of text reads neighbouring slots.
    struct key_hash
    {
        uint32_t operator()(const key& k) const
        {
            uint64_t h = static_cast<uint64_t>(k.m_source) * 0x9E3779B97F4A7C15ull;
            h ^= (k.m_code_size >> 16) * 0xC2B2AE3D27D4EB4Full;
            h ^= static_cast<uint64_t>(k.m_filter) * 0x165667B19E3779F9ull;
            return static_cast<uint32_t>(h >> 32 ^ h) + static_cast<uint32_t>(k.m_code_size & 0xffffu);
        }
    };

    //! Width and height in pixels, raised to whole cells; bytes per pixel 1
    //! (alpha bitmap) or 4 (RGBA). Needs a registered render handler.
    texture_cache(int width, int height, int bytes_per_pixel, bool render_target);
    virtual ~texture_cache();

    //! Raises a pixel size to whole cells, at least one.
    static void get_region_size_requirement(int& width, int& height);
    //! A free region for a size in whole cells; null when none fits.
    region* find_available_region(int width, int height);
    //! The region's pixel rectangle in the bitmap.
    void get_region_bounds(const region* r, rect& bounds) const
    {
        const int k = static_cast<int>(r - &m_regions[0]);
        int column, row;
        if (m_row_shift >= 0) {
            row = k >> m_row_shift;
            column = k & ((1 << m_row_shift) - 1);
        } else {
            const int per_row = m_width / CELL;
            row = k / per_row;
            column = k % per_row;
        }
        const float x = static_cast<float>(column * CELL);
        const float y = static_cast<float>(row * CELL);
        bounds.x_min = x;
        bounds.x_max = x + static_cast<float>(r->m_cells_wide * CELL);
        bounds.y_min = y;
        bounds.y_max = y + static_cast<float>(r->m_cells_high * CELL);
    }
    //! One free region over the whole bitmap; every key forgotten.
    void reset();
    //! Brings the pixels written since the last draw into the textures of
    //! every atlas; the vertex batch calls it before it draws.
    static void unlock_all();
    void subdivide_region(region* r, int cells_wide, int cells_high);

    bitmap_info* get_bitmap() const { return m_bitmap.get_ptr(); }
    int get_width() const { return m_width; }
    int get_height() const { return m_height; }
    //! A region in use with its pixel rectangle, kept beside the key so
    //! that a lookup reads one table slot.
    struct used_region
    {
        region* m_region;
        rect m_bounds;
    };
    //! The region recorded under the key, or null.
    region* find_region(const key& k) const
    {
        const used_region* u = m_used_regions.get_ptr(k);
        return u ? u->m_region : nullptr;
    }
    //! Records the region under the key and stamps it; the source is held
    //! until the next reset so its address cannot be reused meanwhile.
    void use_region(const key& k, region* r, ref_counted* source);
    //! The bitmap's pixels, locked on first use; cleared whole when no key
    //! is recorded (after a reset). Null when the bitmap has no pixels.
    unsigned char* lock_pixels();
    //! Writes the key's region, adding it with add() when absent; a full
    //! atlas is flushed, reset and asked once more. Untouched when the image
    //! cannot be placed.
    template <class Add>
    void get_or_add_region(const key& k, rect& bounds, Add add)
    {
        const used_region* u = m_used_regions.get_ptr(k);
        if (!u) {
            if (add() == ATLAS_FULL) {
                flush_and_reset();
                add();
            }
            u = m_used_regions.get_ptr(k);
        }
        if (u)
            bounds = u->m_bounds;
    }
    //! Draws what is batched from the current pixels, then resets.
    void flush_and_reset();
    //! True when the pixel size cannot fit even an empty atlas.
    bool exceeds_atlas(int width, int height) const { return width > m_width || height > m_height; }

    int64_t m_timestamp;
    array<region> m_regions;
    array<region*> m_available_regions;
    hash<key, used_region, key_hash> m_used_regions;
    smart_ptr<bitmap_info> m_bitmap;
    int m_bpp;
    unsigned char* m_locked_pixels;

private:
    texture_cache(const texture_cache&) = delete;
    texture_cache& operator=(const texture_cache&) = delete;

    void unlock();

    int m_width;
    int m_height;
    //! log2 of the cells per row when that is a power of two (every atlas
    //! the game makes), else -1: glyph lookups then place regions without
    //! a division.
    int m_row_shift;
    bool m_pixels_locked;
    array<smart_ptr<ref_counted>> m_sources;
};

//! The process-wide atlases live in one slot each: made once, closed once.
template <class Atlas>
void create_atlas_instance(Atlas*& slot, int width, int height)
{
    if (!slot)
        slot = new (swf::MEMHINT_DEFAULT) Atlas(width, height);
}
template <class Atlas>
void close_atlas_instance(Atlas*& slot)
{
    delete slot;
    slot = nullptr;
}
} // namespace kxswf

#endif
