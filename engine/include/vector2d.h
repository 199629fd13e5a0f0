#ifndef VDR_VECTOR2D_H_INCLUDED
#define VDR_VECTOR2D_H_INCLUDED

#include "vdrMath.h"

namespace vdr
{
namespace core
{

//! A 2D vector (X, Y).
template <class T>
class vector2d
{
public:
    typedef typename real_of<T>::type real;

    constexpr vector2d() : X(0), Y(0) {}
    constexpr vector2d(T nx, T ny) : X(nx), Y(ny) {}
    explicit constexpr vector2d(T n) : X(n), Y(n) {}

    vector2d<T> operator-() const { return vector2d<T>(-X, -Y); }

    vector2d<T> operator+(const vector2d<T>& o) const { return vector2d<T>(X + o.X, Y + o.Y); }
    vector2d<T>& operator+=(const vector2d<T>& o)
    {
        X += o.X;
        Y += o.Y;
        return *this;
    }
    vector2d<T> operator-(const vector2d<T>& o) const { return vector2d<T>(X - o.X, Y - o.Y); }
    vector2d<T>& operator-=(const vector2d<T>& o)
    {
        X -= o.X;
        Y -= o.Y;
        return *this;
    }
    vector2d<T> operator*(const vector2d<T>& o) const { return vector2d<T>(X * o.X, Y * o.Y); }
    vector2d<T>& operator*=(const vector2d<T>& o)
    {
        X *= o.X;
        Y *= o.Y;
        return *this;
    }
    vector2d<T> operator*(T v) const { return vector2d<T>(X * v, Y * v); }
    vector2d<T>& operator*=(T v)
    {
        X *= v;
        Y *= v;
        return *this;
    }
    vector2d<T> operator/(const vector2d<T>& o) const { return vector2d<T>(X / o.X, Y / o.Y); }
    vector2d<T>& operator/=(const vector2d<T>& o)
    {
        X /= o.X;
        Y /= o.Y;
        return *this;
    }
    vector2d<T> operator/(T v) const { return vector2d<T>(X / v, Y / v); }
    vector2d<T>& operator/=(T v)
    {
        X /= v;
        Y /= v;
        return *this;
    }

    //! Equal within the type's rounding tolerance on both components.
    bool operator==(const vector2d<T>& o) const { return equals(o); }
    bool operator!=(const vector2d<T>& o) const { return !equals(o); }

    bool equals(const vector2d<T>& o, T tolerance = roundingError<T>()) const
    {
        return core::equals(X, o.X, tolerance) && core::equals(Y, o.Y, tolerance);
    }

    vector2d<T>& set(T nx, T ny)
    {
        X = nx;
        Y = ny;
        return *this;
    }
    vector2d<T>& set(const vector2d<T>& p) { return set(p.X, p.Y); }

    T getLength() const { return from_real<T>(std::sqrt(real(getLengthSQ()))); }
    T getLengthSQ() const { return X * X + Y * Y; }
    T dotProduct(const vector2d<T>& o) const { return X * o.X + Y * o.Y; }
    T getDistanceFrom(const vector2d<T>& o) const { return (*this - o).getLength(); }
    T getDistanceFromSQ(const vector2d<T>& o) const { return (*this - o).getLengthSQ(); }

    //! Scales to length 1; a vector of squared length 0 stays as it is.
    vector2d<T>& normalize()
    {
        real l = real(getLengthSQ());
        if (l == 0)
            return *this;
        l = reciprocal_squareroot(l);
        X = from_real<T>(X * l);
        Y = from_real<T>(Y * l);
        return *this;
    }

    //! Turns the point by the angle in degrees around a centre (counter-clockwise
    //! with Y up).
    vector2d<T>& rotateBy(f64 degrees, const vector2d<T>& center = vector2d<T>())
    {
        rotate_pair(X, Y, center.X, center.Y, degrees);
        return *this;
    }

    //! The direction in degrees, in [0, 360): (1, 0) is 0, (0, -1) is 90,
    //! (-1, 0) is 180 and (0, 1) is 270.
    f64 getAngle() const
    {
        if (Y == 0)
            return X < 0 ? 180.0 : 0.0;
        if (X == 0)
            return Y < 0 ? 90.0 : 270.0;

        const real t = real(Y) / std::sqrt(real(X) * real(X) + real(Y) * real(Y));
        const f64 a = std::atan(f64(std::sqrt(real(1) - t * t) / t)) * RADTODEG64;

        if (X > 0 && Y > 0)
            return a + 270.0;
        if (X > 0 && Y < 0)
            return a + 90.0;
        if (X < 0 && Y < 0)
            return 90.0 - a;
        return 270.0 - a;
    }

    //! True when the point lies no farther from either end than the ends lie
    //! from each other (meant for points on the line through them).
    bool isBetweenPoints(const vector2d<T>& begin, const vector2d<T>& end) const
    {
        const T f = (end - begin).getLengthSQ();
        return getDistanceFromSQ(begin) <= f && getDistanceFromSQ(end) <= f;
    }

    //! this * d + other * (1 - d).
    vector2d<T> getInterpolated(const vector2d<T>& other, f64 d) const
    {
        const f64 inv = 1.0 - d;
        return vector2d<T>(from_real<T>(other.X * inv + X * d), from_real<T>(other.Y * inv + Y * d));
    }

    //! Sets this to a * d + b * (1 - d).
    vector2d<T>& interpolate(const vector2d<T>& a, const vector2d<T>& b, f64 d)
    {
        *this = a.getInterpolated(b, d);
        return *this;
    }

    T X;
    T Y;
};

template <class S, class T, class = std::enable_if_t<std::is_arithmetic<S>::value>>
vector2d<T> operator*(const S scalar, const vector2d<T>& v)
{
    return v * T(scalar);
}

typedef vector2d<f32> vector2df;
typedef vector2d<s32> vector2di;

} // namespace core
} // namespace vdr

#endif
