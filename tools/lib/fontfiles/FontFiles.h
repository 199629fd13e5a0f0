// The font-file rule of the movie tools and tests until the menu layer
// brings the game's own: "Arial", "_sans" and unknown names are Liberation
// Sans, "Times New Roman" and "_serif" Liberation Serif, "_typewriter"
// Liberation Mono, each in its italic cut when asked; bold uses the regular
// file, as the game's rule does.
#ifndef QBX_SWFRUN_FONT_FILES_H_INCLUDED
#define QBX_SWFRUN_FONT_FILES_H_INCLUDED

#include <string>

namespace swfrun
{
//! The folder of the Liberation faces (ends in '/').
extern const char* const kLiberationFolder;

//! The face file for a font name and style, as an absolute path.
std::string font_face_path(const char* name, bool italic);
//! An absolute path as the player opens it: relative to the application
//! folder.
std::string app_relative(const std::string& absolute);
//! The movie player's font-file callback: the face file relative to the
//! application folder, which is where the player opens its files.
bool font_file(const char* name, bool bold, bool italic, char* out, int size);
//! Registers font_file with the player.
void install_font_files();

//! The glyph sources as the menu layer sets them up, for as long as it
//! lives: the font-file rule, a bitmap-font provider, FreeType, and 512 x
//! 512 glyph atlases when a render handler is installed.
class glyph_sources
{
public:
    glyph_sources();
    ~glyph_sources();

private:
    glyph_sources(const glyph_sources&) = delete;
    glyph_sources& operator=(const glyph_sources&) = delete;

    void* m_bitmap_fonts;
};
} // namespace swfrun

#endif
