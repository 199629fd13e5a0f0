// A DefineShape tag from untrusted bytes: read, drawn at three scales
// through a recording render handler (which builds the mesh sets with the
// trapezoid tessellator), tessellated with the path-combining tessellator,
// hit-tested and bounded. Nothing may crash, hang or draw past its data.
//
// Layout: byte 0 picks the tag code (2, 22, 32, 83), the rest is the body
// after the character id.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "RecordingRenderHandler.h"
#include "kx_file.h"
#include "kxswf_shape.h"
#include "smart_ptr.h"
#include "stream.h"

namespace
{
struct checking_handler : kxswftest::RecordingRenderHandler
{
    void check(const void* c, int n)
    {
        if (n < 0 || (n > 0 && !c))
            std::abort();
        const short* s = static_cast<const short*>(c);
        volatile int sum = 0;
        for (int i = 0; i < 2 * n; ++i)
            sum += s[i];
    }
    void draw_mesh_strip(const void* c, int n) override { check(c, n); }
    void draw_triangle_list(const void* c, int n) override
    {
        if (n % 3)
            std::abort();
        check(c, n);
    }
    void draw_line_strip(const void* c, int n) override { check(c, n); }
};

struct null_mesh_accepter : kxswf::tesselate_new::mesh_accepter
{
    void begin_triangle_list(int, int count) override
    {
        if (count < 0)
            std::abort();
    }
    void add_triangle_vertices(const kxswf::point[], int n) override
    {
        if (n % 3)
            std::abort();
    }
    void end_triangle_list() override {}
    void accept_polyline(int, const kxswf::point[], int n) override
    {
        if (n < 2)
            std::abort();
    }
    void finish_shape() override {}
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static const int codes[4] = {2, 22, 32, 83};
    const int code = codes[data[0] & 3];
    // The body inside a long tag header, so that the stream bounds the reads.
    std::vector<uint8_t> tag(6 + 2 + size - 1);
    const uint32_t len = static_cast<uint32_t>(2 + size - 1);
    tag[0] = static_cast<uint8_t>((code << 6) | 0x3F);
    tag[1] = static_cast<uint8_t>(code >> 2);
    for (int i = 0; i < 4; ++i)
        tag[2 + i] = static_cast<uint8_t>(len >> (8 * i));
    for (size_t i = 1; i < size; ++i)
        tag[8 + i - 1] = data[i];

    checking_handler handler;
    kxswf::kx_file file(kxswf::kx_file::memory_buffer, static_cast<int32_t>(tag.size()), tag.data());
    kxswf::stream in(&file);
    in.set_file_end(static_cast<int>(tag.size()));
    if (in.open_tag() != code)
        std::abort();
    kxswf::smart_ptr<kxswf::shape_character_def> shape(new (swf::MEMHINT_DEFAULT) kxswf::shape_character_def(nullptr));
    shape->m_id = in.read_u16();
    shape->read(&in, code, true, nullptr);
    if (in.get_position() > in.get_tag_end_position())
        std::abort();
    in.close_tag();

    for (float scale : {0.05f, 1.0f, 20.0f}) {
        kxswf::matrix m;
        m.sx = m.sy = scale;
        shape->display(m, kxswf::cxform::identity, 1.0f, shape->m_fill_styles, shape->m_line_styles);
    }
    null_mesh_accepter accepter;
    shape->tesselate_new(20.0f, &accepter);
    kxswf::rect r;
    shape->compute_bound(&r);
    shape->point_test_local(0, 0);
    shape->point_test_local(r.x_min + 1, r.y_min + 1);
    return 0;
}
