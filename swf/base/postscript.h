#ifndef KXSWF_POSTSCRIPT_H_INCLUDED
#define KXSWF_POSTSCRIPT_H_INCLUDED

#include <cstdint>

namespace kxswf
{
class kx_file;

//! Writes line drawings as a PostScript (or Encapsulated PostScript) document,
//! keeping the bounding box of everything drawn for the trailer. The header is
//! written on construction, the trailer on destruction.
class postscript
{
public:
    //! The file is not owned; a null title reads "no title".
    postscript(kx_file* out, const char* title, bool encapsulated);
    ~postscript();

    //! Ends the current page and starts the next; nothing on an empty page.
    void clear();

    void line(float x0, float y0, float x1, float y1);
    void moveto(float x, float y);
    void lineto(float x, float y);
    //! A filled dot of radius 3.
    void dot(float x, float y);
    //! Filled.
    void box(float x0, float x1, float y0, float y1);
    //! Stroked.
    void rectangle(float x0, float x1, float y0, float y1);
    void disk(float x, float y, float radius);
    void circle(float x, float y, float radius);
    //! Formatted text (at most 999 characters) shown at (x, y).
    void printf(float x, float y, const char* format, ...) __attribute__((format(printf, 4, 5)));

    void font(const char* name, float size);
    void fill();
    void linewidth(float width);
    void gray(float level);
    void rgbcolor(float r, float g, float b);
    void black();
    void comment(const char* text);

    //! Extends the bounding box to the point.
    void update(float x, float y);

private:
    postscript(const postscript&) = delete;
    postscript& operator=(const postscript&) = delete;

    kx_file* m_out;
    int32_t m_page_count;
    float m_x0, m_x1, m_y0, m_y1;
    bool m_empty;
    bool m_anything_drawn;
};
} // namespace kxswf

#endif
