#include "zlib_adapter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <zlib.h>

#include "kx_alloc.h"
#include "kx_file.h"
#include "kxswf_log.h"

namespace kxswf
{
namespace zlib_adapter
{
namespace
{
// Compressed bytes asked of the source at a time.
constexpr int32_t INPUT_SIZE = 16384;
// Decoded bytes kept in a ring: small reads are served from a chunk decoded
// ahead (zlib is called once per chunk, not once per byte), and short
// backward seeks (a reader that looked ahead and steps back) need no decoding
// from the start again. It holds one chunk ahead and at least one behind.
// zlib decodes the last few hundred bytes before the end of an output slowly,
// so chunks are not made smaller than this.
constexpr int32_t CHUNK_SIZE = 16384;
constexpr int32_t HISTORY_SIZE = 2 * CHUNK_SIZE;
// Skips decode in rounds of at most this.
constexpr int32_t BUFFER_SIZE = 4096;

struct inflater
{
    kx_file* source;
    z_stream zstream;
    int32_t initial_position; // where the deflate data begins in the source
    int32_t logical_position; // decompressed bytes decoded so far
    int32_t read_position;    // the reader's position, at most logical_position
    int32_t history_fill;     // bytes before logical_position held in history
    bool at_end;
    unsigned char input[INPUT_SIZE];
    // Byte q of the output sits at history[q % HISTORY_SIZE].
    unsigned char history[HISTORY_SIZE];
    int32_t error;
};

inflater* inflater_of(void* appdata)
{
    return static_cast<inflater*>(appdata);
}

void clear_buffers(z_stream& z)
{
    z.next_in = nullptr;
    z.avail_in = 0;
    z.next_out = nullptr;
    z.avail_out = 0;
}

// Keeps the last bytes of a freshly decoded run, which starts at
// logical_position.
void remember(inflater* s, const unsigned char* data, int32_t n)
{
    const int32_t keep = std::min(n, HISTORY_SIZE);
    int32_t q = s->logical_position + n - keep;
    const unsigned char* from = data + (n - keep);
    for (int32_t left = keep; left > 0;) {
        const int32_t at = q % HISTORY_SIZE;
        const int32_t k = std::min(left, HISTORY_SIZE - at);
        std::memcpy(s->history + at, from, static_cast<std::size_t>(k));
        from += k;
        q += k;
        left -= k;
    }
    s->history_fill = std::min(HISTORY_SIZE, s->history_fill + n);
}

// Decodes up to n bytes straight into dst.
int32_t inflate_into(inflater* s, void* dst, int32_t n)
{
    // Positions are 32-bit: a stream never delivers more than 2^31 - 1 bytes.
    const int32_t room = INT32_MAX - s->logical_position;
    if (n > room)
        n = room;
    if (s->error || n <= 0)
        return 0;
    z_stream& z = s->zstream;
    z.next_out = static_cast<Bytef*>(dst);
    z.avail_out = static_cast<uInt>(n);
    for (;;) {
        if (z.avail_in == 0) {
            // With the source dry, zlib still gets the call: it may hold
            // decoded bytes that only wanted room in the output.
            const int32_t got = s->source->read_bytes(s->input, INPUT_SIZE);
            if (got > 0) {
                z.next_in = s->input;
                z.avail_in = static_cast<uInt>(got);
            }
        }
        const int result = inflate(&z, Z_SYNC_FLUSH);
        if (result == Z_STREAM_END) {
            s->at_end = true;
            break;
        }
        if (result == Z_BUF_ERROR && z.avail_in == 0) {
            // Nothing more without input: the deflate data ends early.
            log_error("inflater: deflate data ends early\n");
            break;
        }
        if (result != Z_OK) {
            log_error("inflater: zlib error %d\n", result);
            s->error = 1;
            break;
        }
        if (z.avail_out == 0)
            break;
    }
    const int32_t produced = n - static_cast<int32_t>(z.avail_out);
    if (dst == s->history + s->logical_position % HISTORY_SIZE)
        s->history_fill = std::min(HISTORY_SIZE, s->history_fill + produced); // decoded in place
    else
        remember(s, static_cast<const unsigned char*>(dst), produced);
    s->logical_position += produced;
    return produced;
}

// Serves bytes decoded earlier from the history; returns how many.
int32_t replay(inflater* s, unsigned char* dst, int32_t n)
{
    int32_t served = 0;
    while (served < n && s->read_position < s->logical_position) {
        const int32_t at = s->read_position % HISTORY_SIZE;
        int32_t k = std::min(n - served, s->logical_position - s->read_position);
        k = std::min(k, HISTORY_SIZE - at);
        std::memcpy(dst + served, s->history + at, static_cast<std::size_t>(k));
        served += k;
        s->read_position += k;
    }
    return served;
}

// Decodes and discards in rounds of at most 4096 bytes until the target (or
// the end of the data) is reached.
void skip_to(inflater* s, int64_t target)
{
    unsigned char scratch[BUFFER_SIZE];
    while (s->logical_position < target && !s->error) {
        const int64_t wanted = target - s->logical_position;
        if (inflate_into(s, scratch, wanted < BUFFER_SIZE ? static_cast<int32_t>(wanted) : BUFFER_SIZE) == 0)
            break;
    }
}

// inflater_read past what the history already holds in one piece.
__attribute__((noinline)) int32_t read_decoding(inflater* s, unsigned char* out, int32_t bytes)
{
    int32_t served = replay(s, out, bytes);
    while (served < bytes) {
        const int32_t left = bytes - served;
        if (left >= CHUNK_SIZE) {
            // A large read decodes straight into the caller's buffer.
            served += inflate_into(s, out + served, left);
            s->read_position = s->logical_position;
            break;
        }
        // A smaller one decodes the next chunk straight into the ring (up to
        // the ring's end) and is served from it: zlib is called once per
        // chunk, and ends its outputs (slowly) once per chunk.
        const int32_t at = s->logical_position % HISTORY_SIZE;
        if (inflate_into(s, s->history + at, std::min(CHUNK_SIZE, HISTORY_SIZE - at)) == 0)
            break;
        served += replay(s, out + served, left);
    }
    return served;
}

int32_t inflater_read(void* dst, int32_t bytes, void* appdata)
{
    inflater* s = inflater_of(appdata);
    if (bytes <= 0)
        return 0;
    unsigned char* out = static_cast<unsigned char*>(dst);
    // The parser reads a few bytes at a time, nearly always out of the
    // chunk decoded last and away from the ring's end: copied in place.
    const int32_t at = s->read_position % HISTORY_SIZE;
    if (bytes <= 8 && bytes <= s->logical_position - s->read_position && at + bytes <= HISTORY_SIZE) {
        const unsigned char* from = s->history + at;
        switch (bytes) {
        case 1:
            *out = *from;
            break;
        case 2:
            std::memcpy(out, from, 2);
            break;
        case 4:
            std::memcpy(out, from, 4);
            break;
        default:
            std::memcpy(out, from, static_cast<std::size_t>(bytes));
        }
        s->read_position += bytes;
        return bytes;
    }
    return read_decoding(s, out, bytes);
}

int32_t inflater_write(const void*, int32_t, void*)
{
    return 0;
}

int32_t inflater_seek(int32_t position, void* appdata)
{
    inflater* s = inflater_of(appdata);
    if (s->error)
        return s->read_position;
    if (position >= 0 && position <= s->logical_position && s->logical_position - position <= s->history_fill) {
        s->read_position = position;
        return s->read_position;
    }
    if (position < s->logical_position) {
        // Further back than the history: decode again from the start of the
        // deflate data.
        s->at_end = false;
        s->error = 0;
        if (inflateReset(&s->zstream) != Z_OK)
            s->error = 1;
        clear_buffers(s->zstream);
        s->source->set_position(s->initial_position);
        s->logical_position = 0;
        s->history_fill = 0;
    }
    skip_to(s, position);
    s->read_position = s->logical_position;
    return s->read_position;
}

int32_t inflater_seek_to_end(void* appdata)
{
    inflater* s = inflater_of(appdata);
    skip_to(s, INT64_MAX);
    s->read_position = s->logical_position;
    return s->read_position;
}

int32_t inflater_tell(void* appdata)
{
    return inflater_of(appdata)->read_position;
}

bool inflater_get_eof(void* appdata)
{
    const inflater* s = inflater_of(appdata);
    return s->at_end && s->read_position == s->logical_position;
}

int32_t inflater_close(void* appdata)
{
    inflater* s = inflater_of(appdata);
    // Give back what zlib read beyond the deflate data.
    if (s->zstream.avail_in > 0)
        s->source->set_position(s->source->tell() - static_cast<int32_t>(s->zstream.avail_in));
    const int result = inflateEnd(&s->zstream);
    delete s;
    return result != Z_OK ? kx_file::ERROR_CLOSE : 0;
}
} // namespace

kx_file* make_inflater(kx_file* source)
{
    inflater* s = new (swf::MEMHINT_DEFAULT) inflater;
    s->source = source;
    s->initial_position = source->tell();
    s->logical_position = 0;
    s->read_position = 0;
    s->history_fill = 0;
    s->at_end = false;
    s->error = 0;
    std::memset(&s->zstream, 0, sizeof(s->zstream));
    clear_buffers(s->zstream);
    s->zstream.zalloc = Z_NULL;
    s->zstream.zfree = Z_NULL;
    s->zstream.opaque = Z_NULL;
    if (inflateInit(&s->zstream) != Z_OK) {
        log_error("inflater: inflateInit failed\n");
        s->error = 1;
    }
    return new (swf::MEMHINT_DEFAULT) kx_file(s, inflater_read, inflater_write, inflater_seek, inflater_seek_to_end,
                                              inflater_tell, inflater_get_eof, inflater_close);
}
} // namespace zlib_adapter
} // namespace kxswf
