/*
 * Makes native and scripted functions callable through one call frame: a native one forwards the
 * frame to its C++ function pointer, a scripted one interprets a range of its action buffer. For a
 * scripted call, an activation picks the environment, binds the arguments and preloads the
 * registers, and the body then executes in that environment. The activation's destructor undoes
 * these changes, so the object must live until execution ends. A scripted function also keeps the
 * with scopes it was created in, which the body receives and the collector's two walks visit.
 */
#include "as_function.h"

#include <cstdio>

#include "as_array.h"
#include "call_depth.h"
#include "character.h"
#include "player.h"
#include "root.h"

namespace kxswf
{
// The returned pointer belongs to m_text and goes stale when to_string runs again on this object
// or the object dies.
const char* as_function::to_string()
{
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "<function 0x%p>", static_cast<void*>(this));
    m_text = buffer;
    return m_text.c_str();
}

as_c_function::as_c_function(player* player_ptr, as_c_function_ptr func) : as_function(player_ptr), m_func(func)
{
    builtin_member(kx_stringi("prototype"), as_value(new (swf::MEMHINT_DEFAULT) as_object(player_ptr)));
}

void as_c_function::operator()(const fn_call& fn)
{
    if (m_func)
        m_func(fn);
}

// The length, target, parameters and DefineFunction2 settings start out empty and are filled in
// afterwards through the setters.
as_s_function::as_s_function(player* player_ptr, const action_buffer* ab, int start, const with_stack& scope)
    : as_function(player_ptr), m_with_stack(scope), m_start_pc(start), m_length(0), m_is_function2(false),
      m_local_register_count(0), m_function2_flags(0)
{
    if (ab)
        m_action_buffer = *ab;
    m_action_buffer.m_keeps_pool = true;
    // as_s_function_call reads this pointer back to learn which function to run.
    set_this_ptr(this);
    builtin_member(kx_stringi("prototype"), as_value(new (swf::MEMHINT_DEFAULT) as_object(player_ptr)));
    builtin_member(kx_stringi("call"), as_value(as_s_function_call));
}

as_s_function::~as_s_function() {}

void as_s_function::add_arg(int arg_register, const kx_string& name)
{
    arg_spec param;
    param.m_register = arg_register;
    param.m_name = name;
    m_args.push_back(param);
}

void as_s_function::mark_references(as_object_worklist& pending)
{
    as_function::mark_references(pending);
    for (int i = 0; i < m_with_stack.size(); ++i) {
        if (as_object* obj = m_with_stack[i].m_object.get_ptr())
            pending.push_back(obj);
    }
}

void as_s_function::cut_references(const ref_cutter& cut, as_object_worklist& pending)
{
    as_function::cut_references(cut, pending);
    for (int i = 0; i < m_with_stack.size(); ++i) {
        as_object* obj = m_with_stack[i].m_object.get_ptr();
        if (cut.matches(obj))
            m_with_stack[i].m_object = nullptr; // lookups skip an empty scope
        else if (obj)
            pending.push_back(obj);
    }
}

// Later choices of environment override earlier ones: the caller's, then that of the this object,
// then that of the defining display object if its depth is above 0. A function defined in a clip
// at depth 3 thus runs in that clip's environment, if it has one, even when another clip calls it.
as_s_function::activation::activation(as_s_function* func, const fn_call& fn)
    : m_func(func), m_env(fn.env), m_local_count(0), m_stack_size(0)
{
    as_object* defining = func->m_target.get_ptr();
    // m_target is weak; this strong reference keeps the defining object alive while the body runs
    // in an environment obtained from it.
    m_target_hold = defining;

    if (fn.this_object && fn.this_object->get_environment())
        m_env = fn.this_object->get_environment();

    as_object* this_obj = fn.this_object;
    if (this_obj) {
        if (as_object* designated = this_obj->get_this_ptr())
            this_obj = designated;
    } else if (m_env) {
        // Read before the defining object can replace m_env below, so the default this is the
        // target of the caller's environment.
        this_obj = m_env->get_target();
    }
    m_this = this_obj;

    if (defining && defining->is(AS_CHARACTER) && static_cast<character*>(defining)->get_depth() > 0 &&
        defining->get_environment())
        m_env = defining->get_environment();

    if (!m_env) {
        // Called without any environment (a getter on a primitive): the body
        // gets one of its own.
        m_own_env.reset(new (swf::MEMHINT_DEFAULT) as_environment(func->get_player()));
        m_env = m_own_env.get();
    }
    as_environment* env = m_env;

    // The barrier has to precede the first add_local: a local added before it would lie below the
    // count returned here and outlive end_call.
    m_local_count = env->begin_call();
    // With three parameters and two arguments, bound is 2: the third parameter gets no local, or
    // keeps the undefined value of its fresh register.
    const int bound = func->m_args.size() < fn.arg_count ? func->m_args.size() : fn.arg_count;

    if (!func->m_is_function2) {
        for (int i = 0; i < bound; ++i)
            env->add_local(func->m_args[i].m_name, fn.arg(i));
        env->set_local(kx_string("this"), as_value(this_obj));
        if (fn.this_object)
            env->add_local(kx_string("super"), as_value(fn.this_object->get_proto()));
    } else {
        const uint16_t flags = func->m_function2_flags;
        env->push_register_block(func->m_local_register_count);
        for (int i = 0; i < bound; ++i) {
            if (func->m_args[i].m_register != 0)
                env->set_register(func->m_args[i].m_register, fn.arg(i));
            else
                env->add_local(func->m_args[i].m_name, fn.arg(i));
        }

        // Preloads fill registers from 1 in a fixed order: this, arguments, super, root, parent,
        // global. A clear flag uses up no number, so PRELOAD_THIS with PRELOAD_ROOT gives this in
        // 1 and root in 2. They run after the parameters and overwrite one bound to the same
        // register.
        int next_register = 1;
        if (flags & PRELOAD_THIS)
            env->set_register(next_register++, as_value(this_obj));
        if (!(flags & SUPPRESS_THIS))
            env->add_local(kx_string("this"), as_value(this_obj));

        // The array is needed unless it is suppressed and no preload asks for it. It takes the
        // passed arguments beyond the declared parameters too.
        if (!((flags & SUPPRESS_ARGUMENTS) && !(flags & PRELOAD_ARGUMENTS))) {
            smart_ptr<as_array> arguments(new (swf::MEMHINT_DEFAULT) as_array(env->get_player()));
            for (int i = 0; i < fn.arg_count; ++i)
                arguments->set_member(kx_stringi(number_to_string(i)), fn.arg(i));
            if (flags & PRELOAD_ARGUMENTS)
                env->set_register(next_register++, as_value(arguments.get_ptr()));
            if (!(flags & SUPPRESS_ARGUMENTS))
                env->add_local(kx_string("arguments"), as_value(arguments.get_ptr()));
        }

        if (flags & PRELOAD_SUPER) {
            if (fn.this_object)
                env->set_register(next_register, as_value(fn.this_object->get_proto()));
            // Counted even without a this object, so that root, parent and global keep their
            // register numbers.
            ++next_register;
        }
        if (!(flags & SUPPRESS_SUPER) && fn.this_object)
            env->add_local(kx_string("super"), as_value(fn.this_object->get_proto()));

        if (flags & PRELOAD_ROOT) {
            root* r = env->get_root();
            env->set_register(next_register++, as_value(r ? r->get_root_movie() : nullptr));
        }
        if (flags & PRELOAD_PARENT)
            env->set_register(next_register++, env->get_variable(kx_string("_parent"), with_stack()));
        if (flags & PRELOAD_GLOBAL)
            env->set_register(next_register, as_value(func->get_global()));
    }
    m_stack_size = env->m_stack.size();
}

as_s_function::activation::~activation()
{
    // Drops whatever the body left on the stack. m_env can still be used here, because m_own_env
    // and m_target_hold are released only after this destructor's body.
    m_env->m_stack.resize(m_stack_size);
    m_env->end_call(m_local_count);
    if (m_func->m_is_function2)
        m_env->pop_register_block(m_func->m_local_register_count);
}

void as_s_function::operator()(const fn_call& fn)
{
    call_depth_guard depth;
    if (!depth.entered()) {
        // When the depth guard refuses the call, the result stays as the caller set it up.
        if (player* p = fn.get_player())
            p->abort_scripts();
        return;
    }
    // The script may drop the last reference to its own function. Declared before the activation,
    // this hold is released after it, so the destructor can still read m_func.
    smart_ptr<as_s_function> hold(this);
    activation call(this, fn);
    m_action_buffer.execute(call.env(), m_start_pc, m_length, fn.result, m_with_stack, m_is_function2);
}

void as_s_function_call(const fn_call& fn)
{
    if (fn.arg_count < 1 || !fn.this_object || !fn.this_object->is(AS_FUNCTION))
        return;
    as_object* func = fn.this_object->get_this_ptr();
    if (!func)
        return;

    // Every argument after the this object is passed on, the last pushed
    // first so that argument 1 is on top.
    as_environment env(fn.get_player());
    // For f.call(o, a, b), nargs is 2: b goes to index 0 and a to index 1, and the first argument
    // index is 1. With o alone nothing is pushed and that index is -1.
    const int nargs = fn.arg_count - 1;
    for (int i = fn.arg_count - 1; i >= 1; --i)
        env.push(fn.arg(i));
    const as_value this_value(fn.arg(0).to_object());
    *fn.result = call_method(as_value(func), &env, this_value, nargs, env.m_stack.size() - 1);
}

as_value call_method(const as_value& method, as_environment* env, const as_value& this_value, int nargs,
                     int first_arg_index)
{
    as_value result;
    if (as_function* func = method.to_function()) {
        // The call may release the last other reference to the function, for instance by
        // overwriting the member that held it.
        smart_ptr<as_function> hold(func);
        (*func)(fn_call(&result, this_value, env, nargs, first_arg_index));
    }
    return result;
}
} // namespace kxswf
