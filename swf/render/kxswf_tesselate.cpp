/*
 * Holds two tessellators that take the same sequence of calls: begin_shape, then begin_path, edges
 * and end_path for each path, then end_shape. Both flatten curves into straight pieces and report
 * stroked paths in end_path, but hold fills back until end_shape, when all edges of the shape are
 * known. The first sorts the edges by y, cuts them into horizontal slabs and emits the trapezoids
 * between neighbouring edges. The second joins edges end to start into closed outlines and passes
 * these to the ear clipper. Each keeps its own accepter, tolerance and pen position in
 * namespace-level variables.
 */
#include "kxswf_tesselate.h"

#include <algorithm>
#include <cmath>

#include "ear_clip_triangulate.h"

namespace kxswf
{
namespace
{
// Coordinates beyond this (and non-finite ones) are not tessellated: every
// product and difference of the slab arithmetic stays finite below it, and
// no movie outline comes near it (16-bit deltas in twips).
const float COORD_LIMIT = 1e30f;

// A NaN fails both comparisons, so it is rejected without a separate test.
bool usable(float x, float y)
{
    return std::fabs(x) <= COORD_LIMIT && std::fabs(y) <= COORD_LIMIT;
}

bool usable_curve(const point& p0, float cx, float cy, float ax, float ay)
{
    return usable(p0.x, p0.y) && usable(cx, cy) && usable(ax, ay);
}

float accepted_tolerance(float tolerance)
{
    return tolerance > 0.0f ? tolerance : 1.0f;
}
} // namespace

namespace tesselate
{
namespace
{
trapezoid_accepter* s_accepter = nullptr;
float s_tolerance = 1.0f;
// Collects the fill edges of all paths until end_shape, since a slab can be bounded by edges from
// different paths.
array<fill_segment> s_current_segments;
// The points of the current path alone, used for its line strip.
array<point> s_current_path;
point s_last_point;
int s_current_left_style = -1;
int s_current_right_style = -1;
int s_current_line_style = -1;
bool s_shape_has_fill = false;
// The slab being emitted; kept between slabs so that emitting costs no
// allocation once it has grown.
array<fill_segment> s_slab;

// Orders by top, then by height, so the first segment of a group with equal tops is the one that
// ends first. output_current_segments depends on this to find the slab's bottom.
bool compare_segment_y(const fill_segment& a, const fill_segment& b)
{
    if (a.m_begin.y != b.m_begin.y)
        return a.m_begin.y < b.m_begin.y;
    return (a.m_end.y - a.m_begin.y) < (b.m_end.y - b.m_begin.y);
}

// Orders left to right along the top of a slab; edges that start at the same point are ordered by
// where they leave it.
bool compare_segment_x(const fill_segment& a, const fill_segment& b)
{
    if (a.m_begin.x != b.m_begin.x)
        return a.m_begin.x < b.m_begin.x;
    return a.m_end.x < b.m_end.x;
}

void sort_segments(array<fill_segment>& segs, int first, int last,
                   bool (*less)(const fill_segment&, const fill_segment&))
{
    // last is exclusive. The test also keeps &segs[0] from being evaluated on an empty array.
    if (last - first > 1)
        std::sort(&segs[0] + first, &segs[0] + last, less);
}

// Cuts the strip y0..y1 off segments i0 up to but not including i1 and emits its trapezoids. All
// of them must start at y0 and reach at least to y1. The part below the cut stays in
// s_current_segments for later slabs.
void peel_off_and_emit(int i0, int i1, float y0, float y1)
{
    // Horizontal edges lead to a slab without height, which has no area; the caller then steps
    // past them.
    if (y0 == y1)
        return;
    array<fill_segment>& slab = s_slab;
    slab.clear();
    for (int i = i0; i < i1; ++i) {
        fill_segment& f = s_current_segments[i];
        const float height = f.m_end.y - f.m_begin.y;
        // A segment from (0,0) to (10,20) cut at y1 = 5 has t = 0.25 and x = 2.5. The piece ends
        // at (2.5,5) and the remainder starts there. Storing y1 itself as the new top lets the
        // remainder group exactly with other segments that start at that y.
        const float t = height > 0.0f ? (y1 - f.m_begin.y) / height : 1.0f;
        const float x = f.m_begin.x + (f.m_end.x - f.m_begin.x) * t;
        fill_segment piece = f;
        piece.m_end = point(x, y1);
        slab.push_back(piece);
        f.m_begin = point(x, y1);
    }
    sort_segments(slab, 0, slab.size(), compare_segment_x);

    int i = 0;
    // The slab is sorted by top x, so a neighbour pair with its bottoms in the wrong order must
    // cross.
    while (i < slab.size() - 1) {
        fill_segment& a = slab[i];
        fill_segment& b = slab[i + 1];
        if (a.m_end.x > b.m_end.x) {
            // The two cross inside the slab.
            if (std::fabs(a.m_begin.x - b.m_begin.x) < std::fabs(a.m_end.x - b.m_end.x)) {
                // Both branches produce the same two edges, which no longer cross, and differ in
                // which styles end up on the left. With a running 0 to 10 and b running 2 to 4,
                // the gap is 2 at the top and 6 at the bottom. The left edge becomes 0 to 4 with
                // the styles of b, the right one 2 to 10 with those of a, so the order at the
                // wider end decides. Swapping x is enough because all pieces share y0 and y1.
                std::swap(a, b);
                std::swap(a.m_begin.x, b.m_begin.x);
            } else {
                std::swap(a.m_end.x, b.m_end.x);
            }
            ++i;
        } else if (a.m_begin.x == b.m_begin.x && a.m_end.x == b.m_end.x && a.m_left_style == b.m_right_style &&
                   a.m_right_style == b.m_left_style) {
            // Coincident edges with mirrored styles cancel.
            slab.remove(i + 1);
            // The higher index goes first so that i still names the other edge. i does not
            // advance, so the pair that moves into this place is examined next.
            slab.remove(i);
        } else {
            ++i;
        }
    }

    // The leftmost edge decides for the whole slab which side's style is read. If it has a fill on
    // its right and none on its left, each gap takes the right style of the edge that opens it.
    const bool use_right = slab.size() > 0 && slab[0].m_left_style == -1 && slab[0].m_right_style >= 0;
    // Trapezoid k lies between edges k and k + 1, so the last edge only closes the one before it.
    // A negative style leaves a gap, such as a hole.
    for (int k = 0; k < slab.size() - 1; ++k) {
        const int style = use_right ? slab[k].m_right_style : slab[k].m_left_style;
        if (style < 0)
            continue;
        trapezoid tr;
        tr.m_y0 = slab[k].m_begin.y;
        tr.m_y1 = slab[k].m_end.y;
        tr.m_lx0 = slab[k].m_begin.x;
        tr.m_lx1 = slab[k].m_end.x;
        tr.m_rx0 = slab[k + 1].m_begin.x;
        tr.m_rx1 = slab[k + 1].m_end.x;
        s_accepter->accept_trapezoid(style, tr);
    }
    slab.clear();
}

void output_current_segments()
{
    array<fill_segment>& segs = s_current_segments;
    const int count = segs.size();
    if (s_shape_has_fill && count > 0 && s_accepter) {
        sort_segments(segs, 0, count, compare_segment_y);
        int base = 0;
        while (base < count) {
            const float ytop = segs[base].m_begin.y;
            int next_base = base + 1;
            // Gathers the segments that start at ytop; next_base ends up on the first one that
            // starts lower.
            while (next_base < count && !(segs[next_base].m_begin.y > ytop))
                ++next_base;
            // Remainders of earlier cuts can now share their top with segments that were sorted
            // behind them, so the group needs a new order by height.
            sort_segments(segs, base, next_base, compare_segment_y);
            // A slab ends at the first end within the group or at the next start, whichever comes
            // first. With edges 0..10, 0..30 and 20..30, the slabs are 0..10, 10..20 and 20..30.
            if (next_base == count || segs[base].m_end.y <= segs[next_base].m_begin.y) {
                const float ybottom = segs[base].m_end.y;
                peel_off_and_emit(base, next_base, ytop, ybottom);
                // The finished segments are at the front, because the group is sorted by height.
                while (base < count && segs[base].m_end.y <= ybottom)
                    ++base;
            } else {
                const float ybottom = segs[next_base].m_begin.y;
                peel_off_and_emit(base, next_base, ytop, ybottom);
            }
        }
    }
    segs.resize(0);
    segs.reserve(0);
}
} // namespace

void begin_shape(trapezoid_accepter* accepter, float curve_error_tolerance)
{
    s_accepter = accepter;
    s_current_segments.clear();
    s_current_path.clear();
    s_tolerance = accepted_tolerance(curve_error_tolerance);
    s_current_left_style = -1;
    s_current_right_style = -1;
    s_current_line_style = -1;
    s_shape_has_fill = false;
}

void begin_path(int style_left, int style_right, int line_style, float ax, float ay)
{
    s_last_point = point(ax, ay);
    s_current_left_style = style_left;
    s_current_right_style = style_right;
    s_current_line_style = line_style;
    s_current_path.resize(1);
    s_current_path[0] = s_last_point;
    // One filled path is enough; without any, end_shape skips the sweep.
    if (style_left != -1 || style_right != -1)
        s_shape_has_fill = true;
}

void add_line_segment(float ax, float ay)
{
    const point pen = s_last_point;
    s_last_point = point(ax, ay);
    // Pieces with unusable coordinates are dropped; the pen still moves.
    if (!usable(ax, ay) || !usable(pen.x, pen.y))
        return;
    s_current_path.push_back(s_last_point);
    // Only edges with a fill bound trapezoids: a stroke that crosses a fill
    // would otherwise cut it, and one left of a fill would hide it.
    if (s_current_left_style == -1 && s_current_right_style == -1)
        return;
    fill_segment seg;
    // Segments are stored top to bottom. Turning an upward edge around exchanges its sides: drawn
    // from (0,10) to (0,0) with left style 1 and no right style, it is stored as (0,0) to (0,10)
    // with right style 1. A horizontal edge takes the other branch and keeps its direction.
    if (ay < pen.y) {
        seg.m_begin = point(ax, ay);
        seg.m_end = pen;
        seg.m_left_style = s_current_right_style;
        seg.m_right_style = s_current_left_style;
    } else {
        seg.m_begin = pen;
        seg.m_end = point(ax, ay);
        seg.m_left_style = s_current_left_style;
        seg.m_right_style = s_current_right_style;
    }
    seg.m_line_style = s_current_line_style;
    s_current_segments.push_back(seg);
}

void add_curve_segment(float cx, float cy, float ax, float ay)
{
    // A control point on the end point makes the curve straight. With an unusable coordinate the
    // curve shrinks to its end point, which add_line_segment checks again.
    if ((cx == ax && cy == ay) || !usable_curve(s_last_point, cx, cy, ax, ay)) {
        add_line_segment(ax, ay);
        return;
    }
    auto line = [](float x, float y) { add_line_segment(x, y); };
    // s_last_point is passed by reference and moves with every piece that is added. This works
    // because flatten_curve takes all it needs from p0 before the first piece is emitted; keep
    // that order when changing it.
    flatten_curve(s_last_point, point(cx, cy), point(ax, ay), s_tolerance, 0, line);
}

void end_path()
{
    // A strip needs at least two points, so a path that never moved is not reported.
    if (s_current_line_style >= 0 && s_current_path.size() > 1 && s_accepter)
        s_accepter->accept_line_strip(s_current_line_style, &s_current_path[0], s_current_path.size());
    s_current_path.clear();
}

void end_shape()
{
    output_current_segments();
    s_current_path.resize(0);
    s_current_path.reserve(0);
    s_accepter = nullptr;
}
} // namespace tesselate

namespace tesselate_new
{
namespace
{
mesh_accepter* s_accepter = nullptr;
float s_tolerance = 1.0f;
array<path_part> s_path_parts;
point s_last_point;
// Scratch of the triangulation, kept between shapes.
array<array<float>> s_outlines;
array<float> s_coords;
array<point> s_vertices;

// The comparison is exact. Flattened curves still meet their neighbours, since flatten_curve
// passes on the end point unchanged as its last piece.
bool same_point(const point& a, const point& b)
{
    return a.x == b.x && a.y == b.y;
}

// Starts at 1 because the first point of from equals the last point of to.
void append_points(path_part& to, const path_part& from)
{
    for (int i = 1; i < from.m_points.size(); ++i)
        to.m_points.push_back(from.m_points[i]);
}

void reverse_points(array<point>& pts)
{
    if (pts.size() > 1)
        std::reverse(&pts[0], &pts[0] + pts.size());
}

// One join attempt on part p; true on success.
bool try_to_join(int p)
{
    path_part& pp = s_path_parts[p];
    // A right style of -1 marks a part without a fill or one already absorbed by another.
    if (pp.m_closed || pp.m_right_style == -1 || pp.m_points.size() == 0)
        return false;
    if (same_point(pp.m_points[0], pp.m_points[pp.m_points.size() - 1])) {
        pp.m_closed = true;
        return true;
    }
    for (int q = 0; q < s_path_parts.size(); ++q) {
        if (q == p)
            continue;
        path_part& pq = s_path_parts[q];
        if (pq.m_closed || pq.m_right_style != pp.m_right_style || pq.m_points.size() == 0)
            continue;
        // Parts are joined end to start only, which keeps the fill on the right along the whole
        // chain. The absorbed part keeps its points but loses its style, so later passes ignore
        // it.
        if (same_point(pp.m_points[pp.m_points.size() - 1], pq.m_points[0])) {
            append_points(pp, pq);
            pq.m_right_style = -1;
            return true;
        }
        if (same_point(pp.m_points[0], pq.m_points[pq.m_points.size() - 1])) {
            append_points(pq, pp);
            pp.m_right_style = -1;
            return true;
        }
    }
    return false;
}

// Writes the outline as x, y pairs and leaves out the last point, which repeats the first in a
// closed part: a square with 5 points becomes 8 floats. The array of outlines grows but never
// shrinks here, so the number in use is counted separately by end_shape.
void add_outline(array<array<float>>& paths, int index, const path_part& part)
{
    if (paths.size() <= index)
        paths.resize(index + 1);
    array<float>& out = paths[index];
    out.clear();
    for (int i = 0; i + 1 < part.m_points.size(); ++i) {
        out.push_back(part.m_points[i].x);
        out.push_back(part.m_points[i].y);
    }
}
} // namespace

// Parts are emptied by end_shape and not here, so a shape must be ended before the next one
// begins.
void begin_shape(mesh_accepter* accepter, float curve_error_tolerance)
{
    s_accepter = accepter;
    s_tolerance = accepted_tolerance(curve_error_tolerance);
}

void begin_path(int style_left, int style_right, int line_style, float ax, float ay)
{
    s_path_parts.resize(s_path_parts.size() + 1);
    path_part& part = s_path_parts[s_path_parts.size() - 1];
    part.m_left_style = style_left;
    part.m_right_style = style_right;
    part.m_line_style = line_style;
    part.m_points.push_back(point(ax, ay));
    s_last_point = point(ax, ay);
}

void add_line_segment(float ax, float ay)
{
    // The pen moves even if the point is dropped below, so the next curve starts from where the
    // path really is.
    s_last_point = point(ax, ay);
    if (s_path_parts.size() == 0 || !usable(ax, ay))
        return;
    s_path_parts[s_path_parts.size() - 1].m_points.push_back(s_last_point);
}

void add_curve_segment(float cx, float cy, float ax, float ay)
{
    if ((cx == ax && cy == ay) || !usable_curve(s_last_point, cx, cy, ax, ay)) {
        add_line_segment(ax, ay);
        return;
    }
    auto line = [](float x, float y) { add_line_segment(x, y); };
    tesselate::flatten_curve(s_last_point, point(cx, cy), point(ax, ay), s_tolerance, 0, line);
}

// The stroke is reported now, while the points are still in drawing order; end_shape may reverse
// them. The part itself stays for the fill.
void end_path()
{
    if (s_path_parts.size() == 0 || !s_accepter)
        return;
    const path_part& part = s_path_parts[s_path_parts.size() - 1];
    if (part.m_line_style >= 0 && part.m_points.size() > 1)
        s_accepter->accept_polyline(part.m_line_style, &part.m_points[0], part.m_points.size());
}

void end_shape()
{
    // Every fill goes on the right side.
    const int initial = s_path_parts.size();
    // Copies appended below have no left style, so the loop does not need to visit them.
    for (int i = 0; i < initial; ++i) {
        if (s_path_parts[i].m_left_style == -1)
            continue;
        // Walking a path backwards exchanges its sides, so reversing the points moves a left fill
        // to the right.
        if (s_path_parts[i].m_right_style == -1) {
            path_part& part = s_path_parts[i];
            part.m_right_style = part.m_left_style;
            part.m_left_style = -1;
            reverse_points(part.m_points);
        } else {
            // An edge between two fills borders both outlines. The original keeps the right fill,
            // and a reversed copy carries the left one.
            path_part mirrored;
            mirrored.m_right_style = s_path_parts[i].m_left_style;
            mirrored.m_points = s_path_parts[i].m_points;
            reverse_points(mirrored.m_points);
            s_path_parts[i].m_left_style = -1;
            s_path_parts.push_back(mirrored);
        }
    }

    // Join open parts of the same style until a pass joins nothing; each
    // pass stops at its first join.
    for (;;) {
        // Each successful attempt either closes a part or retires one, and neither is touched
        // again, so the loop ends after at most as many joins as there are parts.
        bool joined = false;
        for (int p = 0; p < s_path_parts.size() && !joined; ++p)
            joined = try_to_join(p);
        if (!joined)
            break;
    }

    if (s_accepter) {
        array<array<float>>& paths = s_outlines;
        array<float>& coords = s_coords;
        array<point>& vertices = s_vertices;
        for (int p = 0; p < s_path_parts.size(); ++p) {
            path_part& part = s_path_parts[p];
            // Parts that are still open have no outline to fill and yield no triangles.
            if (part.m_processed || part.m_right_style == -1 || !part.m_closed || part.m_points.size() == 0)
                continue;
            part.m_processed = true;
            int outline_count = 0;
            add_outline(paths, outline_count++, part);
            // All closed outlines of one style go to the clipper in a single call, because
            // separate calls could not relate an inner outline to the one around it.
            for (int q = p + 1; q < s_path_parts.size(); ++q) {
                path_part& other = s_path_parts[q];
                if (other.m_processed || other.m_right_style != part.m_right_style || !other.m_closed ||
                    other.m_points.size() == 0)
                    continue;
                other.m_processed = true;
                add_outline(paths, outline_count++, other);
            }
            coords.clear();
            ear_clip_triangulate::compute(&coords, outline_count, &paths[0], 0, nullptr);
            // Also keeps &vertices[0] below from being taken on an empty array.
            if (coords.size() == 0)
                continue;
            vertices.resize(coords.size() / 2);
            for (int i = 0; i < vertices.size(); ++i)
                vertices[i] = point(coords[2 * i], coords[2 * i + 1]);
            // Six floats make a triangle: 12 floats are 6 vertices and 2 triangles.
            s_accepter->begin_triangle_list(part.m_right_style, coords.size() / 6);
            s_accepter->add_triangle_vertices(&vertices[0], vertices.size());
            s_accepter->end_triangle_list();
        }
        // Called once per shape, even if no fill produced triangles.
        s_accepter->finish_shape();
    }
    s_accepter = nullptr;
    s_path_parts.resize(0);
    s_path_parts.reserve(0);
}
} // namespace tesselate_new
} // namespace kxswf
