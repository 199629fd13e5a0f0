#ifndef KXSWF_AS_COLOR_TRANSFORM_H_INCLUDED
#define KXSWF_AS_COLOR_TRANSFORM_H_INCLUDED

#include "as_object.h"
#include "color.h"

namespace kxswf
{
//! Member codes of a ColorTransform.
enum as_color_transform_member
{
    CT_INVALID = 0,
    CT_RED_MULTIPLIER = 1,
    CT_GREEN_MULTIPLIER,
    CT_BLUE_MULTIPLIER,
    CT_ALPHA_MULTIPLIER,
    CT_RED_OFFSET,
    CT_GREEN_OFFSET,
    CT_BLUE_OFFSET,
    CT_ALPHA_OFFSET,
    CT_RGB,
    CT_OTHER
};

//! The code of a member name (case-insensitive); CT_OTHER for any other.
as_color_transform_member get_color_transform_member(const kx_stringi& name);

//! A colour transform of the geometry package: multipliers and offsets per
//! channel as members, and a write-only packed "rgb".
class as_color_transform : public as_object
{
public:
    explicit as_color_transform(player* p) : as_object(p) {}

    bool is(int class_id) const override { return class_id == AS_COLOR_TRANSFORM || as_object::is(class_id); }
    bool set_member(const kx_stringi& name, const as_value& val) override;
    bool get_member(const kx_stringi& name, as_value* val) override;

    cxform m_color_transform;
};
} // namespace kxswf

#endif
