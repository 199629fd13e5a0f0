#ifndef VDR_QUATERNION_H_INCLUDED
#define VDR_QUATERNION_H_INCLUDED

#include "matrix4.h"
#include "vector3d.h"

#include <algorithm>

namespace vdr
{
namespace core
{

//! A rotation quaternion (X, Y, Z, W); (0, 0, 0, 1) is no rotation.
class quaternion
{
public:
    constexpr quaternion() : X(0), Y(0), Z(0), W(1) {}
    constexpr quaternion(f32 x, f32 y, f32 z, f32 w) : X(x), Y(y), Z(z), W(w) {}

    //! From Euler angles in radians (about X, then Y, then Z), normalised.
    quaternion(f32 x, f32 y, f32 z) { set(x, y, z); }
    explicit quaternion(const vector3df& eulerRadians) { set(eulerRadians); }

    //! From the rotation part of a matrix, normalised.
    explicit quaternion(const matrix4& mat) { *this = mat; }

    bool operator==(const quaternion& o) const { return X == o.X && Y == o.Y && Z == o.Z && W == o.W; }
    bool operator!=(const quaternion& o) const { return !(*this == o); }

    //! Takes the rotation part of the matrix: the largest of the trace and the
    //! diagonal elements decides the formula (strict comparisons, so ties fall
    //! to the later case); then normalises.
    quaternion& operator=(const matrix4& m)
    {
        const f32 diag = m[0] + m[5] + m[10];

        if (diag > 0.0f) {
            const f32 s = std::sqrt(diag + 1.0f);
            W = 0.5f * s;
            const f32 f = 0.5f / s;
            X = (m[9] - m[6]) * f;
            Y = (m[2] - m[8]) * f;
            Z = (m[4] - m[1]) * f;
        } else if (m[0] > m[5] && m[0] > m[10]) {
            const f32 s = std::sqrt(1.0f + m[0] - m[5] - m[10]);
            X = 0.5f * s;
            const f32 f = 0.5f / s;
            Y = (m[1] + m[4]) * f;
            Z = (m[8] + m[2]) * f;
            W = (m[9] - m[6]) * f;
        } else if (m[5] > m[10]) {
            const f32 s = std::sqrt(1.0f + m[5] - m[0] - m[10]);
            Y = 0.5f * s;
            const f32 f = 0.5f / s;
            X = (m[1] + m[4]) * f;
            Z = (m[6] + m[9]) * f;
            W = (m[2] - m[8]) * f;
        } else {
            const f32 s = std::sqrt(1.0f + m[10] - m[0] - m[5]);
            Z = 0.5f * s;
            const f32 f = 0.5f / s;
            X = (m[2] + m[8]) * f;
            Y = (m[6] + m[9]) * f;
            W = (m[4] - m[1]) * f;
        }

        return normalize();
    }

    quaternion operator+(const quaternion& b) const { return quaternion(X + b.X, Y + b.Y, Z + b.Z, W + b.W); }

    //! The product as the engine defines it: (a * b) rotates by a first and
    //! then by b.
    quaternion operator*(const quaternion& b) const
    {
        return quaternion(b.W * X + b.X * W + b.Y * Z - b.Z * Y, b.W * Y + b.Y * W + b.Z * X - b.X * Z,
                          b.W * Z + b.Z * W + b.X * Y - b.Y * X, b.W * W - b.X * X - b.Y * Y - b.Z * Z);
    }
    quaternion& operator*=(const quaternion& b) { return (*this = *this * b); }

    quaternion operator*(f32 s) const { return quaternion(s * X, s * Y, s * Z, s * W); }
    quaternion& operator*=(f32 s)
    {
        X *= s;
        Y *= s;
        Z *= s;
        W *= s;
        return *this;
    }

    //! The vector turned by this rotation, as getMatrix would turn it.
    vector3df operator*(const vector3df& v) const
    {
        const vector3df qvec(X, Y, Z);
        vector3df uv = qvec.crossProduct(v);
        vector3df uuv = qvec.crossProduct(uv);
        uv *= 2.0f * W;
        uuv *= 2.0f;
        return v + uv + uuv;
    }

    f32 dotProduct(const quaternion& q) const { return X * q.X + Y * q.Y + Z * q.Z + W * q.W; }

    quaternion& set(f32 x, f32 y, f32 z, f32 w)
    {
        X = x;
        Y = y;
        Z = z;
        W = w;
        return *this;
    }

    //! From Euler angles in radians: sines and cosines of the half angles in
    //! double, then normalised.
    quaternion& set(f32 x, f32 y, f32 z)
    {
        const f64 sr = std::sin(f64(x) * 0.5);
        const f64 cr = std::cos(f64(x) * 0.5);
        const f64 sp = std::sin(f64(y) * 0.5);
        const f64 cp = std::cos(f64(y) * 0.5);
        const f64 sy = std::sin(f64(z) * 0.5);
        const f64 cy = std::cos(f64(z) * 0.5);

        const f64 cpcy = cp * cy;
        const f64 spcy = sp * cy;
        const f64 cpsy = cp * sy;
        const f64 spsy = sp * sy;

        X = f32(sr * cpcy - cr * spsy);
        Y = f32(cr * spcy + sr * cpsy);
        Z = f32(cr * cpsy - sr * spcy);
        W = f32(cr * cpcy + sr * spsy);

        return normalize();
    }
    quaternion& set(const vector3df& eulerRadians) { return set(eulerRadians.X, eulerRadians.Y, eulerRadians.Z); }

    //! Unless the squared length is exactly 1, multiplies all four by
    //! 1 / its square root.
    quaternion& normalize()
    {
        const f32 n = X * X + Y * Y + Z * Z + W * W;
        if (n == 1.0f)
            return *this;
        return (*this *= reciprocal_squareroot(n));
    }

    //! The rotation matrix, translation 0, flag clear: the engine's own
    //! convention, turning a vector as operator* does.
    void getMatrix(matrix4& dest) const { setRotationMatrix(dest, false); }
    matrix4 getMatrix() const
    {
        matrix4 m(matrix4::EM4CONST_NOTHING);
        getMatrix(m);
        return m;
    }

    //! The transpose of getMatrix (the opposite rotation for a unit
    //! quaternion), translation 0, flag clear: the convention of scene nodes'
    //! relative transformations and of quaternion attributes.
    void getMatrixTransposed(matrix4& dest) const { setRotationMatrix(dest, true); }

    //! The conjugate: the opposite rotation of a unit quaternion.
    quaternion& makeInverse()
    {
        X = -X;
        Y = -Y;
        Z = -Z;
        return *this;
    }

    quaternion& makeIdentity() { return set(0.0f, 0.0f, 0.0f, 1.0f); }

    //! Sets this to the spherical interpolation between q1 (time 0) and q2
    //! (time 1), taking the shorter way (q1 is negated when the two point
    //! apart); nearly equal rotations blend linearly. The result is not
    //! renormalised.
    quaternion& slerp(quaternion q1, quaternion q2, f32 time)
    {
        f32 angle = q1.dotProduct(q2);
        if (angle < 0.0f) {
            q1 *= -1.0f;
            angle *= -1.0f;
        }

        f32 scale;
        f32 invscale;
        if (angle + 1.0f > 0.05f) {
            if (1.0f - angle >= 0.05f) {
                const f32 theta = std::acos(angle);
                const f32 invsintheta = 1.0f / std::sin(theta);
                scale = std::sin(theta * (1.0f - time)) * invsintheta;
                invscale = std::sin(theta * time) * invsintheta;
            } else {
                scale = 1.0f - time;
                invscale = time;
            }
        } else {
            // Opposite rotations: turn through a perpendicular one. After the
            // sign flip above only a dot product that is not a number ends here.
            q2.set(-q1.Y, q1.X, -q1.W, q1.Z);
            scale = std::sin(3.1415927f * (0.5f - time));
            invscale = std::sin(3.1415927f * time);
        }

        return (*this = (q1 * scale) + (q2 * invscale));
    }

    //! The rotation by the angle in radians about the unit axis.
    quaternion& fromAngleAxis(f32 angle, const vector3df& axis)
    {
        const f32 halfAngle = 0.5f * angle;
        const f32 s = std::sin(halfAngle);
        W = std::cos(halfAngle);
        X = s * axis.X;
        Y = s * axis.Y;
        Z = s * axis.Z;
        return *this;
    }

    //! The angle in radians and the unit axis of the rotation; no rotation
    //! gives angle 0 about +Y.
    void toAngleAxis(f32& angle, vector3df& axis) const
    {
        const f32 scale = std::sqrt(X * X + Y * Y + Z * Z);
        if (iszero(scale) || W > 1.0f || W < -1.0f) {
            angle = 0.0f;
            axis.set(0.0f, 1.0f, 0.0f);
            return;
        }
        const f32 invscale = 1.0f / scale;
        angle = 2.0f * std::acos(W);
        axis.set(X * invscale, Y * invscale, Z * invscale);
    }

    //! The Euler angles in radians (about X, then Y, then Z) of a unit
    //! quaternion. At a pitch of ±90 degrees X is 0 and Z takes the rest.
    void toEuler(vector3df& euler) const
    {
        const f64 sqw = f64(W) * W;
        const f64 sqx = f64(X) * X;
        const f64 sqy = f64(Y) * Y;
        const f64 sqz = f64(Z) * Z;
        const f64 test = 2.0 * (f64(Y) * W - f64(X) * Z);

        if (equals(test, 1.0, 0.000001)) {
            euler.X = 0.0f;
            euler.Y = f32(PI64 / 2.0);
            euler.Z = f32(-2.0 * std::atan2(f64(X), f64(W)));
        } else if (equals(test, -1.0, 0.000001)) {
            euler.X = 0.0f;
            euler.Y = f32(PI64 / -2.0);
            euler.Z = f32(2.0 * std::atan2(f64(X), f64(W)));
        } else {
            euler.X = f32(std::atan2(2.0 * (f64(Y) * Z + f64(X) * W), -sqx - sqy + sqz + sqw));
            euler.Y = f32(std::asin(std::max(-1.0, std::min(1.0, test))));
            euler.Z = f32(std::atan2(2.0 * (f64(X) * Y + f64(Z) * W), sqx - sqy - sqz + sqw));
        }
    }

    f32 X;
    f32 Y;
    f32 Z;
    f32 W;

private:
    //! The rotation terms in storage order, or transposed.
    void setRotationMatrix(matrix4& dest, bool transposed) const
    {
        const f32 xyPlusZw = 2.0f * X * Y + 2.0f * Z * W;
        const f32 xyMinusZw = 2.0f * X * Y - 2.0f * Z * W;
        const f32 xzPlusYw = 2.0f * X * Z + 2.0f * Y * W;
        const f32 xzMinusYw = 2.0f * X * Z - 2.0f * Y * W;
        const f32 yzPlusXw = 2.0f * Y * Z + 2.0f * X * W;
        const f32 yzMinusXw = 2.0f * Y * Z - 2.0f * X * W;
        const f32 m[16] = {
            1.0f - 2.0f * Y * Y - 2.0f * Z * Z,
            transposed ? xyMinusZw : xyPlusZw,
            transposed ? xzPlusYw : xzMinusYw,
            0.0f,

            transposed ? xyPlusZw : xyMinusZw,
            1.0f - 2.0f * X * X - 2.0f * Z * Z,
            transposed ? yzMinusXw : yzPlusXw,
            0.0f,

            transposed ? xzMinusYw : xzPlusYw,
            transposed ? yzPlusXw : yzMinusXw,
            1.0f - 2.0f * X * X - 2.0f * Y * Y,
            0.0f,

            0.0f,
            0.0f,
            0.0f,
            1.0f,
        };
        dest.setM(m);
    }
};

} // namespace core
} // namespace vdr

#endif
