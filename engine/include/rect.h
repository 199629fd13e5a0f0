#ifndef VDR_RECT_H_INCLUDED
#define VDR_RECT_H_INCLUDED

#include "dimension2d.h"
#include "position2d.h"

namespace vdr
{
namespace core
{

//! An axis-aligned rectangle given by its upper-left and lower-right corners;
//! width = right - left, height = bottom - top.
template <class T>
class rect
{
public:
    constexpr rect() : UpperLeftCorner(0, 0), LowerRightCorner(0, 0) {}
    constexpr rect(T x, T y, T x2, T y2) : UpperLeftCorner(x, y), LowerRightCorner(x2, y2) {}
    constexpr rect(const position2d<T>& upperLeft, const position2d<T>& lowerRight)
        : UpperLeftCorner(upperLeft), LowerRightCorner(lowerRight)
    {}
    constexpr rect(const position2d<T>& pos, const dimension2d<T>& size)
        : UpperLeftCorner(pos), LowerRightCorner(pos.X + size.Width, pos.Y + size.Height)
    {}

    bool operator==(const rect<T>& o) const
    {
        return UpperLeftCorner == o.UpperLeftCorner && LowerRightCorner == o.LowerRightCorner;
    }
    bool operator!=(const rect<T>& o) const { return !(*this == o); }

    //! The rectangle moved by the offset.
    rect<T> operator+(const position2d<T>& pos) const
    {
        rect<T> r(*this);
        return r += pos;
    }
    rect<T>& operator+=(const position2d<T>& pos)
    {
        UpperLeftCorner += pos;
        LowerRightCorner += pos;
        return *this;
    }
    rect<T> operator-(const position2d<T>& pos) const
    {
        rect<T> r(*this);
        return r -= pos;
    }
    rect<T>& operator-=(const position2d<T>& pos)
    {
        UpperLeftCorner -= pos;
        LowerRightCorner -= pos;
        return *this;
    }

    T getWidth() const { return LowerRightCorner.X - UpperLeftCorner.X; }
    T getHeight() const { return LowerRightCorner.Y - UpperLeftCorner.Y; }
    dimension2d<T> getSize() const { return dimension2d<T>(getWidth(), getHeight()); }
    T getArea() const { return getWidth() * getHeight(); }

    position2d<T> getCenter() const
    {
        return position2d<T>((UpperLeftCorner.X + LowerRightCorner.X) / 2,
                             (UpperLeftCorner.Y + LowerRightCorner.Y) / 2);
    }

    //! True when the point lies inside, all four edges included.
    bool isPointInside(const position2d<T>& pos) const
    {
        return UpperLeftCorner.X <= pos.X && UpperLeftCorner.Y <= pos.Y && LowerRightCorner.X >= pos.X &&
               LowerRightCorner.Y >= pos.Y;
    }

    //! True when the two rectangles share an area (touching edges do not count).
    bool isRectCollided(const rect<T>& o) const
    {
        return LowerRightCorner.Y > o.UpperLeftCorner.Y && UpperLeftCorner.Y < o.LowerRightCorner.Y &&
               LowerRightCorner.X > o.UpperLeftCorner.X && UpperLeftCorner.X < o.LowerRightCorner.X;
    }

    //! Moves every edge inside the other rectangle. A rectangle that ends up
    //! inverted is collapsed onto its right and bottom edges, so the result is
    //! never inverted.
    void clipAgainst(const rect<T>& o)
    {
        if (o.LowerRightCorner.X < LowerRightCorner.X)
            LowerRightCorner.X = o.LowerRightCorner.X;
        if (o.LowerRightCorner.Y < LowerRightCorner.Y)
            LowerRightCorner.Y = o.LowerRightCorner.Y;
        if (o.UpperLeftCorner.X > UpperLeftCorner.X)
            UpperLeftCorner.X = o.UpperLeftCorner.X;
        if (o.UpperLeftCorner.Y > UpperLeftCorner.Y)
            UpperLeftCorner.Y = o.UpperLeftCorner.Y;

        if (UpperLeftCorner.Y > LowerRightCorner.Y)
            UpperLeftCorner.Y = LowerRightCorner.Y;
        if (UpperLeftCorner.X > LowerRightCorner.X)
            UpperLeftCorner.X = LowerRightCorner.X;
    }

    //! Swaps the edges of an inverted rectangle.
    void repair()
    {
        if (LowerRightCorner.X < UpperLeftCorner.X) {
            const T t = LowerRightCorner.X;
            LowerRightCorner.X = UpperLeftCorner.X;
            UpperLeftCorner.X = t;
        }
        if (LowerRightCorner.Y < UpperLeftCorner.Y) {
            const T t = LowerRightCorner.Y;
            LowerRightCorner.Y = UpperLeftCorner.Y;
            UpperLeftCorner.Y = t;
        }
    }

    bool isValid() const { return LowerRightCorner.X >= UpperLeftCorner.X && LowerRightCorner.Y >= UpperLeftCorner.Y; }

    //! Grows the rectangle so that it contains the point.
    void addInternalPoint(T x, T y)
    {
        if (x > LowerRightCorner.X)
            LowerRightCorner.X = x;
        if (y > LowerRightCorner.Y)
            LowerRightCorner.Y = y;
        if (x < UpperLeftCorner.X)
            UpperLeftCorner.X = x;
        if (y < UpperLeftCorner.Y)
            UpperLeftCorner.Y = y;
    }
    void addInternalPoint(const position2d<T>& p) { addInternalPoint(p.X, p.Y); }

    position2d<T> UpperLeftCorner;
    position2d<T> LowerRightCorner;
};

typedef rect<s32> recti;
typedef rect<f32> rectf;

} // namespace core
} // namespace vdr

#endif
