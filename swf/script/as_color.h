#ifndef KXSWF_AS_COLOR_H_INCLUDED
#define KXSWF_AS_COLOR_H_INCLUDED

#include "as_object.h"
#include "color.h"
#include "smart_ptr.h"

namespace kxswf
{
class character;

//! A Color: tints one display object (held weakly) through the multipliers
//! of its colour transform, against the transform it had when bound.
class as_color : public as_object
{
public:
    as_color(player* p, character* target);

    bool is(int class_id) const override { return class_id == AS_COLOR || as_object::is(class_id); }

    //! The live target; a dead one is forgotten for good.
    character* get_target();
    const cxform& get_base() const { return m_base; }

private:
    weak_ptr<character> m_target;
    cxform m_base;
};
} // namespace kxswf

#endif
