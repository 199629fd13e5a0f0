#include "call_depth.h"

#include "kxswf_log.h"

namespace kxswf
{
thread_local int32_t call_depth_guard::s_depth = 0;

namespace
{
// Set by the first refusal and cleared once the outermost call returns, so
// that one runaway script logs one line.
thread_local bool s_refusal_logged = false;
} // namespace

call_depth_guard::call_depth_guard() : m_entered(s_depth < MAX_CALL_DEPTH)
{
    if (m_entered) {
        if (s_depth == 0)
            s_refusal_logged = false;
        ++s_depth;
    } else if (!s_refusal_logged) {
        s_refusal_logged = true;
        log_error("error: script calls nested deeper than %d; the call is refused\n", MAX_CALL_DEPTH);
    }
}
} // namespace kxswf
