// A shape's cached mesh data from untrusted bytes: read into a fresh shape,
// written again and read back (the second reading must give the same
// bytes), then drawn through a recording render handler with short style
// arrays, so that style indices past them are skipped.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "RecordingRenderHandler.h"
#include "cache_options.h"
#include "kx_file.h"
#include "kxswf_shape.h"
#include "smart_ptr.h"

namespace
{
std::vector<uint8_t> written(kxswf::shape_character_def& s)
{
    kxswf::kx_file out(kxswf::kx_file::memory_buffer);
    s.output_cached_data(&out, kxswf::cache_options());
    out.go_to_end();
    std::vector<uint8_t> b(static_cast<size_t>(out.tell()));
    out.set_position(0);
    out.read_bytes(b.data(), static_cast<int32_t>(b.size()));
    return b;
}

kxswf::smart_ptr<kxswf::shape_character_def> read(std::vector<uint8_t> bytes)
{
    kxswf::smart_ptr<kxswf::shape_character_def> s(new (swf::MEMHINT_DEFAULT) kxswf::shape_character_def(nullptr));
    kxswf::kx_file in(kxswf::kx_file::memory_buffer, static_cast<int32_t>(bytes.size()), bytes.data());
    s->input_cached_data(&in);
    return s;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxswftest::RecordingRenderHandler handler;
    kxswf::smart_ptr<kxswf::shape_character_def> s = read(std::vector<uint8_t>(data, data + size));
    const std::vector<uint8_t> once = written(*s);
    kxswf::smart_ptr<kxswf::shape_character_def> again = read(once);
    if (written(*again) != once)
        std::abort();

    s->m_fill_styles.resize(2);
    s->m_line_styles.resize(1);
    for (float pixel_scale : {0.01f, 1.0f, 100.0f})
        s->display(kxswf::matrix::identity, kxswf::cxform::identity, pixel_scale, s->m_fill_styles, s->m_line_styles);
    return 0;
}
