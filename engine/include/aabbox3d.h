#ifndef VDR_AABBOX3D_H_INCLUDED
#define VDR_AABBOX3D_H_INCLUDED

#include "line3d.h"
#include "plane3d.h"

namespace vdr
{
namespace core
{

//! An axis-aligned box given by its minimum and maximum corners.
template <class T>
class aabbox3d
{
public:
    constexpr aabbox3d() : MinEdge(-1, -1, -1), MaxEdge(1, 1, 1) {}
    constexpr aabbox3d(const vector3d<T>& min, const vector3d<T>& max) : MinEdge(min), MaxEdge(max) {}
    explicit constexpr aabbox3d(const vector3d<T>& init) : MinEdge(init), MaxEdge(init) {}
    constexpr aabbox3d(T minx, T miny, T minz, T maxx, T maxy, T maxz)
        : MinEdge(minx, miny, minz), MaxEdge(maxx, maxy, maxz)
    {}

    bool operator==(const aabbox3d<T>& o) const { return MinEdge == o.MinEdge && o.MaxEdge == MaxEdge; }
    bool operator!=(const aabbox3d<T>& o) const { return !(*this == o); }

    //! Collapses the box onto a point.
    void reset(T x, T y, T z)
    {
        MaxEdge.set(x, y, z);
        MinEdge = MaxEdge;
    }
    void reset(const vector3d<T>& initValue) { reset(initValue.X, initValue.Y, initValue.Z); }
    void reset(const aabbox3d<T>& initValue) { *this = initValue; }

    //! Grows the box so that it contains the point: per axis, a maximum below
    //! the coordinate and a minimum above it are replaced.
    void addInternalPoint(T x, T y, T z)
    {
        if (x > MaxEdge.X)
            MaxEdge.X = x;
        if (y > MaxEdge.Y)
            MaxEdge.Y = y;
        if (z > MaxEdge.Z)
            MaxEdge.Z = z;

        if (x < MinEdge.X)
            MinEdge.X = x;
        if (y < MinEdge.Y)
            MinEdge.Y = y;
        if (z < MinEdge.Z)
            MinEdge.Z = z;
    }
    void addInternalPoint(const vector3d<T>& p) { addInternalPoint(p.X, p.Y, p.Z); }

    //! Grows the box so that it contains the other: its maximum corner, then
    //! its minimum corner.
    void addInternalBox(const aabbox3d<T>& b)
    {
        addInternalPoint(b.MaxEdge);
        addInternalPoint(b.MinEdge);
    }

    vector3d<T> getCenter() const { return (MinEdge + MaxEdge) / T(2); }
    vector3d<T> getExtent() const { return MaxEdge - MinEdge; }
    T getVolume() const
    {
        const vector3d<T> e = getExtent();
        return e.X * e.Y * e.Z;
    }
    T getArea() const
    {
        const vector3d<T> e = getExtent();
        return 2 * (e.X * e.Y + e.X * e.Z + e.Y * e.Z);
    }

    //! True when the corners coincide within the rounding tolerance on all axes.
    bool isEmpty() const { return MinEdge.equals(MaxEdge); }

    //! The eight corners. Corner k lies at the maximum X when bit value 4 of k
    //! is set, at the maximum Y for bit value 1 and at the maximum Z for bit
    //! value 2: 0 is the minimum corner and 7 the maximum one.
    void getEdges(vector3d<T>* edges) const
    {
        const vector3d<T> middle = getCenter();
        const vector3d<T> diag = middle - MaxEdge;

        edges[0].set(middle.X + diag.X, middle.Y + diag.Y, middle.Z + diag.Z);
        edges[1].set(middle.X + diag.X, middle.Y - diag.Y, middle.Z + diag.Z);
        edges[2].set(middle.X + diag.X, middle.Y + diag.Y, middle.Z - diag.Z);
        edges[3].set(middle.X + diag.X, middle.Y - diag.Y, middle.Z - diag.Z);
        edges[4].set(middle.X - diag.X, middle.Y + diag.Y, middle.Z + diag.Z);
        edges[5].set(middle.X - diag.X, middle.Y - diag.Y, middle.Z + diag.Z);
        edges[6].set(middle.X - diag.X, middle.Y + diag.Y, middle.Z - diag.Z);
        edges[7].set(middle.X - diag.X, middle.Y - diag.Y, middle.Z - diag.Z);
    }

    //! Swaps minimum and maximum on every axis where they are inverted.
    void repair()
    {
        T t;
        if (MinEdge.X > MaxEdge.X) {
            t = MinEdge.X;
            MinEdge.X = MaxEdge.X;
            MaxEdge.X = t;
        }
        if (MinEdge.Y > MaxEdge.Y) {
            t = MinEdge.Y;
            MinEdge.Y = MaxEdge.Y;
            MaxEdge.Y = t;
        }
        if (MinEdge.Z > MaxEdge.Z) {
            t = MinEdge.Z;
            MinEdge.Z = MaxEdge.Z;
            MaxEdge.Z = t;
        }
    }

    //! This box * d + other * (1 - d), corner by corner.
    aabbox3d<T> getInterpolated(const aabbox3d<T>& other, f32 d) const
    {
        return aabbox3d<T>(MinEdge.getInterpolated(other.MinEdge, d), MaxEdge.getInterpolated(other.MaxEdge, d));
    }

    //! True when the point lies inside, the bounds included.
    bool isPointInside(const vector3d<T>& p) const
    {
        return p.X >= MinEdge.X && p.X <= MaxEdge.X && p.Y >= MinEdge.Y && p.Y <= MaxEdge.Y && p.Z >= MinEdge.Z &&
               p.Z <= MaxEdge.Z;
    }

    //! True when the point lies strictly inside.
    bool isPointTotalInside(const vector3d<T>& p) const
    {
        return p.X > MinEdge.X && p.X < MaxEdge.X && p.Y > MinEdge.Y && p.Y < MaxEdge.Y && p.Z > MinEdge.Z &&
               p.Z < MaxEdge.Z;
    }

    //! True when this box lies inside the other, the bounds included.
    bool isFullInside(const aabbox3d<T>& other) const
    {
        return MinEdge.X >= other.MinEdge.X && MinEdge.Y >= other.MinEdge.Y && MinEdge.Z >= other.MinEdge.Z &&
               MaxEdge.X <= other.MaxEdge.X && MaxEdge.Y <= other.MaxEdge.Y && MaxEdge.Z <= other.MaxEdge.Z;
    }

    //! True when the boxes overlap, touching faces included.
    bool intersectsWithBox(const aabbox3d<T>& other) const
    {
        return MinEdge.X <= other.MaxEdge.X && MinEdge.Y <= other.MaxEdge.Y && MinEdge.Z <= other.MaxEdge.Z &&
               MaxEdge.X >= other.MinEdge.X && MaxEdge.Y >= other.MinEdge.Y && MaxEdge.Z >= other.MinEdge.Z;
    }

    //! True when the segment touches the box.
    bool intersectsWithLine(const line3d<T>& line) const
    {
        vector3d<T> dir = line.getVector();
        dir.normalize();
        return intersectsWithLine(line.getMiddle(), dir, line.getLength() / T(2));
    }

    //! True when the segment of the given middle, unit direction and half
    //! length touches the box (separating-axis test).
    bool intersectsWithLine(const vector3d<T>& linemiddle, const vector3d<T>& linevect, T halflength) const
    {
        const vector3d<T> e = getExtent() / T(2);
        const vector3d<T> t = getCenter() - linemiddle;

        if (std::abs(t.X) > e.X + halflength * std::abs(linevect.X) ||
            std::abs(t.Y) > e.Y + halflength * std::abs(linevect.Y) ||
            std::abs(t.Z) > e.Z + halflength * std::abs(linevect.Z))
            return false;

        T r = e.Y * std::abs(linevect.Z) + e.Z * std::abs(linevect.Y);
        if (std::abs(t.Y * linevect.Z - t.Z * linevect.Y) > r)
            return false;

        r = e.X * std::abs(linevect.Z) + e.Z * std::abs(linevect.X);
        if (std::abs(t.Z * linevect.X - t.X * linevect.Z) > r)
            return false;

        r = e.X * std::abs(linevect.Y) + e.Y * std::abs(linevect.X);
        if (std::abs(t.X * linevect.Y - t.Y * linevect.X) > r)
            return false;

        return true;
    }

    //! Front when the whole box lies on the normal's side, back when it lies
    //! wholly behind, clipped when the plane cuts it.
    EIntersectionRelation3D classifyPlaneRelation(const plane3d<T>& plane) const
    {
        vector3d<T> nearPoint(MaxEdge);
        vector3d<T> farPoint(MinEdge);

        if (plane.Normal.X > 0) {
            nearPoint.X = MinEdge.X;
            farPoint.X = MaxEdge.X;
        }
        if (plane.Normal.Y > 0) {
            nearPoint.Y = MinEdge.Y;
            farPoint.Y = MaxEdge.Y;
        }
        if (plane.Normal.Z > 0) {
            nearPoint.Z = MinEdge.Z;
            farPoint.Z = MaxEdge.Z;
        }

        if (plane.Normal.dotProduct(nearPoint) + plane.D > 0)
            return ISREL3D_FRONT;
        if (plane.Normal.dotProduct(farPoint) + plane.D > 0)
            return ISREL3D_CLIPPED;
        return ISREL3D_BACK;
    }

    vector3d<T> MinEdge;
    vector3d<T> MaxEdge;
};

typedef aabbox3d<f32> aabbox3df;
typedef aabbox3d<s32> aabbox3di;

} // namespace core
} // namespace vdr

#endif
