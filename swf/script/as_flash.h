#ifndef KXSWF_AS_FLASH_H_INCLUDED
#define KXSWF_AS_FLASH_H_INCLUDED

#include "as_object.h"

namespace kxswf
{
//! The event package object; it only carries the MouseEvent class object.
class as_event : public as_object
{
public:
    explicit as_event(player* p) : as_object(p) {}

    bool is(int class_id) const override { return class_id == AS_EVENT || as_object::is(class_id); }
};

//! The MouseEvent class object; it only carries the CLICK constant.
class as_mouse_event : public as_event
{
public:
    explicit as_mouse_event(player* p) : as_event(p) {}

    bool is(int class_id) const override { return class_id == AS_MOUSE_EVENT || as_object::is(class_id); }
};
} // namespace kxswf

#endif
