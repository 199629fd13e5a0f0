// The String function and the methods of string values. Positions count
// UTF-8 characters, except the byte offsets of indexOf and lastIndexOf and
// the byte length.
#include <cstdio>
#include <cstring>

#include "as_array.h"
#include "as_environment.h"
#include "builtin_natives.h"
#include "builtin_support.h"
#include "utf8.h"

namespace kxswf
{
namespace
{
int32_t char_count(const kx_string& text)
{
    return kx_string::utf8_char_count(text.c_str(), text.length());
}

int32_t clamp(int32_t v, int32_t lo, int32_t hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// The byte offset argument of indexOf and lastIndexOf, kept inside the text.
int32_t byte_from(const fn_call& fn, const kx_string& text)
{
    return fn.arg_count >= 2 ? clamp(to_int32(fn.arg(1)), 0, text.length()) : 0;
}

// The decimal names of a split's elements, "0", "1", ..., counted up in
// place rather than formatted for each element.
class index_name
{
public:
    index_name() : m_first(LAST) { m_digits[LAST] = '0'; }
    const char* text() const { return m_digits + m_first; }
    int32_t length() const { return LAST + 1 - m_first; }
    void next()
    {
        int32_t i = LAST;
        while (i >= m_first && m_digits[i] == '9')
            m_digits[i--] = '0';
        if (i < m_first)
            m_digits[m_first = i] = '1';
        else
            ++m_digits[i];
    }

private:
    static constexpr int32_t LAST = 15; // room for any int32_t
    char m_digits[LAST + 1];
    int32_t m_first;
};

// The next element of a split: the bytes from begin up to end. A new array
// has no watch, property or read-only member under an index name, so the
// element goes straight into its member table.
void store_piece(as_array* pieces, index_name& name, const char* begin, const char* end)
{
    const kx_stringi key(kx_string(name.text(), name.length()));
    pieces->get_members().add(key, as_value(kx_string(begin, static_cast<int32_t>(end - begin))));
    name.next();
}

// Bytes equal to d in [text, stop), eight at a time.
int64_t count_byte(const char* text, const char* stop, char d)
{
    const uint64_t ones = 0x0101010101010101ull;
    const uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    const uint64_t pattern = ones * static_cast<unsigned char>(d);
    int64_t found = 0;
    const char* c = text;
    for (; stop - c >= 8; c += 8) {
        uint64_t w;
        std::memcpy(&w, c, sizeof w);
        w ^= pattern;
        // The top bit of each byte that is zero, then those bits summed.
        const uint64_t zero = ~(((w & low7) + low7) | w | low7);
        found += static_cast<int64_t>(((zero >> 7) * ones) >> 56);
    }
    for (; c < stop; ++c)
        found += *c == d;
    return found;
}

// Occurrences of the delimiter in [text, stop), at most limit, as strstr
// finds them one after another.
int64_t count_delimiters(const char* text, const char* stop, const kx_string& delimiter, int32_t limit)
{
    int64_t found = 0;
    if (delimiter.length() == 1) {
        found = count_byte(text, stop, delimiter[0]);
        return found < limit ? found : limit;
    }
    for (const char* d = std::strstr(text, delimiter.c_str()); d && found < limit;
         d = std::strstr(d + delimiter.length(), delimiter.c_str()))
        ++found;
    return found;
}
} // namespace

void as_global_string_ctor(const fn_call& fn)
{
    if (fn.arg_count == 1)
        fn.result->set_kx_string(fn.arg(0).to_kx_string());
    else
        fn.result->set_string("");
}

void string_length(const fn_call& fn)
{
    fn.result->set_double(fn.this_value.to_kx_string().length());
}

void string_to_string(const fn_call& fn)
{
    fn.result->set_kx_string(fn.this_value.to_kx_string());
}

void string_from_char_code(const fn_call& fn)
{
    kx_string text;
    for (int i = 0; i < fn.arg_count; ++i)
        text.append_wide_char(vdr::core::sat_cast<uint32_t>(fn.arg(i).to_number()));
    fn.result->set_kx_string(text);
}

void string_char_code_at(const fn_call& fn)
{
    const kx_string text = fn.this_value.to_kx_string();
    const int32_t i = to_int32(fn.arg(0));
    if (i < 0 || i >= char_count(text))
        fn.result->set_double(std::nan(""));
    else
        fn.result->set_double(text.utf8_char_at(i));
}

void string_char_at(const fn_call& fn)
{
    const kx_string text = fn.this_value.to_kx_string();
    const int32_t i = to_int32(fn.arg(0));
    if (i >= 0 && i < char_count(text))
        fn.result->set_kx_string(text.utf8_substring(i, i + 1));
}

void string_concat(const fn_call& fn)
{
    kx_string text = fn.this_value.to_kx_string();
    for (int i = 0; i < fn.arg_count; ++i)
        text += fn.arg(i).to_kx_string();
    fn.result->set_kx_string(text);
}

namespace
{
// The this text, the needle and the byte offset of indexOf and lastIndexOf;
// false (the result set to -1) when no needle is given.
bool search_arguments(const fn_call& fn, kx_string* text, kx_string* needle, int32_t* from)
{
    if (fn.arg_count < 1) {
        fn.result->set_double(-1);
        return false;
    }
    *text = fn.this_value.to_kx_string();
    *needle = fn.arg(0).to_kx_string();
    *from = byte_from(fn, *text);
    return true;
}
} // namespace

void string_index_of(const fn_call& fn)
{
    kx_string text, needle;
    int32_t from = 0;
    if (!search_arguments(fn, &text, &needle, &from))
        return;
    const char* found = std::strstr(text.c_str() + from, needle.c_str());
    if (!found)
        fn.result->set_double(-1);
    else
        fn.result->set_double(kx_string::utf8_char_count(text.c_str(), static_cast<int32_t>(found - text.c_str())));
}

void string_last_index_of(const fn_call& fn)
{
    kx_string text, needle;
    int32_t from = 0;
    if (!search_arguments(fn, &text, &needle, &from))
        return;
    int32_t last = -1;
    if (needle.length() == 0) {
        // Every position from `from` on matches; the last is the end.
        last = text.length();
    } else {
        // Forward search; overlapping matches count.
        for (const char* p = text.c_str() + from; (p = std::strstr(p, needle.c_str())) != nullptr; ++p)
            last = static_cast<int32_t>(p - text.c_str());
    }
    fn.result->set_double(last < 0 ? -1 : kx_string::utf8_char_count(text.c_str(), last));
}

void string_slice(const fn_call& fn)
{
    const kx_string text = fn.this_value.to_kx_string();
    const int32_t n = char_count(text);
    int64_t start = fn.arg_count >= 1 ? to_int32(fn.arg(0)) : 0;
    int64_t end = fn.arg_count >= 2 ? to_int32(fn.arg(1)) : n;
    if (start < 0)
        start += n;
    if (end < 0)
        end += n;
    start = start < 0 ? 0 : (start > n ? n : start);
    if (end > n)
        end = n;
    if (end < start)
        end = start;
    fn.result->set_kx_string(text.utf8_substring(static_cast<int32_t>(start), static_cast<int32_t>(end)));
}

void string_substring(const fn_call& fn)
{
    const kx_string text = fn.this_value.to_kx_string();
    const int32_t n = char_count(text);
    int32_t start = fn.arg_count >= 1 ? clamp(to_int32(fn.arg(0)), 0, n) : 0;
    int32_t end = fn.arg_count >= 2 ? clamp(to_int32(fn.arg(1)), 0, n) : n;
    if (end < start) {
        const int32_t t = start;
        start = end;
        end = t;
    }
    fn.result->set_kx_string(text.utf8_substring(start, end));
}

void string_substr(const fn_call& fn)
{
    if (fn.arg_count < 1)
        return;
    const kx_string text = fn.this_value.to_kx_string();
    const int32_t n = char_count(text);
    const int32_t start = clamp(to_int32(fn.arg(0)), 0, n);
    const int32_t count = fn.arg_count >= 2 ? clamp(to_int32(fn.arg(1)), 0, n) : n;
    const int32_t end = start + count > n ? n : start + count;
    if (start < end)
        fn.result->set_kx_string(text.utf8_substring(start, end));
}

void string_split(const fn_call& fn)
{
    as_array* pieces = new (swf::MEMHINT_DEFAULT) as_array(fn.get_player());
    fn.result->set_as_object(pieces);
    const kx_string text = fn.this_value.to_kx_string();
    const kx_string delimiter = fn.arg_count >= 1 ? fn.arg(0).to_kx_string() : kx_string();
    const int32_t limit = fn.arg_count >= 2 ? to_int32(fn.arg(1)) : char_count(text);
    const int32_t dlen = delimiter.length();
    if (limit <= 0)
        return;
    const char* p = text.c_str();
    const char* const stop = p + std::strlen(p);
    // Room for every piece at once, so that the member table does not grow
    // step by step: the methods, and one piece per delimiter plus the last
    // (one per character for the empty delimiter), up to the limit.
    int64_t expected = dlen == 0 ? char_count(text) : 1 + count_delimiters(p, stop, delimiter, limit);
    if (expected > limit)
        expected = limit;
    pieces->get_members().set_raw_capacity(static_cast<int32_t>((pieces->get_members().size() + expected) * 3 / 2 + 1));
    const char* w = p;
    index_name name;
    if (dlen == 1 && static_cast<unsigned char>(delimiter[0]) < 0x80) {
        // One ASCII byte, the usual delimiter: it always starts a character,
        // so each piece ends at the next such byte. A delimiter at the very
        // end leaves no empty piece after it.
        const char d = delimiter[0];
        for (int32_t k = 0; k < limit; ++k) {
            const char* next =
                w < stop ? static_cast<const char*>(std::memchr(w, d, static_cast<size_t>(stop - w))) : nullptr;
            if (!next) {
                store_piece(pieces, name, w, stop);
                break;
            }
            store_piece(pieces, name, w, next);
            w = next + 1;
            if (w >= stop)
                break;
        }
        return;
    }
    for (int32_t k = 0; k < limit;) {
        if (dlen == 0) {
            const char* next = p;
            if (decode_next_unicode_character(&next) == 0)
                break;
            store_piece(pieces, name, p, next);
            ++k;
            p = next;
            continue;
        }
        const bool at_end = p >= stop;
        const bool match =
            !at_end && *p == delimiter[0] && (dlen == 1 || std::strncmp(p, delimiter.c_str(), dlen) == 0);
        if (at_end || match) {
            store_piece(pieces, name, w, p);
            ++k;
            if (match) {
                p += dlen;
                w = p;
            }
            if (p >= stop)
                break;
        } else if (static_cast<unsigned char>(delimiter[0]) < 0x80) {
            // An ASCII byte always starts a character, whatever precedes it:
            // jump to the next place the delimiter can start.
            const void* next = std::memchr(p + 1, delimiter[0], static_cast<size_t>(stop - (p + 1)));
            p = next ? static_cast<const char*>(next) : stop;
        } else {
            decode_next_unicode_character(&p); // moves at least one byte here
        }
    }
}

void string_to_lowercase(const fn_call& fn)
{
    fn.result->set_kx_string(fn.this_value.to_kx_string().utf8_to_lower());
}

void string_to_uppercase(const fn_call& fn)
{
    fn.result->set_kx_string(fn.this_value.to_kx_string().utf8_to_upper());
}
} // namespace kxswf
