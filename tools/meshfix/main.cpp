// meshfix FORMAT OUT [--variant N] [--truncate K | --bad-count | --bad-id |
//                     --bad-index | --no-nul]
// meshfix --textures DIR
// Writes the unit box in one of the formats oct, csm, dmf, my3d, lmts (whole,
// or damaged as asked), or the texture and light-map images the boxes name.
// Exit status: 0 written, 1 the file could not be written, 2 wrong usage.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "MeshFix.h"

namespace
{

int usage()
{
    std::fprintf(stderr, "usage: meshfix oct|csm|dmf|my3d|lmts OUT [--variant N] [--truncate K | --bad-count | "
                         "--bad-id | --bad-index | --no-nul]\n       meshfix --textures DIR\n");
    return 2;
}

bool save(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--textures") == 0) {
        const std::string dir = std::string(argv[2]) + "/";
        return save(dir + meshfix::TEXTURE_NAME, meshfix::textureTGA()) &&
                       save(dir + meshfix::LIGHTMAP_NAME, meshfix::lightmapTGA())
                   ? 0
                   : 1;
    }
    meshfix::Format format;
    if (argc < 3 || !meshfix::formatByName(argv[1], format))
        return usage();
    meshfix::Options options;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--variant" && i + 1 < argc)
            options.Variant = std::atoi(argv[++i]);
        else if (a == "--truncate" && i + 1 < argc) {
            options.Kind = meshfix::DAMAGE_TRUNCATE;
            options.TruncateAt = std::strtoull(argv[++i], nullptr, 10);
        } else if (a == "--bad-count")
            options.Kind = meshfix::DAMAGE_BAD_COUNT;
        else if (a == "--bad-id")
            options.Kind = meshfix::DAMAGE_BAD_ID;
        else if (a == "--bad-index")
            options.Kind = meshfix::DAMAGE_BAD_INDEX;
        else if (a == "--no-nul")
            options.Kind = meshfix::DAMAGE_NAME_WITHOUT_NUL;
        else
            return usage();
    }
    return save(argv[2], meshfix::write(format, options)) ? 0 : 1;
}
