/*
 * Draws a bitmap as a single quad and hit-tests it, both against one bound computed from its pixel
 * size.
 */
#include "bitmap_character.h"

#include "character.h"
#include "render_handler.h"

namespace kxswf
{
void bitmap_character::get_bound(rect* bound)
{
    bound->x_min = 0.f;
    bound->y_min = 0.f;
    const bitmap_info* bi = bitmap.get_ptr();
    // A 64-pixel width gives 1280; without a bitmap the bound shrinks to the origin.
    bound->x_max = bi ? static_cast<float>(bi->get_width()) * 20.f : 0.f;
    bound->y_max = bi ? static_cast<float>(bi->get_height()) * 20.f : 0.f;
}

bool bitmap_character::point_test_local(float x, float y)
{
    rect bound;
    get_bound(&bound);
    return bound.point_test(x, y);
}

void bitmap_character::display(character* instance)
{
    rect bound;
    get_bound(&bound);
    rect uv;
    uv.x_max = 1.f;
    uv.y_max = 1.f;
    // Opaque white passed through the colour transform leaves just the instance's tint.
    const rgba color = instance->get_world_cxform().transform(rgba(255, 255, 255, 255));
    render::draw_bitmap(instance->get_world_matrix(), bitmap.get_ptr(), bound, uv, color);
}
} // namespace kxswf
