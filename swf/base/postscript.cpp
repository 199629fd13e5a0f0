/*
 * Emits PostScript text to a kx_file as the drawing calls arrive, with no drawing kept in memory.
 * The constructor writes short operator names that the later calls use, and opens page 1. Drawing
 * calls pass their points to update, which widens the bounding box and marks the page as used;
 * clear relies on that mark. The destructor closes the last page and writes the totals, so the
 * file must outlive this object.
 */
#include "postscript.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "kx_file.h"
#include "vdrTypes.h"

namespace kxswf
{
postscript::postscript(kx_file* out, const char* title, bool encapsulated)
    : m_out(out), m_page_count(0), m_x0(1000.0f), m_x1(0.0f), m_y0(1000.0f), m_y1(0.0f), m_empty(true),
      m_anything_drawn(false)
{
    if (encapsulated)
        m_out->printf("%%!PS-Adobe-2.0 EPSF-1.2\n");
    else
        m_out->printf("%%!PS-Adobe 3.0\n");
    m_out->printf("%%%%Title: %s\n", title ? title : "no title");
    // The "(atend)" entries defer the page count and the bounding box to the trailer, since
    // neither is known yet. In these formats %%%% prints as %%.
    m_out->printf("%%%%Creator: postscript from kx-testbed\n"
                  "%%%%CreationDate: 1 1 2001\n"
                  "%%%%Pages: (atend)\n"
                  "%%%%BoundingBox: (atend)\n"
                  "%%%%EndComments\n"
                  "%%%%BeginProcSet: postscript\n"
                  "/s { stroke } bind def\n"
                  "/f { fill } bind def\n"
                  "/m { moveto } bind def\n"
                  "/l { lineto } bind def\n"
                  "/L { moveto lineto stroke } bind def\n"
                  "/t { show } bind def\n"
                  "/o { 0 360 arc stroke } bind def\n"
                  "/O { 0 360 arc fill } bind def\n"
                  "/p { 3 0 360 arc fill } bind def\n"
                  "/F { findfont exch scalefont setfont } bind def\n"
                  "/LS { 0 setdash } bind def\n"
                  "/LW { setlinewidth } bind def\n"
                  "%%%%EndProcSet: postscript\n"
                  "%%%%EndProlog\n"
                  "%%%%BeginSetup\n"
                  "0 setlinewidth\n"
                  "1 setlinejoin\n"
                  "1 setlinecap\n"
                  "10 /Times-Roman F\n"
                  "%%%%EndSetup\n"
                  "\n"
                  "%%%%Page: 1 1\n");
}

postscript::~postscript()
{
    // The leading stroke paints a path that moveto and lineto may have left open. m_page_count
    // holds finished pages, so the page still open adds one.
    m_out->printf("stroke\nshowpage\n%%%%Trailer\n%%%%Pages: %d %d\n%%%%BoundingBox: %d %d %d %d\n%%%%EOF\n",
                  m_page_count + 1, m_page_count + 1, vdr::core::sat_cast<int>(m_x0), vdr::core::sat_cast<int>(m_y0),
                  vdr::core::sat_cast<int>(m_x1), vdr::core::sat_cast<int>(m_y1));
}

void postscript::clear()
{
    if (m_empty)
        return;
    ++m_page_count;
    m_out->printf("showpage\n%%%%Page: %d %d\n", m_page_count + 1, m_page_count + 1);
    // The bounding box is not reset here: it covers the drawings of all pages.
    m_empty = true;
}

void postscript::update(float x, float y)
{
    // The first point sets the box, so that drawings far from the starting
    // box (0..1000) get their own bounds.
    if (!m_anything_drawn) {
        // Bounds are rounded outward to whole units: a first point at x = 12.3 gives 12 to 13, and
        // a later 12.7 changes nothing.
        m_x0 = std::floor(x);
        m_x1 = std::ceil(x);
        m_y0 = std::floor(y);
        m_y1 = std::ceil(y);
        m_anything_drawn = true;
    }
    if (x < m_x0)
        m_x0 = std::floor(x);
    if (x > m_x1)
        m_x1 = std::ceil(x);
    if (y < m_y0)
        m_y0 = std::floor(y);
    if (y > m_y1)
        m_y1 = std::ceil(y);
    m_empty = false;
}

void postscript::line(float x0, float y0, float x1, float y1)
{
    // The end point is printed first because L runs moveto before lineto, and moveto takes the
    // topmost pair, here x0 y0.
    m_out->printf("%f %f %f %f L\n", x1, y1, x0, y0);
    update(x0, y0);
    update(x1, y1);
}

void postscript::moveto(float x, float y)
{
    m_out->printf("%f %f m\n", x, y);
    // A bare moveto counts as drawing too, so clear will then end the page.
    update(x, y);
}

void postscript::lineto(float x, float y)
{
    m_out->printf("%f %f l\n", x, y);
    update(x, y);
}

void postscript::dot(float x, float y)
{
    m_out->printf("%f %f p\n", x, y);
    update(x, y);
}

void postscript::box(float x0, float x1, float y0, float y1)
{
    // The arguments are two x values and then two y values, not corner pairs: box(0, 10, 0, 5)
    // runs through (0,0), (10,0), (10,5) and (0,5). PostScript's fill closes the path by itself.
    m_out->printf("%f %f m %f %f l %f %f l %f %f l f\n", x0, y0, x1, y0, x1, y1, x0, y1);
    update(x0, y0);
    update(x1, y1);
}

void postscript::rectangle(float x0, float x1, float y0, float y1)
{
    // Returns to the first corner explicitly, because stroke, unlike fill, would leave the fourth
    // side out.
    m_out->printf("%f %f m %f %f l %f %f l %f %f l %f %f l s\n", x0, y0, x1, y0, x1, y1, x0, y1, x0, y0);
    update(x0, y0);
    update(x1, y1);
}

void postscript::disk(float x, float y, float radius)
{
    m_out->printf("%f %f %f O\n", x, y, radius);
    // Two opposite corners of the enclosing square are enough to extend the box.
    update(x - radius, y - radius);
    update(x + radius, y + radius);
}

void postscript::circle(float x, float y, float radius)
{
    m_out->printf("%f %f %f o\n", x, y, radius);
    update(x - radius, y - radius);
    update(x + radius, y + radius);
}

void postscript::printf(float x, float y, const char* format, ...)
{
    char text[1000];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);

    // A PostScript string literal: parentheses and backslashes are escaped so
    // that any text stays inside it.
    char escaped[2 * sizeof(text)];
    int32_t n = 0;
    for (const char* c = text; *c; ++c) {
        // For example, f(x) becomes f\(x\).
        if (*c == '(' || *c == ')' || *c == '\\')
            escaped[n++] = '\\';
        escaped[n++] = *c;
    }
    escaped[n] = '\0';
    // The text goes in through %s, so percent signs left in it are not read as formats again.
    m_out->printf("%f %f m (%s) t\n", x, y, escaped);
    update(x, y);
    // The box grows by a fixed 100 by 10 units, whatever the text's length or font.
    update(x + 100, y + 10);
}

void postscript::font(const char* name, float size)
{
    // F finds the font by the name on top of the stack, then swaps the size up for scalefont. This
    // only changes state, so it does not mark the page as used.
    m_out->printf("%f /%s F\n", size, name);
}

void postscript::fill()
{
    // Paints the path built by moveto and lineto and clears it, as PostScript's fill does.
    m_out->printf("f\n");
}

void postscript::linewidth(float width)
{
    m_out->printf("%f LW\n", width);
}

void postscript::gray(float level)
{
    // In PostScript 0 is black and 1 is white.
    m_out->printf("%f setgray\n", level);
}

void postscript::rgbcolor(float r, float g, float b)
{
    m_out->printf("%f %f %f setrgbcolor\n", r, g, b);
}

void postscript::black()
{
    rgbcolor(0, 0, 0);
}

void postscript::comment(const char* text)
{
    // The percent sign covers a single line, so the text must contain no line break.
    m_out->printf("%% %s\n", text);
}
} // namespace kxswf
