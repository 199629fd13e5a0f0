/*
 * Member access by name is turned into a numeric code, and the code picks a cell of the colour
 * transform. Names without a code fall through to the ordinary object members. The constructor
 * function uses the same codes, so its argument order is the order of the enum.
 */
#include "as_color_transform.h"

#include "as_environment.h"
#include "builtin_natives.h"
#include "builtin_support.h"

namespace kxswf
{
namespace
{
typedef hash<kx_stringi, int32_t, stringi_hash_functor> member_map;

member_map s_color_transform_member_map;

// The field of codes 1 to 8: multipliers, then offsets, red to alpha.
float* field(cxform& cx, int code)
{
    // Code 3 selects m_[2][0] and code 7 selects m_[2][1]. CT_RGB and CT_OTHER have no cell, so
    // callers must sort them out first.
    return code <= CT_ALPHA_MULTIPLIER ? &cx.m_[code - CT_RED_MULTIPLIER][0] : &cx.m_[code - CT_RED_OFFSET][1];
}
} // namespace

as_color_transform_member get_color_transform_member(const kx_stringi& name)
{
    // The map is filled on the first lookup. Position plus one is the code, so the names must stay
    // in enum order.
    if (s_color_transform_member_map.size() == 0) {
        static const char* const names[] = {"redMultiplier",   "greenMultiplier", "blueMultiplier",
                                            "alphaMultiplier", "redOffset",       "greenOffset",
                                            "blueOffset",      "alphaOffset",     "rgb"};
        for (int i = 0; i < 9; ++i)
            s_color_transform_member_map.add(kx_stringi(names[i]), i + 1);
    }
    // Preset so that a name missing from the map reports CT_OTHER.
    int32_t code = CT_OTHER;
    s_color_transform_member_map.get(name, &code);
    return static_cast<as_color_transform_member>(code);
}

bool as_color_transform::get_member(const kx_stringi& name, as_value* val)
{
    const int code = get_color_transform_member(name);
    if (code == CT_OTHER)
        return as_object::get_member(name, val);
    // Reading "rgb" counts as found but yields undefined.
    if (code == CT_RGB)
        val->set_undefined();
    else
        val->set_double(*field(m_color_transform, code));
    return true;
}

bool as_color_transform::set_member(const kx_stringi& name, const as_value& val)
{
    const int code = get_color_transform_member(name);
    if (code == CT_OTHER)
        return as_object::set_member(name, val);
    if (code == CT_RGB) {
        // With all multipliers at zero, the offsets alone decide the colour: 0xFF8000 gives 255,
        // 128 and 0, with alpha at 255.
        const int32_t n = to_int32(val);
        for (int c = 0; c < 4; ++c)
            m_color_transform.m_[c][0] = 0.0f;
        m_color_transform.m_[0][1] = static_cast<float>((n >> 16) & 255);
        m_color_transform.m_[1][1] = static_cast<float>((n >> 8) & 255);
        m_color_transform.m_[2][1] = static_cast<float>(n & 255);
        m_color_transform.m_[3][1] = 255.0f;
    } else {
        *field(m_color_transform, code) = to_finite_float(val);
    }
    return true;
}

void as_global_color_transform_ctor(const fn_call& fn)
{
    as_color_transform* ct = new (swf::MEMHINT_DEFAULT) as_color_transform(fn.get_player());
    // Fewer than eight arguments set only the leading fields; none, or more than eight, leave the
    // transform as constructed.
    if (fn.arg_count >= 1 && fn.arg_count <= 8) {
        for (int i = 0; i < fn.arg_count; ++i)
            *field(ct->m_color_transform, i + 1) = to_finite_float(fn.arg(i));
    }
    fn.result->set_as_object(ct);
}
} // namespace kxswf
