#ifndef KXSWF_TESSELATE_H_INCLUDED
#define KXSWF_TESSELATE_H_INCLUDED

#include <cmath>

#include "container.h"
#include "geometry.h"

namespace kxswf
{
namespace tesselate_new
{
class mesh_accepter;
}

//! Turns the paths of one shape (straight and quadratic edges with left and
//! right fill styles and a line style, in twips) into horizontal trapezoids
//! per fill style and polylines per line style. One shape at a time: the
//! functions work on module state and are not re-entrant.
namespace tesselate
{
//! One straight piece of an edge, begin above (smaller or equal y) end.
struct fill_segment
{
    fill_segment() : m_left_style(-1), m_right_style(-1), m_line_style(-1) {}

    point m_begin;
    point m_end;
    int m_left_style;
    int m_right_style;
    int m_line_style;
};

struct trapezoid
{
    float m_y0;  // top
    float m_y1;  // bottom
    float m_lx0; // left edge x at the top
    float m_lx1; // left edge x at the bottom
    float m_rx0; // right edge x at the top
    float m_rx1; // right edge x at the bottom
};

class trapezoid_accepter
{
public:
    virtual ~trapezoid_accepter() {}
    virtual void accept_trapezoid(int style, const trapezoid& tr) = 0;
    //! The points belong to the tessellator and are valid during the call.
    virtual void accept_line_strip(int style, const point coords[], int coord_count) = 0;
};

//! What a shape implements to be tessellated.
class tesselating_shape
{
public:
    virtual ~tesselating_shape() {}
    virtual void tesselate(float error_tolerance, trapezoid_accepter* accepter) const = 0;
    virtual void tesselate_new(float error_tolerance, tesselate_new::mesh_accepter* accepter) const = 0;
};

//! A tolerance of 0 or below (or NaN) means 1 twip.
void begin_shape(trapezoid_accepter* accepter, float curve_error_tolerance);
//! Styles are 0-based indices; -1 means none.
void begin_path(int style_left, int style_right, int line_style, float ax, float ay);
void add_line_segment(float ax, float ay);
void add_curve_segment(float cx, float cy, float ax, float ay);
void end_path();
void end_shape();

//! Halving steps a curve is flattened with at most: 4^16 shrinks the
//! flatness error of any curve in the 16-bit twip range below every
//! tolerance a display asks for, and a curve with huge or broken
//! coordinates ends there instead of recursing on.
const int MAX_CURVE_DEPTH = 16;

//! Calls line(x, y) for the end of each straight piece of the quadratic
//! curve p0, c, a flattened to the tolerance (chord midpoint against curve
//! midpoint, halves in order along the curve).
template <class F>
void flatten_curve(const point& p0, const point& c, const point& a, float tolerance, int depth, F& line)
{
    // Halves are taken as a/2 + b/2: the same value as (a + b)/2 for every
    // finite input, and no overflow for coordinates near the float limit.
    const point m(0.5f * p0.x + 0.5f * a.x, 0.5f * p0.y + 0.5f * a.y);
    const point q(0.5f * m.x + 0.5f * c.x, 0.5f * m.y + 0.5f * c.y);
    const float dist = std::fabs(m.x - q.x) + std::fabs(m.y - q.y);
    if (dist < tolerance || depth >= MAX_CURVE_DEPTH || !(dist == dist)) {
        line(a.x, a.y);
        return;
    }
    const point c0(0.5f * p0.x + 0.5f * c.x, 0.5f * p0.y + 0.5f * c.y);
    const point c1(0.5f * c.x + 0.5f * a.x, 0.5f * c.y + 0.5f * a.y);
    flatten_curve(p0, c0, q, tolerance, depth + 1, line);
    flatten_curve(q, c1, a, tolerance, depth + 1, line);
}
} // namespace tesselate

//! The second tessellator: joins the edges of each fill style into closed
//! outlines and cuts them into triangles with the ear clipper.
namespace tesselate_new
{
struct path_part
{
    path_part() : m_left_style(-1), m_right_style(-1), m_line_style(-1), m_closed(false), m_processed(false) {}

    int m_left_style;
    int m_right_style;
    int m_line_style;
    bool m_closed;
    bool m_processed;
    array<point> m_points;
};

class mesh_accepter
{
public:
    virtual ~mesh_accepter() {}
    virtual void begin_triangle_list(int style, int triangle_count) = 0;
    //! Three points per triangle.
    virtual void add_triangle_vertices(const point vertices[], int vertex_count) = 0;
    virtual void end_triangle_list() = 0;
    virtual void accept_polyline(int style, const point coords[], int coord_count) = 0;
    virtual void finish_shape() = 0;
};

void begin_shape(mesh_accepter* accepter, float curve_error_tolerance);
void begin_path(int style_left, int style_right, int line_style, float ax, float ay);
void add_line_segment(float ax, float ay);
void add_curve_segment(float cx, float cy, float ax, float ay);
void end_path();
void end_shape();
} // namespace tesselate_new
} // namespace kxswf

#endif
