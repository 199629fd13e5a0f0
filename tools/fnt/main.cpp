// fnt FACE.ttf PIXEL_SIZE OUT.fnt [FIRST LAST]: writes a bitmap-font file of
// the codes FIRST..LAST (default 32..126) rendered from the face, each
// glyph's cell in the next colour of a fixed palette, one cell at a time.
// Exit 0 on success, 1 when the face cannot be read, the font is too large
// for the format or the file cannot be written, 2 on a wrong command line.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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
                              "when whole, and \"OUT.fnt: N glyphs, cell W x H\" is printed. The cells are\n"
                              "written one at a time; a cell wider or higher than the movie player reads\n"
                              "(2048 pixels), or a file larger than its 32-bit offsets reach, is refused\n"
                              "with its size.\n"
                              "\n"
                              "Exit status: 0 written; 1 a face that cannot be read, a font too large or a\n"
                              "file that cannot be written (OUT.fnt the face or the program, by any name,\n"
                              "included); 2 a wrong command line (a number out of range, LAST below\n"
                              "FIRST).\n";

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
    // FreeType opens the face itself: it is an input all the same, which the
    // output must not replace, checked before the cells are made.
    std::string error;
    if (!cli::checkInput(argv[1], error))
        return cli::fail("%s", error.c_str());
    error = cli::readByRun(argv[3]);
    if (!error.empty())
        return cli::fail("%s", error.c_str());
    // The records go to a scratch file beside the output as they are made,
    // so that no more than one cell is held; the header, which counts them,
    // goes first into the output, then the records.
    cli::ScratchFile scratch;
    if (!scratch.make(argv[3], "", error))
        return cli::fail("%s", error.c_str());
    std::FILE* records = std::fopen(scratch.path().c_str(), "w+b");
    if (!records)
        return cli::fail("cannot write %s: %s", scratch.path().c_str(), std::strerror(errno));
    // Every offset of the file is 32-bit, the end of the last record's too.
    const uint64_t head = 40 + 4 * (static_cast<uint64_t>(last - first) + 2);
    const uint64_t limit = UINT32_MAX - head;
    std::vector<uint32_t> sizes;
    uint64_t total = 0;
    const fnt::RecordSink keep = [&](const fnt::Bytes& record, std::string& why) {
        total += record.size();
        if (total > limit) {
            why = std::string(argv[3]) + " would be more than " + std::to_string(UINT32_MAX) + " bytes (" +
                  std::to_string(head + total) + " by code " + std::to_string(first + sizes.size()) +
                  "): the file's offsets are 32-bit";
            return false;
        }
        sizes.push_back(static_cast<uint32_t>(record.size()));
        if (!record.empty() && std::fwrite(record.data(), 1, record.size(), records) != record.size()) {
            why = "cannot write " + scratch.path() + ": " + std::strerror(errno);
            return false;
        }
        return true;
    };
    const std::vector<uint32_t> palette = {0xFF4020, 0x20C040, 0x3060FF, 0xFFFFFF, 0xE0C000};
    fnt::Font font;
    const bool rendered = fnt::render_face(argv[1], static_cast<int>(size), static_cast<uint32_t>(first),
                                           static_cast<uint32_t>(last), palette, font, keep, error);
    const bool kept = rendered && std::fflush(records) == 0 && !std::ferror(records);
    if (!kept) {
        std::fclose(records);
        return cli::fail("%s", rendered ? ("cannot write " + scratch.path()).c_str() : error.c_str());
    }
    const fnt::Bytes header = fnt::encode_head(font, sizes);
    cli::OutputFile out(argv[3]);
    bool written = out.open() && out.write(header.data(), header.size());
    std::rewind(records);
    char chunk[1 << 16];
    for (std::size_t n; written && (n = std::fread(chunk, 1, sizeof chunk, records)) > 0;)
        written = out.write(chunk, n);
    const bool read = !std::ferror(records);
    std::fclose(records);
    if (!written || !read || !out.commit())
        return cli::fail("%s", out.error().empty() ? ("cannot read " + scratch.path()).c_str() : out.error().c_str());
    std::printf("%s: %zu glyphs, cell %d x %d\n", argv[3], sizes.size(), font.width, font.height);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return cli::runProgram(argc, argv, "fnt", USAGE, REFERENCE, run);
}
