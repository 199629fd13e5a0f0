#ifndef KXSWF_AS_FUNCTION_H_INCLUDED
#define KXSWF_AS_FUNCTION_H_INCLUDED

#include <cstdint>
#include <memory>

#include "action_buffer.h"
#include "as_environment.h"
#include "as_object.h"

namespace kxswf
{
//! A callable script object.
class as_function : public as_object
{
public:
    explicit as_function(player* player_ptr) : as_object(player_ptr) {}

    bool is(int class_id) const override { return class_id == AS_FUNCTION || as_object::is(class_id); }
    const char* to_string() override;
    const char* _typeof() override { return "function"; }

    //! Runs the function; the return value goes to fn.result.
    virtual void operator()(const fn_call& fn) = 0;

private:
    kx_string m_text; // the text of to_string
};

//! A native function of the player.
class as_c_function : public as_function
{
public:
    as_c_function(player* player_ptr, as_c_function_ptr func);

    bool is(int class_id) const override { return class_id == AS_C_FUNCTION || as_function::is(class_id); }
    void operator()(const fn_call& fn) override;

    as_c_function_ptr m_func;
};

//! A function written in ActionScript: a DefineFunction or DefineFunction2
//! body, or a clip event handler.
class as_s_function : public as_function
{
public:
    //! DefineFunction2 flags.
    enum
    {
        PRELOAD_THIS = 0x0001,
        SUPPRESS_THIS = 0x0002,
        PRELOAD_ARGUMENTS = 0x0004,
        SUPPRESS_ARGUMENTS = 0x0008,
        PRELOAD_SUPER = 0x0010,
        SUPPRESS_SUPER = 0x0020,
        PRELOAD_ROOT = 0x0040,
        PRELOAD_PARENT = 0x0080,
        PRELOAD_GLOBAL = 0x0100
    };

    //! A declared parameter: bound to a register (DefineFunction2, nonzero)
    //! or by name.
    struct arg_spec
    {
        int32_t m_register;
        kx_string m_name;
    };

    //! The bindings of one call: chooses the environment and this, pushes the
    //! call barrier, binds the parameters and preloads the registers; the
    //! destructor restores the environment's stack, locals and registers.
    class activation
    {
    public:
        activation(as_s_function* func, const fn_call& fn);
        ~activation();

        as_environment* env() const { return m_env; }
        as_object* this_object() const { return m_this.get_ptr(); }

    private:
        activation(const activation&) = delete;
        activation& operator=(const activation&) = delete;

        as_s_function* m_func;
        smart_ptr<as_object> m_target_hold; // the defining display object
        smart_ptr<as_object> m_this;
        as_environment* m_env;
        std::unique_ptr<as_environment> m_own_env;
        int32_t m_local_count;
        int32_t m_stack_size;
    };

    as_s_function(player* player_ptr, const action_buffer* ab, int start, const with_stack& scope);
    ~as_s_function() override;

    bool is(int class_id) const override { return class_id == AS_S_FUNCTION || as_function::is(class_id); }
    void operator()(const fn_call& fn) override;

    void set_target(as_object* target) { m_target = target; }
    void set_length(int len) { m_length = len; }
    void add_arg(int arg_register, const kx_string& name);
    void set_is_function2() { m_is_function2 = true; }
    void set_local_register_count(uint8_t count) { m_local_register_count = count; }
    void set_function2_flags(uint16_t flags) { m_function2_flags = flags; }

    action_buffer m_action_buffer;
    with_stack m_with_stack;
    int32_t m_start_pc;
    int32_t m_length;
    array<arg_spec> m_args;
    bool m_is_function2;
    uint8_t m_local_register_count;
    uint16_t m_function2_flags;
    weak_ptr<as_object> m_target;

protected:
    //! The with-stack's objects stay alive with the function.
    void mark_references(as_object_worklist& pending) override;
    void cut_references(const ref_cutter& cut, as_object_worklist& pending) override;
};

//! The native behind every script function's "call": runs the function with
//! argument 0 as this and the further arguments as its own.
void as_s_function_call(const fn_call& fn);

//! Calls the function that the value holds with the arguments already on the
//! environment's stack (argument i at first_arg_index - i); undefined when the
//! value holds no function.
as_value call_method(const as_value& method, as_environment* env, const as_value& this_value, int nargs,
                     int first_arg_index);
} // namespace kxswf

#endif
