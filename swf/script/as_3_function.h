#ifndef KXSWF_AS_3_FUNCTION_H_INCLUDED
#define KXSWF_AS_3_FUNCTION_H_INCLUDED

#include <cstdint>

#include "abc_def.h"
#include "as_function.h"
#include "membuf.h"

namespace kxswf
{
//! A method of an ActionScript 3 block, callable like any script function.
//! Calling it runs its bytecode in a small interpreter of seventeen
//! instructions; at the first instruction it does not know, the method ends.
class as_3_function : public as_function
{
public:
    as_3_function(abc_def* abc, int method, player* player_ptr);
    ~as_3_function() override;

    bool is(int class_id) const override { return class_id == AS_3_FUNCTION || as_function::is(class_id); }
    void operator()(const fn_call& fn) override;

    //! The method info and the method body (the ABC layout).
    void read(abc_reader& in);
    void read_body(abc_reader& in);

    //! Runs the code over the registers, value stack and scope stack.
    void execute(array<as_value>& lregister, array<as_value>& stack, array<as_value>& scope, as_value* result);

    void compile() {}
    void compile_stack_resize(int) {}

    //! The block the method came from. Weak: the block holds its methods, and
    //! a method that outlives its block runs nothing.
    weak_ptr<abc_def> m_abc;
    int32_t m_return_type;
    array<int32_t> m_param_type;
    int32_t m_name;
    uint8_t m_flags;
    array<option_detail> m_options;
    int32_t m_method;
    int32_t m_max_stack;
    int32_t m_local_count;
    int32_t m_init_scope_depth;
    int32_t m_max_scope_depth;
    membuf m_code;
    array<smart_ptr<except_info>> m_exception;
    array<smart_ptr<traits_info>> m_trait;
};
} // namespace kxswf

#endif
