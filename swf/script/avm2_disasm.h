#ifndef KXSWF_AVM2_DISASM_H_INCLUDED
#define KXSWF_AVM2_DISASM_H_INCLUDED

#include "container.h"

namespace kxswf
{
class abc_def;
class membuf;

//! Operand kinds of the ActionScript 3 listing.
enum arg_format_avm2
{
    ARG_END = 0,
    ARG_MULTINAME = 1,
    ARG_NAMESPACE = 2,
    ARG_BYTE = 3,
    ARG_INT = 4,
    ARG_INT_INDEX = 5,
    ARG_UINT_INDEX = 6,
    ARG_DOUBLE_INDEX = 7,
    ARG_STRING = 8,
    ARG_COUNT = 9,
    ARG_CLASS = 10,
    ARG_FUNCTION = 11,
    ARG_EXCEPTION = 12,
    ARG_REGISTER = 13,
    ARG_SLOT_INDEX = 14,
    ARG_OFFSET = 15,
    ARG_SWITCH = 16
};

//! One instruction of the listing: its mnemonic and operand kinds.
struct inst_info_avm2
{
    //! The formats follow as ints, ended by ARG_END.
    inst_info_avm2(const char* name, ...);

    //! Prints the operands of the instruction at instr (code ends at end);
    //! the instruction's size, opcode included.
    int process(const abc_def& abc, const unsigned char* instr, const unsigned char* end) const;

    const char* m_name;
    array<arg_format_avm2> m_arg_formats;
};

//! Lists a method body's code: names on standard output, operands to the
//! message log.
void log_disasm_avm2(const membuf& data, const abc_def* abc);
//! Empties the instruction table; the next listing builds it again.
void clear_disasm();
//! The table's size (0 until the first listing).
int get_avm2_instruction_count();
} // namespace kxswf

#endif
