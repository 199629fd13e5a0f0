#ifndef QBXDATA_SHEET_WRITER_H_INCLUDED
#define QBXDATA_SHEET_WRITER_H_INCLUDED

// The string sheets ("<sheet>.<language>") and the sprite sheets (".bsprite")
// of the game, from a text description. String sheet texts are UTF-8: the
// writer refuses any other bytes, and the game converts them with mbstowcs
// under a UTF-8 locale when it draws them.

#include <cstdint>
#include <string>
#include <vector>

namespace qbxdata
{

struct StringSheet
{
    std::string sheet;    //!< "menu", "role" or "misc"
    std::string language; //!< "english" or "french"
    std::vector<std::string> texts;
};

//! The bytes of a string sheet; empty with an error when a count or a length
//! does not fit 16 bits or a text is not UTF-8.
std::vector<uint8_t> stringSheetBytes(const StringSheet& sheet, std::string& error);

struct SpriteImage
{
    int32_t width = 0;
    std::vector<uint32_t> palette; //!< ARGB; none: the palette offset is 0
    std::vector<uint8_t> pixels;   //!< indices, row after row; none: offset 0
};
struct SpriteModule
{
    uint8_t kind = 0, image = 0;
    int16_t x = 0, y = 0, w = 0, h = 0;
};
struct SpriteFModule
{
    uint16_t id = 0; //!< module, or frame when flags has bit 3
    int16_t ox = 0, oy = 0;
    uint8_t flags = 0;
};
struct SpriteFrame
{
    std::string name;
    int32_t left = 0, right = 0, top = 0, bottom = 0;
    std::vector<SpriteFModule> fmodules;
};
struct SpriteAFrame
{
    uint16_t frame = 0, duration = 0;
    int16_t ox = 0, oy = 0;
    uint8_t flags = 0;
};
struct SpriteAnimDesc
{
    std::string name;
    std::vector<SpriteAFrame> aframes;
};
struct SpriteSheet
{
    std::vector<SpriteImage> images;
    std::vector<SpriteModule> modules;
    std::vector<SpriteFrame> frames;
    std::vector<SpriteAnimDesc> anims;
};

//! The bytes of a ".bsprite" file: header, tables in header order, then the
//! palettes, pixels and names. Empty with an error when an index of a frame
//! module or animation frame, or a first index, does not fit its field.
std::vector<uint8_t> bspriteBytes(const SpriteSheet& sheet, std::string& error);

//! String sheets:   sheet SHEET LANGUAGE   then one "text" per line.
bool parseStringSheets(const std::string& text, std::vector<StringSheet>& out, std::string& error);
//! A sprite sheet: image, palette, row, module, frame, fm, fsub, anim, af lines
//! (see README.md).
bool parseSpriteSheet(const std::string& text, SpriteSheet& out, std::string& error);

//! Reads the description and writes the files into the folder (string
//! sheets) or the file (sprite sheet); a description of none is refused.
bool writeStringSheets(const std::string& description, const std::string& folder, std::string& error);
bool writeSpriteSheet(const std::string& description, const std::string& file, std::string& error);

} // namespace qbxdata

#endif
