#ifndef KXSWF_SHAPE_H_INCLUDED
#define KXSWF_SHAPE_H_INCLUDED

#include <cstdint>

#include "character_def.h"
#include "color.h"
#include "container.h"
#include "geometry.h"
#include "kxswf_styles.h"
#include "kxswf_tesselate.h"
#include "render_handler.h"

namespace kxswf
{
class kx_file;
class movie_definition_sub;
class stream;
struct cache_options;

//! One quadratic edge in absolute twips; a straight edge has its end as both
//! control and anchor point.
struct edge
{
    edge() : m_cx(0), m_cy(0), m_ax(0), m_ay(0) {}
    //! Non-finite coordinates are stored as 0.
    edge(float cx, float cy, float ax, float ay);

    bool is_straight() const { return m_cx == m_ax && m_cy == m_ay; }
    void tesselate_curve() const;
    void tesselate_curve_new() const;

    float m_cx, m_cy;
    float m_ax, m_ay;
};

//! A run of edges that share styles. Style numbers are 1-based into the
//! shape's arrays; 0 is none, -1 "not set" (a path closed by new styles).
class path
{
public:
    path();
    path(float ax, float ay, int fill0, int fill1, int line);

    void reset(float ax, float ay, int fill0, int fill1, int line);
    bool is_empty() const { return m_edges.size() == 0; }
    //! Even-odd crossing test of this path alone.
    bool point_test(float x, float y) const;
    void tesselate() const;
    void tesselate_new() const;

    int m_fill0;
    int m_fill1;
    int m_line;
    float m_ax;
    float m_ay;
    array<edge> m_edges;
    //! Only on the marker path a new-styles record appends.
    bool m_new_shape;
};

//! Coordinates of the meshes are twips in 16 bits; a float is truncated
//! toward zero and saturates at +-32767.
int16_t to_mesh_coord(float v);

//! Triangle strip and triangle list of one fill style.
class mesh
{
public:
    void set_tri_strip(const point pts[], int count);
    void add_triangle(const int16_t pts[6]);
    void reserve_triangles(int expected_triangle_count);
    //! Draws nothing when the style applies nothing.
    void display(const base_fill_style& style, float ratio) const;
    void output_cached_data(kx_file* out) const;
    //! False when the data is cut short or its counts cannot be right.
    bool input_cached_data(kx_file* in);

    array<int16_t> m_triangle_strip;
    array<int16_t> m_triangle_list;
};

class line_strip
{
public:
    line_strip() : m_style(-1) {}
    line_strip(int style, const point coords[], int coord_count);

    void display(const base_line_style& style, float ratio) const;
    int get_style() const { return m_style; }
    void output_cached_data(kx_file* out) const;
    bool input_cached_data(kx_file* in);

    int m_style;
    array<int16_t> m_coords;
};

//! Strips under construction from the trapezoids of one fill style.
class tri_stripper
{
public:
    tri_stripper() : m_last_strip_used(-1) {}

    //! l0 left-top, r0 right-top, l1 left-bottom, r1 right-bottom.
    void add_trapezoid(const point& l0, const point& r0, const point& l1, const point& r1);
    //! All strips joined into one, degenerate triangles between them.
    void flush(array<point>* joined) const;

    array<array<point>> m_strips;
    int m_last_strip_used;
};

//! The meshes and line strips of one shape at one curve tolerance.
class mesh_set
{
public:
    struct layer
    {
        layer() {}
        ~layer();
        layer(const layer&) = delete;
        layer& operator=(const layer&) = delete;

        array<mesh*> m_meshes;            // by fill style index; null where none
        array<line_strip*> m_line_strips; // in delivery order
    };

    mesh_set();
    mesh_set(const tesselate::tesselating_shape* sh, float error_tolerance);
    ~mesh_set();

    float get_error_tolerance() const { return m_error_tolerance; }
    void display(const matrix& m, const cxform& cx, const array<fill_style>& fills,
                 const array<line_style>& line_styles) const;
    //! The same with any style elements whose apply takes the ratio (the
    //! interpolated styles of a morph shape).
    template <class FillStyle, class LineStyle>
    void display(const matrix& m, const cxform& cx, const array<FillStyle>& fills, const array<LineStyle>& line_styles,
                 float ratio) const
    {
        render::set_matrix(m);
        render::set_cxform(cx);
        for (int l = 0; l < m_layers.size(); ++l) {
            const layer& lay = m_layers[l];
            // A style index past the shape's styles draws nothing.
            for (int i = 0; i < lay.m_meshes.size() && i < fills.size(); ++i)
                if (lay.m_meshes[i])
                    lay.m_meshes[i]->display(fills[i], ratio);
            for (int i = 0; i < lay.m_line_strips.size(); ++i) {
                const line_strip* ls = lay.m_line_strips[i];
                const int style = ls->get_style();
                if (style >= 0 && style < line_styles.size())
                    ls->display(line_styles[style], ratio);
            }
        }
    }

    void new_layer();
    mesh* get_mutable_mesh(int style);
    void expand_styles_to_include(int style) { get_mutable_mesh(style); }
    void set_tri_strip(int style, const point pts[], int count);
    void add_line_strip(int style, const point coords[], int coord_count);

    void output_cached_data(kx_file* out) const;
    bool input_cached_data(kx_file* in);

    float m_error_tolerance;
    array<layer> m_layers;

private:
    mesh_set(const mesh_set&) = delete;
    mesh_set& operator=(const mesh_set&) = delete;
};

//! -1 when a has the larger tolerance, 1 when the smaller, 0 when equal.
int sort_by_decreasing_error(const void* a, const void* b);
//! Clamped to 1e-6 .. 1e6; NaN gives 1e6.
void set_curve_max_pixel_error(float pixel_error);
float get_curve_max_pixel_error();

//! A vector shape: styles, paths of quadratic edges, bounds and a cache of
//! mesh sets by curve tolerance.
class shape_character_def : public character_def, public tesselate::tesselating_shape
{
public:
    explicit shape_character_def(player* p);
    ~shape_character_def() override;

    //! Bounds (with styles), style arrays and shape records of a DefineShape
    //! body after the character id; reads stop at the tag end.
    void read(stream* in, int tag_type, bool with_style, movie_definition_sub* m);

    void display(character* instance) override;
    void display(const matrix& mat, const cxform& cx, float pixel_scale, const array<fill_style>& fills,
                 const array<line_style>& line_styles) const;
    bool point_test_local(float x, float y) override;
    void get_bound(rect* bound) override { *bound = m_bound; }
    void compute_bound(rect* r) const;
    void output_cached_data(kx_file* out, const cache_options& options) override;
    void input_cached_data(kx_file* in) override;

    void tesselate(float error_tolerance, tesselate::trapezoid_accepter* accepter) const override;
    void tesselate_new(float error_tolerance, tesselate_new::mesh_accepter* accepter) const override;

    void flush_cache();
    void sort_and_clean_meshes() const;

    //! Copies styles, paths, bounds and flags; not the id, player or cache.
    shape_character_def& operator=(const shape_character_def& other);

    const array<fill_style>& get_fill_styles() const { return m_fill_styles; }
    const array<line_style>& get_line_styles() const { return m_line_styles; }
    const array<path>& get_paths() const { return m_paths; }
    int get_cached_mesh_count() const { return m_cached_meshes.size(); }
    const mesh_set* get_cached_mesh(int i) const { return m_cached_meshes[i]; }

    array<fill_style> m_fill_styles;
    array<line_style> m_line_styles;
    array<path> m_paths;
    rect m_bound;
    rect m_edge_bound;
    bool m_uses_nonscaling_strokes;
    bool m_uses_scaling_strokes;

protected:
    // Built while drawing a const shape.
    mutable array<mesh_set*> m_cached_meshes;
};
} // namespace kxswf

#endif
