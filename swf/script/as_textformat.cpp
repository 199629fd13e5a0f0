/*
 * Builds a TextFormat object for script code, turning positional constructor arguments into named
 * members.
 */
#include "as_textformat.h"

#include "as_environment.h"
#include "builtin_natives.h"

namespace kxswf
{
const kx_string as_global_textformat_ctor_paramnames[TEXTFORMAT_PARAM_COUNT] = {
    "font",   "size",  "color",      "bold",        "italic", "underline", "url",
    "target", "align", "leftMargin", "rightMargin", "indent", "leading"};

// Arguments past the thirteenth are dropped; members without an argument aren't set.
void as_global_textformat_ctor(const fn_call& fn)
{
    as_textformat* format = new (swf::MEMHINT_DEFAULT) as_textformat(fn.get_player());
    // The result refers to the object before any member is set.
    fn.result->set_as_object(format);
    // Values are stored as passed, undefined ones too.
    for (int i = 0; i < fn.arg_count && i < TEXTFORMAT_PARAM_COUNT; ++i)
        format->set_member(to_stringi(as_global_textformat_ctor_paramnames[i]), fn.arg(i));
}
} // namespace kxswf
