/*
 * Tests whether a point lies within four stored edges, with top as the smaller y because the
 * origin is at the top left.
 */
#ifndef QBX_RECTANGLE_H_INCLUDED
#define QBX_RECTANGLE_H_INCLUDED

#include "Point2D.h"

namespace util
{

//! A screen rectangle whose four bounds all belong to it.
template <class T>
class Rectangle
{
public:
    // Still contains one point, (0, 0).
    Rectangle() : left(0), top(0), right(0), bottom(0) {}
    Rectangle(T l, T t, T r, T b) : left(l), top(t), right(r), bottom(b) {}
    virtual ~Rectangle() {}
    Rectangle(const Rectangle&) = default;
    Rectangle& operator=(const Rectangle&) = default;

    // Rectangles that share an edge both contain its points; one with left greater than right
    // contains none.
    bool contains(T px, T py) const { return left <= px && px <= right && top <= py && py <= bottom; }
    bool contains(const Point2D<T>& p) const { return contains(p.x, p.y); }

    T left;
    T top;
    T right;
    T bottom;
};

} // namespace util

#endif
