/*
 * Writes a movie definition's cached data to memory, reads it back and checks the bytes, the log
 * and the shapes' mesh counts. Movies are built with swfwriter, placed in MemoryFiles and loaded
 * through a player, then passed to write_cache and read_cache. Neither helper reports failure, so
 * the tests judge a load by the lines LogCapture holds and by what the definition contains
 * afterwards.
 */
#include <gtest/gtest.h>

#include "RecordingRenderHandler.h"
#include "cache_options.h"
#include "kxswf_shape.h"
#include "movie_def_cache.h"
#include "movie_def_impl.h"
#include "player.h"
#include "../player/player_test_support.h"

using namespace kxswf;
using player_test::Bytes;
using player_test::LogCapture;
using player_test::MemoryFiles;
namespace sw = swfwriter;

namespace
{
Bytes write_cache(movie_def_impl* d)
{
    kx_file out(kx_file::memory_buffer);
    cache_options options;
    options.m_is_preprocessing = true;
    d->output_cached_data(&out, options);
    // The write position is the length of the data, so it has to be taken before the rewind.
    const int32_t size = out.tell();
    out.set_position(0);
    Bytes bytes(static_cast<size_t>(size));
    out.read_bytes(bytes.data(), size);
    return bytes;
}

// Taken by value, so the kx_file gets this call's own copy and the caller can compare its bytes
// again afterwards.
void read_cache(movie_def_impl* d, Bytes bytes)
{
    kx_file in(kx_file::memory_buffer, static_cast<int32_t>(bytes.size()), bytes.data());
    d->input_cached_data(&in);
}

// A movie of two placed shapes of which one is a circle (curves, so its
// meshes depend on the scale) on two frames.
Bytes shapes_movie()
{
    sw::Movie m;
    m.add(2, sw::define_shape_rect(1, 2, sw::Rect{0, 400, 0, 400}, sw::Rgba{255, 0, 0, 255}));
    sw::ShapeBuilder circle(22, sw::Rect{0, 2000, 0, 2000});
    circle.add_fill(sw::Rgba{0, 0, 255, 255});
    circle.circle(1000, 1000, 1000, 1, 0, 0);
    m.add(22, circle.body(2));
    sw::Placement a;
    a.id = 1;
    m.add(26, sw::place_object_2(a));
    m.show_frame();
    sw::Placement b;
    b.id = 2;
    b.depth = 2;
    m.add(26, sw::place_object_2(b));
    m.show_frame();
    return m.fws();
}
} // namespace

TEST(CacheFile, EmptyMovieAndEmptyRecords)
{
    sw::Movie empty;
    empty.show_frame();
    sw::Movie button;
    button.add(7, sw::define_button(1, 1, {0}));
    button.show_frame();
    MemoryFiles& files = MemoryFiles::reset();
    files.files["e.swf"] = empty.fws();
    files.files["b.swf"] = button.fws();
    smart_ptr<player> p = new player;
    movie_def_impl* e = p->create_movie("e.swf");
    movie_def_impl* b = p->create_movie("b.swf");
    ASSERT_TRUE(e && b);
    const Bytes six = write_cache(e);
    // The letters "gsc", version 6, then the id 0xFFFF that ends the records. The button movie
    // adds only its id, 1, low byte first, with no data behind it.
    EXPECT_EQ(six, (Bytes{0x67, 0x73, 0x63, 0x06, 0xFF, 0xFF}));
    EXPECT_EQ(write_cache(b), (Bytes{0x67, 0x73, 0x63, 0x06, 0x01, 0x00, 0xFF, 0xFF}));
    LogCapture log;
    read_cache(e, six);
    read_cache(b, write_cache(b));
    EXPECT_TRUE(LogCapture::lines().empty());
}

TEST(CacheFile, DamagedFilesStopWithTheirMessage)
{
    sw::Movie m;
    m.add(7, sw::define_button(1, 1, {0}));
    m.show_frame();
    MemoryFiles::reset().files["b.swf"] = m.fws();
    smart_ptr<player> p = new player;
    movie_def_impl* d = p->create_movie("b.swf");
    ASSERT_NE(d, nullptr);
    // Each row breaks one thing: the third letter, the version, a missing end marker after id 1, a
    // file cut in the middle of an id, then ids 0x8000 and 2, which this movie does not define.
    const struct
    {
        Bytes file;
        const char* message;
    } cases[] = {
        {{'g', 's', 'x', 6, 0xFF, 0xFF}, "does not have the correct format"},
        {{'g', 's', 'c', 5, 0xFF, 0xFF}, "cached data is version 5, but we require version 6"},
        {{'g', 's', 'c', 6, 0x01, 0x00}, "unexpected eof reading cache file"},
        {{'g', 's', 'c', 6, 0x01, 0x00, 0x01}, "unexpected eof reading cache file"},
        {{'g', 's', 'c', 6, 0x00, 0x80, 0xFF, 0xFF}, "sync error in cache file"},
        {{'g', 's', 'c', 6, 0x02, 0x00, 0xFF, 0xFF}, "sync error in cache file"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        read_cache(d, c.file);
        EXPECT_EQ(log.count(c.message), 1) << c.message;
        // A single line in total shows that reading stopped at the first problem.
        EXPECT_EQ(LogCapture::lines().size(), 1u) << c.message;
    }
}

TEST(CacheFile, MeshesReadBackAsWritten)
{
    MemoryFiles::reset().files["s.swf"] = shapes_movie();
    Bytes cache;
    {
        smart_ptr<player> p = new player;
        movie_def_impl* d = p->create_movie("s.swf");
        ASSERT_NE(d, nullptr);
        kxswftest::RecordingRenderHandler handler;
        precompute_cached_data(d);
        // Precomputing must leave the handler that was current before it in place.
        EXPECT_EQ(get_render_handler(), &handler);
        cache = write_cache(d);
    }
    // Header, two ids and end marker take only 10 bytes, so a larger file holds mesh data.
    ASSERT_GT(cache.size(), 20u);
    smart_ptr<player> p = new player;
    movie_def_impl* d = p->create_movie("s.swf");
    // A freshly loaded definition has no meshes, so those counted below come from the cache.
    for (int id : {1, 2})
        EXPECT_EQ(static_cast<shape_character_def*>(d->get_character_def(id))->get_cached_mesh_count(), 0);
    LogCapture log;
    read_cache(d, cache);
    EXPECT_TRUE(LogCapture::lines().empty());
    for (int id : {1, 2})
        EXPECT_GT(static_cast<shape_character_def*>(d->get_character_def(id))->get_cached_mesh_count(), 0) << id;
    EXPECT_EQ(write_cache(d), cache);
}
