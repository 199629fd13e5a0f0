// The polygon clipper (strips and contours) over two polygons and an operation from untrusted
// bytes, and its text reader over the same bytes. Every clip must end with
// whole strips inside the arena, or with an empty result when the arena is
// too small; the caller's vertex counts must come back unchanged. Two
// intersections that both come back with a result cover the same area.
//
// Layout: byte 0 the operation (low 2 bits) and whether the subject is
// empty (bit 2); then for each polygon a contour count byte (at most 4), and
// per contour a vertex count byte followed by that many pairs of 16-bit
// signed coordinates (fewer when the data ends); a byte 0xFF as a vertex
// count gives a contour with a non-finite point.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "kxswf_gpc.h"

namespace
{
struct reader
{
    const uint8_t* p;
    size_t left;
    int byte()
    {
        if (!left)
            return 0;
        --left;
        return *p++;
    }
    // Low byte first, in sequence: the same bytes give the same point
    // whichever compiler built the target.
    float coord()
    {
        const int lo = byte();
        const int hi = byte();
        return static_cast<float>(static_cast<int16_t>(lo | hi << 8)) / 8.0f;
    }
};

struct polygon
{
    std::vector<std::vector<kxswf::gpc_vertex>> contours;
    std::vector<kxswf::gpc_vertex_list> lists;
    std::vector<int> holes;
    kxswf::gpc_polygon poly;

    void read(reader& r)
    {
        const int count = r.byte() % 5;
        for (int c = 0; c < count; ++c) {
            const int n = r.byte();
            std::vector<kxswf::gpc_vertex> v;
            if (n == 0xFF) {
                v = {{0, 0}, {NAN, 1}, {1, 1}};
            } else {
                for (int i = 0; i < n % 64 && r.left >= 4; ++i)
                    v.push_back({r.coord(), r.coord()});
            }
            contours.push_back(v);
            holes.push_back(c & 1);
        }
        for (auto& c : contours)
            lists.push_back({static_cast<int>(c.size()), c.data()});
        poly = {static_cast<int>(lists.size()), holes.data(), lists.data()};
    }
    // One contour of three or more finite corners, no two of them equal
    // and none on the line through its neighbours.
    bool simple_outline() const
    {
        if (contours.size() != 1 || contours[0].size() < 3)
            return false;
        const auto& v = contours[0];
        const size_t n = v.size();
        for (size_t i = 0; i < n; ++i) {
            const auto& a = v[i];
            const auto& b = v[(i + 1) % n];
            const auto& c = v[(i + 2) % n];
            if (!std::isfinite(a.x) || !std::isfinite(a.y))
                return false;
            const double cross = ((double)b.x - a.x) * ((double)c.y - b.y) - ((double)b.y - a.y) * ((double)c.x - b.x);
            if (cross == 0)
                return false;
        }
        return true;
    }
    double box_area() const
    {
        double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
        for (const auto& c : contours)
            for (const auto& p : c) {
                x0 = std::min(x0, (double)p.x), x1 = std::max(x1, (double)p.x);
                y0 = std::min(y0, (double)p.y), y1 = std::max(y1, (double)p.y);
            }
        return x1 > x0 && y1 > y0 ? (x1 - x0) * (y1 - y0) : 0;
    }
    void check_counts() const
    {
        for (size_t c = 0; c < contours.size(); ++c)
            if (lists[c].num_vertices != static_cast<int>(contours[c].size()))
                std::abort();
    }
};

double strip_area(const kxswf::gpc_tristrip& t)
{
    double a = 0;
    for (int s = 0; s < t.num_strips; ++s) {
        const kxswf::gpc_vertex* v = t.strip[s].vertex;
        for (int i = 2; i < t.strip[s].num_vertices; ++i)
            a += std::fabs(((double)v[i - 1].x - v[i - 2].x) * ((double)v[i].y - v[i - 2].y) -
                           ((double)v[i].x - v[i - 2].x) * ((double)v[i - 1].y - v[i - 2].y)) /
                 2;
    }
    return a;
}

// Outer contours count, holes take away.
double contour_area(const kxswf::gpc_polygon& p)
{
    double area = 0;
    for (int c = 0; c < p.num_contours; ++c) {
        const kxswf::gpc_vertex* v = p.contour[c].vertex;
        const int n = p.contour[c].num_vertices;
        double twice = 0;
        for (int i = 0; i < n; ++i)
            twice += (double)v[i].x * v[(i + 1) % n].y - (double)v[(i + 1) % n].x * v[i].y;
        area += (p.hole[c] ? -1 : 1) * std::fabs(twice) / 2;
    }
    return area;
}

void check_result(const kxswf::gpc_tristrip& t)
{
    if (t.num_strips < 0 || (t.num_strips > 0) != (t.strip != nullptr))
        std::abort();
    const uint8_t* lo = kxswf::s_gpc_stack_heap;
    const uint8_t* hi = lo + kxswf::GPC_STACK_HEAP_SIZE;
    for (int s = 0; s < t.num_strips; ++s) {
        const kxswf::gpc_vertex_list& l = t.strip[s];
        const uint8_t* b = reinterpret_cast<const uint8_t*>(l.vertex);
        if (l.num_vertices < 3 || b < lo || b + sizeof(kxswf::gpc_vertex) * l.num_vertices > hi)
            std::abort();
    }
    if (kxswf::s_gpc_stack_offset > kxswf::GPC_STACK_HEAP_SIZE)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    reader r{data, size};
    const int mode = r.byte();
    polygon subject, clip;
    subject.read(r);
    clip.read(r);
    if (mode & 4)
        subject.poly.num_contours = 0;

    kxswf::gpc_reset();
    kxswf::gpc_tristrip t;
    kxswf::gpc_tristrip_clip(static_cast<kxswf::gpc_op>(mode & 3), &subject.poly, &clip.poly, &t);
    check_result(t);
    subject.check_counts();
    clip.check_counts();

    const double strips = strip_area(t);

    kxswf::gpc_reset();
    kxswf::gpc_polygon contours;
    kxswf::gpc_polygon_clip(static_cast<kxswf::gpc_op>(mode & 3), &subject.poly, &clip.poly, &contours);
    if (contours.num_contours < 0 || (contours.num_contours > 0) != (contours.contour != nullptr))
        std::abort();
    for (int c = 0; c < contours.num_contours; ++c)
        if (contours.contour[c].num_vertices < 3 || (contours.hole[c] & ~1))
            std::abort();
    // The intersection of two plain outlines (where small convex ones take
    // a direct cut into strips) covers what the sweep's contours cover. A
    // clip whose arena runs out ends with an empty result, so an empty side
    // proves nothing.
    const bool both = t.num_strips > 0 && contours.num_contours > 0;
    if ((mode & 7) == 1 && both && subject.simple_outline() && clip.simple_outline()) {
        const double sweep = contour_area(contours);
        if (std::fabs(strips - sweep) > 1e-4 * (subject.box_area() + clip.box_area()) + 1e-3)
            std::abort();
    }
    subject.check_counts();
    clip.check_counts();

    // The same bytes as polygon text.
    std::vector<char> text(data, data + size);
    text.push_back(0);
    if (FILE* f = fmemopen(text.data(), size, "r")) {
        kxswf::gpc_reset();
        kxswf::gpc_polygon p;
        if (kxswf::gpc_read_polygon(f, mode & 8, &p)) {
            kxswf::gpc_tristrip t2;
            kxswf::gpc_polygon_to_tristrip(&p, &t2);
            check_result(t2);
        }
        std::fclose(f);
    }
    return 0;
}
