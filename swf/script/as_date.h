#ifndef KXSWF_AS_DATE_H_INCLUDED
#define KXSWF_AS_DATE_H_INCLUDED

#include <cstdint>

#include "as_object.h"

namespace kxswf
{
struct fn_call;

//! A Date: the calendar time in whole seconds when it was made, read through
//! getters in local time.
class as_date : public as_object
{
public:
    explicit as_date(const fn_call& fn);

    bool is(int class_id) const override { return class_id == AS_DATE || as_object::is(class_id); }
    uint64_t get_time() const { return m_time; }

private:
    uint64_t m_time;
};
} // namespace kxswf

#endif
