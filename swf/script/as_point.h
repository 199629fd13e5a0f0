#ifndef KXSWF_AS_POINT_H_INCLUDED
#define KXSWF_AS_POINT_H_INCLUDED

#include "as_object.h"

namespace kxswf
{
//! A point of the geometry package: single-precision x and y, read and
//! written as members, and a computed length.
class as_point : public as_object
{
public:
    as_point(player* p, float x, float y);

    bool is(int class_id) const override { return class_id == AS_POINT || as_object::is(class_id); }
    bool set_member(const kx_stringi& name, const as_value& val) override;
    bool get_member(const kx_stringi& name, as_value* val) override;

    float m_x;
    float m_y;
};
} // namespace kxswf

#endif
