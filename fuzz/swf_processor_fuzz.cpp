// The movie copier from untrusted bytes: the input is copied into a memory
// file twice, plainly and with bitmaps stripped. A copy that succeeds must
// carry its own length in its header.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "lib/moviecopy/ProcessSwf.h"
#include "kx_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    for (bool strip : {false, true}) {
        std::vector<uint8_t> copy(data, data + size);
        kxswf::kx_file in(kxswf::kx_file::memory_buffer, static_cast<int32_t>(copy.size()), copy.data());
        kxswf::kx_file out(kxswf::kx_file::memory_buffer);
        kxswf::tools::process_options options;
        options.m_strip_bitmaps = strip;
        if (kxswf::tools::process_swf(&out, &in, options) == 0) {
            const int32_t end = out.tell();
            out.set_position(4);
            if (static_cast<int32_t>(out.read_le32()) != end)
                std::abort();
        }
    }
    return 0;
}
