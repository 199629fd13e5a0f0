// The polygon clipper (strips and contours) over two polygons and an operation from untrusted
// bytes, and its text reader over the same bytes. Every clip must end with
// whole strips inside the arena, or with an empty result when the arena is
// too small; the caller's vertex counts must come back unchanged.
//
// Layout: byte 0 the operation (low 2 bits) and whether the subject is
// empty (bit 2); then for each polygon a contour count byte (at most 4), and
// per contour a vertex count byte followed by that many pairs of 16-bit
// signed coordinates (fewer when the data ends); a byte 0xFF as a vertex
// count gives a contour with a non-finite point.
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
    float coord() { return static_cast<float>(static_cast<int16_t>(byte() | byte() << 8)) / 8.0f; }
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
    void check_counts() const
    {
        for (size_t c = 0; c < contours.size(); ++c)
            if (lists[c].num_vertices != static_cast<int>(contours[c].size()))
                std::abort();
    }
};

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

    kxswf::gpc_reset();
    kxswf::gpc_polygon contours;
    kxswf::gpc_polygon_clip(static_cast<kxswf::gpc_op>(mode & 3), &subject.poly, &clip.poly, &contours);
    if (contours.num_contours < 0 || (contours.num_contours > 0) != (contours.contour != nullptr))
        std::abort();
    for (int c = 0; c < contours.num_contours; ++c)
        if (contours.contour[c].num_vertices < 3 || (contours.hole[c] & ~1))
            std::abort();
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
