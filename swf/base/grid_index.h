#ifndef KXSWF_GRID_INDEX_H_INCLUDED
#define KXSWF_GRID_INDEX_H_INCLUDED

// Uniform-grid spatial indexes over a 2-D bounding box: points with a payload
// (filed in one cell each) and boxes with a payload (filed in every cell their
// box overlaps, reported once per query thanks to a query stamp).

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "container.h"
#include "kx_alloc.h"
#include "vdrTypes.h"

namespace kxswf
{
template <class T>
struct index_point
{
    index_point() : x(0), y(0) {}
    index_point(T x_, T y_) : x(x_), y(y_) {}

    bool operator==(const index_point& p) const { return x == p.x && y == p.y; }
    bool operator!=(const index_point& p) const { return !(*this == p); }

    T x;
    T y;
};

template <class T>
struct index_box
{
    index_box() {}
    explicit index_box(const index_point<T>& p) : min(p), max(p) {}
    index_box(const index_point<T>& lo, const index_point<T>& hi) : min(lo), max(hi) {}

    T get_width() const { return max.x - min.x; }
    T get_height() const { return max.y - min.y; }

    void expand_to_enclose(const index_point<T>& p)
    {
        if (p.x < min.x)
            min.x = p.x;
        if (p.y < min.y)
            min.y = p.y;
        if (p.x > max.x)
            max.x = p.x;
        if (p.y > max.y)
            max.y = p.y;
    }

    //! Inclusive on all four sides.
    bool contains_point(const index_point<T>& p) const
    {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }

    index_point<T> min;
    index_point<T> max;
};

namespace grid_detail
{
//! Cell of one coordinate along an axis of `cells` cells over [lo, hi],
//! clamped into the grid. Integer coordinates use 64-bit intermediates so
//! that wide extents cannot overflow.
// Forced inline: every grid query maps its corners through it, and a call
// costs more than the mapping.
template <class T>
__attribute__((always_inline)) inline int32_t cell_of(T v, T lo, T hi, int32_t cells)
{
    int32_t i;
    if (!(hi > lo)) {
        // Zero extent: the bound itself and below map to cell 0.
        i = v > lo ? cells - 1 : 0;
    } else if constexpr (std::is_floating_point<T>::value) {
        const float q = static_cast<float>(v - lo) * static_cast<float>(cells) / static_cast<float>(hi - lo);
        // The saturating conversion and the clamp below in one: NaN and
        // anything below 1 give cell 0.
        if (!(q >= 1.0f))
            return 0;
        return q >= static_cast<float>(cells) ? cells - 1 : static_cast<int32_t>(q);
    } else {
        const int64_t num = (static_cast<int64_t>(v) - static_cast<int64_t>(lo)) * cells;
        const int64_t den = static_cast<int64_t>(hi) - static_cast<int64_t>(lo);
        const int64_t q = num / den;
        i = q < 0 ? -1 : (q >= cells ? cells : static_cast<int32_t>(q));
    }
    if (i < 0)
        return 0;
    if (i >= cells)
        return cells - 1;
    return i;
}

//! Cell counts for about n items over a bound whose extents are w and h
//! (single precision, w2 = w², h2 = h²): about side_k × √n cells per side,
//! shared by aspect ratio; line_k × n cells along a line-shaped bound. Each
//! count ends in [1, 256].
inline void cells_for_count(int32_t n, float w, float h, float w2, float h2, float side_k, float line_k,
                            int32_t* x_cells, int32_t* y_cells)
{
    int32_t xc = 1;
    int32_t yc = 1;
    if (n >= 1) {
        const float area = w * h;
        if (area > 0) {
            const float s = std::sqrt(static_cast<float>(n));
            xc = vdr::core::sat_cast<int32_t>(s * (w2 / area * side_k));
            yc = vdr::core::sat_cast<int32_t>(s * (h2 / area * side_k));
        } else if (w > 0) {
            xc = vdr::core::sat_cast<int32_t>(static_cast<float>(n) * line_k);
        } else {
            yc = vdr::core::sat_cast<int32_t>(static_cast<float>(n) * line_k);
        }
    }
    *x_cells = xc < 1 ? 1 : (xc > 256 ? 256 : xc);
    *y_cells = yc < 1 ? 1 : (yc > 256 ? 256 : yc);
}

//! Extents of a bound in single precision; integer extents and their squares
//! are formed exactly (64-bit) before conversion.
template <class T>
void bound_extents(const index_box<T>& bound, float* w, float* h, float* w2, float* h2)
{
    if constexpr (std::is_floating_point<T>::value) {
        *w = static_cast<float>(bound.max.x - bound.min.x);
        *h = static_cast<float>(bound.max.y - bound.min.y);
        *w2 = *w * *w;
        *h2 = *h * *h;
    } else {
        const int64_t iw = static_cast<int64_t>(bound.max.x) - static_cast<int64_t>(bound.min.x);
        const int64_t ih = static_cast<int64_t>(bound.max.y) - static_cast<int64_t>(bound.min.y);
        *w = static_cast<float>(iw);
        *h = static_cast<float>(ih);
        *w2 = iw > 0 ? static_cast<float>(static_cast<uint64_t>(iw) * static_cast<uint64_t>(iw)) : 0.0f;
        *h2 = ih > 0 ? static_cast<float>(static_cast<uint64_t>(ih) * static_cast<uint64_t>(ih)) : 0.0f;
    }
}
} // namespace grid_detail

//! Cell counts with which the bridge triangulator creates its grids for n items.
template <class T>
void grid_cells_for_count(int32_t n, const index_box<T>& bound, int32_t* x_cells, int32_t* y_cells)
{
    float w, h, w2, h2;
    grid_detail::bound_extents(bound, &w, &h, &w2, &h2);
    grid_detail::cells_for_count(n, w, h, w2, h2, 0.70710677f, 0.49999997f, x_cells, y_cells);
}

//! Points with a payload; each cell is a list, newest entry first.
template <class T, class V>
class grid_index_point
{
public:
    struct grid_point_entry
    {
        index_point<T> location;
        V value;
        grid_point_entry* next;
    };

    //! Walks the entries of the cells of a box's range, rows upwards, columns
    //! rightwards, each cell's list from its head.
    class iterator
    {
    public:
        iterator(grid_index_point* index, const index_box<T>& box) : m_index(index), m_entry(nullptr)
        {
            index->get_containing_cell_clamped(box.min, &m_x0, &m_y0);
            index->get_containing_cell_clamped(box.max, &m_x1, &m_y1);
            m_x = m_x0;
            m_y = m_y0;
            m_entry = index->cell(m_x, m_y);
            skip_empty_cells();
        }

        bool at_end() const { return m_entry == nullptr; }
        grid_point_entry* operator->() const { return m_entry; }
        grid_point_entry& operator*() const { return *m_entry; }
        iterator& operator++()
        {
            m_entry = m_entry->next;
            skip_empty_cells();
            return *this;
        }

    private:
        void skip_empty_cells()
        {
            while (!m_entry) {
                if (++m_x > m_x1) {
                    m_x = m_x0;
                    if (++m_y > m_y1)
                        return;
                }
                m_entry = m_index->cell(m_x, m_y);
            }
        }

        grid_index_point* m_index;
        grid_point_entry* m_entry;
        int32_t m_x0, m_y0, m_x1, m_y1;
        int32_t m_x, m_y;
    };

    grid_index_point(const index_box<T>& bound_, int32_t x_cells_, int32_t y_cells_)
        : bound(bound_), x_cells(x_cells_ < 1 ? 1 : x_cells_), y_cells(y_cells_ < 1 ? 1 : y_cells_)
    {
        const int32_t n = x_cells * y_cells;
        m_cells = new (swf::MEMHINT_DEFAULT) grid_point_entry*[n];
        for (int32_t i = 0; i < n; ++i)
            m_cells[i] = nullptr;
    }

    ~grid_index_point()
    {
        const int32_t n = x_cells * y_cells;
        for (int32_t i = 0; i < n; ++i) {
            grid_point_entry* e = m_cells[i];
            while (e) {
                grid_point_entry* next = e->next;
                delete e;
                e = next;
            }
        }
        delete[] m_cells;
    }

    void get_containing_cell_clamped(const index_point<T>& p, int32_t* ix, int32_t* iy) const
    {
        *ix = grid_detail::cell_of(p.x, bound.min.x, bound.max.x, x_cells);
        *iy = grid_detail::cell_of(p.y, bound.min.y, bound.max.y, y_cells);
    }

    void add(const index_point<T>& location, const V& value)
    {
        int32_t ix, iy;
        get_containing_cell_clamped(location, &ix, &iy);
        grid_point_entry*& head = m_cells[ix + iy * x_cells];
        head = new (swf::MEMHINT_DEFAULT) grid_point_entry{location, value, head};
    }

    iterator begin(const index_box<T>& box) { return iterator(this, box); }

    //! Whether f returns true for an entry filed in a cell that may hold a
    //! point of the triangle a b c or of its sides. Row by row, only the cells
    //! of the triangle's span within that row are walked, so a large thin
    //! triangle does not visit its whole bounding box. Rows and spans are
    //! widened by a hundredth of a cell, far more than the rounding of the
    //! single-precision cell mapping, and the edge rows reach out to the
    //! points clamped into them.
    template <class F>
    bool any_in_triangle(const index_point<T>& a, const index_point<T>& b, const index_point<T>& c, F f) const
    {
        index_box<T> box(a);
        box.expand_to_enclose(b);
        box.expand_to_enclose(c);
        int32_t cx0, cy0, cx1, cy1;
        get_containing_cell_clamped(box.min, &cx0, &cy0);
        get_containing_cell_clamped(box.max, &cx1, &cy1);
        const double gx = static_cast<double>(bound.min.x);
        const double gy = static_cast<double>(bound.min.y);
        const double cw = (static_cast<double>(bound.max.x) - gx) / x_cells;
        const double ch = (static_cast<double>(bound.max.y) - gy) / y_cells;
        // A narrow box costs less to walk whole than to narrow row by row.
        const bool narrow = cx1 - cx0 >= 6 && cw > 0 && ch > 0;
        const double px[3] = {static_cast<double>(a.x), static_cast<double>(b.x), static_cast<double>(c.x)};
        const double py[3] = {static_cast<double>(a.y), static_cast<double>(b.y), static_cast<double>(c.y)};
        for (int32_t iy = cy0; iy <= cy1; ++iy) {
            int32_t ix0 = cx0, ix1 = cx1;
            if (narrow) {
                const double inf = std::numeric_limits<double>::infinity();
                const double lo = iy == 0 ? -inf : gy + (iy - 0.01) * ch;
                const double hi = iy == y_cells - 1 ? inf : gy + (iy + 1.01) * ch;
                double xmin = inf, xmax = -inf;
                for (int i = 0; i < 3; ++i) {
                    const int j = i == 2 ? 0 : i + 1;
                    const bool up = py[i] <= py[j];
                    const double ax = up ? px[i] : px[j], ay = up ? py[i] : py[j];
                    const double bx = up ? px[j] : px[i], by = up ? py[j] : py[i];
                    if (by < lo || ay > hi)
                        continue;
                    const double sx = ay < lo ? ax + (lo - ay) / (by - ay) * (bx - ax) : ax;
                    const double ex = by > hi ? ax + (hi - ay) / (by - ay) * (bx - ax) : bx;
                    xmin = sx < xmin ? sx : xmin;
                    xmin = ex < xmin ? ex : xmin;
                    xmax = sx > xmax ? sx : xmax;
                    xmax = ex > xmax ? ex : xmax;
                }
                if (!(xmin <= xmax))
                    continue;
                // Columns clamped into the grid first, as the points are.
                double f0 = std::floor((xmin - gx) / cw - 0.01);
                double f1 = std::floor((xmax - gx) / cw + 0.01);
                f0 = f0 < x_cells - 1 ? f0 : x_cells - 1;
                f1 = f1 > 0 ? f1 : 0;
                if (f0 > ix0)
                    ix0 = static_cast<int32_t>(f0);
                if (f1 < ix1)
                    ix1 = static_cast<int32_t>(f1);
            }
            for (int32_t ix = ix0; ix <= ix1; ++ix)
                for (const grid_point_entry* e = cell(ix, iy); e; e = e->next)
                    if (f(*e))
                        return true;
        }
        return false;
    }

    //! The first entry at exactly this location with this value, or null.
    grid_point_entry* find(const index_point<T>& location, const V& value)
    {
        for (iterator it = begin(index_box<T>(location)); !it.at_end(); ++it)
            if (it->location == location && it->value == value)
                return &*it;
        return nullptr;
    }

    //! Unlinks the entry from its cell and frees it.
    void remove(grid_point_entry* entry)
    {
        int32_t ix, iy;
        get_containing_cell_clamped(entry->location, &ix, &iy);
        for (grid_point_entry** link = &m_cells[ix + iy * x_cells]; *link; link = &(*link)->next) {
            if (*link == entry) {
                *link = entry->next;
                delete entry;
                return;
            }
        }
    }

    const index_box<T> bound;
    const int32_t x_cells;
    const int32_t y_cells;

private:
    grid_index_point(const grid_index_point&) = delete;
    grid_index_point& operator=(const grid_index_point&) = delete;

    grid_point_entry* cell(int32_t ix, int32_t iy) const { return m_cells[ix + iy * x_cells]; }

    grid_point_entry** m_cells;
};

//! Boxes with a payload. An entry is filed in every cell of its box's cell
//! range and owned once by the grid: remove takes it out of exactly those
//! cells. A cell is a list of links, oldest first, drawn from one pool, so
//! that filing an entry in many cells allocates nothing per cell.
template <class T, class V>
class box_grid_index
{
public:
    struct box_grid_entry
    {
        index_box<T> bound;
        V value;
        int32_t query_stamp;
    };

    //! Yields each entry of the cells of a box's range at most once.
    class iterator
    {
    public:
        iterator(box_grid_index* index, const index_box<T>& box) : m_index(index), m_link(-1)
        {
            index->next_query_stamp();
            index->get_containing_cell_clamped(box.min, &m_x0, &m_y0);
            index->get_containing_cell_clamped(box.max, &m_x1, &m_y1);
            m_x = m_x0;
            m_y = m_y0;
            m_link = index->m_lists[m_x + m_y * index->x_cells].head;
            advance();
        }

        bool at_end() const { return m_link < 0; }
        box_grid_entry* operator->() const { return current(); }
        box_grid_entry& operator*() const { return *current(); }
        iterator& operator++()
        {
            m_link = m_index->m_links[m_link].next;
            advance();
            return *this;
        }

    private:
        box_grid_entry* current() const { return m_index->m_links[m_link].entry; }

        //! Moves to the first unstamped entry from the current link on,
        //! stamping it.
        void advance()
        {
            for (;;) {
                while (m_link >= 0) {
                    box_grid_entry* e = m_index->m_links[m_link].entry;
                    if (e->query_stamp != m_index->query_stamp) {
                        e->query_stamp = m_index->query_stamp;
                        return;
                    }
                    m_link = m_index->m_links[m_link].next;
                }
                if (++m_x > m_x1) {
                    m_x = m_x0;
                    if (++m_y > m_y1)
                        return;
                }
                m_link = m_index->m_lists[m_x + m_y * m_index->x_cells].head;
            }
        }

        box_grid_index* m_index;
        int32_t m_x0, m_y0, m_x1, m_y1;
        int32_t m_x, m_y;
        int32_t m_link;
    };

    box_grid_index(const index_box<T>& bound_, int32_t x_cells_, int32_t y_cells_)
        : bound(bound_), x_cells(x_cells_ < 1 ? 1 : x_cells_), y_cells(y_cells_ < 1 ? 1 : y_cells_), query_stamp(0)
    {
        const int32_t n = x_cells * y_cells;
        m_lists.resize(n);
        // Room for a few links a cell, about what a ring's edges take.
        m_links.reserve(4 * n);
        for (int32_t i = 0; i < n; ++i)
            m_lists[i].head = m_lists[i].tail = -1;
    }

    ~box_grid_index()
    {
        for (int32_t i = 0; i < m_blocks.size(); ++i)
            delete[] m_blocks[i];
    }

    void get_containing_cell_clamped(const index_point<T>& p, int32_t* ix, int32_t* iy) const
    {
        *ix = grid_detail::cell_of(p.x, bound.min.x, bound.max.x, x_cells);
        *iy = grid_detail::cell_of(p.y, bound.min.y, bound.max.y, y_cells);
    }

    void add(const index_box<T>& box, const V& value)
    {
        box_grid_entry* e = new_entry();
        e->bound = box;
        e->value = value;
        e->query_stamp = 0;
        int32_t x0, y0, x1, y1;
        get_containing_cell_clamped(box.min, &x0, &y0);
        get_containing_cell_clamped(box.max, &x1, &y1);
        for (int32_t iy = y0; iy <= y1; ++iy) {
            for (int32_t ix = x0; ix <= x1; ++ix) {
                const int32_t c = ix + iy * x_cells;
                const int32_t l = new_link(e);
                if (m_lists[c].tail < 0)
                    m_lists[c].head = l;
                else
                    m_links[m_lists[c].tail].next = l;
                m_lists[c].tail = l;
            }
        }
    }

    iterator begin(const index_box<T>& box) { return iterator(this, box); }

    //! Takes out the first entry with this value filed in the cell of the
    //! point (which must lie inside the entry's box); nothing when there is
    //! none. Its memory goes with the index.
    void remove(const index_point<T>& p, const V& value)
    {
        int32_t px, py;
        get_containing_cell_clamped(p, &px, &py);
        box_grid_entry* e = nullptr;
        for (int32_t l = m_lists[px + py * x_cells].head; l >= 0 && !e; l = m_links[l].next)
            if (m_links[l].entry->value == value)
                e = m_links[l].entry;
        if (!e)
            return;
        int32_t x0, y0, x1, y1;
        get_containing_cell_clamped(e->bound.min, &x0, &y0);
        get_containing_cell_clamped(e->bound.max, &x1, &y1);
        for (int32_t iy = y0; iy <= y1; ++iy) {
            for (int32_t ix = x0; ix <= x1; ++ix) {
                const int32_t c = ix + iy * x_cells;
                int32_t before = -1;
                for (int32_t l = m_lists[c].head; l >= 0; before = l, l = m_links[l].next) {
                    if (m_links[l].entry != e)
                        continue;
                    const int32_t after = m_links[l].next;
                    if (before < 0)
                        m_lists[c].head = after;
                    else
                        m_links[before].next = after;
                    if (m_lists[c].tail == l)
                        m_lists[c].tail = before;
                    m_links[l].next = m_free_link;
                    m_free_link = l;
                    break;
                }
            }
        }
    }

    const index_box<T> bound;
    const int32_t x_cells;
    const int32_t y_cells;
    //! Number of the latest query; wraps after 2^32 - 1 queries.
    int32_t query_stamp;

private:
    box_grid_index(const box_grid_index&) = delete;
    box_grid_index& operator=(const box_grid_index&) = delete;

    struct link
    {
        box_grid_entry* entry;
        int32_t next; // the next link of the cell, or of the free list; -1 ends
    };

    void next_query_stamp()
    {
        query_stamp = static_cast<int32_t>(static_cast<uint32_t>(query_stamp) + 1u);
        if (query_stamp == 0) {
            for (int32_t b = 0; b < m_blocks.size(); ++b)
                for (int32_t k = 0; k < k_block_entries; ++k)
                    m_blocks[b][k].query_stamp = 0;
            query_stamp = 1;
        }
    }

    int32_t new_link(box_grid_entry* e)
    {
        int32_t l = m_free_link;
        if (l >= 0) {
            m_free_link = m_links[l].next;
        } else {
            l = m_links.size();
            m_links.push_back(link());
        }
        m_links[l].entry = e;
        m_links[l].next = -1;
        return l;
    }

    // Entries come from blocks, not one heap allocation each: an index is
    // built, queried and dropped whole.
    static const int32_t k_block_entries = 64;
    box_grid_entry* new_entry()
    {
        if (m_blocks.size() == 0 || m_block_used == k_block_entries) {
            m_blocks.push_back(new (swf::MEMHINT_DEFAULT) box_grid_entry[k_block_entries]);
            for (int32_t k = 0; k < k_block_entries; ++k)
                m_blocks[m_blocks.size() - 1][k].query_stamp = 0;
            m_block_used = 0;
        }
        return &m_blocks[m_blocks.size() - 1][m_block_used++];
    }

    struct cell_list
    {
        int32_t head; // first link of the cell
        int32_t tail; // last link of the cell
    };
    array<cell_list> m_lists; // row-major
    array<link> m_links;
    int32_t m_free_link = -1;
    array<box_grid_entry*> m_blocks;
    int32_t m_block_used = 0;
};
} // namespace kxswf

#endif
