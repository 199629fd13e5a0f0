// swavenc IN.raw OUT.swav: encodes raw 16-bit little-endian mono samples as
// the game's IMA ADPCM stream file (written under a temporary name, then
// renamed).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "lib/toolcli/CommandLine.h"
#include "lib/swavencoder/SwavEncoder.h"

namespace
{
const char* const REFERENCE = "Encodes IN.raw, raw 16-bit little-endian mono samples, as the game's IMA\n"
                              "ADPCM stream file (\".swav\"): a 40-byte header the game need not read,\n"
                              "which holds a mark and the number of samples (so that a file cut short\n"
                              "is told), the first predictor and step index, then two 4-bit codes a\n"
                              "byte, low nibble first; an odd last sample is dropped. An input of fewer\n"
                              "than two samples, or of an odd number of bytes (no whole 16-bit samples),\n"
                              "is refused.\n"
                              "OUT.swav is renamed into place when whole; nothing is printed.\n"
                              "\n"
                              "Exit status: 0 written, 1 IN.raw cannot be read or is refused, or OUT.swav\n"
                              "cannot be written, 2 a wrong command line (OUT.swav the input itself\n"
                              "included).\n";

int run(int argc, char** argv)
{
    if (argc != 3 || argv[1][0] == '-')
        return cli::wrongArguments(argc, argv, 1, "2: IN.raw OUT.swav");
    if (cli::sameFile(argv[1], argv[2]))
        return cli::wrongUsage("OUT.swav %s is the input itself", argv[2]);
    std::ifstream in(argv[1], std::ios::binary);
    if (!in || cli::isFolder(argv[1]))
        return cli::fail("cannot read %s", argv[1]);
    const std::vector<unsigned char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (raw.size() % 2 != 0)
        return cli::fail("%s holds %zu bytes: no whole 16-bit samples", argv[1], raw.size());
    // The stream stores its samples in pairs, one byte a pair.
    if (raw.size() < 4)
        return cli::fail("%s holds fewer than two samples: nothing to encode", argv[1]);
    const std::vector<uint8_t> bytes = swav::encodeRaw(std::vector<uint8_t>(raw.begin(), raw.end()));
    if (bytes.empty())
        return cli::fail("%s holds more samples than a stream file counts", argv[1]);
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
