// Writer of the movie player's bitmap-font files (".fnt"): a big-endian
// header, an offset table and run-length coded 32-bit ARGB cells.
#ifndef QBX_FNT_WRITER_H_INCLUDED
#define QBX_FNT_WRITER_H_INCLUDED

#include <cstdint>
#include <string>
#include <vector>

namespace fnt
{
typedef std::vector<uint8_t> Bytes;

struct Glyph
{
    bool present = false;
    //! Column of the cell where the pen stands, and the last column the
    //! advance covers (advance = spacing + 1 + last - origin pixels).
    uint16_t origin = 0;
    uint16_t last = 0;
    //! width x height ARGB pixels, row by row from the top.
    std::vector<uint32_t> pixels;
};

struct Font
{
    int width = 0;
    int height = 0;
    int ascent = 0;
    uint32_t height_value = 0;
    int32_t spacing = 0;
    uint32_t first_code = 0;
    std::vector<Glyph> glyphs;
};

//! The run-length coding of one cell: runs of a repeated pixel and
//! stretches of single pixels, at most 128 pixels per control byte.
Bytes encode_runs(const std::vector<uint32_t>& pixels);
//! The whole file.
Bytes encode(const Font& font);

//! Renders the codes first..last of a TrueType face at a pixel size with
//! FreeType: each glyph's coverage becomes the alpha of its cell's colour,
//! the colours taken in turn from the list (0xRRGGBB). False with a message
//! when the face cannot be opened.
bool from_face(const std::string& face_path, int pixel_size, uint32_t first, uint32_t last,
               const std::vector<uint32_t>& colors, Font& out, std::string& error);
} // namespace fnt

#endif
