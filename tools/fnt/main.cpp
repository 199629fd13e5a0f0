// fnt FACE.ttf PIXEL_SIZE OUT.fnt [FIRST LAST]: writes a bitmap-font file of
// the codes FIRST..LAST (default 32..126) rendered from the face, each
// glyph's cell in the next colour of a fixed palette. Exit 0 on success, 1
// when the face cannot be read or the file written, 2 on a wrong command
// line.
#include <cstdio>
#include <string>

#include "lib/toolcli/CommandLine.h"
#include "lib/fntwriter/FntWriter.h"

namespace
{
const char* const USAGE = "usage: fnt FACE.ttf PIXEL_SIZE OUT.fnt [FIRST LAST]\n";

const char* const REFERENCE = "Writes a bitmap-font file (\".fnt\", the movie player's own format of\n"
                              "run-length coded 32-bit cells) of the character codes FIRST to LAST (0 to\n"
                              "65535; default 32 to 126), rendered by FreeType from the TrueType face\n"
                              "FACE.ttf at PIXEL_SIZE (1 to 512). Each glyph's cell takes the next colour\n"
                              "of a palette of five, its coverage as alpha. OUT.fnt is renamed into place\n"
                              "when whole, and \"OUT.fnt: N glyphs, cell W x H\" is printed.\n"
                              "\n"
                              "Exit status: 0 written; 1 a face that cannot be read or a file that cannot\n"
                              "be written; 2 a wrong command line (a number out of range, LAST below\n"
                              "FIRST, OUT.fnt the face itself).\n";

int run(int argc, char** argv)
{
    if ((argc != 4 && argc != 6) || argv[1][0] == '-')
        return cli::wrongArguments(argc, argv, 1, "3 or 5: FACE.ttf PIXEL_SIZE OUT.fnt [FIRST LAST]");
    long long size = 0, first = 32, last = 126;
    if (!cli::numberOption("PIXEL_SIZE", argv[2], 1, 512, size))
        return cli::usage();
    if (argc == 6 && (!cli::numberOption("FIRST", argv[4], 0, 0xFFFF, first) ||
                      !cli::numberOption("LAST", argv[5], first, 0xFFFF, last)))
        return cli::usage();
    if (cli::sameFile(argv[1], argv[3]))
        return cli::wrongUsage("OUT.fnt %s is the face itself", argv[3]);
    if (cli::isFolder(argv[1]))
        return cli::fail("%s is a folder, not a face", argv[1]);
    fnt::Font font;
    std::string error;
    const std::vector<uint32_t> palette = {0xFF4020, 0x20C040, 0x3060FF, 0xFFFFFF, 0xE0C000};
    if (!fnt::from_face(argv[1], static_cast<int>(size), static_cast<uint32_t>(first), static_cast<uint32_t>(last),
                        palette, font, error))
        return cli::fail("%s", error.c_str());
    const fnt::Bytes bytes = fnt::encode(font);
    if (!cli::writeFile(argv[3], bytes.data(), bytes.size(), error))
        return cli::fail("%s", error.c_str());
    std::printf("%s: %zu glyphs, cell %d x %d\n", argv[3], font.glyphs.size(), font.width, font.height);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return cli::runProgram(argc, argv, "fnt", USAGE, REFERENCE, run);
}
