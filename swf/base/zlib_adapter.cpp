#include "zlib_adapter.h"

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
constexpr int32_t BUFFER_SIZE = 4096;

struct inflater
{
    kx_file* source;
    z_stream zstream;
    int32_t initial_position; // where the deflate data begins in the source
    int32_t logical_position; // decompressed bytes delivered or skipped
    bool at_end;
    unsigned char input[BUFFER_SIZE];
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
            const int32_t got = s->source->read_bytes(s->input, BUFFER_SIZE);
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
    s->logical_position += produced;
    return produced;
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

int32_t inflater_read(void* dst, int32_t bytes, void* appdata)
{
    return inflate_into(inflater_of(appdata), dst, bytes);
}

int32_t inflater_write(const void*, int32_t, void*)
{
    return 0;
}

int32_t inflater_seek(int32_t position, void* appdata)
{
    inflater* s = inflater_of(appdata);
    if (s->error)
        return s->logical_position;
    if (position < s->logical_position) {
        // Backwards: decode again from the start of the deflate data.
        s->at_end = false;
        s->error = 0;
        if (inflateReset(&s->zstream) != Z_OK)
            s->error = 1;
        clear_buffers(s->zstream);
        s->source->set_position(s->initial_position);
        s->logical_position = 0;
    }
    skip_to(s, position);
    return s->logical_position;
}

int32_t inflater_seek_to_end(void* appdata)
{
    inflater* s = inflater_of(appdata);
    skip_to(s, INT64_MAX);
    return s->logical_position;
}

int32_t inflater_tell(void* appdata)
{
    return inflater_of(appdata)->logical_position;
}

bool inflater_get_eof(void* appdata)
{
    return inflater_of(appdata)->at_end;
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
    return new (swf::MEMHINT_DEFAULT) kx_file(s, inflater_read, inflater_write, inflater_seek,
                                               inflater_seek_to_end, inflater_tell, inflater_get_eof,
                                               inflater_close);
}
} // namespace zlib_adapter
} // namespace kxswf
