/*
 * Clips one polygon by another (difference, intersection, exclusive or, union) and hands out
 * triangle strips or closed contours, with its memory taken from one fixed arena that gpc_reset
 * empties at once. A clip cuts the contours into rising bounds sorted by lowest y, then sweeps the
 * distinct vertex heights upwards: at each height the active edges are updated and classified, and
 * between two heights their crossings are. These classes tell the output functions where a strip
 * or contour starts, grows or ends. Two small convex polygons take a shorter path. A full arena
 * jumps out of the sweep and leaves the result empty.
 */
#include "kxswf_gpc.h"

#include <cfloat>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <utility>

namespace kxswf
{
alignas(std::max_align_t) unsigned char s_gpc_stack_heap[GPC_STACK_HEAP_SIZE];
// Bytes used so far, padding included. It grows with gpc_alloc, goes back when gpc_add_contour or
// gpc_read_polygon fails, and returns to 0 in gpc_reset.
std::size_t s_gpc_stack_offset = 0;

namespace
{
// While a clip runs, a full arena jumps back to it: the clip then ends with
// an empty result instead of writing past the arena. Only plain records
// live between the two points, so nothing is left to destroy.
std::jmp_buf* s_overflow_jump = nullptr;

// These are array indices as well as names, and !type turns one polygon into the other, so the
// values have to stay 0 and 1.
enum
{
    CLIP = 0,
    SUBJ = 1
};
enum
{
    ABOVE = 0,
    BELOW = 1
};
// Doubles as the inside flag of the sweep: a parity of LEFT (0) means outside, so the next edge is
// a left one, and RIGHT (1) means inside. The same values pick the chain of a strip or contour.
enum
{
    LEFT = 0,
    RIGHT = 1
};
enum
{
    NH = 0, // no horizontal
    BH = 1, // bottom horizontal
    TH = 2  // top horizontal
};
// Edges that coincide above a boundary form a bundle: the last of them in the active list is the
// head and carries the combined parity bits, those before it are tails with both bits cleared.
// Three such edges end up as tail, tail, head.
enum
{
    UNBUNDLED = 0,
    BUNDLE_HEAD = 1,
    BUNDLE_TAIL = 2
};

// Horizontal edge state transitions within a scanbeam boundary.
const int next_h_state[3][6] = {
    {BH, TH, TH, BH, NH, NH},
    {NH, NH, NH, NH, TH, TH},
    {NH, NH, NH, NH, BH, BH},
};

struct vertex_node
{
    double x, y;
    vertex_node* next;
};

// Serves both outputs. As a strip, active counts the vertices of the two chains. As a contour, v
// holds the two ends of one chain, active is a flag until output_contours turns it into a count,
// and proxy names the node whose chain and hole flag are in force after merges.
struct polygon_node
{
    int active; // vertex count
    int hole;
    vertex_node* v[2]; // left and right chains
    polygon_node* next;
    polygon_node* proxy;
};

// One non-horizontal edge, from its lower end bot to its upper end top. xb and xt are its x at the
// bottom and top of the current scanbeam, and dx is the change of x per unit of y. prev and next
// link the active list, pred and succ the edges of one bound, next_bound the bounds that start at
// one height. The vertex member does not belong to the edge: build_lmt uses it as a table of
// contour vertices.
struct edge_node
{
    gpc_vertex vertex;
    gpc_vertex bot;
    gpc_vertex top;
    double xb;
    double xt;
    double dx;
    int type;
    int bundle[2][2]; // [ABOVE, BELOW][CLIP, SUBJ]
    int bside[2];     // [CLIP, SUBJ]
    int bstate[2];    // [ABOVE, BELOW]
    polygon_node* outp[2];
    edge_node* prev;
    edge_node* next;
    edge_node* pred;
    edge_node* succ;
    edge_node* next_bound;
};

struct lmt_node
{
    double y;
    edge_node* first_bound;
    lmt_node* next;
};

struct sb_tree
{
    double y;
    sb_tree* less;
    sb_tree* more;
};

struct it_node
{
    edge_node* ie[2];
    gpc_vertex point; // y above the scanbeam's bottom
    it_node* next;
};

struct st_node
{
    edge_node* edge;
    double xb;
    double xt;
    double dx;
    st_node* prev;
};

struct bbox
{
    double xmin, ymin, xmax, ymax;
};

// The tolerance is absolute. Doubles of 2 or more lie further apart than DBL_EPSILON, so for two
// such values this is plain equality.
bool eq(double a, double b)
{
    return std::fabs(a - b) <= DBL_EPSILON;
}

// Constructs nothing: the memory is raw, so callers have to set the fields they will read. A count
// of 0 gives null, as does a full arena.
template <class T>
T* take(std::size_t count)
{
    return static_cast<T*>(gpc_alloc(sizeof(T) * count));
}

// Allocation inside a clip: never null (a full arena leaves the clip).
template <class T>
T* need(std::size_t count)
{
    T* p = take<T>(count);
    if (!p && count > 0 && s_overflow_jump)
        std::longjmp(*s_overflow_jump, 1);
    return p;
}

int prev_index(int i, int n)
{
    return i == 0 ? n - 1 : i - 1;
}

int next_index(int i, int n)
{
    return i + 1 == n ? 0 : i + 1;
}

// Keeps a vertex unless both neighbours share its y, which drops the inner points of horizontal
// runs. Heights 0, 0, 0, 5 lose the middle 0; a contour that is flat throughout loses all its
// vertices.
bool optimal(const gpc_vertex* v, int i, int n)
{
    return v[prev_index(i, n)].y != v[i].y || v[next_index(i, n)].y != v[i].y;
}

// The test is strict towards the side the bound will climb and admits equality on the other. For a
// flat bottom with heights 5, 0, 0, 5 the second 0 starts the forward bound and rev_min picks the
// first 0, so the flat edge itself belongs to neither.
bool fwd_min(const edge_node* v, int i, int n)
{
    return v[prev_index(i, n)].vertex.y >= v[i].vertex.y && v[next_index(i, n)].vertex.y > v[i].vertex.y;
}

bool not_fmax(const edge_node* v, int i, int n)
{
    return v[next_index(i, n)].vertex.y > v[i].vertex.y;
}

bool rev_min(const edge_node* v, int i, int n)
{
    return v[prev_index(i, n)].vertex.y > v[i].vertex.y && v[next_index(i, n)].vertex.y >= v[i].vertex.y;
}

bool not_rmax(const edge_node* v, int i, int n)
{
    return v[prev_index(i, n)].vertex.y > v[i].vertex.y;
}

// Orders bounds by the x of their bottom and, from a shared point, by dx, which is their
// left-to-right order just above it. A bound equal in both goes after those already there.
void insert_bound(edge_node** b, edge_node* e)
{
    while (*b) {
        if (e->bot.x < (*b)->bot.x || (e->bot.x == (*b)->bot.x && e->dx < (*b)->dx))
            break;
        b = &(*b)->next_bound;
    }
    e->next_bound = *b;
    *b = e;
}

edge_node** bound_list(lmt_node** lmt, double y)
{
    while (*lmt && (*lmt)->y < y)
        lmt = &(*lmt)->next;
    if (!*lmt || y < (*lmt)->y) {
        lmt_node* node = need<lmt_node>(1);
        node->y = y;
        node->first_bound = nullptr;
        node->next = *lmt;
        *lmt = node;
    }
    return &(*lmt)->first_bound;
}

// A height already in the tree changes nothing, so *entries counts distinct heights and gives the
// size of the scanbeam table.
void add_to_sbtree(int* entries, sb_tree** tree, double y)
{
    while (*tree) {
        if ((*tree)->y > y)
            tree = &(*tree)->less;
        else if ((*tree)->y < y)
            tree = &(*tree)->more;
        else
            return;
    }
    sb_tree* node = need<sb_tree>(1);
    node->y = y;
    node->less = nullptr;
    node->more = nullptr;
    *tree = node;
    ++*entries;
}

void build_sbt(int* entries, double* sbt, const sb_tree* tree)
{
    if (tree->less)
        build_sbt(entries, sbt, tree->less);
    sbt[*entries] = tree->y;
    ++*entries;
    if (tree->more)
        build_sbt(entries, sbt, tree->more);
}

void free_sbtree(sb_tree** tree)
{
    if (*tree) {
        free_sbtree(&(*tree)->less);
        free_sbtree(&(*tree)->more);
        *tree = nullptr;
    }
}

int count_optimal_vertices(const gpc_vertex_list& c)
{
    int result = 0;
    if (c.num_vertices > 0)
        for (int i = 0; i < c.num_vertices; ++i)
            if (optimal(c.vertex, i, c.num_vertices))
                ++result;
    return result;
}

// Fills the edges of one bound from its minimum upwards. e points into the same array as table,
// which works because the vertex members are read here and not written. Bounds contain no
// horizontal edges, so top.y - bot.y is above zero.
void fill_bound(edge_node* e, int num_edges, edge_node* table, int min, int n, bool forward, int type, gpc_op op)
{
    int v = min;
    // The first edge has nothing beneath it at its minimum. Later edges of the bound get these
    // values from their predecessor when the sweep replaces it.
    e[0].bstate[BELOW] = UNBUNDLED;
    e[0].bundle[BELOW][CLIP] = 0;
    e[0].bundle[BELOW][SUBJ] = 0;
    for (int i = 0; i < num_edges; ++i) {
        e[i].xb = table[v].vertex.x;
        e[i].bot = table[v].vertex;
        v = forward ? next_index(v, n) : prev_index(v, n);
        e[i].top = table[v].vertex;
        e[i].dx =
            (static_cast<double>(table[v].vertex.x) - e[i].bot.x) / (static_cast<double>(e[i].top.y) - e[i].bot.y);
        e[i].type = type;
        e[i].outp[ABOVE] = nullptr;
        e[i].outp[BELOW] = nullptr;
        e[i].next = nullptr;
        e[i].prev = nullptr;
        e[i].succ = (num_edges > 1 && i < num_edges - 1) ? &e[i + 1] : nullptr;
        e[i].pred = (num_edges > 1 && i > 0) ? &e[i - 1] : nullptr;
        e[i].next_bound = nullptr;
        e[i].bside[CLIP] = op == GPC_DIFF ? RIGHT : LEFT;
        e[i].bside[SUBJ] = LEFT;
    }
}

// Cuts each contour of p into bounds, chains of edges that rise from a local minimum to a local
// maximum, files them by starting height in lmt and adds the vertex heights to sbtree. Subject and
// clip are passed with the same lmt and sbtree, which puts both into one sweep.
edge_node* build_lmt(lmt_node** lmt, sb_tree** sbtree, int* sbt_entries, gpc_polygon* p, int type, gpc_op op)
{
    int total_vertices = 0;
    for (int c = 0; c < p->num_contours; ++c)
        total_vertices += count_optimal_vertices(p->contour[c]);
    edge_node* edge_table = need<edge_node>(static_cast<std::size_t>(total_vertices));
    int e_index = 0;

    for (int c = 0; c < p->num_contours; ++c) {
        gpc_vertex_list& contour = p->contour[c];
        if (contour.num_vertices < 0) {
            // Left out by the pre-selection: restore the count.
            contour.num_vertices = -contour.num_vertices;
            continue;
        }
        // Each contour's vertices go in again from slot 0, over those of the contour before, while
        // its edges go on at e_index. The earlier edges have copied their ends into bot and top by
        // then.
        int n = 0;
        for (int i = 0; i < contour.num_vertices; ++i) {
            if (optimal(contour.vertex, i, contour.num_vertices)) {
                edge_table[n].vertex = contour.vertex[i];
                add_to_sbtree(sbt_entries, sbtree, edge_table[n].vertex.y);
                ++n;
            }
        }
        // A minimum has two bounds, one climbing forward and one backward. A diamond with heights
        // 0, 1, 2, 1 gives two edges in each pass, four in all, as many as it has vertices.
        for (int pass = 0; pass < 2; ++pass) {
            const bool forward = pass == 0;
            for (int min = 0; min < n; ++min) {
                if (forward ? !fwd_min(edge_table, min, n) : !rev_min(edge_table, min, n))
                    continue;
                int num_edges = 1;
                int max = forward ? next_index(min, n) : prev_index(min, n);
                while (forward ? not_fmax(edge_table, max, n) : not_rmax(edge_table, max, n)) {
                    ++num_edges;
                    max = forward ? next_index(max, n) : prev_index(max, n);
                }
                // Every edge rises from its bottom, so the bounds of a
                // contour hold at most its vertex count of edges.
                if (e_index + num_edges > total_vertices) {
                    if (s_overflow_jump)
                        std::longjmp(*s_overflow_jump, 1);
                    return edge_table;
                }
                edge_node* e = &edge_table[e_index];
                e_index += num_edges;
                fill_bound(e, num_edges, edge_table, min, n, forward, type, op);
                insert_bound(bound_list(lmt, edge_table[min].vertex.y), e);
            }
        }
    }
    return edge_table;
}

void add_edge_to_aet(edge_node** aet, edge_node* edge)
{
    edge_node* prev = nullptr;
    while (*aet && !(edge->xb < (*aet)->xb || (edge->xb == (*aet)->xb && edge->dx < (*aet)->dx))) {
        prev = *aet;
        aet = &(*aet)->next;
    }
    edge->prev = prev;
    edge->next = *aet;
    if (*aet)
        (*aet)->prev = edge;
    *aet = edge;
}

void add_intersection(it_node** it, edge_node* e0, edge_node* e1, double x, double y)
{
    it_node* node = need<it_node>(1);
    node->ie[0] = e0;
    node->ie[1] = e1;
    node->point.x = static_cast<float>(x);
    node->point.y = static_cast<float>(y);
    while (*it && !((*it)->point.y > node->point.y))
        it = &(*it)->next;
    node->next = *it;
    *it = node;
}

// Insertion into a list sorted by x at the top, largest first, fed in order of x at the bottom. An
// entry that ends right of the new edge started left of it, so the two cross: the crossing is
// recorded and the walk goes on until the edge's place is found.
void add_st_edge(st_node** st, it_node** it, edge_node* edge, double dy)
{
    for (;;) {
        if (*st) {
            // The gap that closes between the two edges over the scanbeam. With one edge going
            // from 0 to 10 and the new one from 4 to 2, den is 10 + 2 = 12, r is 4 / 12, and they
            // meet at x = 3.33, a third of the way up. Parallel edges are taken as not crossing.
            const double den = ((*st)->xt - (*st)->xb) - (edge->xt - edge->xb);
            if (!(edge->xt >= (*st)->xt || edge->dx == (*st)->dx || std::fabs(den) <= DBL_EPSILON)) {
                // The two cross inside the scanbeam.
                const double r = (edge->xb - (*st)->xb) / den;
                const double x = (*st)->xb + r * ((*st)->xt - (*st)->xb);
                add_intersection(it, (*st)->edge, edge, x, r * dy);
                st = &(*st)->prev;
                continue;
            }
        }
        st_node* node = need<st_node>(1);
        node->edge = edge;
        node->xb = edge->xb;
        node->xt = edge->xt;
        node->dx = edge->dx;
        node->prev = *st;
        *st = node;
        return;
    }
}

// Tails of a bundle are left out because they run along with their head. The head takes part even
// when its parity bits have cancelled, since the bundle must still change places in the list.
it_node* build_intersection_table(edge_node* aet, double dy)
{
    it_node* it = nullptr;
    st_node* st = nullptr;
    for (edge_node* edge = aet; edge; edge = edge->next)
        if (edge->bstate[ABOVE] == BUNDLE_HEAD || edge->bundle[ABOVE][CLIP] || edge->bundle[ABOVE][SUBJ])
            add_st_edge(&st, &it, edge, dy);
    return it;
}

// Marks contours whose bounding box meets none of the other polygon's by negating their vertex
// count; build_lmt then skips them and restores the count. The caller's polygons are thus changed
// for a while.
void minimax_test(gpc_polygon* subj, gpc_polygon* clip, gpc_op op)
{
    auto boxes = [](const gpc_polygon* p) {
        bbox* box = need<bbox>(static_cast<std::size_t>(p->num_contours));
        for (int c = 0; c < p->num_contours; ++c) {
            box[c].xmin = DBL_MAX;
            box[c].ymin = DBL_MAX;
            box[c].xmax = -DBL_MAX;
            box[c].ymax = -DBL_MAX;
            for (int v = 0; v < p->contour[c].num_vertices; ++v) {
                const gpc_vertex& p_v = p->contour[c].vertex[v];
                if (p_v.x < box[c].xmin)
                    box[c].xmin = p_v.x;
                if (p_v.y < box[c].ymin)
                    box[c].ymin = p_v.y;
                if (p_v.x > box[c].xmax)
                    box[c].xmax = p_v.x;
                if (p_v.y > box[c].ymax)
                    box[c].ymax = p_v.y;
            }
        }
        return box;
    };
    const bbox* s_box = boxes(subj);
    const bbox* c_box = boxes(clip);
    const int ns = subj->num_contours;
    const int nc = clip->num_contours;
    int* o_table = need<int>(static_cast<std::size_t>(ns) * static_cast<std::size_t>(nc));
    for (int s = 0; s < ns; ++s)
        for (int c = 0; c < nc; ++c)
            o_table[c * ns + s] = !(s_box[s].xmax < c_box[c].xmin || s_box[s].xmin > c_box[c].xmax) &&
                                  !(s_box[s].ymax < c_box[c].ymin || s_box[s].ymin > c_box[c].ymax);
    for (int c = 0; c < nc; ++c) {
        int overlap = 0;
        for (int s = 0; !overlap && s < ns; ++s)
            overlap = o_table[c * ns + s];
        if (!overlap)
            clip->contour[c].num_vertices = -clip->contour[c].num_vertices;
    }
    // A subject contour away from the clip survives a difference whole, so it may be dropped for
    // an intersection but not there.
    if (op == GPC_INT) {
        for (int s = 0; s < ns; ++s) {
            int overlap = 0;
            for (int c = 0; !overlap && c < nc; ++c)
                overlap = o_table[c * ns + s];
            if (!overlap)
                subj->contour[s].num_vertices = -subj->contour[s].num_vertices;
        }
    }
}

// ---- strip output

void append_vertex(edge_node* e, int p, int s, double x, double y)
{
    // An absent edge or strip is passed over quietly, so callers may hand in a neighbour that was
    // not found.
    polygon_node* strip = e ? e->outp[p] : nullptr;
    if (!strip)
        return;
    vertex_node** t = &strip->v[s];
    while (*t)
        t = &(*t)->next;
    vertex_node* v = need<vertex_node>(1);
    v->x = x;
    v->y = y;
    v->next = nullptr;
    *t = v;
    ++strip->active;
}

void start_strip(polygon_node** tlist, edge_node* edge, double x, double y)
{
    if (!edge)
        return;
    while (*tlist)
        tlist = &(*tlist)->next;
    polygon_node* t = need<polygon_node>(1);
    vertex_node* v = need<vertex_node>(1);
    v->x = x;
    v->y = y;
    v->next = nullptr;
    t->next = nullptr;
    t->v[LEFT] = v;
    t->v[RIGHT] = nullptr;
    t->active = 1;
    t->hole = 0;
    t->proxy = nullptr;
    *tlist = t;
    edge->outp[ABOVE] = t;
}

double x_at(const edge_node* e, double y)
{
    return e->bot.x + e->dx * (y - e->bot.y);
}

// The nearest edge before (or after) e with a strip above, and its x at y.
edge_node* neighbour(edge_node* e, bool before, double y, double* x)
{
    edge_node* d = e;
    do {
        d = before ? d->prev : d->next;
    } while (d && !d->outp[ABOVE]);
    if (d)
        *x = x_at(d, y);
    return d;
}

polygon_node* strip_above(const edge_node* e)
{
    return e ? e->outp[ABOVE] : nullptr;
}

void set_strip_above(edge_node* e, polygon_node* p)
{
    if (e)
        e->outp[ABOVE] = p;
}

// Combines the clip and subject terms of one quadrant by the operation.
int combine(gpc_op op, int c, int s)
{
    // c and s are 0 or 1. Difference shares the and with intersection because its clip parity
    // starts inverted, which makes the clip term mean outside the clip.
    switch (op) {
    case GPC_XOR:
        return c ^ s;
    case GPC_UNION:
        return c || s;
    default:
        return c && s;
    }
}

// Grows the strips at an edge on a scanbeam boundary. vclass adds 1 and 2 for filled area below
// the boundary left and right of the edge, 4 and 8 for the same above it. The edges come from left
// to right, so the left edge of a filled run is parked in cf and its class in cft until the edge
// that closes the run arrives; both are references and live on between calls.
void boundary_action(int vclass, edge_node* edge, edge_node*& cf, int& cft, polygon_node** tlist, double xb, double yb)
{
    switch (vclass) {
    case 1:
        if (cf && xb != cf->xb)
            append_vertex(edge, BELOW, RIGHT, xb, yb);
        edge->outp[ABOVE] = nullptr;
        cf = nullptr;
        break;
    case 2:
        append_vertex(edge, BELOW, LEFT, xb, yb);
        edge->outp[ABOVE] = nullptr;
        cf = edge;
        break;
    case 4:
        edge->outp[ABOVE] = strip_above(cf);
        if (cf && xb != cf->xb)
            append_vertex(edge, ABOVE, RIGHT, xb, yb);
        cf = nullptr;
        break;
    case 5:
        edge->outp[ABOVE] = strip_above(cf);
        // Where both sides of a run pass straight through the boundary no vertex is written. When
        // one of them bends here, both chains get a vertex, which keeps them level; in the first
        // branch case 10 has already written the left one.
        if (cft == 10) {
            if (cf && cf->bot.y == yb) {
                append_vertex(edge, BELOW, RIGHT, xb, yb);
            } else if (edge->bot.y == yb) {
                if (cf)
                    append_vertex(cf, BELOW, LEFT, cf->xb, yb);
                append_vertex(edge, BELOW, RIGHT, xb, yb);
            }
        } else {
            append_vertex(edge, BELOW, RIGHT, xb, yb);
            append_vertex(edge, ABOVE, RIGHT, xb, yb);
        }
        cf = nullptr;
        break;
    case 6:
        append_vertex(edge, BELOW, LEFT, xb, yb);
        edge->outp[ABOVE] = strip_above(cf);
        if (cf && xb != cf->xb)
            append_vertex(cf, ABOVE, RIGHT, xb, yb);
        cf = edge;
        break;
    case 7:
    case 13:
        // A left edge that passed straight through has written nothing at this height. Its old
        // strip gets a last left vertex here, and a new strip starts above it.
        if (cft == 10 && cf) {
            if (cf->bot.y != yb)
                append_vertex(cf, BELOW, LEFT, cf->xb, yb);
            start_strip(tlist, cf, cf->xb, yb);
        }
        if (vclass == 7) {
            edge->outp[ABOVE] = strip_above(cf);
            append_vertex(edge, ABOVE, RIGHT, xb, yb);
        } else {
            append_vertex(edge, BELOW, RIGHT, xb, yb);
            edge->outp[ABOVE] = nullptr;
        }
        break;
    case 8:
        start_strip(tlist, edge, xb, yb);
        cf = edge;
        break;
    case 9:
        append_vertex(edge, BELOW, RIGHT, xb, yb);
        edge->outp[ABOVE] = nullptr;
        start_strip(tlist, edge, xb, yb);
        cf = edge;
        break;
    case 10:
        if (edge->bot.y == yb)
            append_vertex(edge, BELOW, LEFT, xb, yb);
        edge->outp[ABOVE] = edge->outp[BELOW];
        cf = edge;
        cft = 10;
        break;
    case 11:
        start_strip(tlist, edge, xb, yb);
        cf = edge;
        cft = 11;
        break;
    case 14:
        append_vertex(edge, BELOW, LEFT, xb, yb);
        edge->outp[ABOVE] = nullptr;
        cft = 14;
        break;
    default:
        break;
    }
}

// At a crossing inside a filled run: e1 continues the strip left of it and
// a new strip starts at e0 for the part right of it.
void open_between(edge_node* l, edge_node* e0, edge_node* e1, edge_node* r, polygon_node** tlist, double ix, double iy,
                  double rx)
{
    // The left neighbour's strip goes on up to e1 and the new one runs from e0 to the right
    // neighbour, so the gap above the crossing lies in neither.
    e1->outp[ABOVE] = strip_above(l);
    append_vertex(e1, ABOVE, RIGHT, ix, iy);
    start_strip(tlist, e0, ix, iy);
    set_strip_above(r, e0->outp[ABOVE]);
    append_vertex(r, ABOVE, RIGHT, rx, iy);
}

// Grows the strips at a crossing, where e0 is the left edge below it and the right one above it.
// vclass has 1 for the wedge between the edges below the crossing, 2 for the one right of them, 4
// for the one left of them and 8 for the one between them above. p and q are read first because
// the cases swap or clear both.
void intersection_action(int vclass, edge_node* e0, edge_node* e1, polygon_node** tlist, double ix, double iy)
{
    polygon_node* p = e0->outp[ABOVE];
    polygon_node* q = e1->outp[ABOVE];
    double lx = 0, rx = 0;
    edge_node* l = nullptr;
    edge_node* r = nullptr;
    // Looked up when a case first needs them and then kept, since the search walks the active list
    // and several cases use one neighbour or none.
    auto left = [&]() { return l ? l : (l = neighbour(e0, true, iy, &lx)); };
    auto right = [&]() { return r ? r : (r = neighbour(e1, false, iy, &rx)); };
    switch (vclass) {
    case 1:
        if (p && q) {
            append_vertex(e0, ABOVE, LEFT, ix, iy);
            e0->outp[ABOVE] = nullptr;
            e1->outp[ABOVE] = nullptr;
        }
        break;
    case 2:
        if (q) {
            right();
            append_vertex(e1, ABOVE, LEFT, ix, iy);
            append_vertex(r, ABOVE, RIGHT, rx, iy);
            e0->outp[ABOVE] = q;
            e1->outp[ABOVE] = nullptr;
        }
        break;
    case 4:
        if (p) {
            left();
            append_vertex(l, ABOVE, LEFT, lx, iy);
            append_vertex(e0, ABOVE, RIGHT, ix, iy);
            e1->outp[ABOVE] = p;
            e0->outp[ABOVE] = nullptr;
        }
        break;
    case 6:
        if (p && q) {
            left();
            right();
            append_vertex(e0, ABOVE, RIGHT, ix, iy);
            append_vertex(e1, ABOVE, LEFT, ix, iy);
            append_vertex(l, ABOVE, LEFT, lx, iy);
            start_strip(tlist, l, lx, iy);
            append_vertex(r, ABOVE, RIGHT, rx, iy);
            open_between(l, e0, e1, r, tlist, ix, iy, rx);
        }
        break;
    case 7:
        // The run splits: its strip ends level with the crossing, and the two parts above, left of
        // e1 and right of e0, get strips of their own.
        left();
        right();
        append_vertex(l, ABOVE, LEFT, lx, iy);
        append_vertex(r, ABOVE, RIGHT, rx, iy);
        start_strip(tlist, l, lx, iy);
        open_between(l, e0, e1, r, tlist, ix, iy, rx);
        break;
    case 8:
        start_strip(tlist, e1, ix, iy);
        e0->outp[ABOVE] = e1->outp[ABOVE];
        break;
    case 9:
        if (p && q) {
            append_vertex(e0, ABOVE, LEFT, ix, iy);
            start_strip(tlist, e1, ix, iy);
            e0->outp[ABOVE] = e1->outp[ABOVE];
        }
        break;
    case 11:
        if (p) {
            right();
            append_vertex(e0, ABOVE, LEFT, ix, iy);
            append_vertex(r, ABOVE, RIGHT, rx, iy);
            e1->outp[ABOVE] = p;
            e0->outp[ABOVE] = nullptr;
        }
        break;
    case 13:
        if (q) {
            left();
            append_vertex(e1, ABOVE, RIGHT, ix, iy);
            append_vertex(l, ABOVE, LEFT, lx, iy);
            e0->outp[ABOVE] = q;
            e1->outp[ABOVE] = nullptr;
        }
        break;
    case 14:
        // The gap between two runs closes: both strips get their last vertices, and one new strip
        // starts at the left neighbour and is shared with the right one.
        if (p && q) {
            left();
            right();
            append_vertex(e0, ABOVE, RIGHT, ix, iy);
            append_vertex(e1, ABOVE, LEFT, ix, iy);
            e0->outp[ABOVE] = nullptr;
            e1->outp[ABOVE] = nullptr;
            append_vertex(l, ABOVE, LEFT, lx, iy);
            start_strip(tlist, l, lx, iy);
            append_vertex(r, ABOVE, RIGHT, rx, iy);
            set_strip_above(r, strip_above(l));
            append_vertex(r, ABOVE, RIGHT, rx, iy);
        }
        break;
    default:
        break;
    }
}

// ---- contour output: one vertex chain per contour, grown at both ends;
// where two contours meet, one is merged into the other.

struct contour_state
{
    polygon_node* list = nullptr;
    // The contour that the last edge left open at this boundary, waiting for the edge that takes
    // it up.
    polygon_node* cf = nullptr;
    // The x of the last vertex noted at this boundary; an equal x means the same point, which is
    // then not written twice.
    double px = 0;
};

void add_local_min(polygon_node** list, edge_node* edge, double x, double y)
{
    polygon_node* p = need<polygon_node>(1);
    vertex_node* v = need<vertex_node>(1);
    v->x = x;
    v->y = y;
    v->next = nullptr;
    p->proxy = p;
    p->active = 1;
    p->hole = 0;
    p->next = *list;
    p->v[LEFT] = v;
    p->v[RIGHT] = v;
    *list = p;
    edge->outp[ABOVE] = p;
}

// Grows the chain at its front. It goes through proxy because p may have been merged into another
// contour whose chain is now the live one; add_right does the same at the back.
void add_left(polygon_node* p, double x, double y)
{
    if (!p)
        return;
    vertex_node* v = need<vertex_node>(1);
    v->x = x;
    v->y = y;
    v->next = p->proxy->v[LEFT];
    p->proxy->v[LEFT] = v;
}

void add_right(polygon_node* p, double x, double y)
{
    if (!p)
        return;
    vertex_node* v = need<vertex_node>(1);
    v->x = x;
    v->y = y;
    v->next = nullptr;
    p->proxy->v[RIGHT]->next = v;
    p->proxy->v[RIGHT] = v;
}

// Joins p's chain to q's; q's contour survives. Joined from the left, the
// survivor is a hole; from the right, an outer contour.
void merge(polygon_node* p, polygon_node* q, polygon_node* list, bool from_left)
{
    if (!p || !q)
        return;
    // Set even when both are one contour: then the chain closes on itself and the flag is all that
    // is left to settle.
    q->proxy->hole = from_left ? 1 : 0;
    if (p->proxy == q->proxy)
        return;
    polygon_node* target = p->proxy;
    if (from_left) {
        target->v[RIGHT]->next = q->proxy->v[LEFT];
        q->proxy->v[LEFT] = target->v[LEFT];
    } else {
        q->proxy->v[RIGHT]->next = target->v[LEFT];
        q->proxy->v[RIGHT] = target->v[RIGHT];
    }
    // Redirects the nodes that led to the absorbed contour, itself included, so one step through
    // proxy is enough everywhere. Active 0 keeps them out of output_contours.
    for (polygon_node* node = list; node; node = node->next) {
        if (node->proxy == target) {
            node->active = 0;
            node->proxy = q->proxy;
        }
    }
}

// The contour counterpart of boundary_action, with the same vclass bits. st.cf holds a contour
// instead of an edge and carries it along a horizontal stretch to the edge at the other end. A
// square's bottom is class 8 at the left corner, which creates the contour, then class 4 at the
// right corner, which adds the second vertex.
void contour_boundary_action(int vclass, edge_node* edge, contour_state& st, double xb, double yb)
{
    polygon_node*& cf = st.cf;
    // At a pointed minimum or maximum both edges have one x, so the second of them adds nothing.
    auto left_once = [&](polygon_node* p) {
        if (xb != st.px) {
            add_left(p, xb, yb);
            st.px = xb;
        }
    };
    auto right_once = [&](polygon_node* p) {
        if (xb != st.px) {
            add_right(p, xb, yb);
            st.px = xb;
        }
    };
    switch (vclass) {
    case 8: // external minimum
    case 7: // internal minimum
        add_local_min(&st.list, edge, xb, yb);
        st.px = xb;
        cf = edge->outp[ABOVE];
        break;
    case 4: // external right
        right_once(cf);
        edge->outp[ABOVE] = cf;
        cf = nullptr;
        break;
    case 2: // external left
        add_left(edge->outp[BELOW], xb, yb);
        st.px = xb;
        cf = edge->outp[BELOW];
        break;
    case 1: // external maximum
        left_once(cf);
        merge(cf, edge->outp[BELOW], st.list, false);
        cf = nullptr;
        break;
    case 11: // internal left
        left_once(cf);
        edge->outp[ABOVE] = cf;
        cf = nullptr;
        break;
    case 13: // internal right
        add_right(edge->outp[BELOW], xb, yb);
        st.px = xb;
        cf = edge->outp[BELOW];
        edge->outp[BELOW] = nullptr;
        break;
    case 14: // internal maximum
        right_once(cf);
        merge(cf, edge->outp[BELOW], st.list, true);
        cf = nullptr;
        edge->outp[BELOW] = nullptr;
        break;
    case 6: // internal maximum and minimum
        right_once(cf);
        merge(cf, edge->outp[BELOW], st.list, true);
        edge->outp[BELOW] = nullptr;
        add_local_min(&st.list, edge, xb, yb);
        cf = edge->outp[ABOVE];
        break;
    case 9: // external maximum and minimum
        left_once(cf);
        merge(cf, edge->outp[BELOW], st.list, false);
        edge->outp[BELOW] = nullptr;
        add_local_min(&st.list, edge, xb, yb);
        cf = edge->outp[ABOVE];
        break;
    case 10: // left edge
        if (edge->bot.y == yb)
            add_left(edge->outp[BELOW], xb, yb);
        edge->outp[ABOVE] = edge->outp[BELOW];
        st.px = xb;
        break;
    case 5: // right edge
        if (edge->bot.y == yb)
            add_right(edge->outp[BELOW], xb, yb);
        edge->outp[ABOVE] = edge->outp[BELOW];
        st.px = xb;
        break;
    default:
        break;
    }
}

void contour_intersection_action(int vclass, edge_node* e0, edge_node* e1, contour_state& st, double ix, double iy)
{
    polygon_node* p = e0->outp[ABOVE];
    polygon_node* q = e1->outp[ABOVE];
    switch (vclass) {
    case 8:
    case 7:
        add_local_min(&st.list, e0, ix, iy);
        e1->outp[ABOVE] = e0->outp[ABOVE];
        break;
    case 4:
    case 11:
        if (p) {
            vclass == 4 ? add_right(p, ix, iy) : add_left(p, ix, iy);
            e1->outp[ABOVE] = p;
            e0->outp[ABOVE] = nullptr;
        }
        break;
    case 2:
    case 13:
        if (q) {
            vclass == 2 ? add_left(q, ix, iy) : add_right(q, ix, iy);
            e0->outp[ABOVE] = q;
            e1->outp[ABOVE] = nullptr;
        }
        break;
    case 1:
    case 14:
        if (p && q) {
            vclass == 1 ? add_left(p, ix, iy) : add_right(p, ix, iy);
            merge(p, q, st.list, vclass == 14);
            e0->outp[ABOVE] = nullptr;
            e1->outp[ABOVE] = nullptr;
        }
        break;
    case 6:
    case 9:
        if (p && q) {
            vclass == 9 ? add_left(p, ix, iy) : add_right(p, ix, iy);
            merge(p, q, st.list, vclass == 6);
            add_local_min(&st.list, e0, ix, iy);
            e1->outp[ABOVE] = e0->outp[ABOVE];
        }
        break;
    default:
        break;
    }
}

// Counts first, so that the arrays can be taken in their exact size. Contours with fewer than
// three vertices enclose nothing and are dropped by setting active to 0. Nodes still active are
// their own proxy, so no chain is written twice.
void output_contours(polygon_node* list, gpc_polygon* result)
{
    int count = 0;
    for (polygon_node* p = list; p; p = p->next) {
        if (!p->active)
            continue;
        int n = 0;
        for (const vertex_node* v = p->proxy->v[LEFT]; v; v = v->next)
            ++n;
        p->active = n > 2 ? n : 0;
        count += n > 2;
    }
    if (count == 0)
        return;
    int* holes = need<int>(static_cast<std::size_t>(count));
    gpc_vertex_list* contours = need<gpc_vertex_list>(static_cast<std::size_t>(count));
    int c = 0;
    for (polygon_node* p = list; p; p = p->next) {
        if (!p->active)
            continue;
        holes[c] = p->proxy->hole;
        gpc_vertex* out = need<gpc_vertex>(static_cast<std::size_t>(p->active));
        // The chain is written from the last slot back to the first.
        int v = p->active - 1;
        for (const vertex_node* vn = p->proxy->v[LEFT]; vn && v >= 0; vn = vn->next, --v) {
            out[v].x = static_cast<float>(vn->x);
            out[v].y = static_cast<float>(vn->y);
        }
        contours[c].num_vertices = p->active;
        contours[c].vertex = out;
        ++c;
    }
    result->num_contours = count;
    result->hole = holes;
    result->contour = contours;
}

// A NaN compares false with everything, which would break the orders the sweep depends on, so such
// input is turned away beforehand.
bool finite_polygon(const gpc_polygon* p)
{
    for (int c = 0; c < p->num_contours; ++c)
        for (int v = 0; v < p->contour[c].num_vertices; ++v)
            if (!std::isfinite(p->contour[c].vertex[v].x) || !std::isfinite(p->contour[c].vertex[v].y))
                return false;
    return true;
}

// A jump can come after minimax_test negated counts and before build_lmt put them back; this puts
// them back instead.
void restore_counts(gpc_polygon* p)
{
    for (int c = 0; c < p->num_contours; ++c)
        if (p->contour[c].num_vertices < 0)
            p->contour[c].num_vertices = -p->contour[c].num_vertices;
}

// Strips into `result`, or closed contours into `contours` when it is set.
void sweep(gpc_op op, gpc_polygon* subj, gpc_polygon* clip, gpc_tristrip* result, gpc_polygon* contours)
{
    if ((op == GPC_DIFF || op == GPC_INT) && subj->num_contours > 0 && clip->num_contours > 0)
        minimax_test(subj, clip, op);

    lmt_node* lmt = nullptr;
    sb_tree* sbtree = nullptr;
    int sbt_entries = 0;
    int edge_total = 0;
    if (subj->num_contours > 0) {
        build_lmt(&lmt, &sbtree, &sbt_entries, subj, SUBJ, op);
        // Read after build_lmt, which has made negated counts positive again. The sum is an upper
        // bound for the edges in the active list and later exposes a list that runs in a circle.
        for (int c = 0; c < subj->num_contours; ++c)
            edge_total += subj->contour[c].num_vertices;
    }
    if (clip->num_contours > 0) {
        build_lmt(&lmt, &sbtree, &sbt_entries, clip, CLIP, op);
        for (int c = 0; c < clip->num_contours; ++c)
            edge_total += clip->contour[c].num_vertices;
    }
    if (!lmt)
        return;

    double* sbt = need<double>(static_cast<std::size_t>(sbt_entries));
    int filled = 0;
    build_sbt(&filled, sbt, sbtree);
    free_sbtree(&sbtree);

    // The sweep starts outside both polygons. For a difference the clip starts at RIGHT, that is
    // inside, so the area outside the clip counts as filled and the and in combine gives subject
    // without clip.
    int parity[2] = {op == GPC_DIFF ? RIGHT : LEFT, LEFT};
    lmt_node* local_min = lmt;
    edge_node* aet = nullptr;
    polygon_node* tlist = nullptr;
    edge_node* cf = nullptr;
    int cft = 0;
    contour_state cs;
    double yt = 0, dy = 0;

    for (int scanbeam = 0; scanbeam < sbt_entries;) {
        const double yb = sbt[scanbeam++];
        if (scanbeam < sbt_entries) {
            yt = sbt[scanbeam];
            dy = yt - yb;
        }

        // An exact comparison works because both heights are copies of the same vertex values.
        if (local_min && local_min->y == yb) {
            for (edge_node* edge = local_min->first_bound; edge; edge = edge->next_bound)
                add_edge_to_aet(&aet, edge);
            local_min = local_min->next;
        }
        if (!aet)
            continue;

        // Bundle coincident edges above the boundary.
        edge_node* e0 = aet;
        aet->bundle[ABOVE][aet->type] = aet->top.y != yb;
        aet->bundle[ABOVE][!aet->type] = 0;
        aet->bstate[ABOVE] = UNBUNDLED;
        int steps = 0;
        for (edge_node* next_edge = aet->next; next_edge; next_edge = next_edge->next) {
            // More steps than there are edges means the links form a circle. The clip is given up
            // through the same jump as for a full arena, so sweep has to run under guarded_sweep.
            if (++steps > edge_total)
                std::longjmp(*s_overflow_jump, 1);
            const int t = next_edge->type;
            next_edge->bundle[ABOVE][t] = next_edge->top.y != yb;
            next_edge->bundle[ABOVE][!t] = 0;
            next_edge->bstate[ABOVE] = UNBUNDLED;
            if (next_edge->bundle[ABOVE][t]) {
                if (eq(e0->xb, next_edge->xb) && eq(e0->dx, next_edge->dx) && e0->top.y != yb) {
                    // Edges of one polygon on top of each other cancel: 1 ^ 1 is 0, as crossing
                    // both leaves the parity as it was. The other polygon's bit is carried over,
                    // so the head stands for the whole bundle.
                    next_edge->bundle[ABOVE][t] ^= e0->bundle[ABOVE][t];
                    next_edge->bundle[ABOVE][!t] = e0->bundle[ABOVE][!t];
                    next_edge->bstate[ABOVE] = BUNDLE_HEAD;
                    e0->bundle[ABOVE][CLIP] = 0;
                    e0->bundle[ABOVE][SUBJ] = 0;
                    e0->bstate[ABOVE] = BUNDLE_TAIL;
                }
                e0 = next_edge;
            }
        }

        int horiz[2] = {NH, NH};
        cs.px = -DBL_MAX;
        for (edge_node* edge = aet; edge; edge = edge->next) {
            int exists[2];
            // 1 for an edge above the boundary, 2 for one below, 3 for both; 0 leaves the
            // polygon's parity and horizontal state alone.
            exists[CLIP] = edge->bundle[ABOVE][CLIP] + (edge->bundle[BELOW][CLIP] << 1);
            exists[SUBJ] = edge->bundle[ABOVE][SUBJ] + (edge->bundle[BELOW][SUBJ] << 1);
            if (!exists[CLIP] && !exists[SUBJ])
                continue;
            edge->bside[CLIP] = parity[CLIP];
            edge->bside[SUBJ] = parity[SUBJ];
            const int pc = parity[CLIP], ps = parity[SUBJ];
            const int hc = horiz[CLIP] != NH, hs = horiz[SUBJ] != NH;
            const int ac = edge->bundle[ABOVE][CLIP], as = edge->bundle[ABOVE][SUBJ];
            const int bc = edge->bundle[BELOW][CLIP], bs = edge->bundle[BELOW][SUBJ];
            // A clip edge shapes a union where it lies outside the subject or along a horizontal
            // subject edge, and the same with the roles swapped; the default case asks for inside
            // instead. Where both polygons have an edge, it counts if their parities agree.
            int contributing;
            switch (op) {
            case GPC_XOR:
                contributing = exists[CLIP] || exists[SUBJ];
                break;
            case GPC_UNION:
                contributing = (exists[CLIP] && (!ps || hs)) || (exists[SUBJ] && (!pc || hc)) ||
                               (exists[CLIP] && exists[SUBJ] && pc == ps);
                break;
            default:
                contributing = (exists[CLIP] && (ps || hs)) || (exists[SUBJ] && (pc || hc)) ||
                               (exists[CLIP] && exists[SUBJ] && pc == ps);
                break;
            }
            // pc and ps describe the area just left of the edge above yb. ac and as cross the edge
            // to its right side; a horizontal edge in progress means the area below differs, hence
            // the flips by hc and hs; bc and bs then cross the edge below.
            const int br = combine(op, pc, ps);
            const int bl = combine(op, pc ^ ac, ps ^ as);
            const int tr = combine(op, pc ^ hc, ps ^ hs);
            const int tl = combine(op, pc ^ hc ^ bc, ps ^ hs ^ bs);

            parity[CLIP] ^= ac;
            parity[SUBJ] ^= as;
            // The column is two per kind of edge plus the parity after the flip. An edge that
            // exists just above (1) and enters the polygon (parity 1) reads column 1, which takes
            // NH to TH.
            if (exists[CLIP])
                horiz[CLIP] = next_h_state[horiz[CLIP]][((exists[CLIP] - 1) << 1) + parity[CLIP]];
            if (exists[SUBJ])
                horiz[SUBJ] = next_h_state[horiz[SUBJ]][((exists[SUBJ] - 1) << 1) + parity[SUBJ]];

            if (contributing) {
                // A left edge of a lone subject in a union, running through yb, has area on its
                // right below and above: tl gives 2, bl gives 8, class 10.
                const int vclass = tr + (tl << 1) + (br << 2) + (bl << 3);
                if (contours)
                    contour_boundary_action(vclass, edge, cs, edge->xb, yb);
                else
                    boundary_action(vclass, edge, cf, cft, &tlist, edge->xb, yb);
            }
        }

        // Edges ending at this boundary leave the list.
        for (edge_node* edge = aet; edge; edge = edge->next) {
            // Edges with a successor were replaced at the end of the beam below, so those that end
            // here are the last of their bounds. They stayed until now because their lower half
            // took part in the classes above.
            if (edge->top.y == yb) {
                edge_node* prev_edge = edge->prev;
                edge_node* next_edge = edge->next;
                if (prev_edge)
                    prev_edge->next = next_edge;
                else
                    aet = next_edge;
                if (next_edge)
                    next_edge->prev = prev_edge;
                if (edge->bstate[BELOW] == BUNDLE_HEAD && prev_edge && prev_edge->bstate[BELOW] == BUNDLE_TAIL) {
                    prev_edge->outp[BELOW] = edge->outp[BELOW];
                    prev_edge->bstate[BELOW] = UNBUNDLED;
                    if (prev_edge->prev && prev_edge->prev->bstate[BELOW] == BUNDLE_TAIL)
                        prev_edge->bstate[BELOW] = BUNDLE_HEAD;
                }
            } else if (edge->top.y == yt) {
                // The exact end point is taken when the edge ends at yt; interpolating could miss
                // it by a rounding error.
                edge->xt = edge->top.x;
            } else {
                edge->xt = edge->bot.x + edge->dx * (yt - edge->bot.y);
            }
        }

        if (scanbeam >= sbt_entries)
            break;

        for (it_node* in = build_intersection_table(aet, dy); in; in = in->next) {
            edge_node* a = in->ie[0];
            edge_node* b = in->ie[1];
            if ((a->bundle[ABOVE][CLIP] || a->bundle[ABOVE][SUBJ]) &&
                (b->bundle[ABOVE][CLIP] || b->bundle[ABOVE][SUBJ])) {
                // Whether the wedge between a and b just below the crossing is in polygon k: yes
                // if a was met from outside or b from inside; when neither belongs to k, the side
                // flags of both decide.
                int inside[2];
                for (int k = CLIP; k <= SUBJ; ++k)
                    inside[k] = (a->bundle[ABOVE][k] && !a->bside[k]) || (b->bundle[ABOVE][k] && b->bside[k]) ||
                                (!a->bundle[ABOVE][k] && !b->bundle[ABOVE][k] && a->bside[k] && b->bside[k]);
                const int ic = inside[CLIP], is = inside[SUBJ];
                const int a0c = a->bundle[ABOVE][CLIP], a0s = a->bundle[ABOVE][SUBJ];
                const int a1c = b->bundle[ABOVE][CLIP], a1s = b->bundle[ABOVE][SUBJ];
                // tr is that wedge; crossing b gives the area to the right, crossing a the area to
                // the left, and crossing both gives the wedge above.
                const int tr = combine(op, ic, is);
                const int tl = combine(op, ic ^ a1c, is ^ a1s);
                const int br = combine(op, ic ^ a0c, is ^ a0s);
                const int bl = combine(op, ic ^ a1c ^ a0c, is ^ a1s ^ a0s);
                const int vclass = tr + (tl << 1) + (br << 2) + (bl << 3);
                if (contours)
                    contour_intersection_action(vclass, a, b, cs, in->point.x, in->point.y + yb);
                else
                    intersection_action(vclass, a, b, &tlist, in->point.x, in->point.y + yb);
            }

            if (a->bundle[ABOVE][CLIP])
                b->bside[CLIP] = !b->bside[CLIP];
            if (b->bundle[ABOVE][CLIP])
                a->bside[CLIP] = !a->bside[CLIP];
            if (a->bundle[ABOVE][SUBJ])
                b->bside[SUBJ] = !b->bside[SUBJ];
            if (b->bundle[ABOVE][SUBJ])
                a->bside[SUBJ] = !a->bside[SUBJ];

            // The two bundles change places in the list.
            edge_node* prev_edge = a->prev;
            edge_node* next_edge = b->next;
            if (!a->next)
                continue;
            // The tails of a's bundle stand before it and have to move along, so the walk goes
            // back to the last edge that is not one of them.
            if (a->bstate[ABOVE] == BUNDLE_HEAD) {
                while (prev_edge) {
                    prev_edge = prev_edge->prev;
                    if (prev_edge && (prev_edge->bundle[ABOVE][CLIP] || prev_edge->bundle[ABOVE][SUBJ] ||
                                      prev_edge->bstate[ABOVE] == BUNDLE_HEAD))
                        break;
                }
            }
            // Where crossings at (nearly) one point came in another order, b
            // may already stand right before a's bundle: the pair is crossed
            // already, and relinking it would tie a into a loop of its own.
            if (prev_edge == b)
                continue;
            if (next_edge)
                next_edge->prev = a;
            // b's bundle, from a->next to b, is put before a's bundle. a->next is overwritten last
            // because it marks the start of b's bundle until then.
            if (!prev_edge) {
                b->next = aet;
                aet = a->next;
            } else {
                b->next = prev_edge->next;
                prev_edge->next = a->next;
            }
            a->next->prev = prev_edge;
            if (b->next)
                b->next->prev = b;
            a->next = next_edge;
        }

        // Prepare the next scanbeam.
        steps = 0;
        for (edge_node *edge = aet, *next_edge; edge; edge = next_edge) {
            if (++steps > edge_total + 1)
                std::longjmp(*s_overflow_jump, 1);
            next_edge = edge->next;
            edge_node* succ_edge = edge->succ;
            if (edge->top.y == yt && succ_edge) {
                // The next edge of the bound takes over the place in the list, and what was above
                // becomes below. Its xb needs no update: fill_bound set it to its bottom point,
                // which lies at yt.
                succ_edge->outp[BELOW] = edge->outp[ABOVE];
                succ_edge->bstate[BELOW] = edge->bstate[ABOVE];
                succ_edge->bundle[BELOW][CLIP] = edge->bundle[ABOVE][CLIP];
                succ_edge->bundle[BELOW][SUBJ] = edge->bundle[ABOVE][SUBJ];
                edge_node* prev_edge = edge->prev;
                if (prev_edge)
                    prev_edge->next = succ_edge;
                else
                    aet = succ_edge;
                if (next_edge)
                    next_edge->prev = succ_edge;
                succ_edge->prev = prev_edge;
                succ_edge->next = next_edge;
            } else {
                edge->outp[BELOW] = edge->outp[ABOVE];
                edge->bstate[BELOW] = edge->bstate[ABOVE];
                edge->bundle[BELOW][CLIP] = edge->bundle[ABOVE][CLIP];
                edge->bundle[BELOW][SUBJ] = edge->bundle[ABOVE][SUBJ];
                edge->xb = edge->xt;
            }
            edge->outp[ABOVE] = nullptr;
        }
    }

    if (contours) {
        output_contours(cs.list, contours);
        return;
    }

    // Strips of at least three vertices, left and right chains interleaved.
    int count = 0;
    for (polygon_node* t = tlist; t; t = t->next)
        if (t->active > 2)
            ++count;
    if (count == 0)
        return;
    gpc_vertex_list* strips = need<gpc_vertex_list>(static_cast<std::size_t>(count));
    int s = 0;
    for (polygon_node* t = tlist; t; t = t->next) {
        if (t->active <= 2)
            continue;
        gpc_vertex* out = need<gpc_vertex>(static_cast<std::size_t>(t->active));
        int v = 0;
        const vertex_node* lt = t->v[LEFT];
        const vertex_node* rt = t->v[RIGHT];
        // Left and right take turns, so left vertices a, c and right vertices b, d give a, b, c, d
        // with the triangles abc and bcd. When one chain runs out, the rest of the other follows.
        while ((lt || rt) && v < t->active) {
            if (lt) {
                out[v].x = static_cast<float>(lt->x);
                out[v].y = static_cast<float>(lt->y);
                ++v;
                lt = lt->next;
            }
            if (rt && v < t->active) {
                out[v].x = static_cast<float>(rt->x);
                out[v].y = static_cast<float>(rt->y);
                ++v;
                rt = rt->next;
            }
        }
        strips[s].num_vertices = v;
        strips[s].vertex = out;
        ++s;
    }
    result->num_strips = count;
    result->strip = strips;
}
// False when the arena ran out. Nothing read after the jump lives in this
// frame.
bool guarded_sweep(gpc_op op, gpc_polygon* subj, gpc_polygon* clip, gpc_tristrip* result, gpc_polygon* contours)
{
    // outer is set before setjmp and not changed later, so it still has its value after a jump. It
    // is put back on both ways out, because jump dies with this frame.
    std::jmp_buf jump;
    std::jmp_buf* const outer = s_overflow_jump;
    s_overflow_jump = &jump;
    if (setjmp(jump) == 0) {
        sweep(op, subj, clip, result, contours);
        s_overflow_jump = outer;
        return true;
    }
    s_overflow_jump = outer;
    return false;
}
// Convex polygons of up to this many vertices are intersected directly.
constexpr int k_convex_limit = 16;

// +1 or -1 when the contour is strictly convex: it turns the same way at
// every vertex and goes round only once (its edges change horizontal
// direction twice; a star turns one way throughout but winds more often),
// else 0.
int convex_turn(const gpc_vertex_list& c)
{
    // A square's edges go right, then left: one change inside the loop and one on the way back to
    // the first edge make 2. Vertical edges have direction 0 and are ignored.
    const int n = c.num_vertices;
    if (n < 3 || n > k_convex_limit)
        return 0;
    int turn = 0;
    int first_dir = 0, last_dir = 0, dir_changes = 0;
    for (int i = 0; i < n; ++i) {
        const gpc_vertex& a = c.vertex[i];
        const gpc_vertex& b = c.vertex[(i + 1) % n];
        const gpc_vertex& d = c.vertex[(i + 2) % n];
        const double cross = (static_cast<double>(b.x) - a.x) * (static_cast<double>(d.y) - b.y) -
                             (static_cast<double>(b.y) - a.y) * (static_cast<double>(d.x) - b.x);
        const int t = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
        if (t == 0 || (turn != 0 && t != turn))
            return 0;
        turn = t;
        const int dir = b.x > a.x ? 1 : (b.x < a.x ? -1 : 0);
        if (dir != 0) {
            if (first_dir == 0)
                first_dir = dir;
            else if (dir != last_dir)
                ++dir_changes;
            last_dir = dir;
        }
    }
    if (last_dir != first_dir)
        ++dir_changes;
    return dir_changes == 2 ? turn : 0;
}

// The intersection of two strictly convex contours, cut edge by edge
// (Sutherland-Hodgman) in double precision and handed out as one strip
// zigzagging across the convex result; no strip when it has no area. The
// nested masks clip triangle against triangle, where the sweep's set-up
// would dwarf the work. False when the inputs are not two such contours.
bool convex_intersection(gpc_polygon* subj, gpc_polygon* clip, gpc_tristrip* result)
{
    if (subj->num_contours != 1 || clip->num_contours != 1 || (subj->hole && subj->hole[0]) ||
        (clip->hole && clip->hole[0]))
        return false;
    const gpc_vertex_list& sc = subj->contour[0];
    const gpc_vertex_list& cc = clip->contour[0];
    if (convex_turn(sc) == 0)
        return false;
    // Used as the sign of side below, so that inside is positive for either winding of the clip.
    const int turn = convex_turn(cc);
    if (turn == 0)
        return false;
    // Every clip edge adds at most one vertex.
    double buffers[2][2 * (2 * k_convex_limit + 1)];
    // With 16 subject vertices and 16 clip edges at most 32 points arise, and each buffer has room
    // for 33. Input and output trade places after each clip edge.
    double* in = buffers[0];
    double* out = buffers[1];
    int n = sc.num_vertices;
    for (int i = 0; i < n; ++i) {
        in[2 * i] = sc.vertex[i].x;
        in[2 * i + 1] = sc.vertex[i].y;
    }
    for (int e = 0; e < cc.num_vertices && n > 0; ++e) {
        const double ax = cc.vertex[e].x, ay = cc.vertex[e].y;
        const double bx = cc.vertex[(e + 1) % cc.num_vertices].x, by = cc.vertex[(e + 1) % cc.num_vertices].y;
        auto side = [&](const double* p) { return turn * ((bx - ax) * (p[1] - ay) - (by - ay) * (p[0] - ax)); };
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const double* p = in + 2 * i;
            const double* q = in + 2 * ((i + 1) % n);
            const double sp = side(p), sq = side(q);
            // A point on the cutting line counts as inside and is kept here; the crossing test
            // below is strict, so the point is not written a second time.
            if (sp >= 0) {
                out[2 * m] = p[0];
                out[2 * m + 1] = p[1];
                ++m;
            }
            if ((sp > 0 && sq < 0) || (sp < 0 && sq > 0)) {
                // The share of the way from p to q where the side value reaches 0: with 3 and -1
                // it is 3 / 4.
                const double t = sp / (sp - sq);
                out[2 * m] = p[0] + t * (q[0] - p[0]);
                out[2 * m + 1] = p[1] + t * (q[1] - p[1]);
                ++m;
            }
        }
        std::swap(in, out);
        n = m;
    }
    double twice_area = 0;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        twice_area += in[2 * i] * in[2 * j + 1] - in[2 * j] * in[2 * i + 1];
    }
    // True with no strip means handled and empty; false would send the pair through the sweep as
    // well.
    if (n < 3 || twice_area == 0)
        return true;
    gpc_vertex_list* strip = take<gpc_vertex_list>(1);
    gpc_vertex* v = take<gpc_vertex>(static_cast<std::size_t>(n));
    if (!strip || !v)
        return true;
    // 0, 1, n-1, 2, n-2, ...: each triangle lies inside the convex result.
    for (int k = 0, lo = 1, hi = n - 1; k < n; ++k) {
        // Five vertices come out in the order 0, 1, 4, 2, 3.
        const int i = k == 0 ? 0 : (k % 2 ? lo++ : hi--);
        v[k] = gpc_vertex{static_cast<float>(in[2 * i]), static_cast<float>(in[2 * i + 1])};
    }
    strip->num_vertices = n;
    strip->vertex = v;
    result->num_strips = 1;
    result->strip = strip;
    return true;
}

// One clip, into strips or (when `contours` is set) into contours.
void clip_polygons(gpc_op op, gpc_polygon* subj, gpc_polygon* clip, gpc_tristrip* result, gpc_polygon* contours)
{
    result->num_strips = 0;
    result->strip = nullptr;
    if (contours) {
        contours->num_contours = 0;
        contours->hole = nullptr;
        contours->contour = nullptr;
    }
    const bool no_subj = subj->num_contours <= 0;
    const bool no_clip = clip->num_contours <= 0;
    // A union or exclusive or with one side empty goes on, and so does a difference without a
    // clip, since the other polygon still has to be turned into strips or contours.
    if ((no_subj && no_clip) || (no_subj && (op == GPC_DIFF || op == GPC_INT)) || (no_clip && op == GPC_INT))
        return;
    if (!finite_polygon(subj) || !finite_polygon(clip))
        return;
    if (op == GPC_INT && !contours && convex_intersection(subj, clip, result))
        return;
    // The sweep reads the counts as signed; empty polygons join as none.
    gpc_polygon empty = {0, nullptr, nullptr};
    gpc_polygon* s = no_subj ? &empty : subj;
    gpc_polygon* c = no_clip ? &empty : clip;
    if (!guarded_sweep(op, s, c, result, contours)) {
        result->num_strips = 0;
        result->strip = nullptr;
        if (contours) {
            contours->num_contours = 0;
            contours->hole = nullptr;
            contours->contour = nullptr;
        }
        restore_counts(s);
        restore_counts(c);
    }
}
} // namespace

void* gpc_alloc(std::size_t n)
{
    const std::size_t align = alignof(std::max_align_t);
    if (n == 0)
        return nullptr;
    const std::size_t start = (s_gpc_stack_offset + align - 1) / align * align;
    // Compared against what is left, rather than start + n against the size, because that sum
    // could wrap for a huge n. The first test keeps the subtraction from wrapping.
    if (start > GPC_STACK_HEAP_SIZE || n > GPC_STACK_HEAP_SIZE - start)
        return nullptr;
    s_gpc_stack_offset = start + n;
    return s_gpc_stack_heap + start;
}

void gpc_reset()
{
    // Blocks handed out before, results and polygons included, may be overwritten by later
    // allocations, so they must not be used after this.
    s_gpc_stack_offset = 0;
}

void gpc_tristrip_clip(gpc_op op, gpc_polygon* subj, gpc_polygon* clip, gpc_tristrip* result)
{
    clip_polygons(op, subj, clip, result, nullptr);
}

void gpc_polygon_clip(gpc_op op, gpc_polygon* subj, gpc_polygon* clip, gpc_polygon* result)
{
    gpc_tristrip unused;
    clip_polygons(op, subj, clip, &unused, result);
}

void gpc_polygon_to_tristrip(gpc_polygon* polygon, gpc_tristrip* result)
{
    // Subtracting an empty clip leaves the area as it is, and the sweep hands it out in strips.
    gpc_polygon empty = {0, nullptr, nullptr};
    gpc_tristrip_clip(GPC_DIFF, polygon, &empty, result);
}

// Builds larger hole and contour arrays in the arena and copies the old entries; the old arrays
// stay taken until gpc_reset. The new contour's vertices are copied, while earlier contours keep
// their vertex arrays.
void gpc_add_contour(gpc_polygon* polygon, gpc_vertex_list* contour, int hole)
{
    const int n = polygon->num_contours < 0 ? 0 : polygon->num_contours;
    const int nv = contour->num_vertices < 0 ? 0 : contour->num_vertices;
    const std::size_t before = s_gpc_stack_offset;
    int* holes = take<int>(static_cast<std::size_t>(n) + 1);
    gpc_vertex_list* contours = take<gpc_vertex_list>(static_cast<std::size_t>(n) + 1);
    gpc_vertex* vertices = take<gpc_vertex>(static_cast<std::size_t>(nv));
    // Null vertices are normal for an empty contour. On a full arena the offset goes back and the
    // polygon stays as it was; the caller is not told.
    if (!holes || !contours || (nv > 0 && !vertices)) {
        s_gpc_stack_offset = before;
        return;
    }
    for (int i = 0; i < n; ++i) {
        holes[i] = polygon->hole[i];
        contours[i] = polygon->contour[i];
    }
    holes[n] = hole;
    contours[n].num_vertices = nv;
    contours[n].vertex = nv > 0 ? vertices : nullptr;
    for (int i = 0; i < nv; ++i)
        vertices[i] = contour->vertex[i];
    polygon->num_contours = n + 1;
    polygon->hole = holes;
    polygon->contour = contours;
}

// Clears the pointers and the count; the memory itself comes back with gpc_reset.
void gpc_free_polygon(gpc_polygon* polygon)
{
    for (int c = 0; c < polygon->num_contours; ++c)
        polygon->contour[c].vertex = nullptr;
    polygon->hole = nullptr;
    polygon->contour = nullptr;
    polygon->num_contours = 0;
}

void gpc_free_tristrip(gpc_tristrip* tristrip)
{
    for (int s = 0; s < tristrip->num_strips; ++s)
        tristrip->strip[s].vertex = nullptr;
    tristrip->strip = nullptr;
    tristrip->num_strips = 0;
}

// Reads a contour count, then for each contour its vertex count, the hole flag if asked for, and
// the vertices. The polygon stays empty until all of it has been read, so a failure leaves no
// half-filled one.
bool gpc_read_polygon(std::FILE* fp, int read_hole_flags, gpc_polygon* polygon)
{
    polygon->num_contours = 0;
    polygon->hole = nullptr;
    polygon->contour = nullptr;
    int count;
    if (std::fscanf(fp, "%d", &count) != 1 || count < 0)
        return false;
    // Failures from here on rewind the arena to this point, giving back the arrays taken so far.
    const std::size_t before = s_gpc_stack_offset;
    int* holes = take<int>(static_cast<std::size_t>(count));
    gpc_vertex_list* contours = take<gpc_vertex_list>(static_cast<std::size_t>(count));
    if (count > 0 && (!holes || !contours)) {
        s_gpc_stack_offset = before;
        return false;
    }
    for (int c = 0; c < count; ++c) {
        int nv, hole = 0;
        if (std::fscanf(fp, "%d", &nv) != 1 || nv < 0 || (read_hole_flags && std::fscanf(fp, "%d", &hole) != 1)) {
            s_gpc_stack_offset = before;
            return false;
        }
        gpc_vertex* vertices = take<gpc_vertex>(static_cast<std::size_t>(nv));
        if (nv > 0 && !vertices) {
            s_gpc_stack_offset = before;
            return false;
        }
        for (int v = 0; v < nv; ++v) {
            double x, y;
            if (std::fscanf(fp, "%lf %lf", &x, &y) != 2) {
                s_gpc_stack_offset = before;
                return false;
            }
            vertices[v].x = static_cast<float>(x);
            vertices[v].y = static_cast<float>(y);
        }
        holes[c] = hole;
        contours[c].num_vertices = nv;
        contours[c].vertex = nv > 0 ? vertices : nullptr;
    }
    polygon->num_contours = count;
    polygon->hole = count > 0 ? holes : nullptr;
    polygon->contour = count > 0 ? contours : nullptr;
    return true;
}

void gpc_write_polygon(std::FILE* fp, int write_hole_flags, const gpc_polygon* polygon)
{
    // Writes the layout gpc_read_polygon expects. Both need the same choice about hole flags, or
    // the numbers are read in the wrong places.
    std::fprintf(fp, "%d\n", polygon->num_contours);
    for (int c = 0; c < polygon->num_contours; ++c) {
        std::fprintf(fp, "%d\n", polygon->contour[c].num_vertices);
        if (write_hole_flags)
            std::fprintf(fp, "%d\n", polygon->hole[c]);
        for (int v = 0; v < polygon->contour[c].num_vertices; ++v)
            std::fprintf(fp, "% .*lf % .*lf\n", DBL_DIG, static_cast<double>(polygon->contour[c].vertex[v].x), DBL_DIG,
                         static_cast<double>(polygon->contour[c].vertex[v].y));
    }
}
} // namespace kxswf
