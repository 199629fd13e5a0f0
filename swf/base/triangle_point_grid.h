#ifndef KXSWF_TRIANGLE_POINT_GRID_H_INCLUDED
#define KXSWF_TRIANGLE_POINT_GRID_H_INCLUDED

// A fixed set of points, each with an optional payload, in uniform grids
// stored cell by cell in one array, asked which points may lie in a triangle. The points are filed twice, in
// rows of cells and in columns of cells; a query walks the triangle's box
// along whichever of the two crosses fewer lines of cells, and narrows each
// line to the cells that the triangle crosses within it. A long thin
// triangle, as ear clipping makes along its front, so visits only the cells
// along it rather than its whole box.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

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
        array<int32_t> scratch;
        if (points.size() <= FEW) {
            // Testing every point costs less than finding the cells.
            m_rows.build(bound, points, 1, 1, false, &scratch);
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
        // fewer lines cost less than the points they keep out, and its rows
        // alone serve: a second layout costs more to file than it saves.
        const bool small = points.size() < SMALL;
        const int32_t split = small ? 2 : SPLIT;
        const int32_t lines = small ? 1 : LINES;
        m_rows.build(bound, points, xc * split, yc * lines, false, &scratch);
        m_rows_only = small;
        if (!small)
            m_columns.build(transposed(bound), points, yc * split, xc * lines, true, &scratch);
    }

    //! Calls visit(entry) for the points of every cell that the triangle a, b, c
    //! (its boundary included) may touch, a superset of the points inside or
    //! on it, until visit returns true; returns whether one did.
    template <class F>
    bool visit_triangle(const point& a, const point& b, const point& c, F visit) const
    {
        if (m_few)
            return m_rows.visit_run(0, 0, 0, visit);
        index_box<T> box(a);
        box.expand_to_enclose(b);
        box.expand_to_enclose(c);
        if (m_rows_only || prefer_rows(box))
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
            const double rows =
                (static_cast<double>(box.max.y) - static_cast<double>(box.min.y)) * m_rows.rows_per_unit;
            const double columns =
                (static_cast<double>(box.max.x) - static_cast<double>(box.min.x)) * m_columns.rows_per_unit;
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
        //! Files the points; cell_of_point is working room, kept by the caller
        //! for the other layout.
        void build(const index_box<T>& bound_, const array<entry>& in, int32_t xc, int32_t yc, bool swapped,
                   array<int32_t>* cell_of_point_room)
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
            rows_per_unit = 1.0 / cell_h;
            across = axis(bound.min.x, bound.max.x, x_cells);
            along = axis(bound.min.y, bound.max.y, y_cells);

            const int32_t cells = x_cells * y_cells;
            cell_start.resize(cells + 1);
            for (int32_t i = 0; i <= cells; ++i)
                cell_start[i] = 0;
            array<int32_t>& cell_of_point = *cell_of_point_room;
            cell_of_point.resize(in.size());
            for (int32_t i = 0; i < in.size(); ++i) {
                int32_t cx, cy;
                cell_xy(swapped ? swap(in[i].location) : in[i].location, &cx, &cy);
                cell_of_point[i] = cx + cy * x_cells;
                ++cell_start[cell_of_point[i] + 1];
            }
            for (int32_t c = 0; c < cells; ++c)
                cell_start[c + 1] += cell_start[c];
            // Each cell's start serves as its fill position and ends at the
            // next cell's start; the starts are then moved back one cell.
            points.resize(in.size());
            for (int32_t i = 0; i < in.size(); ++i)
                points[cell_start[cell_of_point[i]]++] =
                    entry{swapped ? swap(in[i].location) : in[i].location, in[i].value};
            for (int32_t c = cells; c > 0; --c)
                cell_start[c] = cell_start[c - 1];
            cell_start[0] = 0;
        }

        void cell_xy(const point& p, int32_t* x, int32_t* y) const
        {
            *x = across.cell(p.x);
            *y = along.cell(p.y);
        }

        //! The rows of a box.
        void lines(const index_box<T>& box, int32_t* first, int32_t* last) const
        {
            *first = along.cell(box.min.y);
            *last = along.cell(box.max.y);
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
            const walk w(*this, t);
            // The triangle's extent at each row boundary, in columns, shared
            // by the two rows that meet there.
            double below_min, below_max;
            w.extent_at(t, y0 + cy0 * cell_h, &below_min, &below_max);
            const double first = cx0, last = cx1;
            for (int32_t cy = cy0; cy <= cy1; ++cy) {
                double above_min, above_max;
                w.extent_at(t, y0 + (cy + 1) * cell_h, &above_min, &above_max);
                double q_min = std::min(below_min, above_min);
                double q_max = std::max(below_max, above_max);
                below_min = above_min;
                below_max = above_max;
                // Picked by index rather than by a branch, which would be
                // mispredicted at the middle corner's rows.
                const int32_t middle = (cy >= w.middle_first) & (cy <= w.middle_last);
                q_min = std::min(q_min, w.middle_min[middle]);
                q_max = std::max(q_max, w.middle_max[middle]);
                // Clamped to the box's columns before they are truncated:
                // there, both non-negative, truncation is the floor. The
                // clamps are ordered so that a NaN would give the box's edge.
                q_min -= w.pad;
                q_max += w.pad;
                const int32_t lo = static_cast<int32_t>(std::max(first, std::min(q_min, last)));
                q_max = std::max(static_cast<double>(lo), std::min(q_max, last));
                if (visit_run(cy, lo, static_cast<int32_t>(q_max), visit_point))
                    return true;
            }
            return false;
        }

        //! What a narrowed walk needs of the triangle, in columns: its corners'
        //! and sides' x, the margin around each row's extent, and the rows
        //! near the middle corner, which may stick out between two boundaries.
        //!
        //! Over a row the extent is reached at its boundaries or at a corner
        //! inside it. The extent at a boundary is taken at the nearest height
        //! the triangle has, so the lowest and highest corners are in it. Each
        //! row is widened by a hundredth of a cell, the extent by what the
        //! steepest side runs across that, and the columns by a hundredth of a
        //! cell: far more than the rounding of the single-precision cell
        //! mapping, so no filed point inside is missed. A row that the
        //! triangle misses by rounding is walked at the extent of its nearest
        //! corner, a superset all the same.
        struct walk
        {
            walk(const layout& g, const sides& t)
            {
                const double cpu = g.columns_per_unit;
                low_q = (t.low[0] - g.x0) * cpu;
                middle_q = (t.middle[0] - g.x0) * cpu;
                long_q = t.long_run * cpu;
                low_run_q = t.low_run * cpu;
                high_run_q = t.high_run * cpu;
                pad = 0.01 * g.cell_h * t.steepest * cpu + 0.01;
                // Rows cy with middle's height in [cy - 0.01, cy + 1.01] cells,
                // a row more either way.
                double m = (t.middle[1] - g.y0) * g.rows_per_unit;
                // The corners of a triangle may lie beyond the bound.
                m = m > -4.0 ? m : -4.0;
                m = m < g.y_cells + 4.0 ? m : g.y_cells + 4.0;
                middle_first = static_cast<int32_t>(std::floor(m - 1.01)) - 1;
                middle_last = static_cast<int32_t>(std::floor(m + 0.01)) + 1;
                const double none = std::numeric_limits<double>::infinity();
                middle_min[0] = none;
                middle_max[0] = -none;
                middle_min[1] = middle_max[1] = middle_q;
            }

            void extent_at(const sides& t, double y, double* q_min, double* q_max) const
            {
                y = std::max(t.low[1], std::min(y, t.high[1]));
                const double l = low_q + (y - t.low[1]) * long_q;
                // The short side's two parts, picked by index as above.
                const double short_side[2] = {low_q + (y - t.low[1]) * low_run_q,
                                              middle_q + (y - t.middle[1]) * high_run_q};
                const double s = short_side[y > t.middle[1]];
                *q_min = std::min(l, s);
                *q_max = std::max(l, s);
            }

            double low_q, middle_q;               // corners' columns
            double long_q, low_run_q, high_run_q; // columns per unit of rise
            double pad;
            int32_t middle_first, middle_last;
            double middle_min[2], middle_max[2]; // by whether a row is near the middle corner
        };

        template <class F>
        __attribute__((always_inline)) bool visit_run(int32_t cy, int32_t lo, int32_t hi, F& visit_point) const
        {
            const int32_t* starts = &cell_start[cy * x_cells];
            for (int32_t i = starts[lo]; i < starts[hi + 1]; ++i)
                if (visit_point(points[i]))
                    return true;
            return false;
        }

        //! The cells along one axis. A coordinate is mapped by one
        //! multiplication with a factor worked out once: being monotone, the
        //! mapping puts a point inside a box into the box's range of cells, all
        //! that filing and walking need (it may differ from the quotient by a
        //! rounding, far within the walk's margins). A zero extent maps by
        //! comparison.
        struct axis
        {
            axis() = default;
            axis(T lo_, T hi_, int32_t cells_) : lo(lo_), cells(cells_), flat(!(hi_ > lo_))
            {
                scale = flat ? 0.0f
                             : static_cast<float>(cells) /
                                   static_cast<float>(static_cast<double>(hi_) - static_cast<double>(lo_));
            }
            __attribute__((always_inline)) int32_t cell(T v) const
            {
                if (flat)
                    return v > lo ? cells - 1 : 0;
                const float q = offset(v) * scale;
                // NaN and anything below 1 give cell 0.
                if (!(q >= 1.0f))
                    return 0;
                return q >= static_cast<float>(cells) ? cells - 1 : static_cast<int32_t>(q);
            }
            float offset(T v) const
            {
                if constexpr (std::is_floating_point<T>::value)
                    return static_cast<float>(v - lo);
                else
                    return static_cast<float>(static_cast<int64_t>(v) - static_cast<int64_t>(lo));
            }

            T lo = T();
            float scale = 0;
            int32_t cells = 1;
            bool flat = true;
        };

        index_box<T> bound;
        int32_t x_cells = 1;
        int32_t y_cells = 1;
        bool narrow = false;
        double x0 = 0, y0 = 0; // the bound's low corner
        double columns_per_unit = 0, cell_h = 0, rows_per_unit = 0;
        axis across, along;
        array<int32_t> cell_start; // cells in row order, plus the end
        array<entry> points;
    };

    layout m_rows;
    layout m_columns;
    bool m_few = false;
    bool m_rows_only = false; // m_columns left empty
};
} // namespace kxswf

#endif
