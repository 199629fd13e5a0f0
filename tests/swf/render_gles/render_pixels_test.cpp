// The movie render handler drawing for real (Mesa under Xvfb), one device
// per child process: placement, orientation, bitmap fills and quads, masks
// and blend modes, read back from GL.

#include <png.h>

#include <cstring>
#include <functional>

#include "../../engine/gles/GlesPixelSupport.h"
#include "IVideoDriver.h"
#include "bitmap_character_def.h"
#include "bitmap_info_ogl.h"
#include "bitmap_tags.h"
#include "image.h"
#include "kxswf_render_handler_videruro.h"
#include "movie_def_impl.h"
#include "player.h"
#include "smart_ptr.h"
#include "stream.h"
#include "lib/swfwriter/SwfWriter.h"
#include "kx_file.h"

using namespace vdr;
using namespace glpix;
using kxswf::rgba;

namespace
{
const rgba k_red(255, 0, 0, 255);
const rgba k_green(0, 255, 0, 255);
const rgba k_black(0, 0, 0, 255);

//! A frame of the whole 320 x 480 surface, one pixel 20 twips, cleared to
//! the colour; the body draws through the handler; the frame is read back
//! before it is presented.
struct MovieFrame
{
    video::IVideoDriver* driver;
    kxswf::render_handler_videruro* handler;
    Frame frame;

    void draw(video::SColor clear, const std::function<void()>& body, video::E_ORTHO_ORIENTATION o = video::EOO_0)
    {
        driver->setOrthoOrientation(o);
        driver->beginScene(true, true, clear);
        handler->begin_display(rgba(), 0, 0, 320, 480, 0.f, 6400.f, 0.f, 9600.f);
        body();
        handler->end_display();
        frame = readFrame();
        driver->endScene();
    }
    //! The colour at movie pixel (x, y) in orientation 0 (top left origin).
    std::vector<int> at(int x, int y) const
    {
        const unsigned char* p = frame.at(x, y);
        return {p[0], p[1], p[2]};
    }
    void fill(const rgba& c, int x0, int y0, int x1, int y1)
    {
        handler->fill_style_color(0, c);
        const int16_t s[] = {static_cast<int16_t>(x0 * 20), static_cast<int16_t>(y0 * 20),
                             static_cast<int16_t>(x1 * 20), static_cast<int16_t>(y0 * 20),
                             static_cast<int16_t>(x0 * 20), static_cast<int16_t>(y1 * 20),
                             static_cast<int16_t>(x1 * 20), static_cast<int16_t>(y1 * 20)};
        handler->draw_mesh_strip(s, 4);
    }
    //! A frame cleared to black with the bitmap drawn over the 40 x 40 pixel
    //! square at the top left, one texel of a 2 x 2 bitmap a quarter of it.
    void drawBitmapSquare(kxswf::bitmap_info* bi)
    {
        draw(video::SColor(255, 0, 0, 0), [&] {
            kxswf::matrix scale;
            scale.sx = scale.sy = 20.f;
            kxswf::rect c, uv;
            c.x_max = c.y_max = 40.f;
            uv.x_max = uv.y_max = 1.f;
            handler->draw_bitmap(scale, bi, c, uv, rgba(255, 255, 255, 255));
        });
    }
};

//! Runs the body with a handler over a device of its own; when the test has
//! failed and a name is given, the last frame read back is written as the
//! PNG of that name.
void withHandler(const char* failure_png, const std::function<void(MovieFrame&)>& body)
{
    inOwnProcess([&] {
        VideruroDevice* dev = gameDevice();
        ASSERT_NE(dev, nullptr);
        MovieFrame f;
        f.driver = dev->getVideoDriver();
        f.handler = new kxswf::render_handler_videruro(f.driver);
        body(f);
        if (failure_png && ::testing::Test::HasFailure())
            writePng(failurePath(failure_png), f.frame);
        delete f.handler;
        dev->drop();
    });
}

void withHandler(const std::function<void(MovieFrame&)>& body)
{
    withHandler(nullptr, body);
}

//! A bitmap from RGBA pixels (rows top first).
kxswf::bitmap_info* bitmapOf(kxswf::render_handler* h, int w, int height, const std::vector<rgba>& px)
{
    kxswf::image_rgba* im = kxswf::create_rgba(w, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < w; ++x) {
            const rgba& c = px[static_cast<size_t>(y * w + x)];
            im->set_pixel(x, y, c.r, c.g, c.b, c.a);
        }
    kxswf::bitmap_info* bi = h->create_bitmap_info_rgba(im);
    delete im;
    return bi;
}

std::vector<int> rgb(int r, int g, int b)
{
    return {r, g, b};
}

void expectNear(const std::vector<int>& got, const std::vector<int>& want, int tolerance, const char* what)
{
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(got[c], want[c], tolerance) << what << " channel " << c;
}

//! The middles of the square's quarters after drawBitmapSquare, in the
//! order top left, top right, bottom left, bottom right.
void expectSquareQuarters(const MovieFrame& f, const std::vector<std::vector<int>>& want, int tolerance)
{
    expectNear(f.at(8, 8), want[0], tolerance, "top left");
    expectNear(f.at(31, 8), want[1], tolerance, "top right");
    expectNear(f.at(8, 31), want[2], tolerance, "bottom left");
    expectNear(f.at(31, 31), want[3], tolerance, "bottom right");
}

//! A PNG file in memory.
std::vector<uint8_t> pngOf(int w, int h, const std::vector<uint8_t>& rgba_bytes)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba_bytes.data(), 0, nullptr);
    std::vector<uint8_t> out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, rgba_bytes.data(), 0, nullptr);
    out.resize(size);
    return out;
}
//! Runs one tag (with its header) through its loader into the definition,
//! with the frame's handler making the bitmaps.
void loadTag(MovieFrame& f, kxswf::movie_def_impl& def, std::vector<uint8_t> tag,
             void (*loader)(kxswf::stream*, int, kxswf::movie_definition_sub*))
{
    kxswf::set_render_handler(f.handler);
    kxswf::kx_file file(kxswf::kx_file::memory_buffer, static_cast<int32_t>(tag.size()), tag.data());
    kxswf::stream in(&file);
    const int code = in.open_tag();
    loader(&in, code, &def);
    in.close_tag();
    kxswf::set_render_handler(nullptr);
}
} // namespace

TEST(RenderPixels, StripLandsWhereTheMovieSaysInEachOrientation)
{
    withHandler("movie_orientation_1", [](MovieFrame& f) {
        f.draw(video::SColor(255, 255, 255, 255), [&] { f.fill(k_red, 20, 20, 100, 100); });
        EXPECT_EQ(f.at(60, 60), rgb(255, 0, 0));
        EXPECT_EQ(f.at(150, 150), rgb(255, 255, 255));
        EXPECT_EQ(f.at(19, 60), rgb(255, 255, 255));

        // Reading back inside the frame sees what is still queued (rows
        // count from the bottom); clearing gives black.
        unsigned char px[4] = {1, 1, 1, 1};
        unsigned char cleared[4] = {1, 1, 1, 1};
        f.draw(video::SColor(255, 255, 255, 255), [&] {
            f.fill(k_red, 20, 20, 100, 100);
            f.handler->read_frame_buffer(60, 479 - 60, 1, 1, px);
            f.handler->clear_frame_buffer();
            f.handler->read_frame_buffer(60, 479 - 60, 1, 1, cleared);
        });
        EXPECT_EQ(std::vector<int>(px, px + 3), rgb(255, 0, 0));
        EXPECT_EQ(std::vector<int>(cleared, cleared + 3), rgb(0, 0, 0)); // no alpha in this surface

        // Orientation 1: rotated by -90 degrees before the y mirror, the
        // movie's top left corner goes to the bottom left of the surface.
        f.draw(
            video::SColor(255, 255, 255, 255), [&] { f.fill(k_red, 20, 20, 100, 100); }, video::EOO_90);
        EXPECT_EQ(f.at(60, 60), rgb(255, 255, 255));
        EXPECT_EQ(f.at(40, 360), rgb(255, 0, 0));
    });
}

TEST(RenderPixels, BitmapFillsRampTileAndStandUpright)
{
    withHandler("movie_bitmaps", [](MovieFrame& f) {
        kxswf::matrix to_pixels;
        to_pixels.sx = to_pixels.sy = 1.f / 20.f;

        // A 256-pixel black-to-white ramp, clamped: grey 64 at pixel 64.
        std::vector<rgba> ramp;
        for (int x = 0; x < 256; ++x)
            ramp.push_back(rgba(static_cast<uint8_t>(x), static_cast<uint8_t>(x), static_cast<uint8_t>(x), 255));
        kxswf::smart_ptr<kxswf::bitmap_info> ramp_bi(bitmapOf(f.handler, 256, 1, ramp));
        f.draw(video::SColor(255, 0, 0, 255), [&] {
            f.handler->fill_style_bitmap(0, ramp_bi.get_ptr(), to_pixels, kxswf::render_handler::WRAP_CLAMP);
            const int16_t s[] = {0, 0, 5120, 0, 0, 400, 5120, 400};
            f.handler->draw_mesh_strip(s, 4);
        });
        expectNear(f.at(64, 10), rgb(64, 64, 64), 3, "ramp");

        // A repeated 2 x 2 bitmap, one texel 10 pixels: the pattern repeats
        // every 20 pixels.
        const std::vector<rgba> checker = {k_red, k_green, rgba(0, 0, 255, 255), rgba(255, 255, 255, 255)};
        kxswf::smart_ptr<kxswf::bitmap_info> tile(bitmapOf(f.handler, 2, 2, checker));
        kxswf::matrix ten;
        ten.sx = ten.sy = 1.f / 200.f;
        f.draw(video::SColor(255, 0, 0, 0), [&] {
            f.handler->fill_style_bitmap(0, tile.get_ptr(), ten, kxswf::render_handler::WRAP_REPEAT);
            const int16_t s[] = {0, 0, 1600, 0, 0, 1600, 1600, 1600};
            f.handler->draw_mesh_strip(s, 4);
        });
        for (const int x : {5, 25, 45, 65})
            EXPECT_EQ(f.at(x, 5), f.at(5, 5)) << x;
        EXPECT_EQ(f.at(45, 45), f.at(5, 5));
        EXPECT_EQ(f.at(15, 25), f.at(15, 5));
        EXPECT_NE(f.at(5, 5), f.at(15, 5));

        // draw_bitmap of the same 2 x 2 bitmap, 20 pixels a texel: the first
        // row on top.
        f.drawBitmapSquare(tile.get_ptr());
        expectSquareQuarters(f, {rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255), rgb(255, 255, 255)}, 0);
    });
}

TEST(RenderPixels, NestedMasksShowTheirOverlapThenTheOuterMask)
{
    withHandler("movie_masks", [](MovieFrame& f) {
        f.draw(video::SColor(255, 255, 255, 255), [&] {
            f.handler->begin_submit_mask();
            f.fill(k_black, 20, 20, 120, 120);
            f.handler->end_submit_mask();
            f.handler->begin_submit_mask();
            f.fill(k_black, 70, 20, 170, 120);
            f.handler->end_submit_mask();
            f.fill(k_red, 0, 0, 320, 240);
            f.handler->disable_mask();
            f.fill(k_green, 0, 130, 320, 240); // outer content below the masks
            f.fill(k_green, 0, 100, 60, 110);  // outer content, left of the overlap
            f.handler->disable_mask();
            f.fill(k_black, 200, 200, 210, 210);
        });
        EXPECT_EQ(f.at(95, 70), rgb(255, 0, 0));
        EXPECT_EQ(f.at(45, 70), rgb(255, 255, 255));
        EXPECT_EQ(f.at(145, 70), rgb(255, 255, 255));
        EXPECT_EQ(f.at(40, 105), rgb(0, 255, 0));
        EXPECT_EQ(f.at(10, 105), rgb(255, 255, 255));
        EXPECT_EQ(f.at(40, 135), rgb(255, 255, 255));
        EXPECT_EQ(f.at(205, 205), rgb(0, 0, 0));
    });
}

TEST(RenderPixels, MultiplyAndScreen)
{
    withHandler("movie_blend", [](MovieFrame& f) {
        f.draw(video::SColor(255, 255, 255, 255), [&] {
            f.handler->set_blend_mode(kxswf::blend_mode::MULTIPLY);
            f.fill(k_black, 0, 0, 100, 100);
            f.fill(k_red, 100, 0, 200, 100);
            f.handler->set_blend_mode(kxswf::blend_mode::SCREEN);
            f.fill(k_red, 0, 200, 100, 300);
            f.handler->set_blend_mode(kxswf::blend_mode::NORMAL);
            f.fill(k_green, 200, 200, 300, 300);
        });
        EXPECT_EQ(f.at(50, 50), rgb(0, 0, 0));
        EXPECT_EQ(f.at(150, 50), rgb(255, 0, 0));
        EXPECT_EQ(f.at(50, 250), rgb(255, 255, 255));
        EXPECT_EQ(f.at(250, 250), rgb(0, 255, 0));

        // Screen over black gives the colour; multiply over black stays black.
        f.draw(video::SColor(255, 0, 0, 0), [&] {
            f.handler->set_blend_mode(kxswf::blend_mode::SCREEN);
            f.fill(k_red, 0, 0, 100, 100);
            f.handler->set_blend_mode(kxswf::blend_mode::MULTIPLY);
            f.fill(k_green, 100, 0, 200, 100);
        });
        EXPECT_EQ(f.at(50, 50), rgb(255, 0, 0));
        EXPECT_EQ(f.at(150, 50), rgb(0, 0, 0));
    });
}

TEST(RenderPixels, NativeImageTagDecodesToLockablePixels)
{
    withHandler([](MovieFrame& f) {
        const std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 10, 20, 30, 40};
        kxswf::smart_ptr<kxswf::player> p = new kxswf::player;
        kxswf::movie_def_impl def(p.get_ptr(), kxswf::DO_LOAD_BITMAPS, kxswf::DO_LOAD_FONT_SHAPES);
        loadTag(f, def, swfwriter::tag(200, swfwriter::define_native_image_file(7, 2, 2, pngOf(2, 2, pixels), true)),
                kxswf::define_native_image_loader);

        ASSERT_NE(def.get_bitmap_character(7), nullptr);
        kxswf::bitmap_info* bi = def.get_bitmap_character(7)->get_bitmap_info();
        // The pixels as the engine's A8R8G8B8 words.
        const unsigned char* locked = bi->lock();
        ASSERT_NE(locked, nullptr);
        std::vector<uint32_t> words(4);
        std::memcpy(words.data(), locked, 16);
        EXPECT_EQ(words, (std::vector<uint32_t>{0xFFFF0000u, 0x8000FF00u, 0xFF0000FFu, 0x280A141Eu}));
        bi->unlock();
        EXPECT_EQ(bi->get_width(), 2);
    });
}

// A lossless bitmap tag (ARGB words in the file) is drawn in its own colours.
TEST(RenderPixels, LosslessBitmapTagShowsItsColours)
{
    withHandler("movie_lossless", [](MovieFrame& f) {
        const std::vector<uint32_t> argb = {0xFFE01810u, 0xFF10D020u, 0xFF2010E0u, 0xFFF0C828u};
        kxswf::smart_ptr<kxswf::player> p = new kxswf::player;
        kxswf::movie_def_impl def(p.get_ptr(), kxswf::DO_LOAD_BITMAPS, kxswf::DO_LOAD_FONT_SHAPES);
        loadTag(f, def, swfwriter::tag(36, swfwriter::define_bits_lossless(9, 36, 2, 2, argb)),
                kxswf::define_bits_lossless_2_loader);
        ASSERT_NE(def.get_bitmap_character(9), nullptr);
        kxswf::bitmap_info* bi = def.get_bitmap_character(9)->get_bitmap_info();

        f.drawBitmapSquare(bi);
        expectSquareQuarters(
            f, {rgb(0xE0, 0x18, 0x10), rgb(0x10, 0xD0, 0x20), rgb(0x20, 0x10, 0xE0), rgb(0xF0, 0xC8, 0x28)}, 2);
    });
}

// A red square on the left over the stage colour: the movie's own colour, or
// white for a movie that sets none.
TEST(RenderPixels, MovieRunnerWritesTheFrameAsPng)
{
    const std::string dir = failurePath("swfrun");
    for (const bool has_background : {true, false}) {
        swfwriter::Movie m;
        m.frame = swfwriter::Rect{0, 2000, 0, 1000}; // 100 x 50 pixels
        if (has_background)
            m.add(9, swfwriter::set_background_color(swfwriter::Rgba{0, 0, 255, 255}));
        m.add(2,
              swfwriter::define_shape_rect(1, 2, swfwriter::Rect{0, 1000, 0, 1000}, swfwriter::Rgba{255, 0, 0, 255}));
        m.add(4, swfwriter::place_object(1, 1, swfwriter::Matrix{}));
        m.show_frame();
        m.end();
        const std::string movie = dir + ".swf", png = dir + ".out.png";
        {
            const std::vector<uint8_t> bytes = m.fws();
            FILE* f = std::fopen(movie.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        const std::string cmd = std::string(SWFRUN_TOOL) + " --frames 1 --png " + png + " " + movie + " 2>/dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        Frame out;
        ASSERT_TRUE(readPng(png, out));
        EXPECT_EQ(out.Width, 100);
        EXPECT_EQ(out.Height, 50);
        const unsigned char* left = out.at(25, 25);
        const unsigned char* right = out.at(75, 25);
        EXPECT_EQ((std::vector<int>{left[0], left[1], left[2], left[3]}), (std::vector<int>{255, 0, 0, 255}));
        EXPECT_EQ((std::vector<int>{right[0], right[1], right[2], right[3]}),
                  has_background ? (std::vector<int>{0, 0, 255, 255}) : (std::vector<int>{255, 255, 255, 255}))
            << (has_background ? "with" : "without") << " a background tag";
    }
}
