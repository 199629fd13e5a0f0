#ifndef KXSWF_TRIANGULATE_BRIDGES_H_INCLUDED
#define KXSWF_TRIANGULATE_BRIDGES_H_INCLUDED

// Joining the paths of the bridge triangulator into one ring. Each further
// polygon is attached by a zero-area bridge from its leftmost vertex to a
// vertex of the main polygon that sees it without crossing an edge; a bridge
// duplicates both ends so that the ring runs along it once each way. Where
// the two ends coincide the rings are spliced without new vertices.

#include <utility>

#include "triangulate_impl.h"

namespace kxswf
{
//! Whether segment e0v0-e0v1 meets segment e1v0-e1v1. Segments that share
//! exactly one end do not; touching and collinear overlap do, collinear
//! segments that lie apart do not.
template <class T>
bool edges_intersect(const vert_array<T>& verts, int32_t e0v0, int32_t e0v1, int32_t e1v0, int32_t e1v1)
{
    const bool ac = same_position(verts, e0v0, e1v0);
    const bool be = same_position(verts, e0v1, e1v1);
    const bool bc = same_position(verts, e0v1, e1v0);
    const bool ae = same_position(verts, e0v0, e1v1);
    if (ac != be || bc != ae)
        return false;
    if (same_position(verts, e0v0, e0v1) && same_position(verts, e1v0, e1v1))
        return ac;
    const double a0 = vertex_determinant(verts, e0v0, e0v1, e1v0);
    const double a1 = vertex_determinant(verts, e0v0, e0v1, e1v1);
    const double b0 = vertex_determinant(verts, e1v0, e1v1, e0v0);
    const double b1 = vertex_determinant(verts, e1v0, e1v1, e0v1);
    if (!(a0 * a1 <= 0 && b0 * b1 <= 0))
        return false;
    if (a0 != 0 || a1 != 0 || b0 != 0 || b1 != 0)
        return true;
    // All four ends on one line: they meet only where their extents overlap.
    index_box<T> e0(verts[e0v0].get_index_point());
    e0.expand_to_enclose(verts[e0v1].get_index_point());
    index_box<T> e1(verts[e1v0].get_index_point());
    e1.expand_to_enclose(verts[e1v1].get_index_point());
    return e0.min.x <= e1.max.x && e1.min.x <= e0.max.x && e0.min.y <= e1.max.y && e1.min.y <= e0.max.y;
}

template <class T>
void poly<T>::init_edge_index(vert_array<T>& verts, const index_box<T>& bound)
{
    int32_t xc, yc;
    grid_cells_for_count(verts.size(), bound, &xc, &yc);
    edge_index = new (swf::MEMHINT_DEFAULT) edge_grid(bound, xc, yc);
    int32_t v = start;
    for (int32_t i = 0; i < vertex_count; ++i, v = verts[v].next)
        add_edge(verts, v);
}

template <class T>
void poly<T>::add_edge(vert_array<T>& verts, int32_t v)
{
    index_box<T> box(verts[v].get_index_point());
    box.expand_to_enclose(verts[verts[v].next].get_index_point());
    edge_index->add(box, v);
}

template <class T>
void poly<T>::remove_edge(vert_array<T>& verts, int32_t v)
{
    edge_index->remove(verts[v].get_index_point(), v);
}

template <class T>
bool poly<T>::any_edge_intersection(const vert_array<T>& verts, int32_t external_vert, int32_t my_vert)
{
    index_box<T> box(verts[external_vert].get_index_point());
    box.expand_to_enclose(verts[my_vert].get_index_point());
    for (typename edge_grid::iterator it = edge_index->begin(box); !it.at_end(); ++it) {
        const int32_t vi = it->value;
        if (vi == my_vert)
            continue;
        if (same_position(verts, vi, my_vert)) {
            if (!vert_can_see_cone_a(verts, external_vert, my_vert, vi))
                return true;
        } else if (edges_intersect(verts, vi, verts[vi].next, external_vert, my_vert)) {
            return true;
        }
    }
    return false;
}

template <class T>
bool poly<T>::vert_can_see_cone_a(const vert_array<T>& verts, int32_t vert, int32_t cone_a_vert,
                                  int32_t cone_b_vert) const
{
    const int32_t a = cone_a_vert;
    const int32_t b = cone_b_vert;
    // Each corner's neighbours ordered so that (first, corner, second) turns left.
    int32_t a1 = verts[a].prev, a2 = verts[a].next;
    if (vertex_determinant(verts, a1, a, a2) < 0)
        std::swap(a1, a2);
    int32_t b1 = verts[b].prev, b2 = verts[b].next;
    if (vertex_determinant(verts, b1, b, b2) < 0)
        std::swap(b1, b2);

    auto s = [&verts](int32_t p, int32_t q, int32_t r) {
        const double d = vertex_determinant(verts, p, q, r);
        return d > 0 ? 1 : (d < 0 ? -1 : 0);
    };
    const int sum_a = s(b1, b, a1) + s(b, b2, a1) + s(b1, b, a2) + s(b, b2, a2);
    const int sum_b = s(a1, a, b1) + s(a, a2, b1) + s(a1, a, b2) + s(a, a2, b2);
    const bool inside_a = s(a1, a, vert) > 0 && s(a, a2, vert) > 0;
    const bool outside_b = s(b1, b, vert) <= 0 || s(b, b2, vert) <= 0;

    switch (sum_a) {
    case 4:
        return inside_a;
    case 3:
        return sum_b > 2 ? false : inside_a;
    case -4:
        return outside_b;
    case -3:
        return sum_b < -2 ? false : outside_b;
    default:
        if (sum_b == 3 || sum_b == 4)
            return outside_b;
        if (sum_b == -3 || sum_b == -4)
            return inside_a;
        return vert_in_corner(verts, vert, a);
    }
}

template <class T>
void poly_env<T>::join_paths_into_one_poly()
{
    if (polys.size() == 0)
        return;
    if (polys.size() > 1) {
        std::qsort(&polys[0], static_cast<std::size_t>(polys.size()), sizeof(poly<T>*),
                   compare_polys_by_leftmost_vert<T>);
        poly<T>* main_poly = polys[0];
        main_poly->init_edge_index(verts, bound);

        while (polys.size() > 1) {
            poly<T>* sub_poly = polys[1];
            const int32_t e = sub_poly->leftmost;
            int32_t k = e;
            while (verts[k].order_next >= 0 && same_position(verts, verts[k].order_next, e))
                k = verts[k].order_next;

            // Coincident main vertices first, then the nearest ones to the left.
            int32_t bridge = -1;
            for (int32_t j = k; j >= 0; j = verts[j].order_prev) {
                if (verts[j].owner == main_poly && !main_poly->any_edge_intersection(verts, e, j)) {
                    bridge = j;
                    break;
                }
            }
            if (bridge < 0) {
                log_print_error("can't find bridge for vert %d!\n", e);
                bridge = main_poly->leftmost;
            }
            join_paths_with_bridge(main_poly, sub_poly, bridge, e);
            polys.remove(1);
        }
    }
    polys[0]->init_for_ear_clipping(verts);
}

template <class T>
void poly_env<T>::join_paths_with_bridge(poly<T>* main_poly, poly<T>* sub_poly, int32_t main_vert, int32_t sub_vert)
{
    int32_t vm = main_vert;
    int32_t vs = sub_vert;
    int32_t walk_from;
    int32_t mn;

    if (same_position(verts, vm, vs)) {
        // Splice the rings at the shared point.
        mn = verts[vm].next;
        const int32_t sn = verts[vs].next;
        main_poly->remove_edge(verts, vm);
        verts[vm].next = sn;
        verts[vs].next = mn;
        verts[sn].prev = vm;
        verts[mn].prev = vs;
        main_poly->add_edge(verts, vm);
        walk_from = sn;
    } else {
        const int32_t vm2 = dupe_vert(vm);
        const int32_t vs2 = dupe_vert(vs);
        mn = verts[vm].next;
        const int32_t sp = verts[vs].prev;
        main_poly->remove_edge(verts, vm);
        verts[vm2].prev = vs2;
        verts[vm2].next = mn;
        verts[vs2].next = vm2;
        verts[mn].prev = vm2;
        verts[vs2].prev = sp;
        verts[vs].prev = vm;
        verts[sp].next = vs2;
        verts[vm].next = vs;
        main_poly->add_edge(verts, vm);
        walk_from = vs;
    }

    for (int32_t w = walk_from; w != mn; w = verts[w].next) {
        verts[w].owner = main_poly;
        ++main_poly->vertex_count;
        if (precedes(w, main_poly->leftmost))
            main_poly->leftmost = w;
        main_poly->add_edge(verts, w);
    }
    sub_poly->start = -1;
    sub_poly->leftmost = -1;
    sub_poly->vertex_count = 0;
}

//! Appends a copy of vertex v, links and all, and places it right after v in
//! position order; returns the copy's index.
template <class T>
int32_t poly_env<T>::dupe_vert(int32_t v)
{
    const int32_t c = verts.size();
    const poly_vert<T> copy = verts[v];
    verts.push_back(copy);
    verts[c].order_prev = v;
    if (copy.order_next >= 0)
        verts[copy.order_next].order_prev = c;
    verts[v].order_next = c;
    return c;
}

//! Whether vertex a comes before vertex b in position order.
template <class T>
bool poly_env<T>::precedes(int32_t a, int32_t b) const
{
    const poly_vert<T>& va = verts[a];
    const poly_vert<T>& vb = verts[b];
    if (va.x != vb.x)
        return va.x < vb.x;
    if (va.y != vb.y)
        return va.y < vb.y;
    for (int32_t i = va.order_next; i >= 0 && same_position(verts, i, a); i = verts[i].order_next)
        if (i == b)
            return true;
    return false;
}
} // namespace kxswf

#endif
