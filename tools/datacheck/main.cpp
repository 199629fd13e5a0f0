// datacheck FOLDER [--open LIST]: every file of the game's list, expanded over
// its values, must exist in FOLDER and load with the game's reader. Exits 1
// listing every fault, one line each.
#include "CommandLine.h"
#include "DataCheck.h"

#include <cstdio>
#include <cstring>

namespace
{
int run(int argc, char** argv)
{
    if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--open") == 0))
        return cli::usage();
    if (!cli::isFolder(argv[1]))
        return cli::fail("no folder %s", argv[1]);
    std::set<std::string> open;
    if (argc == 4) {
        if (cli::isFolder(argv[3]))
            return cli::fail("%s is a folder, not a list", argv[3]);
        std::string error;
        if (!datacheck::readOpenList(argv[3], open, error))
            return cli::fail("%s", error.c_str());
    }
    std::string folder = argv[1];
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    const datacheck::Report report = datacheck::checkFolder(folder, open);
    for (const std::string& o : report.open)
        std::printf("open %s\n", o.c_str());
    for (const std::string& f : report.faults)
        std::printf("%s\n", f.c_str());
    std::printf("%d files checked, %zu faults, %zu open\n", report.checked, report.faults.size(), report.open.size());
    return report.faults.empty() ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    cli::setProgram("datacheck", "usage: datacheck FOLDER [--open LIST]\n");
    return cli::finish(run(argc, argv));
}
