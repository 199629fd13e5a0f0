// DefineShape fixtures drawn through the mesh sets, compared with the GLU
// tessellator's triangles of the same flattened paths on a raster that
// leaves out the pixels next to an edge.
#include <gtest/gtest.h>

#include "geometry_support.h"
#include "shape_test_support.h"

using namespace kxswf;
using shapetest::ShapeRecorder;
using swfwriter::ShapeBuilder;

namespace
{
struct fixture
{
    const char* name;
    int fill_paths; // leading paths that carry the fill
};

// Circle, ring and a filled outline with a stroke, clockwise on screen with
// the fill on the right, as authoring tools write them.
smart_ptr<shape_character_def> make_fixture(const std::string& name, int code)
{
    ShapeBuilder b(code, {-2100, 2100, -2100, 2100});
    const int fill = b.add_fill({200, 40, 40, 255});
    if (name == "circle") {
        b.circle(0, 0, 2000, 0, fill, 0);
    } else if (name == "ring") {
        b.circle(0, 0, 2000, 0, fill, 0);
        b.circle(300, -200, 900, 0, fill, 0, true);
    } else {
        const int line = b.add_line(60, {0, 0, 0, 255});
        // A rounded square: straight sides and curved corners.
        b.move_to(-1500, -2000);
        b.set_styles(0, fill, line);
        b.line_to(1500, -2000);
        b.curve_to(2000, -2000, 2000, -1500);
        b.line_to(2000, 1500);
        b.curve_to(2000, 2000, 1500, 2000);
        b.line_to(-1500, 2000);
        b.curve_to(-2000, 2000, -2000, 1500);
        b.line_to(-2000, -1500);
        b.curve_to(-2000, -2000, -1500, -2000);
    }
    return shapetest::read_shape(code, b.body(1));
}

// The shape's paths flattened exactly as the tessellators flatten them.
geom::shape flattened_rings(const shape_character_def& s, float tolerance)
{
    geom::shape rings;
    for (int i = 0; i < s.m_paths.size(); ++i) {
        const path& p = s.m_paths[i];
        if (p.m_edges.size() == 0)
            continue;
        geom::ring r = {p.m_ax, p.m_ay};
        point pen(p.m_ax, p.m_ay);
        auto line = [&r](float x, float y) {
            r.push_back(x);
            r.push_back(y);
        };
        for (int k = 0; k < p.m_edges.size(); ++k) {
            const edge& e = p.m_edges[k];
            if (e.is_straight())
                line(e.m_ax, e.m_ay);
            else
                tesselate::flatten_curve(pen, point(e.m_cx, e.m_cy), point(e.m_ax, e.m_ay), tolerance, 0, line);
            pen = point(e.m_ax, e.m_ay);
        }
        r.resize(r.size() - 2); // the closing point repeats the start
        rings.push_back(r);
    }
    return rings;
}

struct triangle_collector : tesselate_new::mesh_accepter
{
    std::vector<double> tris;
    void begin_triangle_list(int, int) override {}
    void add_triangle_vertices(const point v[], int n) override
    {
        for (int i = 0; i < n; ++i) {
            tris.push_back(v[i].x);
            tris.push_back(v[i].y);
        }
    }
    void end_triangle_list() override {}
    void accept_polyline(int, const point[], int) override {}
    void finish_shape() override {}
};
} // namespace

TEST(ShapeRaster, DefineShapeFixturesMatchGluAwayFromEdges)
{
    for (int code : {2, 22, 32, 83}) {
        for (const char* name : {"circle", "ring", "outline"}) {
            for (float scale : {1.0f, 4.0f}) {
                const std::string what =
                    std::string(name) + " DefineShape code " + std::to_string(code) + " scale " + std::to_string(scale);
                smart_ptr<shape_character_def> s = make_fixture(name, code);
                ShapeRecorder rec;
                matrix m;
                m.sx = m.sy = scale;
                s->display(m, cxform::identity, 1.0f, s->m_fill_styles, s->m_line_styles);
                ASSERT_EQ(s->get_cached_mesh_count(), 1) << what;
                const float tolerance = s->get_cached_mesh(0)->get_error_tolerance();
                EXPECT_FLOAT_EQ(tolerance, 0.75f * 20.0f / scale) << what;

                const geom::shape rings = flattened_rings(*s, tolerance);
                const std::vector<double> ours = rec.triangles();
                const geom::coverage_diff d = geom::compare_coverage(rings, ours, geom::glu_triangulate(rings));
                EXPECT_GT(d.compared, 100000) << what;
                EXPECT_EQ(d.differing, 0) << what;
                EXPECT_EQ(d.overlapping, 0) << what;

                // The path-combining tessellator covers the same pixels.
                triangle_collector tc;
                s->tesselate_new(tolerance, &tc);
                const geom::coverage_diff n = geom::compare_coverage(rings, tc.tris, ours);
                EXPECT_EQ(n.differing, 0) << what << " (path-combining)";
                EXPECT_EQ(n.overlapping, 0) << what << " (path-combining)";

                // The stroke follows the flattened outline point for point.
                if (std::string(name) == "outline") {
                    ASSERT_EQ(rec.draws.back().kind, "line") << what;
                    EXPECT_EQ(rec.draws.back().coords.size(), rings[0].size() + 2) << what;
                }
            }
        }
    }
}
