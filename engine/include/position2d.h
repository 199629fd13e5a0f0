/*
 * Adds, subtracts, negates and compares coordinate pairs one component at a time; the compound
 * operators change the object and return it, the others leave their operands alone.
 */
#ifndef VDR_POSITION2D_H_INCLUDED
#define VDR_POSITION2D_H_INCLUDED

#include "vdrMath.h"

namespace vdr
{
namespace core
{

//! A point on the screen or in a plane (X, Y).
template <class T>
class position2d
{
public:
    constexpr position2d() : X(0), Y(0) {}
    constexpr position2d(T x, T y) : X(x), Y(y) {}

    // Exact, with no rounding tolerance, so f32 positions differing in the last bit are unequal.
    bool operator==(const position2d<T>& o) const { return X == o.X && Y == o.Y; }
    bool operator!=(const position2d<T>& o) const { return !(*this == o); }

    position2d<T> operator-() const { return position2d<T>(-X, -Y); }
    position2d<T> operator+(const position2d<T>& o) const { return position2d<T>(X + o.X, Y + o.Y); }
    position2d<T> operator-(const position2d<T>& o) const { return position2d<T>(X - o.X, Y - o.Y); }
    position2d<T>& operator+=(const position2d<T>& o)
    {
        X += o.X;
        Y += o.Y;
        return *this;
    }
    position2d<T>& operator-=(const position2d<T>& o)
    {
        // Passing the object itself works, as neither step reads the other's coordinate: (3, 4)
        // becomes (0, 0).
        X -= o.X;
        Y -= o.Y;
        return *this;
    }

    T X;
    T Y;
};

typedef position2d<s32> position2di;
typedef position2d<f32> position2df;

} // namespace core
} // namespace vdr

#endif
