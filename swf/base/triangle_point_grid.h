#ifndef KXSWF_TRIANGLE_POINT_GRID_H_INCLUDED
#define KXSWF_TRIANGLE_POINT_GRID_H_INCLUDED

// A fixed set of points, each with an optional payload, in uniform grids
// stored cell by cell in one array, asked which points may lie in a triangle. The points are filed twice, in
// rows of cells and in columns of cells; a query walks the triangle's box
// along whichever of the two crosses fewer lines of cells, and narrows each
// line to the cells that the triangle crosses within it. A long thin
// triangle, as ear clipping makes along its front, so visits only the cells
// along it rather than its whole box.

#include <cmath>
#include <cstdint>

#include "container.h"
#include "grid_index.h"

namespace kxswf
{
//! The payload of points filed without one.
struct no_payload
{};

template <class T, class V = no_payload>
class triangle_point_grid
{
public:
    typedef index_point<T> point;
    struct entry
    {
        point location;
        [[no_unique_address]] V value;
    };

    //! Files the points, all inside bound.
    triangle_point_grid(const index_box<T>& bound, const array<entry>& points)
    {
        if (points.size() <= FEW) {
            // Testing every point costs less than finding the cells.
            m_rows.build(bound, points, 1, 1, false);
            m_few = true;
            return;
        }
        float w, h, w2, h2;
        grid_detail::bound_extents(bound, &w, &h, &w2, &h2);
        int32_t xc, yc;
        grid_detail::cells_for_count(points.size(), w, h, w2, h2, 1.0f, 1.0f, &xc, &yc);
        // A line of cells costs a span computation and its cells nothing
        // more (they are one run of points), so lines are split finer along
        // than across.
        // A small set is asked mostly with triangles across much of it, where
        // fewer lines cost less than the points they keep out.
        const bool small = points.size() < SMALL;
        const int32_t split = small ? 2 : SPLIT;
        const int32_t lines = small ? 1 : LINES;
        m_rows.build(bound, points, xc * split, yc * lines, false);
        m_columns.build(transposed(bound), points, yc * split, xc * lines, true);
    }

    //! Calls visit(entry) for the points of every cell that the triangle a, b, c
    //! (its boundary included) may touch, a superset of the points inside or
    //! on it, until visit returns true; returns whether one did.
    template <class F>
    bool visit_triangle(const point& a, const point& b, const point& c, F visit) const
    {
        index_box<T> box(a);
        box.expand_to_enclose(b);
        box.expand_to_enclose(c);
        if (m_few)
            return m_rows.visit_run(0, 0, 0, visit);
        if (prefer_rows(box))
            return m_rows.visit(a, b, c, box, visit);
        return m_columns.visit(
            swap(a), swap(b), swap(c), transposed(box), [&visit](const entry& e) __attribute__((always_inline)) {
                return visit(entry{swap(e.location), e.value});
            });
    }

private:
    triangle_point_grid(const triangle_point_grid&) = delete;
    triangle_point_grid& operator=(const triangle_point_grid&) = delete;

    // Lines of cells at twice the count of a grid of about one point a cell,
    // each split four times finer along its length.
    static const int32_t SPLIT = 4;
    static const int32_t LINES = 2;
    //! Up to this many points sit in one cell.
    static const int32_t FEW = 24;
    //! Below this many points the lines are coarser.
    static const int32_t SMALL = 256;

    static point swap(const point& p) { return point(p.y, p.x); }

    //! Whether the box crosses fewer rows than columns of lines: estimated
    //! from its extents where both layouts scale plainly, counted in cells
    //! otherwise.
    bool prefer_rows(const index_box<T>& box) const
    {
        if (m_rows.narrow && m_columns.narrow) {
            const double rows = (static_cast<double>(box.max.y) - static_cast<double>(box.min.y)) / m_rows.cell_h;
            const double columns = (static_cast<double>(box.max.x) - static_cast<double>(box.min.x)) / m_columns.cell_h;
            return rows <= columns;
        }
        int32_t r0, r1, c0, c1;
        m_rows.lines(box, &r0, &r1);
        m_columns.lines(transposed(box), &c0, &c1);
        return r1 - r0 <= c1 - c0;
    }
    static index_box<T> transposed(const index_box<T>& b) { return index_box<T>(swap(b.min), swap(b.max)); }

    //! The triangle in double precision with its corners ordered by y: the
    //! long side runs from the lowest to the highest corner, the short chain
    //! through the middle one.
    struct sides
    {
        sides(const point& a, const point& b, const point& c)
        {
            const double v[3][2] = {{static_cast<double>(a.x), static_cast<double>(a.y)},
                                    {static_cast<double>(b.x), static_cast<double>(b.y)},
                                    {static_cast<double>(c.x), static_cast<double>(c.y)}};
            int lo = 0, hi = 0;
            for (int k = 1; k < 3; ++k) {
                lo = v[k][1] < v[lo][1] ? k : lo;
                hi = v[k][1] >= v[hi][1] ? k : hi;
            }
            const int mid = 3 - lo - hi; // lo != hi: the lowest is first found, the highest last
            for (int k = 0; k < 2; ++k) {
                low[k] = v[lo][k];
                middle[k] = v[mid][k];
                high[k] = v[hi][k];
            }
            long_run = high[1] > low[1] ? (high[0] - low[0]) / (high[1] - low[1]) : 0;
            low_run = middle[1] > low[1] ? (middle[0] - low[0]) / (middle[1] - low[1]) : 0;
            high_run = high[1] > middle[1] ? (high[0] - middle[0]) / (high[1] - middle[1]) : 0;
            steepest = std::fabs(long_run);
            steepest = std::fabs(low_run) > steepest ? std::fabs(low_run) : steepest;
            steepest = std::fabs(high_run) > steepest ? std::fabs(high_run) : steepest;
        }

        double long_x(double y) const { return low[0] + (y - low[1]) * long_run; }
        double short_x(double y) const
        {
            return y <= middle[1] ? low[0] + (y - low[1]) * low_run : middle[0] + (y - middle[1]) * high_run;
        }

        double low[2], middle[2], high[2]; // x, y
        double long_run, low_run, high_run;
        double steepest; // the largest run per unit of rise of the three sides
    };

    //! Points filed in rows of cells, each row one run of cells, each cell
    //! one run of points. The column layout is the same over swapped
    //! coordinates.
    struct layout
    {
        void build(const index_box<T>& bound_, const array<entry>& in, int32_t xc, int32_t yc, bool swapped)
        {
            bound = bound_;
            x_cells = xc < 1 ? 1 : (xc > 4096 ? 4096 : xc);
            y_cells = yc < 1 ? 1 : yc;
            float w, h, w2, h2;
            grid_detail::bound_extents(bound, &w, &h, &w2, &h2);
            // Lines are narrowed only where the cell mapping is a plain
            // scaling: a zero extent maps by comparison, and an extent whose
            // scaled single-precision value overflows clamps to the last cell.
            narrow = w > 0 && h > 0 && std::isfinite(w * static_cast<float>(x_cells)) &&
                     std::isfinite(h * static_cast<float>(y_cells));
            x0 = static_cast<double>(bound.min.x);
            y0 = static_cast<double>(bound.min.y);
            columns_per_unit = x_cells / (static_cast<double>(bound.max.x) - x0);
            cell_h = (static_cast<double>(bound.max.y) - y0) / y_cells;

            const int32_t cells = x_cells * y_cells;
            cell_start.resize(cells + 1);
            for (int32_t i = 0; i <= cells; ++i)
                cell_start[i] = 0;
            array<int32_t> cell_of_point;
            cell_of_point.resize(in.size());
            for (int32_t i = 0; i < in.size(); ++i) {
                int32_t cx, cy;
                cell_xy(swapped ? swap(in[i].location) : in[i].location, &cx, &cy);
                cell_of_point[i] = cx + cy * x_cells;
                ++cell_start[cell_of_point[i] + 1];
            }
            for (int32_t c = 0; c < cells; ++c)
                cell_start[c + 1] += cell_start[c];
            array<int32_t> fill;
            fill.resize(cells);
            for (int32_t c = 0; c < cells; ++c)
                fill[c] = cell_start[c];
            points.resize(in.size());
            for (int32_t i = 0; i < in.size(); ++i)
                points[fill[cell_of_point[i]]++] = entry{swapped ? swap(in[i].location) : in[i].location, in[i].value};
        }

        void cell_xy(const point& p, int32_t* x, int32_t* y) const
        {
            *x = grid_detail::cell_of(p.x, bound.min.x, bound.max.x, x_cells);
            *y = grid_detail::cell_of(p.y, bound.min.y, bound.max.y, y_cells);
        }

        //! The rows of a box.
        void lines(const index_box<T>& box, int32_t* first, int32_t* last) const
        {
            *first = grid_detail::cell_of(box.min.y, bound.min.y, bound.max.y, y_cells);
            *last = grid_detail::cell_of(box.max.y, bound.min.y, bound.max.y, y_cells);
        }

        template <class F>
        bool visit(const point& a, const point& b, const point& c, const index_box<T>& box, F visit_point) const
        {
            int32_t cx0, cy0, cx1, cy1;
            cell_xy(box.min, &cx0, &cy0);
            cell_xy(box.max, &cx1, &cy1);
            // A triangle flat in y is one line at most: its whole box is walked.
            if (!(narrow && cx1 - cx0 >= 12 && box.max.y > box.min.y)) {
                for (int32_t cy = cy0; cy <= cy1; ++cy)
                    if (visit_run(cy, cx0, cx1, visit_point))
                        return true;
                return false;
            }
            const sides t(a, b, c);
            const double slack = 0.01 * cell_h * t.steepest;
            // The triangle's x extent at each row boundary, shared by the two
            // rows that meet there.
            double below_min, below_max;
            extent_at(t, y0 + cy0 * cell_h, &below_min, &below_max);
            for (int32_t cy = cy0; cy <= cy1; ++cy) {
                double above_min, above_max;
                extent_at(t, y0 + (cy + 1) * cell_h, &above_min, &above_max);
                int32_t lo = cx0;
                int32_t hi = cx1;
                const bool crosses = row_span(t, cy, slack, below_min, below_max, above_min, above_max, &lo, &hi);
                below_min = above_min;
                below_max = above_max;
                if (crosses && visit_run(cy, lo, hi, visit_point))
                    return true;
            }
            return false;
        }

        template <class F>
        __attribute__((always_inline)) bool visit_run(int32_t cy, int32_t lo, int32_t hi, F& visit_point) const
        {
            const int32_t* starts = &cell_start[cy * x_cells];
            for (int32_t i = starts[lo]; i < starts[hi + 1]; ++i)
                if (visit_point(points[i]))
                    return true;
            return false;
        }

        //! The x extent of the triangle's cross-section at height y, taken at
        //! the nearest height the triangle has.
        static void extent_at(const sides& t, double y, double* x_min, double* x_max)
        {
            y = y < t.low[1] ? t.low[1] : (y > t.high[1] ? t.high[1] : y);
            const double l = t.long_x(y);
            const double s = t.short_x(y);
            *x_min = l < s ? l : s;
            *x_max = l < s ? s : l;
        }

        //! Narrows [*lo, *hi] to the columns that the triangle crosses within
        //! row cy, given its extents at the row's two boundaries; false when it
        //! misses the row. Over a row the extent is reached at its boundaries
        //! or at a corner inside it. The row is widened by a hundredth of a
        //! cell, and the extent by what the steepest side runs across that,
        //! and the columns by a hundredth of a cell: far more than the rounding
        //! of the single-precision cell mapping, so no filed point inside is
        //! missed.
        bool row_span(const sides& t, int32_t cy, double slack, double below_min, double below_max, double above_min,
                      double above_max, int32_t* lo, int32_t* hi) const
        {
            const double band_lo = y0 + (cy - 0.01) * cell_h;
            const double band_hi = y0 + (cy + 1.01) * cell_h;
            if (band_lo > t.high[1] || band_hi < t.low[1])
                return false;
            double x_min = below_min < above_min ? below_min : above_min;
            double x_max = below_max > above_max ? below_max : above_max;
            // The lowest and highest corners are in the extents at the row's
            // boundaries (taken at the nearest height the triangle has) or
            // within the slack of them; the middle one may stick out between.
            if (t.middle[1] >= band_lo && t.middle[1] <= band_hi) {
                x_min = t.middle[0] < x_min ? t.middle[0] : x_min;
                x_max = t.middle[0] > x_max ? t.middle[0] : x_max;
            }
            // Compared before they are truncated: inside [*lo, *hi], both
            // non-negative, truncation is the floor.
            const double q_min = (x_min - slack - x0) * columns_per_unit - 0.01;
            const double q_max = (x_max + slack - x0) * columns_per_unit + 0.01;
            if (q_min >= *lo + 1)
                *lo = q_min >= *hi ? *hi : static_cast<int32_t>(q_min);
            if (q_max < *hi)
                *hi = q_max < *lo ? *lo : static_cast<int32_t>(q_max);
            return true;
        }

        index_box<T> bound;
        int32_t x_cells = 1;
        int32_t y_cells = 1;
        bool narrow = false;
        double x0 = 0, y0 = 0; // the bound's low corner
        double columns_per_unit = 0, cell_h = 0;
        array<int32_t> cell_start; // cells in row order, plus the end
        array<entry> points;
    };

    layout m_rows;
    layout m_columns;
    bool m_few = false;
};
} // namespace kxswf

#endif
