#ifndef KXSWF_COLOR_H_INCLUDED
#define KXSWF_COLOR_H_INCLUDED

#include <cstdint>

namespace kxswf
{
class stream;

//! An 8-bit colour; opaque white by default.
struct rgba
{
    rgba() : r(255), g(255), b(255), a(255) {}
    rgba(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) : r(red), g(green), b(blue), a(alpha) {}

    //! Three bytes; alpha 255.
    void read_rgb(stream* in);
    void read_rgba(stream* in);
    //! RGB for tag codes up to 22, RGBA above.
    void read(stream* in, int tag_type);
    void set_lerp(rgba a, rgba b, float t);
    void print() const;

    uint8_t r;
    uint8_t g;
    uint8_t b;
    uint8_t a;
};

//! Colour transform: per channel (red, green, blue, alpha) a multiplier and
//! an addition in 0..255 units. The readers and concatenate store 0 for any
//! result that is not finite.
class cxform
{
public:
    static const cxform identity;

    cxform();

    //! c applies first, then this.
    void concatenate(const cxform& c);
    rgba transform(rgba in) const;
    //! Multipliers into [0, 1], additions into [-255, 255].
    void clamp();
    //! CXFORM record.
    void read_rgb(stream* in);
    //! CXFORMWITHALPHA record.
    void read_rgba(stream* in);
    void print() const;

    float m_[4][2];
};

} // namespace kxswf

#endif
