/*
 * Runs short sequences of drawing calls on new canvases and compares the path lists they leave
 * behind, written as text, with expected strings. The current fill and current path indices are
 * checked as well, because later drawing calls depend on them. A second test draws a filled square
 * through a recorder, changes the canvas to see its cached meshes go, and then assigns the canvas
 * to another one.
 */
#include <gtest/gtest.h>

#include "canvas.h"
#include "shape_test_support.h"

using namespace kxswf;
using shapetest::ShapeRecorder;

namespace
{
smart_ptr<canvas> fresh()
{
    return smart_ptr<canvas>(new (swf::MEMHINT_DEFAULT) canvas(nullptr));
}

// Writes fill0/line, the start point, then the end point of each edge. Control points are left
// out, so curve_to(50, 0, 50, 50) reads just like a line to 50,50.
std::string describe(const path& p)
{
    std::string s = std::to_string(p.m_fill0) + "/" + std::to_string(p.m_line) + " (" +
                    std::to_string(static_cast<int>(p.m_ax)) + "," + std::to_string(static_cast<int>(p.m_ay)) + ")";
    for (int i = 0; i < p.m_edges.size(); ++i)
        s += " " + std::to_string(static_cast<int>(p.m_edges[i].m_ax)) + "," +
             std::to_string(static_cast<int>(p.m_edges[i].m_ay));
    return s + (p.m_new_shape ? " new" : "");
}

std::vector<std::string> paths(const canvas& c)
{
    std::vector<std::string> out;
    for (int i = 0; i < c.m_paths.size(); ++i)
        out.push_back(describe(c.m_paths[i]));
    return out;
}
} // namespace

TEST(Canvas, DrawingCallsBuildPaths)
{
    struct script_case
    {
        const char* name;
        void (*run)(canvas&);
        std::vector<std::string> paths;
        int fill, path;
    };
    const script_case cases[] = {
        {"line from a fresh canvas", [](canvas& c) { c.line_to(100, 0); }, {"0/0 (0,0) 100,0 new"}, 0, 0},
        {"move to the current point starts nothing",
         [](canvas& c) {
             c.move_to(0, 0);
             c.line_to(5, 5);
         },
         {"0/0 (0,0) 5,5 new"},
         0,
         0},
        {"move then lines extend one path",
         [](canvas& c) {
             // This move leaves the origin, so the path starts at 10,10. The second move goes to
             // where the pen already is and must not split the path.
             c.move_to(10, 10);
             c.line_to(20, 10);
             c.move_to(20, 10);
             c.line_to(20, 20);
         },
         {"0/0 (10,10) 20,10 20,20"},
         0,
         0},
        {"filled square closed by end_fill",
         [](canvas& c) {
             // Three lines leave the square open at 0,100. The fourth edge, back to 0,0, comes
             // from end_fill, which also leaves -1 as the current path.
             c.begin_fill(rgba(255, 0, 0, 255));
             c.line_to(100, 0);
             c.line_to(100, 100);
             c.line_to(0, 100);
             c.end_fill();
         },
         {"1/0 (0,0) 100,0 100,100 0,100 0,0 new"},
         0,
         -1},
        {"begin_fill closes the unfilled polyline before it",
         [](canvas& c) {
             // The closing edge returns to 0,0, but the pen stays at 10,10, and that is where the
             // filled path begins.
             c.line_to(10, 0);
             c.line_to(10, 10);
             c.begin_fill(rgba());
         },
         {"0/0 (0,0) 10,0 10,10 0,0 new", "1/0 (10,10) new"},
         1,
         1},
        {"curve from a fresh canvas", [](canvas& c) { c.curve_to(50, 0, 50, 50); }, {"0/0 (0,0) 50,50 new"}, 0, 0},
        {"line styles are appended, not shared",
         [](canvas& c) {
             // The first style leaves an edgeless path behind, and the equal second style still
             // gets its own index, 2.
             c.set_line_style(20, rgba());
             c.set_line_style(20, rgba());
             c.line_to(1, 1);
         },
         {"0/1 (0,0)", "0/2 (0,0) 1,1"},
         0,
         1},
    };
    for (const script_case& sc : cases) {
        smart_ptr<canvas> c = fresh();
        sc.run(*c);
        EXPECT_EQ(paths(*c), sc.paths) << sc.name;
        EXPECT_EQ(c->m_current_fill, sc.fill) << sc.name;
        EXPECT_EQ(c->m_current_path, sc.path) << sc.name;
    }
    smart_ptr<canvas> c = fresh();
    c->curve_to(50, 0, 50, 50);
    EXPECT_EQ(c->m_current_x, 50);
    EXPECT_EQ(c->m_current_y, 50);
    for (int id : {19, 9})
        EXPECT_TRUE(c->is(id)) << id;
    for (int id : {2, 1, 0})
        EXPECT_FALSE(c->is(id)) << id;
}

TEST(Canvas, EveryChangeDropsTheMeshesAndACopyDrawsTheSame)
{
    ShapeRecorder rec;
    smart_ptr<canvas> c = fresh();
    c->begin_fill(rgba(0, 255, 0, 255));
    c->line_to(2000, 0);
    c->line_to(2000, 2000);
    c->line_to(0, 2000);
    c->end_fill();
    c->display(matrix::identity, cxform::identity, 1.0f, c->m_fill_styles, c->m_line_styles);
    EXPECT_EQ(c->get_cached_mesh_count(), 1);
    ASSERT_EQ(rec.draws.size(), 1u);
    EXPECT_EQ(rec.draws[0].style, "color 0 00ff00ff");
    // The cached triangles were built from the earlier paths, so one more line has to empty the
    // cache.
    c->line_to(0, 0);
    EXPECT_EQ(c->get_cached_mesh_count(), 0);

    smart_ptr<canvas> copy = fresh();
    *copy = *c;
    EXPECT_EQ(paths(*copy), paths(*c));
    EXPECT_EQ(copy->m_fill_styles.size(), 1);
    EXPECT_EQ(copy->get_cached_mesh_count(), 0);
}
