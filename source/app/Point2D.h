#ifndef QBX_POINT2D_H_INCLUDED
#define QBX_POINT2D_H_INCLUDED

//! A screen point (landscape pixels, origin top left, as the device delivers
//! them).
template <class T>
class Point2D
{
public:
    Point2D() : x(0), y(0) {}
    Point2D(T px, T py) : x(px), y(py) {}
    virtual ~Point2D() {}
    Point2D(const Point2D&) = default;
    Point2D& operator=(const Point2D&) = default;

    bool operator==(const Point2D& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Point2D& o) const { return !(*this == o); }

    T x;
    T y;
};

namespace util
{

//! A screen rectangle whose four bounds all belong to it.
template <class T>
class Rectangle
{
public:
    Rectangle() : left(0), top(0), right(0), bottom(0) {}
    Rectangle(T l, T t, T r, T b) : left(l), top(t), right(r), bottom(b) {}
    virtual ~Rectangle() {}
    Rectangle(const Rectangle&) = default;
    Rectangle& operator=(const Rectangle&) = default;

    bool contains(T px, T py) const { return left <= px && px <= right && top <= py && py <= bottom; }
    bool contains(const Point2D<T>& p) const { return contains(p.x, p.y); }

    T left;
    T top;
    T right;
    T bottom;
};

} // namespace util

#endif
