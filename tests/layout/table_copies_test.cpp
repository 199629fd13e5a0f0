// One description of the game's tables: the one the game ships, which the
// suites and tools read too.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <string>
#include <vector>

#include "TableCopies.h"

namespace fs = std::filesystem;
using qbxlayout::findTableCopies;

TEST(TableCopies, TheTreeHoldsOneTablesDescription)
{
    for (const std::string& fault : findTableCopies(QBX_SOURCE_DIR))
        ADD_FAILURE() << fault;
}

TEST(TableCopies, ACopyIsNamedAndAFixtureOfAFewLinesIsNot)
{
    std::string pattern = (fs::temp_directory_path() / "qbx_table_copies.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    const auto write = [&](const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    };
    std::string description = "# the tables\n\n";
    for (int i = 0; i < 300; ++i)
        description += "  p QB " + std::to_string(i) + " Name Surname 70\n";
    write("data/tables/tables.txt", description);
    // A fixture with a case of its own, a copy whose comments and a tenth of
    // whose lines differ, and a copy in a build tree, which is no source.
    std::string fixture = "# one roster\n";
    std::string copy = "# an older copy\n";
    for (int i = 0; i < 300; ++i) {
        if (i < 40)
            fixture += "p QB " + std::to_string(i) + " Name Surname 70\n";
        copy += i % 10 ? "p QB " + std::to_string(i) + " Name Surname 70\n" : "p QB 99 Other Name 70\n";
    }
    write("tests/data/match/roster.txt", fixture);
    write("tests/data/qbxdata/tables.txt", copy);
    write("build-test/data-descriptions/tables.txt", description);
    write(".git/objects/tables.txt", description);
    EXPECT_EQ(findTableCopies(root),
              std::vector<std::string>{"tests/data/qbxdata/tables.txt: repeats 270 lines of data/tables/tables.txt: "
                                       "the game's tables have one description, which the suites read; a fixture "
                                       "of their own holds only a case it lacks"});
    fs::remove_all(root);
}
