#ifndef KXSWF_KX_STRING_H_INCLUDED
#define KXSWF_KX_STRING_H_INCLUDED

#include <cstdint>
#include <cstring>

namespace kxswf
{
//! The player's string of 8-bit characters (UTF-8 by convention). Texts of up
//! to 14 characters live inside the 16-byte object; longer ones on the heap.
//! The object holds no pointer into itself, so arrays may move it bytewise.
class kx_string
{
public:
    //! Longest text kept inside the object.
    static constexpr int32_t MAX_INLINE_LENGTH = 14;
    //! Longest text a string holds. A string asked to grow past it keeps
    //! its text, and the refusal is noted for the script interpreter, which
    //! stops the script that asked.
    static constexpr int32_t MAX_LENGTH = (1 << 20) - 1;

    kx_string()
    {
        m_local.size = 1;
        std::memset(m_local.text, 0, sizeof(m_local.text));
    }
    kx_string(const char* text);
    kx_string(const char* text, int32_t byte_count)
    {
        if (byte_count >= 0 && byte_count <= MAX_INLINE_LENGTH) {
            m_local.size = static_cast<int8_t>(byte_count + 1);
            std::memcpy(m_local.text, text, static_cast<std::size_t>(byte_count));
            m_local.text[byte_count] = 0;
        } else {
            construct_long(text, byte_count);
        }
    }
    // Short texts are copied as the 16 bytes of the object: the common case
    // of member names and values.
    kx_string(const kx_string& other)
    {
        if (!other.is_heap())
            m_local = other.m_local;
        else
            copy_heap(other);
    }
    ~kx_string()
    {
        if (is_heap())
            free_heap();
    }

    kx_string& operator=(const kx_string& other)
    {
        if (!is_heap() && !other.is_heap())
            m_local = other.m_local;
        else if (this != &other)
            assign(other.c_str(), other.length());
        return *this;
    }
    //! A null pointer leaves the string unchanged.
    kx_string& operator=(const char* text);
    kx_string& operator+=(const char* text);
    kx_string& operator+=(const kx_string& other);

    bool operator==(const char* text) const;
    bool operator!=(const char* text) const { return !(*this == text); }
    bool operator==(const kx_string& other) const
    {
        // Equal objects hold equal texts (on the heap: the same text), and a
        // copy of a string is equal even past its terminator: the usual hit
        // (a font name asked again) costs two words.
        uint64_t a[2];
        uint64_t b[2];
        std::memcpy(a, &m_local, sizeof a);
        std::memcpy(b, &other.m_local, sizeof b);
        if (((a[0] ^ b[0]) | (a[1] ^ b[1])) == 0)
            return true;
        if (!is_heap() && !other.is_heap())
            return equal_local(other);
        return length() == other.length() &&
               std::memcmp(c_str(), other.c_str(), static_cast<std::size_t>(length())) == 0;
    }
    bool operator!=(const kx_string& other) const { return !(*this == other); }

    int32_t length() const { return is_heap() ? m_heap.size - 1 : m_local.size - 1; }
    const char* c_str() const { return is_heap() ? m_heap.text : m_local.text; }
    char operator[](int32_t index) const { return c_str()[index]; }
    //! Bytes available for the text and its terminator: 15 inline, else the
    //! heap block's size.
    int32_t capacity() const { return is_heap() ? heap_capacity(m_heap.size - 1) : MAX_INLINE_LENGTH + 1; }

    //! Sets the length to n, keeping the first min(old length, n) characters
    //! and terminating the text at n. Bytes between the old length and n are
    //! not cleared; the caller overwrites them. A length below 0 or past
    //! MAX_LENGTH changes nothing, is noted as a refused growth, and gives
    //! false.
    bool resize(int64_t n);

    //! True once a growth past MAX_LENGTH was refused on this thread since
    //! the note was last cleared.
    static bool growth_refused() { return s_growth_refused; }
    static void clear_refused_growth() { s_growth_refused = false; }
    //! Notes a refusal for a text built elsewhere that would pass MAX_LENGTH.
    static void note_refused_growth() { s_growth_refused = true; }
    //! The bytes of the texts sized on the heap on this thread (each text's
    //! whole length, as a copy or a growth writes it) not yet paid for: the
    //! work scripts pay for.
    static int64_t bytes_made() { return s_bytes_made; }
    static void pay_bytes_made(int64_t paid) { s_bytes_made -= paid; }

    //! Number of UTF-8 characters that begin in the first byte_count bytes of
    //! a zero-terminated buffer.
    static int32_t utf8_char_count(const char* buffer, int32_t byte_count);
    //! Code of the character at a 0-based character index; 0 past the end, the
    //! first character for a negative index.
    uint32_t utf8_char_at(int32_t index) const;
    //! The characters from start up to but not including end.
    kx_string utf8_substring(int32_t start, int32_t end) const;
    //! Only the ASCII letters change, as in the C locale.
    kx_string utf8_to_lower() const;
    kx_string utf8_to_upper() const;

    //! UTF-8 encoding of a zero-terminated array of 16-bit codes (surrogate
    //! pairs are not combined) or of 32-bit codes.
    static void encode_utf8_from_wchar(kx_string* out, const uint16_t* codes);
    static void encode_utf8_from_wchar(kx_string* out, const uint32_t* codes);
    //! Appends one UTF-8 encoded character; code 0 and codes of 2^31 and above
    //! change nothing.
    void append_wide_char(uint32_t code);
    void append_wide_char(uint16_t code);

    //! Case-insensitive comparison of ASCII letters; 0 when equal.
    static int stricmp(const char* a, const char* b);

private:
    // Heap capacity for a length: the smallest multiple of 16 above it.
    static int32_t heap_capacity(int32_t length) { return (length + 16) & ~15; }
    bool is_heap() const { return m_local.size == HEAP_FLAG; }
    void free_heap();
    // The copy constructor's long-text case.
    void copy_heap(const kx_string& other);
    // The (text, byte count) constructor's case of a text too long to keep
    // inline.
    void construct_long(const char* text, int32_t byte_count);
    char* text() { return is_heap() ? m_heap.text : m_local.text; }
    // Copies the C string, whatever it points into.
    void assign(const char* text, int32_t length);
    template <class Code>
    static void encode_codes(kx_string* out, const Code* codes);

    // Two inline texts compared as the object's words, cut to the size byte
    // and the characters: the bytes past the terminator are not kept clear.
    // Each word goes through map first, which must map every byte on its own
    // (the identity, or a case fold).
    template <class Map>
    bool equal_local(const kx_string& other, Map map) const
    {
        if (m_local.size != other.m_local.size)
            return false;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        const unsigned used = static_cast<unsigned>(m_local.size); // 1 to 15 bytes
        uint64_t a;
        uint64_t b;
        std::memcpy(&a, &m_local, sizeof a);
        std::memcpy(&b, &other.m_local, sizeof b);
        // The shift drops the bytes above the used ones.
        if (used <= 8)
            return ((map(a) ^ map(b)) << (8 * (8 - used))) == 0;
        if (map(a) != map(b))
            return false;
        std::memcpy(&a, reinterpret_cast<const char*>(&m_local) + 8, sizeof a);
        std::memcpy(&b, reinterpret_cast<const char*>(&other.m_local) + 8, sizeof b);
        return ((map(a) ^ map(b)) << (8 * (16 - used))) == 0;
#else
        for (int i = 0; i + 1 < m_local.size; ++i)
            if (map(static_cast<unsigned char>(m_local.text[i])) !=
                map(static_cast<unsigned char>(other.m_local.text[i])))
                return false;
        return true;
#endif
    }
    bool equal_local(const kx_string& other) const
    {
        return equal_local(other, [](uint64_t w) { return w; });
    }
    friend class kx_stringi;

    static constexpr int8_t HEAP_FLAG = -1;
    static inline thread_local bool s_growth_refused = false;
    static inline thread_local int64_t s_bytes_made = 0;

    // Told apart by the first byte: length + 1 (inline) or -1 (heap). On the
    // heap the capacity is derived from the size, which keeps the object at 16
    // bytes with a 64-bit pointer.
    struct local_form
    {
        int8_t size;
        char text[MAX_INLINE_LENGTH + 1];
    };
    static_assert(sizeof(local_form) == 2 * sizeof(uint64_t), "operator== reads the inline form as two words");
    struct heap_form
    {
        int8_t flag;
        int32_t size; // length + 1
        char* text;
    };
    union
    {
        local_form m_local;
        heap_form m_heap;
    };
};

static_assert(sizeof(void*) != 8 || sizeof(kx_string) == 16, "kx_string is 16 bytes on 64-bit");

//! A kx_string compared and hashed without regard to ASCII case: the key type
//! of case-insensitive tables.
class kx_stringi
{
public:
    kx_stringi() {}
    kx_stringi(const kx_string& s) : m_string(s) {}
    kx_stringi(const char* text) : m_string(text) {}
    kx_stringi(const kx_stringi& other) : m_string(other.m_string) {}

    kx_stringi& operator=(const kx_stringi& other)
    {
        if (this != &other)
            m_string = other.m_string;
        return *this;
    }

    //! ASCII letters compare without regard to case, as stricmp does; keys
    //! of different lengths are told apart before any character is read.
    bool operator==(const kx_stringi& other) const
    {
        // Member names are nearly always short enough to be kept inline, and
        // nearly always written as they were stored: the plain comparison
        // comes first.
        if (!m_string.is_heap() && !other.m_string.is_heap())
            return m_string.equal_local(other.m_string) ||
                   m_string.equal_local(other.m_string, [](uint64_t w) { return fold8(w); });
        return equal_folded(other);
    }
    bool operator!=(const kx_stringi& other) const { return !(*this == other); }

    const kx_string& to_kx_string() const { return m_string; }
    kx_string& to_kx_string() { return m_string; }
    const char* c_str() const { return m_string.c_str(); }
    int32_t length() const { return m_string.length(); }

private:
    bool equal_folded(const kx_stringi& other) const
    {
        const int32_t n = m_string.length();
        if (n != other.m_string.length())
            return false;
        const unsigned char* a = reinterpret_cast<const unsigned char*>(m_string.c_str());
        const unsigned char* b = reinterpret_cast<const unsigned char*>(other.m_string.c_str());
        // Eight characters at a time, folded without a branch per character:
        // keys written in mixed case differ from the stored ones at random
        // places, which defeats a byte-equality shortcut.
        int32_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t x;
            uint64_t y;
            std::memcpy(&x, a + i, sizeof x);
            std::memcpy(&y, b + i, sizeof y);
            if (fold8(x) != fold8(y))
                return false;
        }
        unsigned diff = 0;
        for (; i < n; ++i)
            diff |= static_cast<unsigned>(fold(a[i]) ^ fold(b[i]));
        return diff == 0;
    }
    static unsigned char fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }
    // fold() on each byte of a word: a byte below 0x80 whose low seven bits
    // lie in 'A'..'Z' gains 0x20. The sums stay within their bytes.
    static uint64_t fold8(uint64_t w)
    {
        const uint64_t ones = 0x0101010101010101ull;
        const uint64_t high = 0x8080808080808080ull;
        const uint64_t low7 = w & ~high;
        const uint64_t at_least_a = low7 + ones * (0x80 - 'A');
        const uint64_t above_z = low7 + ones * (0x7f - 'Z');
        const uint64_t upper = ~w & (at_least_a ^ above_z) & high;
        return w | (upper >> 2);
    }

    kx_string m_string;
};

static_assert(sizeof(kx_stringi) == sizeof(kx_string), "kx_stringi has the layout of kx_string");

//! printf-style formatting; at most 499 characters are kept.
kx_string string_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
} // namespace kxswf

#endif
