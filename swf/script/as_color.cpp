/*
 * Script calls on a Color end up as changes to the multiplier column of its target's colour
 * transform. Each native first resolves the this object to a Color and then to its target, and
 * does nothing when either is gone. Reads and setRGB work on the target's present transform, while
 * setTransform starts from the one saved at construction. The constructor function makes a Color
 * only for a display object.
 */
#include "as_color.h"

#include <cmath>

#include "as_environment.h"
#include "builtin_natives.h"
#include "builtin_support.h"
#include "character.h"

namespace kxswf
{
namespace
{
// A multiplier in 0-255 units: ceil(255 m) in single precision, low 8 bits;
// negative values and NaN give 0.
uint32_t channel_byte(float multiplier)
{
    // A multiplier of 0.5 gives 127.5, rounded up to 128; 2.0 gives 510, whose low 8 bits are 254.
    const float scaled = std::ceil(255.0f * multiplier);
    return vdr::core::sat_cast<uint32_t>(scaled) & 255u;
}

character* color_target(const fn_call& fn)
{
    as_color* color = this_of_class<as_color>(fn, AS_COLOR);
    return color ? color->get_target() : nullptr;
}

void as_color_setRGB(const fn_call& fn)
{
    character* target = color_target(fn);
    if (!target || fn.arg_count < 1)
        return;
    const int32_t n = to_int32(fn.arg(0));
    // Working on a copy of the whole transform keeps the alpha multiplier and the offsets as they
    // were.
    cxform cx = target->get_cxform();
    cx.m_[0][0] = static_cast<float>((n >> 16) & 255) / 255.0f;
    cx.m_[1][0] = static_cast<float>((n >> 8) & 255) / 255.0f;
    cx.m_[2][0] = static_cast<float>(n & 255) / 255.0f;
    target->set_cxform(cx);
}

void as_color_getRGB(const fn_call& fn)
{
    character* target = color_target(fn);
    if (!target)
        return;
    const cxform& cx = target->get_cxform();
    // Red 1.0, green 0.5 and blue 0 give 255 * 65536 + 128 * 256 = 16744448.
    fn.result->set_double(channel_byte(cx.m_[0][0]) * 65536.0 + channel_byte(cx.m_[1][0]) * 256.0 +
                          channel_byte(cx.m_[2][0]));
}

const char* const s_entry_names[4][2] = {{"ra", "rb"}, {"ga", "gb"}, {"ba", "bb"}, {"aa", "ab"}};

void as_color_gettransform(const fn_call& fn)
{
    character* target = color_target(fn);
    if (!target)
        return;
    const cxform& cx = target->get_cxform();
    as_object* result = new (swf::MEMHINT_DEFAULT) as_object(fn.get_player());
    fn.result->set_as_object(result);
    for (int c = 0; c < 4; ++c) {
        const uint32_t b = channel_byte(cx.m_[c][0]);
        // Both entries come from the same byte: a multiplier of 0.5 gives 128, so about 50.2 here
        // and 128 in the second entry.
        result->set_member(kx_stringi(s_entry_names[c][0]), as_value(static_cast<float>(b) / 255.0f * 100.0f));
        result->set_member(kx_stringi(s_entry_names[c][1]), as_value(static_cast<double>(b)));
    }
}

void as_color_settransform(const fn_call& fn)
{
    as_color* color = this_of_class<as_color>(fn, AS_COLOR);
    character* target = color ? color->get_target() : nullptr;
    as_object* values = fn.arg_count >= 1 ? fn.arg(0).to_object() : nullptr;
    if (!target || !values)
        return;
    // Starting from the saved transform keeps repeated calls from compounding: a percentage of 50
    // set twice still gives half the base.
    cxform cx = color->get_base();
    for (int c = 0; c < 4; ++c) {
        const float base = cx.m_[c][0];
        as_value entry;
        float m = base;
        // The percentage entry wins over the byte entry and scales the base; the byte entry
        // replaces it. With a base of 0.8, "ra" 50 gives 0.4, while "rb" 51 alone gives 0.2. With
        // neither, the base stays.
        if (values->get_member(kx_stringi(s_entry_names[c][0]), &entry))
            m = static_cast<float>(entry.to_number()) / 100.0f * base;
        else if (values->get_member(kx_stringi(s_entry_names[c][1]), &entry))
            m = static_cast<float>(entry.to_number()) / 255.0f;
        cx.m_[c][0] = std::isfinite(m) ? m : 0.0f;
    }
    target->set_cxform(cx);
}
} // namespace

// The target is dereferenced here, so it must not be null.
as_color::as_color(player* p, character* target) : as_object(p), m_target(target), m_base(target->get_cxform())
{
    builtin_member(kx_stringi("getRGB"), as_value(as_color_getRGB));
    builtin_member(kx_stringi("setRGB"), as_value(as_color_setRGB));
    builtin_member(kx_stringi("getTransform"), as_value(as_color_gettransform));
    builtin_member(kx_stringi("setTransform"), as_value(as_color_settransform));
    set_ctor(as_value(as_global_color_ctor));
}

character* as_color::get_target()
{
    return m_target.get_ptr(); // a dead reference is released on read
}

void as_global_color_ctor(const fn_call& fn)
{
    if (fn.arg_count != 1)
        return;
    // Any other kind of argument leaves the result as it was.
    if (character* target = object_of_class<character>(fn.arg(0), AS_CHARACTER))
        fn.result->set_as_object(new (swf::MEMHINT_DEFAULT) as_color(fn.get_player(), target));
}
} // namespace kxswf
