/*
 * Prints a readable listing of AVM2 bytecode. A table maps each known opcode to its name and an
 * ordered list of operand formats; log_disasm_avm2 fills it on first use and walks the code, while
 * inst_info_avm2::process decodes and prints the operands and returns the instruction's length,
 * which leads to the next opcode. Operand reads are bounded by the end of the code, so a truncated
 * instruction still yields a usable length. The table is global: clear_disasm frees it, and the
 * next listing builds it again.
 */
#include "avm2_disasm.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "abc_def.h"
#include "action_buffer.h"
#include "as_3_function.h"
#include "kxswf_log.h"
#include "membuf.h"

namespace kxswf
{
namespace
{
// Owns its entries, which add allocates and clear_disasm deletes. Being empty is the sign that
// build_table has to run.
hash<int, inst_info_avm2*, fixed_size_hash<int>> s_instr;

// Operands never read past the code: the bytes that remain, zero-padded.
struct operand_reader
{
    // The next unread byte. No read moves it past end, which keeps the length worked out in
    // process within the code.
    const unsigned char* p;
    const unsigned char* end;

    // Decodes from a zero-padded copy of five bytes, the longest encoding, so read_vu30 can't run
    // past the code. Each byte carries seven bits, lowest first, and its top bit says that another
    // follows: 0x85 0x01 gives 5 + (1 << 7) = 133.
    int u30()
    {
        unsigned char bytes[5] = {0, 0, 0, 0, 0};
        const int64_t avail = end - p < 5 ? end - p : 5;
        if (avail > 0)
            std::memcpy(bytes, p, static_cast<size_t>(avail));
        int value = 0;
        const int used = read_vu30(value, bytes);
        // Only real bytes count. If 0x85 is the last byte, the padding ends the number at 5 after
        // two bytes, yet p moves by one.
        p += used < avail ? used : (avail > 0 ? avail : 0);
        return value;
    }
    // At the end of the code this gives 0 and doesn't move.
    int u8() { return p < end ? *p++ : 0; }
    int s24()
    {
        // Separate declarators fix the reading order; inside one expression the three calls could
        // run in any order.
        const int b0 = u8(), b1 = u8(), b2 = u8();
        int v = b0 | (b1 << 8) | (b2 << 16);
        // Bit 23 is the sign: the bytes FC FF FF make 0xFFFFFC, and subtracting 0x1000000 gives
        // -4, a backward jump.
        return (v & 0x800000) ? v - 0x1000000 : v;
    }
};

void add(int opcode, const char* name, std::initializer_list<arg_format_avm2> formats = {})
{
    // ARG_END directly after the name gives the variadic constructor an empty list, to which the
    // formats are then appended in reading order.
    inst_info_avm2* info = new inst_info_avm2(name, ARG_END);
    for (arg_format_avm2 f : formats)
        info->m_arg_formats.push_back(f);
    s_instr.add(opcode, info);
}

// Formats must match the bytecode in number and order, because process derives the instruction
// length from them: a wrong entry puts the rest of the listing out of step. Opcodes without an
// entry are listed as unknown.
void build_table()
{
    const arg_format_avm2 MN = ARG_MULTINAME, CNT = ARG_COUNT, OFF = ARG_OFFSET, REG = ARG_REGISTER,
                          SLOT = ARG_SLOT_INDEX;
    add(0x03, "throw");
    add(0x04, "getsuper", {MN});
    add(0x05, "setsuper", {MN});
    add(0x06, "dxns", {ARG_STRING});
    add(0x07, "dxnslate");
    add(0x08, "kill", {REG});
    add(0x09, "label");
    const char* branches[] = {"ifnlt", "ifnle", "ifngt", "ifnge", "jump", "iftrue",     "iffalse",   "ifeq",
                              "ifne",  "iflt",  "ifle",  "ifgt",  "ifge", "ifstricteq", "ifstrictne"};
    // The names stand for consecutive opcodes, so their order matters: i = 4 gives 0x10, jump.
    for (int i = 0; i < 15; ++i)
        add(0x0C + i, branches[i], {OFF});
    add(0x1B, "lookupswitch", {ARG_SWITCH});
    add(0x1C, "pushwith");
    add(0x1D, "popscope");
    add(0x1E, "nextname");
    add(0x1F, "hasnext");
    add(0x20, "pushnull");
    add(0x21, "pushundefined");
    add(0x23, "nextvalue");
    add(0x24, "pushbyte", {ARG_BYTE});
    add(0x25, "pushshort", {ARG_INT});
    add(0x26, "pushtrue");
    add(0x27, "pushfalse");
    add(0x28, "pushnan");
    add(0x29, "pop");
    add(0x2A, "dup");
    add(0x2B, "swap");
    add(0x2C, "pushstring", {ARG_STRING});
    add(0x2D, "pushint", {ARG_INT_INDEX});
    add(0x2E, "pushuint", {ARG_UINT_INDEX});
    add(0x2F, "pushdouble", {ARG_DOUBLE_INDEX});
    add(0x30, "pushscope");
    add(0x31, "pushnamespace", {ARG_NAMESPACE});
    add(0x32, "hasnext2", {REG, REG});
    add(0x40, "newfunction", {ARG_FUNCTION});
    add(0x41, "call", {CNT});
    add(0x42, "construct", {CNT});
    add(0x43, "callmethod", {ARG_INT, CNT});
    add(0x44, "callstatic", {ARG_FUNCTION, CNT});
    add(0x45, "callsuper", {MN, CNT});
    add(0x46, "callproperty", {MN, CNT});
    add(0x47, "returnvoid");
    add(0x48, "returnvalue");
    add(0x49, "constructsuper", {CNT});
    add(0x4A, "constructprop", {MN, CNT});
    add(0x4C, "callproplex", {MN, CNT});
    add(0x4E, "callsupervoid", {MN, CNT});
    add(0x4F, "callpropvoid", {MN, CNT});
    add(0x55, "newobject", {CNT});
    add(0x56, "newarray", {CNT});
    add(0x57, "newactivation");
    add(0x58, "newclass", {ARG_CLASS});
    add(0x59, "getdescendants", {MN});
    add(0x5A, "newcatch", {ARG_EXCEPTION});
    add(0x5D, "findpropstrict", {MN});
    add(0x5E, "findproperty", {MN});
    add(0x60, "getlex", {MN});
    add(0x61, "setproperty", {MN});
    add(0x62, "getlocal", {REG});
    add(0x63, "setlocal", {REG});
    add(0x64, "getglobalscope");
    add(0x65, "getscopeobject", {ARG_BYTE});
    add(0x66, "getproperty", {MN});
    add(0x68, "initproperty", {MN});
    add(0x6A, "deleteproperty", {MN});
    add(0x6C, "getslot", {SLOT});
    add(0x6D, "setslot", {SLOT});
    add(0x6E, "getglobalslot", {SLOT});
    add(0x6F, "setglobalslot", {SLOT});
    const char* converts[] = {"convert_s", "esc_xelem", "esc_xattr", "convert_i",  "convert_u",
                              "convert_d", "convert_b", "convert_o", "checkfilter"};
    // Position sets the opcode here too: 0x70 + 3 = 0x73 is convert_i.
    for (int i = 0; i < 9; ++i)
        add(0x70 + i, converts[i]);
    add(0x80, "coerce", {MN});
    add(0x82, "coerce_a");
    add(0x85, "coerce_s");
    add(0x86, "astype", {MN});
    add(0x87, "astypelate");
    add(0x90, "negate");
    add(0x91, "increment");
    add(0x92, "inclocal", {REG});
    add(0x93, "decrement");
    add(0x94, "declocal", {REG});
    add(0x95, "typeof");
    add(0x96, "not");
    add(0x97, "bitnot");
    const char* arithmetic[] = {"add",          "subtract", "multiply",   "divide",     "modulo", "lshift",
                                "rshift",       "urshift",  "bitand",     "bitor",      "bitxor", "equals",
                                "strictequals", "lessthan", "lessequals", "greaterthan"};
    // Sixteen names fill 0xA0 to 0xAF, from add to greaterthan.
    for (int i = 0; i < 16; ++i)
        add(0xA0 + i, arithmetic[i]);
    add(0xB1, "instanceof");
    add(0xB2, "istype", {MN});
    add(0xB3, "istypelate");
    add(0xB4, "in");
    add(0xC0, "increment_i");
    add(0xC1, "decrement_i");
    add(0xC2, "inclocal_i", {REG});
    add(0xC3, "declocal_i", {REG});
    add(0xC4, "negate_i");
    add(0xC5, "add_i");
    add(0xC6, "subtract_i");
    add(0xC7, "multiply_i");
    const char* locals[] = {"getlocal_0", "getlocal_1", "getlocal_2", "getlocal_3",
                            "setlocal_0", "setlocal_1", "setlocal_2", "setlocal_3"};
    // The register number is part of the opcode, so no operand follows: 0xD0 + 4 = 0xD4 is
    // setlocal_0.
    for (int i = 0; i < 8; ++i)
        add(0xD0 + i, locals[i]);
    add(0xEF, "debug", {ARG_BYTE, ARG_STRING, ARG_BYTE, ARG_INT});
    add(0xF0, "debugline", {ARG_INT});
    add(0xF1, "debugfile", {ARG_STRING});
}
} // namespace

// Collects formats up to ARG_END, which must close each call: a variadic function can't tell how
// many arguments it was given, and would read on past them.
inst_info_avm2::inst_info_avm2(const char* name, ...) : m_name(name)
{
    va_list args;
    va_start(args, name);
    for (int f = va_arg(args, int); f != ARG_END; f = va_arg(args, int))
        m_arg_formats.push_back(static_cast<arg_format_avm2>(f));
    va_end(args);
}

// Prints the operands in table order and returns the length including the opcode byte, so a jump
// with its three-byte offset gives 4. The instruction must start before end.
int inst_info_avm2::process(const abc_def& abc, const unsigned char* instr, const unsigned char* end) const
{
    operand_reader in{instr + 1, end};
    for (int i = 0; i < m_arg_formats.size(); ++i) {
        switch (m_arg_formats[i]) {
        case ARG_MULTINAME: {
            const int index = in.u30();
            // An index outside the pool is printed as a bare number instead of being looked up.
            if (index >= 0 && index < abc.m_multiname.size())
                log_msg("\t\tmultiname: %s\n", abc.get_multiname_name(index).c_str());
            else
                log_msg("\t\tmultiname: runtime %i\n", index);
            break;
        }
        case ARG_NAMESPACE: {
            const int index = in.u30();
            // An index outside the pool turns into the string index -1, so m_namespace is never
            // read out of range.
            const int name = index >= 0 && index < abc.m_namespace.size() ? abc.m_namespace[index].m_name : -1;
            log_msg("\t\tnamespace: %s\n", abc.get_string(name).c_str());
            break;
        }
        case ARG_BYTE:
            log_msg("\t\tvalue: %i\n", in.u8());
            break;
        case ARG_INT:
            log_msg("\t\tvalue: %i\n", in.u30());
            break;
        case ARG_INT_INDEX: {
            const int index = in.u30();
            // An index outside the pool prints as 0, which looks the same as a stored 0.
            log_msg("\t\tvalue: %i\n", index >= 0 && index < abc.m_integer.size() ? abc.m_integer[index] : 0);
            break;
        }
        case ARG_UINT_INDEX: {
            const int index = in.u30();
            log_msg("\t\tvalue: %ui\n", index >= 0 && index < abc.m_uinteger.size() ? abc.m_uinteger[index] : 0u);
            break;
        }
        case ARG_DOUBLE_INDEX: {
            const int index = in.u30();
            log_msg("\t\tvalue: %g\n", index >= 0 && index < abc.m_double.size() ? abc.m_double[index] : 0.0);
            break;
        }
        case ARG_STRING:
            log_msg("\t\tstring: %s\n", abc.get_string(in.u30()).c_str());
            break;
        case ARG_COUNT:
            log_msg("\t\tcount: %i\n", in.u30());
            break;
        case ARG_CLASS:
            log_msg("\t\tclass: %i\n", in.u30());
            break;
        case ARG_FUNCTION: {
            const int index = in.u30();
            // Method slots can be null, so the pointer is tested as well as the range before the
            // name is read.
            const int name = index >= 0 && index < abc.m_method.size() && abc.m_method[index] != nullptr
                                 ? abc.m_method[index]->m_name
                                 : -1;
            log_msg("\t\tfunction: %s\n", abc.get_string(name).c_str());
            break;
        }
        case ARG_EXCEPTION:
            log_msg("\t\texception: %i\n", in.u30());
            break;
        case ARG_REGISTER:
            log_msg("\t\tregister: %i\n", in.u30());
            break;
        case ARG_SLOT_INDEX:
            log_msg("\t\tslot index: %i\n", in.u30());
            break;
        case ARG_OFFSET:
            log_msg("\t\toffset: %i\n", in.s24());
            break;
        case ARG_SWITCH: {
            log_msg("\t\tdefault offset: %i\n", in.s24());
            // The operand is the number of the last case, hence the <= below: 2 means three
            // offsets, and the instruction takes 1 + 3 + 1 + 9 = 14 bytes. Read as unsigned, a
            // negative value becomes a huge count, which the end check cuts short.
            const uint32_t cases = static_cast<uint32_t>(in.u30());
            // Each case offset takes three bytes: no more than the code holds.
            for (uint32_t c = 0; c <= cases && in.p < in.end; ++c)
                log_msg("\t\toffset %i: %i\n", static_cast<int>(c), in.s24());
            break;
        }
        case ARG_END:
            break;
        }
    }
    return static_cast<int>(in.p - instr);
}

// Without an abc_def nothing is printed, as the operands couldn't be resolved.
void log_disasm_avm2(const membuf& data, const abc_def* abc)
{
    if (!abc)
        return;
    if (s_instr.size() == 0)
        build_table();
    const unsigned char* code = static_cast<const unsigned char*>(data.data());
    const unsigned char* end = code + data.size();
    // Has no step of its own: each path through the body must move p forward.
    for (const unsigned char* p = code; p < end;) {
        inst_info_avm2* info = nullptr;
        if (!s_instr.get(*p, &info)) {
            log_msg(":\tunknown opcode 0x%02X\n", *p);
            // The length of an unknown instruction can't be known, so only its opcode byte is
            // skipped. Its operands, if any, are then read as opcodes until the listing falls back
            // into step.
            ++p;
            continue;
        }
        std::printf(":\t%s\n", info->m_name);
        // process counts the opcode byte, so it returns at least 1 and the loop always ends.
        p += info->m_arg_formats.size() ? info->process(*abc, p, end) : 1;
    }
}

// The table holds plain pointers, so the entries must be deleted before it is cleared. Pointers
// taken from it earlier are invalid afterwards.
void clear_disasm()
{
    for (auto it = s_instr.begin(); it != s_instr.end(); ++it)
        delete it->second;
    s_instr.clear();
}

// Gives 0 until the first listing and again after clear_disasm, because asking doesn't build the
// table.
int get_avm2_instruction_count()
{
    return s_instr.size();
}
} // namespace kxswf
