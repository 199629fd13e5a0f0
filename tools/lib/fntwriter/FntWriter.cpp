#include "FntWriter.h"

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace fnt
{
namespace
{
void put32(Bytes& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void put16(Bytes& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}
} // namespace

Bytes encode_runs(const std::vector<uint32_t>& pixels)
{
    Bytes out;
    size_t i = 0;
    while (i < pixels.size()) {
        size_t same = 1;
        while (i + same < pixels.size() && same < 128 && pixels[i + same] == pixels[i])
            ++same;
        if (same >= 2) {
            out.push_back(static_cast<uint8_t>(0x80 | (same - 1)));
            put32(out, pixels[i]);
            i += same;
            continue;
        }
        size_t single = 1;
        while (i + single < pixels.size() && single < 128 &&
               !(i + single + 1 < pixels.size() && pixels[i + single] == pixels[i + single + 1]))
            ++single;
        out.push_back(static_cast<uint8_t>(single - 1));
        for (size_t k = 0; k < single; ++k)
            put32(out, pixels[i + k]);
        i += single;
    }
    return out;
}

Bytes encode_record(const Glyph& g)
{
    Bytes r;
    if (!g.present)
        return r;
    put16(r, g.origin);
    put16(r, g.last);
    const Bytes runs = encode_runs(g.pixels);
    r.insert(r.end(), runs.begin(), runs.end());
    return r;
}

Bytes encode_head(const Font& font, const std::vector<uint32_t>& record_sizes)
{
    const uint32_t n = static_cast<uint32_t>(record_sizes.size());
    Bytes out;
    put32(out, 0x51464E54); // "QFNT"
    put32(out, 1);
    put32(out, 0);
    put32(out, n);
    put32(out, static_cast<uint32_t>(font.width));
    put32(out, static_cast<uint32_t>(font.height));
    put32(out, static_cast<uint32_t>(font.ascent));
    put32(out, font.height_value);
    put32(out, static_cast<uint32_t>(font.spacing));
    put32(out, font.first_code);
    uint32_t offset = static_cast<uint32_t>(out.size() + 4 * (n + 1));
    for (uint32_t size : record_sizes) {
        put32(out, offset);
        offset += size;
    }
    put32(out, offset);
    return out;
}

Bytes encode(const Font& font)
{
    std::vector<Bytes> records;
    std::vector<uint32_t> sizes;
    for (const Glyph& g : font.glyphs) {
        records.push_back(encode_record(g));
        sizes.push_back(static_cast<uint32_t>(records.back().size()));
    }
    Bytes out = encode_head(font, sizes);
    for (const Bytes& r : records)
        out.insert(out.end(), r.begin(), r.end());
    return out;
}

bool render_face(const std::string& face_path, int pixel_size, uint32_t first, uint32_t last,
                 const std::vector<uint32_t>& colors, Font& header, const RecordSink& sink, std::string& error)
{
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        error = "cannot start FreeType";
        return false;
    }
    FT_Face face = nullptr;
    if (const FT_Error failed = FT_New_Face(lib, face_path.c_str(), 0, &face)) {
        FT_Done_FreeType(lib);
        // A file FreeType could open, but of no kind of face it reads, is
        // told from one it could not open at all.
        error = "cannot read face " + face_path + ": " +
                (failed == FT_Err_Unknown_File_Format ? std::string("it is no font face FreeType reads")
                 : failed == FT_Err_Cannot_Open_Resource || failed == FT_Err_Cannot_Open_Stream
                     ? std::string("FreeType cannot open it")
                     : "FreeType refuses it (error " + std::to_string(failed) + ")");
        return false;
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size < 1 ? 1 : pixel_size));
    const int ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    const int descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);

    // First pass: the cell that holds every glyph with its pen column.
    int left_pad = 0;
    int width = 1;
    int top = ascent;
    int bottom = descent;
    for (uint32_t c = first; c <= last; ++c) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0)
            continue;
        const FT_GlyphSlot s = face->glyph;
        left_pad = std::max(left_pad, -s->bitmap_left);
        top = std::max(top, s->bitmap_top);
        bottom = std::max(bottom, static_cast<int>(s->bitmap.rows) - s->bitmap_top);
    }
    for (uint32_t c = first; c <= last; ++c) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0)
            continue;
        const FT_GlyphSlot s = face->glyph;
        const int advance = static_cast<int>((s->advance.x + 63) >> 6);
        width = std::max(width, left_pad + s->bitmap_left + static_cast<int>(s->bitmap.width));
        width = std::max(width, left_pad + advance);
    }
    header = Font();
    header.width = width;
    header.height = top + bottom;
    header.ascent = top;
    header.height_value = static_cast<uint32_t>(pixel_size);
    header.first_code = first;
    if (header.width > MAX_CELL_SIDE || header.height > MAX_CELL_SIDE) {
        FT_Done_Face(face);
        FT_Done_FreeType(lib);
        error = "the cell that holds every glyph of " + face_path + " from code " + std::to_string(first) + " to " +
                std::to_string(last) + " at " + std::to_string(pixel_size) + " pixels is " +
                std::to_string(header.width) + " x " + std::to_string(header.height) +
                " pixels: the movie player reads cells of at most " + std::to_string(MAX_CELL_SIDE) + " x " +
                std::to_string(MAX_CELL_SIDE);
        return false;
    }
    size_t color_index = 0;
    bool ok = true;
    Glyph g;
    for (uint32_t c = first; ok && c <= last; ++c) {
        g.present = false;
        if (FT_Get_Char_Index(face, c) != 0 && FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) == 0) {
            const FT_GlyphSlot s = face->glyph;
            const uint32_t rgb = colors.empty() ? 0xFFFFFF : colors[color_index++ % colors.size()] & 0xFFFFFF;
            const int advance = static_cast<int>((s->advance.x + 63) >> 6);
            g.present = true;
            g.origin = static_cast<uint16_t>(left_pad);
            g.last = static_cast<uint16_t>(left_pad + std::max(advance, 1) - 1);
            g.pixels.assign(static_cast<size_t>(header.width) * static_cast<size_t>(header.height), rgb);
            for (unsigned int row = 0; row < s->bitmap.rows; ++row) {
                const int y = top - s->bitmap_top + static_cast<int>(row);
                for (unsigned int col = 0; col < s->bitmap.width; ++col) {
                    const int x = left_pad + s->bitmap_left + static_cast<int>(col);
                    if (x < 0 || y < 0 || x >= header.width || y >= header.height)
                        continue;
                    const uint8_t cover = s->bitmap.buffer[row * s->bitmap.pitch + col];
                    g.pixels[static_cast<size_t>(y) * header.width + x] = static_cast<uint32_t>(cover) << 24 | rgb;
                }
            }
        }
        ok = sink(encode_record(g), error);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return ok;
}
} // namespace fnt
