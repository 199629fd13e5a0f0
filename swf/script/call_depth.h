#ifndef KXSWF_CALL_DEPTH_H_INCLUDED
#define KXSWF_CALL_DEPTH_H_INCLUDED

#include <cstdint>

namespace kxswf
{
//! Deepest nesting of script calls, getters, setters, watch callbacks and
//! target lookups before a call is refused.
constexpr int32_t MAX_CALL_DEPTH = 256;

//! Counts one level of script nesting while it lives. A guard that finds the
//! limit reached is not entered: the caller gives up (the result stays
//! undefined; a refused script function aborts its player's scripts) and the
//! first refusal of a run is logged.
class call_depth_guard
{
public:
    call_depth_guard();
    ~call_depth_guard()
    {
        if (m_entered)
            --s_depth;
    }
    call_depth_guard(const call_depth_guard&) = delete;
    call_depth_guard& operator=(const call_depth_guard&) = delete;

    //! False when the limit was reached.
    bool entered() const { return m_entered; }
    static int32_t depth() { return s_depth; }

private:
    bool m_entered;
    static thread_local int32_t s_depth;
};
} // namespace kxswf

#endif
