#ifndef KXSWF_TRIANGULATE_IMPL_H_INCLUDED
#define KXSWF_TRIANGULATE_IMPL_H_INCLUDED

// The polygon triangulator with bridges, one template over the coordinate
// type. All vertices of a call live by value in one array sorted by position;
// rings are index links into it. Paths are first joined into one ring
// (triangulate_bridges.h), then ears are clipped until three vertices remain,
// with a grid of the ring's reflex vertices keeping each ear test local.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "container.h"
#include "grid_index.h"
#include "kx_alloc.h"
#include "kx_random.h"
#include "kx_timer.h"
#include "kxswf_log.h"
#include "triangle_point_grid.h"
#include "triangulate_common.h"

namespace kxswf
{
template <class T>
class poly;

template <class T>
struct poly_vert
{
    T x;
    T y;
    int32_t next;
    int32_t prev;
    int32_t convexity; // 1 convex, 0 straight, -1 reflex
    bool is_ear;
    poly<T>* owner;
    // Neighbours in position order (x, then y): the array's own order until
    // the paths are joined, then with each bridge copy linked in right after
    // its original, so that copies never renumber the array. While the
    // vertices are read and sorted, order_prev holds the index a vertex was
    // read at.
    int32_t order_prev = -1;
    int32_t order_next = -1;

    index_point<T> get_index_point() const { return index_point<T>(x, y); }
};

template <class T>
using vert_array = array<poly_vert<T>>;

//! D(a, b, c) of three vertices in double precision; positive for a left turn.
template <class T>
inline double vertex_determinant(const vert_array<T>& verts, int32_t a, int32_t b, int32_t c)
{
    return tri_detail::orient_double(verts[a].x, verts[a].y, verts[b].x, verts[b].y, verts[c].x, verts[c].y);
}

template <class T>
inline bool same_position(const vert_array<T>& verts, int32_t a, int32_t b)
{
    return verts[a].x == verts[b].x && verts[a].y == verts[b].y;
}

//! The reflex vertices of a ring being clipped, asked for those that may lie
//! in an ear. The vertices reflex when clipping begins are filed once in a
//! triangle grid, which walks only the cells along a long thin ear; a filed
//! vertex leaves the set by turning convex or leaving the ring, which the
//! caller reads from the vertex (owner and convexity) when it is yielded, so
//! that taking one out costs nothing. The few vertices that turn reflex later
//! are kept in a small point grid beside it. Once most filed vertices have
//! left, or many have come in later, the grid is filed anew from the ring.
template <class T>
class reflex_vertex_index
{
public:
    typedef triangle_point_grid<T, int32_t> filed_grid;
    typedef grid_index_point<T, int32_t> later_grid;

    reflex_vertex_index() = default;
    ~reflex_vertex_index() { clear(); }

    //! Files the vertices of the ring from start whose convexity is -1.
    void build(const vert_array<T>& verts, int32_t start, int32_t vertex_count)
    {
        clear();
        array<typename filed_grid::entry> entries;
        entries.reserve(vertex_count);
        index_box<T> bound(index_point<T>(0, 0));
        int32_t v = start;
        for (int32_t i = 0; i < vertex_count; ++i, v = verts[v].next) {
            if (verts[v].convexity >= 0)
                continue;
            const index_point<T> p = verts[v].get_index_point();
            if (entries.size() == 0)
                bound = index_box<T>(p);
            else
                bound.expand_to_enclose(p);
            entries.push_back(typename filed_grid::entry{p, v});
        }
        m_filed.resize(verts.size());
        for (int32_t i = 0; i < m_filed.size(); ++i)
            m_filed[i] = false;
        for (int32_t i = 0; i < entries.size(); ++i)
            m_filed[entries[i].value] = true;
        m_filed_count = m_live_count = entries.size();
        m_grid = new (swf::MEMHINT_DEFAULT) filed_grid(bound, entries);
        m_bound = bound;
    }

    void add(const vert_array<T>& verts, int32_t v)
    {
        if (v < m_filed.size() && m_filed[v]) {
            ++m_live_count;
            return;
        }
        if (!m_later) {
            int32_t xc, yc;
            grid_cells_for_count(m_filed_count, m_bound, &xc, &yc);
            m_later = new (swf::MEMHINT_DEFAULT) later_grid(m_bound, xc, yc);
        }
        m_later->add(verts[v].get_index_point(), v);
        ++m_later_count;
    }

    void remove(const vert_array<T>& verts, int32_t v)
    {
        if (v < m_filed.size() && m_filed[v]) {
            --m_live_count;
            return;
        }
        typename later_grid::grid_point_entry* e = m_later ? m_later->find(verts[v].get_index_point(), v) : nullptr;
        if (e) {
            m_later->remove(e);
            --m_later_count;
        }
    }

    //! Whether filing anew would pay: four in five filed vertices have left
    //! (those are mostly turned away by their position alone), or many have
    //! come in later.
    bool worn() const
    {
        return m_filed_count - m_live_count > 4 * m_live_count + 64 || m_later_count > m_live_count / 8 + 16;
    }

    //! Whether hit(location, vertex) holds for a vertex of the set that may lie
    //! in the triangle a b c or on its sides; filed vertices that have left
    //! the set may be passed as well.
    template <class F>
    bool any_in_triangle(const index_point<T>& a, const index_point<T>& b, const index_point<T>& c, F hit) const
    {
        if (m_grid->visit_triangle(
                a, b, c, [&hit](const typename filed_grid::entry& e) __attribute__((always_inline)) {
                    return hit(e.location, e.value);
                }))
            return true;
        return m_later_count > 0 &&
               m_later->any_in_triangle(a, b, c, [&hit](const typename later_grid::grid_point_entry& e) {
                   return hit(e.location, e.value);
               });
    }

private:
    reflex_vertex_index(const reflex_vertex_index&) = delete;
    reflex_vertex_index& operator=(const reflex_vertex_index&) = delete;

    void clear()
    {
        delete m_grid;
        delete m_later;
        m_grid = nullptr;
        m_later = nullptr;
        m_later_count = 0;
    }

    filed_grid* m_grid = nullptr;
    index_box<T> m_bound;
    later_grid* m_later = nullptr; // made for the first vertex that comes in later
    array<bool> m_filed;           // by vertex: filed in m_grid
    int32_t m_filed_count = 0;
    int32_t m_live_count = 0; // filed vertices still in the set
    int32_t m_later_count = 0;
};

//! qsort order of vertices: x, then y; equal positions compare equal.
template <class T>
int compare_vertices(const void* a, const void* b)
{
    const poly_vert<T>* va = static_cast<const poly_vert<T>*>(a);
    const poly_vert<T>* vb = static_cast<const poly_vert<T>*>(b);
    if (va->x < vb->x)
        return -1;
    if (va->x > vb->x)
        return 1;
    if (va->y < vb->y)
        return -1;
    if (va->y > vb->y)
        return 1;
    return 0;
}

//! qsort order of polygon pointers by their leftmost vertex.
template <class T>
int compare_polys_by_leftmost_vert(const void* a, const void* b)
{
    const poly<T>* pa = *static_cast<poly<T>* const*>(a);
    const poly<T>* pb = *static_cast<poly<T>* const*>(b);
    if (pa->leftmost < pb->leftmost)
        return -1;
    return pa == pb ? 0 : 1;
}

//! One ring of vertices.
template <class T>
class poly
{
public:
    typedef box_grid_index<T, int32_t> edge_grid;
    typedef reflex_vertex_index<T> reflex_grid;

    poly() : start(-1), leftmost(-1), vertex_count(0), ear_count(0), edge_index(nullptr), reflex_index(nullptr) {}
    ~poly()
    {
        delete edge_index;
        delete reflex_index;
    }

    //! Links a new vertex in at the end of the ring.
    void append_vert(vert_array<T>& verts, int32_t v)
    {
        poly_vert<T>& pv = verts[v];
        pv.owner = this;
        ++vertex_count;
        if (start < 0) {
            start = leftmost = v;
            pv.next = pv.prev = v;
            return;
        }
        const int32_t last = verts[start].prev;
        verts[last].next = v;
        pv.prev = last;
        pv.next = start;
        verts[start].prev = v;
        const poly_vert<T>& l = verts[leftmost];
        if (pv.x < l.x || (pv.x == l.x && pv.y < l.y))
            leftmost = v;
    }

    void init_for_ear_clipping(vert_array<T>& verts)
    {
        delete edge_index;
        edge_index = nullptr;
        leftmost = -1;

        int32_t v = start;
        for (int32_t i = 0; i < vertex_count; ++i, v = verts[v].next)
            verts[v].convexity = convexity_of(verts, v);
        reflex_index = new (swf::MEMHINT_DEFAULT) reflex_grid;
        reflex_index->build(verts, start, vertex_count);
    }

    //! Flags the ears found in one walk from start; the walk ends early once
    //! it has seen more than 10 vertices and knows more than 5 ears. Returns
    //! whether degenerate vertices were removed. The search is deterministic:
    //! the generator is not drawn from.
    bool build_ear_list(vert_array<T>& verts, kx_random::generator* /*generator*/)
    {
        if (vertex_count < 3)
            return false;
        int32_t v = start;
        int32_t processed = 0;
        bool removed = false;
        for (;;) {
            const int32_t p = verts[v].prev;
            const int32_t n = verts[v].next;
            const bool degenerate = same_position(verts, v, n) || same_position(verts, v, p) ||
                                    (vertex_determinant(verts, p, v, n) == 0 && !has_coincident_vertex(verts, v));
            if (degenerate) {
                v = remove_degenerate_chain(verts, v);
                removed = true;
                if (vertex_count < 3)
                    return true;
                continue;
            }
            if (is_ear_tip(verts, v))
                set_ear(verts, v);
            ++processed;
            v = verts[v].next;
            if (processed >= vertex_count || (processed > 10 && ear_count > 5))
                return removed;
        }
    }

    //! Whether vert lies in the corner at c1 between c0 and c2.
    bool vert_in_cone(const vert_array<T>& verts, int32_t vert, int32_t c0, int32_t c1, int32_t c2) const
    {
        const bool a = vertex_determinant(verts, c0, c1, vert) >= 0;
        const bool b = vertex_determinant(verts, c1, c2, vert) >= 0;
        if (vertex_determinant(verts, c0, c1, c2) > 0)
            return a && b;
        return a || b;
    }

    //! Whether a reflex vertex of this ring lies in the triangle t0 t1 t2 or
    //! on its sides, or a passage through the tip's position turns into it.
    bool ear_contains_reflex_vertex(const vert_array<T>& verts, int32_t t0, int32_t t1, int32_t t2) const
    {
        if (reflex_index->worn())
            reflex_index->build(verts, start, vertex_count);
        const index_point<T> p0 = verts[t0].get_index_point();
        const index_point<T> p1 = verts[t1].get_index_point();
        const index_point<T> p2 = verts[t2].get_index_point();
        index_box<T> box(p0);
        box.expand_to_enclose(p1);
        box.expand_to_enclose(p2);
        const tri_detail::directed_line<double> s0(p0.x, p0.y, p1.x, p1.y);
        const tri_detail::directed_line<double> s1(p1.x, p1.y, p2.x, p2.y);
        const tri_detail::directed_line<double> s2(p2.x, p2.y, p0.x, p0.y);
        // The position decides most candidates, so the vertex record is read
        // only for those inside the triangle or at its tip.
        const auto hit = [&](const index_point<T>& q, int32_t k) __attribute__((always_inline))
        {
            if (!box.contains_point(q))
                return false;
            const auto member = [&]() {
                return verts[k].owner == this && verts[k].convexity < 0 && k != t0 && k != t1 && k != t2;
            };
            if (q == p1) {
                if (!member())
                    return false;
                const int32_t kp = verts[k].prev;
                const int32_t kn = verts[k].next;
                const double d0p = vertex_determinant(verts, t0, t1, kp);
                const double d1p = vertex_determinant(verts, t1, t2, kp);
                const double d0n = vertex_determinant(verts, t0, t1, kn);
                const double d1n = vertex_determinant(verts, t1, t2, kn);
                return (d0p > 0 && d1p > 0) || (d0n > 0 && d1n > 0) || (d1n == 0 && d0p == 0) || (d1p == 0 && d0n == 0);
            }
            if (q == p0 || q == p2)
                return false;
            return s0.left_or_on(q.x, q.y) && s1.left_or_on(q.x, q.y) && s2.left_or_on(q.x, q.y) && member();
        };
        return reflex_index->any_in_triangle(p0, p1, p2, hit);
    }

    //! Flags v as an ear when it is one; only called right after dirty_vert.
    void classify_vert(vert_array<T>& verts, int32_t v)
    {
        if (is_ear_tip(verts, v))
            set_ear(verts, v);
    }

    //! Recomputes v's convexity, keeps the reflex grid in step and clears its
    //! ear flag.
    void dirty_vert(vert_array<T>& verts, int32_t v)
    {
        const int32_t c = convexity_of(verts, v);
        const int32_t old = verts[v].convexity;
        if (c < 0 && old >= 0)
            reflex_index->add(verts, v);
        else if (c >= 0 && old < 0)
            remove_reflex_entry(verts, v);
        verts[v].convexity = c;
        clear_ear(verts, v);
    }

    //! Takes v out, then the neighbours that have become degenerate; returns
    //! the vertex before the removed chain.
    int32_t remove_degenerate_chain(vert_array<T>& verts, int32_t v)
    {
        for (;;) {
            const int32_t p = verts[v].prev;
            const int32_t n = verts[v].next;
            if (v == start)
                start = p;
            unlink(verts, v);
            if (verts[v].convexity < 0)
                remove_reflex_entry(verts, v);
            if (vertex_count <= 2)
                return p;
            if (same_position(verts, p, n) || vertex_determinant(verts, verts[p].prev, p, n) == 0) {
                v = p;
            } else if (vertex_determinant(verts, p, n, verts[n].next) == 0) {
                v = n;
            } else {
                dirty_vert(verts, p);
                dirty_vert(verts, n);
                return p;
            }
        }
    }

    //! Writes the triangle t0 t1 t2 (unless it has no area) and takes the tip
    //! t1 out of the ring.
    void emit_and_remove_ear(array<T>* result, vert_array<T>& verts, int32_t t0, int32_t t1, int32_t t2)
    {
        if (t1 == start)
            start = t0;
        leftmost = -1;
        if (vertex_determinant(verts, t0, t1, t2) != 0) {
            const int32_t tri[3] = {t0, t1, t2};
            for (int32_t i : tri) {
                result->push_back(verts[i].x);
                result->push_back(verts[i].y);
            }
        }
        if (verts[t1].convexity < 0)
            remove_reflex_entry(verts, t1);
        unlink(verts, t1);
        dirty_vert(verts, t0);
        dirty_vert(verts, t2);
        classify_vert(verts, t0);
        classify_vert(verts, t2);
    }

    void set_ear(vert_array<T>& verts, int32_t v)
    {
        verts[v].is_ear = true;
        ++ear_count;
    }

    // Joining (triangulate_bridges.h).
    void init_edge_index(vert_array<T>& verts, const index_box<T>& bound);
    void add_edge(vert_array<T>& verts, int32_t v);
    void remove_edge(vert_array<T>& verts, int32_t v);
    bool any_edge_intersection(const vert_array<T>& verts, int32_t external_vert, int32_t my_vert);
    bool vert_can_see_cone_a(const vert_array<T>& verts, int32_t vert, int32_t cone_a_vert, int32_t cone_b_vert) const;

    int32_t start;
    int32_t leftmost;
    int32_t vertex_count;
    int32_t ear_count;
    edge_grid* edge_index;
    reflex_grid* reflex_index;

private:
    poly(const poly&) = delete;
    poly& operator=(const poly&) = delete;

    static int32_t convexity_of(const vert_array<T>& verts, int32_t v)
    {
        const double d = vertex_determinant(verts, verts[v].prev, v, verts[v].next);
        return d > 0 ? 1 : (d < 0 ? -1 : 0);
    }

    bool is_ear_tip(const vert_array<T>& verts, int32_t v) const
    {
        const int32_t p = verts[v].prev;
        const int32_t n = verts[v].next;
        return verts[v].convexity > 0 && vert_in_cone(verts, p, v, n, verts[n].next) &&
               vert_in_cone(verts, n, verts[p].prev, p, v) && !ear_contains_reflex_vertex(verts, p, v, n);
    }

    //! Whether vert lies strictly inside the interior corner at a (the
    //! interior being left of the ring's edges).
    bool vert_in_corner(const vert_array<T>& verts, int32_t vert, int32_t a) const
    {
        const int32_t p = verts[a].prev;
        const int32_t n = verts[a].next;
        const bool left_of_in = vertex_determinant(verts, p, a, vert) > 0;
        const bool left_of_out = vertex_determinant(verts, a, n, vert) > 0;
        if (vertex_determinant(verts, p, a, n) > 0)
            return left_of_in && left_of_out;
        return left_of_in || left_of_out;
    }

    //! Another vertex of this ring at v's position (a bridge or touching point).
    bool has_coincident_vertex(const vert_array<T>& verts, int32_t v) const
    {
        for (int32_t i = verts[v].order_prev; i >= 0 && same_position(verts, i, v); i = verts[i].order_prev)
            if (verts[i].owner == this)
                return true;
        for (int32_t i = verts[v].order_next; i >= 0 && same_position(verts, i, v); i = verts[i].order_next)
            if (verts[i].owner == this)
                return true;
        return false;
    }

    void clear_ear(vert_array<T>& verts, int32_t v)
    {
        if (verts[v].is_ear) {
            verts[v].is_ear = false;
            --ear_count;
        }
    }

    void remove_reflex_entry(const vert_array<T>& verts, int32_t v) { reflex_index->remove(verts, v); }

    void unlink(vert_array<T>& verts, int32_t v)
    {
        const int32_t p = verts[v].prev;
        const int32_t n = verts[v].next;
        verts[p].next = n;
        verts[n].prev = p;
        verts[v].owner = nullptr;
        verts[v].next = verts[v].prev = -1;
        --vertex_count;
        clear_ear(verts, v);
    }
};

//! The working state of one call.
template <class T>
class poly_env
{
public:
    poly_env() : input_coord_count(0) {}
    ~poly_env() { delete[] m_store; }

    void init(int path_count, const array<T>* paths)
    {
        input_coord_count = 0;
        for (int i = 0; i < path_count; ++i)
            input_coord_count += paths[i].size();
        tri_detail::reserve_at_least(&verts, input_coord_count + 2 * static_cast<int64_t>(path_count) - 2);
        polys.reserve(path_count);
        // The rings live in one block for the whole call; polys lists those
        // still to be joined or clipped.
        delete[] m_store;
        m_store = new (swf::MEMHINT_DEFAULT) poly<T>[path_count];

        bool have_bound = false;
        for (int i = 0; i < path_count; ++i) {
            int32_t n = paths[i].size();
            if (n <= 2)
                continue;
            poly<T>* p = &m_store[polys.size()];
            polys.push_back(p);
            if (n & 1) {
                log_print_error("path[%d] has odd number of coords (%d), dropping last value\n", i, n);
                --n;
            }
            const array<T>& values = paths[i];
            // The point before the first is the path's last usable one.
            int32_t before = -1;
            for (int32_t k = n / 2 - 1; k >= 0 && before < 0; --k)
                if (is_finite_point(values[2 * k], values[2 * k + 1]))
                    before = k;
            for (int32_t k = 0; k < n / 2 && before >= 0; ++k) {
                const T x = values[2 * k];
                const T y = values[2 * k + 1];
                if (!is_finite_point(x, y))
                    continue;
                const bool repeat = x == values[2 * before] && y == values[2 * before + 1];
                before = k;
                if (repeat)
                    continue;
                const int32_t index = verts.size();
                verts.push_back(poly_vert<T>{x, y, -1, -1, 0, false, nullptr, index});
                p->append_vert(verts, index);
                if (!have_bound) {
                    bound = index_box<T>(index_point<T>(x, y));
                    have_bound = true;
                } else {
                    bound.expand_to_enclose(index_point<T>(x, y));
                }
            }
            if (p->vertex_count == 0) // nothing was filed: the slot is taken again
                polys.resize(polys.size() - 1);
        }

        const int32_t count = verts.size();
        if (count == 0)
            return;
        std::qsort(&verts[0], static_cast<std::size_t>(count), sizeof(poly_vert<T>), compare_vertices<T>);
        array<int32_t> new_index;
        new_index.resize(count);
        for (int32_t i = 0; i < count; ++i)
            new_index[verts[i].order_prev] = i;
        for (int32_t i = 0; i < count; ++i) {
            verts[i].next = new_index[verts[i].next];
            verts[i].prev = new_index[verts[i].prev];
            verts[i].order_prev = i - 1;
            verts[i].order_next = i + 1 < count ? i + 1 : -1;
        }
        for (int32_t i = 0; i < polys.size(); ++i) {
            polys[i]->start = new_index[polys[i]->start];
            polys[i]->leftmost = new_index[polys[i]->leftmost];
        }
    }

    // Joining (triangulate_bridges.h).
    void join_paths_into_one_poly();
    void join_paths_with_bridge(poly<T>* main_poly, poly<T>* sub_poly, int32_t main_vert, int32_t sub_vert);
    int32_t dupe_vert(int32_t v);
    bool precedes(int32_t a, int32_t b) const;

    vert_array<T> verts;
    array<poly<T>*> polys;
    index_box<T> bound;
    int64_t input_coord_count;

private:
    poly_env(const poly_env&) = delete;
    poly_env& operator=(const poly_env&) = delete;

    static bool is_finite_point(T x, T y) { return tri_detail::coord_is_finite(x) && tri_detail::coord_is_finite(y); }

    poly<T>* m_store = nullptr;
};

//! Replaces the contents of out with the ring's edges as segments (x, y of a
//! vertex, then of its next), padded with the start vertex to a multiple of 6.
template <class T>
void debug_emit_poly_loop(array<T>* out, const vert_array<T>& verts, const poly<T>& p)
{
    out->resize(0);
    if (p.start < 0)
        return;
    int32_t v = p.start;
    do {
        const poly_vert<T>& pv = verts[v];
        out->push_back(pv.x);
        out->push_back(pv.y);
        out->push_back(verts[pv.next].x);
        out->push_back(verts[pv.next].y);
        v = pv.next;
    } while (v != p.start);
    do {
        out->push_back(verts[p.start].x);
        out->push_back(verts[p.start].y);
    } while (out->size() % 6 != 0);
}

template <class T>
bool compute_triangulation(array<T>* result, int path_count, const array<T>* paths, int halt_after_ears,
                           array<T>* debug_lines)
{
    if (path_count <= 0)
        return true;

    const uint64_t t0 = kx_timer::get_profile_ticks();
    kx_random::generator generator;
    poly_env<T> env;
    env.init(path_count, paths);
    env.join_paths_into_one_poly();

    tri_detail::reserve_at_least(result, 6 * env.input_coord_count);
    const int32_t size_at_entry = result->size();
    const int32_t vert_count = env.polys.size() > 0 ? env.polys[0]->vertex_count : 0;

    const uint64_t t1 = kx_timer::get_profile_ticks();
    // The timing lines go out in one write at the end (stderr is unbuffered);
    // a stop before the end writes the first alone.
    tri_detail::line_text lines;
    lines.text("join poly = ");
    lines.fixed6(kx_timer::profile_ticks_to_seconds(t1 - t0));
    lines.text(" sec\n");

    vert_array<T>& verts = env.verts;
    while (env.polys.size() > 0) {
        poly<T>* p = env.polys[env.polys.size() - 1];
        env.polys.resize(env.polys.size() - 1);

        p->build_ear_list(verts, &generator);
        bool ring_changed = false;
        while (p->vertex_count > 3) {
            if (p->ear_count > 0) {
                // ear_count counts the flagged vertices of the ring; the walk
                // is bounded all the same, so that no slip can make it endless.
                int32_t steps = 0;
                while (!verts[p->start].is_ear && steps++ < p->vertex_count)
                    p->start = verts[p->start].next;
                if (!verts[p->start].is_ear) {
                    p->ear_count = 0;
                    continue;
                }
                p->emit_and_remove_ear(result, verts, verts[p->start].prev, p->start, verts[p->start].next);
                ring_changed = true;
                if (halt_after_ears > 0 && --halt_after_ears == 0) {
                    log_print_error("%s", lines.c_str());
                    if (debug_lines)
                        debug_emit_poly_loop(debug_lines, verts, *p);
                    return true;
                }
            } else if (ring_changed) {
                ring_changed = p->build_ear_list(verts, &generator);
            } else {
                // No ear after a fresh search: the ring cannot be cut.
                log_print_error("%s", lines.c_str());
                result->resize(size_at_entry);
                return false;
            }
        }
        if (p->vertex_count == 3) {
            const int32_t t = p->start;
            if (!verts[t].is_ear)
                p->set_ear(verts, t);
            p->emit_and_remove_ear(result, verts, verts[t].prev, t, verts[t].next);
        }
    }

    const uint64_t t2 = kx_timer::get_profile_ticks();
    lines.text("clip poly = ");
    lines.fixed6(kx_timer::profile_ticks_to_seconds(t2 - t1));
    lines.text(" sec\ntotal for poly = ");
    lines.fixed6(kx_timer::profile_ticks_to_seconds(t2 - t0));
    lines.text(" sec\nvert count = ");
    lines.integer(vert_count);
    lines.text(", verts clipped / sec = ");
    lines.fixed6(static_cast<double>(vert_count) / kx_timer::profile_ticks_to_seconds(t2 - t1));
    lines.text("\n");
    log_print_error("%s", lines.c_str());
    return true;
}
} // namespace kxswf

#include "triangulate_bridges.h"

#endif
