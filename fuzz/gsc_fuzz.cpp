// A movie cache file (".gsc") from untrusted bytes, read into a fixed movie
// whose dictionary holds shapes (ids 1 and 2), a button (3) and a sprite (4);
// the shapes are then drawn from whatever meshes the file gave them. Counts
// and ids must never lead a read past the file or into a missing character.
#include <cstdint>
#include <vector>

#include "RecordingRenderHandler.h"
#include "lib/swfwriter/SwfWriter.h"
#include "kx_file.h"
#include "movie_def_impl.h"
#include "movie_library.h"
#include "player.h"
#include "root.h"

namespace sw = swfwriter;

namespace
{
const std::vector<uint8_t>& movie_bytes()
{
    static const std::vector<uint8_t> bytes = [] {
        sw::Movie m;
        m.add(2, sw::define_shape_rect(1, 2, sw::Rect{0, 400, 0, 400}, sw::Rgba{255, 0, 0, 255}));
        sw::ShapeBuilder circle(22, sw::Rect{0, 2000, 0, 2000});
        circle.add_fill(sw::Rgba{0, 0, 255, 255});
        circle.add_line(40, sw::Rgba{0, 255, 0, 255});
        circle.circle(1000, 1000, 1000, 1, 0, 1);
        m.add(22, circle.body(2));
        m.add(7, sw::define_button(3, 1, {0}));
        m.add(39, sw::define_sprite(4, 1, {}));
        for (int id = 1; id <= 2; ++id) {
            sw::Placement pl;
            pl.id = id;
            pl.depth = id;
            m.add(26, sw::place_object_2(pl));
        }
        m.show_frame();
        return m.fws();
    }();
    return bytes;
}

kxswf::kx_file* open_movie(const char*)
{
    const std::vector<uint8_t>& b = movie_bytes();
    return new kxswf::kx_file(kxswf::kx_file::memory_buffer, static_cast<int32_t>(b.size()),
                              const_cast<uint8_t*>(b.data()));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    kxswf::register_file_opener_callback(open_movie);
    kxswftest::RecordingRenderHandler handler;
    kxswf::smart_ptr<kxswf::player> p = new kxswf::player;
    kxswf::movie_def_impl* m = p->create_movie("movie.swf");
    if (!m)
        return 0;
    std::vector<uint8_t> copy(data, data + size);
    kxswf::kx_file in(kxswf::kx_file::memory_buffer, static_cast<int32_t>(copy.size()), copy.data());
    m->input_cached_data(&in);
    kxswf::smart_ptr<kxswf::root> r = m->create_instance();
    if (r != nullptr)
        r->display();
    return 0;
}
