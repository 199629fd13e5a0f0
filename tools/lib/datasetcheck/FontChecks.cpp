// The data set's fonts: a TrueType face whole and rendering through FreeType,
// a bitmap font whole through the player's reader.
#include "FileChecks.h"

#include "text/kxswf_bitmapfont.h"
#include "vdrByteOrder.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace datacheck
{
namespace
{
// A TrueType or OpenType file's tables all lie inside it: FreeType opens a
// face whose later tables are cut off, and reads them only when a glyph
// needs them. Empty when they do, or for a file of another kind.
std::string tablesOutside(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < 12)
        return "";
    const uint32_t version = vdr::core::be32(bytes.data());
    if (version != 0x00010000u && version != 0x4F54544Fu /* OTTO */ && version != 0x74727565u /* true */)
        return "";
    const uint32_t tables = vdr::core::be16(bytes.data() + 4);
    if (12 + 16 * static_cast<uint64_t>(tables) > bytes.size())
        return "is cut inside its table directory";
    for (uint32_t t = 0; t < tables; ++t) {
        const uint8_t* record = bytes.data() + 12 + 16 * t;
        const uint64_t end = static_cast<uint64_t>(vdr::core::be32(record + 8)) + vdr::core::be32(record + 12);
        if (end > bytes.size())
            return "is cut short: its table '" + std::string(reinterpret_cast<const char*>(record), 4) + "' ends at " +
                   std::to_string(end) + " of its " + std::to_string(bytes.size()) + " bytes";
    }
    return "";
}

// A bitmap font through the player's reader: every glyph of its offset table
// decodes, which a file cut short does not give.
std::string checkBitmapFont(const std::string& name, const std::vector<uint8_t>& bytes)
{
    // The player opens it by name in the application folder.
    kxswf::default_bitmap_font_entity font(name.c_str());
    kxswf::bitmap_glyph_data image;
    kxswf::bitmap_glyph_metrics metrics;
    if (!font.has_header())
        return "is no bitmap font";
    if (!font.get_char_image(&image, 'A', 24, &metrics))
        return "has no readable 'A'";
    // The header the reader took: ten big-endian words (the glyph count at
    // 3, the first code at 9), then the glyphs' offsets, one more than glyphs.
    const uint32_t count = vdr::core::be32(bytes.data() + 12), first = vdr::core::be32(bytes.data() + 36);
    if (40 + 4 * (static_cast<uint64_t>(count) + 1) > bytes.size())
        return "is no bitmap font";
    int32_t unreadable = 0;
    int64_t firstUnreadable = -1;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* offsets = bytes.data() + 40 + 4 * static_cast<std::size_t>(i);
        const int64_t code = static_cast<int64_t>(first) + i;
        // An empty record is a character the font leaves out.
        if (vdr::core::be32(offsets) == vdr::core::be32(offsets + 4) || code > 0xFFFF)
            continue;
        if (!font.get_char_image(&image, static_cast<uint16_t>(code), 24, &metrics)) {
            ++unreadable;
            if (firstUnreadable < 0)
                firstUnreadable = code;
        }
    }
    if (unreadable == 0)
        return "";
    return "has " + std::to_string(unreadable) + " unreadable glyphs of " + std::to_string(count) +
           ", the first of code " + std::to_string(firstUnreadable) + ": it is cut short or damaged";
}
} // namespace

// A TrueType face opens through FreeType, as the player's text renderer opens
// it, and renders a letter; a bitmap font goes through the player's reader.
std::string checkFont(const std::string& name, const std::vector<uint8_t>& bytes)
{
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".fnt") == 0)
        return checkBitmapFont(name, bytes);
    const std::string cut = tablesOutside(bytes);
    if (!cut.empty())
        return cut;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library))
        return "cannot be checked: FreeType does not start";
    FT_Face face = nullptr;
    std::string why;
    if (bytes.empty() || FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face))
        why = "is no font FreeType opens";
    else if (FT_Set_Pixel_Sizes(face, 0, 24) || FT_Load_Char(face, 'A', FT_LOAD_RENDER))
        why = "has no renderable 'A'";
    if (face)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return why;
}
} // namespace datacheck
