/*
 * Defines the focus hook with an empty body, so callers change nothing.
 */
#include "text_focus_seam.h"

namespace kxswf
{
void set_root_active_entity(root*, character*) {}
} // namespace kxswf
