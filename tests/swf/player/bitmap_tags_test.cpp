#include <gtest/gtest.h>

#include <cstring>

#include "bitmap_character.h"
#include "bitmap_tags.h"
#include "image.h"
#include "membuf.h"
#include "movie_def_impl.h"
#include "player.h"
#include "player_test_support.h"
#include "RecordingRenderHandler.h"
#include "tag_loaders.h"

using namespace kxswf;
using player_test::Bytes;
using player_test::ByteStream;
using player_test::LogCapture;
namespace sw = swfwriter;

namespace
{
// What a back end received: the pixels of an image (4 bytes a pixel for
// RGBA, 3 for RGB), the bytes of a native image, the texture set on it.
struct captured_bitmap : bitmap_info
{
    std::string kind;
    int w = 0, h = 0;
    Bytes pixels;
    vdr::video::ITexture* texture = nullptr;
    int get_width() const override { return w; }
    int get_height() const override { return h; }
    void set_texture(vdr::video::ITexture* t) override { texture = t; }
};

struct CapturingHandler : kxswftest::RecordingRenderHandler
{
    bitmap_info* make(const char* kind, const image_base* im, int bpp)
    {
        captured_bitmap* b = new captured_bitmap;
        b->kind = kind;
        if (im) {
            b->w = im->m_width;
            b->h = im->m_height;
            for (int y = 0; y < im->m_height; ++y) {
                const uint8_t* row = scanline(im, y);
                b->pixels.insert(b->pixels.end(), row, row + static_cast<size_t>(im->m_width) * bpp);
            }
        }
        return b;
    }
    bitmap_info* create_bitmap_info_empty() override { return make("empty", nullptr, 0); }
    bitmap_info* create_bitmap_info_rgb(image_rgb* im) override { return make("rgb", im, 3); }
    bitmap_info* create_bitmap_info_rgba(image_rgba* im) override { return make("rgba", im, 4); }
    bitmap_info* create_bitmap_info_native(int w, int h, const membuf* data) override
    {
        captured_bitmap* b = static_cast<captured_bitmap*>(make("native", nullptr, 0));
        b->w = w;
        b->h = h;
        const uint8_t* p = static_cast<const uint8_t*>(data->data());
        b->pixels.assign(p, p + data->size());
        delete data; // the back end owns it
        return b;
    }
};

struct BitmapTags : testing::Test
{
    smart_ptr<player> p = new player;
    movie_def_impl def{p.get_ptr(), DO_LOAD_BITMAPS, DO_LOAD_FONT_SHAPES};
    CapturingHandler handler;

    void SetUp() override { ensure_loaders_registered(); }

    //! Runs one tag through its loader; the position reached after it.
    int load(const Bytes& tag_bytes, movie_definition_sub* into = nullptr)
    {
        ByteStream s(tag_bytes);
        const int code = s.in.open_tag();
        loader_function lf = nullptr;
        EXPECT_TRUE(get_tag_loader(code, &lf)) << code;
        if (lf)
            lf(&s.in, code, into ? into : &def);
        const int reached = s.in.get_position();
        s.in.close_tag();
        return reached;
    }
    captured_bitmap* bitmap(int id)
    {
        bitmap_character_def* c = def.get_bitmap_character(id);
        return c ? static_cast<captured_bitmap*>(c->get_bitmap_info()) : nullptr;
    }
};

struct LosslessCase
{
    const char* name;
    int code, format, width, height, colors_minus_1;
    Bytes data;     // uncompressed pixel data as the tag holds it
    Bytes expected; // the image's rows, 3 or 4 bytes a pixel
};

const LosslessCase k_lossless[] = {
    // 5 wide: index rows of 8 bytes; index 7 lies past the 3-colour table.
    {"Mapped20",
     20,
     3,
     5,
     2,
     2,
     {10, 20, 30, 40, 50, 60, 70, 80, 90, /**/ 0, 1, 2, 7, 0, 9, 9, 9, /**/ 2, 2, 1, 1, 0, 9, 9, 9},
     {10,      20, 30, 40, 50, 60, 70, 80, 90, 0,  0,  0,  10, 20, 30,
      /**/ 70, 80, 90, 70, 80, 90, 40, 50, 60, 40, 50, 60, 10, 20, 30}},
    {"Mapped36", 36, 3, 1, 2, 1, {1, 2, 3, 4, 5, 6, 7, 8, /**/ 1, 0, 0, 0, /**/ 0, 0, 0, 0}, {5, 6, 7, 8, 1, 2, 3, 4}},
    // 15 bits: red, green, blue, white; 3 wide gives rows of 8 bytes.
    {"Pix15_20",
     20,
     4,
     3,
     2,
     0,
     {0x7C, 0x00, 0x03, 0xE0, 0x00, 0x1F, 0, 0, /**/ 0x7F, 0xFF, 0x00, 0x00, 0x80, 0x00, 0, 0},
     {248, 0, 0, 0, 248, 0, 0, 0, 248, /**/ 248, 248, 248, 0, 0, 0, 0, 0, 0}},
    {"Pix15_36", 36, 4, 1, 1, 0, {0x03, 0xE0, 0, 0}, {0, 248, 0, 255}},
    {"Pix32_20", 20, 5, 2, 1, 0, {0, 10, 20, 30, /**/ 99, 1, 2, 3}, {10, 20, 30, 1, 2, 3}},
    // Premultiplied: alpha 128 of (64, 32, 16); alpha 0; a colour above its
    // alpha clamps at 255.
    {"Pix32_36",
     36,
     5,
     3,
     1,
     0,
     {128, 64, 32, 16, /**/ 0, 9, 9, 9, /**/ 10, 200, 10, 5},
     {127, 63, 31, 128, 0, 0, 0, 0, 255, 255, 127, 10}},
    // Opaque pixels keep their colour as stored.
    {"Pix32_36Opaque", 36, 5, 2, 1, 0, {255, 1, 2, 3, /**/ 255, 250, 128, 0}, {1, 2, 3, 255, 250, 128, 0, 255}},
    // Opaque pairs, an opaque pixel beside a translucent one, an odd last one.
    {"Pix32_36Mixed",
     36,
     5,
     5,
     1,
     0,
     {255, 1, 2, 3, /**/ 255, 4, 5, 6, /**/ 255, 7, 8, 9, /**/ 128, 64, 32, 16, /**/ 255, 10, 11, 12},
     {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 127, 63, 31, 128, 10, 11, 12, 255}},
};

class Lossless : public BitmapTags, public testing::WithParamInterface<LosslessCase>
{};
} // namespace

TEST_P(Lossless, PixelsToExactBytes)
{
    const LosslessCase& c = GetParam();
    load(sw::tag(c.code,
                 sw::define_bits_lossless_raw(4, c.code, c.format, c.width, c.height, c.data, c.colors_minus_1)));
    captured_bitmap* b = bitmap(4);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->kind, c.code == 36 ? "rgba" : "rgb");
    EXPECT_EQ(b->w, c.width);
    EXPECT_EQ(b->h, c.height);
    EXPECT_EQ(b->pixels, c.expected);
    EXPECT_EQ(def.get_bitmap_info_count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Formats, Lossless, testing::ValuesIn(k_lossless),
                         [](const testing::TestParamInfo<LosslessCase>& i) { return std::string(i.param.name); });

TEST_F(BitmapTags, DamagedOrOversizedLosslessGivesZeroOrPlaceholder)
{
    // The zlib stream cut after a few bytes: what it does not supply is 0,
    // and nothing is read past the tag.
    Bytes body = sw::define_bits_lossless_raw(1, 36, 5, 8, 8, Bytes(256, 0xFF));
    body.resize(7 + 3); // header and the first bytes of the stream
    Bytes tags = sw::tag(36, body);
    const Bytes after = sw::tag(9, sw::set_background_color(sw::Rgba{}));
    tags.insert(tags.end(), after.begin(), after.end());
    const int end_of_first = static_cast<int>(sw::tag(36, body).size());
    EXPECT_LE(load(tags), end_of_first);
    ASSERT_NE(bitmap(1), nullptr);
    EXPECT_EQ(bitmap(1)->pixels.size(), 256u);
    EXPECT_EQ(bitmap(1)->pixels.back(), 0);

    // 4000 x 4000 pixels, a header with no data, an empty image, an unknown
    // format: placeholders or zero, never a crash.
    load(sw::tag(20, sw::define_bits_lossless_raw(2, 20, 5, 4000, 4000, Bytes(16, 1))));
    EXPECT_EQ(bitmap(2)->kind, "empty");
    load(sw::tag(20, Bytes{3, 0, 5, 4, 0, 4, 0}));
    EXPECT_EQ(bitmap(3)->kind, "empty");
    load(sw::tag(36, sw::define_bits_lossless_raw(5, 36, 5, 0, 7, Bytes{})));
    EXPECT_EQ(bitmap(5)->kind, "empty");
    load(sw::tag(20, sw::define_bits_lossless_raw(6, 20, 9, 2, 1, Bytes(8, 0x77))));
    EXPECT_EQ(bitmap(6)->pixels, Bytes(6, 0));
}

TEST_F(BitmapTags, JpegTagsArePlaceholders)
{
    LogCapture log;
    load(sw::tag(6, sw::define_bits_jpeg(1, 6)));
    load(sw::tag(21, sw::define_bits_jpeg(2, 21)));
    load(sw::tag(35, sw::define_bits_jpeg(3, 35)));
    for (int id = 1; id <= 3; ++id) {
        ASSERT_NE(bitmap(id), nullptr);
        EXPECT_EQ(bitmap(id)->kind, "empty");
    }
    EXPECT_EQ(log.count("not linked to jpeglib"), 3);

    // Bitmaps not wanted: placeholders for lossless data too, no message.
    LogCapture quiet;
    movie_def_impl no_bitmaps(p.get_ptr(), DO_NOT_LOAD_BITMAPS, DO_LOAD_FONT_SHAPES);
    load(sw::tag(6, sw::define_bits_jpeg(1, 6)), &no_bitmaps);
    load(sw::tag(20, sw::define_bits_lossless(2, 20, 1, 1, {0xFF0000})), &no_bitmaps);
    EXPECT_EQ(quiet.count("jpeglib"), 0);
    EXPECT_EQ(static_cast<captured_bitmap*>(no_bitmaps.get_bitmap_character(2)->get_bitmap_info())->kind, "empty");
}

TEST_F(BitmapTags, NativeImageBytesStoredOrCompressed)
{
    // Stored, size 3: exactly three bytes after the 11-byte header.
    Bytes tags = sw::tag(200, sw::define_native_image_file(1, 4, 2, Bytes{'a', 'b', 'c', 'd', 'e'}, false, 3));
    const int header = static_cast<int>(tags.size()) - 16;
    EXPECT_EQ(load(tags), header + 11 + 3);
    EXPECT_EQ(bitmap(1)->kind, "native");
    EXPECT_EQ(bitmap(1)->pixels, (Bytes{'a', 'b', 'c'}));
    EXPECT_EQ(bitmap(1)->w, 4);
    EXPECT_EQ(bitmap(1)->h, 2);

    const Bytes file = {'P', '5', '\n', '1', ' ', '1', '\n', '2', '5', '5', '\n', 0x80};
    load(sw::tag(200, sw::define_native_image_file(2, 1, 1, file, true)));
    EXPECT_EQ(bitmap(2)->pixels, file);

    // A stored size past the tag, or a compressed one past the cap: empty.
    load(sw::tag(200, sw::define_native_image_file(3, 1, 1, file, false, 1000)));
    EXPECT_EQ(bitmap(3)->kind, "empty");
    load(sw::tag(200, sw::define_native_image_file(4, 1, 1, file, true, int64_t(1) << 30)));
    EXPECT_EQ(bitmap(4)->kind, "empty");
}

TEST_F(BitmapTags, NativeImageWithoutHandlerFreesItsBytes)
{
    set_render_handler(nullptr);
    load(sw::tag(200, sw::define_native_image_file(1, 1, 1, Bytes(40, 7), false)));
    ASSERT_NE(def.get_bitmap_character(1), nullptr);
    EXPECT_EQ(def.get_bitmap_character(1)->get_bitmap_info()->get_width(), 0);
    set_render_handler(&handler);
}

TEST_F(BitmapTags, ExportedBitmapsAreOfferedToTheTextureCallback)
{
    static std::vector<std::string> asked;
    static vdr::video::ITexture* const fake = reinterpret_cast<vdr::video::ITexture*>(0x1000);
    asked.clear();
    load(sw::tag(36, sw::define_bits_lossless(1, 36, 10, 4, std::vector<uint32_t>(40, 0xFF000000))));
    load(sw::tag(36, sw::define_bits_lossless(2, 36, 2, 2, std::vector<uint32_t>(4, 0xFF000000))));

    // Without a callback nothing changes.
    register_texture_loader_callback(nullptr);
    load(sw::tag(56, sw::export_assets({{1, "logo"}})));
    EXPECT_EQ(bitmap(1)->texture, nullptr);

    register_texture_loader_callback([](const char* name, int w, int h) -> vdr::video::ITexture* {
        asked.push_back(std::string(name) + " " + std::to_string(w) + "x" + std::to_string(h));
        return std::string(name) == "logo" ? fake : nullptr;
    });
    load(sw::tag(56, sw::export_assets({{1, "logo"}, {2, "other"}})));
    register_texture_loader_callback(nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{"logo 10x4", "other 2x2"}));
    EXPECT_EQ(bitmap(1)->texture, fake);
    EXPECT_EQ(bitmap(2)->texture, nullptr);
}

TEST_F(BitmapTags, BitmapCharacterBoundInTwips)
{
    load(sw::tag(36, sw::define_bits_lossless(1, 36, 10, 4, std::vector<uint32_t>(40, 0xFF000000))));
    bitmap_character_def* c = def.get_bitmap_character(1);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->is(AS_BITMAP));
    EXPECT_TRUE(c->is(AS_CHARACTER_DEF));
    rect b;
    c->get_bound(&b);
    EXPECT_EQ(b.x_max, 200.f);
    EXPECT_EQ(b.y_max, 80.f);
    EXPECT_TRUE(c->point_test_local(200, 80));
    EXPECT_TRUE(c->point_test_local(0, 0));
    EXPECT_FALSE(c->point_test_local(201, 0));
}
