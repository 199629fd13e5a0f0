// swavenc IN.raw OUT.swav: encodes raw 16-bit little-endian mono samples as
// the game's IMA ADPCM stream file (written under a temporary name, then
// renamed).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "Description.h"
#include "SwavEncoder.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: swavenc IN.raw OUT.swav\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "swavenc: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::vector<unsigned char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<uint8_t> bytes = swav::encodeRaw(std::vector<uint8_t>(raw.begin(), raw.end()));
    std::string error;
    if (!qbxdata::writeFileWhole(argv[2], bytes, error)) {
        std::fprintf(stderr, "swavenc: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
