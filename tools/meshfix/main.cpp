// meshfix FORMAT OUT [--variant N] [--truncate K | --bad-count | --bad-id |
//                     --bad-index | --no-nul]
// meshfix --textures DIR
// Writes the unit box in one of the formats oct, csm, dmf, my3d, lmts (whole,
// or damaged as asked), or the texture and light-map images the boxes name.
// Exit status: 0 written, 1 the file could not be written, 2 wrong usage.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CommandLine.h"
#include "MeshFix.h"

namespace
{
const char* const USAGE = "usage: meshfix oct|csm|dmf|my3d|lmts OUT [--variant N] [--truncate K | --bad-count | "
                          "--bad-id | --bad-index | --no-nul]\n       meshfix --textures DIR\n";

bool save(const std::string& path, const std::string& bytes)
{
    std::string error;
    if (cli::writeFile(path, bytes.data(), bytes.size(), error))
        return true;
    cli::fail("%s", error.c_str());
    return false;
}

int run(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--textures") == 0) {
        if (argc != 3)
            return cli::usage();
        if (!cli::isFolder(argv[2]))
            return cli::fail("no folder %s", argv[2]);
        const std::string dir = std::string(argv[2]) + "/";
        return save(dir + meshfix::TEXTURE_NAME, meshfix::textureTGA()) &&
                       save(dir + meshfix::LIGHTMAP_NAME, meshfix::lightmapTGA())
                   ? 0
                   : 1;
    }
    meshfix::Format format;
    if (argc < 3)
        return cli::usage();
    if (!meshfix::formatByName(argv[1], format))
        return cli::wrongUsage("unknown format '%s'", argv[1]);
    meshfix::Options options;
    bool damaged = false;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        long long n = 0;
        if (a == "--variant" || a == "--truncate") {
            if (i + 1 >= argc)
                return cli::wrongUsage("%s wants a value", argv[i]);
            // The variants each format has (see the usage notes of the README).
            static const int lastVariant[] = {1, 0, 3, 4, 1};
            if (!cli::numberOption(argv[i], argv[i + 1], 0, a == "--variant" ? lastVariant[format] : UINT32_MAX, n))
                return cli::usage();
            ++i;
            if (a == "--variant") {
                options.Variant = static_cast<int>(n);
                continue;
            }
            options.Kind = meshfix::DAMAGE_TRUNCATE;
            options.TruncateAt = static_cast<uint64_t>(n);
        } else if (a == "--bad-count") {
            options.Kind = meshfix::DAMAGE_BAD_COUNT;
        } else if (a == "--bad-id") {
            options.Kind = meshfix::DAMAGE_BAD_ID;
        } else if (a == "--bad-index") {
            options.Kind = meshfix::DAMAGE_BAD_INDEX;
        } else if (a == "--no-nul") {
            options.Kind = meshfix::DAMAGE_NAME_WITHOUT_NUL;
        } else {
            return cli::wrongUsage("unknown option '%s'", argv[i]);
        }
        if (damaged)
            return cli::wrongUsage("one damage at a time");
        damaged = true;
    }
    return save(argv[2], meshfix::write(format, options)) ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    cli::setProgram("meshfix", USAGE);
    return cli::finish(run(argc, argv));
}
