// swavenc IN.raw OUT.swav: encodes raw 16-bit little-endian mono samples as
// the game's IMA ADPCM stream file (written under a temporary name, then
// renamed).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "CommandLine.h"
#include "SwavEncoder.h"

namespace
{
const char* const REFERENCE = "Encodes IN.raw, raw 16-bit little-endian mono samples, as the game's IMA\n"
                              "ADPCM stream file (\".swav\"): a 40-byte header the game does not read, the\n"
                              "first predictor and step index, then two 4-bit codes a byte, low nibble\n"
                              "first. An odd last byte and an odd last sample are dropped. OUT.swav is\n"
                              "renamed into place when whole; nothing is printed.\n"
                              "\n"
                              "Exit status: 0 written, 1 IN.raw cannot be read or OUT.swav written, 2 a\n"
                              "wrong command line (OUT.swav the input itself included).\n";

int run(int argc, char** argv)
{
    if (argc != 3 || argv[1][0] == '-')
        return cli::usage();
    if (cli::sameFile(argv[1], argv[2]))
        return cli::wrongUsage("OUT.swav %s is the input itself", argv[2]);
    std::ifstream in(argv[1], std::ios::binary);
    if (!in || cli::isFolder(argv[1]))
        return cli::fail("cannot read %s", argv[1]);
    const std::vector<unsigned char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<uint8_t> bytes = swav::encodeRaw(std::vector<uint8_t>(raw.begin(), raw.end()));
    std::string error;
    if (!cli::writeFile(argv[2], bytes.data(), bytes.size(), error))
        return cli::fail("%s", error.c_str());
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return cli::runProgram(argc, argv, "swavenc", "usage: swavenc IN.raw OUT.swav\n", REFERENCE, run);
}
