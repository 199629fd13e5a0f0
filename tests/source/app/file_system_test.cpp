/*
 * Checks file access through FileSystemSDL: save files, resources, read streams, and the paths
 * built for them. The fixture pairs a test folder with a file system, so tests prepare files
 * through the folder and look at the outcome there too. An open gives a stream or null, and
 * closeFile takes the pointer by reference and sets it to null. The path function is static and is
 * tested without a folder.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "ResArrayBytes.h"
#include "TestAppFolder.h"
#include "WaitingOpen.h"
#include "app/FileSystemSDL.h"

namespace
{
class FileSystemTest : public ::testing::Test
{
protected:
    // Declared before fs, so the folder is there before fs is built and until after it is gone.
    TestAppFolder folder;
    FileSystemSDL fs;
};

TEST_F(FileSystemTest, SavefileIsCreatedEmptiedAndDeletedUnderTheAppFolder)
{
    folder.write("GameSettings.save", "old contents");
    // The flag asks for a file to write, which is created or emptied; with false a missing file
    // gives null, as the next test shows.
    IFileStream* f = fs.openSavefile("GameSettings.save", true);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->canRead());
    EXPECT_TRUE(f->canWrite());
    EXPECT_EQ(f->size(), 0u); // "wb" empties the file
    const unsigned char bytes[] = {1, 2, 3};
    EXPECT_EQ(f->write(bytes, 3), 3u);
    fs.closeFile(f);
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(folder.read("GameSettings.save"), std::string("\1\2\3"));

    EXPECT_TRUE(fs.doesSavefileExists("GameSettings.save"));
    EXPECT_TRUE(fs.deleteSavefile("GameSettings.save"));
    EXPECT_FALSE(folder.exists("GameSettings.save"));
    // A second deletion finds no file and says so.
    EXPECT_FALSE(fs.deleteSavefile("GameSettings.save"));
}

// The existence tests come before the opens, and the folder is checked in between, so a test that
// created the file it asks about would be noticed.
TEST_F(FileSystemTest, ExistenceTestsOfMissingNamesLeaveNothingBehind)
{
    EXPECT_FALSE(fs.doesSavefileExists("Missing.save"));
    EXPECT_FALSE(fs.doesFileExists("Missing.save"));
    EXPECT_FALSE(fs.doesResourceExists("Missing.save"));
    EXPECT_FALSE(folder.exists("Missing.save"));
    EXPECT_EQ(fs.openFile("Missing.save"), nullptr);
    EXPECT_EQ(fs.openResource("Missing.save"), nullptr);
    EXPECT_EQ(fs.openSavefile("Missing.save", false), nullptr);
}

TEST_F(FileSystemTest, ReadStreamPeeksReadsSeeksAndSizes)
{
    folder.write("data/table.bin", "ABCDEFGH");
    EXPECT_TRUE(fs.doesResourceExists("data/table.bin"));
    IFileStream* f = fs.openResource("data/table.bin");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->canRead());
    EXPECT_FALSE(f->canWrite());
    // Writing to a stream opened for reading takes no bytes and leaves the contents alone.
    EXPECT_EQ(f->write(reinterpret_cast<const unsigned char*>("x"), 1), 0u);

    unsigned char peeked[4] = {}, got[4] = {};
    // Peeking gives the same bytes as the read that follows, because it puts the position back.
    EXPECT_EQ(f->peek(peeked, 4), 4u);
    EXPECT_EQ(f->tell(), 0u);
    EXPECT_EQ(f->read(got, 4), 4u);
    EXPECT_EQ(std::memcmp(peeked, got, 4), 0);
    EXPECT_EQ(std::memcmp(got, "ABCD", 4), 0);

    EXPECT_EQ(f->size(), 8u);
    EXPECT_EQ(f->tell(), 4u); // size keeps the position
    // Moves from 4 to 6, so the read of 4 bytes gets only the last two.
    f->skip(2);
    EXPECT_EQ(f->read(got, 4), 2u); // only "GH" remain
    EXPECT_EQ(std::memcmp(got, "GH", 2), 0);
    // The read before this ran into the end of the file, and the stream must still be usable after
    // the seek; 0 means success.
    EXPECT_EQ(f->seek(1), 0);
    unsigned char rest[100];
    // Asks for 100 and gets the 7 bytes from position 1 to the end of the 8.
    EXPECT_EQ(f->peek(rest, sizeof(rest)), 7u);
    EXPECT_EQ(f->tell(), 1u);
    fs.closeFile(f);

    IFileStream* none = nullptr;
    fs.closeFile(none); // nothing for null
}

// A pipe in a file's place would hold the game at its open until another
// program came to its other end: only a plain file opens.
TEST_F(FileSystemTest, APipeInAFilesPlaceOpensNothingAndDoesNotWait)
{
    const char* names[] = {"GameSettings.save", "table.bin"};
    for (const char* name : names)
        ASSERT_EQ(mkfifo(folder.path(name).c_str(), 0600), 0) << name;
    std::vector<IFileStream*> streams;
    // The opens run inside a helper that reports whether one of them waited, so a blocking open
    // shows as a failed check.
    const bool waited = waitingopen::waited(
        [&] {
            streams = {fs.openSavefile("GameSettings.save", false), fs.openSavefile("GameSettings.save", true),
                       fs.openFile("table.bin"), fs.openResource("table.bin")};
        },
        {folder.path(names[0]), folder.path(names[1])});
    EXPECT_FALSE(waited) << "an open waited for the pipe's other end";
    // By reference, because closeFile changes the pointer it is given; for these null streams it
    // does nothing.
    for (IFileStream*& f : streams) {
        EXPECT_EQ(f, nullptr);
        fs.closeFile(f);
    }
}

TEST_F(FileSystemTest, PathsThatDoNotFitTheirBufferFailTheOpen)
{
    // As long as the whole buffer, so the terminator has no room even before a folder is put in
    // front.
    const std::string longName(FileSystemSDL::PATH_SIZE, 'n');
    EXPECT_EQ(fs.openFile(longName.c_str()), nullptr);
    EXPECT_EQ(fs.openSavefile(longName.c_str(), true), nullptr);
    EXPECT_FALSE(fs.deleteSavefile(longName.c_str()));
}

TEST_F(FileSystemTest, WideNamesAndListingAreNotSupported)
{
    folder.write("a.bin", "x");
    EXPECT_EQ(fs.openFile(L"a.bin"), nullptr);
    EXPECT_EQ(fs.openResource(L"a.bin"), nullptr);
    EXPECT_EQ(fs.openSavefile(L"a.bin", true), nullptr);
    // The answer is true although nothing is deleted: the file is still there on the next line.
    EXPECT_TRUE(fs.deleteSavefile(L"a.bin"));
    EXPECT_TRUE(folder.exists("a.bin"));
    EXPECT_TRUE(fs.getFiles("").empty());
    // True although neither file's age can decide it, since "b.bin" does not exist here.
    EXPECT_TRUE(fs.isFileNewerThan("a.bin", "b.bin"));
    EXPECT_STREQ(fs.getRootPath(), ".\\");
    EXPECT_STREQ(fs.getResourcesPath(), ".\\");
}

TEST(FileSystemPaths, MakeFullPath)
{
    struct Case
    {
        const char* folder;
        const char* name;
        std::size_t size;
        bool ok;
        const char* expected;
    };
    // A leading "#" drops the folder and is itself removed, so the rest is used as it stands. The
    // two tight cases sit on either side of the limit: 11 characters of folder and 9 of name need
    // 21 bytes with the terminator.
    const Case cases[] = {
        {"/games/qbx/", "Res.array", 64, true, "/games/qbx/Res.array"},
        {"/games/qbx/", "#/abs/file.bin", 64, true, "/abs/file.bin"},
        {"anything", "#", 64, true, ""},
        {"", "plain", 64, true, "plain"},
        {"/games/qbx/", "Res.array", 21, true, "/games/qbx/Res.array"},
        {"/games/qbx/", "Res.array", 20, false, ""}, // one byte short of the terminator
    };
    for (const Case& c : cases) {
        char out[64];
        // Filled with a letter so that the empty result of the failing case has to be written by
        // the call.
        std::memset(out, 'z', sizeof(out));
        EXPECT_EQ(FileSystemSDL::makeFullPath(c.folder, c.name, out, c.size), c.ok) << c.name << " " << c.size;
        EXPECT_STREQ(out, c.expected) << c.name << " " << c.size;
    }
}
} // namespace
