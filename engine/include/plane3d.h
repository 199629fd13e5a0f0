#ifndef VDR_PLANE3D_H_INCLUDED
#define VDR_PLANE3D_H_INCLUDED

#include "vector3d.h"

namespace vdr
{
namespace core
{

//! Where a point or box lies relative to a plane.
enum EIntersectionRelation3D
{
    ISREL3D_FRONT = 0,
    ISREL3D_BACK,
    ISREL3D_PLANAR,
    ISREL3D_SPANNING,
    ISREL3D_CLIPPED
};

//! The plane of the points p with Normal · p + D = 0.
template <class T>
class plane3d
{
public:
    //! The plane y = 0 through the origin (D comes out as negative zero).
    plane3d() : Normal(0, 1, 0) { recalculateD(vector3d<T>(0, 0, 0)); }
    plane3d(const vector3d<T>& point, const vector3d<T>& normal) : Normal(normal) { recalculateD(point); }
    plane3d(T px, T py, T pz, T nx, T ny, T nz) : Normal(nx, ny, nz) { recalculateD(vector3d<T>(px, py, pz)); }
    plane3d(const vector3d<T>& normal, T d) : Normal(normal), D(d) {}
    plane3d(const vector3d<T>& point1, const vector3d<T>& point2, const vector3d<T>& point3)
    {
        setPlane(point1, point2, point3);
    }

    bool operator==(const plane3d<T>& o) const { return equals(D, o.D) && Normal == o.Normal; }
    bool operator!=(const plane3d<T>& o) const { return !(*this == o); }

    void setPlane(const vector3d<T>& point, const vector3d<T>& normal)
    {
        Normal = normal;
        recalculateD(point);
    }

    void setPlane(const vector3d<T>& normal, T d)
    {
        Normal = normal;
        D = d;
    }

    //! The plane through three points, normal (p2 - p1) × (p3 - p1) normalised.
    void setPlane(const vector3d<T>& point1, const vector3d<T>& point2, const vector3d<T>& point3)
    {
        Normal = (point2 - point1).crossProduct(point3 - point1);
        Normal.normalize();
        recalculateD(point1);
    }

    //! Makes the plane pass through the point, keeping the normal.
    void recalculateD(const vector3d<T>& point) { D = -point.dotProduct(Normal); }

    //! The point of the plane nearest the origin (for a unit normal).
    vector3d<T> getMemberPoint() const { return Normal * -D; }

    //! Signed distance of the point, in units of the normal's length.
    T getDistanceTo(const vector3d<T>& point) const { return point.dotProduct(Normal) + D; }

    //! Front when the point lies more than the rounding tolerance on the normal's
    //! side, back when it lies that far on the other side, planar otherwise.
    EIntersectionRelation3D classifyPointRelation(const vector3d<T>& point) const
    {
        const T d = getDistanceTo(point);
        if (d < -roundingError<T>())
            return ISREL3D_BACK;
        if (d > roundingError<T>())
            return ISREL3D_FRONT;
        return ISREL3D_PLANAR;
    }

    //! The point where the line through linePoint along lineVect meets the
    //! plane; false (out untouched) when the line runs parallel to it.
    bool getIntersectionWithLine(const vector3d<T>& linePoint, const vector3d<T>& lineVect,
                                 vector3d<T>& outIntersection) const
    {
        const T t2 = Normal.dotProduct(lineVect);
        if (t2 == 0)
            return false;
        const T t = -(Normal.dotProduct(linePoint) + D) / t2;
        outIntersection = linePoint + lineVect * t;
        return true;
    }

    //! Where the line meets the plane, as a fraction of the way from point1 to
    //! point2 (the line must not be parallel to the plane).
    T getKnownIntersectionWithLine(const vector3d<T>& point1, const vector3d<T>& point2) const
    {
        const vector3d<T> vect = point2 - point1;
        return (Normal.dotProduct(point1) + D) / -Normal.dotProduct(vect);
    }

    //! The point where the segment from point1 to point2 crosses the plane;
    //! false when it does not reach it.
    bool getIntersectionWithLimitedLine(const vector3d<T>& point1, const vector3d<T>& point2,
                                        vector3d<T>& outIntersection) const
    {
        vector3d<T> hit;
        if (!getIntersectionWithLine(point1, point2 - point1, hit) || !hit.isBetweenPoints(point1, point2))
            return false;
        outIntersection = hit;
        return true;
    }

    //! True when the two planes are not parallel.
    bool existsIntersection(const plane3d<T>& other) const
    {
        const vector3d<T> cross = other.Normal.crossProduct(Normal);
        return cross.getLength() > roundingError<T>();
    }

    //! The line where this plane meets the other: a point of it and its
    //! direction (other.Normal × Normal). False, outputs untouched, when the
    //! planes are parallel.
    bool getIntersectionWithPlane(const plane3d<T>& other, vector3d<T>& outLinePoint, vector3d<T>& outLineVect) const
    {
        const f64 a = f64(Normal.getLengthSQ());
        const f64 b = f64(other.Normal.getLengthSQ());
        const f64 e = f64(Normal.dotProduct(other.Normal));
        const f64 det = a * b - e * e;
        if (std::fabs(det) < ROUNDING_ERROR_f64)
            return false;

        const f64 invdet = 1.0 / det;
        const f64 c1 = (e * f64(other.D) - f64(D) * b) * invdet;
        const f64 c2 = (e * f64(D) - f64(other.D) * a) * invdet;

        outLineVect = other.Normal.crossProduct(Normal);
        outLinePoint = Normal * from_real<T>(c1) + other.Normal * from_real<T>(c2);
        return true;
    }

    //! The point common to this plane and two others; false, out untouched,
    //! when this plane and o1 are parallel or their line is parallel to o2.
    bool getIntersectionWithPlanes(const plane3d<T>& o1, const plane3d<T>& o2, vector3d<T>& outPoint) const
    {
        vector3d<T> linePoint, lineVect;
        if (getIntersectionWithPlane(o1, linePoint, lineVect))
            return o2.getIntersectionWithLine(linePoint, lineVect, outPoint);
        return false;
    }

    //! True when the normal points against the look direction: the plane
    //! faces a viewer looking that way.
    bool isFrontFacing(const vector3d<T>& lookDirection) const { return Normal.dotProduct(lookDirection) <= 0; }

    vector3d<T> Normal;
    T D;
};

typedef plane3d<f32> plane3df;
typedef plane3d<s32> plane3di;

} // namespace core
} // namespace vdr

#endif
