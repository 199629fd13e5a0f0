#ifndef VDR_TRIANGLE3D_H_INCLUDED
#define VDR_TRIANGLE3D_H_INCLUDED

#include "aabbox3d.h"
#include "line3d.h"
#include "plane3d.h"

namespace vdr
{
namespace core
{

//! A triangle of the points A, B and C.
template <class T>
class triangle3d
{
public:
    constexpr triangle3d() {}
    constexpr triangle3d(const vector3d<T>& v1, const vector3d<T>& v2, const vector3d<T>& v3)
        : pointA(v1), pointB(v2), pointC(v3)
    {}

    bool operator==(const triangle3d<T>& o) const
    {
        return o.pointA == pointA && o.pointB == pointB && o.pointC == pointC;
    }
    bool operator!=(const triangle3d<T>& o) const { return !(*this == o); }

    void set(const vector3d<T>& a, const vector3d<T>& b, const vector3d<T>& c)
    {
        pointA = a;
        pointB = b;
        pointC = c;
    }

    //! True when all three points lie inside the box, the bounds included.
    bool isTotalInsideBox(const aabbox3d<T>& box) const
    {
        return box.isPointInside(pointA) && box.isPointInside(pointB) && box.isPointInside(pointC);
    }

    //! (B - A) × (C - A), not normalised.
    vector3d<T> getNormal() const { return (pointB - pointA).crossProduct(pointC - pointA); }

    T getArea() const { return getNormal().getLength() / T(2); }

    plane3d<T> getPlane() const { return plane3d<T>(pointA, pointB, pointC); }

    //! True when the triangle's normal points against the look direction.
    bool isFrontFacing(const vector3d<T>& lookDirection) const
    {
        vector3d<T> n = getNormal();
        n.normalize();
        return n.dotProduct(lookDirection) <= 0;
    }

    //! True when p1 and p2 lie on the same side of the line through a and b,
    //! within the triangle's plane; a point on the line counts as either side.
    bool isOnSameSide(const vector3d<T>& p1, const vector3d<T>& p2, const vector3d<T>& a, const vector3d<T>& b) const
    {
        const vector3d<T> e = b - a;
        const vector3d<T> cp1 = e.crossProduct(p1 - a);
        const vector3d<T> cp2 = e.crossProduct(p2 - a);
        return cp1.dotProduct(cp2) >= 0;
    }

    //! For a point in the triangle's plane: true when it lies inside, edges
    //! included.
    bool isPointInside(const vector3d<T>& p) const
    {
        return isOnSameSide(p, pointA, pointB, pointC) && isOnSameSide(p, pointB, pointA, pointC) &&
               isOnSameSide(p, pointC, pointA, pointB);
    }

    //! The same test by barycentric coordinates.
    bool isPointInsideFast(const vector3d<T>& p) const
    {
        const vector3d<T> a = pointC - pointA;
        const vector3d<T> b = pointB - pointA;
        const vector3d<T> c = p - pointA;

        const f64 dotAA = a.dotProduct(a);
        const f64 dotAB = a.dotProduct(b);
        const f64 dotAC = a.dotProduct(c);
        const f64 dotBB = b.dotProduct(b);
        const f64 dotBC = b.dotProduct(c);

        const f64 denom = dotAA * dotBB - dotAB * dotAB;
        if (denom == 0.0)
            return false;
        const f64 invDenom = 1.0 / denom;
        const f64 u = (dotBB * dotAC - dotAB * dotBC) * invDenom;
        const f64 v = (dotAA * dotBC - dotAB * dotAC) * invDenom;
        return u >= 0.0 && v >= 0.0 && u + v <= 1.0;
    }

    //! The point of the triangle nearest to p: its projection onto the plane
    //! when that lies inside, else the nearest point of the three edges.
    vector3d<T> closestPointOnTriangle(const vector3d<T>& p) const
    {
        vector3d<T> n = getNormal();
        n.normalize();
        const vector3d<T> projected = p - n * (p - pointA).dotProduct(n);
        if (n.getLengthSQ() != 0 && isPointInside(projected))
            return projected;

        const vector3d<T> rab = line3d<T>(pointA, pointB).getClosestPoint(p);
        const vector3d<T> rbc = line3d<T>(pointB, pointC).getClosestPoint(p);
        const vector3d<T> rca = line3d<T>(pointC, pointA).getClosestPoint(p);

        const T d1 = rab.getDistanceFromSQ(p);
        const T d2 = rbc.getDistanceFromSQ(p);
        const T d3 = rca.getDistanceFromSQ(p);

        if (d1 < d2)
            return d1 < d3 ? rab : rca;
        return d2 < d3 ? rbc : rca;
    }

    //! Where the line through linePoint along lineVect meets the triangle's
    //! plane; false when it runs parallel to it.
    bool getIntersectionOfPlaneWithLine(const vector3d<T>& linePoint, const vector3d<T>& lineVect,
                                        vector3d<T>& outIntersection) const
    {
        vector3d<T> normal = getNormal();
        normal.normalize();
        const T t2 = normal.dotProduct(lineVect);
        if (iszero(t2))
            return false;
        const T d = pointA.dotProduct(normal);
        const T t = -(normal.dotProduct(linePoint) - d) / t2;
        outIntersection = linePoint + lineVect * t;
        return true;
    }

    //! Where the (unbounded) line meets the triangle.
    bool getIntersectionWithLine(const vector3d<T>& linePoint, const vector3d<T>& lineVect,
                                 vector3d<T>& outIntersection) const
    {
        vector3d<T> hit;
        if (!getIntersectionOfPlaneWithLine(linePoint, lineVect, hit) || !isPointInside(hit))
            return false;
        outIntersection = hit;
        return true;
    }

    //! Where the segment meets the triangle.
    bool getIntersectionWithLimitedLine(const line3d<T>& line, vector3d<T>& outIntersection) const
    {
        vector3d<T> hit;
        if (!getIntersectionWithLine(line.start, line.getVector(), hit) || !hit.isBetweenPoints(line.start, line.end))
            return false;
        outIntersection = hit;
        return true;
    }

    vector3d<T> pointA;
    vector3d<T> pointB;
    vector3d<T> pointC;
};

typedef triangle3d<f32> triangle3df;
typedef triangle3d<s32> triangle3di;

} // namespace core
} // namespace vdr

#endif
