#include "utf8.h"

namespace kxswf
{
uint32_t decode_next_unicode_character(const char** cursor)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(*cursor);
    const uint32_t lead = *p;
    if (lead == 0)
        return 0;
    ++p;
    if (lead < 0x80) {
        *cursor = reinterpret_cast<const char*>(p);
        return lead;
    }

    // Lead bytes of two to six byte sequences: the fixed bits, the bits that
    // carry the code, and the smallest code each length may carry.
    struct sequence
    {
        uint32_t mask, lead, smallest;
    };
    static const sequence sequences[] = {
        {0xE0, 0xC0, 0x80}, {0xF0, 0xE0, 0x800}, {0xF8, 0xF0, 0x10000}, {0xFC, 0xF8, 0x200000}, {0xFE, 0xFC, 0x4000000},
    };
    int follow = 0;
    uint32_t code = 0;
    uint32_t smallest = 0;
    for (int k = 0; k < 5; ++k) {
        if ((lead & sequences[k].mask) == sequences[k].lead) {
            follow = k + 1;
            code = lead & ~sequences[k].mask & 0xFF;
            smallest = sequences[k].smallest;
            break;
        }
    }
    if (follow == 0) {
        // A stray continuation byte, 0xFE or 0xFF.
        *cursor = reinterpret_cast<const char*>(p);
        return REPLACEMENT_CHARACTER;
    }

    for (int k = 0; k < follow; ++k) {
        const uint32_t b = *p;
        if (b == 0) {
            // The text ends inside the sequence: stay on the terminator.
            *cursor = reinterpret_cast<const char*>(p);
            return 0;
        }
        if ((b & 0xC0) != 0x80) {
            // Leave the offending byte to be decoded afresh.
            *cursor = reinterpret_cast<const char*>(p);
            return REPLACEMENT_CHARACTER;
        }
        code = (code << 6) | (b & 0x3F);
        ++p;
    }
    *cursor = reinterpret_cast<const char*>(p);

    if (code < smallest)
        return REPLACEMENT_CHARACTER;
    if (follow == 2 && ((code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF))
        return REPLACEMENT_CHARACTER;
    return code;
}

void encode_unicode_character(char* buffer, int32_t* index, uint32_t code)
{
    int32_t i = *index;
    if (code < 0x80) {
        buffer[i] = static_cast<char>(code);
        *index = i + 1;
        return;
    }
    // For one to five continuation bytes: the first code that needs more, and
    // the lead byte's fixed bits.
    static const uint32_t limits[] = {0x800, 0x10000, 0x200000, 0x4000000, 0x80000000u};
    static const uint32_t leads[] = {0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
    for (int follow = 1; follow <= 5; ++follow) {
        if (code < limits[follow - 1]) {
            buffer[i++] = static_cast<char>(leads[follow - 1] + (code >> (6 * follow)));
            for (int k = follow - 1; k >= 0; --k)
                buffer[i++] = static_cast<char>(0x80 + ((code >> (6 * k)) & 0x3F));
            *index = i;
            return;
        }
    }
    // 2^31 and above: nothing is written.
}
} // namespace kxswf
