// Writer of the movie player's bitmap-font files (".fnt"): a big-endian
// header, an offset table and run-length coded 32-bit ARGB cells.
#ifndef QBX_FNT_WRITER_H_INCLUDED
#define QBX_FNT_WRITER_H_INCLUDED

#include <cstdint>
#include <functional>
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

//! The largest side of a cell the movie player reads
//! (kxswf::default_bitmap_font_entity::MAX_CELL_SIDE).
constexpr int MAX_CELL_SIDE = 2048;

//! The run-length coding of one cell: runs of a repeated pixel and
//! stretches of single pixels, at most 128 pixels per control byte.
Bytes encode_runs(const std::vector<uint32_t>& pixels);
//! One glyph's record: its pen columns and its coded cell; empty for a code
//! without a glyph.
Bytes encode_record(const Glyph& glyph);
//! The header and offset table of a font whose records, in code order, have
//! these sizes (the font's glyphs are not read).
Bytes encode_head(const Font& font, const std::vector<uint32_t>& record_sizes);
//! The whole file.
Bytes encode(const Font& font);

//! Takes the records of a font being rendered, in code order; false (with
//! a message) stops the rendering.
using RecordSink = std::function<bool(const Bytes& record, std::string& error)>;

//! Renders the codes first..last of a TrueType face at a pixel size with
//! FreeType: each glyph's coverage becomes the alpha of its cell's colour,
//! the colours taken in turn from the list (0xRRGGBB). The header's fields go
//! into header (its glyphs left empty); each glyph's record goes to the sink
//! as soon as it is made, so that no more than one cell is held at a time.
//! False with a message when the face cannot be opened, when the cell that
//! holds every glyph is wider or higher than the player reads, or when the
//! sink stops.
bool render_face(const std::string& face_path, int pixel_size, uint32_t first, uint32_t last,
                 const std::vector<uint32_t>& colors, Font& header, const RecordSink& sink, std::string& error);
} // namespace fnt

#endif
