/*
 * Builds the shapes the geometry tests run on and measures the triangles made from them. A ring is
 * a flat x, y list; outer rings run counter-clockwise and holes clockwise, which lets signed_area
 * stand for the even-odd area. Generated shapes come from formulas and fixed seeds, glyphs from
 * FreeType outlines flattened into rings. GLU supplies the reference triangles, and
 * compare_coverage draws both lists on the same raster and compares them away from the edges.
 */
#include "geometry_support.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <sys/stat.h>

#include <GL/glu.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace geom
{
namespace
{
const double kPi = 3.14159265358979323846;

// Angles grow from zero, so the ring is counter-clockwise and its first point lies on the positive
// x axis. The radii must hold at least as many entries as there are points.
ring polar_ring(int points, const std::vector<float>& radii)
{
    ring r;
    for (int i = 0; i < points; ++i) {
        const double a = 2.0 * kPi * i / points;
        r.push_back(static_cast<float>(radii[i] * std::cos(a)));
        r.push_back(static_cast<float>(radii[i] * std::sin(a)));
    }
    return r;
}

// Walks the pairs from the back and keeps x before y: 0 0 1 0 0 1 becomes 0 1 1 0 0 0. The length
// must be even, or the pairs are read shifted by one.
ring reversed(const ring& r)
{
    ring out;
    for (size_t i = r.size(); i >= 2; i -= 2) {
        out.push_back(r[i - 2]);
        out.push_back(r[i - 1]);
    }
    return out;
}
} // namespace

shape make_circle(int points, float radius)
{
    return {polar_ring(points, std::vector<float>(points, radius))};
}

// Each tip brings a notch with it, so 5 points give 10 vertices. Even ones lie on the outer radius
// and odd ones on the inner.
shape make_star(int points, float inner, float outer)
{
    std::vector<float> radii;
    for (int i = 0; i < 2 * points; ++i)
        radii.push_back(i % 2 ? inner : outer);
    return {polar_ring(2 * points, radii)};
}

// The same seed gives the same ring on each run, which the recorded hashes of the ear clipper's
// output rely on; changing the arithmetic would change the shapes behind them. A zero seed is
// replaced by 1.
shape make_random_star(int points, uint32_t seed)
{
    std::vector<float> radii;
    uint32_t state = seed ? seed : 1;
    for (int i = 0; i < points; ++i) {
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly, and dividing by 2^24 gives a fraction below one,
        // so the radii run from 200 up to 1000.
        radii.push_back(200.0f + 800.0f * static_cast<float>(state >> 8) / 16777216.0f);
    }
    return {polar_ring(points, radii)};
}

// Holes sit in the cells of a k by k grid, k being the smallest number whose square holds them
// all. For 10 holes k is 4, a cell is 250 wide and h is 75, so the first hole spans 50 to 200 and
// holes never touch. Squares and diamonds alternate, both clockwise.
shape make_square_with_holes(int holes)
{
    shape s = {{0, 0, 1000, 0, 1000, 1000, 0, 1000}};
    int k = 1;
    while (k * k < holes)
        ++k;
    const float cell = 1000.0f / static_cast<float>(k);
    const float h = cell * 0.3f;
    for (int i = 0; i < holes; ++i) {
        const float cx = (static_cast<float>(i % k) + 0.5f) * cell;
        const float cy = (static_cast<float>(i / k) + 0.5f) * cell;
        if (i % 2 == 0)
            s.push_back({cx - h, cy - h, cx - h, cy + h, cx + h, cy + h, cx + h, cy - h});
        else
            s.push_back({cx - h, cy, cx, cy + h, cx + h, cy, cx, cy - h});
    }
    return s;
}

// A bar 10 high carries teeth 5 wide that reach y = 60. They are added from right to left to keep
// the ring counter-clockwise. Three teeth give 3 + 3 * 4 = 15 vertices and an area of 30 * 10 + 3
// * 5 * 50 = 1050.
shape make_comb(int teeth)
{
    const float w = static_cast<float>(teeth * 10);
    ring r = {0, 0, w, 0, w, 10};
    for (int t = teeth - 1; t >= 0; --t) {
        const float x0 = static_cast<float>(t * 10);
        r.insert(r.end(), {x0 + 5, 10, x0 + 5, 60, x0, 60, x0, 10});
    }
    return {r};
}

// Rings here meet at points without crossing, and outer rings and holes keep their opposite
// windings, so the signed area still equals the even-odd area.
std::vector<named_shape> touching_shapes()
{
    return {
        {"squares sharing a corner", {{0, 0, 10, 0, 10, 10, 0, 10}, {10, 10, 20, 10, 20, 20, 10, 20}}},
        {"ring through one point twice", {{0, 0, 10, 0, 10, 10, 20, 10, 20, 20, 10, 20, 10, 10, 0, 10}}},
        {"hole on the outer boundary", {{0, 0, 30, 0, 30, 30, 0, 30}, {0, 15, 10, 25, 20, 15, 10, 5}}},
        {"holes sharing a corner",
         {{0, 0, 30, 0, 30, 30, 0, 30}, {5, 5, 5, 15, 15, 15, 15, 5}, {15, 15, 15, 25, 25, 25, 25, 15}}},
        {"hole at an outer corner", {{0, 0, 30, 0, 30, 30, 0, 30}, {0, 0, 10, 20, 20, 10}}},
        {"islands in a hole",
         {{0, 0, 100, 0, 100, 100, 0, 100}, {20, 20, 20, 80, 80, 80, 80, 20}, {40, 40, 60, 40, 60, 60, 40, 60}}},
    };
}

// The names also serve as keys in the recorded hash table, so renaming a shape or adding one means
// recording that table anew.
std::vector<named_shape> generated_shapes()
{
    std::vector<named_shape> out = {
        {"star 5", make_star(5, 40, 100)},
        {"star 50", make_star(50, 70, 100)},
        {"random star 300", make_random_star(300, 7)},
        {"random star 1000", make_random_star(1000, 11)},
        {"random star 10000", make_random_star(10000, 3)},
        {"square with 1 hole", make_square_with_holes(1)},
        {"square with 10 holes", make_square_with_holes(10)},
        {"square with 100 holes", make_square_with_holes(100)},
        {"square with 1000 holes", make_square_with_holes(1000)},
        {"comb 3", make_comb(3)},
        {"comb 60", make_comb(60)},
        {"circle 64", make_circle(64, 256)},
        {"circle 512", make_circle(512, 256)},
        {"circle 4096", make_circle(4096, 256)},
    };
    for (named_shape& t : touching_shapes())
        out.push_back(t);
    return out;
}

// Shoelace sum over all rings: counter-clockwise ones add and clockwise ones subtract, so a 10 by
// 10 square with a 4 by 4 hole gives 100 - 16 = 84. It equals the even-odd area only while holes
// are wound against their outline. An empty ring skips the inner loop, so the modulo never sees
// zero.
double signed_area(const shape& s)
{
    long double a = 0;
    for (const ring& r : s) {
        const size_t n = r.size() / 2;
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            a += static_cast<long double>(r[2 * i]) * r[2 * j + 1] - static_cast<long double>(r[2 * j]) * r[2 * i + 1];
        }
    }
    return static_cast<double>(a / 2);
}

int vertex_count(const shape& s)
{
    int n = 0;
    for (const ring& r : s)
        n += static_cast<int>(r.size() / 2);
    return n;
}

// The cross product of two sides is twice the triangle's area, positive when counter-clockwise.
// For 0 1 0 0 1 0 it is 1, so the area is 0.5. A clockwise triangle lowers the total as well as
// being counted; a zero-area one is not inverted.
triangle_stats stats_of(const std::vector<double>& t)
{
    triangle_stats st;
    for (size_t i = 0; i + 6 <= t.size(); i += 6) {
        const long double d =
            (static_cast<long double>(t[i + 2]) - t[i]) * (static_cast<long double>(t[i + 5]) - t[i + 1]) -
            (static_cast<long double>(t[i + 3]) - t[i + 1]) * (static_cast<long double>(t[i + 4]) - t[i]);
        st.area += d / 2;
        st.inverted += d < 0 ? 1 : 0;
        ++st.count;
    }
    return st;
}

// GLU keeps the addresses of the points in the store until the polygon ends. A deque leaves its
// elements in place when it grows at the end; a vector would move them and leave GLU with dangling
// pointers.
struct glu_tessellator::context
{
    std::vector<double> out;
    std::deque<std::array<double, 3>> store; // points made where edges cross
};

namespace
{
void GLAPIENTRY glu_begin(GLenum) {}
void GLAPIENTRY glu_end() {}
// Does nothing, but must be registered: with an edge flag callback GLU sends separate triangles
// instead of fans and strips, so glu_vertex can simply append.
void GLAPIENTRY glu_edge_flag(GLboolean) {}
void GLAPIENTRY glu_error(GLenum) {}

// The vertex pointer is either an input point or one that glu_combine stored. Three calls make a
// triangle, and z is dropped.
void GLAPIENTRY glu_vertex(void* vertex, void* data)
{
    const double* v = static_cast<const double*>(vertex);
    std::vector<double>& out = static_cast<glu_tessellator::context*>(data)->out;
    out.push_back(v[0]);
    out.push_back(v[1]);
}

// GLU needs a vertex where edges cross or points merge. The new point must outlive this call, so
// it goes into the store and its address is handed back.
void GLAPIENTRY glu_combine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* data)
{
    std::deque<std::array<double, 3>>& store = static_cast<glu_tessellator::context*>(data)->store;
    store.push_back({coords[0], coords[1], coords[2]});
    *out = store.back().data();
}
} // namespace

glu_tessellator::glu_tessellator() : m_ctx(new context), m_tess(gluNewTess())
{
    gluTessCallback(m_tess, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(glu_begin));
    gluTessCallback(m_tess, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(glu_end));
    gluTessCallback(m_tess, GLU_TESS_EDGE_FLAG, reinterpret_cast<_GLUfuncptr>(glu_edge_flag));
    gluTessCallback(m_tess, GLU_TESS_ERROR, reinterpret_cast<_GLUfuncptr>(glu_error));
    gluTessCallback(m_tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(glu_vertex));
    gluTessCallback(m_tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(glu_combine));
    // The odd rule fills what an odd number of rings encloses, which is even-odd filling.
    gluTessProperty(m_tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    // A fixed normal along z saves GLU from working out a plane and makes its triangles
    // counter-clockwise as seen in x, y.
    gluTessNormal(m_tess, 0, 0, 1);
}

glu_tessellator::~glu_tessellator()
{
    gluDeleteTess(m_tess);
}

// The result refers to a buffer inside the tessellator: the next call overwrites it and the
// destructor frees it. Both buffers are emptied first, so an instance can be used again.
const std::vector<double>& glu_tessellator::triangulate(const glu_input& in)
{
    m_ctx->out.clear();
    m_ctx->store.clear();
    // The context passed here is the data pointer that the two callbacks registered with a DATA
    // name receive.
    gluTessBeginPolygon(m_tess, m_ctx.get());
    for (const std::vector<std::array<double, 3>>& r : in) {
        gluTessBeginContour(m_tess);
        // GLU only reads the coordinates; the point is handed back as is.
        for (const std::array<double, 3>& p : r)
            gluTessVertex(m_tess, const_cast<double*>(p.data()), const_cast<double*>(p.data()));
        gluTessEndContour(m_tess);
    }
    gluTessEndPolygon(m_tess);
    return m_ctx->out;
}

// A trailing odd value is left out. Writing the test as i + 1 < size keeps an empty ring from
// wrapping the unsigned arithmetic.
glu_input to_glu_input(const shape& s)
{
    glu_input in(s.size());
    for (size_t k = 0; k < s.size(); ++k)
        for (size_t i = 0; i + 1 < s[k].size(); i += 2)
            in[k].push_back({s[k][i], s[k][i + 1], 0.0});
    return in;
}

// Returning by value copies the triangles before the local tessellator, which owns them, is
// destroyed.
std::vector<double> glu_triangulate(const shape& s)
{
    glu_tessellator tess;
    return tess.triangulate(to_glu_input(s));
}

namespace
{
const int kRaster = 512;

// Maps shape coordinates to pixels with one scale for both axes and a margin of 4 pixels, so marks
// near the outline stay on the raster.
struct raster_view
{
    double x0, y0, scale;

    double rx(double x) const { return (x - x0) * scale + 4; }
    double ry(double y) const { return (y - y0) * scale + 4; }
};

raster_view view_of(const shape& s)
{
    double lx = 1e300, ly = 1e300, hx = -1e300, hy = -1e300;
    for (const ring& r : s) {
        for (size_t i = 0; i + 1 < r.size(); i += 2) {
            lx = std::min(lx, static_cast<double>(r[i]));
            hx = std::max(hx, static_cast<double>(r[i]));
            ly = std::min(ly, static_cast<double>(r[i + 1]));
            hy = std::max(hy, static_cast<double>(r[i + 1]));
        }
    }
    const double extent = std::max(hx - lx, hy - ly);
    // An extent of 1000 gives 504 / 1000 = 0.504, which puts the lowest x at 4 and the highest at
    // 508. A shape with no extent gets scale 1 instead of a division by zero.
    return raster_view{lx, ly, extent > 0 ? (kRaster - 8) / extent : 1.0};
}

// Pixel centres inside each triangle, counted per pixel. Spans are half-open
// in x and y and each edge's crossing is computed from its ends in a fixed
// order, so triangles sharing an edge never both count a pixel on it.
std::vector<uint8_t> rasterise(const std::vector<double>& t, const raster_view& v)
{
    std::vector<uint8_t> counts(kRaster * kRaster, 0);
    for (size_t i = 0; i + 6 <= t.size(); i += 6) {
        std::array<std::array<double, 2>, 3> p;
        for (int k = 0; k < 3; ++k)
            p[k] = {v.rx(t[i + 2 * k]), v.ry(t[i + 2 * k + 1])};
        const double ymin = std::min({p[0][1], p[1][1], p[2][1]});
        const double ymax = std::max({p[0][1], p[1][1], p[2][1]});
        // Row r is sampled at r + 0.5. From ymin 4 to ymax 6 this gives rows 4 and 5; a centre
        // exactly on ymin is in and one exactly on ymax is out. The columns below follow the same
        // rule.
        const int row0 = std::max(0, static_cast<int>(std::ceil(ymin - 0.5)));
        const int row1 = std::min(kRaster - 1, static_cast<int>(std::ceil(ymax - 0.5)) - 1);
        for (int row = row0; row <= row1; ++row) {
            const double yc = row + 0.5;
            double xs[3];
            int n = 0;
            for (int e = 0; e < 3; ++e) {
                std::array<double, 2> a = p[e], b = p[(e + 1) % 3];
                // A horizontal edge has no single crossing with a row, and the division below
                // would be by zero.
                if (a[1] == b[1])
                    continue;
                if (a[1] > b[1] || (a[1] == b[1] && a[0] > b[0]))
                    std::swap(a, b);
                // The lower end counts and the upper does not, so a row passing exactly through a
                // corner still meets two edges of the triangle or none.
                if (yc < a[1] || yc >= b[1])
                    continue;
                xs[n++] = a[0] + (yc - a[1]) * (b[0] - a[0]) / (b[1] - a[1]);
            }
            if (n < 2)
                continue;
            const double xl = std::min(xs[0], xs[1]);
            const double xr = std::max(xs[0], xs[1]);
            const int col0 = std::max(0, static_cast<int>(std::ceil(xl - 0.5)));
            const int col1 = std::min(kRaster - 1, static_cast<int>(std::ceil(xr - 0.5)) - 1);
            for (int col = col0; col <= col1; ++col) {
                uint8_t& c = counts[row * kRaster + col];
                // The count stops at 255; wrapping round to 0 would make a heavily covered pixel
                // look empty.
                if (c < 255)
                    ++c;
            }
        }
    }
    return counts;
}

// Pixels within about two pixels of an edge of the shape.
std::vector<uint8_t> edge_pixels(const shape& s, const raster_view& v)
{
    std::vector<uint8_t> mask(kRaster * kRaster, 0);
    for (const ring& r : s) {
        const size_t n = r.size() / 2;
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            const double ax = v.rx(r[2 * i]), ay = v.ry(r[2 * i + 1]);
            const double bx = v.rx(r[2 * j]), by = v.ry(r[2 * j + 1]);
            // Four samples per pixel of length leave no gap along the edge: 10 pixels give 41
            // steps. The added 1 keeps the divisor from being zero when both ends coincide.
            const int steps = 1 + static_cast<int>(std::hypot(bx - ax, by - ay) * 4);
            for (int k = 0; k <= steps; ++k) {
                const double x = ax + (bx - ax) * k / steps;
                const double y = ay + (by - ay) * k / steps;
                for (int dy = -2; dy <= 2; ++dy) {
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int px = static_cast<int>(std::floor(x)) + dx;
                        const int py = static_cast<int>(std::floor(y)) + dy;
                        if (px >= 0 && py >= 0 && px < kRaster && py < kRaster)
                            mask[py * kRaster + px] = 1;
                    }
                }
            }
        }
    }
    return mask;
}
} // namespace

// Both lists are drawn in the view of the shape, not of the triangles, so their pixels line up
// even if one list has a part missing. Pixels near an edge are skipped because rounding may settle
// them either way. Overlap is counted only in ours. If the mask hides everything, compared stays 0
// and the other counts prove nothing, so callers must check it.
coverage_diff compare_coverage(const shape& s, const std::vector<double>& ours, const std::vector<double>& peer)
{
    const raster_view v = view_of(s);
    const std::vector<uint8_t> a = rasterise(ours, v);
    const std::vector<uint8_t> b = rasterise(peer, v);
    const std::vector<uint8_t> edges = edge_pixels(s, v);
    coverage_diff d;
    for (int i = 0; i < kRaster * kRaster; ++i) {
        if (edges[i])
            continue;
        ++d.compared;
        d.differing += (a[i] > 0) != (b[i] > 0) ? 1 : 0;
        d.overlapping += a[i] > 1 ? 1 : 0;
    }
    return d;
}

namespace
{
// Collects FreeType's outline callbacks into rings. The last field holds the pen position, since
// the curve callbacks receive only control points and the end point.
struct outline_builder
{
    shape rings;
    FT_Vector last;

    // Skips a point equal to the one before it after rounding to float, so no zero-length edge
    // arises. A ring must already exist; FreeType opens each contour with move_to, which adds it.
    void point(double x, double y)
    {
        ring& r = rings.back();
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        if (r.size() >= 2 && r[r.size() - 2] == fx && r[r.size() - 1] == fy)
            return;
        r.push_back(fx);
        r.push_back(fy);
    }
};

const int kCurveSteps = 8;

int move_to(const FT_Vector* to, void* user)
{
    outline_builder* b = static_cast<outline_builder*>(user);
    b->rings.emplace_back();
    b->point(to->x, to->y);
    b->last = *to;
    // Zero tells FreeType to go on; any other value from these callbacks ends the walk with an
    // error.
    return 0;
}

int line_to(const FT_Vector* to, void* user)
{
    outline_builder* b = static_cast<outline_builder*>(user);
    b->point(to->x, to->y);
    b->last = *to;
    return 0;
}

// Flattens a quadratic curve into 8 chords. The loop starts at 1 because the start point is
// already in the ring. From (0,0) by control (4,8) to (8,0), step 4 has t = 0.5 and gives (4,4);
// step 8 lands exactly on the end point.
int conic_to(const FT_Vector* c, const FT_Vector* to, void* user)
{
    outline_builder* b = static_cast<outline_builder*>(user);
    const FT_Vector p0 = b->last;
    for (int i = 1; i <= kCurveSteps; ++i) {
        const double t = static_cast<double>(i) / kCurveSteps, u = 1 - t;
        b->point(u * u * p0.x + 2 * u * t * c->x + t * t * to->x, u * u * p0.y + 2 * u * t * c->y + t * t * to->y);
    }
    b->last = *to;
    return 0;
}

// The cubic counterpart of conic_to, with the same steps. From (0,0) by (0,8) and (8,8) to (8,0),
// t = 0.5 gives (4,6).
int cubic_to(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
{
    outline_builder* b = static_cast<outline_builder*>(user);
    const FT_Vector p0 = b->last;
    for (int i = 1; i <= kCurveSteps; ++i) {
        const double t = static_cast<double>(i) / kCurveSteps, u = 1 - t;
        b->point(u * u * u * p0.x + 3 * u * u * t * c1->x + 3 * u * t * t * c2->x + t * t * t * to->x,
                 u * u * u * p0.y + 3 * u * u * t * c1->y + 3 * u * t * t * c2->y + t * t * t * to->y);
    }
    b->last = *to;
    return 0;
}
} // namespace

// On any failure the handles not yet obtained stay null, and glyph then returns an empty shape.
// The first candidate path that exists is used.
glyph_outlines::glyph_outlines() : m_library(nullptr), m_face(nullptr)
{
    const char* candidates[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                "/usr/share/fonts/dejavu/DejaVuSans.ttf"};
    for (const char* c : candidates) {
        struct stat st;
        if (stat(c, &st) == 0) {
            m_path = c;
            break;
        }
    }
    FT_Library lib;
    if (m_path.empty() || FT_Init_FreeType(&lib) != 0)
        return;
    // Stored before the face is opened, so the destructor releases the library even when opening
    // the face fails.
    m_library = lib;
    FT_Face face;
    if (FT_New_Face(lib, m_path.c_str(), 0, &face) == 0)
        m_face = face;
}

glyph_outlines::~glyph_outlines()
{
    // The face goes first: closing the library also frees its faces, and the handle would then be
    // dangling.
    if (m_face)
        FT_Done_Face(static_cast<FT_Face>(m_face));
    if (m_library)
        FT_Done_FreeType(static_cast<FT_Library>(m_library));
}

shape glyph_outlines::glyph(char c) const
{
    FT_Face face = static_cast<FT_Face>(m_face);
    // The cast keeps codes above 127 from turning negative where char is signed. Without scaling
    // the outline comes in font units, so no character size has to be set.
    if (!face || FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0)
        return {};
    FT_Outline* outline = &face->glyph->outline;
    outline_builder b;
    FT_Outline_Funcs funcs = {move_to, line_to, conic_to, cubic_to, 0, 0};
    if (FT_Outline_Decompose(outline, &funcs, &b) != 0)
        return {};
    // TrueType outlines wind their outer contours clockwise, the opposite of what signed_area and
    // the clipper take as filled. Reversing every ring turns outer contours and holes together, so
    // their nesting still works out.
    const bool clockwise_outer = FT_Outline_Get_Orientation(outline) == FT_ORIENTATION_TRUETYPE;
    shape out;
    for (ring& r : b.rings) {
        // The contour ends where it began; the ring does not repeat it.
        if (r.size() >= 4 && r[0] == r[r.size() - 2] && r[1] == r[r.size() - 1])
            r.resize(r.size() - 2);
        // Fewer than three points enclose no area, so such a contour is left out.
        if (r.size() >= 6)
            out.push_back(clockwise_outer ? reversed(r) : r);
    }
    return out;
}
} // namespace geom
