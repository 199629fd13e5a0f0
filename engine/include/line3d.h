#ifndef VDR_LINE3D_H_INCLUDED
#define VDR_LINE3D_H_INCLUDED

#include "vector3d.h"

namespace vdr
{
namespace core
{

//! A 3D segment from start to end.
template <class T>
class line3d
{
public:
    constexpr line3d() : start(0, 0, 0), end(1, 1, 1) {}
    constexpr line3d(T xa, T ya, T za, T xb, T yb, T zb) : start(xa, ya, za), end(xb, yb, zb) {}
    constexpr line3d(const vector3d<T>& s, const vector3d<T>& e) : start(s), end(e) {}

    line3d<T> operator+(const vector3d<T>& point) const { return line3d<T>(start + point, end + point); }
    line3d<T>& operator+=(const vector3d<T>& point)
    {
        start += point;
        end += point;
        return *this;
    }
    line3d<T> operator-(const vector3d<T>& point) const { return line3d<T>(start - point, end - point); }
    line3d<T>& operator-=(const vector3d<T>& point)
    {
        start -= point;
        end -= point;
        return *this;
    }

    bool operator==(const line3d<T>& o) const
    {
        return (start == o.start && end == o.end) || (end == o.start && start == o.end);
    }
    bool operator!=(const line3d<T>& o) const { return !(*this == o); }

    void setLine(T xa, T ya, T za, T xb, T yb, T zb)
    {
        start.set(xa, ya, za);
        end.set(xb, yb, zb);
    }
    void setLine(const vector3d<T>& s, const vector3d<T>& e)
    {
        start = s;
        end = e;
    }

    T getLength() const { return start.getDistanceFrom(end); }
    T getLengthSQ() const { return start.getDistanceFromSQ(end); }
    vector3d<T> getMiddle() const { return (start + end) / T(2); }
    vector3d<T> getVector() const { return end - start; }

    //! For a point on the line: true when it lies between the ends.
    bool isPointBetweenStartAndEnd(const vector3d<T>& point) const { return point.isBetweenPoints(start, end); }

    //! The point of the segment nearest to the given point.
    vector3d<T> getClosestPoint(const vector3d<T>& point) const { return segment_closest_point(start, end, point); }

    //! Where the line first enters a sphere: the distance from start along the
    //! line's direction, or false when the line misses it.
    bool getIntersectionWithSphere(const vector3d<T>& sorigin, T sradius, f64& outdistance) const
    {
        const vector3d<T> q = sorigin - start;
        const f64 c2 = f64(q.getLengthSQ());
        vector3d<T> dir = getVector();
        dir.normalize();
        const f64 v = f64(q.dotProduct(dir));
        const f64 d = f64(sradius) * f64(sradius) - (c2 - v * v);
        if (d < 0.0)
            return false;
        outdistance = v - std::sqrt(d);
        return true;
    }

    vector3d<T> start;
    vector3d<T> end;
};

typedef line3d<f32> line3df;
typedef line3d<s32> line3di;

} // namespace core
} // namespace vdr

#endif
