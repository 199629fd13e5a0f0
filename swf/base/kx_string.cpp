/*
 * Stores short text inside the object and longer text in a heap block; resize sets the length and
 * moves text between the two forms. Assigning and appending call it first and then fill the bytes,
 * giving up when it refuses. A heap block is charged by capacity to a value account and refunded
 * when it shrinks or goes, so both sides must use the same heap_capacity figures. The UTF-8
 * functions walk from the start of the text, since characters vary in length.
 */
#include "kx_string.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>
#include <strings.h>

#include "kx_alloc.h"
#include "kx_value_memory.h"
#include "utf8.h"

namespace kxswf
{
namespace
{
// True when p lies within [begin, end]; a total order over unrelated pointers.
bool points_into(const char* p, const char* begin, const char* end)
{
    return !std::less<const char*>()(p, begin) && !std::less<const char*>()(end, p);
}
} // namespace

kx_string::kx_string(const char* text) : kx_string()
{
    if (text)
        assign(text, static_cast<int32_t>(std::strlen(text)));
}

void kx_string::construct_long(const char* text, int32_t byte_count)
{
    // The size counts the terminator, so 1 is the empty string. This state must be valid before
    // resize, which reads the old length and form.
    m_local.size = 1;
    m_local.text[0] = 0;
    if (resize(byte_count))
        std::memcpy(this->text(), text, static_cast<std::size_t>(byte_count));
}

void kx_string::copy_heap(const kx_string& other)
{
    m_local.size = 1;
    m_local.text[0] = 0;
    assign(other.c_str(), other.length());
}

namespace
{
// A heap text's block starts with the account its bytes are charged to; the
// text follows.
constexpr std::size_t HEAP_HEADER = sizeof(value_account*);

char* block_of(char* text)
{
    return text - HEAP_HEADER;
}

value_account* account_of(const char* text)
{
    value_account* account;
    std::memcpy(&account, text - HEAP_HEADER, sizeof account);
    return account;
}

// Gives the text's bytes back to its account and frees its block.
void free_text(char* text, int32_t capacity)
{
    // Read before the free, because the account pointer lives inside the block.
    value_account* account = account_of(text);
    SwfFree(block_of(text));
    account->refund(capacity);
}
} // namespace

void kx_string::free_heap()
{
    // The capacity is not stored but worked out again from the length; the size includes the
    // terminator, hence the 1 taken off.
    free_text(m_heap.text, heap_capacity(m_heap.size - 1));
}

kx_string& kx_string::operator=(const char* text)
{
    // Null leaves the present text alone, while construction from null gives an empty string.
    if (text)
        assign(text, static_cast<int32_t>(std::strlen(text)));
    return *this;
}

void kx_string::assign(const char* source, int32_t length)
{
    // The copy has storage of its own, so the nested call takes the direct path. Assigning c_str()
    // + 2 of "abcdef" first sets "cdef" aside.
    if (points_into(source, c_str(), c_str() + this->length())) {
        // The text comes from this string, whose buffer resize may move or free.
        kx_string copy(source, length);
        assign(copy.c_str(), length);
        return;
    }
    // Takes the terminator along, so source must hold a 0 at index length.
    if (resize(length))
        std::memcpy(text(), source, static_cast<std::size_t>(length) + 1);
}

kx_string& kx_string::operator+=(const char* source)
{
    const int32_t old_length = length();
    const std::size_t added = std::strlen(source);
    if (points_into(source, c_str(), c_str() + old_length)) {
        kx_string copy(source, static_cast<int32_t>(added));
        return *this += copy.c_str();
    }
    // Added in 64 bits, so a sum beyond the limit reaches resize intact and is refused; the string
    // then keeps its old text.
    if (resize(static_cast<int64_t>(old_length) + static_cast<int64_t>(added)))
        std::memcpy(text() + old_length, source, static_cast<std::size_t>(added) + 1);
    return *this;
}

kx_string& kx_string::operator+=(const kx_string& other)
{
    return *this += other.c_str();
}

bool kx_string::operator==(const char* other) const
{
    return std::strcmp(c_str(), other) == 0;
}

// Keeps the text up to the shorter length, ends it at wanted_length and picks the form that fits.
// Bytes gained are not cleared in every case, so the caller fills them. A refused length changes
// nothing but s_growth_refused.
bool kx_string::resize(int64_t wanted_length)
{
    if (wanted_length < 0 || wanted_length > MAX_LENGTH) {
        s_growth_refused = true;
        return false;
    }
    const int32_t n = static_cast<int32_t>(wanted_length);
    const int32_t old_length = length();
    if (n == old_length)
        return true;
    if (n > MAX_INLINE_LENGTH)
        s_bytes_made += n;

    if (!is_heap()) {
        if (n <= MAX_INLINE_LENGTH) {
            m_local.size = static_cast<int8_t>(n + 1);
            m_local.text[n] = 0;
            return true;
        }
        const int32_t capacity = heap_capacity(n);
        char* block =
            static_cast<char*>(SwfAlloc(HEAP_HEADER + static_cast<std::size_t>(capacity), swf::MEMHINT_DEFAULT));
        value_account* account = current_value_account();
        account->charge(capacity);
        std::memcpy(block, &account, sizeof account);
        char* text = block + HEAP_HEADER;
        std::memset(text, 0, static_cast<std::size_t>(capacity));
        // Copied out before the heap fields are set, because they share storage with the inline
        // text.
        std::strcpy(text, m_local.text);
        m_heap.flag = HEAP_FLAG;
        m_heap.size = n + 1;
        m_heap.text = text;
        return true;
    }

    if (n > MAX_INLINE_LENGTH) {
        const int32_t stored = heap_capacity(old_length);
        const int32_t wanted = heap_capacity(n);
        if (wanted != stored) {
            // The text stays charged to the account that made it.
            value_account* account = account_of(m_heap.text);
            if (wanted > stored)
                account->charge(wanted - stored);
            else
                account->refund(stored - wanted);
            // Both sizes include the header, so the account pointer moves along with the text.
            char* block = static_cast<char*>(
                SwfRealloc(block_of(m_heap.text), HEAP_HEADER + wanted, HEAP_HEADER + stored, swf::MEMHINT_DEFAULT));
            m_heap.text = block + HEAP_HEADER;
        }
        m_heap.size = n + 1;
        m_heap.text[n] = 0;
        return true;
    }

    // Saved first, since writing the inline form overwrites the pointer; the old block is freed
    // only after its text has been copied back.
    char* old_text = m_heap.text;
    m_local.size = static_cast<int8_t>(n + 1);
    std::strncpy(m_local.text, old_text, sizeof(m_local.text));
    m_local.text[n] = 0;
    free_text(old_text, heap_capacity(old_length));
    return true;
}

int32_t kx_string::utf8_char_count(const char* buffer, int32_t byte_count)
{
    if (byte_count <= 0)
        return 0;
    // The terminator ends the count too; nothing past it is read.
    const char* const end = buffer + strnlen(buffer, static_cast<size_t>(byte_count));
    const char* p = buffer;
    int32_t count = 0;
    while (p < end) {
        // ASCII runs eight bytes at a time: every byte from 1 to 127.
        while (end - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, sizeof(word));
            // Subtracting 1 from each byte makes a zero byte borrow and show its high bit; the or
            // adds bytes from 128 up. 0x41 gives 0x40 and passes, 0x00 gives 0xFF, and 0xC3 has
            // the bit already. A borrow can disturb only bytes above a zero, where the word is
            // rejected anyway.
            if (((word - 0x0101010101010101ull) | word) & 0x8080808080808080ull)
                break;
            p += 8;
            count += 8;
        }
        if (p >= end)
            break;
        if (static_cast<unsigned char>(*p) < 0x80) {
            ++p;
            ++count;
            continue;
        }
        if (decode_next_unicode_character(&p) == 0)
            break;
        ++count;
    }
    return count;
}

uint32_t kx_string::utf8_char_at(int32_t index) const
{
    const char* p = c_str();
    // Decodes from the start on each call, so a loop over all indexes takes quadratic time. An
    // index past the text gives 0, one below zero the first character.
    for (int32_t i = 0;; ++i) {
        const uint32_t code = decode_next_unicode_character(&p);
        if (code == 0 || i >= index)
            return code;
    }
}

kx_string kx_string::utf8_substring(int32_t start, int32_t end) const
{
    if (start == end)
        return kx_string();
    const char* p = c_str();
    const char* start_pos = nullptr;
    const char* end_pos = nullptr;
    for (int32_t i = 0;; ++i) {
        // Checked before decoding, while p still stands at character i. The end is exclusive: for
        // start 1 and end 3 over characters of 1, 2, 1 and 1 bytes, start_pos is byte 1, end_pos
        // is byte 4, and 3 bytes are kept. A negative end never matches, so the walk runs to the
        // terminator.
        if (i == start)
            start_pos = p;
        if (decode_next_unicode_character(&p) == 0 || i == end - 1) {
            end_pos = p;
            break;
        }
    }
    if (!start_pos || end_pos < start_pos)
        return kx_string();
    return kx_string(start_pos, static_cast<int32_t>(end_pos - start_pos));
}

namespace
{
// The C library's tolower/toupper in the default locale: ASCII letters only.
uint32_t ascii_lower(uint32_t c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

uint32_t ascii_upper(uint32_t c)
{
    return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
}

// Rebuilds the text one character at a time, so a mapped code may take a different number of bytes
// than the old one.
kx_string map_codes(const char* text, uint32_t (*map)(uint32_t))
{
    kx_string result;
    const char* p = text;
    while (uint32_t code = decode_next_unicode_character(&p)) {
        char scratch[8];
        int32_t n = 0;
        encode_unicode_character(scratch, &n, map(code));
        scratch[n] = 0;
        result += scratch;
    }
    return result;
}
} // namespace

kx_string kx_string::utf8_to_lower() const
{
    return map_codes(c_str(), ascii_lower);
}

kx_string kx_string::utf8_to_upper() const
{
    return map_codes(c_str(), ascii_upper);
}

template <class Code>
void kx_string::encode_codes(kx_string* out, const Code* codes)
{
    int32_t total = 0;
    for (const Code* c = codes;; ++c) {
        char scratch[8];
        encode_unicode_character(scratch, &total, static_cast<uint32_t>(*c));
        if (*c == 0)
            break;
    }
    if (!out->resize(static_cast<int64_t>(total) - 1))
        return;
    char* dest = out->text();
    int32_t index = 0;
    for (const Code* c = codes;; ++c) {
        encode_unicode_character(dest, &index, static_cast<uint32_t>(*c));
        if (*c == 0)
            break;
    }
}

void kx_string::encode_utf8_from_wchar(kx_string* out, const uint16_t* codes)
{
    encode_codes(out, codes);
}

void kx_string::encode_utf8_from_wchar(kx_string* out, const uint32_t* codes)
{
    encode_codes(out, codes);
}

void kx_string::append_wide_char(uint32_t code)
{
    char scratch[8] = {};
    int32_t n = 0;
    encode_unicode_character(scratch, &n, code);
    scratch[n] = 0;
    *this += scratch;
}

void kx_string::append_wide_char(uint16_t code)
{
    append_wide_char(static_cast<uint32_t>(code));
}

int kx_string::stricmp(const char* a, const char* b)
{
    return strcasecmp(a, b);
}

kx_string string_printf(const char* format, ...)
{
    char buffer[500];
    va_list args;
    va_start(args, format);
    // Longer results are cut to 499 bytes plus the terminator.
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    return kx_string(buffer);
}
} // namespace kxswf
