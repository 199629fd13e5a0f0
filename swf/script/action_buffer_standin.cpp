// Stand-in for the interpreter loop until the ActionScript interpreter lands:
// a script function body runs no actions and returns undefined.
#include "action_buffer.h"

#include "kxswf_log.h"

namespace kxswf
{
void action_buffer::execute(as_environment*, int, int, as_value*, const with_stack&, bool) const
{
    static bool s_logged = false;
    if (!s_logged) {
        s_logged = true;
        log_msg("action_buffer::execute: no interpreter in this build\n");
    }
}
} // namespace kxswf
