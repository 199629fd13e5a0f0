/*
 * Checks files made by createWriteFile in the fixture's folder: new, emptied, appended to and
 * refused. The results are read back after the writer is dropped, since that is when buffered data
 * is sure to be on disk. The second argument chooses between appending and starting from an empty
 * file.
 */
#include <gtest/gtest.h>

#include <string>

#include "AppFolder.h"
#include "IReadFile.h"
#include "IWriteFile.h"

using namespace vdr;
using namespace vdr::io;

using WriteFile = AppFolder;

TEST_F(WriteFile, CreatesUnderTheApplicationFolderAndRoundTrips)
{
    IWriteFile* w = nullptr;
    EXPECT_EQ(printed([&] { w = createWriteFile("out.bin", false); }), traceLine("out.bin"));
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->getFileName(), "out.bin");
    EXPECT_EQ(w->write("hello world", 11), 11);
    EXPECT_EQ(w->getPos(), 11);
    // Position 6 is the 'w'. Writing one byte moves on to 7, and 7 back from there is the 'h' at
    // the start.
    EXPECT_TRUE(w->seek(6));
    EXPECT_EQ(w->write("W", 1), 1);
    EXPECT_TRUE(w->seek(-7, true));
    EXPECT_EQ(w->write("H", 1), 1);
    w->drop(); // closes and flushes

    IReadFile* r = nullptr;
    printed([&] { r = createReadFile("out.bin"); });
    ASSERT_NE(r, nullptr);
    // Zeroed and larger than the 11 bytes read, so the text is terminated for the string
    // comparison.
    char buf[16] = {};
    EXPECT_EQ(r->read(buf, sizeof(buf)), 11);
    EXPECT_STREQ(buf, "Hello World");
    r->drop();
}

TEST_F(WriteFile, TruncatesOrAppends)
{
    const std::string hundred(100, 'a');
    writeFile("t.bin", hundred);
    IWriteFile* w = nullptr;
    printed([&] { w = createWriteFile("t.bin", false); });
    ASSERT_NE(w, nullptr);
    // Nothing was written: opening without append is enough to empty the file.
    w->drop();
    EXPECT_EQ(readFile("t.bin"), "");

    writeFile("a.bin", hundred);
    printed([&] { w = createWriteFile("a.bin", true); });
    ASSERT_NE(w, nullptr);
    // In append mode every write lands at the end, whatever the position says.
    EXPECT_TRUE(w->seek(0));
    EXPECT_EQ(w->write("0123456789", 10), 10);
    w->drop();
    EXPECT_EQ(readFile("a.bin"), hundred + "0123456789");
}

TEST_F(WriteFile, FailuresGiveNull)
{
    IWriteFile* w = reinterpret_cast<IWriteFile*>(1);
    // Missing folders are not created on the way; the open fails after its trace line.
    EXPECT_EQ(printed([&] { w = createWriteFile("no/such/dir/x.bin", false); }), traceLine("no/such/dir/x.bin"));
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(printed([&] { w = createWriteFile("", false); }), "");
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(printed([&] { w = createWriteFile(nullptr, true); }), "");
    EXPECT_EQ(w, nullptr);
}
