/*
 * Checks the engine's file system on real files: opening and writing, splitting of names, the
 * working directory, and the file list with its sort order. The FileSystem tests run in the
 * AppFolder fixture, each with an empty application folder; the FileList tests need no files of
 * their own. Opening prints a trace line, so such calls are wrapped in printed, either to compare
 * the line or to keep it out of the test's output.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <string>
#include <unistd.h>

#include "AppFolder.h"
#include "CFileList.h"
#include "CFileSystem.h"

using namespace vdr;
using namespace vdr::io;

namespace
{
// The count includes "." and ".." and the descriptor opendir itself holds, so three open streams
// give 6. Those extras are the same on each call, so only the difference between two calls means
// anything.
int openDescriptors()
{
    int n = 0;
    DIR* d = opendir("/proc/self/fd");
    while (readdir(d))
        ++n;
    closedir(d);
    return n;
}
} // namespace

using FileSystem = AppFolder;

TEST_F(FileSystem, OpensReadsWritesAndMemoryFiles)
{
    IFileSystem* fs = createFileSystem();
    writeFile("data.bin", "xyz");

    IReadFile* f = nullptr;
    EXPECT_EQ(printed([&] { f = fs->createAndOpenFile("data.bin"); }), traceLine("data.bin"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getSize(), 3);
    f->drop();
    // The trace line is expected for a failed open too, and the result must be null.
    EXPECT_EQ(printed([&] { f = fs->createAndOpenFile("nope.bin"); }), traceLine("nope.bin"));
    EXPECT_EQ(f, nullptr);

    IWriteFile* w = nullptr;
    printed([&] { w = fs->createAndWriteFile("new.txt"); });
    ASSERT_NE(w, nullptr);
    w->write("1", 1);
    w->drop();
    // The second argument makes the open append. The file already holds "1", so the outcome is
    // "12"; a truncating open would leave "2".
    printed([&] { w = fs->createAndWriteFile("new.txt", true); });
    ASSERT_NE(w, nullptr);
    w->write("2", 1);
    w->drop();
    EXPECT_EQ(readFile("new.txt"), "12");

    const char block[] = "memory";
    EXPECT_EQ(fs->createMemoryReadFile(nullptr, 6, "m", false), nullptr);
    f = fs->createMemoryReadFile(block, 6, "m", false);
    ASSERT_NE(f, nullptr);
    // Compares addresses: the memory file reads the caller's block in place, so the block must
    // outlive it.
    EXPECT_EQ(f->getBuffer(), block);
    f->drop();

    fs->drop();
}

TEST_F(FileSystem, PathHelpers)
{
    CFileSystem fs;
    struct DirCase
    {
        const char* name;
        const char* dir;
    };
    // The cut is at the last separator of either kind. A name without one gives ".", while a
    // separator at the very front gives an empty text.
    const DirCase dirs[] = {
        {"textures/a.tga", "textures"},
        {"a.tga", "."},
        {"/a.tga", ""},
        {"a\\b/c", "a\\b"},
        {"a/b\\c", "a/b"},
        {"dir/", "dir"},
        {"", "."},
    };
    for (const DirCase& c : dirs)
        EXPECT_STREQ(fs.getFileDir(c.name).c_str(), c.dir) << c.name;

    struct BaseCase
    {
        const char* name;
        bool keepExtension;
        const char* base;
    };
    // With the extension dropped, a name whose last dot sits in its folder part yields an empty
    // text: dir.old/file gives "", but "file" when the extension is kept. Of several dots only the
    // last one cuts, so a.b.c gives a.b.
    const BaseCase bases[] = {
        {"textures/a.tga", false, "a"},
        {"textures/a.tga", true, "a.tga"},
        {"a", false, "a"},
        {"a", true, "a"},
        {"a.b.c", false, "a.b"},
        {".cfg", false, ""},
        {".cfg", true, ".cfg"},
        {"dir.old/file", false, ""},
        {"dir.old/file", true, "file"},
        {"dir/", true, ""},
        {"dir/", false, ""},
        {"x\\y.png", false, "y"},
        {"", false, ""},
    };
    for (const BaseCase& c : bases)
        EXPECT_STREQ(fs.getFileBasename(c.name, c.keepExtension).c_str(), c.base)
            << c.name << " keep " << c.keepExtension;

    EXPECT_EQ(std::string(fs.getAbsolutePath("a.tga").c_str()), folder + "a.tga");
    // Nothing is resolved, and a long name keeps its whole text.
    EXPECT_EQ(std::string(fs.getAbsolutePath("../b/./c").c_str()), folder + "../b/./c");
    const std::string longName(600, 'n');
    EXPECT_EQ(std::string(fs.getAbsolutePath(longName.c_str()).c_str()), folder + longName);
}

TEST_F(FileSystem, ExistFileTracesAndClosesAgain)
{
    CFileSystem fs;
    writeFile("here.bin", "1");
    EXPECT_EQ(printed([&] { EXPECT_FALSE(fs.existFile("gone.bin")); }), traceLine("gone.bin"));

    // Asking for existence opens the file, as the trace line shows, so an equal count before and
    // after proves it was closed again.
    const int before = openDescriptors();
    EXPECT_EQ(printed([&] { EXPECT_TRUE(fs.existFile(core::stringc("here.bin"))); }), traceLine("here.bin"));
    EXPECT_EQ(openDescriptors(), before);

    // A folder does not count as a file. On Linux fopen can open a folder for reading, so a
    // successful open alone would not settle this.
    makeDir("sub");
    printed([&] { EXPECT_FALSE(fs.existFile("sub")); });
}

TEST_F(FileSystem, WorkingDirectoryIsProcessWideAndTakesNoPartInOpens)
{
    // The working directory belongs to the whole process, so the test keeps the old one to return
    // to.
    char saved[4096];
    ASSERT_NE(getcwd(saved, sizeof(saved)), nullptr);
    CFileSystem fs;

    const c8* first = fs.getWorkingDirectory();
    EXPECT_STREQ(first, saved);
    // These compare pointers, not text. The result is the static WorkingDirectory buffer, so a
    // later call may change the text behind a pointer someone kept.
    EXPECT_EQ(fs.getWorkingDirectory(), first);
    EXPECT_EQ(first, CFileSystem::WorkingDirectory);

    makeDir("wd");
    const std::string wd = folder + "wd";
    EXPECT_TRUE(fs.changeWorkingDirectoryTo(wd.c_str()));
    EXPECT_STREQ(fs.getWorkingDirectory(), wd.c_str());
    // A change that fails, for a missing folder or a null name, returns false and leaves the
    // directory as it was.
    EXPECT_FALSE(fs.changeWorkingDirectoryTo((folder + "missing").c_str()));
    EXPECT_FALSE(fs.changeWorkingDirectoryTo(nullptr));
    EXPECT_STREQ(fs.getWorkingDirectory(), wd.c_str());

    // Opens still go under the application folder, not the working directory.
    writeFile("wd/inner.bin", "inner");
    // The process now stands in wd, where inner.bin does exist, so a null result shows that the
    // open did not look there.
    IReadFile* f = nullptr;
    printed([&] { f = fs.createAndOpenFile("inner.bin"); });
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(fs.getAbsolutePath("inner.bin"), core::stringc((folder + "inner.bin").c_str()));

    // Must come before TearDown deletes the folder, or the process would be left in a directory
    // that is gone.
    ASSERT_TRUE(fs.changeWorkingDirectoryTo(saved));
}

TEST(FileList, HoldsTheParentFolderAlone)
{
    CFileSystem fs;
    IFileList* list = fs.createFileList();
    ASSERT_EQ(list->getFileCount(), 1u);
    EXPECT_STREQ(list->getFileName(0), "..");
    EXPECT_TRUE(list->isDirectory(0));
    EXPECT_STREQ(list->getFullFileName(0), "..");
    // Two calls must return the same pointer, not merely equal text.
    EXPECT_EQ(list->getFullFileName(0), list->getFullFileName(0));

    // Index 1 is one past the only entry: the names come back null and the folder query false.
    EXPECT_EQ(list->getFileName(1), nullptr);
    EXPECT_EQ(list->getFullFileName(1), nullptr);
    EXPECT_FALSE(list->isDirectory(1));
    list->drop();
}

TEST(FileList, EntryOrder)
{
    // Size is the same for each entry, so the order can come only from the name and the folder
    // flag.
    auto entry = [](const char* name, bool dir) {
        CFileList::FileEntry e;
        e.Name = name;
        e.Size = 0;
        e.isDirectory = dir;
        return e;
    };
    struct Case
    {
        const char* a;
        bool aDir;
        const char* b;
        bool bDir;
        bool less;
    };
    const Case cases[] = {
        {"zzz", true, "aaa", false, true},                                                // folders first
        {"aaa", false, "zzz", true, false},      {"Apple", false, "banana", false, true}, // 'A'..'Z' fold to 'a'..'z'
        {"apple", false, "Banana", false, true}, {"ab", false, "ABC", false, true},       // a prefix comes first
        {"ABC", false, "ab", false, false},      {"same", false, "SAME", false, false},
        {"\xe9", false, "a", false, true}, // signed characters: 0xE9 is negative
        {"[", false, "a", false, true},    // '[' (0x5B) stays below 'a' after folding
    };
    // Case matters in raw bytes, where 'B' (66) sorts before 'a' (97); folded to 'b' (98) it comes
    // after, so apple is less than Banana. For same and SAME the answer is false, as a strict
    // order needs for equal names.
    for (const Case& c : cases)
        EXPECT_EQ(entry(c.a, c.aDir) < entry(c.b, c.bDir), c.less) << c.a << " < " << c.b;
}
