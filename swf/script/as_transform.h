#ifndef KXSWF_AS_TRANSFORM_H_INCLUDED
#define KXSWF_AS_TRANSFORM_H_INCLUDED

#include "as_object.h"
#include "smart_ptr.h"

namespace kxswf
{
class as_color_transform;
class character;

//! Member codes of a Transform.
enum as_transform_member
{
    TF_INVALID = 0,
    TF_COLOR_TRANSFORM = 1,
    TF_CONCATENATED_COLOR_TRANSFORM,
    TF_MATRIX,
    TF_CONCATENATED_MATRIX,
    TF_PIXEL_BOUNDS,
    TF_OTHER
};

//! The code of a member name (case-insensitive); TF_OTHER for any other.
as_transform_member get_transform_member(const kx_stringi& name);

//! A Transform of the geometry package, bound to one display object (kept
//! alive): assigning "colorTransform" copies a ColorTransform into it.
class as_transform : public as_object
{
public:
    as_transform(player* p, character* target);
    ~as_transform() override;

    bool is(int class_id) const override { return class_id == AS_TRANSFORM || as_object::is(class_id); }
    bool set_member(const kx_stringi& name, const as_value& val) override;
    bool get_member(const kx_stringi& name, as_value* val) override;

protected:
    void mark_references(as_object_worklist& pending) override;
    void cut_references(const ref_cutter& cut, as_object_worklist& pending) override;

private:
    smart_ptr<as_color_transform> m_color_transform;
    smart_ptr<character> m_target;
};
} // namespace kxswf

#endif
