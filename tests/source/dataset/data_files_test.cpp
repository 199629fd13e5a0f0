#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "data/DataFiles.h"
#include "menus/GSMenu.h"

namespace fs = std::filesystem;

namespace
{
std::string readText(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Whether the file list names `literal`: as one of its quoted names, as the
// tail of one (a suffix the code appends, ".bsprite", "_home.tga"), or as a
// name the game writes.
bool listed(const std::string& literal, const std::string& listText)
{
    if (listText.find('"' + literal + '"') != std::string::npos)
        return true;
    return (literal[0] == '.' || literal[0] == '_') && listText.find(literal + '"') != std::string::npos;
}
} // namespace

// A name the game reads cannot bypass the list: every string literal in the
// game's code that ends in a data extension is one of its names.
TEST(DataFiles, EveryDataNameInTheCodeIsListed)
{
    const fs::path root = fs::path(QBX_SOURCE_DIR) / "source";
    const std::string listText = readText(root / "data" / "DataFiles.cpp");
    const std::regex literal(
        R"re("([^"\\]*\.(bin|bsprite|png|tga|bdae|ttf|fnt|array|m4v|swf|english|french|txt)|[^"\\]*_s?wav)")re");
    std::set<std::string> missing;
    int seen = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h")
            continue;
        std::istringstream lines(readText(entry.path()));
        for (std::string line; std::getline(lines, line);) {
            const std::size_t code = line.find_first_not_of(" \t");
            if (code == std::string::npos || line.compare(code, 2, "//") == 0 || line[code] == '*')
                continue;
            const std::string body = line.substr(0, line.find("//"));
            for (std::sregex_iterator m(body.begin(), body.end(), literal), end; m != end; ++m) {
                ++seen;
                const std::string name = (*m)[1].str();
                if (!listed(name, listText))
                    missing.insert(entry.path().filename().string() + ": \"" + name + "\"");
            }
        }
    }
    EXPECT_GT(seen, 50);
    std::string report;
    for (const std::string& m : missing)
        report += m + "\n";
    EXPECT_TRUE(missing.empty()) << "names missing from source/data/DataFiles.cpp:\n" << report;
}

// The fonts of the menu movies are files the game reads too: every font a
// movie's description defines ("font ID NAME"), named by the game's own rule,
// is one of the list's names.
TEST(DataFiles, EveryFontOfTheMenuMoviesIsListed)
{
    std::set<std::string> names;
    std::size_t count = 0;
    const DataFiles::Entry* entries = DataFiles::entries(count);
    for (std::size_t i = 0; i < count; ++i)
        for (const std::string& n : DataFiles::expand(entries[i]))
            names.insert(n);
    int fonts = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(QBX_SOURCE_DIR) / "data" / "menus")) {
        if (entry.path().extension() != ".swfd")
            continue;
        std::istringstream lines(readText(entry.path()));
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string keyword, id, name;
            if (!(words >> keyword >> id >> name) || keyword != "font")
                continue;
            ++fonts;
            char file[256];
            ASSERT_TRUE(get_fontfile(name.c_str(), false, false, file, sizeof file)) << name;
            EXPECT_EQ(names.count(file), 1u) << entry.path().filename().string() << ": the font " << name << " ("
                                             << file << ") is missing from source/data/DataFiles.cpp";
        }
    }
    EXPECT_GE(fonts, 4);
}

TEST(DataFiles, PatternsExpandOverTheirValues)
{
    struct Case
    {
        const char* pattern;
        std::size_t count;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {"Stats_pyarray.bin", 1, "Stats_pyarray.bin", "Stats_pyarray.bin"},
        {"loading_tip%02d.png", DataFiles::TIP_COUNT, "loading_tip00.png", "loading_tip31.png"},
        {"%s_home.tga", 32, "hawks_home.tga", "ghosts_home.tga"},
        {"stadium_logo_%s.tga", 32, "stadium_logo_hawks.tga", "stadium_logo_ghosts.tga"},
        {"misc.%s", 2, "misc.english", "misc.french"},
    };
    for (const Case& c : cases) {
        const DataFiles::Entry* e = DataFiles::find(c.pattern);
        ASSERT_NE(e, nullptr) << c.pattern;
        const std::vector<std::string> names = DataFiles::expand(*e);
        ASSERT_EQ(names.size(), c.count) << c.pattern;
        EXPECT_EQ(names.front(), c.first);
        EXPECT_EQ(names.back(), c.last);
    }
    EXPECT_EQ(DataFiles::find("nothing.bin"), nullptr);
    EXPECT_EQ(DataFiles::format("loading_tip%02d.png", 7), "loading_tip07.png");
    EXPECT_EQ(DataFiles::format("%s_away.tga", "gulls"), "gulls_away.tga");
    EXPECT_EQ(DataFiles::format("%s%s%s.tga", "x"), "") << "a pattern outside the list is refused";
}

// Every pattern is listed once, so the checker reports each file once.
TEST(DataFiles, NoPatternTwice)
{
    std::size_t count = 0;
    const DataFiles::Entry* entries = DataFiles::entries(count);
    std::set<std::string> names;
    for (std::size_t i = 0; i < count; ++i)
        for (const std::string& n : DataFiles::expand(entries[i]))
            EXPECT_TRUE(names.insert(n).second) << n;
}
