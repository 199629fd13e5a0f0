/*
 * Maps a font name and style to a Liberation face file and supplies that rule to the movie player
 * while a glyph_sources object lives. A request comes in through font_file, which builds the
 * absolute path, rewrites it relative to the application folder and copies it into the caller's
 * buffer. The constructor registers this callback before it creates the glyph providers, and the
 * destructor unregisters it last.
 */
#include "FontFiles.h"

#include <cstring>

#include "text/kxswf_bitmapfont.h"
#include "text/kxswf_freetype.h"
#include "render_handler.h"
#include "vdrAppPath.h"

namespace swfrun
{
const char* const kLiberationFolder = "/usr/share/fonts/truetype/liberation2/";

std::string font_face_path(const char* name, bool italic)
{
    const char* family = "LiberationSans";
    if (std::strcmp(name, "Times New Roman") == 0 || std::strcmp(name, "_serif") == 0)
        family = "LiberationSerif";
    else if (std::strcmp(name, "_typewriter") == 0)
        family = "LiberationMono";
    return std::string(kLiberationFolder) + family + (italic ? "-Italic.ttf" : "-Regular.ttf");
}

std::string app_relative(const std::string& absolute)
{
    // The player joins the application folder and the name: climb out of
    // the folder to the file system's root first.
    if (g_appPath[0] != '/' || absolute.empty() || absolute[0] != '/')
        return absolute;
    // With "/opt/app/" the two slashes that have a character after them give "../../", so
    // "/usr/x.ttf" becomes "../../usr/x.ttf"; the closing slash adds no step.
    std::string path;
    for (const char* p = g_appPath; *p; ++p)
        if (*p == '/' && p[1] != 0)
            path += "../";
    return path + absolute.substr(1);
}

bool font_file(const char* name, bool, bool italic, char* out, int size)
{
    const std::string path = app_relative(font_face_path(name, italic));
    // The terminating null needs a byte too, so a path of exactly size characters is refused, with
    // out untouched.
    if (size <= 0 || path.size() >= static_cast<size_t>(size))
        return false;
    std::memcpy(out, path.c_str(), path.size() + 1);
    return true;
}

void install_font_files()
{
    kxswf::register_fontfile_callback(font_file);
}

glyph_sources::glyph_sources()
{
    install_font_files();
    auto* bitmap_fonts = new kxswf::default_bitmap_glyph_provider();
    kxswf::register_bitmap_glyph_provider(bitmap_fonts);
    m_bitmap_fonts = bitmap_fonts;
    if (kxswf::get_render_handler()) {
        kxswf::create_glyph_texture_cache(512, 512);
        kxswf::create_bitmap_glyph_texture_cache(512, 512);
    }
    kxswf::create_glyph_provider();
}

glyph_sources::~glyph_sources()
{
    // Unregistered before the delete, so the player is not left with a pointer to a deleted
    // provider.
    kxswf::register_bitmap_glyph_provider(nullptr);
    delete static_cast<kxswf::default_bitmap_glyph_provider*>(m_bitmap_fonts);
    kxswf::close_glyph_provider();
    kxswf::close_glyph_texture_cache();
    kxswf::close_bitmap_glyph_texture_cache();
    kxswf::register_fontfile_callback(nullptr);
}
} // namespace swfrun
