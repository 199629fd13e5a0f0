// Bitmap-font files (".fnt") over untrusted bytes: the header and offset
// table, then the decoding of every character the file claims, with its
// image and metrics, in preloaded and in streaming mode.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "kxswf_bitmapfont.h"

namespace
{
// The file is made on the first call only; later calls return the same path, so each input
// overwrites the one before.
std::string temp_file()
{
    static std::string path;
    if (path.empty()) {
        char name[] = "/tmp/fnt_fuzz_XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0)
            close(fd);
        path = name;
        // Registered after the static string is constructed, so at exit this runs before the
        // string is destroyed.
        std::atexit([] { unlink(temp_file().c_str()); });
    }
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const std::string path = temp_file();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    if (size > 0)
        std::fwrite(data, 1, size, f);
    // Closing flushes the buffered bytes before the font entity is given the path.
    std::fclose(f);
    for (bool preload : {true, false}) {
        kxswf::default_bitmap_glyph_provider provider;
        provider.m_preload = preload;
        kxswf::register_bitmap_glyph_provider(&provider);
        kxswf::default_bitmap_font_entity entity(path.c_str());
        // Bytes 36 to 39, high byte first, pick the first code: 0, 0, 0, 65 gives codes 65 to 664.
        // The 16-bit cast wraps codes past 65535 to 0.
        const uint32_t first =
            size >= 40 ? (uint32_t(data[36]) << 24 | uint32_t(data[37]) << 16 | uint32_t(data[38]) << 8 | data[39]) : 0;
        for (uint32_t i = 0; i < 600; ++i) {
            kxswf::bitmap_glyph_data image;
            kxswf::bitmap_glyph_metrics metrics;
            entity.get_char_image(&image, static_cast<uint16_t>(first + i), static_cast<int>(i % 40), &metrics);
            entity.get_char_image(nullptr, static_cast<uint16_t>(first + i), 0, nullptr);
        }
        // The provider is local to this pass, so its registered pointer must not outlive it.
        kxswf::register_bitmap_glyph_provider(nullptr);
    }
    return 0;
}
