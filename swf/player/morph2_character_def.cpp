/*
 * Loads a morph as two shapes, start and end, and draws a blend of them. read() fills the style
 * lists of both shapes, then their paths, and sizes this shape's own arrays after the start shape.
 * set_ratio_shape() writes blended values into those arrays without resizing them, so it relies on
 * read() having run. display() blends at the instance's ratio, then draws through a single mesh
 * that belongs to the definition, not to the instance, and is rebuilt when the ratio differs from
 * that of the last build.
 */
#include "morph2_character_def.h"

#include <algorithm>
#include <cmath>

#include "character.h"
#include "movie_definition.h"
#include "stream.h"
#include "vdrTypes.h"
#include "kx_tags.h"

namespace kxswf
{
namespace
{
int read_style_count(stream* in)
{
    // A first byte of 255 is not a count but says that a 16-bit one follows: FF 2C 01 gives 300.
    int count = in->read_u8();
    if (count == 0xFF)
        count = in->read_u16();
    return count;
}

// No more entries than the rest of the tag can hold at one byte each.
int bounded(stream* in, int count)
{
    // A position already past the end of the tag makes the room negative, which becomes a count of
    // 0.
    const int room = in->get_tag_end_position() - in->get_position();
    return std::max(0, std::min(count, room));
}

void set_gradient_matrix(fill_style& f, const matrix& input)
{
    f.m_gradient_matrix.set_identity();
    if (f.m_type == fill_style::LINEAR_GRADIENT) {
        // The steps apply in reverse order: the inverse of the input, the scale, then the shift.
        // An x of -16384 in gradient space lands on 0 and 16384 on 256.
        f.m_gradient_matrix.concatenate_translation(128.0f, 0.0f);
        f.m_gradient_matrix.concatenate_scale(1.0f / 128.0f);
    } else {
        // Here both axes count: -16384 to 16384 becomes 0 to 64.
        f.m_gradient_matrix.concatenate_translation(32.0f, 32.0f);
        f.m_gradient_matrix.concatenate_scale(1.0f / 512.0f);
    }
    matrix inverse;
    inverse.set_inverse(input);
    f.m_gradient_matrix.concatenate(inverse);
}

// A MORPHFILLSTYLE into its start and end halves.
void read_morph_fill(stream* in, int tag_type, movie_definition_sub* m, fill_style& a, fill_style& b, matrix* read_a,
                     matrix* read_b)
{
    // Start and end fields alternate in the stream, so the two halves must be read in step. The
    // matrices as read go back through read_a and read_b; a solid fill leaves those untouched.
    const int type = in->read_u8();
    a.m_type = b.m_type = type;
    if (type == fill_style::SOLID) {
        a.m_color.read_rgba(in);
        b.m_color.read_rgba(in);
    } else if (type == fill_style::LINEAR_GRADIENT || type == fill_style::RADIAL_GRADIENT ||
               type == fill_style::FOCAL_GRADIENT) {
        // A focal gradient carries the same fields; it keeps its type, which
        // draws nothing, so that the records after it stay in step.
        matrix& ma = *read_a;
        matrix& mb = *read_b;
        ma.read(in);
        mb.read(in);
        set_gradient_matrix(a, ma);
        set_gradient_matrix(b, mb);
        const int count = bounded(in, in->read_u8());
        a.m_gradients.resize(count);
        b.m_gradients.resize(count);
        for (int i = 0; i < count; ++i) {
            a.m_gradients[i].read(in, tag_type);
            b.m_gradients[i].read(in, tag_type);
        }
        // The first gradient entry also sets the fill's plain colour; with no entries the colour
        // is left alone.
        if (count > 0) {
            a.m_color = a.m_gradients[0].m_color;
            b.m_color = b.m_gradients[0].m_color;
        }
    } else if (type >= fill_style::BITMAP_REPEAT && type <= fill_style::BITMAP_CLIP_HARD) {
        const int id = in->read_u16();
        a.m_bitmap_character = m ? m->get_bitmap_character(id) : nullptr;
        // Both halves share one bitmap, so only its matrix changes during the morph.
        b.m_bitmap_character = a.m_bitmap_character;
        matrix& ma = *read_a;
        matrix& mb = *read_b;
        ma.read(in);
        mb.read(in);
        a.m_bitmap_matrix.set_inverse(ma);
        b.m_bitmap_matrix.set_inverse(mb);
    }
}

// A MORPHLINESTYLE2, read and dropped.
void skip_morph_line_2(stream* in, int tag_type, movie_definition_sub* m)
{
    in->read_u16();
    in->read_u16();
    // The four flag reads take 2 + 2 + 1 + 11 = 16 bits, which keeps the following 16-bit field in
    // place.
    in->read_uint(2);
    const int join = in->read_uint(2);
    const bool has_fill = in->read_bool();
    in->read_uint(11);
    if (join == 2)
        in->read_u16();
    if (has_fill) {
        fill_style a, b;
        matrix ma, mb;
        read_morph_fill(in, tag_type, m, a, b, &ma, &mb);
    } else {
        rgba c;
        c.read_rgba(in);
        c.read_rgba(in);
    }
}

float lerp(float a, float b, float t)
{
    return a + t * (b - a);
}

// A style number of a path that names no style of the morph is none.
int style_or_none(int style, int count)
{
    // Style numbers count from 1, with 0 for none: of 3 styles, 3 is kept and 4 becomes 0.
    return style > count ? 0 : style;
}
} // namespace

// The last ratio starts at -1 so that a first display at any ratio from 0 up builds a mesh.
morph2_character_def::morph2_character_def(player* p)
    : shape_character_def(p), m_shape1(new (swf::MEMHINT_DEFAULT) shape_character_def(p)),
      m_shape2(new (swf::MEMHINT_DEFAULT) shape_character_def(p)), m_offset(0), m_fill_style_count(0),
      m_line_style_count(0), m_last_ratio(-1.0f), m_mesh(nullptr), m_mesh_builds(0)
{}

morph2_character_def::~morph2_character_def()
{
    // The definition owns both shapes, so pointers from get_start_shape() and get_end_shape() end
    // with it.
    delete m_shape2;
    delete m_shape1;
    delete m_mesh;
}

void morph2_character_def::read(stream* in, int tag_type, bool, movie_definition_sub* m)
{
    m_shape1->m_bound.read(in);
    m_shape2->m_bound.read(in);
    if (tag_type == TAG_DEFINE_MORPH_SHAPE2) {
        // Two further rects and six bits are read only to reach the two stroke flags.
        rect unused;
        unused.read(in);
        unused.read(in);
        in->align();
        in->read_uint(6);
        m_uses_nonscaling_strokes = in->read_uint(1) == 1;
        m_uses_scaling_strokes = in->read_uint(1) == 1;
    }
    m_offset = static_cast<uint32_t>(in->read_u32());

    m_fill_style_count = read_style_count(in);
    const int fills = bounded(in, m_fill_style_count);
    m_fill_matrices.resize(fills);
    for (int i = 0; i < fills; ++i) {
        fill_style a, b;
        read_morph_fill(in, tag_type, m, a, b, &m_fill_matrices[i].m_start, &m_fill_matrices[i].m_end);
        m_shape1->m_fill_styles.push_back(a);
        m_shape2->m_fill_styles.push_back(b);
    }

    m_line_style_count = read_style_count(in);
    const int lines = bounded(in, m_line_style_count);
    for (int i = 0; i < lines; ++i) {
        if (tag_type == TAG_DEFINE_MORPH_SHAPE2) {
            // Nothing is added to the line styles here, so a path's line number becomes 0 in
            // set_ratio_shape() unless the shape records bring styles of their own.
            skip_morph_line_2(in, tag_type, m);
            continue;
        }
        line_style a, b;
        a.m_width = static_cast<uint16_t>(in->read_u16());
        b.m_width = static_cast<uint16_t>(in->read_u16());
        a.m_color.read_rgba(in);
        b.m_color.read_rgba(in);
        m_shape1->m_line_styles.push_back(a);
        m_shape2->m_line_styles.push_back(b);
    }

    // The styles are already in place, so both shapes are read without a style block. The end
    // shape follows the start shape and begins on a byte boundary.
    m_shape1->read(in, tag_type, false, m);
    in->align();
    m_shape2->read(in, tag_type, false, m);

    // The blend writes by index into these arrays, so they take their sizes from the start shape,
    // down to the edges of each path.
    m_fill_styles.resize(m_shape1->m_fill_styles.size());
    for (int i = 0; i < m_fill_styles.size(); ++i)
        m_fill_styles[i].m_gradients.resize(m_shape1->m_fill_styles[i].m_gradients.size());
    m_line_styles.resize(m_shape1->m_line_styles.size());
    m_paths.resize(m_shape1->m_paths.size());
    for (int i = 0; i < m_paths.size(); ++i)
        m_paths[i].m_edges.resize(m_shape1->m_paths[i].m_edges.size());
}

void morph2_character_def::set_ratio_shape(float r)
{
    m_bound.set_lerp(m_shape1->m_bound, m_shape2->m_bound, r);

    // Style records inside the shapes may add styles to one shape and not
    // the other: a style without its pair keeps its start values.
    const array<fill_style>& f1 = m_shape1->m_fill_styles;
    const array<fill_style>& f2 = m_shape2->m_fill_styles;
    for (int i = 0; i < m_fill_styles.size(); ++i) {
        fill_style& f = m_fill_styles[i];
        f.set_lerp(f1[i], i < f2.size() ? f2[i] : f1[i], r);
        // Styles added by the shape records come after those of the tag and have no matrix pair.
        if (i >= m_fill_matrices.size())
            continue;
        // Blend first, then invert: scales 1 and 3 at ratio 0.5 give 2 and an inverse of 0.5,
        // whereas averaging the inverses would give about 0.67.
        matrix between;
        between.set_lerp(m_fill_matrices[i].m_start, m_fill_matrices[i].m_end, r);
        if (f.m_type == fill_style::LINEAR_GRADIENT || f.m_type == fill_style::RADIAL_GRADIENT)
            set_gradient_matrix(f, between);
        else if (f.m_type >= fill_style::BITMAP_REPEAT && f.m_type <= fill_style::BITMAP_CLIP_HARD)
            f.m_bitmap_matrix.set_inverse(between);
    }

    const array<line_style>& l1 = m_shape1->m_line_styles;
    const array<line_style>& l2 = m_shape2->m_line_styles;
    for (int i = 0; i < m_line_styles.size(); ++i) {
        const line_style& end = i < l2.size() ? l2[i] : l1[i];
        const float w1 = l1[i].m_width, w2 = end.m_width;
        // Adding 0.5 rounds to the nearest width: 20 to 41 at ratio 0.5 is 30.5 and is stored as
        // 31.
        m_line_styles[i].m_width = static_cast<uint16_t>(vdr::core::sat_cast<int32_t>(w1 + r * (w2 - w1) + 0.5f));
        m_line_styles[i].m_color.set_lerp(l1[i].m_color, end.m_color, r);
    }

    // Start edges pair with end edges in order across all paths; a start edge
    // past the end shape's edges keeps its own coordinates.
    const array<path>& p2s = m_shape2->m_paths;
    // n is the end path and k the edge within it, and they run on across start paths. If a start
    // path has 3 edges and the end paths have 2 and 1, its third edge pairs with the first edge of
    // the second end path.
    int n = 0, k = 0;
    // Steps over used-up and empty end paths. Afterwards either n is past the last path or k is a
    // valid edge index, which the lookups below depend on.
    auto skip_empty = [&]() {
        while (n < p2s.size() && k >= p2s[n].m_edges.size()) {
            ++n;
            k = 0;
        }
    };
    for (int i = 0; i < m_paths.size(); ++i) {
        const path& p1 = m_shape1->m_paths[i];
        path& out = m_paths[i];
        out.m_fill0 = style_or_none(p1.m_fill1, m_fill_styles.size());
        out.m_fill1 = style_or_none(p1.m_fill0, m_fill_styles.size());
        out.m_line = style_or_none(p1.m_line, m_line_styles.size());
        skip_empty();
        const path* p2 = n < p2s.size() ? &p2s[n] : nullptr;
        // The start point pairs with that of the end path holding the next unpaired edge; with
        // none left it does not move.
        out.m_ax = lerp(p1.m_ax, p2 ? p2->m_ax : p1.m_ax, r);
        out.m_ay = lerp(p1.m_ay, p2 ? p2->m_ay : p1.m_ay, r);
        for (int j = 0; j < out.m_edges.size(); ++j) {
            const edge& a = p1.m_edges[j];
            skip_empty();
            const edge& b = n < p2s.size() ? p2s[n].m_edges[k] : a;
            edge& e = out.m_edges[j];
            e.m_cx = lerp(a.m_cx, b.m_cx, r);
            e.m_cy = lerp(a.m_cy, b.m_cy, r);
            e.m_ax = lerp(a.m_ax, b.m_ax, r);
            e.m_ay = lerp(a.m_ay, b.m_ay, r);
            if (n < p2s.size())
                ++k;
        }
    }
}

void morph2_character_def::display(character* instance)
{
    const float r = instance->get_ratio();
    set_ratio_shape(r);

    const matrix mat = instance->get_world_matrix();
    const cxform cx = instance->get_world_cxform();
    const float max_scale = mat.get_max_scale();
    // Only the ratio is compared, so a change of scale alone keeps the mesh.
    if (r != m_last_ratio) {
        character* parent = instance->get_parent();
        const float pixel_scale = parent ? parent->get_pixel_scale() : 1.0f;
        // At scale 2 and pixel scale 1 this is 20 / 2 / 1 * 0.75 = 7.5; a larger scale gives a
        // finer mesh.
        const float tolerance = 20.0f / max_scale / pixel_scale * 0.75f;
        // A scale of 0 or a broken pixel scale gives no usable tolerance:
        // nothing can be drawn at it.
        if (!std::isfinite(tolerance) || !(tolerance > 0))
            return;
        // The ratio is recorded only past the tolerance check, so a display that gave up there
        // leaves the old mesh and lets the next one try again.
        delete m_mesh;
        m_mesh = nullptr;
        m_last_ratio = r;
        m_mesh = new (swf::MEMHINT_DEFAULT) mesh_set(this, tolerance);
        ++m_mesh_builds;
    }
    if (m_mesh)
        m_mesh->display(mat, cx, m_fill_styles, m_line_styles);
}

void define_shape_morph_loader(stream* in, int tag_type, movie_definition_sub* m)
{
    const int id = in->read_u16();
    morph2_character_def* morph = new (swf::MEMHINT_DEFAULT) morph2_character_def(m->get_player());
    morph->m_id = id;
    morph->read(in, tag_type, true, m);
    // Registered only after the body is read, so a lookup by this id during the read does not meet
    // a half-filled morph.
    m->add_character(id, morph);
}
} // namespace kxswf
