/*
 * Implements the script value: a tagged union of undefined, boolean, number, string, object and
 * property, with its conversions, comparison and member lookup. Objects and property records are
 * reference-counted, so each change of type has to release the old payload and take the new one in
 * a careful order. A property pairs a getter and a setter; once bound to a target it is evaluated
 * when copied or converted, through as_property and call_accessor. Text conversions store their
 * result in the value itself.
 */
#include "as_value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "as_environment.h"
#include "as_function.h"
#include "as_object.h"
#include "builtin_natives.h"
#include "call_depth.h"
#include "player.h"
#include "standard_members.h"

namespace kxswf
{
// Fourteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3. Large numbers switch
// to an exponent, so 1e14 gives "1e+14".
kx_string number_to_string(double val)
{
    if (std::isnan(val))
        return kx_string("NaN");
    char buffer[50];
    std::snprintf(buffer, sizeof(buffer), "%.14g", val);
    return kx_string(buffer);
}

as_value::as_value(const wchar_t* text) : m_type(STRING), m_flags(0)
{
    m_payload.number = 0;
    // The cast below reads wchar_t as 32-bit codes, so a platform with 16-bit wchar_t must fail to
    // compile.
    static_assert(sizeof(wchar_t) == sizeof(uint32_t), "wchar_t holds 32-bit codes here");
    kx_string::encode_utf8_from_wchar(&m_string, reinterpret_cast<const uint32_t*>(text));
}

// Takes a reference of its own. A null pointer still makes an OBJECT value, which is how script
// null is represented.
as_value::as_value(as_object* obj) : m_type(OBJECT), m_flags(0)
{
    m_payload.number = 0;
    m_payload.object = obj;
    if (obj)
        obj->add_ref();
}

as_value::as_value(as_s_function* func) : as_value(static_cast<as_object*>(func)) {}

// Starts out undefined because set_as_object looks at the current type and payload before it
// replaces them.
as_value::as_value(as_c_function_ptr func) : m_type(UNDEFINED), m_flags(0)
{
    m_payload.number = 0;
    set_as_c_function(func);
}

// The new record is unbound: with no target, copies share it, and its getter doesn't run until a
// target is set or given.
as_value::as_value(const as_value& getter, const as_value& setter) : m_type(PROPERTY), m_flags(0)
{
    m_payload.prop.target = nullptr;
    m_payload.prop.record = new (swf::MEMHINT_DEFAULT) as_property(getter, setter);
    m_payload.prop.record->add_ref();
}

as_value& as_value::assign(const as_value& other)
{
    // Flags travel with the value, except that assigning undefined clears them.
    m_flags = other.m_flags;
    switch (other.m_type) {
    case UNDEFINED:
        drop_refs();
        m_flags = 0;
        m_type = UNDEFINED;
        break;
    case BOOLEAN:
    case NUMBER:
        if (this != &other) {
            drop_refs();
            m_payload = other.m_payload;
            m_type = other.m_type;
        }
        break;
    case STRING:
        if (this != &other) {
            drop_refs();
            m_type = STRING;
            m_string = other.m_string;
        }
        break;
    case OBJECT:
        // With the same object on both sides the reference already held is enough; this also
        // covers self-assignment.
        if (m_type == OBJECT && m_payload.object == other.m_payload.object)
            break;
        {
            as_object* obj = other.m_payload.object;
            if (obj)
                obj->add_ref(); // before the release: other may be held only by this value
            drop_refs();
            m_type = OBJECT;
            m_payload.object = obj;
        }
        break;
    case PROPERTY:
        if (other.m_payload.prop.target) {
            // A bound property is evaluated: the destination gets the value.
            smart_ptr<as_object> target(other.m_payload.prop.target);
            smart_ptr<as_property> record(other.m_payload.prop.record);
            const int32_t flags = m_flags;
            drop_refs();
            // If there is no getter, or the call-depth limit stops it, the destination stays
            // undefined.
            m_type = UNDEFINED;
            record->get(target.get_ptr(), this);
            // The getter writes its result straight into this value and may change the flags, so
            // the copied ones are put back.
            m_flags = flags;
        } else if (this != &other) {
            // An unbound property is copied as a property: the record gains a reference and no
            // getter runs.
            as_property* record = other.m_payload.prop.record;
            if (record)
                record->add_ref();
            drop_refs();
            m_type = PROPERTY;
            m_payload.prop.target = nullptr;
            m_payload.prop.record = record;
        }
        break;
    default:
        break;
    }
    return *this;
}

// Pointers are cleared before the references are dropped, since a drop can destroy an object whose
// cleanup reaches this value again. The type is left as it was, so the caller must set it next.
void as_value::release_refs()
{
    if (m_type == OBJECT) {
        if (m_payload.object) {
            as_object* obj = m_payload.object;
            m_payload.object = nullptr;
            obj->drop_ref();
        }
    } else if (m_type == PROPERTY) {
        as_object* target = m_payload.prop.target;
        as_property* record = m_payload.prop.record;
        m_payload.prop.target = nullptr;
        m_payload.prop.record = nullptr;
        if (target)
            target->drop_ref();
        if (record)
            record->drop_ref();
    }
}

void as_value::set_undefined()
{
    drop_refs();
    m_type = UNDEFINED;
}

void as_value::set_string(const char* text)
{
    drop_refs();
    m_type = STRING;
    if (text)
        m_string = text;
}

void as_value::set_kx_string(const kx_string& text)
{
    drop_refs();
    m_type = STRING;
    // to_kx_string returns m_string by reference, so a value can be handed its own text; then only
    // the type changes.
    if (&text != &m_string)
        m_string = text;
}

void as_value::set_as_object(as_object* obj)
{
    if (m_type == OBJECT && m_payload.object == obj)
        return;
    // The new object is referenced first, because the old one may hold the last reference to it.
    if (obj)
        obj->add_ref();
    drop_refs();
    m_type = OBJECT;
    m_payload.object = obj;
}

// Wraps the function in a fresh as_c_function each time, so two values made from one entry point
// hold different objects.
void as_value::set_as_c_function(as_c_function_ptr func)
{
    set_as_object(new (swf::MEMHINT_DEFAULT) as_c_function(nullptr, func));
}

// Binds a property to the object its accessors run on, or unbinds it with null; values of other
// types are left alone. The new target is stored before the old one is released, so that cleanup
// code never meets a stale pointer here.
void as_value::set_property_target(as_object* target)
{
    if (m_type != PROPERTY || m_payload.prop.target == target)
        return;
    if (target)
        target->add_ref();
    as_object* old = m_payload.prop.target;
    m_payload.prop.target = target;
    if (old)
        old->drop_ref();
}

// Null for anything but a function object. The pointer is borrowed: no reference is added for the
// caller.
as_function* as_value::to_function() const
{
    if (m_type == OBJECT && m_payload.object && m_payload.object->is(AS_FUNCTION))
        return static_cast<as_function*>(m_payload.object);
    return nullptr;
}

// Runs the getter on the bound target. For a value that is no property, val is left unchanged.
void as_value::get_property(as_value* val) const
{
    if (m_type == PROPERTY && m_payload.prop.record)
        m_payload.prop.record->get(m_payload.prop.target, val);
}

// Runs the getter on the given this value and ignores the bound target.
void as_value::get_property(const as_value& this_value, as_value* val) const
{
    if (m_type == PROPERTY && m_payload.prop.record)
        m_payload.prop.record->get(this_value, val);
}

void as_value::set_property(const as_value& val)
{
    if (m_type == PROPERTY && m_payload.prop.record) {
        smart_ptr<as_property> record(m_payload.prop.record); // the setter may overwrite this value
        record->set(m_payload.prop.target, val);
    }
}

namespace
{
// The getter's result of a property value; undefined for an unbound one.
as_value property_value(const as_value& prop)
{
    as_value val;
    if (prop.get_property_target())
        prop.get_property(&val);
    return val;
}
} // namespace

// Undefined becomes NaN, while null and text that string_to_number rejects become 0. A property is
// evaluated first and its result converted.
double as_value::to_number_other() const
{
    switch (m_type) {
    case UNDEFINED:
        return std::nan("");
    case BOOLEAN:
        return m_payload.boolean ? 1.0 : 0.0;
    case NUMBER:
        return m_payload.number;
    case STRING: {
        double val = 0;
        return string_to_number(&val, m_string.c_str()) ? val : 0.0;
    }
    case OBJECT:
        return m_payload.object ? m_payload.object->to_number() : 0.0;
    case PROPERTY:
        return property_value(*this).to_number();
    default:
        return 0.0;
    }
}

bool as_value::to_bool_other() const
{
    switch (m_type) {
    case BOOLEAN:
        return m_payload.boolean;
    case NUMBER:
        return !(m_payload.number == 0.0);
    case STRING:
        // Only the length counts, so "0" and "false" are both true.
        return m_string.length() > 0;
    case OBJECT:
        return m_payload.object ? m_payload.object->to_bool() : false;
    case PROPERTY:
        return property_value(*this).to_bool();
    default:
        return false;
    }
}

// Converts into m_string even though the method is const, and returns a reference to it. A caller
// that needs the text after this value changes or goes away must copy it.
const kx_string& as_value::to_kx_string() const
{
    switch (m_type) {
    case UNDEFINED:
        m_string = "undefined";
        break;
    case BOOLEAN:
        m_string = m_payload.boolean ? "true" : "false";
        break;
    case NUMBER:
        m_string = number_to_string(m_payload.number);
        break;
    case OBJECT:
        if (!m_payload.object) {
            m_string = "null";
        } else {
            const char* text = m_payload.object->to_string();
            if (text)
                m_string = text;
        }
        break;
    case PROPERTY:
        // The text is copied here because the temporary that owns it dies at the end of the
        // statement.
        m_string = property_value(*this).to_kx_string();
        break;
    default:
        break;
    }
    return m_string;
}

const kx_stringi& as_value::to_kx_stringi() const
{
    return to_stringi(to_kx_string());
}

// For an object this gives its address instead of calling its to_string. The static buffer is
// shared by all values, so the next such call overwrites the text.
const char* as_value::to_xstring() const
{
    if (m_type == OBJECT) {
        // Wide enough for a 64-bit address.
        static char s_buffer[2 + 2 * sizeof(void*) + 8];
        std::snprintf(s_buffer, sizeof(s_buffer), "0x%p", static_cast<void*>(m_payload.object));
        return s_buffer;
    }
    return to_string();
}

const char* as_value::_typeof() const
{
    switch (m_type) {
    case UNDEFINED:
        return "undefined";
    case BOOLEAN:
        return "boolean";
    case NUMBER:
        return "number";
    case STRING:
        return "string";
    case OBJECT:
        return m_payload.object ? m_payload.object->_typeof() : "null";
    case PROPERTY:
        return property_value(*this)._typeof();
    default:
        return nullptr;
    }
}

bool as_value::operator==(const as_value& other) const
{
    // A property on the left is replaced by its getter's result, and the comparison starts again
    // with that.
    if (m_type == PROPERTY)
        return property_value(*this) == other;
    // Types aren't converted to match: the number 1 and the string "1" differ. A property on the
    // right passes here, and its result is converted to the left side's type below.
    if (other.m_type != PROPERTY && other.m_type != m_type)
        return false;
    switch (m_type) {
    case UNDEFINED:
        return other.m_type == UNDEFINED;
    case BOOLEAN:
        return m_payload.boolean == other.to_bool();
    case NUMBER:
        return m_payload.number == other.to_number();
    case STRING:
        return std::strcmp(m_string.c_str(), other.to_string()) == 0;
    case OBJECT:
        // Objects are equal only when they are the same object; two nulls are equal too.
        return m_payload.object == other.to_object();
    default:
        return false;
    }
}

namespace
{
// Compares the C entry point and not the function object, since each wrapping of an entry point
// makes a new object.
bool wraps(const as_function* func, as_c_function_ptr entry)
{
    return func && func->is(AS_C_FUNCTION) && static_cast<const as_c_function*>(func)->m_func == entry;
}
} // namespace

// Booleans, numbers and strings have no object to ask, so they match their own constructor and
// that of Object. Undefined and unevaluated properties match nothing.
bool as_value::is_instance_of(const as_function* func) const
{
    switch (m_type) {
    case BOOLEAN:
        return wraps(func, as_global_boolean_ctor) || wraps(func, as_global_object_ctor);
    case NUMBER:
        return wraps(func, as_global_number_ctor) || wraps(func, as_global_object_ctor);
    case STRING:
        return wraps(func, as_global_string_ctor) || wraps(func, as_global_object_ctor);
    case OBJECT:
        return m_payload.object ? m_payload.object->is_instance_of(func) : false;
    default:
        return false;
    }
}

// Primitive values find their methods in the builtin table of their type, objects in their own
// members. Undefined, null and properties give false and leave val alone.
bool as_value::get_member(const kx_string& name, as_value* val) const
{
    const kx_stringi key(name);
    switch (m_type) {
    case BOOLEAN:
        return get_builtin(BUILTIN_BOOLEAN_METHOD, key, val);
    case NUMBER:
        return get_builtin(BUILTIN_NUMBER_METHOD, key, val);
    case STRING:
        return get_builtin(BUILTIN_STRING_METHOD, key, val);
    case OBJECT:
        return m_payload.object ? m_payload.object->get_member(key, val) : false;
    default:
        return false;
    }
}

// An accessor that isn't a function becomes null, and call_accessor skips it: a property without a
// setter ignores assignments.
as_property::as_property(const as_value& getter, const as_value& setter)
    : m_getter(getter.to_function()), m_setter(setter.to_function())
{}

as_property::~as_property() {}

namespace
{
// Runs a getter or setter within the call-depth limit, holding the function
// and the target for the length of the call.
void call_accessor(as_function* func, as_value* result, as_object* target, const as_value& this_value,
                   as_environment* env, int nargs)
{
    if (!func)
        return;
    // Stops runaway recursion, such as a getter that reads its own property. When the limit is
    // hit, result keeps its earlier content.
    call_depth_guard depth;
    if (!depth.entered())
        return;
    smart_ptr<as_function> hold_func(func);
    smart_ptr<as_object> hold_target(target);
    (*func)(fn_call(result, target, this_value, env, nargs, env ? env->m_stack.size() - 1 : 0));
}
} // namespace

// The getter gets a fresh environment with an empty stack, so it can't disturb the caller's. A
// null target means an environment without a player.
void as_property::get(as_object* target, as_value* val) const
{
    as_environment env(target ? target->get_player() : nullptr);
    call_accessor(m_getter.get_ptr(), val, target, as_value(target), &env, 0);
}

// No environment is passed, so call_accessor uses 0 as the index of the first argument.
void as_property::get(const as_value& this_value, as_value* val) const
{
    call_accessor(m_getter.get_ptr(), val, this_value.to_object(), this_value, nullptr, 0);
}

void as_property::set(as_object* target, const as_value& val)
{
    as_environment env(target ? target->get_player() : nullptr);
    // The new value is the only thing on the stack, so the first argument's index is 1 - 1 = 0.
    env.push(val);
    // Takes whatever the setter returns, which is then discarded.
    as_value scratch;
    call_accessor(m_setter.get_ptr(), &scratch, target, as_value(target), &env, 1);
}
} // namespace kxswf
