#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "DataCheck.h"
#include "TestAppFolder.h"

namespace fs = std::filesystem;

namespace
{
const std::string DATA = std::string(QBX_BINARY_DIR) + "/data/";
const std::string OPEN_LIST = std::string(QBX_SOURCE_DIR) + "/data/open.txt";

std::set<std::string> openPatterns()
{
    std::set<std::string> open;
    std::string error;
    EXPECT_TRUE(datacheck::readOpenList(OPEN_LIST, open, error)) << error;
    return open;
}

// A copy of the generated data set in a fresh folder.
struct DataCopy
{
    TestAppFolder app;
    DataCopy()
    {
        for (const auto& e : fs::directory_iterator(DATA))
            if (e.is_regular_file())
                fs::copy_file(e.path(), app.dir() + e.path().filename().string());
    }
};
} // namespace

TEST(DataCheck, GeneratedSetIsWhole)
{
    const datacheck::Report r = datacheck::checkFolder(DATA, openPatterns());
    std::string faults;
    for (const std::string& f : r.faults)
        faults += f + "\n";
    EXPECT_TRUE(r.faults.empty()) << faults;
    EXPECT_GT(r.checked, 150);
}

// Deleting or truncating any one file of the set is found, named, and nothing
// else is reported; the checker goes on past the first fault.
TEST(DataCheck, NamesEachMissingOrCutFile)
{
    struct Case
    {
        const char* file;
        long keep; // bytes kept; -1 deletes the file
        const char* site;
    };
    const Case cases[] = {
        {"Stats_pyarray.bin", 100, "PyDataArrays"},
        {"Playbook_pyarray.bin", -1, "PyDataArrays"},
        {"Menu_pycst.bin", 20, "PyDataConstants"},
        {"role.french", 7, "role.%s"},
        {"menu.english", -1, "menu.%s"},
        {"splash.bsprite", 60, "SpriteManager"},
        {"font_med.png", 100, "SpriteManager"},
        {"loading_tip17.png", -1, "loading_tip%02d.png"},
        {"team05_away.tga", 300, "%s_away.tga"},
        {"stadium_logo_team31.tga", -1, "stadium_logo_%s.tga"},
        {"Res.array", -1, "FileManager"},
        {"intro.m4v", 0, "GSMoviePlayer"},
    };
    DataCopy copy;
    const std::string dir = copy.app.dir();
    for (const Case& c : cases) {
        const std::string path = dir + c.file;
        ASSERT_TRUE(fs::exists(path)) << c.file;
        if (c.keep < 0)
            fs::remove(path);
        else
            fs::resize_file(path, static_cast<uintmax_t>(c.keep));
    }
    const datacheck::Report r = datacheck::checkFolder(dir, openPatterns());
    ASSERT_EQ(r.faults.size(), sizeof cases / sizeof cases[0]);
    for (const Case& c : cases) {
        bool found = false;
        for (const std::string& f : r.faults)
            found = found || (f.rfind(std::string(c.file) + ": ", 0) == 0 && f.find(c.site) != std::string::npos);
        EXPECT_TRUE(found) << c.file;
    }
}

TEST(DataCheck, OpenListRefusesUnknownNames)
{
    TestAppFolder app;
    app.write("open.txt", "# scenes\nmix_qb.bdae\n  mix_spin.bdae  # trailing\nmix_nothing.bdae\n");
    std::set<std::string> open;
    std::string error;
    EXPECT_FALSE(datacheck::readOpenList(app.dir() + "open.txt", open, error));
    EXPECT_NE(error.find("open.txt:4:"), std::string::npos) << error;
    EXPECT_EQ(open.size(), 2u);
    EXPECT_FALSE(datacheck::readOpenList(app.dir() + "none.txt", open, error));
}
