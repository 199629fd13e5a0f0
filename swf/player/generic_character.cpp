/*
 * Creates the plain instance of a definition and passes its hit tests and drawing on to that
 * definition.
 */
#include "generic_character.h"

#include "kx_alloc.h"

namespace kxswf
{
character* character_def::create_character_instance(character* parent, int id)
{
    return new (swf::MEMHINT_DEFAULT) generic_character(this, get_player(), parent, id);
}

character* generic_character::get_topmost_mouse_entity(float x, float y)
{
    point local;
    // With a translation of (100, 0) alone, the parent's point (130, 5) is tested as (30, 5).
    m_matrix.transform_by_inverse(&local, point(x, y));
    return m_def->point_test_local(local.x, local.y) ? this : nullptr;
}

void generic_character::display()
{
    if (!is_visible())
        return;
    m_def->display(this);
    do_display_callback();
}
} // namespace kxswf
