// The global trace(): the text goes to the trace sink when a tool or a test
// installed one, else to the message log, so that a tool showing both does
// not print it twice.
#include "as_environment.h"
#include "builtin_natives.h"
#include "kxswf_log.h"

namespace kxswf
{
void as_global_trace(const fn_call& fn)
{
    if (fn.arg_count < 1)
        return;
    const kx_string text = fn.arg(0).to_kx_string();
    if (trace_sink sink = get_trace_sink())
        sink(text.c_str());
    else
        log_msg("%s\n", text.c_str());
}
} // namespace kxswf
