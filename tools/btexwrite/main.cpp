// Writes a set of native texture files ("BTEX") into a folder: every pixel
// format with a mip chain, compressed files with and without alpha, and a
// few broken ones. Usage: btexwrite FOLDER
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "lib/toolcli/CommandLine.h"
#include "lib/btexwriter/NativeTextureWriter.h"

namespace
{
// This list repeats the names in the files array of run by hand; a fixture added or renamed there
// has to be changed here too.
const char* const REFERENCE = "Writes the native texture (BTEX) fixtures into FOLDER, each renamed into\n"
                              "place when whole, all of them or none; files of the same names are\n"
                              "replaced. Nothing is printed.\n"
                              "  rgba8888_8x4_mips.btex  rgb888_5x3_mips.btex   rgb565_4x4.btex\n"
                              "  rgba4444_2x8_mips.btex  rgba5551_3x3.btex      l8_16x1_mips.btex\n"
                              "  la88_2x2.btex           pvrtc4_32x32_mips.btex pvrtc2_alpha_16x8.btex\n"
                              "                          nine pixel formats, some with a mip chain\n"
                              "  short.btex              its last byte cut off\n"
                              "  unknown_format.btex     a format code (20) the reader does not know\n"
                              "  huge_size.btex          2^30 x 2^30 pixels with 30 mip levels, 64 bytes\n"
                              "\n"
                              "Exit status: 0 all written, 1 no folder FOLDER or a file that cannot be\n"
                              "written (none is then), 2 a wrong command line.\n";

int run(int argc, char** argv)
{
    // argc is tested first, so argv[1] exists when its first character is read. A leading '-' is
    // taken for a mistyped option; a folder really named "-x" can be given as "./-x".
    if (argc != 2 || argv[1][0] == '-')
        return cli::wrongArguments(argc, argv, 1, "1: FOLDER");
    const std::string folder = argv[1];
    if (!cli::isFolder(folder))
        return cli::fail("no folder %s", argv[1]);

    btex::Bytes shortFile = btex::file(btex::RGBA8888, 4, 4, 2);
    // Only the length changes: the bytes that remain are those of a complete 4x4 file, which
    // therefore still announces one byte more than it holds.
    shortFile.pop_back();
    btex::Header unknown;
    unknown.flags = 20;
    // 0x40000000 is 2^30, so the pixel count is 2^60. Multiplied in 32 bits that wraps to 0, which
    // a reader's size check has to withstand, as just 64 bytes of data follow.
    btex::Header huge;
    huge.width = 0x40000000;
    huge.height = 0x40000000;
    huge.mipCount = 30;
    // The number after width and height counts the levels below the full size: 8x4 with 3 goes on
    // to 4x2, 2x1 and 1x1, while 0 leaves the full size alone.
    const std::pair<const char*, btex::Bytes> files[] = {
        {"rgba8888_8x4_mips.btex", btex::file(btex::RGBA8888, 8, 4, 3)},
        {"rgb888_5x3_mips.btex", btex::file(btex::RGB888, 5, 3, 2)},
        {"rgb565_4x4.btex", btex::file(btex::RGB565, 4, 4, 0)},
        {"rgba4444_2x8_mips.btex", btex::file(btex::RGBA4444, 2, 8, 3)},
        {"rgba5551_3x3.btex", btex::file(btex::RGBA5551, 3, 3, 1)},
        {"l8_16x1_mips.btex", btex::file(btex::L8, 16, 1, 4)},
        {"la88_2x2.btex", btex::file(btex::LA88, 2, 2, 1)},
        {"pvrtc4_32x32_mips.btex", btex::file(btex::PVRTC4, 32, 32, 5)},
        {"pvrtc2_alpha_16x8.btex", btex::file(btex::PVRTC2, 16, 8, 0, btex::HAS_ALPHA)},
        {"short.btex", shortFile},
        {"unknown_format.btex", btex::write(unknown, btex::Bytes(4, 0))},
        {"huge_size.btex", btex::write(huge, btex::Bytes(64, 0))},
    };
    // All of them or none: a file that cannot take its place leaves the
    // others as they were.
    std::vector<cli::FileBytes> written;
    // Iterates by reference because the pointers handed on lead into files. With a copy in f they
    // would dangle after each round; files itself must stay unchanged until writeFiles returns.
    for (const auto& f : files)
        written.push_back({folder + "/" + f.first, f.second.data(), f.second.size()});
    std::string error;
    if (!cli::writeFiles(written, error))
        return cli::fail("%s", error.c_str());
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return cli::runProgram(argc, argv, "btexwrite", "usage: btexwrite FOLDER\n", REFERENCE, run);
}
