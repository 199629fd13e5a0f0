/*
 * Loads one ActionScript 3 method from its block and interprets its bytecode. read takes the
 * signature and read_body the limits, code, exceptions and traits; until read_body has filled
 * m_code, a call has no instructions to run. A call sets up the registers and scope stack and
 * hands them to execute, which decodes through code_reader and moves values between registers,
 * value stack and scope stack. Operands are mostly indexes into the block's tables, so the block
 * must be alive during a run, and a bad index or a truncated operand ends the method.
 */
#include "as_3_function.h"

#include <cstring>

#include "action_buffer.h"
#include "as_environment.h"
#include "character.h"
#include "kxswf_log.h"
#include "player.h"

namespace kxswf
{
namespace
{
// Methods declare their registers; more than this is not a real method.
const uint32_t MAX_LOCAL_COUNT = 0xFFFF;

// The code of one run with its position; every operand read is checked
// against the code's end.
class code_reader
{
public:
    // Keeps a pointer into the buffer, not a copy, so the code must neither be freed nor resized
    // while the reader is in use.
    code_reader(const membuf& code) : m_code(static_cast<const unsigned char*>(code.data())), m_size(code.size()) {}

    bool at_end() const { return m_pos >= m_size; }
    // Makes no bounds check; the caller must have seen at_end() return false.
    int opcode() { return m_code[m_pos++]; }
    // Reads a signed byte, so 0xFF gives -1.
    bool byte(int* value)
    {
        if (m_pos >= m_size)
            return false;
        *value = static_cast<int8_t>(m_code[m_pos++]);
        return true;
    }
    bool u30(int* value)
    {
        // The decoder may look at up to five bytes, so it works on a zero-padded copy and cannot
        // read past the code's end.
        unsigned char bytes[5] = {0, 0, 0, 0, 0};
        const int avail = m_size - m_pos < 5 ? m_size - m_pos : 5;
        if (avail <= 0)
            return false;
        std::memcpy(bytes, m_code + m_pos, static_cast<size_t>(avail));
        const int used = read_vu30(*value, bytes);
        // The number used padding bytes, so it was cut off. A lone last byte 0x80 announces
        // another byte: two are used with one available, and the read fails without moving the
        // position.
        if (used > avail)
            return false;
        m_pos += used;
        return true;
    }

private:
    const unsigned char* m_code;
    int32_t m_size;
    int32_t m_pos = 0;
};

as_value pop(array<as_value>& stack)
{
    // An empty stack reads undefined.
    if (stack.size() == 0)
        return as_value();
    // Copied before the resize, which removes the element.
    as_value v = stack[stack.size() - 1];
    stack.resize(stack.size() - 1);
    return v;
}

// Removes the top n values, or all of them when n is larger than the stack. n is 64 bits wide
// because a 32-bit operand plus one may not fit in 32 bits.
void drop(array<as_value>& stack, int64_t n)
{
    stack.resize(n >= stack.size() ? 0 : static_cast<int32_t>(stack.size() - n));
}

// Searches the scope stack from the top; the index of the first scope value
// that has the member, -1 when none does.
int find_scope(array<as_value>& scope, const kx_string& name, as_value* found)
{
    for (int i = scope.size() - 1; i >= 0; --i) {
        if (scope[i].get_member(name, found))
            return i;
    }
    return -1;
}
} // namespace

as_3_function::as_3_function(abc_def* abc, int method, player* player_ptr)
    : as_function(player_ptr), m_abc(abc), m_return_type(0), m_name(0), m_flags(0), m_method(method), m_max_stack(0),
      m_local_count(0), m_init_scope_depth(0), m_max_scope_depth(0)
{
    set_this_ptr(this);
    builtin_member("prototype", as_value(new (swf::MEMHINT_DEFAULT) as_object(player_ptr)));
}

as_3_function::~as_3_function() {}

// The block's multiname and string tables must be loaded before this, since their sizes are handed
// over as the limits of the indexes read here.
void as_3_function::read(abc_reader& in)
{
    const abc_def* abc = m_abc.get_ptr();
    const int params = in.count();
    m_return_type = in.index(in.u30(), abc->m_multiname.size());
    m_param_type.resize(params);
    for (int i = 0; i < params; ++i)
        m_param_type[i] = in.index(in.u30(), abc->m_multiname.size());
    m_name = in.index(in.u30(), abc->m_string.size());
    m_flags = static_cast<uint8_t>(in.u8());
    // Bit 0x08 marks default parameter values: a count, then a value index and a kind byte for
    // each.
    if (m_flags & 0x08) {
        const int options = in.count(2);
        m_options.resize(options);
        for (int i = 0; i < options; ++i) {
            m_options[i].m_value = static_cast<int32_t>(in.u30());
            m_options[i].m_kind = static_cast<uint8_t>(in.u8());
        }
    }
    // The names are read even though they are dropped, so that the reader ends up at the start of
    // what follows.
    if (m_flags & 0x80) {
        // Parameter names: one string index per parameter, not kept.
        for (int i = 0; i < params; ++i)
            in.index(in.u30(), abc->m_string.size());
    }
}

void as_3_function::read_body(abc_reader& in)
{
    const abc_def* abc = m_abc.get_ptr();
    m_max_stack = static_cast<int32_t>(in.u30());
    const uint32_t locals = in.u30();
    if (locals > MAX_LOCAL_COUNT)
        in.fail("a method body declares too many registers");
    // A failed read gives 0 registers, so a bad count does not size the register array of a later
    // call.
    m_local_count = static_cast<int32_t>(in.bad() ? 0 : locals);
    m_init_scope_depth = static_cast<int32_t>(in.u30());
    m_max_scope_depth = static_cast<int32_t>(in.u30());
    const int length = in.count();
    m_code.resize(length);
    for (int i = 0; i < length; ++i)
        m_code[i] = static_cast<unsigned char>(in.u8());
    const int exceptions = in.count(5);
    m_exception.resize(exceptions);
    // Stops once the reader has failed, so a damaged block does not go on creating entries.
    for (int i = 0; i < exceptions && !in.bad(); ++i) {
        except_info* e = new (swf::MEMHINT_DEFAULT) except_info;
        m_exception[i] = e;
        e->read(in, abc);
    }
    read_traits(in, abc, &m_trait);
}

// Picks the this object in order: the one bound to the function, the one of the call, then the
// environment's target.
void as_3_function::operator()(const fn_call& fn)
{
    as_object* this_obj = fn.this_object;
    if (m_this_ptr.get_ptr())
        this_obj = m_this_ptr.get_ptr();
    else if (!this_obj && fn.env)
        this_obj = fn.env->get_target();
    // Holds a reference for the whole run, as the script may drop the others.
    smart_ptr<as_object> hold_this(this_obj);

    array<as_value> registers;
    // One more than declared, so register 0, which holds this, exists even when the method
    // declares none.
    registers.resize(m_local_count + 1);
    registers[0] = as_value(this_obj);
    array<as_value> stack;
    array<as_value> scope;
    // The scope stack is searched from its end, so a name in flash.Events is found before the same
    // name in the global object.
    if (as_object* global = get_global()) {
        scope.push_back(as_value(global));
        as_value flash, events;
        global->get_member("flash", &flash);
        flash.get_member("Events", &events);
        scope.push_back(events);
    }
    execute(registers, stack, scope, fn.result);
}

void as_3_function::execute(array<as_value>& lregister, array<as_value>& stack, array<as_value>& scope,
                            as_value* result)
{
    // m_abc is weak, so a strong reference is taken to keep the tables alive until the method
    // ends.
    smart_ptr<abc_def> abc = m_abc.get_ptr();
    if (abc == nullptr)
        return;
    // Keeps this function alive as well, since code reads straight from m_code and a called method
    // could release it.
    smart_ptr<as_3_function> hold(this);
    const value_account_scope charged(get_value_account());
    action_entry entry;
    code_reader code(m_code);
    // Resolves a multiname operand to its name string; false when the
    // operand or its index is out of range, which ends the method.
    auto name_operand = [&code, &abc](kx_string* name) {
        int index = 0;
        if (!code.u30(&index) || index < 0 || index >= abc->m_multiname.size())
            return false;
        *name = abc->get_multiname_name(index);
        return true;
    };
    while (!code.at_end()) {
        // Each instruction is paid for before it runs; a refusal ends the method.
        if (!spend_action(lregister.size() ? lregister[0].to_object() : nullptr))
            return;
        const int op = code.opcode();
        int a = 0, n = 0;
        kx_string name;
        switch (op) {
        case 0x24: // pushbyte
            if (!code.byte(&a))
                return;
            stack.push_back(as_value(a));
            break;
        case 0x2C: // pushstring
            if (!code.u30(&a) || a < 0 || a >= abc->m_string.size())
                return;
            stack.push_back(as_value(abc->m_string[a]));
            break;
        case 0x2D: // pushint
            if (!code.u30(&a) || a < 0 || a >= abc->m_integer.size())
                return;
            stack.push_back(as_value(static_cast<double>(abc->m_integer[a])));
            break;
        case 0x2F: // pushdouble
            if (!code.u30(&a) || a < 0 || a >= abc->m_double.size())
                return;
            stack.push_back(as_value(abc->m_double[a]));
            break;
        case 0x30: // pushscope
            scope.push_back(pop(stack));
            break;
        case 0x47: // returnvoid
            if (result)
                result->set_undefined();
            break;
        case 0x49: // constructsuper
            if (!code.u30(&n))
                return;
            // Drops the n arguments and the object below them; no constructor is called. Widening
            // before the + 1 keeps an operand of 0xFFFFFFFF from wrapping to 0.
            drop(stack, static_cast<int64_t>(static_cast<uint32_t>(n)) + 1);
            break;
        // The stack holds the receiver and then its arguments, last one on top. They are pushed to
        // env in reverse: for obj, a, b with n = 2, b goes first and then a, so the first argument
        // is on top, at the index passed to call_method. The count is cut to what the stack holds.
        case 0x4F: { // callpropvoid
            if (!name_operand(&name) || !code.u30(&n))
                return;
            const int64_t count = static_cast<uint32_t>(n) > static_cast<uint32_t>(stack.size())
                                      ? stack.size()
                                      : static_cast<uint32_t>(n);
            as_environment env(get_player());
            for (int64_t k = 0; k < count; ++k)
                env.push(stack[static_cast<int32_t>(stack.size() - 1 - k)]);
            drop(stack, count);
            const as_value receiver_value = pop(stack);
            smart_ptr<as_object> receiver(receiver_value.to_object());
            as_value method;
            if (receiver != nullptr && receiver->get_member(kx_stringi(name), &method))
                call_method(method, &env, receiver_value, static_cast<int>(count), env.m_stack.size() - 1);
            break;
        }
        // Both push the scope object that has the name, or a null object when there is none, so a
        // later call or store has a receiver slot to pop.
        case 0x5D:   // findpropstrict
        case 0x5E: { // findproperty
            if (!name_operand(&name))
                return;
            as_value found;
            const int at = find_scope(scope, name, &found);
            stack.push_back(at >= 0 && scope[at].is_object() ? scope[at] : as_value(static_cast<as_object*>(nullptr)));
            break;
        }
        // Pushes the member's value itself, not the scope object that holds it; undefined when no
        // scope has the name.
        case 0x60: { // getlex
            if (!name_operand(&name))
                return;
            as_value found;
            stack.push_back(find_scope(scope, name, &found) >= 0 ? found : as_value());
            break;
        }
        // Replaces the object on top with its member. A value that is no object, or has no such
        // member, leaves undefined, so the stack depth stays the same.
        case 0x66: { // getproperty
            if (!name_operand(&name))
                return;
            as_value value;
            const as_value top = pop(stack);
            if (as_object* obj = top.to_object())
                obj->get_member(kx_stringi(name), &value);
            stack.push_back(value);
            break;
        }
        case 0x68: { // initproperty
            if (!name_operand(&name))
                return;
            // The value lies above its receiver, so it must be popped first.
            const as_value value = pop(stack);
            const as_value receiver = pop(stack);
            if (as_object* obj = receiver.to_object())
                obj->set_member(kx_stringi(name), value);
            break;
        }
        case 0xD0: // getlocal_0 to getlocal_3
        case 0xD1:
        case 0xD2:
        case 0xD3:
            // The register number is the opcode's offset from 0xD0, so 0xD2 reads register 2. The
            // check is needed because a method may declare fewer than four registers.
            if (op - 0xD0 >= lregister.size())
                return;
            stack.push_back(lregister[op - 0xD0]);
            break;
        // The operand size of an unknown instruction is not known, so the start of the next one
        // cannot be found.
        default:
            log_msg("TODO opcode 0x%02X\n", op);
            return;
        }
    }
}
} // namespace kxswf
