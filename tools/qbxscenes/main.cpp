// qbxscenes [--tables TABLES] [--clips CLIPS]... DESCRIPTION FOLDER: writes
// the game's scene files into FOLDER. TABLES gives the number rows of the
// game's table description, CLIPS the clip lengths and root travel of the
// headless match's clip table (later files and the description's own clip
// lines override earlier ones). A bad line stops it with file, line and
// reason before anything is written.
#include <cstdio>
#include <cstring>
#include <string>

#include "lib/toolcli/CommandLine.h"
#include "lib/scenesetwriter/SceneSet.h"

namespace
{
const char* const REFERENCE = "Writes the game's scene files (\".bdae\") into FOLDER from a line description\n"
                              "(data/scenes/scenes.txt; its statements are listed in\n"
                              "tools/lib/scenesetwriter/SceneSet.h): the skinned player models, the\n"
                              "animation libraries, the stadiums, the ball, the helmet clash, the coin\n"
                              "and the play-call cover flow.\n"
                              "  --tables TABLES  the \"numbers\" rows of a table description (the build\n"
                              "                   gives data/tables/tables.txt); other lines are ignored\n"
                              "  --clips CLIPS    a clip table of the headless match, lines \"ID LENGTH\n"
                              "                   LOOP TRAVEL EVENT\" (the build gives\n"
                              "                   tests/data/match/clips.txt)\n"
                              "Both may repeat; a later file, and the description's own clip lines,\n"
                              "override an earlier one. Every scene is built before any is written, each\n"
                              "renamed into place when whole; nothing is printed. A bad line stops the\n"
                              "run with \"FILE:LINE: reason\".\n"
                              "\n"
                              "Exit status: 0 written; 1 a file that cannot be read or written, a bad\n"
                              "line, or a description that names no scene; 2 a wrong command line.\n";

int run(int argc, char** argv)
{
    qbxscenes::Description d;
    std::string error, text;
    int i = 1;
    for (; i + 1 < argc && argv[i][0] == '-'; i += 2) {
        const bool tables = std::strcmp(argv[i], "--tables") == 0;
        if (!tables && std::strcmp(argv[i], "--clips") != 0)
            return cli::wrongUsage("unknown option '%s'", argv[i]);
        // Both options repeat (the usage's "..."): a later file overrides.
        if (!cli::readInput(argv[i + 1], text, error))
            return cli::fail("%s", error.c_str());
        const bool ok = tables ? qbxscenes::readNumberRows(text, argv[i + 1], d, error)
                               : qbxscenes::readClipTable(text, argv[i + 1], d, error);
        if (!ok) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    if (i < argc && (std::strcmp(argv[i], "--tables") == 0 || std::strcmp(argv[i], "--clips") == 0))
        return cli::wrongUsage("%s wants a file", argv[i]);
    if (argc - i != 2 || argv[i][0] == '-')
        return cli::wrongArguments(argc, argv, i, "2 after the options: DESCRIPTION FOLDER");
    if (!cli::isFolder(argv[i + 1]))
        return cli::fail("no folder %s", argv[i + 1]);
    if (!cli::readInput(argv[i], text, error))
        return cli::fail("%s", error.c_str());
    if (!qbxscenes::readDescription(text, argv[i], d, error) || !qbxscenes::writeScenes(d, argv[i + 1], error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return cli::runProgram(argc, argv, "qbxscenes",
                           "usage: qbxscenes [--tables TABLES] [--clips CLIPS]... DESCRIPTION FOLDER\n", REFERENCE,
                           run);
}
