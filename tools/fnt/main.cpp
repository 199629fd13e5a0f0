// fnt FACE.ttf PIXEL_SIZE OUT.fnt [FIRST LAST]: writes a bitmap-font file of
// the codes FIRST..LAST (default 32..126) rendered from the face, each
// glyph's cell in the next colour of a fixed palette. Exit 0 on success, 1
// when the face cannot be read or the file written, 2 on a wrong command
// line.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "FntWriter.h"

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 6) {
        std::fprintf(stderr, "usage: fnt FACE.ttf PIXEL_SIZE OUT.fnt [FIRST LAST]\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    const long first = argc == 6 ? std::strtol(argv[4], nullptr, 0) : 32;
    const long last = argc == 6 ? std::strtol(argv[5], nullptr, 0) : 126;
    if (size < 1 || size > 512 || first < 0 || last < first || last > 0xFFFF) {
        std::fprintf(stderr, "fnt: size 1..512 and codes 0 <= FIRST <= LAST <= 65535\n");
        return 2;
    }
    fnt::Font font;
    std::string error;
    const std::vector<uint32_t> palette = {0xFF4020, 0x20C040, 0x3060FF, 0xFFFFFF, 0xE0C000};
    if (!fnt::from_face(argv[1], size, static_cast<uint32_t>(first), static_cast<uint32_t>(last), palette, font,
                        error)) {
        std::fprintf(stderr, "fnt: %s\n", error.c_str());
        return 1;
    }
    const fnt::Bytes bytes = fnt::encode(font);
    std::ofstream out(argv[3], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "fnt: cannot write %s\n", argv[3]);
        return 1;
    }
    std::printf("%s: %zu glyphs, cell %d x %d\n", argv[3], font.glyphs.size(), font.width, font.height);
    return 0;
}
