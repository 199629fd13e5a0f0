/*
 * Turns an event code into the name of its script handler by a table lookup.
 */
#include "event_id.h"

namespace kxswf
{
const kx_string& event_id::get_function_name() const
{
    // The order must follow id_code: PRESS is 1, so s_names[1] is "onPress".
    static const kx_string s_names[EVENT_COUNT] = {
        "INVALID",      "onPress",        "onRelease",  "onRelease_Outside", "onRoll_Over",    "onRoll_Out",
        "onDrag_Over",  "onDrag_Out",     "onKeyPress", "onInitialize",      "onLoad",         "onUnload",
        "onEnterFrame", "onMouseDown",    "onMouseUp",  "onMouseMove",       "onKeyDown",      "onKeyUp",
        "onData",       "onConstruct",    "onSetFocus", "onKillFocus",       "onLoadComplete", "onLoadError",
        "onLoadInit",   "onLoadProgress", "onLoadStart"};
    static const kx_string s_none;
    // m_id is unsigned, so this one test bounds the index.
    return m_id < EVENT_COUNT ? s_names[m_id] : s_none;
}
} // namespace kxswf
