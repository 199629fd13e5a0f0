/*
 * Checks the text and the bounding box that postscript writes for small drawings. Most tests hand
 * a drawing function to document(), which runs it on a memory file and returns what was written;
 * trailer_box() then picks the box out of that text. No test asks for the trailer: it is written
 * when the postscript object is destroyed, so the output is read only after that object's scope
 * has ended. The last test draws into a real file and lets Ghostscript measure the same shapes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "kx_file.h"
#include "postscript.h"
#include "TestAppFolder.h"
#include "shell_command.h"

using kxswf::kx_file;
using kxswf::postscript;

namespace
{
std::string contents(kx_file* f)
{
    // The position after the last write serves as the length, so nothing may move it before this
    // call.
    const int32_t n = f->tell();
    std::string s(static_cast<size_t>(n), '\0');
    f->set_position(0);
    f->read_bytes(&s[0], n);
    return s;
}

// The document that a drawing function produces between header and trailer.
template <class F>
std::string document(F draw, bool encapsulated = false, const char* title = "t")
{
    kx_file out(kx_file::memory_buffer);
    {
        postscript ps(&out, title, encapsulated);
        draw(ps);
    }
    return contents(&out);
}

std::string trailer_box(const std::string& doc)
{
    // The last match is taken, so a box named earlier in the document is passed over. 15 is the
    // length of the marker: "%%BoundingBox: 0 0 5 5" gives "0 0 5 5".
    const size_t at = doc.rfind("%%BoundingBox: ");
    return at == std::string::npos ? "" : doc.substr(at + 15, doc.find('\n', at) - at - 15);
}

bool contains(const std::string& doc, const std::string& text)
{
    return doc.find(text) != std::string::npos;
}
} // namespace

TEST(PostScript, HeaderAndEmptyDocument)
{
    const std::string doc = document([](postscript&) {}, false, nullptr);
    EXPECT_EQ(doc.find("%!PS-Adobe 3.0\n%%Title: no title\n%%Creator: postscript from kx-testbed\n"), 0u);
    EXPECT_TRUE(contains(doc, "/p { 3 0 360 arc fill } bind def\n"));
    EXPECT_TRUE(contains(doc, "10 /Times-Roman F\n%%EndSetup\n\n%%Page: 1 1\n"));
    // A box that nothing has widened is written inside out, minimum 1000 and maximum 0. Even an
    // empty document closes its one page with showpage.
    const std::string tail = "stroke\nshowpage\n%%Trailer\n%%Pages: 1 1\n%%BoundingBox: 1000 1000 0 0\n%%EOF\n";
    ASSERT_GE(doc.size(), tail.size());
    EXPECT_EQ(doc.substr(doc.size() - tail.size()), tail);
    EXPECT_EQ(document([](postscript&) {}, true, "plot").find("%!PS-Adobe-2.0 EPSF-1.2\n%%Title: plot\n"), 0u);
}

TEST(PostScript, DrawingCommandsAndBoundingBox)
{
    const struct
    {
        const char* name;
        void (*draw)(postscript&);
        const char* output;
        // Minima are rounded down and maxima up: the disk at (10.5, 20.5) with radius 2 spans 8.5
        // to 12.5 and 18.5 to 22.5, hence 8 18 13 23. Both text cases count as 100 wide and 10
        // high, though their strings differ in length.
        const char* box;
    } cases[] = {
        {"line, second point first", [](postscript& p) { p.line(0, 0, 5, 5); },
         "5.000000 5.000000 0.000000 0.000000 L\n", "0 0 5 5"},
        {"disk", [](postscript& p) { p.disk(10.5f, 20.5f, 2); }, "10.500000 20.500000 2.000000 O\n", "8 18 13 23"},
        {"circle", [](postscript& p) { p.circle(0, 0, 1.5f); }, "0.000000 0.000000 1.500000 o\n", "-2 -2 2 2"},
        {"box", [](postscript& p) { p.box(1, 3, 2, 4); },
         "1.000000 2.000000 m 3.000000 2.000000 l 3.000000 4.000000 l 1.000000 4.000000 l f\n", "1 2 3 4"},
        {"rectangle", [](postscript& p) { p.rectangle(1, 3, 2, 4); },
         "1.000000 2.000000 m 3.000000 2.000000 l 3.000000 4.000000 l 1.000000 4.000000 l 1.000000 2.000000 l s\n",
         "1 2 3 4"},
        {"dot", [](postscript& p) { p.dot(7, 8); }, "7.000000 8.000000 p\n", "7 8 7 8"},
        {"moveto lineto",
         [](postscript& p) {
             p.moveto(1, 1);
             p.lineto(2.5f, -1.5f);
         },
         "1.000000 1.000000 m\n2.500000 -1.500000 l\n", "1 -2 3 1"},
        {"text", [](postscript& p) { p.printf(10, 20, "n=%d", 4); }, "10.000000 20.000000 m (n=4) t\n", "10 20 110 30"},
        {"text with parentheses", [](postscript& p) { p.printf(0, 0, "%s", "a) (b\\"); },
         "0.000000 0.000000 m (a\\) \\(b\\\\) t\n", "0 0 100 10"},
        {"far from the origin", [](postscript& p) { p.line(2000, 3000, 2500, 3100.5f); }, " L\n",
         "2000 3000 2500 3101"},
        {"state only",
         [](postscript& p) {
             p.font("Helvetica", 12);
             p.linewidth(2);
             p.gray(0.5f);
             p.black();
             p.fill();
             p.comment("x");
         },
         "12.000000 /Helvetica F\n2.000000 LW\n0.500000 setgray\n0.000000 0.000000 0.000000 setrgbcolor\nf\n% x\n",
         "1000 1000 0 0"},
    };
    for (const auto& c : cases) {
        // A new document for each case, so no box carries over. The line beyond 2000 shows that
        // the starting minimum of 1000 does not linger.
        const std::string doc = document(c.draw);
        EXPECT_TRUE(contains(doc, std::string("%%Page: 1 1\n") + c.output) || contains(doc, c.output)) << c.name;
        EXPECT_EQ(trailer_box(doc), c.box) << c.name;
    }
}

TEST(PostScript, PagesCountOnlyWhenSomethingWasDrawn)
{
    const std::string doc = document([](postscript& p) {
        // Nothing has been drawn yet, so this starts no page; nor does the second of the two calls
        // in a row below.
        p.clear();
        p.dot(1, 1);
        p.clear();
        p.clear();
        p.dot(2, 2);
    });
    // The first break to page 2 is also the last break to any page, so there is just one.
    EXPECT_EQ(doc.find("showpage\n%%Page: 2 2\n"), doc.rfind("showpage\n%%Page:"));
    EXPECT_TRUE(contains(doc, "%%Pages: 2 2\n"));
}

TEST(PostScript, GhostscriptFindsTheSameBoundingBox)
{
    if (!have_program("gs"))
        GTEST_SKIP() << "Ghostscript is not installed";
    TestAppFolder dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.path("drawing.ps");
    {
        std::FILE* fp = std::fopen(path.c_str(), "wb");
        ASSERT_NE(fp, nullptr);
        kx_file out(fp, true);
        // Declared after out and therefore destroyed before it, while the trailer can still be
        // written.
        postscript ps(&out, "bbox check", true);
        // Both x values come before the y values: this box spans 100 to 180 across and 150 to 260
        // up. It sets the lowest y; the disks set the largest x, 300 + 40, and the largest y, 500
        // + 25.
        ps.box(100, 180, 150, 260);
        ps.disk(300, 200, 40);
        ps.rgbcolor(0.2f, 0.4f, 0.8f);
        ps.box(60, 90, 400, 430);
        ps.black();
        ps.disk(250, 500, 25);
    }
    const std::string written = dir.read("drawing.ps");
    int wx0 = 0, wy0 = 0, wx1 = 0, wy1 = 0;
    ASSERT_EQ(std::sscanf(trailer_box(written).c_str(), "%d %d %d %d", &wx0, &wy0, &wx1, &wy1), 4);
    EXPECT_EQ(trailer_box(written), "60 150 340 525");

    std::string out;
    // The bbox device reports on stderr, hence the redirection into the captured output.
    ASSERT_TRUE(run_command("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=bbox '" + path + "' 2>&1", &out)) << out;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const size_t at = out.find("%%BoundingBox: ");
    ASSERT_NE(at, std::string::npos) << out;
    // In a scanf format, %%%% matches two percent signs.
    ASSERT_EQ(std::sscanf(out.c_str() + at, "%%%%BoundingBox: %d %d %d %d", &x0, &y0, &x1, &y1), 4) << out;
    // One unit of slack: the trailer rounds the shapes' extents outwards, while Ghostscript
    // measures the painted marks.
    EXPECT_NEAR(x0, wx0, 1);
    EXPECT_NEAR(y0, wy0, 1);
    EXPECT_NEAR(x1, wx1, 1);
    EXPECT_NEAR(y1, wy1, 1);
}
