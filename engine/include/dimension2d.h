#ifndef VDR_DIMENSION2D_H_INCLUDED
#define VDR_DIMENSION2D_H_INCLUDED

#include "vdrMath.h"

namespace vdr
{
namespace core
{

//! A size (Width, Height).
template <class T>
class dimension2d
{
public:
    constexpr dimension2d() : Width(0), Height(0) {}
    constexpr dimension2d(T width, T height) : Width(width), Height(height) {}

    bool operator==(const dimension2d<T>& o) const { return Width == o.Width && Height == o.Height; }
    bool operator!=(const dimension2d<T>& o) const { return !(*this == o); }

    dimension2d<T>& set(T width, T height)
    {
        Width = width;
        Height = height;
        return *this;
    }

    dimension2d<T> operator+(const dimension2d<T>& o) const
    {
        return dimension2d<T>(Width + o.Width, Height + o.Height);
    }
    dimension2d<T> operator*(T scale) const { return dimension2d<T>(Width * scale, Height * scale); }
    dimension2d<T>& operator*=(T scale)
    {
        Width *= scale;
        Height *= scale;
        return *this;
    }
    dimension2d<T> operator/(T scale) const { return dimension2d<T>(Width / scale, Height / scale); }
    dimension2d<T>& operator/=(T scale)
    {
        Width /= scale;
        Height /= scale;
        return *this;
    }

    T getArea() const { return Width * Height; }

    T Width;
    T Height;
};

typedef dimension2d<s32> dimension2di;
typedef dimension2d<u32> dimension2du;
typedef dimension2d<f32> dimension2df;

} // namespace core
} // namespace vdr

#endif
