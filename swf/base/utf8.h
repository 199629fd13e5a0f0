#ifndef KXSWF_UTF8_H_INCLUDED
#define KXSWF_UTF8_H_INCLUDED

#include <cstdint>

namespace kxswf
{
//! Code point substituted for every malformed sequence.
constexpr uint32_t REPLACEMENT_CHARACTER = 0xFFFD;

//! Decodes the character at *cursor and advances the cursor past it.
//! Returns 0 at the end of the text (the cursor then stays on the 0 byte,
//! also when the text ends inside a sequence). Malformed bytes give U+FFFD.
uint32_t decode_next_unicode_character(const char** cursor);

//! Writes the UTF-8 bytes of the code at buffer[*index] and advances *index by
//! their count (1 to 6). Codes of 2^31 and above write nothing. The buffer
//! needs room for 6 bytes.
void encode_unicode_character(char* buffer, int32_t* index, uint32_t code);
} // namespace kxswf

#endif
