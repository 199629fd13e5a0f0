#ifndef KXSWF_EAR_CLIP_TRIANGULATE_IMPL_H_INCLUDED
#define KXSWF_EAR_CLIP_TRIANGULATE_IMPL_H_INCLUDED

// The ear-clipping triangulator, one template over the coordinate type. The
// vertices of all paths are sorted by position, the paths are joined into one
// ring by zero-area bridges, and ears are clipped in a left-to-right scan.
// Coincident vertices (bridge ends, self-touching points) are handled by
// looking at every passage of the ring through the same position; obstacles
// for an ear come from a grid of the corners that are not strictly convex,
// asked only for the cells along the ear.

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "container.h"
#include "grid_index.h"
#include "kx_alloc.h"
#include "triangle_point_grid.h"
#include "triangulate_common.h"

namespace kxswf
{
namespace ear_clip_triangulate
{
//! Path source and triangle sink over flat coordinate arrays.
template <class coord_t>
struct ear_clip_array_io
{
    array<coord_t>* result;
    int32_t path_count;
    const array<coord_t>* paths;
    int32_t next_path;

    bool has_path() const { return next_path < path_count; }
    const array<coord_t>& current_path() const { return paths[next_path]; }
    void advance() { ++next_path; }

    void emit_triangle(coord_t x0, coord_t y0, coord_t x1, coord_t y1, coord_t x2, coord_t y2)
    {
        result->push_back(x0);
        result->push_back(y0);
        result->push_back(x1);
        result->push_back(y1);
        result->push_back(x2);
        result->push_back(y2);
    }
};

template <class coord_t, class io_t>
class ear_clip_wrapper
{
public:
    typedef index_point<coord_t> vec2;

    enum
    {
        STATE_LIVE = 0,
        STATE_CLIPPED = 2
    };

    struct poly_vert
    {
        coord_t x = 0;
        coord_t y = 0;
        int32_t next = -1;
        int32_t prev = -1;
        int32_t state = STATE_LIVE;

        vec2 pos() const { return vec2(x, y); }
    };

    struct path_info
    {
        int32_t first_vert = -1;
        int32_t end_vert = -1;
        int32_t leftmost_vert = -1;
    };

    typedef triangle_point_grid<coord_t> reflex_grid;
    typedef typename reflex_grid::entry reflex_entry;
    //! An edge by its box and the flag that tells which diagonal of the box
    //! it runs along.
    struct filed_edge
    {
        index_box<coord_t> bound;
        bool rising;
    };

    //! The ring's edges filed in a grid by the cells their boxes cover, laid
    //! out cell by cell in one array (filed once, then only read), and the
    //! bridges made while joining, few enough to test one by one.
    class edge_grid
    {
    public:
        edge_grid(const index_box<coord_t>& bound, int32_t xc, int32_t yc, const array<poly_vert>& verts)
            : m_bound(bound), m_x_cells(xc < 1 ? 1 : xc), m_y_cells(yc < 1 ? 1 : yc)
        {
            const int32_t n = verts.size();
            m_edges.resize(n);
            m_stamps.resize(n);
            // Each edge's cell range, mapped once for the three passes below.
            array<int32_t> range;
            range.resize(4 * n);
            int64_t filed = 0;
            for (int32_t i = 0; i < n; ++i) {
                m_edges[i] = make_edge(verts[i].pos(), verts[verts[i].next].pos());
                m_stamps[i] = 0;
                int32_t* r = &range[4 * i];
                cells(m_edges[i].bound, &r[0], &r[1], &r[2], &r[3]);
                filed += static_cast<int64_t>(r[2] - r[0] + 1) * (r[3] - r[1] + 1);
            }
            // Edges that each cross much of the grid would be filed too often:
            // one cell holds them all then.
            if (filed > MAX_FILED) {
                m_x_cells = 1;
                m_y_cells = 1;
                for (int32_t i = 0; i < range.size(); ++i)
                    range[i] = 0;
            }
            m_cell_start.resize(m_x_cells * m_y_cells + 1);
            for (int32_t i = 0; i < m_cell_start.size(); ++i)
                m_cell_start[i] = 0;
            for (int32_t i = 0; i < n; ++i) {
                const int32_t* r = &range[4 * i];
                for (int32_t y = r[1]; y <= r[3]; ++y)
                    for (int32_t x = r[0]; x <= r[2]; ++x)
                        ++m_cell_start[x + y * m_x_cells + 1];
            }
            for (int32_t c = 1; c < m_cell_start.size(); ++c)
                m_cell_start[c] += m_cell_start[c - 1];
            array<int32_t> fill(m_cell_start);
            m_entries.resize(m_cell_start[m_cell_start.size() - 1]);
            for (int32_t i = 0; i < n; ++i) {
                const int32_t* r = &range[4 * i];
                for (int32_t y = r[1]; y <= r[3]; ++y)
                    for (int32_t x = r[0]; x <= r[2]; ++x)
                        m_entries[fill[x + y * m_x_cells]++] = i;
            }
        }

        //! Files a bridge after the edges, in the cells of its box, where it
        //! is found as the edges are; a bridge across many cells is kept
        //! apart and tested by every query instead.
        void add_bridge(const vec2& a, const vec2& b)
        {
            const int32_t e = m_edges.size();
            m_edges.push_back(make_edge(a, b));
            m_stamps.push_back(0);
            int32_t x0, y0, x1, y1;
            cells(m_edges[e].bound, &x0, &y0, &x1, &y1);
            if (static_cast<int64_t>(x1 - x0 + 1) * (y1 - y0 + 1) > WIDE_BRIDGE) {
                m_wide_bridges.push_back(e);
                return;
            }
            if (m_bridge_heads.size() == 0) {
                m_bridge_heads.resize(m_x_cells * m_y_cells);
                for (int32_t c = 0; c < m_bridge_heads.size(); ++c)
                    m_bridge_heads[c] = -1;
            }
            for (int32_t y = y0; y <= y1; ++y)
                for (int32_t x = x0; x <= x1; ++x) {
                    int32_t& head = m_bridge_heads[x + y * m_x_cells];
                    m_bridge_links.push_back(bridge_link{e, head});
                    head = m_bridge_links.size() - 1;
                }
        }

        //! Whether test(edge) holds for an edge or bridge filed in the cells of
        //! the box; each is tested at most once.
        template <class F>
        bool any(const index_box<coord_t>& box, F test)
        {
            ++m_query;
            int32_t x0, y0, x1, y1;
            cells(box, &x0, &y0, &x1, &y1);
            for (int32_t y = y0; y <= y1; ++y) {
                const int32_t* row = &m_cell_start[y * m_x_cells];
                for (int32_t k = row[x0]; k < row[x1 + 1]; ++k) {
                    const int32_t e = m_entries[k];
                    if (m_stamps[e] == m_query)
                        continue;
                    m_stamps[e] = m_query;
                    if (test(m_edges[e]))
                        return true;
                }
            }
            // A bridge whose box misses the query's cannot cross it, as an
            // edge filed in other cells cannot.
            const auto try_bridge = [&](int32_t e) {
                if (m_stamps[e] == m_query)
                    return false;
                m_stamps[e] = m_query;
                const index_box<coord_t>& b = m_edges[e].bound;
                if (b.max.x < box.min.x || b.min.x > box.max.x || b.max.y < box.min.y || b.min.y > box.max.y)
                    return false;
                return test(m_edges[e]);
            };
            if (m_bridge_links.size() > 0)
                for (int32_t y = y0; y <= y1; ++y)
                    for (int32_t x = x0; x <= x1; ++x)
                        for (int32_t l = m_bridge_heads[x + y * m_x_cells]; l >= 0; l = m_bridge_links[l].next)
                            if (try_bridge(m_bridge_links[l].edge))
                                return true;
            for (int32_t i = 0; i < m_wide_bridges.size(); ++i)
                if (try_bridge(m_wide_bridges[i]))
                    return true;
            return false;
        }

    private:
        static const int64_t MAX_FILED = int64_t(1) << 24;
        //! Bridges are filed in at most this many cells each, so that a few
        //! thousand bridges across a large grid do not take its size each.
        static const int64_t WIDE_BRIDGE = 64;

        static filed_edge make_edge(const vec2& a, const vec2& b)
        {
            index_box<coord_t> box(a);
            box.expand_to_enclose(b);
            const bool rising = (b.x > a.x && b.y > a.y) || (b.x < a.x && b.y < a.y);
            return filed_edge{box, rising};
        }

        void cells(const index_box<coord_t>& box, int32_t* x0, int32_t* y0, int32_t* x1, int32_t* y1) const
        {
            *x0 = grid_detail::cell_of(box.min.x, m_bound.min.x, m_bound.max.x, m_x_cells);
            *y0 = grid_detail::cell_of(box.min.y, m_bound.min.y, m_bound.max.y, m_y_cells);
            *x1 = grid_detail::cell_of(box.max.x, m_bound.min.x, m_bound.max.x, m_x_cells);
            *y1 = grid_detail::cell_of(box.max.y, m_bound.min.y, m_bound.max.y, m_y_cells);
        }

        index_box<coord_t> m_bound;
        int32_t m_x_cells;
        int32_t m_y_cells;
        array<filed_edge> m_edges; // the ring's edges by first vertex, then the bridges
        array<int32_t> m_stamps;   // the query that last tested each edge
        int32_t m_query = 0;
        array<int32_t> m_cell_start; // cells in row order, plus the end
        array<int32_t> m_entries;    // edge indices, cell by cell
        struct bridge_link
        {
            int32_t edge;
            int32_t next; // the cell's next bridge, or -1
        };
        array<int32_t> m_bridge_heads; // by cell, once a bridge is filed
        array<bridge_link> m_bridge_links;
        array<int32_t> m_wide_bridges; // bridges across more than WIDE_BRIDGE cells
    };

    struct tristate
    {
        io_t* results = nullptr;
        array<poly_vert> verts;
        array<path_info> input_paths;
        index_box<coord_t> bound;
        int32_t scan_start = 0;
        reflex_grid* reflex_index = nullptr;
        int32_t halt_after_ears = 0;
        array<coord_t>* debug_lines = nullptr;
    };

    //! A vertex index with its position, ordered by x, then y.
    struct sort_key
    {
        coord_t x;
        coord_t y;
        int32_t index;
    };

    static void compute_triangulation_impl(io_t* results, io_t* source, int halt_after_ears,
                                           array<coord_t>* debug_lines)
    {
        tristate ts;
        ts.results = results;
        ts.halt_after_ears = halt_after_ears;
        ts.debug_lines = debug_lines;

        read_paths(&ts, source);
        build_reflex_index(&ts);
        sort_and_remap(&ts);
        if (ts.input_paths.size() > 1) {
            join_paths_into_one_poly(&ts);
            sort_and_remap(&ts);
        }
        const int32_t n = ts.verts.size();
        if (n - 2 > 0)
            tri_detail::reserve_at_least(results->result, results->result->size() + 6 * static_cast<int64_t>(n - 2));
        clip_ears(&ts);
        delete ts.reflex_index;
    }

    static void sort_and_remap(tristate* ts)
    {
        array<poly_vert>& verts = ts->verts;
        const int32_t n = verts.size();
        if (n == 0)
            return;
        // The positions travel with the indices, so that a comparison reads
        // no vertex; the sort makes the same moves as over bare indices
        // compared through the table, and so the same order.
        array<sort_key> order;
        order.resize(n);
        for (int32_t i = 0; i < n; ++i)
            order[i] = sort_key{verts[i].x, verts[i].y, i};
        const auto before = [](const sort_key& a, const sort_key& b) {
            return a.x < b.x || (!(a.x > b.x) && a.y < b.y);
        };
        std::sort(&order[0], &order[0] + n, before);

        array<int32_t> inverse;
        inverse.resize(n);
        for (int32_t i = 0; i < n; ++i)
            inverse[order[i].index] = i;

        const array<poly_vert> copy(verts);
        for (int32_t i = 0; i < n; ++i) {
            poly_vert v = copy[order[i].index];
            v.next = inverse[v.next];
            v.prev = inverse[v.prev];
            verts[i] = v;
        }
        for (int32_t i = 0; i < ts->input_paths.size(); ++i) {
            path_info& p = ts->input_paths[i];
            if (p.leftmost_vert >= 0)
                p.leftmost_vert = inverse[p.leftmost_vert];
        }
    }

    static void join_paths_into_one_poly(tristate* ts)
    {
        array<poly_vert>& verts = ts->verts;
        array<path_info>& paths = ts->input_paths;
        std::sort(&paths[0], &paths[0] + paths.size(),
                  [](const path_info& a, const path_info& b) { return a.leftmost_vert < b.leftmost_vert; });

        int32_t xc, yc;
        grid_cells(verts.size(), ts->bound, &xc, &yc);
        edge_grid edges(ts->bound, xc, yc, verts);

        for (int32_t k = 1; k < paths.size(); ++k) {
            const int32_t o = paths[k].leftmost_vert;
            int32_t u = -1;
            for (int32_t c = o - 1; c >= 0; --c) {
                if (!bridge_is_crossed(&edges, verts[o].pos(), verts[c].pos())) {
                    u = c;
                    break;
                }
            }
            if (u < 0)
                u = o - 1;

            const int32_t n = verts.size();
            const poly_vert copy_o = verts[o];
            const poly_vert copy_u = verts[u];
            verts.push_back(copy_o);
            verts.push_back(copy_u);
            verts[o].prev = u;
            verts[u].next = o;
            verts[n].next = n + 1;
            verts[n + 1].prev = n;
            verts[verts[n].prev].next = n;
            verts[verts[n + 1].next].prev = n + 1;
            edges.add_bridge(verts[o].pos(), verts[u].pos());
        }
    }

    //! Index of the third vertex of the ear with tip t and predecessor s, or -1.
    static int32_t find_ear_vertex(const tristate& ts, int32_t s, int32_t t)
    {
        const array<poly_vert>& verts = ts.verts;
        const vec2 p0 = verts[s].pos();
        const vec2 p1 = verts[t].pos();
        if (p0 == p1) {
            const int32_t n = verts[t].next;
            return n == s ? -1 : n;
        }

        // The passages of the ring through the tip's position.
        int32_t lo = t;
        while (lo > 0 && verts[lo - 1].pos() == p1)
            --lo;
        int32_t hi = t;
        while (hi + 1 < verts.size() && verts[hi + 1].pos() == p1)
            ++hi;

        int32_t r = -1;
        for (int32_t j = lo; j <= hi; ++j) {
            const int32_t n = verts[j].next;
            if (is_clipped(verts, n))
                continue;
            const vec2 pn = verts[n].pos();
            if (orient(p0, p1, pn) > 0 && (r < 0 || !(orient(p1, verts[r].pos(), pn) < 0)))
                r = n;
        }
        if (r < 0)
            return -1;
        const vec2 pr = verts[r].pos();

        // Another passage entering the tip from inside the ear's angle.
        for (int32_t j = lo; j <= hi; ++j) {
            const int32_t p = verts[j].prev;
            if (is_clipped(verts, p))
                continue;
            const vec2 pp = verts[p].pos();
            if (pp == p0 || pp == pr)
                continue;
            if (orient(p0, p1, pp) > 0 && !(orient(p1, pr, pp) < 0)) {
                add_square_mark(ts, s, t, r);
                return -1;
            }
        }

        // Passages along both sides of the ear that cancel out, as along a
        // zero-area bridge.
        int32_t a = 0;
        int32_t b = 0;
        for (int32_t j = lo; j <= hi; ++j) {
            const int32_t p = verts[j].prev;
            if (is_clipped(verts, p))
                continue;
            const vec2 pp = verts[p].pos();
            if (pp == pr)
                --a;
            else if (pp == p0)
                ++b;
            const vec2 pn = verts[verts[j].next].pos();
            if (pn == pr)
                ++a;
            else if (pn == p0)
                --b;
        }
        if (a <= 0 && b <= 0) {
            add_cross_mark(ts, s, t, r);
            return -1;
        }

        // Reflex or straight corners inside the ear or on its sides.
        index_box<coord_t> box(p0);
        box.expand_to_enclose(p1);
        box.expand_to_enclose(pr);
        typedef tri_detail::directed_line<
            typename std::conditional<std::is_floating_point<coord_t>::value, double, int64_t>::type>
            side;
        const side s0(p0.x, p0.y, p1.x, p1.y);
        const side s1(p1.x, p1.y, pr.x, pr.y);
        const side s2(pr.x, pr.y, p0.x, p0.y);
        // The position tests are evaluated whole rather than step by step:
        // most points fail one of them, and which one is hard to predict. The
        // few that pass are mostly the ear's own corners.
        const bool blocked = ts.reflex_index->visit_triangle(
            p0, p1, pr, [&](const reflex_entry& e) __attribute__((always_inline)) {
                const vec2& q = e.location;
                const bool in_box = (q.x >= box.min.x) & (q.x <= box.max.x) & (q.y >= box.min.y) & (q.y <= box.max.y);
                if (!(in_box & s0.left_or_on(q.x, q.y) & s1.left_or_on(q.x, q.y) & s2.left_or_on(q.x, q.y)))
                    return false;
                return !((q == p0) | (q == p1) | (q == pr));
            });
        if (blocked) {
            add_plus_mark(ts, s, t, r);
            return -1;
        }
        return r;
    }

    static vec2 debug_centroid(const tristate& ts, int32_t a, int32_t b, int32_t c)
    {
        const poly_vert& va = ts.verts[a];
        const poly_vert& vb = ts.verts[b];
        const poly_vert& vc = ts.verts[c];
        const double sx = static_cast<double>(va.x) + static_cast<double>(vb.x) + static_cast<double>(vc.x);
        const double sy = static_cast<double>(va.y) + static_cast<double>(vb.y) + static_cast<double>(vc.y);
        return vec2(static_cast<coord_t>(sx / 3.0), static_cast<coord_t>(sy / 3.0));
    }

private:
    static bool is_clipped(const array<poly_vert>& verts, int32_t i) { return verts[i].state == STATE_CLIPPED; }

    //! Sign of D(a, b, c): double precision for floats, exact for integers.
    static int orient(const vec2& a, const vec2& b, const vec2& c)
    {
        if constexpr (std::is_floating_point<coord_t>::value) {
            const double d = tri_detail::orient_double(a.x, a.y, b.x, b.y, c.x, c.y);
            return d > 0 ? 1 : (d < 0 ? -1 : 0);
        } else {
            const int64_t d = (static_cast<int64_t>(b.x) - a.x) * (static_cast<int64_t>(c.y) - a.y) -
                              (static_cast<int64_t>(b.y) - a.y) * (static_cast<int64_t>(c.x) - a.x);
            return d > 0 ? 1 : (d < 0 ? -1 : 0);
        }
    }

    //! About n / 2 cells over the bound, at most 256 x 256.
    static void grid_cells(int32_t n, const index_box<coord_t>& bound, int32_t* xc, int32_t* yc)
    {
        float w, h, w2, h2;
        grid_detail::bound_extents(bound, &w, &h, &w2, &h2);
        const float k = 0.707f;
        grid_detail::cells_for_count(n, w, h, w2, h2, k, k * k, xc, yc);
    }

    static void read_paths(tristate* ts, io_t* source)
    {
        int64_t value_count = 0;
        for (int32_t i = source->next_path; i < source->path_count; ++i)
            value_count += source->paths[i].size();
        if (source->path_count > 0) {
            tri_detail::reserve_at_least(&ts->verts,
                                         value_count / 2 + 2 * (static_cast<int64_t>(source->path_count) - 1));
            ts->input_paths.reserve(source->path_count);
        }

        array<poly_vert>& verts = ts->verts;
        for (; source->has_path(); source->advance()) {
            const array<coord_t>& values = source->current_path();
            const int32_t pairs = values.size() / 2;
            int32_t kept = 0;
            for (int32_t k = 0; k < pairs; ++k)
                kept += is_finite_point(values[2 * k], values[2 * k + 1]) ? 1 : 0;
            if (kept == 0)
                continue;

            path_info path;
            path.first_vert = verts.size();
            for (int32_t k = 0; k < pairs; ++k) {
                const coord_t x = values[2 * k];
                const coord_t y = values[2 * k + 1];
                if (!is_finite_point(x, y))
                    continue;
                const int32_t index = verts.size();
                poly_vert v;
                v.x = x;
                v.y = y;
                v.next = index + 1;
                v.prev = index - 1;
                verts.push_back(v);
                if (index == 0)
                    ts->bound = index_box<coord_t>(v.pos());
                else
                    ts->bound.expand_to_enclose(v.pos());
                if (path.leftmost_vert < 0) {
                    path.leftmost_vert = index;
                } else {
                    const poly_vert& l = verts[path.leftmost_vert];
                    if (x < l.x || (x == l.x && y < l.y))
                        path.leftmost_vert = index;
                }
            }
            const int32_t last = verts.size() - 1;
            verts[last].next = path.first_vert;
            verts[path.first_vert].prev = last;
            path.end_vert = verts.size();
            ts->input_paths.push_back(path);
        }
    }

    static bool is_finite_point(coord_t x, coord_t y)
    {
        return tri_detail::coord_is_finite(x) && tri_detail::coord_is_finite(y);
    }

    //! Files every reflex or straight corner of the rings as read; the grid
    //! is never changed afterwards.
    static void build_reflex_index(tristate* ts)
    {
        const array<poly_vert>& verts = ts->verts;
        array<reflex_entry> corners;
        for (int32_t p = 0; p < ts->input_paths.size(); ++p) {
            const path_info& path = ts->input_paths[p];
            if (path.end_vert - path.first_vert <= 2)
                continue;
            for (int32_t b = path.first_vert; b < path.end_vert; ++b) {
                const poly_vert& vb = verts[b];
                if (!(orient(verts[vb.prev].pos(), vb.pos(), verts[vb.next].pos()) > 0))
                    corners.push_back(reflex_entry{vb.pos(), {}});
            }
        }
        ts->reflex_index = new (swf::MEMHINT_DEFAULT) reflex_grid(ts->bound, corners);
    }

    //! Whether an edge crosses the bridge q0-q1: q0 and q1 strictly on
    //! opposite sides of the edge's line, and the edge's ends not both
    //! strictly on one side of the bridge's line.
    static bool bridge_is_crossed(edge_grid* edges, const vec2& q0, const vec2& q1)
    {
        index_box<coord_t> box(q0);
        box.expand_to_enclose(q1);
        return edges->any(box, [&](const filed_edge& e) {
            const index_box<coord_t>& eb = e.bound;
            const vec2 e0 = e.rising ? eb.min : vec2(eb.min.x, eb.max.y);
            const vec2 e1 = e.rising ? eb.max : vec2(eb.max.x, eb.min.y);
            const int s1 = orient(q0, q1, e0) * orient(q0, q1, e1);
            const int s2 = orient(e0, e1, q0) * orient(e0, e1, q1);
            return s2 == -1 && s1 != 1;
        });
    }

    //! The vertices the scan has still to look at, as a bit set searched
    //! word by word.
    class scan_set
    {
    public:
        explicit scan_set(int32_t count) : m_count(count)
        {
            m_words.resize((count + 63) / 64);
            for (int32_t i = 0; i < m_words.size(); ++i)
                m_words[i] = ~uint64_t(0);
            if (count % 64)
                m_words[m_words.size() - 1] = (uint64_t(1) << (count % 64)) - 1;
        }

        void insert(int32_t i) { m_words[i >> 6] |= uint64_t(1) << (i & 63); }
        void erase(int32_t i) { m_words[i >> 6] &= ~(uint64_t(1) << (i & 63)); }

        //! The first member at or after i, or the count when there is none.
        int32_t next(int32_t i) const
        {
            if (i >= m_count)
                return m_count;
            int32_t w = i >> 6;
            uint64_t bits = m_words[w] & (~uint64_t(0) << (i & 63));
            while (!bits) {
                if (++w >= m_words.size())
                    return m_count;
                bits = m_words[w];
            }
            return (w << 6) + __builtin_ctzll(bits);
        }

    private:
        int32_t m_count;
        array<uint64_t> m_words;
    };

    //! Puts back into the scan every live passage through v's position: the
    //! ear test at a vertex reads only the links of the passages through its
    //! position (and their neighbours' states, which change only with those
    //! links), so a test that failed fails again until one of them changes.
    static void rescan_position(const array<poly_vert>& verts, scan_set* pending, int32_t v)
    {
        const vec2 p = verts[v].pos();
        int32_t lo = v;
        while (lo > 0 && verts[lo - 1].pos() == p)
            --lo;
        for (int32_t i = lo; i < verts.size() && verts[i].pos() == p; ++i)
            if (!is_clipped(verts, i))
                pending->insert(i);
    }

    static void clip_ears(tristate* ts)
    {
        array<poly_vert>& verts = ts->verts;
        const int32_t count = verts.size();
        // Failed ear tests are remembered until the links they read change;
        // with debug lines every test runs again, as each refusal leaves a mark.
        const bool remember_failures = ts->debug_lines == nullptr;
        scan_set pending(count);
        while ((ts->scan_start = pending.next(ts->scan_start)) < count) {
            const int32_t g = ts->scan_start;
            ts->scan_start = g + 1;
            const int32_t h = verts[g].prev;
            const int32_t d = h == g ? -1 : find_ear_vertex(*ts, h, g);
            if (d < 0) {
                if (remember_failures || h == g)
                    pending.erase(g);
                continue;
            }
            const int32_t split = verts[d].prev;
            const int32_t split_next = verts[g].next;
            if (split != g) {
                // d follows another passage j through g's position: split the
                // ring there so that d follows g.
                const int32_t j = split;
                const int32_t l = split_next;
                verts[j].next = l;
                verts[l].prev = j;
                verts[d].prev = g;
                verts[g].next = d;
            }

            verts[g].state = STATE_CLIPPED;
            verts[g].next = g;
            verts[g].prev = g;
            verts[h].next = d;
            verts[d].prev = h;
            pending.erase(g);
            rescan_position(verts, &pending, g);
            rescan_position(verts, &pending, h);
            rescan_position(verts, &pending, d);
            if (split != g) {
                rescan_position(verts, &pending, split);
                rescan_position(verts, &pending, split_next);
            }

            ts->scan_start = std::min(std::min(ts->scan_start, h), std::min(g, d));
            while (ts->scan_start > 0 && verts[ts->scan_start - 1].pos() == verts[ts->scan_start].pos())
                --ts->scan_start;

            if (h != d && g != d)
                ts->results->emit_triangle(verts[h].x, verts[h].y, verts[g].x, verts[g].y, verts[d].x, verts[d].y);

            if (ts->halt_after_ears > 0 && --ts->halt_after_ears == 0) {
                if (ts->debug_lines) {
                    for (int32_t i = 0; i < count; ++i) {
                        if (is_clipped(verts, i))
                            continue;
                        const poly_vert& v = verts[i];
                        push_segment(ts->debug_lines, v.pos(), verts[v.next].pos());
                        push_segment(ts->debug_lines, v.pos(), verts[v.prev].pos());
                    }
                }
                return;
            }
            if (ts->debug_lines)
                ts->debug_lines->resize(0);
        }
    }

    static void push_segment(array<coord_t>* out, const vec2& a, const vec2& b)
    {
        out->push_back(a.x);
        out->push_back(a.y);
        out->push_back(b.x);
        out->push_back(b.y);
    }

    //! c + (dx, dy) in the coordinate type; 16-bit values wrap as on the handheld.
    static vec2 offset(const vec2& c, int dx, int dy)
    {
        if constexpr (std::is_floating_point<coord_t>::value)
            return vec2(c.x + static_cast<coord_t>(dx), c.y + static_cast<coord_t>(dy));
        else
            return vec2(static_cast<coord_t>(static_cast<int32_t>(c.x) + dx),
                        static_cast<coord_t>(static_cast<int32_t>(c.y) + dy));
    }

    static const int MARK_SIZE = 200;

    static void add_square_mark(const tristate& ts, int32_t s, int32_t t, int32_t r)
    {
        if (!ts.debug_lines)
            return;
        const vec2 c = debug_centroid(ts, s, t, r);
        const int m = MARK_SIZE;
        push_segment(ts.debug_lines, offset(c, -m, -m), offset(c, m, -m));
        push_segment(ts.debug_lines, offset(c, m, -m), offset(c, m, m));
        push_segment(ts.debug_lines, offset(c, m, m), offset(c, -m, m));
        push_segment(ts.debug_lines, offset(c, -m, m), offset(c, -m, -m));
    }

    static void add_cross_mark(const tristate& ts, int32_t s, int32_t t, int32_t r)
    {
        if (!ts.debug_lines)
            return;
        const vec2 c = debug_centroid(ts, s, t, r);
        const int m = MARK_SIZE;
        push_segment(ts.debug_lines, offset(c, -m, -m), offset(c, m, m));
        push_segment(ts.debug_lines, offset(c, -m, m), offset(c, m, -m));
    }

    static void add_plus_mark(const tristate& ts, int32_t s, int32_t t, int32_t r)
    {
        if (!ts.debug_lines)
            return;
        const vec2 c = debug_centroid(ts, s, t, r);
        const int m = MARK_SIZE;
        push_segment(ts.debug_lines, offset(c, 0, -m), offset(c, 0, m));
        push_segment(ts.debug_lines, offset(c, -m, 0), offset(c, m, 0));
    }
};

template <class coord_t>
void compute_arrays(array<coord_t>* result, int path_count, const array<coord_t>* paths, int halt_after_ears,
                    array<coord_t>* debug_lines)
{
    ear_clip_array_io<coord_t> io{result, path_count, paths, 0};
    ear_clip_wrapper<coord_t, ear_clip_array_io<coord_t>>::compute_triangulation_impl(&io, &io, halt_after_ears,
                                                                                      debug_lines);
}
} // namespace ear_clip_triangulate
} // namespace kxswf

#endif
