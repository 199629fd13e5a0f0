#ifndef QBX_TEST_BUILTINS_SUPPORT_H_INCLUDED
#define QBX_TEST_BUILTINS_SUPPORT_H_INCLUDED

// Calls the built-in classes as scripts do: members looked up on values, then
// called through call_method with the arguments on the environment's stack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptTestEnv.h"
#include "as_function.h"
#include "builtin_natives.h"

namespace kxswftest
{
class Builtins : public ::testing::Test
{
protected:
    as_environment* env() { return &m_env.movie()->m_env; }

    //! Calls the function value with this and the arguments.
    as_value call(const as_value& func, const as_value& this_value, const std::vector<as_value>& args = {})
    {
        as_environment* e = env();
        const int base = e->m_stack.size();
        for (int i = static_cast<int>(args.size()) - 1; i >= 0; --i)
            e->push(args[i]);
        const as_value result = call_method(func, e, this_value, static_cast<int>(args.size()), e->m_stack.size() - 1);
        e->m_stack.resize(base);
        return result;
    }
    as_value call(as_c_function_ptr func, const as_value& this_value, const std::vector<as_value>& args = {})
    {
        return call(as_value(func), this_value, args);
    }
    //! obj.name(args...), the method found on the value as scripts find it.
    as_value method(const as_value& obj, const char* name, const std::vector<as_value>& args = {})
    {
        as_value func;
        EXPECT_TRUE(obj.get_member(kx_string(name), &func)) << name;
        return call(func, obj, args);
    }
    //! A global by name.
    as_value global(const char* name)
    {
        as_value val;
        m_env.global()->get_member(kx_stringi(name), &val);
        return val;
    }
    //! new Name(args...) or Name(args...) of a global constructor.
    as_value make(const char* name, const std::vector<as_value>& args = {})
    {
        return call(global(name), as_value(), args);
    }
    static as_value member(const as_value& obj, const char* name)
    {
        as_value val;
        obj.get_member(kx_string(name), &val);
        as_value plain(val); // a bound property yields its value
        return plain;
    }
    static std::string str(const as_value& v) { return v.to_string(); }
    //! The text of a result, "<undefined>" when none was written.
    static std::string shown(const as_value& v) { return v.is_undefined() ? "<undefined>" : v.to_string(); }

    ScriptTestEnv m_env;
};
} // namespace kxswftest

#endif
