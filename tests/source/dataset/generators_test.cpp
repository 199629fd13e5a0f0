/*
 * Feeds faulty descriptions to the string sheet, sprite sheet and scene writers and checks two
 * things: the error names the fault, and no output file appears. The sheet writers read their
 * description from a file in the test's folder, while the scene reader takes its text directly and
 * hands a Description on to writeScenes. Scene faults therefore show at two stages, some on
 * reading and others only on writing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "lib/scenesetwriter/SceneSet.h"
#include "lib/qbxdata_writer/SheetWriter.h"
#include "TestAppFolder.h"

namespace fs = std::filesystem;

// A bad description is refused with its line and leaves the folder as it was,
// even when the fault is in a later sheet than the first.
TEST(DataGenerators, BadDescriptionWritesNothing)
{
    TestAppFolder app;
    // File names are joined straight on to this, so it has to end in a separator; without one the
    // exists checks would look at the wrong path and pass.
    const std::string dir = app.dir();
    struct Case
    {
        const char* text;
        // A part of the message that must appear; the rest of its wording is free.
        const char* where;
    };
    const Case cases[] = {
        {"sheet menu english\n\"Play\"\nsheet menu french\n\"\xff\"\n", "french"},
        {"sheet menu english\n\"Play\"\nbogus\n", "line 3"},
        {"# nothing but a comment\n", "no string sheet"},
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

// The scene generator refuses a bad description with its file and line, and
// a description whose scenes cannot all be built, or that names none, writes
// none of them.
TEST(DataGenerators, SceneDescriptionFaultsNameTheLine)
{
    struct Case
    {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"palette p.png\nball\n", "scenes.txt:2: 'ball' needs a file name"},
        {"palette p.png\nball ../ball.bdae\n", "scenes.txt:2: bad file name"},
        {"player a.bdae thin 1\n", "scenes.txt:1: expected player"},
        {"library a.bdae 21 4\n", "scenes.txt:1: expected library"},
        {"library a.bdae 3 4\nlibrary b.bdae 3 4\n", "scenes.txt:2: library 3 given twice"},
        {"clip 2323 0 1 10\n", "scenes.txt:1: bad clip length"},
        {"clip 2323 600 1 nan\n", "scenes.txt:1: bad loop flag"},
        {"numbers 0.5,0.1 0.7,0.1 0.4,0.25 0.5,0.25\n", "scenes.txt:1: the first corner"},
        {"stadium s.bdae gamma day\n", "scenes.txt:1: expected stadium"},
        {"\n# comment\nteapot t.bdae\n", "scenes.txt:3: unknown keyword 'teapot'"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so that nothing read from an earlier one can cause the refusal.
        qbxscenes::Description d;
        std::string error;
        EXPECT_FALSE(qbxscenes::readDescription(c.text, "scenes.txt", d, error)) << c.text;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
    }

    TestAppFolder app;
    qbxscenes::Description d;
    std::string error;
    // This reads without error, as the clip is only refused on writing: 2310 = 9 * 256 + 6, clip 6
    // of library 9, which has 4. The ball alone would be fine, yet must not be written.
    ASSERT_TRUE(qbxscenes::readDescription("palette p.png\nkit k.tga\nball ball.bdae\nlibrary mix.bdae 9 4\n"
                                           "clip 2310 500 0 20\n",
                                           "scenes.txt", d, error))
        << error;
    EXPECT_FALSE(qbxscenes::writeScenes(d, app.dir(), error)) << "clip 6 of a library of 4";
    EXPECT_NE(error.find("clip 2310"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(app.dir() + "ball.bdae"));
    ASSERT_TRUE(qbxscenes::readDescription("player p.bdae mid 0\n", "scenes.txt", d, error)) << error;
    // Empties the clips so that the bad one above cannot be the reason for this refusal.
    d.clips.clear();
    EXPECT_FALSE(qbxscenes::writeScenes(d, app.dir(), error)) << "players without number rows";
    EXPECT_NE(error.find("number rows"), std::string::npos) << error;
    qbxscenes::Description none;
    ASSERT_TRUE(qbxscenes::readDescription("palette p.png\n# no scene\n", "scenes.txt", none, error)) << error;
    EXPECT_FALSE(qbxscenes::writeScenes(none, app.dir(), error)) << "a description of no scene";
    EXPECT_NE(error.find("names no scene"), std::string::npos) << error;
    // No description was stored in this folder, so one check at the end covers all three refused
    // writes.
    EXPECT_TRUE(fs::is_empty(app.dir()));
}
