/*
 * Checks the pak reader against archives built in memory, either whole or with single header and
 * directory fields overwritten. makePak lays out the bytes, patch32 changes a field at a known
 * offset, and pakOver puts a reader over the result; the tests then compare the entry count, the
 * stored names and the contents read back. The patch offsets follow from makePak's layout, so a
 * change there has to be carried into them.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ArchiveTestSupport.h"
#include "CPakReader.h"

using namespace vdr;
using namespace vdr::io;
using namespace archtest;

namespace
{

using Entries = std::vector<std::pair<std::string, std::string>>;

//! A pak file: header, the entries' data, then the directory. The name field
//! takes the first 56 bytes of a name, NUL-padded when shorter.
std::string makePak(const Entries& entries, const std::string& tag = "PACK")
{
    // Data and directory grow side by side because a record needs its entry's position: the 12
    // header bytes plus the data before it. For the contents "1", "2" and "3" the positions are
    // 12, 13 and 14, and the directory starts at 15.
    std::string data;
    std::string dir;
    for (const auto& e : entries) {
        std::string name = e.first.substr(0, 56);
        name.resize(56, '\0');
        dir += name;
        put32(dir, static_cast<uint32_t>(12 + data.size()));
        put32(dir, static_cast<uint32_t>(e.second.size()));
        data += e.second;
    }
    std::string s = tag.substr(0, 4);
    put32(s, static_cast<uint32_t>(12 + data.size()));
    put32(s, static_cast<uint32_t>(dir.size()));
    return s + data + dir;
}

CPakReader* pakOver(const std::string& bytes, bool ignoreCase = false, bool ignorePaths = false)
{
    return archiveOver<CPakReader>(bytes, ignoreCase, ignorePaths);
}

// Bytes 0 to 3 hold the tag, 4 to 7 the directory position and 8 to 11 its length.
const size_t DIRECTORY_LENGTH_AT = 8;

} // namespace

TEST(PakReader, TagTest)
{
    struct Case
    {
        const char* tag;
        bool accepted;
    };
    // "Pxyz" shares just its first letter with "PACK" and "xAyz" just its second, yet both are
    // accepted; "pack" shows that case matters.
    const Case cases[] = {{"PACK", true}, {"Pxyz", true}, {"xAyz", true}, {"ZBCD", false}, {"pack", false}};
    for (const Case& c : cases) {
        CPakReader* reader = pakOver(makePak({{"a.txt", "A"}}, c.tag));
        EXPECT_EQ(reader->getFileCount(), c.accepted ? 1 : 0) << c.tag;
        EXPECT_EQ(openAndRead(reader, "a.txt"), c.accepted ? "A" : "<null>") << c.tag;
        reader->drop();
    }
}

TEST(PakReader, DirectoryLengthCountsWholeRecords)
{
    const std::string pak = makePak({{"a", "1"}, {"b", "2"}, {"c", "3"}});
    struct Case
    {
        uint32_t length;
        s32 count;
    };
    // A remainder is ignored; a count beyond the file is cut to what the file
    // holds behind the directory position.
    const Case cases[] = {{130, 2}, {63, 0}, {0, 0}, {192, 3}, {256, 3}, {0xFFFFFFC0u, 3}};
    // A record takes 56 + 4 + 4 = 64 bytes, so 130 gives 2 records and 63 gives none. 256 asks for
    // 4 and 0xFFFFFFC0 for 67108863, but three records follow the directory position.
    for (const Case& c : cases) {
        std::string bytes = pak;
        patch32(bytes, DIRECTORY_LENGTH_AT, c.length);
        CPakReader* reader = pakOver(bytes);
        EXPECT_EQ(reader->getFileCount(), c.count) << c.length;
        reader->drop();
    }
}

TEST(PakReader, NamesAndWindows)
{
    const std::string longName(56, 'x');
    const std::string bytes =
        makePak({{"maps/Level1.BSP", "level data"}, {longName + "tail", "long"}, {"/top.txt", "top"}});

    CPakReader* reader = pakOver(bytes, true, true);
    // The key differs in case and has a backslash, and still finds the entry, whose names are kept
    // in lower case.
    const SPakFileEntry* level = reader->getFileInfo(reader->findFile("MAPS\\LEVEL1.bsp"));
    ASSERT_NE(level, nullptr);
    EXPECT_STREQ(level->storedName.c_str(), "maps/level1.bsp");
    EXPECT_STREQ(level->simpleName.c_str(), "level1.bsp");
    EXPECT_STREQ(level->folderPart.c_str(), "maps/");
    EXPECT_EQ(level->length, 10u);

    IReadFile* f = reader->openFile("level1.bsp");
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->getFileName(), "level1.bsp");
    EXPECT_EQ(f->getSize(), 10);
    EXPECT_EQ(f->getPos(), 0);
    EXPECT_EQ(readAll(f), "level data");
    // One past the 10-byte window is refused, although the archive itself goes on there.
    EXPECT_FALSE(f->seek(11));
    f->drop();
    // The 56-byte name without a NUL is taken whole.
    EXPECT_EQ(openAndRead(reader, longName.c_str()), "long");
    EXPECT_EQ(openAndRead(reader, "/top.txt"), "top");
    EXPECT_EQ(reader->getFileInfo(3), nullptr);
    reader->drop();

    // With both flags off, case, folder and slash direction must match the stored name.
    reader = pakOver(bytes, false, false);
    EXPECT_EQ(openAndRead(reader, "maps/Level1.BSP"), "level data");
    EXPECT_EQ(openAndRead(reader, "maps/level1.bsp"), "<null>");
    EXPECT_EQ(openAndRead(reader, "Level1.BSP"), "<null>");
    EXPECT_EQ(openAndRead(reader, "MAPS\\LEVEL1.bsp"), "<null>");
    reader->drop();
}

TEST(PakReader, DamagedFilesFailCleanly)
{
    const std::string pak = makePak({{"a", "first"}, {"b", "second"}});

    struct Case
    {
        const char* what;
        std::string bytes;
        s32 count;
    };
    // The data lie at 12 and 17, the directory at 23, and the file has 151 bytes. The record of
    // "b" ends the file, so its fields are counted back from there.
    std::string dirBeyond = pak;
    patch32(dirBeyond, 4, 0x7FFFFFF0u);
    std::string dataBeyond = pak;
    patch32(dataBeyond, pak.size() - 8, 0x7FFFFFF0u); // the last entry's data position
    std::string lengthBeyond = pak;
    patch32(lengthBeyond, pak.size() - 4, 1000); // the last entry's data length
    const Case cases[] = {
        {"directory position past the end", dirBeyond, 0},
        {"entry data past the end", dataBeyond, 1},
        {"entry length past the end", lengthBeyond, 1},
        {"short header", pak.substr(0, 11), 0},
        {"empty file", "", 0},
    };
    for (const Case& c : cases) {
        CPakReader* reader = pakOver(c.bytes);
        EXPECT_EQ(reader->getFileCount(), c.count) << c.what;
        EXPECT_EQ(openAndRead(reader, "b"), "<null>") << c.what;
        reader->drop();
    }

    // Every truncation keeps only the records read whole whose data are there.
    for (size_t len = 0; len <= pak.size(); ++len) {
        // The first record can be whole from 23 + 64 = 87 bytes on, the second at 151.
        CPakReader* reader = pakOver(pak.substr(0, len));
        for (s32 i = 0; i < reader->getFileCount(); ++i) {
            const SPakFileEntry* e = reader->getFileInfo(i);
            const std::string expected = e->simpleName == "a" ? "first" : "second";
            EXPECT_EQ(openAndRead(reader, e->simpleName.c_str()), expected) << len;
        }
        reader->drop();
    }

    // A null file gives an empty reader that can still be asked for names.
    CPakReader* reader = new (EMH_DEFAULT) CPakReader(nullptr, true, true);
    EXPECT_EQ(reader->getFileCount(), 0);
    EXPECT_EQ(reader->openFile("a"), nullptr);
    reader->drop();
}
