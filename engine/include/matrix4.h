#ifndef VDR_MATRIX4_H_INCLUDED
#define VDR_MATRIX4_H_INCLUDED

#include "aabbox3d.h"
#include "plane3d.h"
#include "vector3d.h"

#include <algorithm>

namespace vdr
{
namespace core
{

//! A 4×4 matrix stored with element index = column × 4 + row, the layout that
//! the fixed-function GL pipeline loads directly: elements 12, 13 and 14 hold
//! the translation, the upper-left 3×3 block rotation and scale. A point p
//! transforms as x' = p.X·M[0] + p.Y·M[4] + p.Z·M[8] + M[12] and likewise for
//! y' (M[1], M[5], M[9], M[13]) and z' (M[2], M[6], M[10], M[14]).
//!
//! The identity flag marks a matrix known to be the identity and serves only
//! as a shortcut for products and inversions. The identity constructions set
//! it, copying copies it, and everything else that writes elements clears it;
//! a matrix whose flag is clear may still hold identity values.
template <class T>
class CMatrix4
{
public:
    //! Constructor kinds.
    enum eConstructor
    {
        EM4CONST_NOTHING = 0,
        EM4CONST_COPY = 1,
        EM4CONST_IDENTITY = 2,
        EM4CONST_TRANSPOSED = 3,
        EM4CONST_INVERSE = 4,
        EM4CONST_INVERSE_TRANSPOSED = 5
    };

    //! NOTHING and COPY give a matrix to be filled by the caller (all zeros,
    //! flag clear); every other kind gives the flagged identity.
    explicit constexpr CMatrix4(eConstructor constructor = EM4CONST_IDENTITY) : M{}, IdentityFlag(false)
    {
        if (constructor != EM4CONST_NOTHING && constructor != EM4CONST_COPY)
            makeIdentity();
    }

    //! Builds from another matrix: COPY copies it, IDENTITY ignores it,
    //! TRANSPOSED transposes it (flag copied), INVERSE and INVERSE_TRANSPOSED
    //! invert it (a flagged matrix is copied; a singular one gives 16 zeros
    //! with the flag clear). NOTHING and unknown kinds give zeros, flag clear.
    CMatrix4(const CMatrix4<T>& other, eConstructor constructor) : M{}, IdentityFlag(false)
    {
        switch (constructor) {
        case EM4CONST_COPY:
            *this = other;
            break;
        case EM4CONST_IDENTITY:
            makeIdentity();
            break;
        case EM4CONST_TRANSPOSED:
            other.getTransposed(*this);
            break;
        case EM4CONST_INVERSE:
            // On failure the elements stay the zeros they started as.
            other.getInverse(*this);
            break;
        case EM4CONST_INVERSE_TRANSPOSED:
            if (other.getInverse(*this))
                getTransposed(*this);
            break;
        default:
            break;
        }
    }

    CMatrix4(const CMatrix4<T>&) = default;
    CMatrix4<T>& operator=(const CMatrix4<T>&) = default;

    //! Element of a row and a column; the writable form clears the flag.
    T& operator()(s32 row, s32 col)
    {
        IdentityFlag = false;
        return M[col * 4 + row];
    }
    const T& operator()(s32 row, s32 col) const { return M[col * 4 + row]; }

    //! Element by storage index; the writable form clears the flag.
    T& operator[](u32 index)
    {
        IdentityFlag = false;
        return M[index];
    }
    const T& operator[](u32 index) const { return M[index]; }

    //! The 16 elements in storage order; the writable form clears the flag.
    T* pointer()
    {
        IdentityFlag = false;
        return M;
    }
    const T* pointer() const { return M; }

    //! Copies 16 elements in storage order.
    CMatrix4<T>& setM(const T* data)
    {
        for (int i = 0; i < 16; ++i)
            M[i] = data[i];
        IdentityFlag = false;
        return *this;
    }

    constexpr bool hasIdentityFlag() const { return IdentityFlag; }
    void setIdentityFlag(bool isIdentity) { IdentityFlag = isIdentity; }

    //! Every element set to the scalar.
    CMatrix4<T>& operator=(const T& scalar)
    {
        for (int i = 0; i < 16; ++i)
            M[i] = scalar;
        IdentityFlag = false;
        return *this;
    }

    bool operator==(const CMatrix4<T>& other) const
    {
        if (IdentityFlag && other.IdentityFlag)
            return true;
        for (int i = 0; i < 16; ++i)
            if (M[i] != other.M[i])
                return false;
        return true;
    }
    bool operator!=(const CMatrix4<T>& other) const { return !(*this == other); }

    CMatrix4<T> operator+(const CMatrix4<T>& other) const
    {
        CMatrix4<T> r(*this);
        return r += other;
    }
    CMatrix4<T>& operator+=(const CMatrix4<T>& other)
    {
        for (int i = 0; i < 16; ++i)
            M[i] += other.M[i];
        IdentityFlag = false;
        return *this;
    }
    CMatrix4<T> operator-(const CMatrix4<T>& other) const
    {
        CMatrix4<T> r(*this);
        return r -= other;
    }
    CMatrix4<T>& operator-=(const CMatrix4<T>& other)
    {
        for (int i = 0; i < 16; ++i)
            M[i] -= other.M[i];
        IdentityFlag = false;
        return *this;
    }
    CMatrix4<T> operator*(const T& scalar) const
    {
        CMatrix4<T> r(*this);
        return r *= scalar;
    }
    CMatrix4<T>& operator*=(const T& scalar)
    {
        for (int i = 0; i < 16; ++i)
            M[i] *= scalar;
        IdentityFlag = false;
        return *this;
    }

    //! this × other: other is applied to a point first. A flagged operand
    //! yields a copy of the other operand.
    CMatrix4<T> operator*(const CMatrix4<T>& other) const
    {
        if (IdentityFlag)
            return other;
        if (other.IdentityFlag)
            return *this;
        CMatrix4<T> r(EM4CONST_NOTHING);
        multiply(r.M, M, other.M);
        return r;
    }

    //! this = this × other. A flagged other leaves this unchanged; a flagged
    //! this becomes a copy of other.
    CMatrix4<T>& operator*=(const CMatrix4<T>& other)
    {
        if (other.IdentityFlag)
            return *this;
        if (IdentityFlag)
            return (*this = other);
        const CMatrix4<T> a(*this);
        const CMatrix4<T> b(other); // other may be this matrix itself
        multiply(M, a.M, b.M);
        IdentityFlag = false;
        return *this;
    }

    //! this = a × b, with the shortcuts of the flag.
    CMatrix4<T>& setbyproduct(const CMatrix4<T>& a, const CMatrix4<T>& b)
    {
        if (a.IdentityFlag)
            return (*this = b);
        if (b.IdentityFlag)
            return (*this = a);
        return setbyproduct_nocheck(a, b);
    }

    //! this = a × b, computed in full.
    CMatrix4<T>& setbyproduct_nocheck(const CMatrix4<T>& a, const CMatrix4<T>& b)
    {
        T r[16];
        multiply(r, a.M, b.M);
        return setM(r);
    }

    constexpr CMatrix4<T>& makeIdentity()
    {
        for (int i = 0; i < 16; ++i)
            M[i] = T(0);
        M[0] = M[5] = M[10] = M[15] = T(1);
        IdentityFlag = true;
        return *this;
    }

    //! True when flagged, or when every element lies within the rounding
    //! tolerance of the identity's; the flag is then set.
    bool isIdentity() const
    {
        if (IdentityFlag)
            return true;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                if (!equals(M[c * 4 + r], T(c == r ? 1 : 0)))
                    return false;
        IdentityFlag = true;
        return true;
    }

    CMatrix4<T>& setTranslation(const vector3d<T>& translation)
    {
        M[12] = translation.X;
        M[13] = translation.Y;
        M[14] = translation.Z;
        IdentityFlag = false;
        return *this;
    }
    vector3d<T> getTranslation() const { return vector3d<T>(M[12], M[13], M[14]); }

    CMatrix4<T>& setInverseTranslation(const vector3d<T>& translation) { return setTranslation(-translation); }

    //! Writes the rotation block of Euler angles in radians (about X, then Y,
    //! then Z); sines and cosines are taken in double. The other elements keep
    //! their values.
    CMatrix4<T>& setRotationRadians(const vector3d<T>& rotation)
    {
        const f64 cr = std::cos(f64(rotation.X));
        const f64 sr = std::sin(f64(rotation.X));
        const f64 cp = std::cos(f64(rotation.Y));
        const f64 sp = std::sin(f64(rotation.Y));
        const f64 cy = std::cos(f64(rotation.Z));
        const f64 sy = std::sin(f64(rotation.Z));

        M[0] = T(cp * cy);
        M[1] = T(cp * sy);
        M[2] = T(-sp);

        const f64 srsp = sr * sp;
        const f64 crsp = cr * sp;

        M[4] = T(srsp * cy - cr * sy);
        M[5] = T(srsp * sy + cr * cy);
        M[6] = T(sr * cp);

        M[8] = T(crsp * cy + sr * sy);
        M[9] = T(crsp * sy - sr * cy);
        M[10] = T(cr * cp);

        IdentityFlag = false;
        return *this;
    }

    //! setRotationRadians of the angles times DEGTORAD.
    CMatrix4<T>& setRotationDegrees(const vector3d<T>& rotation) { return setRotationRadians(rotation * T(DEGTORAD)); }

    //! The Euler angles in degrees, each in [0, 360), of the rotation block
    //! (the scale of each axis divided out first).
    vector3d<T> getRotationDegrees() const
    {
        const vector3d<T> scale = getScale();
        const f64 invX = scale.X != 0 ? 1.0 / f64(scale.X) : 0.0;
        const f64 invY = scale.Y != 0 ? 1.0 / f64(scale.Y) : 0.0;
        const f64 invZ = scale.Z != 0 ? 1.0 / f64(scale.Z) : 0.0;

        const f64 sp = std::max(-1.0, std::min(1.0, -f64(M[2]) * invX));
        const f64 y = std::asin(sp);
        const f64 c = std::cos(y);
        f64 x, z;
        if (std::fabs(c) > ROUNDING_ERROR_f64) {
            x = std::atan2(f64(M[6]) * invY, f64(M[10]) * invZ);
            z = std::atan2(f64(M[1]) * invX, f64(M[0]) * invX);
        } else {
            // Gimbal lock: only the difference of X and Z is known; put it all in Z.
            x = 0.0;
            z = std::atan2(-f64(M[4]) * invY, f64(M[5]) * invY);
        }

        vector3d<T> r(T(x * RADTODEG64), T(y * RADTODEG64), T(z * RADTODEG64));
        if (r.X < 0)
            r.X += 360;
        if (r.Y < 0)
            r.Y += 360;
        if (r.Z < 0)
            r.Z += 360;
        return r;
    }

    //! Writes the diagonal scale elements.
    CMatrix4<T>& setScale(const vector3d<T>& scale)
    {
        M[0] = scale.X;
        M[5] = scale.Y;
        M[10] = scale.Z;
        IdentityFlag = false;
        return *this;
    }
    CMatrix4<T>& setScale(const T scale) { return setScale(vector3d<T>(scale, scale, scale)); }

    //! The lengths of the three axis columns.
    vector3d<T> getScale() const
    {
        return vector3d<T>(vector3d<T>(M[0], M[1], M[2]).getLength(), vector3d<T>(M[4], M[5], M[6]).getLength(),
                           vector3d<T>(M[8], M[9], M[10]).getLength());
    }

    //! Point transform with the translation.
    void transformVect(vector3d<T>& vect) const
    {
        const vector3d<T> in(vect);
        transformVect(vect, in);
    }
    void transformVect(vector3d<T>& out, const vector3d<T>& in) const
    {
        out.X = in.X * M[0] + in.Y * M[4] + in.Z * M[8] + M[12];
        out.Y = in.X * M[1] + in.Y * M[5] + in.Z * M[9] + M[13];
        out.Z = in.X * M[2] + in.Y * M[6] + in.Z * M[10] + M[14];
    }

    //! The product with (in, 1): four components, the fourth
    //! in.X·M[3] + in.Y·M[7] + in.Z·M[11] + M[15].
    void transformVect(T* out, const vector3d<T>& in) const
    {
        for (int i = 0; i < 4; ++i)
            out[i] = in.X * M[i] + in.Y * M[4 + i] + in.Z * M[8 + i] + M[12 + i];
    }

    //! Transforms the four-component column vector in place.
    void multiplyWith1x4Matrix(T* v) const
    {
        const T in[4] = {v[0], v[1], v[2], v[3]};
        for (int i = 0; i < 4; ++i)
            v[i] = in[0] * M[i] + in[1] * M[4 + i] + in[2] * M[8 + i] + in[3] * M[12 + i];
    }

    //! Direction transform: the 3×3 block only.
    void rotateVect(vector3d<T>& vect) const
    {
        const vector3d<T> in(vect);
        rotateVect(vect, in);
    }
    void rotateVect(vector3d<T>& out, const vector3d<T>& in) const
    {
        out.X = in.X * M[0] + in.Y * M[4] + in.Z * M[8];
        out.Y = in.X * M[1] + in.Y * M[5] + in.Z * M[9];
        out.Z = in.X * M[2] + in.Y * M[6] + in.Z * M[10];
    }

    //! Transform by the transposed 3×3 block, the inverse of a pure rotation.
    void inverseRotateVect(vector3d<T>& vect) const
    {
        const vector3d<T> in(vect);
        vect.X = in.X * M[0] + in.Y * M[1] + in.Z * M[2];
        vect.Y = in.X * M[4] + in.Y * M[5] + in.Z * M[6];
        vect.Z = in.X * M[8] + in.Y * M[9] + in.Z * M[10];
    }

    void translateVect(vector3d<T>& vect) const
    {
        vect.X += M[12];
        vect.Y += M[13];
        vect.Z += M[14];
    }

    void inverseTranslateVect(vector3d<T>& vect) const
    {
        vect.X -= M[12];
        vect.Y -= M[13];
        vect.Z -= M[14];
    }

    //! Moves a plane by this matrix: a point of it is transformed and its
    //! normal goes through the transposed inverse, then is normalised.
    void transformPlane(plane3d<T>& plane) const
    {
        plane3d<T> out;
        transformPlane(plane, out);
        plane = out;
    }
    void transformPlane(const plane3d<T>& in, plane3d<T>& out) const
    {
        const T lengthSQ = in.Normal.getLengthSQ();
        const vector3d<T> member = lengthSQ != 0 ? in.Normal * (-in.D / lengthSQ) : vector3d<T>();
        vector3d<T> point;
        transformVect(point, member);

        const CMatrix4<T> transposedInverse(*this, EM4CONST_INVERSE_TRANSPOSED);
        vector3d<T> normal;
        transposedInverse.rotateVect(normal, in.Normal);
        normal.normalize();
        out.setPlane(point, normal);
    }

    //! Transforms the two corners and repairs the box: cheap, exact only for
    //! transforms that keep the axes.
    void transformBox(aabbox3d<T>& box) const
    {
        transformVect(box.MinEdge);
        transformVect(box.MaxEdge);
        box.repair();
    }

    //! The exact axis-aligned box around the transformed box: per output axis
    //! i, start at the translation M[12 + i], then add per input axis j the
    //! smaller of M[4j + i]·min j and M[4j + i]·max j to the minimum and the
    //! larger to the maximum.
    void transformBoxEx(aabbox3d<T>& box) const
    {
        const T amin[3] = {box.MinEdge.X, box.MinEdge.Y, box.MinEdge.Z};
        const T amax[3] = {box.MaxEdge.X, box.MaxEdge.Y, box.MaxEdge.Z};
        T bmin[3];
        T bmax[3];

        for (int i = 0; i < 3; ++i) {
            bmin[i] = bmax[i] = M[12 + i];
            for (int j = 0; j < 3; ++j) {
                const T a = M[j * 4 + i] * amin[j];
                const T b = M[j * 4 + i] * amax[j];
                if (a < b) {
                    bmin[i] += a;
                    bmax[i] += b;
                } else {
                    bmin[i] += b;
                    bmax[i] += a;
                }
            }
        }

        box.MinEdge.set(bmin[0], bmin[1], bmin[2]);
        box.MaxEdge.set(bmax[0], bmax[1], bmax[2]);
    }

    //! Writes the inverse into out and returns true. A flagged matrix is
    //! copied. When |determinant| ≤ ROUNDING_ERROR_f32 it returns false and
    //! out stays untouched. out may be this matrix.
    bool getInverse(CMatrix4<T>& out) const
    {
        if (IdentityFlag) {
            out = *this;
            return true;
        }

        // a(r, c) is row r, column c.
        const T a00 = M[0], a10 = M[1], a20 = M[2], a30 = M[3];
        const T a01 = M[4], a11 = M[5], a21 = M[6], a31 = M[7];
        const T a02 = M[8], a12 = M[9], a22 = M[10], a32 = M[11];
        const T a03 = M[12], a13 = M[13], a23 = M[14], a33 = M[15];

        // 2×2 minors of the upper two rows (s) and of the lower two rows (c).
        const T s0 = a00 * a11 - a10 * a01;
        const T s1 = a00 * a12 - a10 * a02;
        const T s2 = a00 * a13 - a10 * a03;
        const T s3 = a01 * a12 - a11 * a02;
        const T s4 = a01 * a13 - a11 * a03;
        const T s5 = a02 * a13 - a12 * a03;

        const T c5 = a22 * a33 - a32 * a23;
        const T c4 = a21 * a33 - a31 * a23;
        const T c3 = a21 * a32 - a31 * a22;
        const T c2 = a20 * a33 - a30 * a23;
        const T c1 = a20 * a32 - a30 * a22;
        const T c0 = a20 * a31 - a30 * a21;

        const T det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
        if (std::fabs(det) <= roundingError<T>())
            return false;
        const T inv = T(1) / det;

        T r[16];
        // Column 0 of the inverse.
        r[0] = (a11 * c5 - a12 * c4 + a13 * c3) * inv;
        r[1] = (-a10 * c5 + a12 * c2 - a13 * c1) * inv;
        r[2] = (a10 * c4 - a11 * c2 + a13 * c0) * inv;
        r[3] = (-a10 * c3 + a11 * c1 - a12 * c0) * inv;
        // Column 1.
        r[4] = (-a01 * c5 + a02 * c4 - a03 * c3) * inv;
        r[5] = (a00 * c5 - a02 * c2 + a03 * c1) * inv;
        r[6] = (-a00 * c4 + a01 * c2 - a03 * c0) * inv;
        r[7] = (a00 * c3 - a01 * c1 + a02 * c0) * inv;
        // Column 2.
        r[8] = (a31 * s5 - a32 * s4 + a33 * s3) * inv;
        r[9] = (-a30 * s5 + a32 * s2 - a33 * s1) * inv;
        r[10] = (a30 * s4 - a31 * s2 + a33 * s0) * inv;
        r[11] = (-a30 * s3 + a31 * s1 - a32 * s0) * inv;
        // Column 3.
        r[12] = (-a21 * s5 + a22 * s4 - a23 * s3) * inv;
        r[13] = (a20 * s5 - a22 * s2 + a23 * s1) * inv;
        r[14] = (-a20 * s4 + a21 * s2 - a23 * s0) * inv;
        r[15] = (a20 * s3 - a21 * s1 + a22 * s0) * inv;

        out.setM(r);
        return true;
    }

    //! Inverts in place; false, unchanged, when singular.
    bool makeInverse() { return getInverse(*this); }

    CMatrix4<T> getTransposed() const
    {
        CMatrix4<T> t(EM4CONST_NOTHING);
        getTransposed(t);
        return t;
    }

    //! Writes the transpose into out, flag copied; out may be this matrix.
    void getTransposed(CMatrix4<T>& out) const
    {
        T r[16];
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row)
                r[c * 4 + row] = M[row * 4 + c];
        const bool flag = IdentityFlag;
        out.setM(r);
        out.IdentityFlag = flag;
    }

    //! Left-handed perspective projection: field of view (radians) of the
    //! height, aspect ratio width / height, near and far plane; depth maps
    //! to [0, 1]. Computed in double.
    CMatrix4<T>& buildProjectionMatrixPerspectiveFovLH(f32 fieldOfViewRadians, f32 aspectRatio, f32 zNear, f32 zFar)
    {
        const f64 h = 1.0 / std::tan(f64(fieldOfViewRadians) * 0.5);
        const f64 w = h / f64(aspectRatio);
        const f64 range = f64(zFar) - f64(zNear);

        *this = T(0);
        M[0] = T(w);
        M[5] = T(h);
        M[10] = T(f64(zFar) / range);
        M[11] = T(1);
        M[14] = T(-f64(zNear) * f64(zFar) / range);
        return *this;
    }

    //! Left-handed orthographic projection of a view volume of the given width
    //! and height centred on the axis; depth maps to [0, 1].
    CMatrix4<T>& buildProjectionMatrixOrthoLH(f32 widthOfViewVolume, f32 heightOfViewVolume, f32 zNear, f32 zFar)
    {
        *this = T(0);
        M[0] = T(2 / widthOfViewVolume);
        M[5] = T(2 / heightOfViewVolume);
        M[10] = T(1 / (zFar - zNear));
        M[14] = T(zNear / (zNear - zFar));
        M[15] = T(1);
        return *this;
    }

    //! Left-handed view matrix of a camera at position looking at target:
    //! z = normalised (target - position), x = normalised (up × z), y = z × x.
    CMatrix4<T>& buildCameraLookAtMatrixLH(const vector3d<T>& position, const vector3d<T>& target,
                                           const vector3d<T>& upVector)
    {
        vector3d<T> zaxis = target - position;
        zaxis.normalize();
        vector3d<T> xaxis = upVector.crossProduct(zaxis);
        xaxis.normalize();
        const vector3d<T> yaxis = zaxis.crossProduct(xaxis);

        M[0] = xaxis.X;
        M[1] = yaxis.X;
        M[2] = zaxis.X;
        M[3] = 0;
        M[4] = xaxis.Y;
        M[5] = yaxis.Y;
        M[6] = zaxis.Y;
        M[7] = 0;
        M[8] = xaxis.Z;
        M[9] = yaxis.Z;
        M[10] = zaxis.Z;
        M[11] = 0;
        M[12] = -xaxis.dotProduct(position);
        M[13] = -yaxis.dotProduct(position);
        M[14] = -zaxis.dotProduct(position);
        M[15] = 1;
        IdentityFlag = false;
        return *this;
    }

    //! Element-wise blend: this + (b - this) · time.
    CMatrix4<T> interpolate(const CMatrix4<T>& b, f32 time) const
    {
        CMatrix4<T> r(EM4CONST_NOTHING);
        for (int i = 0; i < 16; ++i)
            r.M[i] = M[i] + (b.M[i] - M[i]) * time;
        return r;
    }

private:
    //! out = a × b: out(r, c) = Σ over k of a(r, k) · b(k, c). out must not
    //! alias a or b.
    static void multiply(T* out, const T* a, const T* b)
    {
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                out[c * 4 + r] =
                    a[r] * b[c * 4] + a[4 + r] * b[c * 4 + 1] + a[8 + r] * b[c * 4 + 2] + a[12 + r] * b[c * 4 + 3];
    }

    T M[16];
    mutable bool IdentityFlag;
};

typedef CMatrix4<f32> matrix4;

//! The shared identity matrix, flagged, set up before any other start-up code
//! runs (constant initialisation).
extern const matrix4 IdentityMatrix;

} // namespace core
} // namespace vdr

#endif
