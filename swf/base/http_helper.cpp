/*
 * Escapes text for URLs and undoes the escaping. Both directions build a second string piece by
 * piece and assign it over the argument at the end, so the pointer into the source text stays
 * usable through the loop. Encoding escapes '%' and '+' themselves, which lets decoding tell them
 * from escapes and spaces.
 */
#include "http_helper.h"

#include <cstdint>

#include "kx_string.h"

namespace kxswf
{
namespace
{
const char SPECIAL_CHARACTERS[] = {'$', '&', '+', ',', '/', ':', '=',  '?', '@', ' ', '"', '<',
                                   '>', '#', '%', '{', '}', '|', '\\', '^', '~', '[', ']', '`'};

} // namespace

int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool is_special_character(int c)
{
    for (char special : SPECIAL_CHARACTERS)
        if (c == special)
            return true;
    return false;
}

void url_encode(kx_string* s)
{
    static const char digits[] = "0123456789abcdef";
    kx_string result;
    for (const char* p = s->c_str(); *p; ++p) {
        // Unsigned, so that a byte of 0x80 or above indexes digits with 8 to 15 and not with a
        // negative number.
        const unsigned char byte = static_cast<unsigned char>(*p);
        char piece[4] = {*p, 0, 0, 0};
        if (byte >= 0x80 || is_special_character(byte)) {
            piece[0] = '%';
            piece[1] = digits[byte >> 4];
            piece[2] = digits[byte & 15];
        }
        result += piece;
    }
    *s = result;
}

void url_decode(kx_string* s)
{
    const char* text = s->c_str();
    const int32_t length = s->length();
    kx_string result;
    for (int32_t i = 0; i < length; ++i) {
        char piece[2] = {text[i], 0};
        if (text[i] == '+') {
            piece[0] = ' ';
        } else if (text[i] == '%' && i + 2 < length) {
            // Both digits lie inside the text here: in "%2f" i + 2 is 2 and length is 3. The
            // digits 2 and 15 give 47, a '/'.
            const int high = hex_value(text[i + 1]);
            const int low = hex_value(text[i + 2]);
            if (high >= 0 && low >= 0) {
                // An escaped 0 ends the piece at once and so is dropped.
                piece[0] = static_cast<char>(high * 16 + low);
                // Decoded bytes are not scanned again, so "%2541" becomes "%41" and not "A".
                i += 2;
            }
        }
        result += piece;
    }
    *s = result;
}
} // namespace kxswf
