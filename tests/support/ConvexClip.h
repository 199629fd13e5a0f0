// Sutherland-Hodgman clipping of a polygon by a convex one: the independent
// peer of the polygon clipper's tests and benchmark for triangle pairs.
#ifndef QBX_TEST_CONVEX_CLIP_H_INCLUDED
#define QBX_TEST_CONVEX_CLIP_H_INCLUDED

#include <cmath>

namespace convexclip
{
struct pt
{
    double x, y;
};

//! Clips `in` (n points) by the convex polygon `clip` (m points, either
//! winding) into `out`, which must hold n + m points; returns the count.
//! `tmp` is scratch of the same size. No allocation.
inline int clip_convex(const pt* in, int n, const pt* clip, int m, pt* out, pt* tmp)
{
    double orient = 0;
    for (int i = 0; i < m; ++i) {
        const pt& a = clip[i];
        const pt& b = clip[(i + 1) % m];
        orient += a.x * b.y - b.x * a.y;
    }
    const double sign = orient < 0 ? -1.0 : 1.0;
    pt* src = tmp;
    pt* dst = out;
    for (int i = 0; i < n; ++i)
        src[i] = in[i];
    int count = n;
    for (int e = 0; e < m && count > 0; ++e) {
        const pt& a = clip[e];
        const pt& b = clip[(e + 1) % m];
        auto side = [&](const pt& p) { return sign * ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)); };
        int k = 0;
        for (int i = 0; i < count; ++i) {
            const pt& p = src[i];
            const pt& q = src[(i + 1) % count];
            const double sp = side(p), sq = side(q);
            if (sp >= 0)
                dst[k++] = p;
            if ((sp >= 0) != (sq >= 0)) {
                const double t = sp / (sp - sq);
                dst[k++] = {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
            }
        }
        count = k;
        pt* swap = src;
        src = dst;
        dst = swap;
    }
    if (src != out)
        for (int i = 0; i < count; ++i)
            out[i] = src[i];
    return count;
}

inline double area(const pt* p, int n)
{
    double a = 0;
    for (int i = 0; i < n; ++i)
        a += p[i].x * p[(i + 1) % n].y - p[(i + 1) % n].x * p[i].y;
    return std::fabs(a) / 2;
}
} // namespace convexclip

#endif
