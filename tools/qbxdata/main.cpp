// qbxdata: writes the game's table files and named-constant files from a text
// description, or checks a folder of table files against the game's rules.
#include <cstdio>
#include <cstring>
#include <string>

#include "Description.h"
#include "TableCheck.h"
#include "TableWriter.h"

namespace
{
int usage()
{
    std::fprintf(stderr, "usage: qbxdata DESCRIPTION FOLDER   write the table and constant files into FOLDER\n"
                         "       qbxdata --check FOLDER        check the table files of FOLDER\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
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
