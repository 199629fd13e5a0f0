// qbxscenes [--tables TABLES] [--clips CLIPS]... DESCRIPTION FOLDER: writes
// the game's scene files into FOLDER. TABLES gives the number rows of the
// game's table description, CLIPS the clip lengths and root travel of the
// headless match's clip table (later files and the description's own clip
// lines override earlier ones). A bad line stops it with file, line and
// reason before anything is written.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "CommandLine.h"
#include "SceneSet.h"

namespace
{
bool readAll(const std::string& path, std::string& out)
{
    if (cli::isFolder(path))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

int usage()
{
    return cli::usage();
}

int run(int argc, char** argv)
{
    qbxscenes::Description d;
    std::string error, text;
    int i = 1;
    for (; i + 1 < argc && argv[i][0] == '-'; i += 2) {
        const bool tables = std::strcmp(argv[i], "--tables") == 0;
        if (!tables && std::strcmp(argv[i], "--clips") != 0)
            return cli::wrongUsage("unknown option '%s'", argv[i]);
        if (!readAll(argv[i + 1], text)) {
            std::fprintf(stderr, "%s: cannot be read\n", argv[i + 1]);
            return 1;
        }
        const bool ok = tables ? qbxscenes::readNumberRows(text, argv[i + 1], d, error)
                               : qbxscenes::readClipTable(text, argv[i + 1], d, error);
        if (!ok) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    if (argc - i != 2 || argv[i][0] == '-')
        return usage();
    if (!cli::isFolder(argv[i + 1]))
        return cli::fail("no folder %s", argv[i + 1]);
    if (!readAll(argv[i], text)) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[i]);
        return 1;
    }
    if (!qbxscenes::readDescription(text, argv[i], d, error) || !qbxscenes::writeScenes(d, argv[i + 1], error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    cli::setProgram("qbxscenes", "usage: qbxscenes [--tables TABLES] [--clips CLIPS]... DESCRIPTION FOLDER\n");
    return cli::finish(run(argc, argv));
}
