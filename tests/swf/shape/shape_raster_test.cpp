// DefineShape fixtures drawn through the mesh sets, compared with the GLU
// tessellator's triangles of the same flattened paths on a raster that
// leaves out the pixels next to an edge: as recorded triangles, and as the
// pixels the engine's render handler draws under Xvfb.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../../engine/gles/GlesPixelSupport.h"
#include "../geometry/geometry_support.h"
#include "kxswf_render_handler_videruro.h"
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
    // The bounds leave 100 twips around the radius of 2000, which also holds the outer half of the
    // 60 twip stroke.
    ShapeBuilder b(code, {-2100, 2100, -2100, 2100});
    const int fill = b.add_fill({200, 40, 40, 255});
    if (name == "circle") {
        b.circle(0, 0, 2000, 0, fill, 0);
    } else if (name == "ring") {
        b.circle(0, 0, 2000, 0, fill, 0);
        // The same fill sits on the same side as for the outer circle, so this one has to run the
        // other way round for its inside to stay open. It lies wholly inside the outer circle: its
        // centre is about 361 from the origin, and 361 + 900 is less than 2000.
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
        // The last curve ends at the starting point, so the contour is closed, as flattened_rings
        // expects.
        b.curve_to(-2000, -2000, -1500, -2000);
    }
    return shapetest::read_shape(code, b.body(1));
}

// The shape's paths flattened exactly as the tessellators flatten them.
geom::shape flattened_rings(const shape_character_def& s, float tolerance)
{
    // Gives one ring of alternating x and y values for each path that has edges. The tolerance has
    // to be the one the compared mesh was built with, or the curves would be split at other points
    // and the outlines would differ.
    geom::shape rings;
    for (int i = 0; i < s.m_paths.size(); ++i) {
        const path& p = s.m_paths[i];
        if (p.m_edges.size() == 0)
            continue;
        geom::ring r = {p.m_ax, p.m_ay};
        // An edge stores its control and end points but not its start, so the pen carries the end
        // of the previous edge into flatten_curve.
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
        // This relies on closed contours: dropping the last two values of an open path would lose
        // a real corner.
        r.resize(r.size() - 2); // the closing point repeats the start
        rings.push_back(r);
    }
    return rings;
}

// Gathers the tessellator's triangles as a flat list of x and y values, six per triangle, the
// layout compare_coverage is given for the other triangle sets. Polylines are ignored because just
// the filled area is compared.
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
                // A new shape for each scale starts with an empty mesh cache, so the single set
                // found below was built for this scale.
                smart_ptr<shape_character_def> s = make_fixture(name, code);
                ShapeRecorder rec;
                matrix m;
                m.sx = m.sy = scale;
                s->display(m, cxform::identity, 1.0f, s->m_fill_styles, s->m_line_styles);
                ASSERT_EQ(s->get_cached_mesh_count(), 1) << what;
                const float tolerance = s->get_cached_mesh(0)->get_error_tolerance();
                // The set is built at three quarters of the 20 twips that make a pixel, divided by
                // the scale: 15 twips at scale 1 and 3.75 at scale 4.
                EXPECT_FLOAT_EQ(tolerance, 0.75f * 20.0f / scale) << what;

                const geom::shape rings = flattened_rings(*s, tolerance);
                const std::vector<double> ours = rec.triangles();
                const geom::coverage_diff d = geom::compare_coverage(rings, ours, geom::glu_triangulate(rings));
                // Without a lower limit on the compared pixels, a raster that skipped nearly
                // everything would pass with no differences.
                EXPECT_GT(d.compared, 100000) << what;
                EXPECT_EQ(d.differing, 0) << what;
                EXPECT_EQ(d.overlapping, 0) << what;

                // The path-combining tessellator covers the same pixels.
                triangle_collector tc;
                // This calls the tessellator directly, past the mesh cache, at the same tolerance.
                // Its triangles are held against the recorded ones, which were compared with GLU
                // just above.
                s->tesselate_new(tolerance, &tc);
                const geom::coverage_diff n = geom::compare_coverage(rings, tc.tris, ours);
                EXPECT_EQ(n.differing, 0) << what << " (path-combining)";
                EXPECT_EQ(n.overlapping, 0) << what << " (path-combining)";

                // The stroke follows the flattened outline point for point.
                if (std::string(name) == "outline") {
                    ASSERT_EQ(rec.draws.back().kind, "line") << what;
                    // The ring has lost its closing point while the recorded line keeps it, which
                    // makes one more point, or two more values.
                    EXPECT_EQ(rec.draws.back().coords.size(), rings[0].size() + 2) << what;
                }
            }
        }
    }
}

namespace
{
constexpr int kFrame = 512; // pixels, 20 twips each

// Scanline coverage of triangles (six values each, in pixels) by pixel
// centre, as GL samples them.
std::vector<uint8_t> raster_of(const std::vector<double>& tris)
{
    std::vector<uint8_t> covered(kFrame * kFrame, 0);
    // Testing i + 5 keeps a trailing group of fewer than six values from being read as a triangle.
    for (size_t i = 0; i + 5 < tris.size(); i += 6) {
        const double* t = &tris[i];
        const double ymin = std::min({t[1], t[3], t[5]}), ymax = std::max({t[1], t[3], t[5]});
        // Rows run from the first centre at or below ymin to the last one above ymax. A span from
        // 2.5 to 4.5 takes rows 2 and 3 but not 4, so triangles stacked on a shared edge don't
        // both claim a row.
        for (int row = std::max(0, static_cast<int>(std::ceil(ymin - 0.5))); row < kFrame && row + 0.5 < ymax; ++row) {
            const double yc = row + 0.5;
            double xs[2];
            int n = 0;
            for (int e = 0; e < 3 && n < 2; ++e) {
                // The remainder wraps the third edge back to the first corner: for e = 2 the
                // indices are 4, 5, 0 and 1.
                double ax = t[2 * e], ay = t[2 * e + 1], bx = t[(2 * e + 2) % 6], by = t[(2 * e + 3) % 6];
                // Ordering the ends by y lets the range test below treat an edge the same way in
                // either direction.
                if (ay > by) {
                    std::swap(ax, bx);
                    std::swap(ay, by);
                }
                // Level edges are skipped, which also avoids a division by zero. Leaving out the
                // larger y end means that a corner shared by an upper and a lower edge counts
                // once.
                if (ay == by || yc < ay || yc >= by)
                    continue;
                xs[n++] = ax + (yc - ay) * (bx - ax) / (by - ay);
            }
            if (n < 2)
                continue;
            const double xl = std::min(xs[0], xs[1]), xr = std::max(xs[0], xs[1]);
            for (int col = std::max(0, static_cast<int>(std::ceil(xl - 0.5))); col < kFrame && col + 0.5 < xr; ++col)
                covered[row * kFrame + col] = 1;
        }
    }
    return covered;
}

// Pixels whose centre lies within `band` pixels of an edge of the rings.
std::vector<uint8_t> near_edges(const geom::shape& rings, const matrix& m, double band)
{
    std::vector<uint8_t> mask(kFrame * kFrame, 0);
    // The search box is wider than the band by at least a pixel, so that rounding cannot cut off a
    // centre: a band of 3.5 gives a reach of 5.
    const int reach = static_cast<int>(std::ceil(band)) + 1;
    for (const geom::ring& r : rings) {
        const size_t n = r.size() / 2;
        // The rings carry no closing point, so the index wraps to join the last point to the
        // first.
        for (size_t i = 0; i < n; ++i) {
            point a, b;
            m.transform(&a, point(r[2 * i], r[2 * i + 1]));
            m.transform(&b, point(r[2 * ((i + 1) % n)], r[2 * ((i + 1) % n) + 1]));
            const double ax = a.x / 20, ay = a.y / 20, bx = b.x / 20, by = b.y / 20;
            const double len2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
            const int x0 = static_cast<int>(std::floor(std::min(ax, bx))) - reach;
            const int x1 = static_cast<int>(std::floor(std::max(ax, bx))) + reach;
            const int y0 = static_cast<int>(std::floor(std::min(ay, by))) - reach;
            const int y1 = static_cast<int>(std::floor(std::max(ay, by))) + reach;
            // Clipping to the frame matters at scale 4, where much of the outline lies outside and
            // would index past the mask.
            for (int y = std::max(0, y0); y <= std::min(kFrame - 1, y1); ++y)
                for (int x = std::max(0, x0); x <= std::min(kFrame - 1, x1); ++x) {
                    const double px = x + 0.5, py = y + 0.5;
                    // u is the place of the nearest point along the edge, from 0 at a to 1 at b. A
                    // zero-length edge takes 0 and is measured as a single point.
                    double u = len2 > 0 ? ((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / len2 : 0;
                    u = std::clamp(u, 0.0, 1.0);
                    const double dx = px - (ax + u * (bx - ax)), dy = py - (ay + u * (by - ay));
                    if (dx * dx + dy * dy <= band * band)
                        mask[y * kFrame + x] = 1;
                }
        }
    }
    return mask;
}
} // namespace

// The same fixtures through the engine's render handler: at scale 1 the
// whole shape sits in the frame, at scale 4 its upper left part (with the
// ring's hole); every pixel more than a pixel from an edge (and from the
// outline's stroke) is filled exactly where GLU's triangles cover it.
TEST(ShapePixels, DefineShapeFixturesDrawnByTheHandlerMatchGlu)
{
    inOwnProcess([] {
        vdr::VideruroDevice* dev = vdr::createDevice(
            vdr::video::EDT_OGLES, vdr::core::dimension2d<vdr::s32>(kFrame, kFrame), 32, false, false, false, nullptr);
        ASSERT_NE(dev, nullptr);
        vdr::video::IVideoDriver* driver = dev->getVideoDriver();
        driver->setOrthoOrientation(vdr::video::EOO_0);
        auto* handler = new render_handler_videruro(driver);
        set_render_handler(handler);
        for (int code : {2, 22, 32, 83}) {
            for (const char* name : {"circle", "ring", "outline"}) {
                for (float scale : {1.0f, 4.0f}) {
                    const std::string what = std::string(name) + " DefineShape code " + std::to_string(code) +
                                             " scale " + std::to_string(scale);
                    smart_ptr<shape_character_def> s = make_fixture(name, code);
                    matrix m;
                    m.sx = m.sy = scale;
                    // 5120 twips is 256 pixels, the middle of the frame, so the circle spans
                    // pixels 156 to 356 at scale 1. At scale 4 the centre moves to pixel 480 and
                    // the left edge to pixel 80.
                    m.tx = m.ty = scale == 1.0f ? 5120.0f : 9600.0f;
                    driver->beginScene(true, true, vdr::video::SColor(255, 255, 255, 255));
                    handler->begin_display(rgba(), 0, 0, kFrame, kFrame, 0.f, kFrame * 20.f, 0.f, kFrame * 20.f);
                    s->display(m, cxform::identity, 1.0f, s->m_fill_styles, s->m_line_styles);
                    handler->end_display();
                    // The pixels are read once the shape has been drawn and while the scene is
                    // still open.
                    const glpix::Frame frame = glpix::readFrame(kFrame, kFrame);
                    driver->endScene();
                    ASSERT_EQ(s->get_cached_mesh_count(), 1) << what;

                    const geom::shape rings = flattened_rings(*s, s->get_cached_mesh(0)->get_error_tolerance());
                    std::vector<double> peer = geom::glu_triangulate(rings);
                    // GLU's triangles are in shape twips, so they take the same matrix and are
                    // divided by 20 to become pixels. At scale 1 an x of 2000 becomes (2000 +
                    // 5120) / 20 = 356.
                    for (size_t i = 0; i + 1 < peer.size(); i += 2) {
                        point p;
                        m.transform(&p, point(static_cast<float>(peer[i]), static_cast<float>(peer[i + 1])));
                        peer[i] = p.x / 20.0;
                        peer[i + 1] = p.y / 20.0;
                    }
                    const std::vector<uint8_t> want = raster_of(peer);
                    // The stroke is 60 twips wide, drawn at its scaled width.
                    const double band = 1.0 + (std::string(name) == "outline" ? 1.5 * scale + 1.0 : 0.0);
                    // For the outline the band is half the stroke plus two pixels: 3.5 at scale 1
                    // and 8 at scale 4. The other fixtures use 1.
                    const std::vector<uint8_t> skip = near_edges(rings, m, band);
                    int compared = 0, differing = 0;
                    for (int y = 0; y < kFrame; ++y)
                        for (int x = 0; x < kFrame; ++x) {
                            if (skip[y * kFrame + x])
                                continue;
                            // The fill colour may be off by 8 in each channel, but the background
                            // must be exactly white. A pixel of some other colour is neither, and
                            // so counts as differing whichever way GLU decides.
                            const unsigned char* p = frame.at(x, y);
                            const bool filled =
                                std::abs(p[0] - 200) <= 8 && std::abs(p[1] - 40) <= 8 && std::abs(p[2] - 40) <= 8;
                            const bool blank = p[0] == 255 && p[1] == 255 && p[2] == 255;
                            ++compared;
                            differing += want[y * kFrame + x] ? !filled : !blank;
                        }
                    EXPECT_GT(compared, 100000) << what;
                    EXPECT_EQ(differing, 0) << what;
                    if (differing)
                        glpix::writePng(glpix::failurePath("shape-" + std::string(name) + "-" + std::to_string(code) +
                                                           "-x" + std::to_string(static_cast<int>(scale))),
                                        frame);
                }
            }
        }
        // The handler is unregistered before it is deleted, so the global setting doesn't point at
        // a dead object. The device goes last because the handler was built on its driver.
        set_render_handler(nullptr);
        delete handler;
        dev->drop();
    });
}
