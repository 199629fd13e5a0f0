/*
 * Gives script code a Transform object through which a display object's colour transform can be
 * set. The constructor function ties a new as_transform to one character; member access then goes
 * through get_transform_member, which turns a name into a code that both accessors switch on.
 * Unknown names fall through to as_object, while the other geometry names are claimed here but
 * carry no value.
 */
#include "as_transform.h"

#include "as_color_transform.h"
#include "as_environment.h"
#include "builtin_natives.h"
#include "builtin_support.h"
#include "character.h"

namespace kxswf
{
namespace
{
// Filled by the first lookup and shared by all transforms.
hash<kx_stringi, int32_t, stringi_hash_functor> s_transform_member_map;
} // namespace

as_transform_member get_transform_member(const kx_stringi& name)
{
    if (s_transform_member_map.size() == 0) {
        static const char* const names[] = {"colorTransform", "concatenatedColorTransform", "matrix",
                                            "concatenatedMatrix", "pixelBounds"};
        // Codes are the position plus one and must follow the enum: "matrix" at i = 2 gets 3,
        // TF_MATRIX.
        for (int i = 0; i < 5; ++i)
            s_transform_member_map.add(kx_stringi(names[i]), i + 1);
    }
    // Stays in place when the lookup finds nothing.
    int32_t code = TF_OTHER;
    s_transform_member_map.get(name, &code);
    return static_cast<as_transform_member>(code);
}

as_transform::as_transform(player* p, character* target) : as_object(p), m_target(target) {}

as_transform::~as_transform()
{
    m_target = nullptr;
    m_color_transform = nullptr;
}

// For the recognised names without a value, val keeps what the caller had in it although the
// result is true.
bool as_transform::get_member(const kx_stringi& name, as_value* val)
{
    switch (get_transform_member(name)) {
    case TF_COLOR_TRANSFORM:
        val->set_as_object(m_color_transform.get_ptr());
        return true;
    case TF_OTHER:
        return as_object::get_member(name, val);
    default:
        return true; // recognised, nothing to read
    }
}

bool as_transform::set_member(const kx_stringi& name, const as_value& val)
{
    switch (get_transform_member(name)) {
    case TF_COLOR_TRANSFORM:
        // A value of another class stores null here, so a later read of the member gives null.
        m_color_transform = object_of_class<as_color_transform>(val, AS_COLOR_TRANSFORM);
        // Anything else than a ColorTransform leaves the display object's
        // colour transform as it is.
        if (m_color_transform.get_ptr() && m_target.get_ptr())
            m_target->set_cxform(m_color_transform->m_color_transform);
        return true;
    case TF_OTHER:
        return as_object::set_member(name, val);
    default:
        return true; // recognised and ignored
    }
}

void as_transform::mark_references(as_object_worklist& pending)
{
    as_object::mark_references(pending);
    if (m_color_transform.get_ptr())
        pending.push_back(m_color_transform.get_ptr());
    if (m_target.get_ptr())
        pending.push_back(m_target.get_ptr());
}

// References that match the cutter are released; the others are queued so that the walk goes on
// through them.
void as_transform::cut_references(const ref_cutter& cut, as_object_worklist& pending)
{
    as_object::cut_references(cut, pending);
    if (cut.matches(m_color_transform.get_ptr()))
        m_color_transform = nullptr;
    else if (m_color_transform.get_ptr())
        pending.push_back(m_color_transform.get_ptr());
    if (cut.matches(m_target.get_ptr()))
        m_target = nullptr;
    else if (m_target.get_ptr())
        pending.push_back(m_target.get_ptr());
}

void as_global_transform_ctor(const fn_call& fn)
{
    // With any other argument count the result is left untouched; a single argument that is no
    // character gives null.
    if (fn.arg_count != 1)
        return;
    if (character* target = object_of_class<character>(fn.arg(0), AS_CHARACTER))
        fn.result->set_as_object(new (swf::MEMHINT_DEFAULT) as_transform(fn.get_player(), target));
    else
        fn.result->set_as_object(nullptr);
}
} // namespace kxswf
