/*
 * Gives the player one stream interface over C files, memory and caller-supplied back-ends. Each
 * constructor installs a data pointer with its callbacks; the typed, string and bulk-copy helpers
 * are built on read_bytes and write_bytes. A null callback makes its operation act as on an empty,
 * unwritable stream, which is also the state after closing. m_error is set at construction and
 * kept through closing, while back-end failures show in return values.
 */
#include "kx_file.h"

#include <cstdarg>
#include <cstring>

#include "kx_alloc.h"
#include "kx_file_callbacks.h"
#include "membuf.h"

namespace kxswf
{
namespace
{
// C stream back-end: the game's callbacks with the player's status codes.
int32_t std_seek(int32_t position, void* appdata)
{
    // Maps the callback's -1 to a player status code. Files opened by path use fs_seek_func
    // directly and report -1 itself, so a check that must serve both tests for nonzero.
    return fs_seek_func(position, appdata) == -1 ? kx_file::ERROR_SEEK : 0;
}

int32_t std_seek_to_end(void* appdata)
{
    return fs_seek_to_end_func(appdata) == -1 ? kx_file::ERROR_SEEK : 0;
}

int32_t std_close(void* appdata)
{
    return fs_close_func(appdata) == -1 ? kx_file::ERROR_CLOSE : 0;
}

// Memory back-end.
struct memory_record
{
    membuf buffer;
    // Stays between 0 and the buffer's size: reads and writes stop there and seeks clamp to it.
    int32_t position;
    bool read_only;
};

memory_record* record_of(void* appdata)
{
    return static_cast<memory_record*>(appdata);
}

int32_t mem_read(void* dst, int32_t bytes, void* appdata)
{
    memory_record* r = record_of(appdata);
    const int32_t left = r->buffer.size() - r->position;
    const int32_t n = bytes < left ? bytes : left;
    if (n <= 0)
        return 0;
    std::memcpy(dst, static_cast<const char*>(r->buffer.data()) + r->position, static_cast<std::size_t>(n));
    r->position += n;
    return n;
}

int32_t mem_write(const void* src, int32_t bytes, void* appdata)
{
    memory_record* r = record_of(appdata);
    if (bytes <= 0)
        return 0;
    // Summed in 64 bits so that the comparison cannot overflow. A 4-byte write at position 8 of a
    // 10-byte buffer grows it to 12; on a read-only record the whole write is refused, with no
    // partial copy.
    if (static_cast<int64_t>(r->position) + bytes > r->buffer.size()) {
        if (r->read_only)
            return 0;
        r->buffer.resize(r->position + bytes);
    }
    std::memcpy(static_cast<char*>(r->buffer.data()) + r->position, src, static_cast<std::size_t>(bytes));
    r->position += bytes;
    return bytes;
}

int32_t mem_seek(int32_t position, void* appdata)
{
    memory_record* r = record_of(appdata);
    // An out-of-range seek fails but still moves to the nearer end: on 10 bytes, a seek to 12
    // leaves the position at 10 and returns ERROR_SEEK.
    if (position < 0) {
        r->position = 0;
        return kx_file::ERROR_SEEK;
    }
    if (position > r->buffer.size()) {
        r->position = r->buffer.size();
        return kx_file::ERROR_SEEK;
    }
    r->position = position;
    return 0;
}

int32_t mem_seek_to_end(void* appdata)
{
    memory_record* r = record_of(appdata);
    r->position = r->buffer.size();
    return 0;
}

int32_t mem_tell(void* appdata)
{
    return record_of(appdata)->position;
}

bool mem_get_eof(void* appdata)
{
    memory_record* r = record_of(appdata);
    // True as soon as the last byte has been read, whereas a C stream reports its end only after a
    // read has run into it. Loops that serve both must expect a read of 0 bytes.
    return r->position >= r->buffer.size();
}

int32_t mem_close(void* appdata)
{
    delete record_of(appdata);
    return 0;
}

constexpr int32_t COPY_CHUNK = 4096;
} // namespace

kx_file::kx_file(const char* path, const char* mode)
{
    set_callbacks(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    m_error = ERROR_OPEN;
    if (void* file = fs_open_func(path, mode))
        set_callbacks(file, fs_read_func, fs_write_func, fs_seek_func, fs_seek_to_end_func, fs_tell_func,
                      fs_get_eof_func, fs_close_func);
    // Set last, because set_callbacks clears the opener.
    m_opener = fs_open_func;
}

kx_file::kx_file(std::FILE* fp, bool autoclose)
{
    // Without autoclose no close callback is installed, so closing or destroying this object
    // leaves fp open.
    set_callbacks(fp, fs_read_func, fs_write_func, std_seek, std_seek_to_end, fs_tell_func, fs_get_eof_func,
                  autoclose ? std_close : nullptr);
}

kx_file::kx_file(memory_buffer_enum)
{
    memory_record* r = new (swf::MEMHINT_DEFAULT) memory_record{membuf(), 0, false};
    set_callbacks(r, mem_read, mem_write, mem_seek, mem_seek_to_end, mem_tell, mem_get_eof, mem_close);
}

kx_file::kx_file(memory_buffer_enum, int32_t size, void* data)
{
    memory_record* r = new (swf::MEMHINT_DEFAULT) memory_record{membuf(membuf::READ_ONLY, data, size), 0, true};
    set_callbacks(r, mem_read, mem_write, mem_seek, mem_seek_to_end, mem_tell, mem_get_eof, mem_close);
}

kx_file::kx_file(void* appdata, read_func rf, write_func wf, seek_func sf, seek_to_end_func ef, tell_func tf,
                 get_eof_func gf, close_func cf)
{
    set_callbacks(appdata, rf, wf, sf, ef, tf, gf, cf);
}

kx_file::~kx_file()
{
    close();
}

void kx_file::set_callbacks(void* appdata, read_func rf, write_func wf, seek_func sf, seek_to_end_func ef, tell_func tf,
                            get_eof_func gf, close_func cf)
{
    m_data = appdata;
    m_opener = nullptr;
    m_read = rf;
    m_write = wf;
    m_seek = sf;
    m_seek_to_end = ef;
    m_tell = tf;
    m_get_eof = gf;
    m_close = cf;
    m_error = ERROR_NONE;
}

void kx_file::close()
{
    // Runs at most once: the callbacks are cleared below, so the destructor's own call finds
    // nothing to close.
    if (m_close)
        m_close(m_data);
    // Every callback goes, so that a closed (or never opened) file reads as
    // an empty one instead of touching freed data.
    const open_func opener = m_opener;
    const int32_t error = m_error;
    set_callbacks(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    m_opener = opener;
    m_error = error;
}

int32_t kx_file::write_bytes(const void* src, int32_t bytes)
{
    return m_write ? m_write(src, bytes, m_data) : 0;
}

int32_t kx_file::set_position(int32_t position)
{
    return m_seek ? m_seek(position, m_data) : ERROR_SEEK;
}

int32_t kx_file::go_to_end()
{
    return m_seek_to_end ? m_seek_to_end(m_data) : ERROR_SEEK;
}

bool kx_file::get_eof() const
{
    return m_get_eof ? m_get_eof(m_data) : true;
}

uint64_t kx_file::read_le(int bytes)
{
    // Zeroed so that bytes a short read does not deliver count as 0. Working down from the last
    // byte, hex 34 12 gives 0x12, then 0x1234; with only 34 left in the stream the result is
    // 0x0034.
    unsigned char b[8] = {};
    read_bytes(b, bytes);
    uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | b[i];
    return value;
}

int32_t kx_file::write_le(uint64_t value, int bytes)
{
    unsigned char b[8];
    for (int i = 0; i < bytes; ++i)
        b[i] = static_cast<unsigned char>(value >> (8 * i));
    return write_bytes(b, bytes);
}

uint8_t kx_file::read_byte()
{
    return static_cast<uint8_t>(read_le(1));
}

uint16_t kx_file::read_le16()
{
    return static_cast<uint16_t>(read_le(2));
}

uint32_t kx_file::read_le32()
{
    return static_cast<uint32_t>(read_le(4));
}

uint64_t kx_file::read_le64()
{
    return read_le(8);
}

int32_t kx_file::write_byte(uint8_t value)
{
    return write_le(value, 1);
}

int32_t kx_file::write_le16(uint16_t value)
{
    return write_le(value, 2);
}

int32_t kx_file::write_le32(uint32_t value)
{
    return write_le(value, 4);
}

int32_t kx_file::write_le64(uint64_t value)
{
    return write_le(value, 8);
}

void kx_file::read_fully(membuf& dst, int32_t n)
{
    if (n == -1 || n > dst.size())
        n = dst.size();
    if (get_eof())
        return;
    int32_t offset = 0;
    while (n > 0) {
        const int32_t got = read_bytes(static_cast<char*>(dst.data()) + offset, n);
        if (m_error != 0 || got <= 0)
            break;
        n -= got;
        offset += got;
        if (get_eof())
            break;
    }
}

void kx_file::copy_to(membuf& dst)
{
    while (!get_eof()) {
        const int32_t old_size = dst.size();
        // Grows by a whole chunk first, then cuts off what was not filled: 5000 bytes arrive as
        // 4096 and 904, and a membuf that was empty ends at 5000, not 8192.
        dst.resize(old_size + COPY_CHUNK);
        const int32_t got = read_bytes(static_cast<char*>(dst.data()) + old_size, COPY_CHUNK);
        if (got < COPY_CHUNK)
            dst.resize(old_size + (got > 0 ? got : 0));
        // A stream that stops delivering without reaching its end (a failed
        // or cut decompression) would otherwise loop for ever.
        if (m_error != 0 || got <= 0)
            break;
    }
}

int32_t kx_file::copy_bytes(kx_file* src, int32_t n)
{
    char buffer[COPY_CHUNK];
    int32_t left = n;
    while (left > 0) {
        const int32_t chunk = left < COPY_CHUNK ? left : COPY_CHUNK;
        const int32_t got = src->read_bytes(buffer, chunk);
        const int32_t written = got > 0 ? write_bytes(buffer, got) : 0;
        // Only bytes actually written count. With n 10000 and 5000 bytes in src, the passes copy
        // 4096 and 904, the second falls short of its chunk, and 10000 - 5000 is returned.
        left -= written;
        if (written < chunk)
            return n - left;
    }
    return n;
}

void kx_file::copy_from(kx_file* src)
{
    while (!src->get_eof() && src->get_error() == 0) {
        unsigned char byte;
        // A C stream sets its end flag only when a read runs into the end, so the last pass may
        // get no byte; writing it anyway would append an uninitialised one.
        if (src->read_bytes(&byte, 1) <= 0)
            break;
        write_bytes(&byte, 1);
    }
}

void kx_file::write_string(const char* text)
{
    do {
        write_bytes(text, 1);
    } while (*text++);
}

int32_t kx_file::read_string(char* dst, int32_t max, char delimiter)
{
    if (max < 1)
        return -1;
    char c = 0;
    for (int32_t i = 0; i < max; ++i) {
        read_bytes(&c, 1);
        if (c == delimiter) {
            dst[i] = 0;
            return i;
        }
        dst[i] = c;
    }
    // By now max bytes have left the stream: with max 4 and "abcdef", dst holds "abc" and the next
    // read starts at the e.
    dst[max - 1] = 0;
    return -1;
}

void kx_file::printf(const char* format, ...)
{
    char buffer[1000];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    // vsnprintf returns the length the full text would have had. For 1200 characters only 999 are
    // in the buffer, so the count is capped; a negative result means a formatting error and writes
    // nothing.
    if (n > 0)
        write_bytes(buffer, n < static_cast<int>(sizeof(buffer)) ? n : static_cast<int>(sizeof(buffer)) - 1);
}
} // namespace kxswf
