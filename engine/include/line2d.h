#ifndef VDR_LINE2D_H_INCLUDED
#define VDR_LINE2D_H_INCLUDED

#include "vector2d.h"

namespace vdr
{
namespace core
{

//! A 2D segment from start to end.
template <class T>
class line2d
{
public:
    constexpr line2d() : start(0, 0), end(1, 1) {}
    constexpr line2d(T xa, T ya, T xb, T yb) : start(xa, ya), end(xb, yb) {}
    constexpr line2d(const vector2d<T>& s, const vector2d<T>& e) : start(s), end(e) {}

    line2d<T> operator+(const vector2d<T>& point) const { return line2d<T>(start + point, end + point); }
    line2d<T>& operator+=(const vector2d<T>& point)
    {
        start += point;
        end += point;
        return *this;
    }
    line2d<T> operator-(const vector2d<T>& point) const { return line2d<T>(start - point, end - point); }
    line2d<T>& operator-=(const vector2d<T>& point)
    {
        start -= point;
        end -= point;
        return *this;
    }

    bool operator==(const line2d<T>& o) const
    {
        return (start == o.start && end == o.end) || (end == o.start && start == o.end);
    }
    bool operator!=(const line2d<T>& o) const { return !(*this == o); }

    void setLine(T xa, T ya, T xb, T yb)
    {
        start.set(xa, ya);
        end.set(xb, yb);
    }
    void setLine(const vector2d<T>& s, const vector2d<T>& e)
    {
        start = s;
        end = e;
    }

    T getLength() const { return start.getDistanceFrom(end); }
    T getLengthSQ() const { return start.getDistanceFromSQ(end); }
    vector2d<T> getMiddle() const { return (start + end) / T(2); }
    vector2d<T> getVector() const { return end - start; }

    //! Which side of the line the point lies on: positive to the left
    //! (counter-clockwise from the direction), negative to the right, 0 on it.
    T getPointOrientation(const vector2d<T>& point) const
    {
        return (end.X - start.X) * (point.Y - start.Y) - (point.X - start.X) * (end.Y - start.Y);
    }

    bool isPointOnLine(const vector2d<T>& point) const
    {
        const T d = getPointOrientation(point);
        return d == 0 && point.isBetweenPoints(start, end);
    }

    //! For a point on the line: true when it lies between the ends.
    bool isPointBetweenStartAndEnd(const vector2d<T>& point) const { return point.isBetweenPoints(start, end); }

    //! The point of the segment nearest to the given point.
    vector2d<T> getClosestPoint(const vector2d<T>& point) const { return segment_closest_point(start, end, point); }

    //! The point where the two segments cross. Overlapping collinear segments
    //! give an end point that lies on both. False, out untouched, when they
    //! do not meet.
    bool intersectWith(const line2d<T>& l, vector2d<T>& out) const
    {
        const f64 denominator =
            f64(l.end.Y - l.start.Y) * f64(end.X - start.X) - f64(l.end.X - l.start.X) * f64(end.Y - start.Y);
        const f64 numeratorA =
            f64(l.end.X - l.start.X) * f64(start.Y - l.start.Y) - f64(l.end.Y - l.start.Y) * f64(start.X - l.start.X);
        const f64 numeratorB =
            f64(end.X - start.X) * f64(start.Y - l.start.Y) - f64(end.Y - start.Y) * f64(start.X - l.start.X);

        if (denominator == 0.0) {
            if (numeratorA != 0.0 || numeratorB != 0.0)
                return false; // parallel and apart
            const vector2d<T>* candidates[4] = {&l.start, &l.end, &start, &end};
            for (int i = 0; i < 4; ++i) {
                const vector2d<T>& p = *candidates[i];
                if (p.isBetweenPoints(start, end) && p.isBetweenPoints(l.start, l.end)) {
                    out = p;
                    return true;
                }
            }
            return false;
        }

        const f64 uA = numeratorA / denominator;
        const f64 uB = numeratorB / denominator;
        if (uA < 0.0 || uA > 1.0 || uB < 0.0 || uB > 1.0)
            return false;

        out.X = from_real<T>(f64(start.X) + uA * f64(end.X - start.X));
        out.Y = from_real<T>(f64(start.Y) + uA * f64(end.Y - start.Y));
        return true;
    }

    vector2d<T> start;
    vector2d<T> end;
};

typedef line2d<f32> line2df;
typedef line2d<s32> line2di;

} // namespace core
} // namespace vdr

#endif
