#include <gtest/gtest.h>

#include <algorithm>

#include "RecordingRenderHandler.h"
#include "filter_engine.h"
#include "kxswf_freetype.h"
#include "player.h"
#include "../player/player_test_support.h"
#include "root.h"
#include "sprite_instance.h"

using namespace kxswf;
using player_test::Bytes;
using player_test::MemoryFiles;
namespace sw = swfwriter;

namespace
{
sw::Placement placed(int id, int depth, bool filtered)
{
    sw::Placement p;
    p.id = id;
    p.depth = depth;
    if (filtered)
        p.filters.push_back(sw::Filter{1});
    return p;
}

// Root: depth 1 a filtered clip of a 300 x 100 twips rectangle (gone in
// frame 2); depth 2 a filtered clip holding a filtered clip of a 700 x 340
// rectangle; depth 3 a clip with alpha 0 holding a filtered clip.
Bytes filtered_movie()
{
    sw::Movie m;
    m.add(2, sw::define_shape_rect(1, 2, sw::Rect{0, 300, 0, 100}, sw::Rgba{255, 0, 0, 255}));
    m.add(2, sw::define_shape_rect(2, 2, sw::Rect{0, 700, 0, 340}, sw::Rgba{0, 0, 255, 255}));
    auto sprite = [&m](int id, const sw::Placement& inner) {
        sw::Movie s;
        s.add(70, sw::place_object_2(inner, 70));
        s.show_frame();
        s.end();
        m.add(39, sw::define_sprite(id, 1, s.tags()));
    };
    sprite(10, placed(1, 1, false));
    sprite(11, placed(2, 1, false));
    sprite(12, placed(11, 1, true));
    sprite(13, placed(10, 1, true));
    m.add(70, sw::place_object_2(placed(10, 1, true), 70));
    m.add(70, sw::place_object_2(placed(12, 2, true), 70));
    sw::Placement hidden = placed(13, 3, false);
    hidden.has_cxform = true;
    hidden.cxform.has_mult = true;
    hidden.cxform.mult[3] = 0;
    m.add(70, sw::place_object_2(hidden, 70));
    m.show_frame();
    m.add(28, sw::remove_object_2(1));
    m.show_frame();
    return m.fws();
}

struct EngineFixture
{
    kxswftest::RecordingRenderHandler handler;
    smart_ptr<player> p = new player;
    smart_ptr<root> r;

    EngineFixture()
    {
        MemoryFiles::reset().files["f.swf"] = filtered_movie();
        r = p->load_file("f.swf");
        create_filter_engine();
    }
    ~EngineFixture() { close_filter_engine(); }
    sprite_instance* at_depth(character* parent, int depth)
    {
        return static_cast<sprite_instance*>(
            static_cast<sprite_instance*>(parent)->get_display_list().get_character_at_depth(depth));
    }
};
} // namespace

TEST(FilterCache, WithoutEngineNothingChanges)
{
    EXPECT_EQ(filter_engine::s_instance, nullptr);
    close_filter_engine();
    EXPECT_EQ(filter_engine::s_instance, nullptr);
}

TEST(FilterCache, RegionSizesAndReadBack)
{
    const struct
    {
        float x_min, x_max, y_min, y_max;
        int w, h;
    } cases[] = {{0, 300, 0, 100, 16, 16}, {0, 700, 0, 340, 48, 32}, {100, 420, 0, 20, 16, 16}};
    for (const auto& c : cases) {
        rect bound;
        bound.x_min = c.x_min;
        bound.x_max = c.x_max;
        bound.y_min = c.y_min;
        bound.y_max = c.y_max;
        int w = 0, h = 0;
        filter_engine::region_size(bound, &w, &h);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
    }
    EXPECT_EQ(sqrt_table[64], 127);
    EXPECT_EQ(sqrt_table[255], 255);

    struct ReadBackHandler : kxswftest::RecordingRenderHandler
    {
        void read_frame_buffer(int, int, int w, int h, unsigned char* dst) override
        {
            const unsigned char px[8] = {10, 20, 30, 64, 1, 2, 3, 255};
            for (int i = 0; i < w * h * 4; ++i)
                dst[i] = px[i % 8];
        }
    } handler;
    create_filter_engine();
    filter_engine::s_instance->read_frame_buffer(0, 0, 2, 1);
    const std::vector<uint8_t> got(&filter_engine::s_instance->m_pixels[0],
                                   &filter_engine::s_instance->m_pixels[0] + 8);
    // Colours keep their places in the frame buffer's red, green, blue,
    // alpha bytes; partly covered pixels are scaled.
    EXPECT_EQ(got, (std::vector<uint8_t>{20, 40, 60, 128, 1, 2, 3, 255}));
    close_filter_engine();
}

TEST(FilterCache, CollectsDrawsOnceAndForgetsDeadObjects)
{
    EngineFixture f;
    ASSERT_NE(f.r, nullptr);
    filter_engine& e = *filter_engine::s_instance;
    character* movie = f.r->get_root_movie();
    sprite_instance* first = f.at_depth(movie, 1);
    sprite_instance* outer = f.at_depth(movie, 2);
    ASSERT_TRUE(first && outer);
    sprite_instance* inner = f.at_depth(outer, 1);

    f.handler.clear();
    e.run(f.r.get_ptr());
    // Parent before child; the clip under alpha 0 is not collected.
    ASSERT_EQ(e.m_filtered_characters.size(), 3);
    EXPECT_EQ(e.m_filtered_characters[0], first);
    EXPECT_EQ(e.m_filtered_characters[1], outer);
    EXPECT_EQ(e.m_filtered_characters[2], inner);
    EXPECT_EQ(f.handler.with_prefix("begin_display").size(), 3u);
    EXPECT_EQ(e.m_current, nullptr);

    // Drawn once: a second run draws nothing into the atlas, and the clips
    // are drawn from it.
    f.handler.clear();
    e.run(f.r.get_ptr());
    EXPECT_TRUE(f.handler.with_prefix("begin_display").empty());
    EXPECT_TRUE(e.display_cached(first));
    e.m_current = first;
    EXPECT_FALSE(e.display_cached(first));
    e.m_current = nullptr;
    f.handler.clear();
    f.r->display();
    EXPECT_EQ(f.handler.with_prefix("draw_bitmap").size(), 2u); // outer and first; inner is inside outer's image

    // The first clip leaves in frame 2: its entry goes with it.
    EXPECT_NE(e.find_entry(first), nullptr);
    f.r->advance(1.0f);
    EXPECT_EQ(f.at_depth(movie, 1), nullptr);
    e.run(f.r.get_ptr());
    EXPECT_EQ(e.m_cache.size(), 2);
}
