/*
 * Pins down how as_value converts, compares, copies and looks up members for each kind of value.
 * Many tests run a table of cases and print the failing input. Values that hold a property get
 * special attention: two native callbacks act as getter and setter and leave their this, argument
 * and call count in globals. Whether such a value has been bound to a target object decides if
 * copying it shares the property or runs the getter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "ScriptTestEnv.h"
#include "as_function.h"
#include "as_value.h"
#include "builtin_natives.h"

using namespace kxswftest;

namespace
{
// The cast selects the object constructor, since a bare nullptr would also fit other pointer
// types. The result is the script's null, which is distinct from the undefined of as_value().
as_value null_value()
{
    return as_value(static_cast<as_object*>(nullptr));
}

int g_getter_calls = 0;
as_object* g_getter_this = nullptr;
as_value g_setter_arg;

// Getter: counts its calls, records this, gives 42 (or this's "x" member).
void counting_getter(const fn_call& fn)
{
    ++g_getter_calls;
    g_getter_this = fn.this_object;
    as_value x;
    // this may be null, so it is tested before the lookup. An object without an x gets the fixed
    // 42.
    if (fn.this_object && fn.this_object->get_member(kx_stringi("x"), &x))
        *fn.result = x;
    else
        fn.result->set_double(42);
}

void recording_setter(const fn_call& fn)
{
    g_setter_arg = fn.arg(0);
    g_getter_this = fn.this_object;
}
} // namespace

TEST(ScriptValue, ToNumberFollowsTheWholeTextRule)
{
    struct
    {
        const char* text;
        double expected;
    } cases[] = {{"", 0},  {" 12", 12}, {"12 ", 0},     {"0x10", 16}, {"1e2", 100},
                 {"-", 0}, {"abc", 0},  {"-2.5", -2.5}, {"12abc", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(as_value(c.text).to_number(), c.expected) << '"' << c.text << '"';

    EXPECT_TRUE(std::isnan(as_value().to_number()));
    EXPECT_EQ(null_value().to_number(), 0);
    EXPECT_EQ(as_value(true).to_number(), 1);
    EXPECT_TRUE(std::isinf(as_value("inf").to_number()));
}

TEST(ScriptValue, ToBoolOfEachKind)
{
    ScriptTestEnv s;
    struct
    {
        as_value val;
        // Text is true unless it is empty, whatever it says, so "0" and "false" are true. NaN is
        // true as well, unlike both zeros.
        bool expected;
    } cases[] = {{as_value(std::nan("")), true},
                 {as_value(0.0), false},
                 {as_value(-0.0), false},
                 {as_value("0"), true},
                 {as_value("false"), true},
                 {as_value(""), false},
                 {null_value(), false},
                 {as_value(s.make_object()), true},
                 {as_value(), false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.val.to_bool(), c.expected) << c.val.to_string();
}

TEST(ScriptValue, ToStringTexts)
{
    ScriptTestEnv s;
    struct
    {
        as_value val;
        // Numbers are written with up to 14 significant digits, which cuts off 1/3. 1e15 would
        // need 16 digits and therefore takes the exponent form, and negative zero keeps its sign.
        const char* expected;
    } cases[] = {{as_value(100), "100"},
                 {as_value(0.1), "0.1"},
                 {as_value(1.0 / 3.0), "0.33333333333333"},
                 {as_value(1e15), "1e+15"},
                 {as_value(-0.0), "-0"},
                 {as_value(std::nan("")), "NaN"},
                 {as_value(true), "true"},
                 {null_value(), "null"},
                 {as_value(), "undefined"},
                 {as_value(s.make_object()), "[object Object]"}};
    for (const auto& c : cases)
        EXPECT_STREQ(c.val.to_string(), c.expected);
}

TEST(ScriptValue, TypeofNames)
{
    ScriptTestEnv s;
    EXPECT_STREQ(null_value()._typeof(), "null");
    EXPECT_STREQ(as_value()._typeof(), "undefined");
    EXPECT_STREQ(as_value(1)._typeof(), "number");
    EXPECT_STREQ(as_value("a")._typeof(), "string");
    EXPECT_STREQ(as_value(false)._typeof(), "boolean");
    EXPECT_STREQ(as_value(s.make_object())._typeof(), "object");
    EXPECT_STREQ(as_value(counting_getter)._typeof(), "function");
    // A movie gives the same name as a plain object, so a script cannot tell the two apart by this
    // text.
    EXPECT_STREQ(as_value(s.movie())._typeof(), "object");
}

TEST(ScriptValue, EqualityNeedsTheSameKind)
{
    ScriptTestEnv s;
    as_object* a = s.make_object();
    as_object* b = s.make_object();
    a->set_member(kx_stringi("x"), as_value(1));
    b->set_member(kx_stringi("x"), as_value(1));
    struct
    {
        as_value left, right;
        // Nothing is converted before comparing, so "1" and 1 differ, and so do true and 1.
        // Objects are equal by identity: a and b have the same members but are unequal. Numbers
        // follow floating-point rules, with NaN unequal to itself and 0 equal to -0.
        bool equal;
    } cases[] = {{null_value(), as_value(), false},
                 {as_value("1"), as_value(1), false},
                 {as_value(1), as_value(1), true},
                 {as_value(true), as_value(1), false},
                 {as_value(std::nan("")), as_value(std::nan("")), false},
                 {as_value(0.0), as_value(-0.0), true},
                 {as_value("abc"), as_value("ABC"), false},
                 {as_value(a), as_value(b), false},
                 {as_value(a), as_value(a), true},
                 {as_value(), as_value(), true},
                 {null_value(), null_value(), true}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.left == c.right, c.equal) << c.left.to_string() << " == " << c.right.to_string();
        EXPECT_EQ(c.left != c.right, !c.equal);
    }
}

TEST(ScriptValue, PropertyOnTheLeftIsComparedByItsGettersValue)
{
    ScriptTestEnv s;
    as_object* obj = s.make_object();
    as_value prop(as_value(counting_getter), as_value{});
    // obj has no member x, so the getter gives 42. The same-kind rule then applies to that number,
    // which is why the text "42" does not match.
    prop.set_property_target(obj);
    EXPECT_TRUE(prop == as_value(42));
    EXPECT_FALSE(prop == as_value("42"));
}

TEST(ScriptValue, AssignmentCarriesFlags)
{
    as_value member(7);
    member.set_flags(5);
    // Assigning replaces the flags along with the value, so the 5 becomes 0 here and the 1 of
    // hidden is taken over below. Code that wants to keep a member's flags must set them again.
    member = as_value();
    EXPECT_EQ(member.get_flags(), 0);

    member.set_flags(5);
    as_value hidden(3);
    hidden.set_flags(1);
    member = hidden;
    EXPECT_EQ(member.get_flags(), 1);
    EXPECT_EQ(member.to_number(), 3);
}

TEST(ScriptValue, ConvertedTextBecomesTheValue)
{
    as_value v(2.5);
    // The value is source and target at once: its text goes back into it, turning the number 2.5
    // into the string "2.5".
    v.set_kx_string(v.to_kx_string());
    EXPECT_TRUE(v.is_string());
    EXPECT_STREQ(v.to_string(), "2.5");
}

TEST(ScriptValue, CopyOfBoundPropertyIsItsValueUnboundSharesTheRecord)
{
    ScriptTestEnv s;
    as_object* obj = s.make_object();
    as_value unbound(as_value(counting_getter), as_value{});
    as_value shared(unbound);
    EXPECT_TRUE(shared.is_property());
    // Both values point to one property record, so the copy of an unbound property makes no second
    // one.
    EXPECT_EQ(shared.to_property(), unbound.to_property());

    // This copy is still a property because the source has no target yet; binding comes
    // afterwards.
    as_value bound(unbound);
    bound.set_property_target(obj);
    // Reset after the binding, so the count of 1 shows that copying ran the getter once and that
    // reading the copied number did not run it again.
    g_getter_calls = 0;
    const as_value copy(bound);
    EXPECT_TRUE(copy.is_number());
    EXPECT_EQ(copy.to_number(), 42);
    EXPECT_EQ(g_getter_calls, 1);
}

TEST(ScriptValue, PropertyWithoutFunctionsReadsNothingAndWritesNothing)
{
    ScriptTestEnv s;
    as_object* obj = s.make_object();
    // Neither 5 nor "x" is a function, so the property has no getter and no setter.
    as_value prop(as_value(5), as_value("x"));
    EXPECT_EQ(prop.to_property()->get_getter(), nullptr);
    prop.set_property_target(obj);
    // Filled beforehand to show that reading without a getter leaves the output as it was; a
    // caller must not count on it being overwritten.
    as_value out("kept");
    prop.get_property(&out);
    EXPECT_STREQ(out.to_string(), "kept");
    prop.set_property(as_value(1)); // no setter: nothing happens
    EXPECT_STREQ(as_value(as_value(), as_value()).to_string(), "undefined");
}

TEST(ScriptValue, SetterRunsWithTheTargetAndTheNewValue)
{
    ScriptTestEnv s;
    as_object* obj = s.make_object();
    as_value prop(as_value{}, as_value(recording_setter));
    prop.set_property_target(obj);
    // The target arrives as this and the new value as argument 0.
    prop.set_property(as_value("new"));
    EXPECT_STREQ(g_setter_arg.to_string(), "new");
    EXPECT_EQ(g_getter_this, obj);
    // The global would otherwise hold the value beyond the end of this test.
    g_setter_arg = as_value();
}

TEST(ScriptValue, InstanceofForPrimitives)
{
    ScriptTestEnv s;
    smart_ptr<as_c_function> number_ctor = new (swf::MEMHINT_DEFAULT) as_c_function(nullptr, as_global_number_ctor);
    smart_ptr<as_c_function> string_ctor = new (swf::MEMHINT_DEFAULT) as_c_function(nullptr, as_global_string_ctor);
    smart_ptr<as_c_function> object_ctor = new (swf::MEMHINT_DEFAULT) as_c_function(nullptr, as_global_object_ctor);
    smart_ptr<as_c_function> boolean_ctor = new (swf::MEMHINT_DEFAULT) as_c_function(nullptr, as_global_boolean_ctor);

    EXPECT_TRUE(as_value(1).is_instance_of(number_ctor.get_ptr()));
    // A primitive counts as an instance of its own constructor and of Object as well. null,
    // undefined and a null constructor give false.
    EXPECT_TRUE(as_value(1).is_instance_of(object_ctor.get_ptr()));
    EXPECT_FALSE(as_value(1).is_instance_of(string_ctor.get_ptr()));
    EXPECT_TRUE(as_value("s").is_instance_of(string_ctor.get_ptr()));
    EXPECT_TRUE(as_value(true).is_instance_of(boolean_ctor.get_ptr()));
    EXPECT_FALSE(as_value(1).is_instance_of(nullptr));
    EXPECT_FALSE(null_value().is_instance_of(object_ctor.get_ptr()));
    EXPECT_FALSE(as_value().is_instance_of(object_ctor.get_ptr()));
    // A plain object without a constructor counts as made by Object.
    EXPECT_TRUE(as_value(s.make_object()).is_instance_of(object_ctor.get_ptr()));
}

TEST(ScriptValue, MembersOfPrimitivesComeFromTheMethodTables)
{
    ScriptTestEnv s;
    as_value out;
    EXPECT_TRUE(as_value("abc").get_member(kx_string("LENGTH"), &out));
    // length is a property that still has to be read through its getter, whereas toString is found
    // as a function. The names are matched without regard to case.
    EXPECT_TRUE(out.is_property());
    EXPECT_TRUE(as_value(1).get_member(kx_string("toString"), &out));
    EXPECT_TRUE(out.is_function());
    EXPECT_TRUE(as_value(true).get_member(kx_string("valueof"), &out));
    EXPECT_FALSE(as_value("abc").get_member(kx_string("nosuch"), &out));
    // undefined and null have no members at all, so even a name that strings know is not found.
    EXPECT_FALSE(as_value().get_member(kx_string("length"), &out));
    EXPECT_FALSE(null_value().get_member(kx_string("length"), &out));
}

TEST(ScriptValue, WideTextIsStoredAsUtf8AndAddressesFitTheBuffer)
{
    // U+00E9 takes two bytes in UTF-8: its bits 00011 101001 go into 110xxxxx and 10xxxxxx, giving
    // C3 A9.
    EXPECT_STREQ(as_value(L"a\u00e9").to_string(), "a\xc3\xa9");
    ScriptTestEnv s;
    const as_value obj(s.make_object());
    // The address changes from run to run, so only the prefix is compared, and the length shows
    // that digits follow it.
    EXPECT_EQ(std::strncmp(obj.to_xstring(), "0x", 2), 0);
    EXPECT_GT(std::strlen(obj.to_xstring()), 2u);
}
