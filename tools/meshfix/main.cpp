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

#include "lib/toolcli/CommandLine.h"
#include "lib/mapmeshwriter/MeshFix.h"

namespace
{
const char* const USAGE = "usage: meshfix oct|csm|dmf|my3d|lmts OUT [--variant N]\n"
                          "        [--truncate K | --bad-count | --bad-id | --bad-index | --no-nul]\n"
                          "       meshfix --textures DIR\n";

// The variants listed for each format must agree with the lastVariant table in run(), which is
// what refuses the others.
const char* const REFERENCE = "Writes a unit box with a texture and a light map (6 quads, 12 triangles)\n"
                              "in one of the map formats that have no sample files (OCT, CSM, DMF, MY3D,\n"
                              "LMTS), whole or damaged; or, with --textures, the two 32-bit TGA pictures\n"
                              "the boxes name into DIR: boxtex.tga (2 x 2) and boxlm.tga (16 x 16).\n"
                              "Files are renamed into place when whole; nothing is printed.\n"
                              "\n"
                              "--variant N    other materials; 0, the default, is the box above:\n"
                              "                 oct   1 no light map\n"
                              "                 dmf   1 no light map, 2 alpha blend, 3 version 1.0\n"
                              "                 my3d  1 two textures, 2 named \"AlphaChannel-box\",\n"
                              "                       3 transparent, 4 two textures and transparent\n"
                              "                 lmts  1 no light map\n"
                              "               csm has none.\n"
                              "One damage at most:\n"
                              "  --truncate K   the file cut after K bytes, K below its whole size\n"
                              "  --bad-count    a record count beyond the data\n"
                              "  --bad-id       a record or chunk id the format does not allow there\n"
                              "                 (csm: a light map whose size overflows 32 bits)\n"
                              "  --bad-index    a face index past the vertices\n"
                              "  --no-nul       a fixed-size name without its closing zero (dmf: a face\n"
                              "                 line without its texture coordinates; csm: no damage)\n"
                              "\n"
                              "Exit status: 0 written; 1 a file that cannot be written or no folder DIR;\n"
                              "2 a wrong command line (a variant the format lacks included).\n";

// Writes the bytes to path whole or not at all, and prints the reason itself when that fails. The
// caller only has to turn false into status 1.
bool save(const std::string& path, const std::string& bytes)
{
    std::string error;
    if (cli::writeFile(path, bytes.data(), bytes.size(), error))
        return true;
    cli::fail("%s", error.c_str());
    return false;
}

// Handles the two forms of the command line: --textures with a folder, or a format and OUT
// followed by options. Options are collected first and the file is built and written last, so a
// wrong command line leaves OUT as it was.
int run(int argc, char** argv)
{
    // Tested before the format form, which would otherwise take --textures for the name of a
    // format.
    if (argc >= 2 && std::strcmp(argv[1], "--textures") == 0) {
        // The count in the message starts after --textures: "meshfix --textures a b" is told of 2
        // arguments where 1 is wanted.
        if (argc != 3)
            return cli::wrongArguments(argc, argv, 2, "1 after --textures: DIR");
        // A missing folder is work that cannot be done, not a wrong command line, so it gives
        // status 1.
        if (!cli::isFolder(argv[2]))
            return cli::fail("no folder %s", argv[2]);
        // Both pictures or neither.
        const std::string dir = std::string(argv[2]) + "/";
        // Both strings must live until writeFiles returns, as the entries passed to it hold only
        // pointers into them.
        const std::string texture = meshfix::textureTGA(), lightmap = meshfix::lightmapTGA();
        std::string error;
        if (!cli::writeFiles({{dir + meshfix::TEXTURE_NAME, texture.data(), texture.size()},
                              {dir + meshfix::LIGHTMAP_NAME, lightmap.data(), lightmap.size()}},
                             error))
            return cli::fail("%s", error.c_str());
        return 0;
    }
    // Holds no value until formatByName succeeds below, so nothing may read it before that.
    meshfix::Format format;
    if (argc < 3)
        return cli::wrongArguments(argc, argv, 1, "a format and OUT, then the options");
    if (!meshfix::formatByName(argv[1], format))
        return cli::wrongUsage("unknown format '%s'", argv[1]);
    // An option where OUT goes is a missing OUT, never a file of that name.
    if (argv[2][0] == '-')
        return cli::wrongUsage("OUT is missing before '%s'", argv[2]);
    meshfix::Options options;
    // Set by the first damage option of any kind, --truncate included. --variant leaves it alone.
    bool damaged = false;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        long long n = 0;
        if (a == "--variant" || a == "--truncate") {
            if (i + 1 >= argc)
                return cli::wrongUsage("%s wants a value", argv[i]);
            // Catches a repeated --variant or --truncate with both values in the message. A
            // repeated damage option without a value is caught by the check on damaged at the end
            // of the loop.
            if (!cli::givenOnce(argv[i], argv[i + 1]))
                return cli::usage();
            // The variants each format has (see REFERENCE).
            static const int lastVariant[] = {1, 0, 3, 4, 1};
            // The table is indexed by the format's number, so it relies on the formats being
            // numbered from 0 in the order oct, csm, dmf, my3d, lmts; a new format needs an entry.
            // For csm the last variant is 0, so "--variant 0" is accepted and "--variant 1"
            // refused.
            if (!cli::numberOption(argv[i], argv[i + 1], 0, a == "--variant" ? lastVariant[format] : UINT32_MAX, n))
                return cli::usage();
            // Steps over the value only now, because the messages above need argv[i] to be the
            // option's name.
            ++i;
            if (a == "--variant") {
                options.Variant = static_cast<int>(n);
                // Skips the damage check below, so a variant can be combined with one damage, in
                // either order.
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
        // Reached only by damage options. "--truncate 5 --bad-id" stops here on its second option,
        // before anything is written.
        if (damaged)
            return cli::wrongUsage("one damage at a time");
        damaged = true;
    }
    // Waits until all options are read, since --variant may come after --truncate and the whole
    // size depends on the variant.
    if (options.Kind == meshfix::DAMAGE_TRUNCATE) {
        // A cut at or past the end would write the whole file as a damaged one.
        meshfix::Options undamaged;
        undamaged.Variant = options.Variant;
        // Builds the same box undamaged in memory just to learn its length.
        const std::size_t whole = meshfix::write(format, undamaged).size();
        // If the whole file were 100 bytes, K = 99 would pass and K = 100 would be refused. K = 0
        // passes too.
        if (options.TruncateAt >= whole)
            return cli::wrongUsage("--truncate %llu cuts nothing: the file is %zu bytes, K must be below that",
                                   static_cast<unsigned long long>(options.TruncateAt), whole);
    }
    // The first point in this form at which OUT is touched.
    return save(argv[2], meshfix::write(format, options)) ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    return cli::runProgram(argc, argv, "meshfix", USAGE, REFERENCE, run);
}
