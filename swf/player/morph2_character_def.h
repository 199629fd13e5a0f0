#ifndef KXSWF_MORPH2_CHARACTER_DEF_H_INCLUDED
#define KXSWF_MORPH2_CHARACTER_DEF_H_INCLUDED

#include <cstdint>

#include "kxswf_shape.h"

namespace kxswf
{
//! DefineMorphShape (46) and DefineMorphShape2 (84): a start and an end shape
//! with paired styles and edges. Each display interpolates them at the
//! instance's ratio into this shape's own styles and paths and draws them,
//! tesselating again only when the ratio changed since the last display.
class morph2_character_def : public shape_character_def
{
public:
    explicit morph2_character_def(player* p);
    ~morph2_character_def() override;

    bool is(int class_id) const override { return character_def::is(class_id); }

    //! The body after the character id.
    void read(stream* in, int tag_type, bool with_style, movie_definition_sub* m);
    void display(character* instance) override;

    //! The interpolated shape at ratio r (styles, paths, bounds).
    void set_ratio_shape(float r);

    const shape_character_def* get_start_shape() const { return m_shape1; }
    const shape_character_def* get_end_shape() const { return m_shape2; }
    //! Meshes built since loading (one per change of ratio).
    int get_mesh_builds() const { return m_mesh_builds; }

private:
    // The gradient and bitmap matrices of each fill pair as the tag gives
    // them: the drawn matrix is the inverse of their interpolation (the
    // interpolation of two inverses is a different, wrong, matrix).
    struct fill_matrices
    {
        matrix m_start;
        matrix m_end;
    };

    shape_character_def* m_shape1;
    shape_character_def* m_shape2;
    uint32_t m_offset;
    int m_fill_style_count;
    int m_line_style_count;
    float m_last_ratio;
    mesh_set* m_mesh;
    int m_mesh_builds;
    array<fill_matrices> m_fill_matrices;
};

//! The tag loader of codes 46 and 84.
void define_shape_morph_loader(stream* in, int tag_type, movie_definition_sub* m);
} // namespace kxswf

#endif
