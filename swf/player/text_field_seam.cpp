// Stand-in until text fields exist: script-made fields are not created.
#include "text_field_seam.h"

#include "kxswf_log.h"

namespace kxswf
{
character_def* create_text_field_definition(player* /*player_ptr*/, int width, int height)
{
    log_error("createTextField(%d x %d): no text fields in this build\n", width, height);
    return nullptr;
}
} // namespace kxswf
