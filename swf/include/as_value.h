#ifndef KXSWF_AS_VALUE_H_INCLUDED
#define KXSWF_AS_VALUE_H_INCLUDED

#include <cstdint>

#include "kx_string.h"
#include "ref_counted.h"
#include "smart_ptr.h"

namespace kxswf
{
class as_object;
class as_function;
class as_s_function;
class as_property;
struct fn_call;

//! Every native script function: reads its arguments from the call frame and
//! writes its result through it.
typedef void (*as_c_function_ptr)(const fn_call& fn);

//! The one value type of the script machinery: undefined, boolean, number,
//! string, object (a null pointer is the null value) or property, with a
//! flags word for member attributes. The string field is the text of a string
//! value and the conversion cache of every other kind.
class as_value
{
public:
    enum type
    {
        UNDEFINED = 0,
        BOOLEAN = 1,
        NUMBER = 2,
        STRING = 3,
        OBJECT = 4,
        PROPERTY = 5
    };
    //! Tables and stacks of values count towards the player's value memory.
    typedef void value_memory_tag;

    //! Flags of member values.
    enum flag
    {
        DONT_ENUM = 1,   // hidden from for..in
        DONT_DELETE = 2, // stored and copied only
        READ_ONLY = 4    // set_member leaves the member unchanged
    };

    as_value() : m_type(UNDEFINED), m_flags(0) { m_payload.number = 0; }
    as_value(bool val) : m_type(BOOLEAN), m_flags(0)
    {
        m_payload.number = 0;
        m_payload.boolean = val;
    }
    as_value(int val) : as_value(static_cast<double>(val)) {}
    as_value(float val) : as_value(static_cast<double>(val)) {}
    as_value(double val) : m_type(NUMBER), m_flags(0) { m_payload.number = val; }
    //! The text must not be null.
    as_value(const char* text) : m_type(STRING), m_flags(0), m_string(text) { m_payload.number = 0; }
    as_value(const kx_string& text) : m_type(STRING), m_flags(0), m_string(text) { m_payload.number = 0; }
    //! One character code per wchar_t, stored as UTF-8.
    as_value(const wchar_t* text);
    as_value(as_object* obj);
    as_value(as_s_function* func);
    //! Wraps the native function in a new function object of no player.
    as_value(as_c_function_ptr func);
    //! An unbound property from a getter and a setter value.
    as_value(const as_value& getter, const as_value& setter);
    as_value(const as_value& other) : m_type(UNDEFINED), m_flags(0)
    {
        m_payload.number = 0;
        if (other.m_type == STRING) {
            m_type = STRING;
            m_flags = other.m_flags;
            m_string = other.m_string;
        } else {
            *this = other;
        }
    }
    ~as_value() { drop_refs(); }

    //! Copies the flags and the value; a bound property is evaluated, so the
    //! destination receives its getter's result.
    as_value& operator=(const as_value& other)
    {
        // Booleans and numbers into a value that holds no reference: the
        // interpreter's common case, kept inline.
        if ((other.m_type == BOOLEAN || other.m_type == NUMBER) && !holds_refs()) {
            m_flags = other.m_flags;
            m_payload = other.m_payload;
            m_type = other.m_type;
            return *this;
        }
        return assign(other);
    }

    type get_type() const { return static_cast<type>(m_type); }
    bool is_undefined() const { return m_type == UNDEFINED; }
    bool is_bool() const { return m_type == BOOLEAN; }
    bool is_number() const { return m_type == NUMBER; }
    bool is_string() const { return m_type == STRING; }
    bool is_object() const { return m_type == OBJECT; }
    bool is_property() const { return m_type == PROPERTY; }
    bool is_null() const { return m_type == OBJECT && m_payload.object == nullptr; }

    int32_t get_flags() const { return m_flags; }
    void set_flags(int32_t flags) { m_flags = flags; }

    // Conversions; they may write the string field only.
    double to_number() const { return m_type == NUMBER ? m_payload.number : to_number_other(); }
    bool to_bool() const { return m_type == BOOLEAN ? m_payload.boolean : to_bool_other(); }
    const kx_string& to_kx_string() const;
    const kx_stringi& to_kx_stringi() const;
    const char* to_string() const { return to_kx_string().c_str(); }
    //! An object's address, other kinds as to_string.
    const char* to_xstring() const;
    //! Null for a kind code outside 0 to 5.
    const char* _typeof() const;

    as_object* to_object() const { return m_type == OBJECT ? m_payload.object : nullptr; }
    as_function* to_function() const;
    bool is_function() const { return to_function() != nullptr; }
    as_property* to_property() const { return m_type == PROPERTY ? m_payload.prop.record : nullptr; }
    as_object* get_property_target() const { return m_type == PROPERTY ? m_payload.prop.target : nullptr; }

    // Setters: release what the value held, then switch the kind. The flags
    // stay.
    void set_bool(bool val)
    {
        drop_refs();
        m_type = BOOLEAN;
        m_payload.number = 0;
        m_payload.boolean = val;
    }
    void set_double(double val)
    {
        drop_refs();
        m_type = NUMBER;
        m_payload.number = val;
    }
    //! A null text makes the value a string and keeps the field's text.
    void set_string(const char* text);
    //! Given this value's own field, the converted text becomes the value.
    void set_kx_string(const kx_string& text);
    void set_as_object(as_object* obj);
    void set_as_c_function(as_c_function_ptr func);
    void set_undefined();
    //! Binds a property to an object; null leaves it unbound.
    void set_property_target(as_object* target);
    //! Releases the references and nulls the pointers; the kind stays.
    void drop_refs()
    {
        if (holds_refs())
            release_refs();
    }

    //! Runs the getter with the bound target into val.
    void get_property(as_value* val) const;
    //! Runs the getter with this_value as `this`, no environment.
    void get_property(const as_value& this_value, as_value* val) const;
    //! Runs the setter with the bound target.
    void set_property(const as_value& val);

    bool operator==(const as_value& other) const;
    bool operator!=(const as_value& other) const { return !(*this == other); }
    bool is_instance_of(const as_function* func) const;
    //! Members of primitives come from the standard method tables; objects
    //! answer through their get_member.
    bool get_member(const kx_string& name, as_value* val) const;

private:
    // Only objects and properties hold counted references.
    bool holds_refs() const { return m_type == OBJECT || m_type == PROPERTY; }
    void release_refs();
    as_value& assign(const as_value& other);
    double to_number_other() const;
    bool to_bool_other() const;

    int32_t m_type;
    int32_t m_flags;
    mutable kx_string m_string;
    union payload
    {
        bool boolean;
        double number;
        as_object* object;
        struct
        {
            as_object* target; // bound object, or null
            as_property* record;
        } prop;
    } m_payload;
};

static_assert(sizeof(void*) != 8 || sizeof(as_value) == 40, "as_value layout on 64-bit");

//! The shared getter and setter record of property values.
class as_property : public ref_counted
{
public:
    //! Each side is kept only when it holds a function.
    as_property(const as_value& getter, const as_value& setter);
    ~as_property() override;

    //! Runs the getter with `this` the target; nothing without a getter.
    void get(as_object* target, as_value* val) const;
    //! Runs the getter with `this` from this_value; no environment.
    void get(const as_value& this_value, as_value* val) const;
    //! Runs the setter with `this` the target and the value as argument 0.
    void set(as_object* target, const as_value& val);

    as_function* get_getter() const { return m_getter.get_ptr(); }
    as_function* get_setter() const { return m_setter.get_ptr(); }

private:
    smart_ptr<as_function> m_getter;
    smart_ptr<as_function> m_setter;
};

//! The text as a case-insensitive key, without a copy: kx_stringi wraps
//! exactly one kx_string (asserted beside its class).
inline const kx_stringi& to_stringi(const kx_string& text)
{
    return reinterpret_cast<const kx_stringi&>(text);
}

//! The script text of a number ("%.14g", "NaN").
kx_string number_to_string(double val);
} // namespace kxswf

#endif
