#ifndef KXSWF_BUILTIN_SUPPORT_H_INCLUDED
#define KXSWF_BUILTIN_SUPPORT_H_INCLUDED

// Small conversions shared by the built-in classes.
#include <cmath>
#include <cstdint>

#include "as_environment.h"
#include "as_object.h"
#include "as_value.h"
#include "vdrTypes.h"

namespace kxswf
{
class character;
class character_def;

//! A script number as a 32-bit integer: truncation toward zero, NaN 0,
//! saturating at the 32-bit range.
inline int32_t to_int32(double val)
{
    return vdr::core::sat_cast<int32_t>(val);
}

inline int32_t to_int32(const as_value& val)
{
    return to_int32(val.to_number());
}

//! A script number as a single-precision term: NaN, and anything that is
//! infinite as a float (1e39 included), become 0.
inline float to_finite_float(const as_value& val)
{
    const float f = static_cast<float>(val.to_number());
    return std::isfinite(f) ? f : 0.0f;
}

//! The call's this object when it answers the class code, else null.
template <class T>
T* this_of_class(const fn_call& fn, int class_id)
{
    return fn.this_object && fn.this_object->is(class_id) ? static_cast<T*>(fn.this_object) : nullptr;
}

//! The value's object when it answers the class code, else null.
template <class T>
T* object_of_class(const as_value& val, int class_id)
{
    as_object* obj = val.to_object();
    return obj && obj->is(class_id) ? static_cast<T*>(obj) : nullptr;
}

//! The exported symbol of that name that the display object reaches: its
//! movie definition's exports, then those of its parents; null when none.
character_def* find_exported_resource(character* ch, const kx_string& name);
} // namespace kxswf

#endif
