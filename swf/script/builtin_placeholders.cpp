// Stand-ins for the natives that the text fields bring until those land: each logs its name once and leaves the result undefined.
// Remove an entry here when its real function is added.
#include "builtin_natives.h"

#include "as_object.h"
#include "kxswf_log.h"

namespace kxswf
{
namespace
{
// Says once per placeholder that it stands in.
void log_once(bool* logged, const char* name, const char* what)
{
    if (!*logged) {
        *logged = true;
        log_msg("%s: %s in this build\n", name, what);
    }
}
} // namespace

#define KXSWF_PLACEHOLDER_NATIVE(name)                                                                                 \
    void name(const fn_call&)                                                                                          \
    {                                                                                                                  \
        static bool s_logged = false;                                                                                  \
        log_once(&s_logged, #name, "not available");                                                                   \
    }

KXSWF_PLACEHOLDER_NATIVE(as_global_textfield_ctor)
} // namespace kxswf
