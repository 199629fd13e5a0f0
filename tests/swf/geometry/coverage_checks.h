#ifndef QBX_TESTS_GEOMETRY_COVERAGE_CHECKS_H_INCLUDED
#define QBX_TESTS_GEOMETRY_COVERAGE_CHECKS_H_INCLUDED

// The acceptance checks that both triangulators must pass: the even-odd area
// exactly, no clockwise triangle, and the GLU tessellator's coverage away from
// the edges, over the generated polygons and the DejaVu glyphs.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry_support.h"

//! The triangles add up to the shape's even-odd area and none turns
//! clockwise; zero-area triangles are allowed.
inline void expect_covers(const geom::shape& s, const std::vector<double>& tris, const std::string& what)
{
    const geom::triangle_stats st = geom::stats_of(tris);
    const double area = geom::signed_area(s);
    EXPECT_NEAR(static_cast<double>(st.area), area, 1e-11 * std::fabs(area) + 1e-9) << what;
    EXPECT_EQ(st.inverted, 0) << what;
}

//! `triangulate` maps a shape to its flat triangle list.
template <class F>
void expect_matches_glu(const geom::shape& s, F triangulate, const std::string& what)
{
    const std::vector<double> ours = triangulate(s);
    expect_covers(s, ours, what);
    const geom::coverage_diff d = geom::compare_coverage(s, ours, geom::glu_triangulate(s));
    EXPECT_GT(d.compared, 0) << what;
    EXPECT_EQ(d.differing, 0) << what;
    EXPECT_EQ(d.overlapping, 0) << what;
}

template <class F>
void expect_generated_shapes_match_glu(F triangulate)
{
    for (const geom::named_shape& c : geom::generated_shapes())
        expect_matches_glu(c.rings, triangulate, c.name);
}

template <class F>
void expect_glyphs_match_glu(F triangulate)
{
    geom::glyph_outlines font;
    if (!font.ok())
        GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    for (char c = 33; c < 127; ++c) {
        const geom::shape g = font.glyph(c);
        ASSERT_FALSE(g.empty()) << c;
        // GLU's odd winding agrees that the rings are nested as wound.
        EXPECT_NEAR(static_cast<double>(geom::stats_of(geom::glu_triangulate(g)).area), geom::signed_area(g),
                    1e-6 * std::fabs(geom::signed_area(g)))
            << "even-odd area of glyph " << c;
        expect_matches_glu(g, triangulate, std::string("glyph ") + c);
    }
}

#endif
