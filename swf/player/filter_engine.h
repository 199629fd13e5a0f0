#ifndef KXSWF_FILTER_ENGINE_H_INCLUDED
#define KXSWF_FILTER_ENGINE_H_INCLUDED

#include <cstdint>

namespace kxswf
{
struct filter;

//! Fills 2r + 1 normalised Gaussian weights (sigma r / 2); radius 0 is the
//! unit kernel, a negative radius computes nothing.
void gaussian_kernel(float* weights, int r);

//! The software raster toolkit of the filters: blur passes, copy, clear,
//! premultiplied compositing and the drop-shadow pass. Every operation works
//! on rasters the caller owns and keeps no state.
class filter_engine
{
public:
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
