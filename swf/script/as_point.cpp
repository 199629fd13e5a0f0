#include "as_point.h"

#include <cmath>

#include "as_environment.h"
#include "builtin_natives.h"
#include "builtin_support.h"

namespace kxswf
{
namespace
{
float length_of(float x, float y)
{
    return std::sqrt(x * x + y * y);
}

// The this point and the point of argument 0, or nothing.
bool point_pair(const fn_call& fn, as_point** self, as_point** other)
{
    *self = this_of_class<as_point>(fn, AS_POINT);
    *other = fn.arg_count >= 1 ? object_of_class<as_point>(fn.arg(0), AS_POINT) : nullptr;
    return *self && *other;
}

void as_point_add(const fn_call& fn)
{
    as_point *a, *b;
    if (point_pair(fn, &a, &b))
        fn.result->set_as_object(new (swf::MEMHINT_DEFAULT)
                                     as_point(fn.get_player(), a->m_x + b->m_x, a->m_y + b->m_y));
}

void as_point_subtract(const fn_call& fn)
{
    as_point *a, *b;
    if (point_pair(fn, &a, &b))
        fn.result->set_as_object(new (swf::MEMHINT_DEFAULT)
                                     as_point(fn.get_player(), a->m_x - b->m_x, a->m_y - b->m_y));
}

void as_point_normalize(const fn_call& fn)
{
    as_point* pt = this_of_class<as_point>(fn, AS_POINT);
    if (!pt || fn.arg_count < 1)
        return;
    const float length = static_cast<float>(fn.arg(0).to_number());
    if (length == 0.0f)
        return;
    const float scale = length / length_of(pt->m_x, pt->m_y);
    pt->m_x *= scale;
    pt->m_y *= scale;
}
} // namespace

as_point::as_point(player* p, float x, float y) : as_object(p), m_x(x), m_y(y)
{
    builtin_member(kx_stringi("add"), as_value(as_point_add));
    builtin_member(kx_stringi("subtract"), as_value(as_point_subtract));
    builtin_member(kx_stringi("normalize"), as_value(as_point_normalize));
}

bool as_point::get_member(const kx_stringi& name, as_value* val)
{
    if (name == kx_stringi("x"))
        val->set_double(m_x);
    else if (name == kx_stringi("y"))
        val->set_double(m_y);
    else if (name == kx_stringi("length"))
        val->set_double(length_of(m_x, m_y));
    else
        return as_object::get_member(name, val);
    return true;
}

bool as_point::set_member(const kx_stringi& name, const as_value& val)
{
    if (name == kx_stringi("x"))
        m_x = static_cast<float>(val.to_number());
    else if (name == kx_stringi("y"))
        m_y = static_cast<float>(val.to_number());
    else
        return as_object::set_member(name, val);
    return true;
}

void as_global_point_ctor(const fn_call& fn)
{
    float x = 0, y = 0;
    if (fn.arg_count == 2) {
        x = static_cast<float>(fn.arg(0).to_number());
        y = static_cast<float>(fn.arg(1).to_number());
    }
    fn.result->set_as_object(new (swf::MEMHINT_DEFAULT) as_point(fn.get_player(), x, y));
}
} // namespace kxswf
