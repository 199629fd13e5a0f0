#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SheetWriter.h"
#include "TestAppFolder.h"

namespace fs = std::filesystem;

// A bad description is refused with its line and leaves the folder as it was,
// even when the fault is in a later sheet than the first.
TEST(DataGenerators, BadDescriptionWritesNothing)
{
    TestAppFolder app;
    const std::string dir = app.dir();
    struct Case
    {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"sheet menu english\n\"Play\"\nsheet menu french\n\"\xff\"\n", "french"},
        {"sheet menu english\n\"Play\"\nbogus\n", "line 3"},
    };
    for (const Case& c : cases) {
        app.write("strings.txt", c.text);
        std::string error;
        EXPECT_FALSE(qbxdata::writeStringSheets(dir + "strings.txt", dir, error)) << c.text;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(dir + "menu.english")) << c.text;
    }
    app.write("sheet.txt", "module 0 0 0 10 10\nfm 0 0 0\n");
    std::string error;
    EXPECT_FALSE(qbxdata::writeSpriteSheet(dir + "sheet.txt", dir + "sheet.bsprite", error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir + "sheet.bsprite"));
    EXPECT_FALSE(fs::exists(dir + "sheet.bsprite.tmp"));
}
