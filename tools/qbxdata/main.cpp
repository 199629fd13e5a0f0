// qbxdata: writes the game's table files and named-constant files from a text
// description, or checks a folder of table files against the game's rules.
#include <cstdio>
#include <cstring>
#include <string>

#include "Description.h"
#include "SheetWriter.h"
#include "TableCheck.h"
#include "TableWriter.h"

namespace
{
int usage()
{
    std::fprintf(stderr, "usage: qbxdata DESCRIPTION FOLDER   write the table and constant files into FOLDER\n"
                         "       qbxdata --check FOLDER        check the table files of FOLDER\n"
                         "       qbxdata --strings DESCRIPTION FOLDER   write string sheets into FOLDER\n"
                         "       qbxdata --sprite DESCRIPTION FILE      write a .bsprite file\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && (std::strcmp(argv[1], "--strings") == 0 || std::strcmp(argv[1], "--sprite") == 0)) {
        std::string error;
        const bool ok = argv[1][2] == 's' && argv[1][3] == 't' ? qbxdata::writeStringSheets(argv[2], argv[3], error)
                                                               : qbxdata::writeSpriteSheet(argv[2], argv[3], error);
        if (!ok)
            std::fprintf(stderr, "qbxdata: %s: %s\n", argv[2], error.c_str());
        return ok ? 0 : 1;
    }
    if (argc != 3)
        return usage();
    if (std::strcmp(argv[1], "--check") == 0) {
        const auto problems = qbxdata::checkTables(argv[2]);
        for (const std::string& p : problems)
            std::printf("%s\n", p.c_str());
        if (!problems.empty()) {
            std::printf("qbxdata: %zu fault%s\n", problems.size(), problems.size() == 1 ? "" : "s");
            return 1;
        }
        std::printf("qbxdata: %s: the tables are sound\n", argv[2]);
        return 0;
    }
    qbxdata::Tables tables;
    std::string error;
    if (!qbxdata::loadDescription(argv[1], tables, error) || !qbxdata::writeTables(tables, argv[2], error)) {
        std::fprintf(stderr, "qbxdata: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
