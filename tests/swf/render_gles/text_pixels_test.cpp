// Text fields drawn through the movie runner and the engine's render handler
// under Xvfb: glyphs come from the FreeType atlas the runner makes for the
// handler, stand upright, stop at the field's text width and take the colour
// of their HTML markup.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <string>
#include <vector>

#include "../../engine/gles/GlesPixelSupport.h"
#include "lib/swfwriter/SwfWriter.h"

using namespace glpix;

namespace
{
using swfwriter::Actions;
using P = Actions::Push;

// this.createTextField("t", 1, 10, 10, 380, 100); t._xscale = t._yscale =
// 400; then the field's text (or HTML text) and a trace of its textWidth.
std::vector<uint8_t> field_movie(const std::string& text, bool html)
{
    Actions a;
    a.push({P::integer(100), P::integer(380), P::integer(10), P::integer(10), P::integer(1), P::str("t"), P::integer(6),
            P::str("this")})
        .op(0x1c)
        .push({P::str("createTextField")})
        .op(0x52)
        .op(0x17);
    if (html)
        a.push({P::str("t")}).op(0x1c).push({P::str("html"), P::boolean(true)}).op(0x4f);
    a.push({P::str("t")}).op(0x1c).push({P::str(html ? "htmlText" : "text"), P::str(text)}).op(0x4f);
    for (const char* scale : {"_xscale", "_yscale"})
        a.push({P::str("t")}).op(0x1c).push({P::str(scale), P::integer(400)}).op(0x4f);
    a.push({P::str("t")}).op(0x1c).push({P::str("textWidth")}).op(0x4e).trace();
    swfwriter::Movie m;
    m.frame = swfwriter::Rect{0, 8000, 0, 2400}; // 400 x 120 pixels
    m.add(9, swfwriter::set_background_color(swfwriter::Rgba{255, 255, 255, 255}));
    m.add(12, swfwriter::do_action(a.end()));
    m.show_frame();
    m.end();
    return m.fws();
}

struct run_output
{
    Frame frame;
    double text_width = 0; // in the field's own pixels
};

bool run_runner(const std::string& name, const std::vector<uint8_t>& movie, run_output& out)
{
    const std::string base = failurePath(name + "-run");
    const std::string swf = base + ".swf", png = base + ".out.png", trace = base + ".trace";
    FILE* f = std::fopen(swf.c_str(), "wb");
    if (!f)
        return false;
    std::fwrite(movie.data(), 1, movie.size(), f);
    std::fclose(f);
    const std::string cmd = std::string(SWFRUN_TOOL) + " --frames 1 --trace --png " + png + " " + swf + " >" + trace +
                            " 2>" + base + ".err";
    if (std::system(cmd.c_str()) != 0 || !readPng(png, out.frame))
        return false;
    FILE* t = std::fopen(trace.c_str(), "r");
    if (!t)
        return false;
    const bool read = std::fscanf(t, "%lf", &out.text_width) == 1;
    std::fclose(t);
    return read;
}

// Whether the pixel is ink: far from the white stage.
bool ink(const Frame& f, int x, int y)
{
    const unsigned char* p = f.at(x, y);
    return p[0] + p[1] + p[2] < 3 * 160;
}

struct ink_box
{
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool empty() const { return x1 < 0; }
};

// The box of the ink inside the field, past its border (x and y from 14).
ink_box ink_in(const Frame& f, int x_from, int x_to)
{
    ink_box b;
    for (int y = 14; y < f.Height; ++y)
        for (int x = x_from; x < x_to && x < f.Width; ++x)
            if (ink(f, x, y)) {
                b.x0 = std::min(b.x0, x);
                b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y);
                b.y1 = std::max(b.y1, y);
            }
    return b;
}

// The ink of the rows y0 to y1 - 1 within x0 to x1.
int ink_in_rows(const Frame& f, int y0, int y1, int x0, int x1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x <= x1; ++x)
            n += ink(f, x, y);
    return n;
}

// Ink in the upper and lower halves of the box.
std::pair<int, int> halves(const Frame& f, const ink_box& b)
{
    const int mid = (b.y0 + b.y1 + 1) / 2;
    return {ink_in_rows(f, b.y0, mid, b.x0, b.x1), ink_in_rows(f, mid, b.y1 + 1, b.x0, b.x1)};
}

TEST(TextPixels, FieldGlyphsStandUprightAndStopAtTheTextWidth)
{
    run_output r;
    ASSERT_TRUE(run_runner("field_tl", field_movie("TL", false), r));
    ASSERT_EQ(r.frame.Width, 400);
    ASSERT_GT(r.text_width, 0.0);
    // Glyphs start at the 2-pixel gutter of the field at (10, 10), scaled 4x.
    const int right = 10 + static_cast<int>(4.0 * (2.0 + r.text_width)) + 2;
    const ink_box all = ink_in(r.frame, 14, r.frame.Width);
    ASSERT_FALSE(all.empty()) << "no text drawn";
    EXPECT_LE(all.x1, right) << "ink right of the text width";

    // The T's bar makes its upper half the heavier one, the L's bar its lower.
    const int mid = (all.x0 + all.x1) / 2;
    const ink_box t = ink_in(r.frame, all.x0, mid);
    const ink_box l = ink_in(r.frame, mid, all.x1 + 1);
    ASSERT_FALSE(t.empty());
    ASSERT_FALSE(l.empty());
    EXPECT_GT(halves(r.frame, t).first, halves(r.frame, t).second) << "T upside down";
    EXPECT_LT(halves(r.frame, l).first, halves(r.frame, l).second) << "L upside down";
    expectMatchesReference(r.frame, "field_tl", 3, "swf_text");
}

TEST(TextPixels, HtmlFontColourDrawsTheGlyphsRed)
{
    run_output r;
    ASSERT_TRUE(run_runner("field_red", field_movie("<font color='#FF0000'>TL</font>", true), r));
    int red = 0, dark = 0;
    for (int y = 14; y < r.frame.Height; ++y)
        for (int x = 14; x < r.frame.Width; ++x) {
            const unsigned char* p = r.frame.at(x, y);
            red += p[0] > 200 && p[1] < 60 && p[2] < 60;
            dark += p[0] < 60 && p[1] < 60 && p[2] < 60;
        }
    EXPECT_GT(red, 40);
    EXPECT_EQ(dark, 0);
    expectMatchesReference(r.frame, "field_red", 3, "swf_text");
}
} // namespace
