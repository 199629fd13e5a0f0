#include <gtest/gtest.h>

#include <string>

#include "ArchiveTestSupport.h"
#include "CFileSystem.h"
#include "CZipReader.h"

using namespace vdr;
using namespace vdr::io;
using namespace archtest;

namespace
{

//! A pak file holding the entries, data first, directory last.
std::string pakOf(const std::string& name, const std::string& data)
{
    std::string s = "PACK";
    put32(s, static_cast<uint32_t>(12 + data.size()));
    put32(s, 64);
    std::string field = name;
    field.resize(56, '\0');
    s += data + field;
    put32(s, 12);
    put32(s, static_cast<uint32_t>(data.size()));
    return s;
}

class ArchiveFileSystem : public AppFolder
{
protected:
    void SetUp() override
    {
        AppFolder::SetUp();
        fs = createFileSystem();
    }

    void TearDown() override
    {
        if (fs)
            fs->drop();
        AppFolder::TearDown();
    }

    //! The content of the named file as the file system opens it, or "<null>",
    //! and what the open printed.
    std::string open(const char* name, std::string* trace = nullptr)
    {
        IReadFile* f = nullptr;
        const std::string out = printed([&] { f = fs->createAndOpenFile(name); });
        if (trace)
            *trace = out;
        if (!f)
            return "<null>";
        std::string s = readAll(f);
        f->drop();
        return s;
    }

    IFileSystem* fs = nullptr;
};

} // namespace

TEST_F(ArchiveFileSystem, FolderArchive)
{
    makeDir("data");
    writeFile("data/a.tga", "in data");
    writeFile("b.tga", "plain");

    CUnZipReader folderArchive(fs, "data", true, true);
    IReadFile* f = nullptr;
    EXPECT_EQ(printed([&] { f = folderArchive.openFile("a.tga"); }), traceLine("data/a.tga"));
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->getFileName(), "a.tga");
    EXPECT_EQ(readAll(f), "in data");
    f->drop();
    // No case folding and no path dropping.
    EXPECT_EQ(printed([&] { EXPECT_EQ(folderArchive.findFile("A.TGA"), -1); }), traceLine("data/A.TGA"));
    printed([&] { EXPECT_EQ(folderArchive.findFile("x/a.tga"), -1); });
    printed([&] { EXPECT_EQ(folderArchive.findFile("a.tga"), 1); });

    EXPECT_TRUE(fs->addFolderFileArchive("data", true, true));
    std::string trace;
    EXPECT_EQ(open("a.tga", &trace), "in data");
    EXPECT_EQ(trace, traceLine("data/a.tga"));
    // A name the folder lacks is tried there first, then as a plain file.
    EXPECT_EQ(open("b.tga", &trace), "plain");
    EXPECT_EQ(trace, traceLine("data/b.tga") + traceLine("b.tga"));
    // A missing folder gives an archive in which every open fails.
    EXPECT_TRUE(fs->addFolderFileArchive("missing", false, false));
    EXPECT_EQ(open("b.tga", &trace), "plain");
    EXPECT_EQ(trace, traceLine("data/b.tga") + traceLine("missing/b.tga") + traceLine("b.tga"));
}

TEST_F(ArchiveFileSystem, ArchivesAreSearchedZipThenPakThenFolderThenPlain)
{
    makeDir("data");
    writeFile("data/x.txt", "folder x");
    writeFile("data/y.txt", "folder y");
    writeFile("x.txt", "plain x");
    writeFile("y.txt", "plain y");
    writeFile("z.txt", "plain z");
    writeFile("w.txt", "plain w");
    writeFile("archive.zip", storedEntry("x.txt", "zip x"));
    writeFile("archive.pak", pakOf("x.txt", "pak x"));
    writeFile("second.pak", pakOf("y.txt", "pak y"));

    // Added in the opposite order of the search.
    EXPECT_TRUE(fs->addFolderFileArchive("data", false, false));
    printed([&] { EXPECT_TRUE(fs->addPakFileArchive("archive.pak", false, false)); });
    printed([&] { EXPECT_TRUE(fs->addPakFileArchive("second.pak", false, false)); });
    printed([&] { EXPECT_TRUE(fs->addZipFileArchive("archive.zip", false, false)); });

    std::string trace;
    EXPECT_EQ(open("x.txt", &trace), "zip x");
    EXPECT_EQ(trace, ""); // zip and pak lookups print nothing
    EXPECT_EQ(open("y.txt", &trace), "pak y");
    EXPECT_EQ(trace, "");
    EXPECT_EQ(open("z.txt"), "plain z");

    // existFile asks the archives in the same order.
    EXPECT_EQ(printed([&] { EXPECT_TRUE(fs->existFile("x.txt")); }), "");
    EXPECT_EQ(printed([&] { EXPECT_TRUE(fs->existFile(core::stringc("y.txt"))); }), "");
    EXPECT_EQ(printed([&] { EXPECT_TRUE(fs->existFile("w.txt")); }), traceLine("data/w.txt") + traceLine("w.txt"));
    EXPECT_EQ(printed([&] { EXPECT_FALSE(fs->existFile("none.txt")); }),
              traceLine("data/none.txt") + traceLine("none.txt"));
}

TEST_F(ArchiveFileSystem, AddingArchives)
{
    writeFile("notazip.bin", "just some bytes");
    writeFile("plain.txt", "plain");

    std::string trace = printed([&] { EXPECT_FALSE(fs->addZipFileArchive("missing.zip", true, true)); });
    EXPECT_EQ(trace, traceLine("missing.zip"));
    printed([&] { EXPECT_FALSE(fs->addPakFileArchive("missing.pak", true, true)); });
    // A file of another kind gives an empty archive, and still true.
    printed([&] { EXPECT_TRUE(fs->addZipFileArchive("notazip.bin", true, true)); });
    printed([&] { EXPECT_TRUE(fs->addPakFileArchive("notazip.bin", true, true)); });
    EXPECT_EQ(open("plain.txt", &trace), "plain");
    EXPECT_EQ(trace, traceLine("plain.txt"));
}

TEST_F(ArchiveFileSystem, ArchivesInsideArchives)
{
    const std::string inner = storedEntry("deep/inner.txt", "inside");
    int status = 0;
    writeFile("inner.zip", inner);
    writeFile("inner.pak", pakOf("paked.txt", "in the pak"));
    sh("cd '" + folder + "' && zip -q -0 outer.zip inner.zip && zip -q -9 outer.zip inner.pak", &status);
    ASSERT_EQ(status, 0);
    sh("rm '" + folder + "inner.zip' '" + folder + "inner.pak'");

    printed([&] { EXPECT_TRUE(fs->addZipFileArchive("outer.zip", true, true)); });
    // The stored inner zip is a window onto the outer file, the deflated pak
    // a memory file: neither touches the disk.
    EXPECT_EQ(printed([&] { EXPECT_TRUE(fs->addZipFileArchive("inner.zip", true, true)); }), "");
    EXPECT_EQ(printed([&] { EXPECT_TRUE(fs->addPakFileArchive("inner.pak", true, true)); }), "");
    EXPECT_EQ(open("DEEP/INNER.TXT"), "inside");
    EXPECT_EQ(open("paked.txt"), "in the pak");

    // Files handed out stay valid after the file system is gone.
    IReadFile* f = fs->createAndOpenFile("inner.txt");
    ASSERT_NE(f, nullptr);
    fs->drop();
    fs = nullptr;
    EXPECT_EQ(readAll(f), "inside");
    f->drop();
}
