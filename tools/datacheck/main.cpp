// datacheck FOLDER [--open LIST]: every file of the game's list, expanded over
// its values, must exist in FOLDER and load with the game's reader. Exits 1
// listing every fault, one line each.
#include "lib/toolcli/CommandLine.h"
#include "lib/datasetcheck/DataCheck.h"

#include <cstdio>
#include <cstring>

namespace
{
const char* const REFERENCE = "Checks a built data set: every file of the game's file list\n"
                              "(source/data/DataFiles.*), expanded over its values (teams, players,\n"
                              "languages, ...), must be in FOLDER, load with the game's own reader and\n"
                              "hold what the code asks of it.\n"
                              "\n"
                              "Prints on standard output the loaders' own log lines, then\n"
                              "  open NAME (PATTERN, SITE)       for each file of an open entry\n"
                              "  NAME: REASON (PATTERN, SITE)    for each missing or unreadable file\n"
                              "  N files checked, F faults, O open\n"
                              "SITE is the code that asks for the file.\n"
                              "\n"
                              "--open LIST  a file of patterns of the list, one a line ('#' starts a\n"
                              "             comment), that the data set does not produce yet: their\n"
                              "             files are reported as open and not required. A pattern that\n"
                              "             is not in the list is refused.\n"
                              "\n"
                              "Exit status: 0 no fault; 1 a fault, no folder FOLDER, or a LIST that cannot\n"
                              "be read; 2 a wrong command line.\n";

// Arguments are settled before the disk is touched, then the folder, then the list, so a wrong
// call gets its usage message and no report is started.
int run(int argc, char** argv)
{
    // A folder whose own name starts with '-' is taken for an option here, so it has to be given
    // as "./-name".
    if (argc >= 2 && argv[1][0] == '-')
        return cli::wrongUsage("unknown option '%s'", argv[1]);
    // With three arguments the last being --open, only the LIST was forgotten. Tested before the
    // count below, which would also refuse the call but with the general message.
    if (argc == 3 && std::strcmp(argv[2], "--open") == 0)
        return cli::wrongUsage("--open wants a LIST");
    // Two shapes pass: FOLDER alone (argc 2), or FOLDER --open LIST (argc 4). Four arguments with
    // some other word in the middle are refused here too.
    if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--open") == 0))
        return cli::wrongArguments(argc, argv, 1, "1 or 3: FOLDER [--open LIST]");
    if (!cli::isFolder(argv[1]))
        return cli::fail("no folder %s", argv[1]);
    std::set<std::string> open;
    if (argc == 4) {
        // A list that cannot be taken ends the run before the folder is checked, so its message is
        // not mixed with a report.
        std::string error;
        if (!datacheck::readOpenList(argv[3], open, error))
            return cli::fail("%s", error.c_str());
    }
    std::string folder = argv[1];
    // The folder handed on ends in '/': "data" becomes "data/", while "data/" stays as it is. The
    // empty() test must come first, because back() on an empty string is undefined.
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    const datacheck::Report report = datacheck::checkFolder(folder, open);
    for (const std::string& o : report.open)
        std::printf("open %s\n", o.c_str());
    for (const std::string& f : report.faults)
        std::printf("%s\n", f.c_str());
    std::printf("%d files checked, %zu faults, %zu open\n", report.checked, report.faults.size(), report.open.size());
    // Faults alone decide the status: 0 faults with 5 open files still exits 0.
    return report.faults.empty() ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    return cli::runProgram(argc, argv, "datacheck", "usage: datacheck FOLDER [--open LIST]\n", REFERENCE, run);
}
