#ifndef QBX_TESTS_GEOMETRY_SUPPORT_H_INCLUDED
#define QBX_TESTS_GEOMETRY_SUPPORT_H_INCLUDED

// Test polygons, the GLU tessellator as an independent peer, glyph outlines
// from FreeType and a coverage raster to compare triangulations. Shared by the
// geometry tests and the geometry benchmark.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "container.h"

typedef struct GLUtesselator GLUtesselator;

namespace geom
{
//! One closed ring as x0, y0, x1, y1, ... (the first point not repeated).
typedef std::vector<float> ring;
//! The rings of one filled region, wound with the interior on the left:
//! outer boundaries counter-clockwise, holes clockwise (y up).
typedef std::vector<ring> shape;

shape make_circle(int points, float radius);
//! Alternating outer and inner radius.
shape make_star(int points, float inner, float outer);
//! A star-shaped ring with a random radius at each of `points` even angles.
shape make_random_star(int points, uint32_t seed);
//! A 1000-unit square with `holes` disjoint holes in a grid (squares and
//! diamonds by turns).
shape make_square_with_holes(int holes);
//! A base bar with `teeth` upright teeth.
shape make_comb(int teeth);

struct named_shape
{
    std::string name;
    shape rings;
};
//! Rings that touch: at a shared corner, a ring through one point twice, a
//! hole on the outer boundary, two holes sharing a corner.
std::vector<named_shape> touching_shapes();
//! Every generated family of the acceptance list.
std::vector<named_shape> generated_shapes();

//! Sum of the rings' signed (shoelace) areas: the even-odd area of a shape
//! whose rings are nested and wound as described above.
double signed_area(const shape& s);
int vertex_count(const shape& s);

template <class T>
std::vector<kxswf::array<T>> to_arrays(const shape& s)
{
    std::vector<kxswf::array<T>> out(s.size());
    for (size_t i = 0; i < s.size(); ++i)
        for (float v : s[i])
            out[i].push_back(static_cast<T>(v));
    return out;
}

template <class T>
std::vector<double> to_doubles(const kxswf::array<T>& a)
{
    std::vector<double> out;
    for (int32_t i = 0; i < a.size(); ++i)
        out.push_back(static_cast<double>(a[i]));
    return out;
}

struct triangle_stats
{
    long double area = 0; // sum of the triangles' signed areas
    int inverted = 0;     // triangles turning clockwise
    int count = 0;
};
//! Over a flat list of six values per triangle.
triangle_stats stats_of(const std::vector<double>& triangles);

//! The GLU tessellator's triangles for the shape (odd winding rule).
std::vector<double> glu_triangulate(const shape& s);

//! A shape's points as the GLU tessellator takes them: x, y, 0 in doubles.
typedef std::vector<std::vector<std::array<double, 3>>> glu_input;
glu_input to_glu_input(const shape& s);

//! One GLU tessellator for many shapes, so that timing leaves out its set-up.
class glu_tessellator
{
public:
    glu_tessellator();
    ~glu_tessellator();
    glu_tessellator(const glu_tessellator&) = delete;
    glu_tessellator& operator=(const glu_tessellator&) = delete;

    //! The triangles (six values each), valid until the next call.
    const std::vector<double>& triangulate(const glu_input& in);

    struct context;

private:
    std::unique_ptr<context> m_ctx;
    GLUtesselator* m_tess;
};

struct coverage_diff
{
    int differing = 0;   // pixels covered by one list and not the other
    int overlapping = 0; // pixels covered more than once by the first list
    int compared = 0;    // pixels away from every edge of the shape
};
//! Rasterises both triangle lists at 512 x 512 over the shape's bounds and
//! compares them at the pixels whose centre lies more than a pixel away from
//! every edge of the shape.
coverage_diff compare_coverage(const shape& s, const std::vector<double>& ours, const std::vector<double>& peer);

//! The flattened outlines of DejaVu Sans glyphs, wound as above.
class glyph_outlines
{
public:
    glyph_outlines();
    ~glyph_outlines();
    //! False when the font is not installed.
    bool ok() const { return m_face != nullptr; }
    const std::string& path() const { return m_path; }
    //! The outline of one character in font units; empty for a blank glyph.
    shape glyph(char c) const;

private:
    void* m_library;
    void* m_face;
    std::string m_path;
};
} // namespace geom

#endif
