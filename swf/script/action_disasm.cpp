// Readable listings of ActionScript 1/2 action records, for debugging.
#include <cstdint>
#include <cstring>

#include "action_buffer.h"
#include "kxswf_log.h"

namespace kxswf
{
namespace
{
// Tells log_disasm how to print the operand bytes that follow a record's three-byte header.
enum arg_format
{
    // Has no case of its own in log_disasm. The rows that use it have codes below 0x80, which
    // return before the operands are looked at.
    ARG_NONE,
    // Printed over the whole record length, not up to the first zero, so a record that holds two
    // strings shows both.
    ARG_STR,
    ARG_HEX,
    ARG_U8,
    ARG_U16,
    // For jumps, whose offsets may be negative.
    ARG_S16,
    ARG_PUSH_DATA,
    ARG_DECL_DICT,
    ARG_FUNCTION2
};

// One row of the table: an action code, the name to print for it and the way to print its
// operands.
struct inst_info
{
    int m_action_id;
    const char* m_instruction;
    arg_format m_arg_format;
};

// Searched from the top by log_disasm, which knows no row count and stops at the row with code 0.
// That row must stay last: a row placed after it would not be reached, and without it the search
// would run off the end.
const inst_info s_instruction_table[] = {{0x04, "next_frame", ARG_NONE},
                                         {0x05, "prev_frame", ARG_NONE},
                                         {0x06, "play", ARG_NONE},
                                         {0x07, "stop", ARG_NONE},
                                         {0x08, "toggle_qlty", ARG_NONE},
                                         {0x09, "stop_sounds", ARG_NONE},
                                         {0x0A, "add", ARG_NONE},
                                         {0x0B, "sub", ARG_NONE},
                                         {0x0C, "mul", ARG_NONE},
                                         {0x0D, "div", ARG_NONE},
                                         {0x0E, "equ", ARG_NONE},
                                         {0x0F, "lt", ARG_NONE},
                                         {0x10, "and", ARG_NONE},
                                         {0x11, "or", ARG_NONE},
                                         {0x12, "not", ARG_NONE},
                                         {0x13, "str_eq", ARG_NONE},
                                         {0x14, "str_len", ARG_NONE},
                                         {0x15, "substr", ARG_NONE},
                                         {0x17, "pop", ARG_NONE},
                                         {0x18, "floor", ARG_NONE},
                                         {0x1C, "get_var", ARG_NONE},
                                         {0x1D, "set_var", ARG_NONE},
                                         {0x20, "set_target_exp", ARG_NONE},
                                         {0x21, "str_cat", ARG_NONE},
                                         {0x22, "get_prop", ARG_NONE},
                                         {0x23, "set_prop", ARG_NONE},
                                         {0x24, "dup_sprite", ARG_NONE},
                                         {0x25, "rem_sprite", ARG_NONE},
                                         {0x26, "trace", ARG_NONE},
                                         {0x27, "start_drag", ARG_NONE},
                                         {0x28, "stop_drag", ARG_NONE},
                                         {0x29, "str_lt", ARG_NONE},
                                         {0x2B, "cast_object", ARG_NONE},
                                         {0x30, "random", ARG_NONE},
                                         {0x31, "mb_length", ARG_NONE},
                                         {0x32, "ord", ARG_NONE},
                                         {0x33, "chr", ARG_NONE},
                                         {0x34, "get_timer", ARG_NONE},
                                         {0x35, "substr_mb", ARG_NONE},
                                         {0x36, "ord_mb", ARG_NONE},
                                         {0x37, "chr_mb", ARG_NONE},
                                         {0x3A, "delete", ARG_NONE},
                                         {0x3B, "delete_all", ARG_NONE},
                                         {0x3C, "set_local", ARG_NONE},
                                         {0x3D, "call_func", ARG_NONE},
                                         {0x3E, "return", ARG_NONE},
                                         {0x3F, "mod", ARG_NONE},
                                         {0x40, "swfnew", ARG_NONE},
                                         {0x41, "decl_local", ARG_NONE},
                                         {0x42, "decl_array", ARG_NONE},
                                         {0x43, "decl_obj", ARG_NONE},
                                         {0x44, "type_of", ARG_NONE},
                                         {0x45, "get_target", ARG_NONE},
                                         {0x46, "enumerate", ARG_NONE},
                                         {0x47, "add_t", ARG_NONE},
                                         {0x48, "lt_t", ARG_NONE},
                                         {0x49, "eq_t", ARG_NONE},
                                         {0x4A, "number", ARG_NONE},
                                         {0x4B, "string", ARG_NONE},
                                         {0x4C, "dup", ARG_NONE},
                                         {0x4D, "swap", ARG_NONE},
                                         {0x4E, "get_member", ARG_NONE},
                                         {0x4F, "set_member", ARG_NONE},
                                         {0x50, "inc", ARG_NONE},
                                         {0x51, "dec", ARG_NONE},
                                         {0x52, "call_method", ARG_NONE},
                                         {0x53, "new_method", ARG_NONE},
                                         {0x54, "is_inst_of", ARG_NONE},
                                         {0x55, "enum_object", ARG_NONE},
                                         {0x60, "bit_and", ARG_NONE},
                                         {0x61, "bit_or", ARG_NONE},
                                         {0x62, "bit_xor", ARG_NONE},
                                         {0x63, "shl", ARG_NONE},
                                         {0x64, "asr", ARG_NONE},
                                         {0x65, "lsr", ARG_NONE},
                                         {0x66, "eq_strict", ARG_NONE},
                                         {0x67, "gt_t", ARG_NONE},
                                         {0x68, "gt_str", ARG_NONE},
                                         {0x69, "extends", ARG_NONE},
                                         {0x81, "goto_frame", ARG_U16},
                                         {0x83, "get_url", ARG_STR},
                                         {0x87, "store_register", ARG_U8},
                                         {0x88, "decl_dict", ARG_DECL_DICT},
                                         {0x8A, "wait_for_frame", ARG_HEX},
                                         {0x8B, "set_target", ARG_STR},
                                         {0x8C, "goto_frame_lbl", ARG_STR},
                                         {0x8D, "wait_for_fr_exp", ARG_HEX},
                                         {0x8E, "function2", ARG_FUNCTION2},
                                         {0x94, "with", ARG_U16},
                                         {0x96, "push_data", ARG_PUSH_DATA},
                                         {0x99, "goto", ARG_S16},
                                         {0x9A, "get_url2", ARG_HEX},
                                         {0x9B, "func", ARG_HEX},
                                         {0x9D, "branch_if_true", ARG_S16},
                                         {0x9E, "call_frame", ARG_HEX},
                                         {0x9F, "goto_frame_exp", ARG_HEX},
                                         {0x00, "<end>", ARG_NONE}};

// Reads a little-endian 16-bit value, so the bytes 0x2C 0x01 give 0x012C, which is 300. The result
// is 0 to 65535; a caller that wants a sign casts it to int16_t. It checks no bounds itself.
int u16_at(const unsigned char* p)
{
    return p[0] | (p[1] << 8);
}

// Prints the zero-terminated string at data[*i] (bounded by length) and
// moves past it.
void print_string(const unsigned char* data, int* i, int length)
{
    while (*i < length && data[*i]) {
        log_msg("%c", data[*i]);
        ++*i;
    }
    // Steps over the zero. When the string ran to length without one, *i becomes length + 1, which
    // still ends a caller's loop that tests i < length.
    ++*i;
}

// Lists the values of one push record. They are packed one after another, each a type byte and
// then a payload whose size depends on the type, until length is used up. For example 07 05 00 00
// 00 05 01 prints (int) 5 and then bool(1).
void print_push_data(const unsigned char* data, int length)
{
    log_msg("\n");
    int i = 0;
    while (i < length) {
        const int type = data[i++];
        log_msg("\t\t");
        switch (type) {
        case 0:
            log_msg("\"");
            print_string(data, &i, length);
            log_msg("\"\n");
            break;
        case 1: {
            // A four-byte or eight-byte payload cut off by the end of the record ends the listing,
            // since nothing can follow it.
            if (i + 4 > length)
                return;
            // The top byte is widened to unsigned before the shift, because a value of 0x80 or
            // more shifted by 24 would not fit in an int. The bytes 00 00 80 3F give 0x3F800000,
            // which is 1.0.
            uint32_t bits =
                data[i] | (data[i + 1] << 8) | (data[i + 2] << 16) | (static_cast<uint32_t>(data[i + 3]) << 24);
            float f;
            // Copies the bit pattern. An assignment would convert the integer's value to a float
            // instead.
            std::memcpy(&f, &bits, 4);
            log_msg("(float) %f\n", f);
            i += 4;
            break;
        }
        case 2:
            log_msg("NULL\n");
            break;
        case 3:
            log_msg("undef\n");
            break;
        case 4:
            // A missing operand byte prints as 0, and the step past it then puts i beyond length
            // and ends the loop. The other one-byte and two-byte operands below work the same way.
            log_msg("reg[%d]\n", i < length ? data[i] : 0);
            ++i;
            break;
        case 5:
            log_msg("bool(%d)\n", i < length ? data[i] : 0);
            ++i;
            break;
        case 6: {
            if (i + 8 > length)
                return;
            // A double is stored with its high four bytes first, each half little-endian, so the
            // halves are swapped here. 1.0 arrives as 00 00 F0 3F 00 00 00 00 and becomes 00 00 00
            // 00 00 00 F0 3F, the order a little-endian machine expects.
            uint8_t raw[8];
            for (int k = 0; k < 4; ++k) {
                raw[4 + k] = data[i + k];
                raw[k] = data[i + 4 + k];
            }
            double d;
            std::memcpy(&d, raw, 8);
            log_msg("(double) %f\n", d);
            i += 8;
            break;
        }
        case 7: {
            if (i + 4 > length)
                return;
            // Built as unsigned and then cast, so FF FF FF FF prints as -1.
            const int32_t v = static_cast<int32_t>(data[i] | (data[i + 1] << 8) | (data[i + 2] << 16) |
                                                   (static_cast<uint32_t>(data[i + 3]) << 24));
            log_msg("(int) %d\n", v);
            i += 4;
            break;
        }
        case 8:
            log_msg("dict_lookup[%d]\n", i < length ? data[i] : 0);
            ++i;
            break;
        // The wide form of the lookup above, for dictionary entries past 255.
        case 9:
            log_msg("dict_lookup_lg[%d]\n", i + 2 <= length ? u16_at(data + i) : 0);
            i += 2;
            break;
        // The payload size of an unknown type is not known, so no bytes are skipped and the next
        // byte is read as a type.
        default:
            log_msg("\n");
            break;
        }
    }
}

// Prints the header of a function2 record: a zero-terminated name, the argument count (2 bytes),
// the register count (1), the flags (2), then a register byte and a zero-terminated name for each
// argument, and last the length of the function's code (2).
void print_function2(const unsigned char* data, int length)
{
    int i = 0;
    const char* name = reinterpret_cast<const char*>(data);
    while (i < length && data[i])
        ++i;
    // No zero was found inside the record. The name is printed with %s below, which would read
    // past the record without one.
    if (i >= length) {
        log_msg("\n");
        return;
    }
    ++i;
    // The counts and flags take five bytes together; they are read only when all five are present.
    if (i + 5 > length) {
        log_msg("\n");
        return;
    }
    const int arg_count = u16_at(data + i);
    const int reg_count = data[i + 2];
    const int flags = u16_at(data + i + 3);
    i += 5;
    log_msg("\n\t\tname = '%s', arg_count = %d, reg_count = %d\n", name, arg_count, reg_count);
    // Prints the nine flag bits from bit 8 down to bit 0. Flags of 0x002A, with bits 5, 3 and 1
    // set, show ss, sa and st as 1 and the rest as 0.
    log_msg("\t\t        pg = %d\n\t\t        pp = %d\n\t\t        pr = %d\n\t\tss = %d, ps = %d\n"
            "\t\tsa = %d, pa = %d\n\t\tst = %d, pt = %d\n",
            (flags >> 8) & 1, (flags >> 7) & 1, (flags >> 6) & 1, (flags >> 5) & 1, (flags >> 4) & 1, (flags >> 3) & 1,
            (flags >> 2) & 1, (flags >> 1) & 1, flags & 1);
    // The argument count comes from the record and may promise more than it holds, so the data's
    // end stops the loop as well.
    for (int a = 0; a < arg_count && i < length; ++a) {
        const int reg = data[i++];
        const char* arg_name = reinterpret_cast<const char*>(data + i);
        while (i < length && data[i])
            ++i;
        // As with the function name, an argument name is printed only once its closing zero has
        // been found within the record.
        if (i >= length)
            return;
        ++i;
        log_msg("\t\targ[%d] - reg[%d] - '%s'\n", a, reg, arg_name);
    }
    // Reached after the last argument, or when the data ran out early; the length is printed only
    // if both of its bytes are there.
    if (i + 2 <= length)
        log_msg("\t\tfunction length = %d\n", u16_at(data + i));
}
} // namespace

// Prints the one record that starts at instruction_data. No buffer size is passed, so the caller
// must point at a complete record: the code byte and, for codes of 0x80 and up, a two-byte length
// and that many operand bytes.
void log_disasm(const unsigned char* instruction_data)
{
    const int action_id = instruction_data[0];
    arg_format fmt = ARG_HEX;
    const inst_info* row = s_instruction_table;
    for (;; ++row) {
        // Tested before the end-of-table check, so action 0 matches the last row and prints as
        // <end>, not as unknown.
        if (row->m_action_id == action_id) {
            log_msg("%-15s", row->m_instruction);
            fmt = row->m_arg_format;
            break;
        }
        if (row->m_action_id == 0) {
            log_msg("<unknown>[0x%02X]", action_id);
            // An unknown action can still be listed, because its length field tells how many raw
            // bytes to dump.
            fmt = ARG_HEX;
            break;
        }
    }
    // Actions below 0x80 are a single byte with no length field. Reading one here would take bytes
    // of the next record.
    if (action_id < 0x80) {
        log_msg("\n");
        return;
    }
    // The length counts the operand bytes only, not the three bytes of code and length before
    // them.
    const int length = u16_at(instruction_data + 1);
    const unsigned char* data = instruction_data + 3;
    switch (fmt) {
    case ARG_STR: {
        log_msg(" \"");
        for (int i = 0; i < length; ++i)
            log_msg("%c", data[i]);
        log_msg("\"\n");
        break;
    }
    // For the fixed-size formats, a record too short for its operand prints 0, so no byte beyond
    // it is read.
    case ARG_U8:
        log_msg(" %d\n", length >= 1 ? data[0] : 0);
        break;
    case ARG_U16:
        log_msg(" %d\n", length >= 2 ? u16_at(data) : 0);
        break;
    case ARG_S16:
        // The cast restores the sign: the bytes FB FF read as 65531 and print as -5, a jump
        // backwards.
        log_msg(" %d\n", length >= 2 ? static_cast<int16_t>(u16_at(data)) : 0);
        break;
    case ARG_PUSH_DATA:
        print_push_data(data, length);
        break;
    // A two-byte count, then that many zero-terminated strings. The operands 02 00 61 00 62 00
    // print [2], then "a" and "b"; i starts at 2 to skip the count.
    case ARG_DECL_DICT: {
        const int count = length >= 2 ? u16_at(data) : 0;
        log_msg(" [%d]\n", count);
        int i = 2;
        for (int k = 0; k < count; ++k) {
            log_msg("\t\t\"");
            while (i < length && data[i]) {
                log_msg("%c", data[i]);
                ++i;
            }
            // The record ended before the string's closing zero. Stopping here also keeps a count
            // larger than the data from printing up to 65535 error lines.
            if (i >= length) {
                log_msg("<disasm error -- length exceeded>\n");
                break;
            }
            ++i;
            log_msg("\"\n");
        }
        break;
    }
    case ARG_FUNCTION2:
        print_function2(data, length);
        break;
    // Raw bytes, for ARG_HEX rows and for actions the table does not have.
    default:
        for (int i = 0; i < length; ++i)
            log_msg(" 0x%02X", data[i]);
        log_msg("\n");
        break;
    }
}
} // namespace kxswf
