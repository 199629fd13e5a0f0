// The filter cache engine on the real render handler (Mesa under Xvfb): a
// clip with filters drawn from the atlas looks like the same clip drawn
// from its display list.
#include <gtest/gtest.h>

#include "../../engine/gles/GlesPixelSupport.h"
#include "IVideoDriver.h"
#include "OwnProcess.h"
#include "lib/swfwriter/SwfWriter.h"
#include "filter_engine.h"
#include "kx_file.h"
#include "kxswf_render_handler_videruro.h"
#include "movie_library.h"
#include "player.h"
#include "root.h"

using namespace vdr;
using namespace glpix;
namespace sw = swfwriter;

namespace
{
std::vector<uint8_t>& movie_bytes()
{
    static std::vector<uint8_t> bytes;
    return bytes;
}

kxswf::kx_file* open_movie(const char*)
{
    return new kxswf::kx_file(kxswf::kx_file::memory_buffer, static_cast<int32_t>(movie_bytes().size()),
                              movie_bytes().data());
}

// A 320 x 480 movie; at depth 1 a clip with a blur filter holding a red and
// a blue rectangle side by side (so that a red/blue exchange shows), moved to
// (40, 60) pixels; a green rectangle unfiltered beside it.
std::vector<uint8_t> filtered_movie()
{
    sw::Movie m;
    m.frame = sw::Rect{0, 6400, 0, 9600};
    m.add(2, sw::define_shape_rect(1, 2, sw::Rect{0, 600, 0, 800}, sw::Rgba{230, 20, 10, 255}));
    m.add(2, sw::define_shape_rect(2, 2, sw::Rect{600, 1200, 0, 800}, sw::Rgba{15, 25, 220, 255}));
    m.add(2, sw::define_shape_rect(3, 2, sw::Rect{0, 400, 0, 400}, sw::Rgba{0, 200, 0, 255}));
    sw::Movie s;
    for (int id = 1; id <= 2; ++id) {
        sw::Placement p;
        p.id = id;
        p.depth = id;
        s.add(26, sw::place_object_2(p));
    }
    s.show_frame();
    s.end();
    m.add(39, sw::define_sprite(10, 1, s.tags()));
    sw::Placement clip;
    clip.id = 10;
    clip.depth = 1;
    clip.has_matrix = true;
    clip.matrix.tx = 800;
    clip.matrix.ty = 1200;
    clip.filters.push_back(sw::Filter{1});
    m.add(70, sw::place_object_2(clip, 70));
    sw::Placement green;
    green.id = 3;
    green.depth = 2;
    green.has_matrix = true;
    green.matrix.tx = 3000;
    green.matrix.ty = 4000;
    m.add(26, sw::place_object_2(green));
    m.show_frame();
    return m.fws();
}
} // namespace

TEST(FilterCachePixels, ClipFromTheAtlasLooksLikeItsDirectDraw)
{
    inOwnProcess([] {
        VideruroDevice* dev = gameDevice();
        ASSERT_NE(dev, nullptr);
        video::IVideoDriver* driver = dev->getVideoDriver();
        // Portrait, as the movie is laid out: the frame buffer's pixels are
        // the movie's.
        driver->setOrthoOrientation(video::EOO_0);
        kxswf::render_handler_videruro* handler = new kxswf::render_handler_videruro(driver);
        kxswf::set_render_handler(handler);
        movie_bytes() = filtered_movie();
        kxswf::register_file_opener_callback(open_movie);
        {
            kxswf::smart_ptr<kxswf::player> p = new kxswf::player;
            kxswf::smart_ptr<kxswf::root> r = p->load_file("f.swf");
            ASSERT_NE(r, nullptr);
            r->set_display_viewport(0, 0, 320, 480);

            auto draw = [&] {
                driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
                r->display();
                Frame f = readFrame();
                driver->endScene();
                return f;
            };
            const Frame direct = draw();

            kxswf::create_filter_engine();
            ASSERT_NE(kxswf::filter_engine::s_instance, nullptr);
            driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
            kxswf::filter_engine::s_instance->run(r.get_ptr());
            driver->endScene();
            const Frame cached = draw();
            EXPECT_EQ(kxswf::filter_engine::s_instance->m_cache.size(), 1);

            int off = 0;
            for (int y = 0; y < 480; ++y)
                for (int x = 0; x < 320; ++x)
                    for (int c = 0; c < 3; ++c)
                        off += std::abs(direct.at(x, y)[c] - cached.at(x, y)[c]) > 3 ? 1 : 0;
            EXPECT_EQ(off, 0);
            // The clip's colours where they belong: red left, blue right.
            EXPECT_NEAR(cached.at(45, 70)[0], 230, 3);
            EXPECT_NEAR(cached.at(45, 70)[2], 10, 3);
            EXPECT_NEAR(cached.at(85, 70)[2], 220, 3);
            if (off) {
                writePng(failurePath("filter_cache_direct"), direct);
                writePng(failurePath("filter_cache_atlas"), cached);
            }
            kxswf::close_filter_engine();
        }
        kxswf::set_render_handler(nullptr);
        delete handler;
        dev->drop();
    });
}
