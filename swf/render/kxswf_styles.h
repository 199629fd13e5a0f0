#ifndef KXSWF_STYLES_H_INCLUDED
#define KXSWF_STYLES_H_INCLUDED

#include <cstdint>

#include "bitmap_character_def.h"
#include "bitmap_info.h"
#include "color.h"
#include "container.h"
#include "geometry.h"
#include "smart_ptr.h"

namespace kxswf
{
class movie_definition_sub;
class stream;

//! One stop of a gradient: its position 0..255 and its colour.
struct gradient_record
{
    gradient_record() : m_ratio(0) {}
    //! Ratio byte, then RGB (tag codes up to 22) or RGBA.
    void read(stream* in, int tag_type);

    uint8_t m_ratio;
    rgba m_color;
};

//! What a mesh hands to the render facade before it draws.
class base_fill_style
{
public:
    virtual ~base_fill_style() {}
    //! False when the style has nothing to draw with (no bitmap, an unknown
    //! kind): the caller then skips the mesh instead of drawing it with the
    //! previous style.
    virtual bool apply(int fill_side, float ratio) const = 0;
};

class base_line_style
{
public:
    virtual ~base_line_style() {}
    virtual bool apply(float ratio) const = 0;
};

//! A FILLSTYLE record: solid colour, linear or radial gradient (drawn as a
//! small bitmap) or a bitmap character.
class fill_style : public base_fill_style
{
public:
    enum
    {
        SOLID = 0x00,
        LINEAR_GRADIENT = 0x10,
        RADIAL_GRADIENT = 0x12,
        FOCAL_GRADIENT = 0x13,
        BITMAP_REPEAT = 0x40,
        BITMAP_CLIP = 0x41,
        BITMAP_REPEAT_HARD = 0x42,
        BITMAP_CLIP_HARD = 0x43
    };

    fill_style();
    ~fill_style() override;

    //! tag_type is the shape tag's code (2, 22, 32 or 83).
    void read(stream* in, int tag_type, movie_definition_sub* m);
    bool apply(int fill_side, float ratio) const override;

    //! The gradient's colour at a ratio 0..255; needs at least one stop.
    rgba sample_gradient(int ratio) const;
    //! A new bitmap of the gradient (256 x 8 linear, 64 x 64 radial); null
    //! for other kinds and for a gradient without stops.
    bitmap_info* create_gradient_bitmap() const;
    //! This style between a (t = 0) and b (t = 1); the stop count must match.
    void set_lerp(const fill_style& a, const fill_style& b, float t);

    int get_type() const { return m_type; }
    rgba get_color() const { return m_color; }
    void set_color(rgba c) { m_color = c; }

    int m_type;
    rgba m_color;
    matrix m_gradient_matrix;
    array<gradient_record> m_gradients;
    // Made lazily by apply after set_lerp; hence mutable.
    mutable smart_ptr<bitmap_info> m_gradient_bitmap_info;
    smart_ptr<bitmap_character_def> m_bitmap_character;
    matrix m_bitmap_matrix;
};

//! A LINESTYLE or LINESTYLE2 record. Only the width and the colour are drawn.
class line_style : public base_line_style
{
public:
    line_style();

    void read(stream* in, int tag_type, movie_definition_sub* m);
    bool apply(float ratio) const override;

    uint16_t get_width() const { return m_width; }
    rgba get_color() const { return m_color; }

    uint16_t m_width;
    rgba m_color;
    fill_style m_fill_style;
    uint8_t m_start_cap_style;
    uint8_t m_join_style;
    bool m_has_fill;
    bool m_no_hscale;
    bool m_no_vscale;
    bool m_pixel_hinting;
    bool m_no_close;
    uint8_t m_end_cap_style;
    uint16_t m_miter_limit_factor;
};
} // namespace kxswf

#endif
