#ifndef VDR_VECTOR3D_H_INCLUDED
#define VDR_VECTOR3D_H_INCLUDED

#include "vdrMath.h"

namespace vdr
{
namespace core
{

//! A 3D vector (X, Y, Z).
template <class T>
class vector3d
{
public:
    typedef typename real_of<T>::type real;

    constexpr vector3d() : X(0), Y(0), Z(0) {}
    constexpr vector3d(T nx, T ny, T nz) : X(nx), Y(ny), Z(nz) {}
    explicit constexpr vector3d(T n) : X(n), Y(n), Z(n) {}

    vector3d<T> operator-() const { return vector3d<T>(-X, -Y, -Z); }

    vector3d<T> operator+(const vector3d<T>& o) const { return vector3d<T>(X + o.X, Y + o.Y, Z + o.Z); }
    vector3d<T>& operator+=(const vector3d<T>& o)
    {
        X += o.X;
        Y += o.Y;
        Z += o.Z;
        return *this;
    }
    vector3d<T> operator-(const vector3d<T>& o) const { return vector3d<T>(X - o.X, Y - o.Y, Z - o.Z); }
    vector3d<T>& operator-=(const vector3d<T>& o)
    {
        X -= o.X;
        Y -= o.Y;
        Z -= o.Z;
        return *this;
    }
    vector3d<T> operator*(const vector3d<T>& o) const { return vector3d<T>(X * o.X, Y * o.Y, Z * o.Z); }
    vector3d<T>& operator*=(const vector3d<T>& o)
    {
        X *= o.X;
        Y *= o.Y;
        Z *= o.Z;
        return *this;
    }
    vector3d<T> operator*(T v) const { return vector3d<T>(X * v, Y * v, Z * v); }
    vector3d<T>& operator*=(T v)
    {
        X *= v;
        Y *= v;
        Z *= v;
        return *this;
    }
    vector3d<T> operator/(const vector3d<T>& o) const { return vector3d<T>(X / o.X, Y / o.Y, Z / o.Z); }
    vector3d<T>& operator/=(const vector3d<T>& o)
    {
        X /= o.X;
        Y /= o.Y;
        Z /= o.Z;
        return *this;
    }
    vector3d<T> operator/(T v) const { return vector3d<T>(X / v, Y / v, Z / v); }
    vector3d<T>& operator/=(T v)
    {
        X /= v;
        Y /= v;
        Z /= v;
        return *this;
    }

    //! Equal when every component of o lies within the type's rounding
    //! tolerance of this one's, the bounds included.
    bool operator==(const vector3d<T>& o) const { return equals(o); }
    bool operator!=(const vector3d<T>& o) const { return !equals(o); }

    bool equals(const vector3d<T>& o, T tolerance = roundingError<T>()) const
    {
        return core::equals(X, o.X, tolerance) && core::equals(Y, o.Y, tolerance) && core::equals(Z, o.Z, tolerance);
    }

    vector3d<T>& set(T nx, T ny, T nz)
    {
        X = nx;
        Y = ny;
        Z = nz;
        return *this;
    }
    vector3d<T>& set(const vector3d<T>& p) { return set(p.X, p.Y, p.Z); }

    T getLength() const { return from_real<T>(std::sqrt(real(getLengthSQ()))); }
    T getLengthSQ() const { return X * X + Y * Y + Z * Z; }
    T dotProduct(const vector3d<T>& o) const { return X * o.X + Y * o.Y + Z * o.Z; }
    T getDistanceFrom(const vector3d<T>& o) const { return (*this - o).getLength(); }
    T getDistanceFromSQ(const vector3d<T>& o) const { return (*this - o).getLengthSQ(); }

    //! this × p.
    vector3d<T> crossProduct(const vector3d<T>& p) const
    {
        return vector3d<T>(Y * p.Z - Z * p.Y, Z * p.X - X * p.Z, X * p.Y - Y * p.X);
    }

    //! True when the point lies no farther from either end than the ends lie
    //! from each other (meant for points on the line through them).
    bool isBetweenPoints(const vector3d<T>& begin, const vector3d<T>& end) const
    {
        const T f = (end - begin).getLengthSQ();
        return getDistanceFromSQ(begin) <= f && getDistanceFromSQ(end) <= f;
    }

    //! Scales to length 1 by multiplying with 1 / sqrt(squared length); a
    //! vector of squared length 0 stays as it is.
    vector3d<T>& normalize()
    {
        real l = real(getLengthSQ());
        if (l == 0)
            return *this;
        l = reciprocal_squareroot(l);
        X = from_real<T>(X * l);
        Y = from_real<T>(Y * l);
        Z = from_real<T>(Z * l);
        return *this;
    }

    //! Normalises, then scales to the length; the zero vector stays zero.
    vector3d<T>& setLength(T newlength)
    {
        normalize();
        return (*this *= newlength);
    }

    vector3d<T>& invert()
    {
        X = -X;
        Y = -Y;
        Z = -Z;
        return *this;
    }

    //! Turns the point about the Y axis through the centre (X towards Z).
    void rotateXZBy(f64 degrees, const vector3d<T>& center = vector3d<T>())
    {
        rotate_pair(X, Z, center.X, center.Z, degrees);
    }

    //! Turns the point about the Z axis through the centre (X towards Y).
    void rotateXYBy(f64 degrees, const vector3d<T>& center = vector3d<T>())
    {
        rotate_pair(X, Y, center.X, center.Y, degrees);
    }

    //! Turns the point about the X axis through the centre (Y towards Z).
    void rotateYZBy(f64 degrees, const vector3d<T>& center = vector3d<T>())
    {
        rotate_pair(Y, Z, center.Y, center.Z, degrees);
    }

    //! this * d + other * (1 - d).
    vector3d<T> getInterpolated(const vector3d<T>& other, f64 d) const
    {
        const f64 inv = 1.0 - d;
        return vector3d<T>(from_real<T>(other.X * inv + X * d), from_real<T>(other.Y * inv + Y * d),
                           from_real<T>(other.Z * inv + Z * d));
    }

    //! The quadratic Bezier point of this, v2 and v3 at d in [0, 1].
    vector3d<T> getInterpolated_quadratic(const vector3d<T>& v2, const vector3d<T>& v3, f64 d) const
    {
        const f64 inv = 1.0 - d;
        const f64 mul0 = inv * inv;
        const f64 mul1 = 2.0 * d * inv;
        const f64 mul2 = d * d;
        return vector3d<T>(from_real<T>(X * mul0 + v2.X * mul1 + v3.X * mul2),
                           from_real<T>(Y * mul0 + v2.Y * mul1 + v3.Y * mul2),
                           from_real<T>(Z * mul0 + v2.Z * mul1 + v3.Z * mul2));
    }

    //! Sets this to a * d + b * (1 - d).
    vector3d<T>& interpolate(const vector3d<T>& a, const vector3d<T>& b, f64 d)
    {
        *this = a.getInterpolated(b, d);
        return *this;
    }

    //! The rotation in degrees that turns the +Z axis towards this vector:
    //! X the pitch, Y the yaw, both in [0, 360); Z is 0.
    vector3d<T> getHorizontalAngle() const
    {
        vector3d<T> angle;

        angle.Y = from_real<T>(std::atan2(f64(X), f64(Z)) * RADTODEG64);
        if (angle.Y < 0)
            angle.Y += 360;
        if (angle.Y >= 360)
            angle.Y -= 360;

        const f64 z1 = std::sqrt(f64(X * X + Z * Z));
        angle.X = from_real<T>(std::atan2(z1, f64(Y)) * RADTODEG64 - 90.0);
        if (angle.X < 0)
            angle.X += 360;
        if (angle.X >= 360)
            angle.X -= 360;

        return angle;
    }

    T X;
    T Y;
    T Z;
};

template <class S, class T, class = std::enable_if_t<std::is_arithmetic<S>::value>>
vector3d<T> operator*(const S scalar, const vector3d<T>& v)
{
    return v * T(scalar);
}

typedef vector3d<f32> vector3df;
typedef vector3d<s32> vector3di;

} // namespace core
} // namespace vdr

#endif
