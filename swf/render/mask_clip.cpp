#include "mask_clip.h"

#include <cmath>

namespace kxswf
{
using vdr::core::vector2df;

namespace
{
float cross(const vector2df& a, const vector2df& b, const vector2df& p)
{
    return (b.X - a.X) * (p.Y - a.Y) - (b.Y - a.Y) * (p.X - a.X);
}

// Keeps the part of the convex polygon on the inside of the edge a-b
// (inside: sign * cross >= 0).
int clip_edge(const vector2df* in, int n, const vector2df& a, const vector2df& b, float sign, vector2df* out)
{
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const vector2df& p = in[i];
        const vector2df& q = in[(i + 1) % n];
        const float dp = sign * cross(a, b, p);
        const float dq = sign * cross(a, b, q);
        if (dp >= 0.f)
            out[m++] = p;
        if ((dp >= 0.f) != (dq >= 0.f)) {
            const float s = dp / (dp - dq);
            out[m++] = vector2df(p.X + (q.X - p.X) * s, p.Y + (q.Y - p.Y) * s);
        }
    }
    return m;
}
} // namespace

int intersect_triangles(const vector2df* t, const vector2df* u, vector2df* out)
{
    const float area = cross(u[0], u[1], u[2]);
    if (!(area != 0.f) || !std::isfinite(area) || !std::isfinite(cross(t[0], t[1], t[2])))
        return 0;
    const float sign = area > 0.f ? 1.f : -1.f;
    // Each pass at most doubles the corners (3, 6, 12, 24), whatever the
    // rounding; a convex polygon gains at most one.
    vector2df a[mask_clip_max_points], b[mask_clip_max_points];
    int n = 3;
    for (int i = 0; i < 3; ++i)
        a[i] = t[i];
    for (int e = 0; e < 3 && n > 0; ++e) {
        n = clip_edge(a, n, u[e], u[(e + 1) % 3], sign, b);
        for (int i = 0; i < n; ++i)
            a[i] = b[i];
    }
    if (n < 3)
        return 0;
    // Convex polygon to strip: 0, 1, n-1, 2, n-2, ...
    int lo = 1, hi = n - 1, m = 0;
    out[m++] = a[0];
    bool take_lo = true;
    while (lo <= hi) {
        out[m++] = take_lo ? a[lo++] : a[hi--];
        take_lo = !take_lo;
    }
    return m;
}
} // namespace kxswf
