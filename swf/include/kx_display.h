// What a host's display callback receives about the display object just
// drawn: the object and its world transform and colour transform.
#ifndef KX_DISPLAY_H_INCLUDED
#define KX_DISPLAY_H_INCLUDED

#include "color.h"
#include "geometry.h"

namespace kxswf
{
class character;

//! What a host display callback receives about the object just drawn.
struct render_state
{
    character* m_object;
    matrix m_world_matrix;
    cxform m_world_cxform;
};

typedef void (*display_callback_fn)(render_state& state, void* user_data);

} // namespace kxswf

#endif
