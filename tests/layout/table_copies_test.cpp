// One description of the game's tables: the one the game ships, which the
// suites and tools read too.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ScratchTree.h"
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
    const qbxlayout::ScratchTree tree("qbx_table_copies");
    ASSERT_TRUE(tree.ok());
    const fs::path& root = tree.root;
    std::string description = "# the tables\n\n";
    for (int i = 0; i < 300; ++i)
        description += "  p QB " + std::to_string(i) + " Name Surname 70\n";
    tree.write("data/tables/tables.txt", description);
    // A fixture with a case of its own, a copy whose comments and a tenth of
    // whose lines differ, and a copy in a build tree, which is no source.
    std::string fixture = "# one roster\n";
    std::string copy = "# an older copy\n";
    for (int i = 0; i < 300; ++i) {
        if (i < 40)
            fixture += "p QB " + std::to_string(i) + " Name Surname 70\n";
        copy += i % 10 ? "p QB " + std::to_string(i) + " Name Surname 70\n" : "p QB 99 Other Name 70\n";
    }
    tree.write("tests/data/match/roster.txt", fixture);
    tree.write("tests/data/qbxdata/tables.txt", copy);
    tree.write("build-test/data-descriptions/tables.txt", description);
    tree.write(".git/objects/tables.txt", description);
    EXPECT_EQ(findTableCopies(root),
              std::vector<std::string>{"tests/data/qbxdata/tables.txt: repeats 270 lines of data/tables/tables.txt: "
                                       "the game's tables have one description, which the suites read; a fixture "
                                       "of their own holds only a case it lacks"});
}
