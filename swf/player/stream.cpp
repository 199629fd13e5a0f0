#include "stream.h"

#include <algorithm>
#include <cstring>

#include "kx_alloc.h"
#include "kx_file.h"
#include "kx_string.h"

namespace kxswf
{
namespace
{
uint32_t le32(const unsigned char* b)
{
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
           static_cast<uint32_t>(b[3]) << 24;
}

// Callbacks of the bounded view: the stream is the data.
int32_t view_read(void* dst, int32_t bytes, void* appdata)
{
    return static_cast<stream*>(appdata)->read_bytes(dst, bytes);
}

int32_t view_seek(int32_t position, void* appdata)
{
    static_cast<stream*>(appdata)->set_position(position);
    return 0;
}

int32_t view_tell(void* appdata)
{
    return static_cast<stream*>(appdata)->get_position();
}

bool view_eof(void* appdata)
{
    stream* s = static_cast<stream*>(appdata);
    return s->get_position() >= s->get_tag_end_position();
}
} // namespace

stream::stream(kx_file* input)
    : m_input(input), m_current_byte(0), m_bits_left(0), m_file_end(INT32_MAX), m_limit(INT32_MAX),
      m_position(input->tell()), m_window_start(m_position), m_window_fill(0), m_view(nullptr)
{}

stream::~stream()
{
    delete m_view;
}

void stream::update_limit()
{
    const int32_t n = m_tag_end_stack.size();
    m_limit = n > 0 ? m_tag_end_stack[n - 1].end : m_file_end;
}

void stream::refill()
{
    // Read ahead to the file end, not only to the innermost tag's: tags are
    // small, and every read still stops at its limit.
    m_window_start = m_position;
    m_window_fill = 0;
    const int32_t wanted =
        static_cast<int32_t>(std::min<int64_t>(WINDOW_SIZE, static_cast<int64_t>(m_file_end) - m_position));
    if (wanted > 0) {
        const int32_t got = m_input->read_bytes(m_window, wanted);
        m_window_fill = got > 0 ? got : 0;
    }
}

int stream::read_bytes(void* dst, int n)
{
    const int64_t room = static_cast<int64_t>(m_limit) - m_position;
    const int got = read_available(dst, n);
    if (got < n && got < room)
        data_ends_at(m_position);
    return got;
}

int stream::read_available(void* dst, int n)
{
    m_bits_left = 0;
    if (n <= 0)
        return 0;
    const int64_t room = static_cast<int64_t>(m_limit) - m_position;
    if (room <= 0)
        return 0;
    const int32_t wanted = static_cast<int32_t>(std::min<int64_t>(n, room));
    unsigned char* out = static_cast<unsigned char*>(dst);
    int32_t got = std::min(wanted, m_window_start + m_window_fill - m_position);
    std::memcpy(out, m_window + (m_position - m_window_start), static_cast<std::size_t>(got));
    m_position += got;
    if (got < wanted) {
        // The window is used up: the file stands at the position.
        const int32_t rest = wanted - got;
        if (rest >= WINDOW_SIZE) {
            // A large read goes straight to the file.
            const int32_t direct = m_input->read_bytes(out + got, rest);
            m_position += direct > 0 ? direct : 0;
            got += direct > 0 ? direct : 0;
            m_window_start = m_position;
            m_window_fill = 0;
        } else {
            refill();
            const int32_t k = std::min(rest, m_window_fill);
            std::memcpy(out + got, m_window, static_cast<std::size_t>(k));
            m_position += k;
            got += k;
        }
    }
    return got;
}

void stream::data_ends_at(int32_t end)
{
    // The data is shorter than the file or its tags claim: every limit is
    // cut to what is there, so that counts bounded by the room left, and
    // loops that read while room is left, end with the data.
    m_file_end = std::min(m_file_end, end);
    for (int32_t i = 0; i < m_tag_end_stack.size(); ++i)
        m_tag_end_stack[i].end = std::min(m_tag_end_stack[i].end, end);
    update_limit();
}

unsigned char stream::next_byte()
{
    // The bit reader and read_u8 take most of a movie's bytes one at a time.
    m_bits_left = 0;
    if (m_position < m_limit && m_position < m_window_start + m_window_fill)
        return m_window[m_position++ - m_window_start];
    return next_byte_refilling();
}

unsigned char stream::next_byte_refilling()
{
    if (m_position >= m_limit)
        return 0;
    refill();
    if (m_window_fill == 0) {
        data_ends_at(m_position);
        return 0;
    }
    return m_window[m_position++ - m_window_start];
}

void stream::read_exact(unsigned char* dst, int n)
{
    if (n <= m_limit - m_position && n <= m_window_start + m_window_fill - m_position) {
        m_bits_left = 0;
        std::memcpy(dst, m_window + (m_position - m_window_start), static_cast<std::size_t>(n));
        m_position += n;
        return;
    }
    const int got = read_bytes(dst, n);
    if (got < n)
        std::memset(dst + got, 0, static_cast<std::size_t>(n - got));
}

int stream::read_uint_across(int bits)
{
    if (bits <= 0)
        return 0;
    if (bits <= 32) {
        const int needed = bits - m_bits_left;
        const int32_t count = (needed + 7) >> 3;
        if (count <= m_limit - m_position && count <= m_window_start + m_window_fill - m_position) {
            // The bytes it takes are in the window: gathered at once, as the
            // loop below would.
            const unsigned char* b = m_window + (m_position - m_window_start);
            uint64_t value = m_bits_left ? m_current_byte : 0;
            for (int32_t i = 0; i < count; ++i)
                value = value << 8 | b[i];
            m_position += count;
            const int rest = count * 8 - needed;
            m_current_byte = static_cast<uint8_t>(b[count - 1] & ((1u << rest) - 1));
            m_bits_left = static_cast<uint8_t>(rest);
            return static_cast<int>(static_cast<uint32_t>(value >> rest));
        }
    }
    // The bits are gathered in 64 bits; only the low 32 are returned, the
    // earlier ones shifted out as they come.
    uint64_t value = 0;
    int needed = bits;
    if (needed > m_bits_left) {
        // The rest of the current byte, then whole bytes, then the byte
        // that holds the last bits.
        value = m_bits_left ? m_current_byte : 0;
        needed -= m_bits_left;
        while (needed > 8) {
            value = value << 8 | next_byte();
            needed -= 8;
        }
        m_current_byte = next_byte();
        m_bits_left = 8;
    }
    const int rest = m_bits_left - needed;
    value = value << needed | static_cast<uint32_t>(m_current_byte) >> rest;
    m_current_byte &= static_cast<uint8_t>((1u << rest) - 1);
    m_bits_left = static_cast<uint8_t>(rest);
    return static_cast<int>(static_cast<uint32_t>(value));
}

int stream::read_sint(int bits)
{
    if (bits <= 0)
        return 0;
    uint32_t value = static_cast<uint32_t>(read_uint(bits));
    if (bits < 32 && (value & (1u << (bits - 1))))
        value |= ~0u << bits;
    return static_cast<int>(value);
}

int stream::read_u8()
{
    return next_byte();
}

int stream::read_s8()
{
    return static_cast<int8_t>(read_u8());
}

int stream::read_u16()
{
    unsigned char b[2];
    read_exact(b, 2);
    return b[0] | b[1] << 8;
}

int stream::read_s16()
{
    return static_cast<int16_t>(read_u16());
}

int stream::read_u32()
{
    unsigned char b[4];
    read_exact(b, 4);
    return static_cast<int>(le32(b));
}

int stream::read_s32()
{
    return read_u32();
}

float stream::read_fixed()
{
    return static_cast<float>(read_s32()) * (1.0f / 65536.0f);
}

float stream::read_float()
{
    const uint32_t bits = static_cast<uint32_t>(read_u32());
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

double stream::read_double()
{
    unsigned char b[8];
    read_exact(b, 8);
    const uint64_t bits = static_cast<uint64_t>(le32(b)) | static_cast<uint64_t>(le32(b + 4)) << 32;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

float stream::read_float16()
{
    const uint32_t h = static_cast<uint32_t>(read_u16());
    const uint32_t sign = (h >> 15) & 1;
    const uint32_t exponent = (h >> 10) & 0x1F;
    const uint32_t mantissa = h & 0x3FF;
    const uint32_t bits = sign << 31 | (exponent ? (exponent + 111) << 23 : 0) | mantissa << 13;
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

int stream::read_vu32()
{
    uint32_t result = static_cast<uint32_t>(read_u8());
    if (!(result & 0x80))
        return static_cast<int>(result);
    result = (result & 0x7F) | static_cast<uint32_t>(read_u8()) << 7;
    if (!(result & 0x4000))
        return static_cast<int>(result);
    result = (result & 0x3FFF) | static_cast<uint32_t>(read_u8()) << 14;
    if (!(result & 0x200000))
        return static_cast<int>(result);
    result = (result & 0x1FFFFF) | static_cast<uint32_t>(read_u8()) << 21;
    if (!(result & 0x10000000))
        return static_cast<int>(result);
    result = (result & 0x0FFFFFFF) | static_cast<uint32_t>(read_u8()) << 28;
    return static_cast<int>(result);
}

namespace
{
// Collects bytes into a string in chunks.
class string_builder
{
public:
    explicit string_builder(kx_string* out) : m_out(out), m_used(0) { *m_out = ""; }
    ~string_builder() { flush(); }
    void add(unsigned char b)
    {
        m_chunk[m_used++] = static_cast<char>(b);
        if (m_used == static_cast<int>(sizeof m_chunk) - 1)
            flush();
    }

private:
    void flush()
    {
        m_chunk[m_used] = 0;
        *m_out += m_chunk;
        m_used = 0;
    }
    kx_string* m_out;
    char m_chunk[64];
    int m_used;
};
} // namespace

void stream::read_string(kx_string* str)
{
    string_builder text(str);
    unsigned char b;
    // A string that runs into the read limit ends there.
    while (read_bytes(&b, 1) == 1 && b != 0)
        text.add(b);
}

void stream::read_string_with_length(kx_string* str)
{
    const int n = read_u8();
    read_string_with_length(n, str);
}

void stream::read_string_with_length(int length, kx_string* str)
{
    string_builder text(str);
    m_bits_left = 0;
    unsigned char b;
    for (int i = 0; i < length && read_bytes(&b, 1) == 1; ++i)
        if (b != 0)
            text.add(b);
}

int stream::open_tag()
{
    const int32_t header_start = m_position;
    const int header = read_u16();
    const int code = header >> 6;
    int64_t length = header & 0x3F;
    if (length == 0x3F)
        length = static_cast<uint32_t>(read_u32());
    // The end is clamped to the enclosing tag, or the file end, so that a
    // lying length cannot move the reader outside its parent.
    const int64_t end = std::min<int64_t>(static_cast<int64_t>(m_position) + length, m_limit);
    m_tag_end_stack.push_back(open_frame{static_cast<int32_t>(end), code, header_start, m_position, length});
    m_limit = static_cast<int32_t>(end);
    return code;
}

void stream::push_limit(int end)
{
    const int32_t limit = std::min(end, m_limit);
    m_tag_end_stack.push_back(open_frame{limit, -1, m_position, m_position, static_cast<int64_t>(limit) - m_position});
    update_limit();
}

void stream::pop_limit()
{
    const int32_t n = m_tag_end_stack.size();
    if (n > 0)
        m_tag_end_stack.resize(n - 1);
    update_limit();
}

bool stream::close_tag()
{
    m_bits_left = 0;
    const int32_t n = m_tag_end_stack.size();
    if (n == 0)
        return true;
    const open_frame tag = m_tag_end_stack[n - 1];
    m_tag_end_stack.resize(n - 1);
    update_limit();
    set_position(tag.end);
    // Where the reader stands is where the data, the file end or the
    // enclosing tag let the tag end.
    const int64_t held = static_cast<int64_t>(m_position) - tag.body_start;
    if (tag.code < 0 || held >= tag.length)
        return true;
    if (m_first_cut.code < 0) {
        m_first_cut.code = tag.code;
        m_first_cut.header_start = tag.header_start;
        m_first_cut.body_start = tag.body_start;
        m_first_cut.length = tag.length;
        m_first_cut.held = static_cast<int32_t>(held < 0 ? 0 : held);
        m_first_cut.depth = n;
    }
    return false;
}

int stream::get_tag_end_position() const
{
    return m_limit;
}

void stream::set_position(int position)
{
    m_bits_left = 0;
    if (position >= m_window_start && position <= m_window_start + m_window_fill) {
        m_position = position;
        return;
    }
    m_input->set_position(position);
    // Where the file really went (a position past its data stops at its end).
    m_position = m_input->tell();
    m_window_start = m_position;
    m_window_fill = 0;
}

kx_file* stream::get_underlying_stream()
{
    if (!m_view)
        m_view = new (swf::MEMHINT_DEFAULT)
            kx_file(this, view_read, nullptr, view_seek, nullptr, view_tell, view_eof, nullptr);
    return m_view;
}
} // namespace kxswf
