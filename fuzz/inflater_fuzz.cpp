// The zlib inflater stream over untrusted bytes: reads of varying sizes, a
// backward seek, a seek to the end and a close must stay inside the buffers,
// deliver exactly what a one-shot decode of the same data gives, and leave
// the source inside its data.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <zlib.h>

#include "kx_file.h"
#include "membuf.h"
#include "zlib_adapter.h"

namespace
{
// The decoded prefix that a plain inflate reaches, as the stream must.
std::vector<unsigned char> reference(const uint8_t* data, size_t size)
{
    std::vector<unsigned char> out;
    z_stream z = {};
    if (inflateInit(&z) != Z_OK)
        return out;
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    unsigned char chunk[4096];
    for (;;) {
        z.next_out = chunk;
        z.avail_out = sizeof(chunk);
        const int r = inflate(&z, Z_SYNC_FLUSH);
        out.insert(out.end(), chunk, chunk + (sizeof(chunk) - z.avail_out));
        if (r != Z_OK || out.size() > (8u << 20))
            break;
    }
    inflateEnd(&z);
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    // The first byte picks the read size; the rest is the compressed data.
    const int32_t step = 1 + data[0] * 37;
    ++data;
    --size;

    std::vector<uint8_t> copy(data, data + size);
    kxswf::kx_file source(kxswf::kx_file::memory_buffer, static_cast<int32_t>(size), copy.data());
    kxswf::kx_file* f = kxswf::zlib_adapter::make_inflater(&source);

    const std::vector<unsigned char> expected = reference(data, size);
    std::vector<unsigned char> buffer(static_cast<size_t>(step));
    std::vector<unsigned char> got;
    while (got.size() <= (8u << 20)) {
        const int32_t n = f->read_bytes(buffer.data(), step);
        if (n <= 0)
            break;
        if (n > step)
            std::abort();
        got.insert(got.end(), buffer.begin(), buffer.begin() + n);
    }
    if (got.size() <= (8u << 20) && expected.size() <= (8u << 20) && got != expected)
        std::abort();

    f->set_position(0);
    kxswf::membuf again;
    again.resize(1024);
    f->read_fully(again);
    f->go_to_end();
    delete f;

    if (source.tell() < 0 || source.tell() > static_cast<int32_t>(size))
        std::abort();
    return 0;
}
