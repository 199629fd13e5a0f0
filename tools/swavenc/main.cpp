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
    cli::setProgram("swavenc", "usage: swavenc IN.raw OUT.swav\n");
    return cli::finish(run(argc, argv));
}
