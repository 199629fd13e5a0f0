#ifndef KXSWF_AS_TIMER_H_INCLUDED
#define KXSWF_AS_TIMER_H_INCLUDED

#include "as_object.h"
#include "container.h"

namespace kxswf
{
struct fn_call;

//! The interval timer that setInterval makes: it is listed in its root's
//! advance list and keeps its function and extra arguments, but never calls
//! the function.
class as_timer : public as_object
{
public:
    //! Copies the call's arguments from the fourth on and joins the root's
    //! advance list.
    as_timer(const as_value& func, double interval_ms, const fn_call& fn);
    ~as_timer() override;

    bool is(int class_id) const override { return class_id == AS_TIMER || as_object::is(class_id); }
    void advance(float /*delta_time*/) override {}
    //! Leaves the root's advance list.
    void clear();

    float get_interval() const { return m_interval; }
    const as_value& get_function() const { return m_function; }
    const array<as_value>& get_args() const { return m_args; }

protected:
    void mark_references(as_object_worklist& pending) override;
    void cut_references(const ref_cutter& cut, as_object_worklist& pending) override;

private:
    float m_interval; // seconds
    as_value m_function;
    float m_elapsed;
    array<as_value> m_args;
};
} // namespace kxswf

#endif
