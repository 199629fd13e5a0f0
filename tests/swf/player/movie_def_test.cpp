#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdlib>
#include <cstring>

#include "font.h"
#include "kxswf_shape.h"
#include "movie_def_impl.h"
#include "player.h"
#include "player_test_support.h"
#include "root.h"
#include "smart_ptr.h"
#include "stream.h"
#include "tag_loaders.h"

using namespace kxswf;
using player_test::Bytes;
using player_test::MemoryFiles;
namespace sw = swfwriter;

namespace
{
struct Loaded
{
    smart_ptr<player> p;
    movie_def_impl* def = nullptr;
};

// The bytes a CWS file's deflated body gives, with its 8 header bytes.
std::size_t inflated_size(const Bytes& cws)
{
    if (cws.size() <= 8)
        return cws.size();
    z_stream z{};
    inflateInit(&z);
    Bytes out(1 << 16);
    z.next_in = const_cast<Bytef*>(cws.data() + 8);
    z.avail_in = static_cast<uInt>(cws.size() - 8);
    std::size_t total = 0;
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        status = inflate(&z, Z_NO_FLUSH);
        total += out.size() - z.avail_out;
        if (z.avail_out != 0)
            break;
    }
    inflateEnd(&z);
    return 8 + total;
}

Loaded load(const Bytes& file, const char* name = "movie.swf")
{
    MemoryFiles& files = MemoryFiles::reset();
    files.files[name] = file;
    Loaded l;
    l.p = new player;
    movie_definition* m = l.p->create_movie(name);
    EXPECT_NE(m, nullptr);
    EXPECT_TRUE(m->is(AS_MOVIE_DEF));
    l.def = static_cast<movie_def_impl*>(m);
    return l;
}

// Three frames with labels, a scene tag, symbol classes, file attributes and
// tags the library does not read.
sw::Movie sample_movie()
{
    sw::Movie m;
    m.frame = sw::Rect{0, 4810, 0, 3000};
    m.frame_rate = 12.5;
    m.add(69, sw::file_attributes(0x18));
    m.add(9, sw::set_background_color(sw::Rgba{10, 20, 30, 255}));
    m.add(43, sw::frame_label("intro"));
    m.add(1023, Bytes(70, 0x55)); // unknown, long header
    m.show_frame();
    m.add(86, sw::scene_and_frame_labels({{0, "Scene 1"}}, {{0, "a"}, {1, "b"}}));
    m.add(76, sw::symbol_class({{0, "Main"}, {3, "Ball"}}));
    m.add(43, sw::frame_label("Middle"));
    m.add(77, sw::metadata("<rdf/>"), true);
    m.show_frame();
    m.add(58, sw::enable_debugger(58, "pw"));
    m.add(64, sw::enable_debugger(64, "pw"));
    m.add(66, sw::set_tab_index(1, 2));
    m.add(24, {});
    m.add(8, sw::jpeg_tables());
    m.add(60, sw::define_video_stream(9, 1, 16, 16));
    m.add(61, sw::video_frame(9, 0));
    m.show_frame();
    m.end();
    return m;
}
} // namespace

TEST(MovieDef, PlainAndCompressedLoadAlike)
{
    const sw::Movie m = sample_movie();
    for (const Bytes& file : {m.fws(), m.cws()}) {
        Loaded l = load(file);
        movie_def_impl* d = l.def;
        EXPECT_EQ(d->get_version(), 10);
        EXPECT_EQ(d->get_frame_count(), 3);
        EXPECT_FLOAT_EQ(d->get_frame_rate(), 12.5f);
        EXPECT_FLOAT_EQ(d->get_width_pixels(), 241.0f);
        EXPECT_FLOAT_EQ(d->get_height_pixels(), 150.0f);
        EXPECT_EQ(d->m_loading_frame, 3);
        EXPECT_EQ(d->get_loaded_bytes(), d->get_file_bytes());
        EXPECT_EQ(d->get_file_bytes(),
                  file[0] == 'C' ? static_cast<int>(m.fws().size()) - 8 : static_cast<int>(file.size()));
        EXPECT_TRUE(d->is_multithread());
        EXPECT_TRUE(d->m_file_is_as3);
        EXPECT_TRUE(d->m_file_has_metadata);

        int frame = -1;
        EXPECT_TRUE(d->get_labeled_frame("INTRO", &frame));
        EXPECT_EQ(frame, 0);
        EXPECT_TRUE(d->get_labeled_frame("middle", &frame));
        EXPECT_EQ(frame, 1);
        EXPECT_TRUE(d->get_labeled_frame("middle", nullptr));
        EXPECT_FALSE(d->get_labeled_frame("a", nullptr)); // scene labels are kept apart
        EXPECT_EQ(d->get_frame_labels().size(), 2);
        EXPECT_EQ(d->get_scenes().size(), 1);
        kx_string cls;
        EXPECT_TRUE(d->get_symbol_classes().get(3, &cls));
        EXPECT_STREQ(cls.c_str(), "Ball");
        for (int f = 0; f < 3; ++f) {
            // Frame 0 carries the background colour.
            EXPECT_EQ(d->get_playlist(f).size(), f == 0 ? 1 : 0);
            EXPECT_EQ(d->get_init_actions(f)->size(), 0);
        }
    }
}

TEST(MovieDef, HeaderValues)
{
    struct Case
    {
        double rate;
        int count;
        float expected_rate;
        int expected_count;
    } cases[] = {{24, 5, 24.0f, 5}, {12.5, 0, 12.5f, 1}, {0, 65535, 0.0f, 65535}};
    for (const Case& c : cases) {
        sw::Movie m;
        m.frame_rate = c.rate;
        m.frame_count = c.count;
        Loaded l = load(m.fws());
        EXPECT_FLOAT_EQ(l.def->get_frame_rate(), c.expected_rate);
        EXPECT_EQ(l.def->get_frame_count(), c.expected_count);
        EXPECT_EQ(l.def->m_loading_frame, 0);
    }
}

TEST(MovieDef, ShowFramesBeyondTheHeaderCountAreCountedTheirTagsDroppedAndTheirLabelsKept)
{
    sw::Movie m;
    m.frame_count = 1;
    m.add(43, sw::frame_label("first"));
    m.show_frame();
    m.add(43, sw::frame_label("late"));
    m.add(9, sw::set_background_color(sw::Rgba{1, 2, 3, 255}));
    m.show_frame();
    m.show_frame();
    Loaded l = load(m.fws());
    EXPECT_EQ(l.def->m_loading_frame, 3);
    EXPECT_EQ(l.def->get_frame_count(), 1);
    EXPECT_TRUE(l.def->get_labeled_frame("first", nullptr));
    int frame = -1;
    EXPECT_TRUE(l.def->get_labeled_frame("late", &frame));
    EXPECT_EQ(frame, 1);
    EXPECT_EQ(l.def->get_dropped_tag_count(), 1) << "the control tag of frame 1 has no list";
    // A jump to the label only stops the clip: the movie has no such frame.
    smart_ptr<root> r = l.def->create_root();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->goto_labeled_frame("late"));
    EXPECT_EQ(r->get_current_frame(), 0);
}

TEST(MovieDef, ASecondDefinitionUnderAnIdIsHeldBesideTheFirst)
{
    sw::Movie m;
    const std::vector<uint32_t> red(4, 0xFFFF0000u), blue(4, 0xFF0000FFu);
    m.add(36, sw::define_bits_lossless(7, 36, 2, 2, red));
    m.add(36, sw::define_bits_lossless(3, 36, 2, 2, blue));
    m.add(36, sw::define_bits_lossless(7, 36, 2, 2, blue));
    m.add(2, sw::define_shape_rect(5, 2, sw::Rect{0, 100, 0, 100}, sw::Rgba{1, 2, 3, 255}));
    m.add(2, sw::define_shape_rect(5, 2, sw::Rect{0, 900, 0, 900}, sw::Rgba{1, 2, 3, 255}));
    m.show_frame();
    Loaded l = load(m.fws());
    // Every bitmap goes into the list in definition order; the id answers
    // the first definition.
    ASSERT_EQ(l.def->get_bitmap_info_count(), 3);
    EXPECT_EQ(l.def->get_bitmap_character(7)->get_bitmap_info(), l.def->get_bitmap_info(0));
    EXPECT_NE(l.def->get_bitmap_info(2), nullptr);
    EXPECT_NE(l.def->get_bitmap_info(2), l.def->get_bitmap_info(0));
    character_def* shape = l.def->get_character_def(5);
    ASSERT_NE(shape, nullptr);
    rect bound;
    shape->get_bound(&bound);
    EXPECT_EQ(bound.x_max, 100);

    // The later one lives as long as the movie does.
    weak_ptr<character_def> later = new shape_character_def(l.p.get_ptr());
    l.def->add_character(5, later.get_ptr());
    EXPECT_NE(later.get_ptr(), nullptr);
    EXPECT_EQ(l.def->get_character_def(5), shape);
    l = Loaded();
    EXPECT_EQ(later.get_ptr(), nullptr);
}

TEST(MovieDef, EndInTheMiddleKeepsEarlierFrames)
{
    sw::Movie m;
    m.add(43, sw::frame_label("one"));
    m.show_frame();
    m.show_frame();
    m.end();
    m.add(43, sw::frame_label("after"));
    m.show_frame();
    Loaded l = load(m.fws());
    EXPECT_EQ(l.def->m_loading_frame, 2);
    EXPECT_TRUE(l.def->get_labeled_frame("one", nullptr));
    EXPECT_FALSE(l.def->get_labeled_frame("after", nullptr));
    EXPECT_LT(l.def->get_loaded_bytes(), l.def->get_file_bytes());
    EXPECT_TRUE(l.def->is_multithread());
}

TEST(MovieDef, FilesWithoutSwfSignatureGiveOneEmptyFrame)
{
    sw::Movie m;
    m.show_frame();
    for (const char* sig : {"ZWS", "GIF", "\0\0\0"}) {
        Bytes file = m.fws();
        std::copy(sig, sig + 3, file.begin());
        Loaded l = load(file);
        EXPECT_EQ(l.def->get_frame_count(), 1);
        EXPECT_EQ(l.def->get_playlist(0).size(), 0);
        EXPECT_EQ(l.def->m_loading_frame, 0);
        EXPECT_FLOAT_EQ(l.def->get_width_pixels(), 0);
        EXPECT_FALSE(l.def->is_multithread());
        // Cached all the same: no second open.
        const std::size_t opens = MemoryFiles::instance().opened.size();
        EXPECT_EQ(l.p->create_movie("movie.swf"), l.def);
        EXPECT_EQ(MemoryFiles::instance().opened.size(), opens);
    }
    Loaded empty = load(Bytes());
    EXPECT_EQ(empty.def->get_frame_count(), 1);
}

TEST(MovieDef, LyingLengthsAndTruncatedBodiesStopCleanly)
{
    const sw::Movie m = sample_movie();
    const Bytes fws = m.fws();
    const std::vector<std::size_t> tags = sw::tag_offsets(fws);
    ASSERT_GE(tags.size(), 4u);

    // A file length far beyond the data: loading stops at the data's end.
    Loaded big = load(sw::with_file_length(fws, 0xFFFFFFF0u));
    EXPECT_EQ(big.def->m_loading_frame, 3);
    // A tag that claims more than the file holds ends at the file end, and
    // the movie counts as loaded only up to it.
    Loaded lying = load(sw::with_tag_length(fws, tags[1], 0x7FFFFFFF));
    EXPECT_EQ(lying.def->m_loading_frame, 0);
    EXPECT_EQ(lying.def->get_loaded_bytes(), static_cast<int>(tags[1]));
    // A compressed file whose body is cut off, and one whose length is
    // below the header's size.
    const Bytes cws = m.cws();
    Loaded cut = load(sw::truncate(cws, cws.size() / 2));
    EXPECT_LE(cut.def->m_loading_frame, 3);
    Loaded tiny = load(sw::with_file_length(cws, 3));
    EXPECT_EQ(tiny.def->m_loading_frame, 0);
}

TEST(MovieDef, EveryTruncationLoads)
{
    const sw::Movie m = sw::every_tag_movie();
    const Bytes fws = m.fws();
    Loaded whole = load(fws);
    EXPECT_EQ(whole.def->m_loading_frame, 3);
    EXPECT_EQ(whole.def->get_loaded_bytes(), whole.def->get_file_bytes());
    EXPECT_STREQ(whole.def->get_unread_reason().c_str(), "");
    // Every cut reads as one, wherever it falls: in the header, in a tag's
    // header or body, between tags.
    for (std::size_t n = 0; n < fws.size(); ++n) {
        Loaded l = load(sw::truncate(fws, n));
        EXPECT_LE(l.def->m_loading_frame, 3);
        EXPECT_NE(l.def->get_unread_reason().length(), 0) << "cut at " << n;
    }
    // A compressed file cut only in the stream's check value holds the
    // whole movie: every cut that loses a byte of it reads as one.
    const Bytes cws = m.cws();
    for (std::size_t n = 0; n < cws.size(); ++n) {
        Loaded l = load(sw::truncate(cws, n));
        EXPECT_EQ(l.def->get_unread_reason().length() != 0, inflated_size(sw::truncate(cws, n)) < fws.size())
            << "compressed, cut at " << n;
    }
}

namespace
{
// The movie's body after its 8 header bytes deflated, under a CWS header
// that keeps the plain file's length.
Bytes compressed(const Bytes& fws)
{
    Bytes out(fws.begin(), fws.begin() + 8);
    out[0] = 'C';
    const Bytes packed = sw::zlib(Bytes(fws.begin() + 8, fws.end()));
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

// The last tag's length made to claim `claimed` bytes of which the file
// keeps its own; the header's length is made to match the file.
Bytes last_tag_claiming(const Bytes& fws, uint32_t claimed)
{
    const std::vector<std::size_t> tags = sw::tag_offsets(fws);
    return sw::with_tag_length(fws, tags.back(), claimed);
}
} // namespace

TEST(MovieDef, WhatTheReaderCouldNotTakeIsSaid)
{
    sw::Movie m;
    m.add(9, sw::set_background_color(sw::Rgba{1, 2, 3, 255}));
    m.show_frame();
    m.add(43, sw::frame_label("last"));
    const Bytes fws = m.fws();
    // A sprite whose placement claims more than the sprite holds.
    sw::Movie inner;
    inner.add(26, sw::place_object_2(sw::Placement{}));
    inner.show_frame();
    const Bytes sprite_file = sw::with_tag_length(inner.fws(), sw::tag_offsets(inner.fws())[0], 500);
    const Bytes sprite_tags(sprite_file.begin() + static_cast<std::ptrdiff_t>(sw::tag_offsets(sprite_file)[0]),
                            sprite_file.end());
    sw::Movie outer;
    outer.add(39, sw::define_sprite(5, 1, sprite_tags));
    outer.show_frame();
    sw::Movie backwards;
    backwards.frame = sw::Rect{100, 20, 0, 40};
    backwards.show_frame();
    struct Case
    {
        const char* what;
        Bytes file;
        const char* says; // empty: read whole
    };
    const Case cases[] = {
        {"whole", fws, ""},
        {"whole, compressed", m.cws(), ""},
        {"last tag past the end", last_tag_claiming(fws, 1000),
         "its tag FrameLabel (code 43) at byte 28 gives 1000 bytes, 5 of which are there: the movie is cut short or "
         "damaged"},
        {"last tag past the end, compressed", compressed(last_tag_claiming(fws, 1000)),
         "its tag FrameLabel (code 43) at byte 28 gives 1000 bytes, 5 of which are there"},
        {"a sprite's tag past the sprite's end", outer.fws(),
         "its tag PlaceObject2 (code 26) at byte 27, inside a sprite, gives 500 bytes, 7 of which are there: the "
         "movie is damaged"},
        {"an end tag before the end", sw::with_end_at(fws, sw::tag_offsets(fws)[1]),
         "the player's reader took 18 of the 29 body bytes its header gives: the movie is cut short or damaged"},
        {"the header's length no more than 8", sw::with_file_length(fws, 8), "its header gives a length of 8 bytes"},
        {"cut in the header", sw::truncate(fws, 5), "is cut short: its 5 bytes end inside the 8-byte movie header"},
        {"no header", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, "is no movie: it has no SWF header"},
        {"a stage of negative size", backwards.fws(),
         "its frame rectangle runs backwards (x 100 to 20, y 0 to 40 twips): the movie is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Loaded l = load(c.file);
        const std::string said = l.def->get_unread_reason().c_str();
        if (!*c.says)
            EXPECT_EQ(said, "");
        else
            EXPECT_EQ(said.compare(0, std::strlen(c.says), c.says), 0) << said;
    }
    // The tags before the cut tag play: the background, the first frame.
    Loaded cut = load(last_tag_claiming(fws, 1000));
    EXPECT_EQ(cut.def->m_loading_frame, 1);
    EXPECT_EQ(cut.def->get_playlist(0).size(), 1);
}

// A movie header over kilobytes of random bytes reads as a damaged movie:
// they end in a tag that runs past the end or in an end tag before it, or
// frame a stage of negative size.
TEST(MovieDef, HeaderOverRandomBytesIsNotTakenForAMovie)
{
    const Bytes header = sample_movie().fws();
    std::srand(106);
    for (int round = 0; round < 200; ++round) {
        Bytes file(header.begin(), header.begin() + 8);
        const int size = 2000 + std::rand() % 30000;
        for (int i = 0; i < size; ++i)
            file.push_back(static_cast<uint8_t>(std::rand()));
        file = sw::with_file_length(file, static_cast<uint32_t>(file.size()));
        Loaded l = load(file);
        EXPECT_NE(l.def->get_unread_reason().length(), 0) << "round " << round << ", " << size << " bytes";
    }
}

TEST(TagLoaders, RegisteredOnceAndAgainAfterClearing)
{
    clears_tag_loaders();
    EXPECT_FALSE(is_tag_loaders_initialized());
    ensure_loaders_registered();
    loader_function lf = nullptr;
    EXPECT_TRUE(get_tag_loader(43, &lf));
    EXPECT_EQ(lf, &frame_label_loader);
    EXPECT_TRUE(get_tag_loader(0, nullptr));
    EXPECT_FALSE(get_tag_loader(1, nullptr));
    EXPECT_FALSE(get_tag_loader(1023, nullptr));
    auto codes = [] {
        int n = 0;
        for (int code = 0; code < 1024; ++code)
            n += get_tag_loader(code, nullptr) ? 1 : 0;
        return n;
    };
    const int registered = codes();
    ensure_loaders_registered();
    EXPECT_EQ(codes(), registered);
    clears_tag_loaders();
    EXPECT_FALSE(get_tag_loader(43, nullptr));
    ensure_loaders_registered();
    EXPECT_TRUE(get_tag_loader(43, nullptr));
}

TEST(TagLoaders, SceneCountsWithTheTopBitSetReadNothing)
{
    sw::Movie m;
    sw::BitWriter w;
    w.vu32(0x80000001u);
    w.vu32(2);
    w.vu32(0);
    w.string("x");
    w.vu32(1);
    w.string("y");
    m.add(86, w.data());
    // Counts larger than the tag can hold stop at the tag end.
    sw::BitWriter s;
    s.u16(60000);
    s.u16(1);
    s.string("Only");
    m.add(76, s.data());
    m.show_frame();
    Loaded l = load(m.fws());
    EXPECT_EQ(l.def->get_scenes().size(), 0);
    EXPECT_EQ(l.def->get_frame_labels().size(), 2);
    EXPECT_EQ(l.def->get_symbol_classes().size(), 1);
}

TEST(TagLoaders, SceneTagClaimingMoreThanTheFileHoldsStopsWhereTheDataDoes)
{
    // The header and the scene tag claim 40000 bytes the file does not hold;
    // the scene count would fill them with entries read as zeros.
    sw::BitWriter w;
    w.vu32(0x0FFFFFFFu);
    w.vu32(1);
    w.string("a");
    w.vu32(2);
    w.string("b");
    sw::Movie m;
    m.show_frame();
    for (bool compressed : {false, true}) {
        SCOPED_TRACE(compressed);
        Bytes file = player_test::over_claiming_movie(m, 86, w.data(), 40000);
        if (compressed) {
            // The same bytes deflated: the reader learns the end only when
            // the data runs out.
            uLongf size = compressBound(static_cast<uLong>(file.size() - 8));
            Bytes packed(8 + size);
            ASSERT_EQ(compress2(packed.data() + 8, &size, file.data() + 8, static_cast<uLong>(file.size() - 8), 6),
                      Z_OK);
            packed.resize(8 + size);
            std::copy(file.begin(), file.begin() + 8, packed.begin());
            packed[0] = 'C';
            file = packed;
        }
        Loaded l = load(file);
        ASSERT_NE(l.def, nullptr);
        // Deflated, the entry in which the data runs out is read as zeros
        // (frame 0, no name) before the stream knows the end.
        EXPECT_EQ(l.def->get_scenes().size(), compressed ? 3 : 2);
        EXPECT_EQ(l.def->get_frame_labels().size(), 0);
    }
}

TEST(TagLoaders, SceneAndLabelTablesKeepOneEntryPerFrame)
{
    // Entries repeating one frame would pile up in one chain of the table;
    // the later name stands.
    sw::Movie m;
    m.add(86, sw::scene_and_frame_labels({{0, "a"}, {0, "b"}, {5, "c"}, {0, "d"}}, {{3, "x"}, {3, "y"}}));
    m.show_frame();
    Loaded l = load(m.fws());
    ASSERT_NE(l.def, nullptr);
    EXPECT_EQ(l.def->get_scenes().size(), 2);
    kx_string name;
    EXPECT_TRUE(l.def->get_scenes().get(0, &name));
    EXPECT_STREQ(name.c_str(), "d");
    EXPECT_EQ(l.def->get_frame_labels().size(), 1);
    EXPECT_TRUE(l.def->get_frame_labels().get(3, &name));
    EXPECT_STREQ(name.c_str(), "y");
}

TEST(InflateWrapper, StopsRightAfterTheStreamAndKeepsTheRestOfTheBuffer)
{
    Bytes data(10000);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 7 + (i >> 5));
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes z(size);
    ASSERT_EQ(compress2(z.data(), &size, data.data(), static_cast<uLong>(data.size()), 6), Z_OK);
    z.resize(size);
    Bytes file = {0xAA};
    file.insert(file.end(), z.begin(), z.end());
    file.insert(file.end(), {0x11, 0x22, 0x33});

    kx_file in(kx_file::memory_buffer, static_cast<int32_t>(file.size()), file.data());
    in.set_position(1);
    Bytes out(data.size() + 16, 0xCD);
    inflate_wrapper(&in, out.data(), static_cast<int>(out.size()));
    EXPECT_EQ(in.tell(), static_cast<int32_t>(1 + z.size()));
    EXPECT_EQ(in.read_byte(), 0x11);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), out.begin()));
    EXPECT_EQ(out[data.size()], 0xCD);

    // A buffer too small stops with what fits.
    in.set_position(1);
    Bytes small(100, 0);
    inflate_wrapper(&in, small.data(), static_cast<int>(small.size()));
    EXPECT_TRUE(std::equal(small.begin(), small.end(), data.begin()));
}
