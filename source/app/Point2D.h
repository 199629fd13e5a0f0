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

#endif
