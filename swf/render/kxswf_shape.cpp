/*
 * Reads vector shapes from tag data into paths of quadratic edges, hit-tests those paths and draws
 * them through cached meshes. Drawing turns the current scale into a curve tolerance, then reuses
 * a mesh set built at a close enough tolerance or builds one. A build feeds the paths to the
 * tessellator, which hands back trapezoids and line strips; the trapezoids are stitched into one
 * triangle strip per fill style. The tessellator is driven by free functions without a handle, so
 * shape, path and edge calls have to come in strict order. Mesh sets can also be written to a
 * cache file and read back, and each writer and its reader must keep the same field order.
 */
#include "kxswf_shape.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "cache_options.h"
#include "character.h"
#include "kx_file.h"
#include "kxswf_log.h"
#include "movie_definition.h"
#include "render_handler.h"
#include "stream.h"
#include "vdrTypes.h"
#include "kx_tags.h"

namespace kxswf
{
namespace
{
// Shared by all shapes and read at each draw. The setter keeps it within 1e-6 to 1e6, so it is
// never zero, negative or NaN when the tolerance is computed.
float s_curve_max_pixel_error = 1.0f;

float finite_or_zero(float v)
{
    return std::isfinite(v) ? v : 0.0f;
}

// A count from the tag: no more entries than the rest of the tag can hold
// at the given minimum size each.
int bounded_count(stream* in, int count, int min_entry_bytes)
{
    // The difference is taken in 64 bits so that it can go negative when the position is already
    // past the tag end. With 10 bytes left and a minimum of 2 bytes per entry, a claimed count of
    // 300 becomes 5.
    const int64_t room = static_cast<int64_t>(in->get_tag_end_position()) - in->get_position();
    if (count <= 0 || room <= 0)
        return 0;
    return static_cast<int>(std::min<int64_t>(count, room / min_entry_bytes));
}

void read_fill_styles(stream* in, int tag_type, movie_definition_sub* m, array<fill_style>* styles)
{
    // A first byte of 255 announces a 16-bit count, except in tags up to TAG_DEFINE_SHAPE, where
    // it simply means 255 styles. New styles are appended, so entries read earlier keep their
    // indexes.
    int count = in->read_u8();
    if (count == 255 && tag_type > TAG_DEFINE_SHAPE)
        count = in->read_u16();
    count = bounded_count(in, count, 1);
    // The loop also ends where the data does (a tag may claim more bytes
    // than the file holds).
    for (int i = 0; i < count && in->get_position() < in->get_tag_end_position(); ++i) {
        styles->resize(styles->size() + 1);
        (*styles)[styles->size() - 1].read(in, tag_type, m);
    }
}

void read_line_styles(stream* in, int tag_type, movie_definition_sub* m, array<line_style>* styles)
{
    // Unlike the fill style count, 255 leads to a 16-bit count here for every tag type.
    int count = in->read_u8();
    if (count == 255)
        count = in->read_u16();
    count = bounded_count(in, count, 2);
    for (int i = 0; i < count && in->get_position() < in->get_tag_end_position(); ++i) {
        styles->resize(styles->size() + 1);
        (*styles)[styles->size() - 1].read(in, tag_type, m);
    }
}

// Little-endian reads that report a short read.
bool read_u32(kx_file* in, uint32_t* v)
{
    unsigned char b[4];
    if (in->read_bytes(b, 4) != 4)
        return false;
    *v = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
         static_cast<uint32_t>(b[3]) << 24;
    return true;
}

bool read_f32(kx_file* in, float* v)
{
    uint32_t bits;
    if (!read_u32(in, &bits))
        return false;
    std::memcpy(v, &bits, sizeof *v);
    return true;
}

void write_f32(kx_file* out, float v)
{
    uint32_t bits;
    // Copying the bits keeps the float exact through a write and a read, so a reloaded tolerance
    // compares the same as the one that was saved.
    std::memcpy(&bits, &v, sizeof bits);
    out->write_le32(bits);
}

void write_coord_array(kx_file* out, const array<int16_t>& pts)
{
    // The count is the number of 16-bit values, not of points: a strip of 4 points is stored as 8.
    out->write_le32(static_cast<uint32_t>(pts.size()));
    for (int i = 0; i < pts.size(); ++i)
        out->write_le16(static_cast<uint16_t>(pts[i]));
}

// The values are read in blocks, so a count larger than the data fails at
// the data's end instead of allocating for the count.
bool read_coord_array(kx_file* in, array<int16_t>* pts)
{
    uint32_t n;
    // Array sizes are int, so a count above the int range is refused before anything is read.
    if (!read_u32(in, &n) || n > 0x7FFFFFFFu)
        return false;
    pts->clear();
    unsigned char block[512];
    uint32_t left = n;
    while (left > 0) {
        // A block holds 256 values, so a count of 600 is read as 256, 256 and 88. On a short read
        // the blocks already decoded stay in the array and the caller gets false.
        const int want = static_cast<int>(std::min<uint32_t>(left, sizeof block / 2));
        if (in->read_bytes(block, want * 2) != want * 2)
            return false;
        // The low byte comes first: the bytes FE FF combine to 0xFFFE, which as a signed 16-bit
        // value is -2.
        for (int i = 0; i < want; ++i)
            pts->push_back(static_cast<int16_t>(block[2 * i] | block[2 * i + 1] << 8));
        left -= static_cast<uint32_t>(want);
    }
    return true;
}

void set_coords(array<int16_t>* out, const point pts[], int count)
{
    // Points become a flat x, y, x, y array, which is why the users of these arrays divide the
    // size by 2 to get a vertex count.
    out->resize(count * 2);
    for (int i = 0; i < count; ++i) {
        (*out)[2 * i] = to_mesh_coord(pts[i].x);
        (*out)[2 * i + 1] = to_mesh_coord(pts[i].y);
    }
}

// Turns the tessellator's trapezoids into one strip per fill style and
// keeps its line strips, all in one layer of the mesh set.
class collect_traps : public tesselate::trapezoid_accepter
{
public:
    explicit collect_traps(mesh_set* m) : m_set(m), m_new_layer(true) {}
    ~collect_traps() override
    {
        // Frees the strippers that flush has not consumed. After a flush the table is empty and
        // nothing is deleted twice.
        for (hash<int, tri_stripper*>::iterator it = m_strippers.begin(); it != m_strippers.end(); ++it)
            delete it->second;
    }

    void accept_trapezoid(int style, const tesselate::trapezoid& tr) override
    {
        // Each style gets its stripper on its first trapezoid, so a stripper in the table holds at
        // least one strip. The table owns the pointers until flush or the destructor deletes them.
        tri_stripper* s = nullptr;
        if (!m_strippers.get(style, &s)) {
            s = new (swf::MEMHINT_DEFAULT) tri_stripper();
            m_strippers.add(style, s);
        }
        s->add_trapezoid(point(tr.m_lx0, tr.m_y0), point(tr.m_rx0, tr.m_y0), point(tr.m_lx1, tr.m_y1),
                         point(tr.m_rx1, tr.m_y1));
    }

    void accept_line_strip(int style, const point coords[], int coord_count) override
    {
        ensure_layer();
        m_set->add_line_strip(style, coords, coord_count);
    }

    // Has to run after the tessellator has delivered its last trapezoid, since strips are joined
    // and stored only here. The layer is made even when nothing was delivered, so a set built from
    // an empty shape still has one layer.
    void flush()
    {
        ensure_layer();
        array<point> joined;
        for (hash<int, tri_stripper*>::iterator it = m_strippers.begin(); it != m_strippers.end(); ++it) {
            tri_stripper* s = it->second;
            if (s->m_strips.size() > 0) {
                s->flush(&joined);
                m_set->set_tri_strip(it->first, &joined[0], joined.size());
            }
            delete s;
        }
        // The strippers were deleted in the loop; without the clear the destructor would delete
        // them again.
        m_strippers.clear();
    }

private:
    // Makes the layer on the first line strip or in flush, whichever comes first, and only once.
    // All new-style groups of the shape therefore land in the same layer.
    void ensure_layer()
    {
        if (m_new_layer) {
            m_set->new_layer();
            m_new_layer = false;
        }
    }

    // Not owned: this is the set under construction, which outlives the collector.
    mesh_set* m_set;
    bool m_new_layer;
    hash<int, tri_stripper*> m_strippers;
};

bool float_equal(const point& a, const point& b)
{
    // Compares by value, so 0 and -0 match and a NaN matches nothing.
    return a.x == b.x && a.y == b.y;
}
} // namespace

int16_t to_mesh_coord(float v)
{
    // A saturated -32768 is lifted to -32767, which leaves the range symmetric around zero. An
    // input of -40000 gives -32767 and one of 40000 gives 32767.
    return std::max<int16_t>(-32767, vdr::core::sat_cast<int16_t>(v));
}

// ---- edges and paths

edge::edge(float cx, float cy, float ax, float ay)
    : m_cx(finite_or_zero(cx)), m_cy(finite_or_zero(cy)), m_ax(finite_or_zero(ax)), m_ay(finite_or_zero(ay))
{}

void edge::tesselate_curve() const
{
    // Straight edges take this way too; their control point equals their end.
    tesselate::add_curve_segment(m_cx, m_cy, m_ax, m_ay);
}

void edge::tesselate_curve_new() const
{
    tesselate_new::add_curve_segment(m_cx, m_cy, m_ax, m_ay);
}

path::path() : m_fill0(0), m_fill1(0), m_line(0), m_ax(0), m_ay(0), m_new_shape(false) {}

path::path(float ax, float ay, int fill0, int fill1, int line)
    : m_fill0(fill0), m_fill1(fill1), m_line(line), m_ax(ax), m_ay(ay), m_new_shape(false)
{}

void path::reset(float ax, float ay, int fill0, int fill1, int line)
{
    // Empties the edges for reuse but leaves m_new_shape as it was.
    m_ax = ax;
    m_ay = ay;
    m_fill0 = fill0;
    m_fill1 = fill1;
    m_line = line;
    m_edges.clear();
}

// Casts a ray from the point toward larger x and counts the edges it crosses; an odd count means
// inside. Only the stored edges count: no closing edge is added between the last anchor and the
// start.
bool path::point_test(float x, float y) const
{
    if (m_edges.size() == 0 || m_fill0 < 0)
        return false;
    int crossings = 0;
    float x0 = m_ax;
    float y0 = m_ay;
    for (int i = 0; i < m_edges.size(); ++i) {
        const edge& e = m_edges[i];
        const float x1 = e.m_cx, y1 = e.m_cy;
        const float x2 = e.m_ax, y2 = e.m_ay;
        if (e.is_straight()) {
            // Compares x with the edge's x at height y, multiplied through by y2 - y0 to avoid a
            // division. For an edge from (0, 0) to (10, 10) and the point (2, 5) this is 20 < 50,
            // a crossing. In the other branch y2 - y0 is negative, so the comparison is turned
            // round.
            if (y0 < y && y2 >= y) {
                if (x * (y2 - y0) < x0 * (y2 - y0) + (x2 - x0) * (y - y0))
                    ++crossings;
            } else if (y0 > y && y2 <= y) {
                if (x * (y2 - y0) > x0 * (y2 - y0) + (x2 - x0) * (y - y0))
                    ++crossings;
            }
        } else if (!((y0 < y && y1 < y && y2 < y) || (y0 > y && y1 > y && y2 > y) || (x0 < x && x1 < x && x2 < x))) {
            // The curve's height minus y is a*t*t + b*t + c, so its roots are the parameters where
            // the curve meets the ray's line. Curves with all three points above, below or left of
            // the test point were skipped before, as a quadratic curve stays within the triangle
            // of its points.
            const float a = y0 + y2 - 2 * y1;
            const float b = 2 * (y1 - y0);
            const float c = y0 - y;
            const float d = b * b - 4 * a * c;
            if (d >= 0) {
                const float sq = std::sqrt(d);
                // Adding the root with the sign of b avoids subtracting two nearly equal numbers.
                // The two solutions are then q / a and c / q, and the zero tests also cover the
                // case where the equation is linear (a is 0).
                const float q = b < 0 ? -0.5f * (b - sq) : -0.5f * (b + sq);
                float roots[2];
                int root_count = 0;
                if (a != 0)
                    roots[root_count++] = q / a;
                if (q != 0)
                    roots[root_count++] = c / q;
                // Only parameters on the edge count, and only where the curve's x lies beyond the
                // point. With heights 0, 0, 100 and y = 25: a = 100, b = 0, c = -25, q = -50,
                // giving the roots -0.5 and 0.5; only 0.5 is on the edge.
                for (int r = 0; r < root_count; ++r) {
                    const float t = roots[r];
                    if (t >= 0 && t < 1 && x0 + 2 * (x1 - x0) * t + (x0 + x2 - 2 * x1) * t * t > x)
                        ++crossings;
                }
            }
        }
        x0 = x2;
        y0 = y2;
    }
    return (crossings & 1) != 0;
}

void path::tesselate() const
{
    // Style numbers change here from 1-based to 0-based: 3 becomes 2, 0 (none) becomes -1 and -1
    // (not set) becomes -2.
    tesselate::begin_path(m_fill0 - 1, m_fill1 - 1, m_line - 1, m_ax, m_ay);
    for (int i = 0; i < m_edges.size(); ++i)
        m_edges[i].tesselate_curve();
    tesselate::end_path();
}

void path::tesselate_new() const
{
    tesselate_new::begin_path(m_fill0 - 1, m_fill1 - 1, m_line - 1, m_ax, m_ay);
    for (int i = 0; i < m_edges.size(); ++i)
        m_edges[i].tesselate_curve_new();
    tesselate_new::end_path();
}

// ---- meshes and strips

void mesh::set_tri_strip(const point pts[], int count)
{
    set_coords(&m_triangle_strip, pts, count);
}

void mesh::add_triangle(const int16_t pts[6])
{
    // Six values are the three x, y pairs of one triangle.
    for (int i = 0; i < 6; ++i)
        m_triangle_list.push_back(pts[i]);
}

void mesh::reserve_triangles(int expected_triangle_count)
{
    if (expected_triangle_count > 0 && expected_triangle_count * 6 > m_triangle_list.size())
        m_triangle_list.reserve(expected_triangle_count * 6);
}

void mesh::display(const base_fill_style& style, float ratio) const
{
    // The style is applied anew for the strip and for the list, and each is skipped on its own
    // when apply returns false.
    if (m_triangle_strip.size() > 0 && style.apply(0, ratio))
        render::draw_mesh_strip(&m_triangle_strip[0], m_triangle_strip.size() / 2);
    if (m_triangle_list.size() > 0 && style.apply(0, ratio))
        render::draw_triangle_list(&m_triangle_list[0], m_triangle_list.size() / 2);
}

void mesh::output_cached_data(kx_file* out) const
{
    // Strip first, then list; input_cached_data reads them in this order.
    write_coord_array(out, m_triangle_strip);
    write_coord_array(out, m_triangle_list);
}

bool mesh::input_cached_data(kx_file* in)
{
    return read_coord_array(in, &m_triangle_strip) && read_coord_array(in, &m_triangle_list);
}

line_strip::line_strip(int style, const point coords[], int coord_count) : m_style(style)
{
    set_coords(&m_coords, coords, coord_count);
}

void line_strip::display(const base_line_style& style, float ratio) const
{
    if (m_coords.size() > 0 && style.apply(ratio))
        render::draw_line_strip(&m_coords[0], m_coords.size() / 2);
}

void line_strip::output_cached_data(kx_file* out) const
{
    out->write_le32(static_cast<uint32_t>(m_style));
    write_coord_array(out, m_coords);
}

bool line_strip::input_cached_data(kx_file* in)
{
    uint32_t style;
    if (!read_u32(in, &style))
        return false;
    // The signed value comes back from its unsigned form, so a style of -1 survives the round
    // trip.
    m_style = static_cast<int32_t>(style);
    return read_coord_array(in, &m_coords);
}

// Extends a strip whose bottom edge is exactly this trapezoid's top edge, otherwise starts a new
// one. Two stacked trapezoids sharing the edge (0, 5) to (10, 5) make one strip of 6 points and 4
// triangles instead of two strips of 4. A trapezoid whose top is a single point has no edge to
// share and starts its own strip.
void tri_stripper::add_trapezoid(const point& l0, const point& r0, const point& l1, const point& r1)
{
    if (!l0.bitwise_equal(r0)) {
        const int n = m_strips.size();
        // After the strip extended last, then from the first up to it.
        for (int k = 0; k < n; ++k) {
            // With no strip extended yet the index is -1 and the search begins at strip 0. The
            // modulo wraps it, so each strip is tried once.
            const int i = (m_last_strip_used + 1 + k) % n;
            array<point>& s = m_strips[i];
            // Strips are created with four points and only grow, so the last two points exist.
            const int size = s.size();
            if (s[size - 2].bitwise_equal(l0) && s[size - 1].bitwise_equal(r0)) {
                s.push_back(l1);
                s.push_back(r1);
                m_last_strip_used = i;
                return;
            }
        }
    }
    m_strips.resize(m_strips.size() + 1);
    array<point>& s = m_strips[m_strips.size() - 1];
    s.push_back(l0);
    s.push_back(r0);
    s.push_back(l1);
    s.push_back(r1);
}

void tri_stripper::flush(array<point>* joined) const
{
    joined->clear();
    if (m_strips.size() == 0)
        return;
    *joined = m_strips[0];
    for (int i = 1; i < m_strips.size(); ++i) {
        const array<point>& s = m_strips[i];
        // Copies, not references: the pushes below may move the array's storage.
        const point last = (*joined)[joined->size() - 1];
        const point prev = (*joined)[joined->size() - 2];
        int from = 2;
        // When the next strip begins with the same two points in the same order, its first two are
        // skipped and the triangles simply continue.
        if (float_equal(last, s[1]) && float_equal(prev, s[0])) {
        } else if (float_equal(last, s[0]) && float_equal(prev, s[1])) {
            // The shared edge is reversed here: repeating prev puts the points in the order of the
            // next strip's first two, at the price of one degenerate triangle.
            joined->push_back(prev);
        } else {
            // No shared edge: the last point and the next first point are doubled. Joining A B C D
            // with E F G H gives A B C D D E E F G H, and each triangle across the gap has two
            // equal corners, so it covers no area.
            joined->push_back(last);
            joined->push_back(s[0]);
            from = 0;
        }
        for (int k = from; k < s.size(); ++k)
            joined->push_back(s[k]);
    }
}

// ---- mesh sets

mesh_set::layer::~layer()
{
    // The layer owns its meshes and line strips. Unused style slots are null, which delete
    // accepts.
    for (int i = 0; i < m_meshes.size(); ++i)
        delete m_meshes[i];
    for (int i = 0; i < m_line_strips.size(); ++i)
        delete m_line_strips[i];
}

mesh_set::mesh_set() : m_error_tolerance(0) {}

mesh_set::mesh_set(const tesselate::tesselating_shape* sh, float error_tolerance) : m_error_tolerance(error_tolerance)
{
    // The accepter writes into this set while the paths are walked, and its flush must follow, or
    // the set would have line strips but no fills.
    collect_traps accepter(this);
    sh->tesselate(error_tolerance, &accepter);
    accepter.flush();
}

mesh_set::~mesh_set() {}

void mesh_set::new_layer()
{
    m_layers.resize(m_layers.size() + 1);
}

// Returns the mesh for a 0-based style in the last layer, making the layer, the slots and the mesh
// as needed. The style must not be negative. Slots added by the resize have to be null, as the
// test below tells empty slots by that.
mesh* mesh_set::get_mutable_mesh(int style)
{
    if (m_layers.size() == 0)
        new_layer();
    layer& l = m_layers[m_layers.size() - 1];
    if (l.m_meshes.size() < style + 1)
        l.m_meshes.resize(style + 1);
    if (!l.m_meshes[style])
        l.m_meshes[style] = new (swf::MEMHINT_DEFAULT) mesh();
    return l.m_meshes[style];
}

void mesh_set::set_tri_strip(int style, const point pts[], int count)
{
    get_mutable_mesh(style)->set_tri_strip(pts, count);
}

void mesh_set::add_line_strip(int style, const point coords[], int coord_count)
{
    if (m_layers.size() == 0)
        new_layer();
    m_layers[m_layers.size() - 1].m_line_strips.push_back(new (swf::MEMHINT_DEFAULT)
                                                              line_strip(style, coords, coord_count));
}

void mesh_set::display(const matrix& m, const cxform& cx, const array<fill_style>& fills,
                       const array<line_style>& line_styles) const
{
    display(m, cx, fills, line_styles, 1.0f);
}

void mesh_set::output_cached_data(kx_file* out) const
{
    // Layout: tolerance, layer count, then per layer the slot count, a presence byte before each
    // slot's mesh, the line strip count and the strips. The presence byte keeps empty slots, so a
    // mesh returns to the index of its fill style.
    write_f32(out, m_error_tolerance);
    out->write_le32(static_cast<uint32_t>(m_layers.size()));
    for (int l = 0; l < m_layers.size(); ++l) {
        const layer& lay = m_layers[l];
        out->write_le32(static_cast<uint32_t>(lay.m_meshes.size()));
        for (int i = 0; i < lay.m_meshes.size(); ++i) {
            out->write_byte(lay.m_meshes[i] ? 1 : 0);
            if (lay.m_meshes[i])
                lay.m_meshes[i]->output_cached_data(out);
        }
        out->write_le32(static_cast<uint32_t>(lay.m_line_strips.size()));
        for (int i = 0; i < lay.m_line_strips.size(); ++i)
            lay.m_line_strips[i]->output_cached_data(out);
    }
}

// Counts are not trusted: every element is read before the next one is
// made, so a count beyond the data ends at the data's end.
bool mesh_set::input_cached_data(kx_file* in)
{
    uint32_t layer_count;
    if (!read_f32(in, &m_error_tolerance) || !std::isfinite(m_error_tolerance) || m_error_tolerance < 0 ||
        !read_u32(in, &layer_count) || layer_count > 0x7FFFFFFFu)
        return false;
    for (uint32_t l = 0; l < layer_count; ++l) {
        // Layers are appended, so the set should be empty on entry. The reference below stays
        // valid because no further layer is made while it is in use.
        new_layer();
        layer& lay = m_layers[m_layers.size() - 1];
        uint32_t slots;
        if (!read_u32(in, &slots) || slots > 0x7FFFFFFFu)
            return false;
        for (uint32_t i = 0; i < slots; ++i) {
            unsigned char present;
            if (in->read_bytes(&present, 1) != 1)
                return false;
            // Each slot and each object is attached to the layer before its data is read. When a
            // read fails, the half-filled set still owns everything and deleting it frees all of
            // it.
            lay.m_meshes.push_back(nullptr);
            if (present) {
                mesh* me = new (swf::MEMHINT_DEFAULT) mesh();
                lay.m_meshes[lay.m_meshes.size() - 1] = me;
                if (!me->input_cached_data(in))
                    return false;
            }
        }
        uint32_t strips;
        if (!read_u32(in, &strips) || strips > 0x7FFFFFFFu)
            return false;
        for (uint32_t i = 0; i < strips; ++i) {
            line_strip* ls = new (swf::MEMHINT_DEFAULT) line_strip();
            lay.m_line_strips.push_back(ls);
            if (!ls->input_cached_data(in))
                return false;
        }
    }
    return true;
}

int sort_by_decreasing_error(const void* a, const void* b)
{
    // qsort passes pointers to the array's elements, and the elements are themselves pointers,
    // hence the double indirection.
    const float ea = (*static_cast<const mesh_set* const*>(a))->get_error_tolerance();
    const float eb = (*static_cast<const mesh_set* const*>(b))->get_error_tolerance();
    if (ea > eb)
        return -1;
    if (ea < eb)
        return 1;
    return 0;
}

void set_curve_max_pixel_error(float pixel_error)
{
    // Only NaN differs from itself. It has to be replaced before the clamp: std::max(1e-6f, NaN)
    // returns its first argument, which would select the finest curves instead of the coarsest.
    if (pixel_error != pixel_error)
        pixel_error = 1e6f;
    s_curve_max_pixel_error = std::min(1e6f, std::max(1e-6f, pixel_error));
}

float get_curve_max_pixel_error()
{
    return s_curve_max_pixel_error;
}

// ---- shape definitions

shape_character_def::shape_character_def(player* p)
    : character_def(p), m_uses_nonscaling_strokes(false), m_uses_scaling_strokes(false)
{}

shape_character_def::~shape_character_def()
{
    flush_cache();
}

// Keeps a pen position and one open path; every move, style change or end record closes that path
// into m_paths if it has edges. An open path without edges always starts at the pen. Without
// styles, as the flag tells, the data begins directly with the bit widths of the style indexes.
void shape_character_def::read(stream* in, int tag_type, bool with_style, movie_definition_sub* m)
{
    if (with_style) {
        m_bound.read(in);
        if (tag_type == TAG_DEFINE_SHAPE4) {
            m_edge_bound.read(in);
            const int flags = in->read_u8();
            m_uses_scaling_strokes = (flags & 1) != 0;
            m_uses_nonscaling_strokes = (flags & 2) != 0;
        }
        read_fill_styles(in, tag_type, m, &m_fill_styles);
        read_line_styles(in, tag_type, m, &m_line_styles);
    }
    in->align();
    int fill_bits = in->read_uint(4);
    int line_bits = in->read_uint(4);

    float x = 0, y = 0;
    int fill_base = 0, line_base = 0;
    path current;
    // Appends the current path when it has edges and empties its edges.
    auto close = [this, &current]() {
        if (current.is_empty())
            return false;
        m_paths.push_back(current);
        current.m_edges.clear();
        return true;
    };
    auto read_style = [in, &close, &current, &x, &y](int bits, int base, int* style) {
        if (close()) {
            // The edges so far keep the old style, and the path that takes the new one starts at
            // the pen. When nothing was closed, the empty path already starts there.
            current.m_ax = x;
            current.m_ay = y;
        }
        int v = in->read_uint(bits);
        // Indexes count from the latest style arrays in the tag, while m_fill_styles and
        // m_line_styles hold all of them in a row. If 3 fills were read before the new arrays,
        // index 2 becomes 5; 0 stays 0, meaning none.
        if (v > 0)
            v += base;
        *style = v;
    };

    // Past the tag end the stream reads zero bits, which make an end record.
    for (;;) {
        if (in->read_uint(1)) {
            const bool straight = in->read_uint(1) != 0;
            // Deltas are 2 to 17 bits wide.
            const int n = in->read_uint(4) + 2;
            if (straight) {
                float dx = 0, dy = 0;
                if (in->read_uint(1)) {
                    dx = static_cast<float>(in->read_sint(n));
                    dy = static_cast<float>(in->read_sint(n));
                } else if (in->read_uint(1)) {
                    dy = static_cast<float>(in->read_sint(n));
                } else {
                    dx = static_cast<float>(in->read_sint(n));
                }
                x += dx;
                y += dy;
                current.m_edges.push_back(edge(x, y, x, y));
            } else {
                // The control point is relative to the pen and the anchor to the control point.
                // From (100, 100), the deltas 20, 0 and 0, 30 give the control point (120, 100)
                // and the anchor (120, 130).
                const float cx = x + static_cast<float>(in->read_sint(n));
                const float cy = y + static_cast<float>(in->read_sint(n));
                const float ax = cx + static_cast<float>(in->read_sint(n));
                const float ay = cy + static_cast<float>(in->read_sint(n));
                current.m_edges.push_back(edge(cx, cy, ax, ay));
                x = ax;
                y = ay;
            }
            continue;
        }
        const int flags = in->read_uint(5);
        if (flags == 0) {
            close();
            break;
        }
        const int record_fill_base = fill_base;
        const int record_line_base = line_base;
        if (flags & 0x01) {
            close();
            const int bits = in->read_uint(5);
            // Unlike edge deltas, a move sets the pen outright and does not add to its old
            // position.
            x = static_cast<float>(in->read_sint(bits));
            y = static_cast<float>(in->read_sint(bits));
            current.m_ax = x;
            current.m_ay = y;
        }
        if ((flags & 0x02) && fill_bits > 0)
            read_style(fill_bits, record_fill_base, &current.m_fill0);
        if ((flags & 0x04) && fill_bits > 0)
            read_style(fill_bits, record_fill_base, &current.m_fill1);
        if ((flags & 0x08) && line_bits > 0)
            read_style(line_bits, record_line_base, &current.m_line);
        if (flags & 0x10) {
            // Pending edges go in before the marker, so they stay in the group of the old styles.
            // The reset to -1 happens only when edges were still open here: a style read earlier
            // in this record has already closed the path and is kept.
            if (close()) {
                current.m_ax = x;
                current.m_ay = y;
                current.m_fill0 = current.m_fill1 = current.m_line = -1;
            }
            path marker;
            marker.m_new_shape = true;
            m_paths.push_back(marker);
            // Taken before the new arrays are appended, so the first new style gets the next free
            // number. The index widths are read again because they belong to the new arrays.
            fill_base = m_fill_styles.size();
            line_base = m_line_styles.size();
            read_fill_styles(in, tag_type, m, &m_fill_styles);
            read_line_styles(in, tag_type, m, &m_line_styles);
            in->align();
            fill_bits = in->read_uint(4);
            line_bits = in->read_uint(4);
        }
    }
}

void shape_character_def::display(character* instance)
{
    character* parent = instance->get_parent();
    // Without a parent there is no pixel scale: draw at 1.
    const float pixel_scale = parent ? parent->get_pixel_scale() : 1.0f;
    const matrix mat = instance->get_world_matrix();
    const cxform cx = instance->get_world_cxform();
    display(mat, cx, pixel_scale, m_fill_styles, m_line_styles);
}

void shape_character_def::display(const matrix& mat, const cxform& cx, float pixel_scale,
                                  const array<fill_style>& fills, const array<line_style>& line_styles) const
{
    const float max_scale = mat.get_max_scale();
    // Written as a negated comparison so that a NaN scale is rejected as well; a scale near zero
    // would make the division below blow up.
    if (!(std::fabs(max_scale) >= 1e-6f))
        return;
    // Converts the allowed error from pixels to shape units: a pixel is 20 twips, and the larger
    // the drawing scale, the finer the curves must be. At a scale of 2, a pixel scale of 1 and an
    // error of 1 the tolerance is 10.
    const float tolerance = 20.0f / max_scale / pixel_scale * s_curve_max_pixel_error;
    // A tolerance that is not a positive number (a pixel scale of 0, NaN or
    // below) has no meaning: nothing is drawn and nothing is built.
    if (!std::isfinite(tolerance) || !(tolerance > 0))
        return;

    // The sets are ordered from coarse to fine. One fits if its error is below the tolerance but
    // not under a third of it; once a set is finer than that, the rest are finer still and the
    // search ends. A set with error 7.5 serves tolerances above 7.5 and up to 22.5.
    for (int i = 0; i < m_cached_meshes.size(); ++i) {
        const mesh_set* candidate = m_cached_meshes[i];
        const float e = candidate->get_error_tolerance();
        if (3.0f * e < tolerance)
            break;
        if (tolerance > e) {
            candidate->display(mat, cx, fills, line_styles);
            return;
        }
    }

    // Building at three quarters of the tolerance lets the next draw at the same scale reuse the
    // set, since the search needs an error strictly below the tolerance. It also leaves room for a
    // slight zoom in.
    mesh_set* built = new (swf::MEMHINT_DEFAULT) mesh_set(this, tolerance * 0.75f);
    m_cached_meshes.push_back(built);
    built->display(mat, cx, fills, line_styles);
    // The search above relies on the order, so it is restored after each addition.
    sort_and_clean_meshes();
}

// Only sorts; no set is dropped here. The cache shrinks through flush_cache alone.
void shape_character_def::sort_and_clean_meshes() const
{
    if (m_cached_meshes.size() > 1)
        std::qsort(&m_cached_meshes[0], static_cast<size_t>(m_cached_meshes.size()), sizeof(mesh_set*),
                   sort_by_decreasing_error);
}

bool shape_character_def::point_test_local(float x, float y)
{
    // The bounds reject distant points before any edge is looked at. Each path is then tested by
    // itself, and one hit is enough.
    if (!m_bound.point_test(x, y))
        return false;
    for (int i = 0; i < m_paths.size(); ++i)
        if (m_paths[i].point_test(x, y))
            return true;
    return false;
}

void shape_character_def::compute_bound(rect* r) const
{
    // Starts with an inverted box so that the first point sets all four sides. With no paths the
    // box stays inverted, its minimum above its maximum.
    r->x_min = r->y_min = 1e10f;
    r->x_max = r->y_max = -1e10f;
    for (int i = 0; i < m_paths.size(); ++i) {
        const path& p = m_paths[i];
        r->expand_to_point(p.m_ax, p.m_ay);
        for (int k = 0; k < p.m_edges.size(); ++k)
            r->expand_to_point(p.m_edges[k].m_ax, p.m_edges[k].m_ay);
    }
}

namespace
{
// Feeds the paths to one of the two tessellators. A reader's marker path
// has no edges and only starts a new group; a drawing canvas flags the first
// path of each new shape, and that path is drawn too.
template <class Accepter>
void walk_paths(const array<path>& paths, float tolerance, Accepter* accepter, void (*begin_shape)(Accepter*, float),
                void (*end_shape)(), void (path::*feed)() const)
{
    // Each begin_shape is matched by one end_shape, also around every flagged path. If the first
    // path is flagged, an empty shape is begun and ended before it.
    begin_shape(accepter, tolerance);
    for (int i = 0; i < paths.size(); ++i) {
        const path& p = paths[i];
        if (p.m_new_shape) {
            end_shape();
            begin_shape(accepter, tolerance);
        }
        if (!p.m_new_shape || !p.is_empty())
            (p.*feed)();
    }
    end_shape();
}
} // namespace

void shape_character_def::tesselate(float error_tolerance, tesselate::trapezoid_accepter* accepter) const
{
    walk_paths(m_paths, error_tolerance, accepter, tesselate::begin_shape, tesselate::end_shape, &path::tesselate);
}

void shape_character_def::tesselate_new(float error_tolerance, tesselate_new::mesh_accepter* accepter) const
{
    walk_paths(m_paths, error_tolerance, accepter, tesselate_new::begin_shape, tesselate_new::end_shape,
               &path::tesselate_new);
}

void shape_character_def::flush_cache()
{
    // Pointers obtained from get_cached_mesh are invalid after this; the next draw builds a new
    // set.
    for (int i = 0; i < m_cached_meshes.size(); ++i)
        delete m_cached_meshes[i];
    m_cached_meshes.clear();
}

shape_character_def& shape_character_def::operator=(const shape_character_def& other)
{
    if (this == &other)
        return *this;
    m_fill_styles = other.m_fill_styles;
    m_line_styles = other.m_line_styles;
    m_paths = other.m_paths;
    m_bound = other.m_bound;
    m_uses_nonscaling_strokes = other.m_uses_nonscaling_strokes;
    m_uses_scaling_strokes = other.m_uses_scaling_strokes;
    m_edge_bound = other.m_edge_bound;
    return *this;
}

void shape_character_def::output_cached_data(kx_file* out, const cache_options& /*options*/)
{
    // Writes the sets in cache order, and input_cached_data appends them in that same order, so
    // the coarse to fine sequence carries over.
    out->write_le32(static_cast<uint32_t>(m_cached_meshes.size()));
    for (int i = 0; i < m_cached_meshes.size(); ++i)
        m_cached_meshes[i]->output_cached_data(out);
}

void shape_character_def::input_cached_data(kx_file* in)
{
    uint32_t count;
    if (!read_u32(in, &count)) {
        log_error("shape %d: cached data cut short\n", m_id);
        return;
    }
    // The count needs no upper limit: every set has to supply its own data, so the loop stops at
    // the first one that cannot be read.
    for (uint32_t i = 0; i < count; ++i) {
        mesh_set* ms = new (swf::MEMHINT_DEFAULT) mesh_set();
        if (!ms->input_cached_data(in)) {
            // A damaged record is dropped; the sets before it stay.
            log_error("shape %d: cached mesh set %u is damaged\n", m_id, i);
            delete ms;
            return;
        }
        m_cached_meshes.push_back(ms);
    }
}
} // namespace kxswf
