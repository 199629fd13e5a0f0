/*
 * Checks the zip reader in two ways: against archives made by the zip tool and Python, with
 * unzip's output as the reference, and against hand-built entries whose header fields are chosen
 * to hit one rule or one kind of damage. The ZipArchives fixture fills a folder with a small tree,
 * runs the tools in it and compares the reader's entries with unzip's. The in-memory tests join
 * entries into a string and open it through zipOver. The reader finds entries by scanning local
 * headers from the front, so the order in which entries are joined decides what a damaged one
 * hides.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <zlib.h>

#include "ArchiveTestSupport.h"
#include "CZipReader.h"

using namespace vdr;
using namespace vdr::io;
using namespace archtest;

namespace
{

//! A raw deflate stream of the data, as zip stores it.
std::string rawDeflate(const std::string& data)
{
    // Zero-filling leaves the allocator fields null, which makes zlib use its own allocator; they
    // must be set before the init call.
    z_stream z = {};
    // The negative window size leaves out the zlib header and checksum trailer, which a zip entry
    // does not carry.
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // The bound is large enough for the whole result, so a single deflate call with Z_FINISH
    // reaches the stream end and no output loop is needed.
    std::string out(deflateBound(&z, data.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    // The bound is usually larger than the result; the spare bytes must go, because callers use
    // the string's size as the compressed size.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

CZipReader* zipOver(const std::string& bytes, bool ignoreCase = false, bool ignorePaths = false)
{
    return archiveOver<CZipReader>(bytes, ignoreCase, ignorePaths);
}

//! The application folder holds a small tree with every kind of content:
//! nested folders, an empty file, incompressible and compressible data.
class ZipArchives : public AppFolder
{
protected:
    void SetUp() override
    {
        // The base class sets up the application folder, which must exist before the tree is
        // written into it.
        AppFolder::SetUp();
        // A fixed seed gives the same noise on each run with the same C library.
        srand(8);
        std::string noise;
        for (int i = 0; i < 20000; ++i)
            noise += static_cast<char>(rand() & 0xFF);
        // The lines repeat after 97 of them, so deflate has plenty to shorten; the noise above
        // gives it next to nothing.
        std::string text;
        for (int i = 0; i < 4000; ++i)
            text += "line " + std::to_string(i % 97) + " of the deep file\n";
        // Parents are made before their children.
        makeDir("tree");
        makeDir("tree/Textures");
        makeDir("tree/a");
        makeDir("tree/a/b");
        makeDir("tree/a/b/c");
        writeFile("tree/top.txt", "top level\n");
        writeFile("tree/empty.txt", "");
        writeFile("tree/Textures/Grass.TGA", noise);
        writeFile("tree/a/b/c/deep.bin", text);
    }

    //! Runs a command inside the application folder; it must succeed.
    std::string run(const std::string& cmd)
    {
        int status = 0;
        // The command starts with a change of directory, so archive and file names in it can be
        // relative to the folder.
        std::string out = sh("cd '" + folder + "' && " + cmd, &status);
        EXPECT_EQ(status, 0) << cmd;
        return out;
    }

    std::vector<std::string> listed(const std::string& archive)
    {
        std::vector<std::string> names;
        std::string all = run("unzip -Z1 " + archive);
        // Takes the text in front of each line feed: "a\nbc\n" gives "a" and "bc". Text behind the
        // last line feed would be dropped, but unzip ends each name with one.
        size_t at = 0;
        for (size_t nl; (nl = all.find('\n', at)) != std::string::npos; at = nl + 1)
            names.push_back(all.substr(at, nl - at));
        return names;
    }

    //! Every entry of the archive, opened by its exact name, reads back as
    //! unzip -p gives it; returns the reader's count of data-descriptor entries.
    int expectMatchesUnzip(const std::string& archive)
    {
        SCOPED_TRACE(archive);
        IReadFile* file = createReadFile(archive.c_str());
        // An ASSERT macro cannot be used here because the function returns a value, so a missing
        // file is reported and then left by hand.
        EXPECT_NE(file, nullptr);
        if (!file)
            return 0;
        // Both flags are off, so names are compared exactly as unzip lists them.
        CZipReader* reader = new (EMH_DEFAULT) CZipReader(file, false, false);
        // The reader goes on reading after this drop, so it has to hold its own reference to the
        // file.
        file->drop();
        const std::vector<std::string> names = listed(archive);
        EXPECT_FALSE(names.empty());
        // Folder entries such as "tree/" count on both sides; they are left out of the content
        // comparison below because they have no data.
        EXPECT_EQ(reader->getFileCount(), static_cast<s32>(names.size()));
        for (const std::string& name : names) {
            if (name.back() == '/')
                continue;
            const std::string expected = run("unzip -p " + archive + " '" + name + "'");
            EXPECT_EQ(openAndRead(reader, name.c_str()), expected) << name;
        }
        // Bit 3 of the flags says that the sizes follow the data. The callers check this count to
        // be sure that an archive really exercises that path.
        int descriptors = 0;
        for (s32 i = 0; i < reader->getFileCount(); ++i)
            if (reader->getFileInfo(i)->header.flags & 0x8)
                ++descriptors;
        reader->drop();
        return descriptors;
    }
};

TEST_F(ZipArchives, EveryEntryOfZipArchivesReadsBackAsUnzipGivesIt)
{
    // Here zip writes to a file in which it can seek back and fill in the sizes, hence the
    // expected descriptor count of 0 for both archives.
    run("zip -q -0 -r stored.zip tree");
    run("zip -q -9 -r deflated.zip tree");
    EXPECT_EQ(expectMatchesUnzip("stored.zip"), 0);
    EXPECT_EQ(expectMatchesUnzip("deflated.zip"), 0);

    // Written to a pipe, zip puts the sizes in data descriptors; from standard
    // input it writes Zip64 headers (64-bit descriptors, or sizes in the extra
    // field when it can seek back).
    run("zip -q -9 -r -fd - tree | cat > descriptors.zip");
    // The first dash is the input and the second the output; neither can seek, so the one entry,
    // named "-", gets a descriptor.
    run("cat tree/a/b/c/deep.bin | zip -q -9 -fd - - | cat > stdin_descriptor.zip");
    run("cat tree/Textures/Grass.TGA | zip -q -9 stdin_zip64.zip -");
    // A lower bound, since it is left to zip which further entries get a descriptor.
    EXPECT_GE(expectMatchesUnzip("descriptors.zip"), 2);
    EXPECT_EQ(expectMatchesUnzip("stdin_descriptor.zip"), 1);
    EXPECT_EQ(expectMatchesUnzip("stdin_zip64.zip"), 0);
}

TEST_F(ZipArchives, PythonStreamedArchivesWithStoredDescriptorEntries)
{
    // An unseekable stream makes zipfile put every entry's sizes, stored
    // entries included, into data descriptors; zip cannot do that for stored data.
    writeFile("make.py",
              "import zipfile\n"
              "class Sink:\n"
              "    def __init__(s): s.b = bytearray()\n"
              "    def write(s, d): s.b += d; return len(d)\n"
              "    def flush(s): pass\n"
              "sink = Sink()\n"
              "with zipfile.ZipFile(sink, 'w') as z:\n"
              "    z.writestr('plain/stored.txt', b'PK\\x07\\x08 looks like a descriptor' * 3, zipfile.ZIP_STORED)\n"
              "    z.writestr('plain/deflated.txt', b'squeeze me ' * 500, zipfile.ZIP_DEFLATED)\n"
              "    z.writestr('plain/empty_deflated.txt', b'', zipfile.ZIP_DEFLATED)\n"
              "    z.writestr('plain/empty_stored.txt', b'', zipfile.ZIP_STORED)\n"
              "open('streamed.zip', 'wb').write(sink.b)\n");
    // The stored text starts with a descriptor signature and repeats it twice: 28 bytes times 3
    // give 84. A reader that ended the data at the first signature would return an empty file, so
    // the sizes behind a signature have to fit as well.
    run("python3 make.py");
    // Four entries are written and each has a descriptor, the two empty ones included.
    EXPECT_EQ(expectMatchesUnzip("streamed.zip"), 4);
}

TEST_F(ZipArchives, StoredEntriesAreWindowsAndDeflatedEntriesMemoryFiles)
{
    run("zip -q -0 -r stored.zip tree");
    run("zip -q -9 -r deflated.zip tree");
    const std::string grass = readFile("tree/Textures/Grass.TGA");
    const std::string deep = readFile("tree/a/b/c/deep.bin");

    IReadFile* file = createReadFile("stored.zip");
    ASSERT_NE(file, nullptr);
    CZipReader* stored = new (EMH_DEFAULT) CZipReader(file, true, true);
    file->drop();
    // With paths ignored the folder in the key plays no part; the entry is found by its
    // lower-cased last component.
    IReadFile* f = stored->openFile("TREE/TEXTURES/GRASS.TGA");
    ASSERT_NE(f, nullptr);
    // A stored entry opens under its simple name, while the deflated one below reports its whole
    // stored path.
    EXPECT_STREQ(f->getFileName(), "grass.tga");
    EXPECT_EQ(f->getSize(), static_cast<s32>(grass.size()));
    EXPECT_FALSE(f->isAllInMemory());
    EXPECT_EQ(f->getPos(), 0);
    EXPECT_EQ(readAll(f), grass);
    // The end itself is a valid position; one byte further is not, even though the archive
    // continues behind the window.
    EXPECT_FALSE(f->seek(f->getSize() + 1));
    f->drop();
    stored->drop();

    file = createReadFile("deflated.zip");
    ASSERT_NE(file, nullptr);
    CZipReader* deflated = new (EMH_DEFAULT) CZipReader(file, true, true);
    file->drop();
    // zip keeps the incompressible noise stored even at -9; the text is deflated.
    f = deflated->openFile("Deep.bin");
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->getFileName(), "tree/a/b/c/deep.bin");
    EXPECT_TRUE(f->isAllInMemory());
    EXPECT_EQ(readAll(f), deep);
    // The reader goes first on purpose: the reads that follow must work without it and without the
    // archive file.
    deflated->drop();
    // The memory file owns its block and outlives the reader.
    EXPECT_TRUE(f->seek(0));
    EXPECT_EQ(readAll(f), deep);
    f->drop();
}

TEST(ZipNames, CaseAndPathRules)
{
    const std::string bytes = storedEntry("Textures/Grass.TGA", "grass") + storedEntry("/top.txt", "top");
    struct Case
    {
        bool ignoreCase;
        bool ignorePaths;
        const char* query;
        const char* result;
    };
    // The key goes through the same changes as the names. With both flags set, "DATA\\GRASS.tga"
    // gets forward slashes and lower case and loses its folder, which leaves "grass.tga". With
    // case kept and paths ignored, "other/Grass.TGA" matches but "grass.tga" does not.
    const Case cases[] = {
        {true, true, "DATA\\GRASS.tga", "grass"},
        {true, true, "textures/grass.tga", "grass"},
        {true, true, "Grass.TGA", "grass"},
        {false, false, "Textures/Grass.TGA", "grass"},
        {false, false, "textures/grass.tga", "<null>"},
        {false, false, "Grass.TGA", "<null>"},
        {false, true, "Grass.TGA", "grass"},
        {false, true, "other/Grass.TGA", "grass"},
        {false, true, "grass.tga", "<null>"},
        {true, false, "TEXTURES/GRASS.TGA", "grass"},
        {true, false, "grass.tga", "<null>"},
        // A '/' in front of everything is no separator, in entries and keys.
        {false, true, "/top.txt", "top"},
        {false, true, "top.txt", "<null>"},
        {false, false, "/top.txt", "top"},
    };
    for (const Case& c : cases) {
        CZipReader* reader = zipOver(bytes, c.ignoreCase, c.ignorePaths);
        EXPECT_EQ(openAndRead(reader, c.query), c.result)
            << c.query << " case " << c.ignoreCase << " paths " << c.ignorePaths;
        // findFile and openFile must agree: -1 goes with a null file.
        EXPECT_EQ(reader->findFile(c.query) != -1, std::string(c.result) != "<null>") << c.query;
        reader->drop();
    }

    CZipReader* reader = zipOver(bytes, true, true);
    const SZipFileEntry* grass = reader->getFileInfo(reader->findFile("grass.tga"));
    ASSERT_NE(grass, nullptr);
    EXPECT_STREQ(grass->storedName.c_str(), "textures/grass.tga");
    EXPECT_STREQ(grass->simpleName.c_str(), "grass.tga");
    EXPECT_STREQ(grass->folderPart.c_str(), "textures/");
    const SZipFileEntry* top = reader->getFileInfo(reader->findFile("/top.txt"));
    ASSERT_NE(top, nullptr);
    EXPECT_STREQ(top->simpleName.c_str(), "/top.txt");
    EXPECT_STREQ(top->folderPart.c_str(), "");
    EXPECT_EQ(reader->getFileInfo(2), nullptr);
    // Index -1 gives null, so a failed findFile can be passed straight to getFileInfo, as done
    // above.
    EXPECT_EQ(reader->getFileInfo(-1), nullptr);
    reader->drop();
}

TEST(ZipNames, NameBufferLimit)
{
    // 1023 bytes fit the name buffer; a longer name is refused and the scan
    // goes on behind its entry.
    const std::string fits(1023, 'n');
    const std::string tooLong(1024, 'l');
    // The refused name sits between two good ones, so reading "after.txt" proves that the scan
    // stepped over its name and its data.
    const std::string bytes =
        storedEntry(fits, "fits") + storedEntry(tooLong, "long") + storedEntry("after.txt", "after");
    CZipReader* reader = zipOver(bytes);
    EXPECT_EQ(reader->getFileCount(), 2);
    EXPECT_EQ(openAndRead(reader, fits.c_str()), "fits");
    EXPECT_EQ(openAndRead(reader, tooLong.c_str()), "<null>");
    EXPECT_EQ(openAndRead(reader, "after.txt"), "after");
    reader->drop();

    // A NUL ends the stored name early.
    const std::string nul = storedEntry(std::string("cut\0tail", 8), "cut");
    reader = zipOver(nul);
    EXPECT_EQ(openAndRead(reader, "cut"), "cut");
    reader->drop();
}

TEST(ZipDescriptors, DescriptorFoundWhereverTheDataEnd)
{
    // Data lengths around the reader's chunk size put the descriptor's
    // signature across a chunk boundary.
    for (uint32_t len : {0u, 4089u, 4092u, 4093u, 4094u, 4095u, 4096u, 8185u, 8187u, 8190u}) {
        // The data hold lower-case letters, 'd' with 'a' to 'm' at each seventh place, so no "PK"
        // can occur before the real descriptor.
        std::string data(len, 'd');
        for (uint32_t i = 0; i < len; i += 7)
            data[i] = static_cast<char>('a' + i % 13);
        // A descriptor of 16 bytes: signature, checksum and two sizes. For a boundary 4096 bytes
        // into the data, length 4093 leaves three signature bytes in front of it and 4095 leaves
        // one, while 4092 and 4096 end and start exactly there.
        std::string descriptor("PK\x07\x08", 4);
        put32(descriptor, 0x12345678);
        put32(descriptor, len);
        put32(descriptor, len);
        // The header's sizes are 0 with flag 8 set, so the length can be learned from the
        // descriptor alone.
        const std::string bytes = zipEntry("streamed", 0, 8, 0, 0, data + descriptor) + storedEntry("next", "after");
        CZipReader* reader = zipOver(bytes);
        ASSERT_EQ(reader->getFileCount(), 2) << len;
        // The checksum is an arbitrary mark, so finding it in the header shows that the
        // descriptor's fields were copied there.
        EXPECT_EQ(reader->getFileInfo(reader->findFile("streamed"))->header.crc32, 0x12345678u);
        EXPECT_EQ(openAndRead(reader, "streamed"), data) << len;
        // The second entry is reached only if the scan continues right behind the descriptor.
        EXPECT_EQ(openAndRead(reader, "next"), "after") << len;
        reader->drop();
    }
}

TEST(ZipDamage, BadEntriesFailCleanly)
{
    const std::string text = std::string(3000, 'a') + "tail";
    const std::string packed = rawDeflate(text);
    const uint32_t csize = static_cast<uint32_t>(packed.size());
    const uint32_t usize = static_cast<uint32_t>(text.size());
    std::string corrupt = packed;
    // The low three bits of the first byte are the final-block bit and the block type; 0xFF sets
    // the type to 3, which deflate does not define.
    corrupt[0] = static_cast<char>(0xFF); // a reserved block type

    struct Case
    {
        const char* what;
        std::string bytes;
        const char* message;
    };
    // The text has 3004 bytes, so the first two cases claim 3005 and 3003. 0x7FFFFFFF still fits a
    // signed 32-bit size but is far more than deflate can yield from so short a stream; 0x80000000
    // no longer fits.
    const Case cases[] = {
        {"inflates short of its size", zipEntry("e", 8, 0, csize, usize + 1, packed), "Error decompressing"},
        {"inflates past its size", zipEntry("e", 8, 0, csize, usize - 1, packed), "Error decompressing"},
        {"corrupt deflate data", zipEntry("e", 8, 0, csize, usize, corrupt), "Error decompressing"},
        {"size beyond any expansion", zipEntry("e", 8, 0, csize, 0x7FFFFFFF, packed), "Error decompressing"},
        {"size beyond 31 bits", zipEntry("e", 8, 0, csize, 0x80000000u, packed), "Error decompressing"},
        {"stored sizes disagree", zipEntry("e", 0, 0, 4, 9, "data"), "Error decompressing"},
        {"method 12", zipEntry("e", 12, 0, 4, 4, "data"), "file has unsupported compression method."},
    };
    for (const Case& c : cases) {
        CZipReader* reader = zipOver(c.bytes);
        // The scan lists a bad entry as long as its data lie within the archive; the failure comes
        // when it is opened.
        ASSERT_EQ(reader->getFileCount(), 1) << c.what;
        // Created after the scan, so that it covers the messages of the open alone.
        LogRecorder log;
        EXPECT_EQ(reader->openFile("e"), nullptr) << c.what;
        EXPECT_TRUE(log.onlyError(c.message, "e")) << c.what;
        reader->drop();
    }

    // The good form of the same entry reads back whole.
    CZipReader* reader = zipOver(zipEntry("e", 8, 0, csize, usize, packed));
    EXPECT_EQ(openAndRead(reader, "e"), text);
    reader->drop();
}

TEST(ZipDamage, HeadersPastTheArchiveEndTheScan)
{
    const std::string first = storedEntry("first", "1st");
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // A local header has 30 fixed bytes. The cut at 31 leaves one of the three name bytes, and the
    // cut at 34 leaves the name and one of the two extra bytes. In the last case a central
    // directory signature ends the scan, so "hidden" is not listed although its own entry is
    // whole.
    const Case cases[] = {
        {"data past the end", first + zipEntry("bad", 0, 0, 100, 100, "short")},
        {"name past the end", first + zipEntry("bad", 0, 0, 0, 0, "").substr(0, 31)},
        {"extra field past the end", first + zipEntry("bad", 0, 0, 0, 0, "", "xx").substr(0, 34)},
        {"descriptor entry without a descriptor", first + zipEntry("bad", 8, 8, 0, 0, "no descriptor here")},
        {"Zip64 size without its extra field", first + zipEntry("bad", 0, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, "x")},
        {"short local header", first + std::string("PK\x03\x04\x14", 5)},
        {"another record", first + std::string("PK\x01\x02", 4) + storedEntry("hidden", "h")},
    };
    for (const Case& c : cases) {
        CZipReader* reader = zipOver(c.bytes);
        // What was found before the bad header stays listed and readable.
        EXPECT_EQ(reader->getFileCount(), 1) << c.what;
        EXPECT_EQ(openAndRead(reader, "first"), "1st") << c.what;
        EXPECT_EQ(reader->openFile("bad"), nullptr) << c.what;
        reader->drop();
    }

    CZipReader* reader = zipOver("not a zip file at all");
    EXPECT_EQ(reader->getFileCount(), 0);
    EXPECT_EQ(reader->openFile("not"), nullptr);
    reader->drop();
    reader = new (EMH_DEFAULT) CZipReader(nullptr, true, true);
    EXPECT_EQ(reader->getFileCount(), 0);
    reader->drop();
}

TEST_F(ZipArchives, EveryTruncationKeepsWholeEntriesOnly)
{
    // Small archive with stored, deflated and data-descriptor entries.
    run("zip -q -9 -r -fd - tree/top.txt tree/a | cat > small.zip");
    // Adds a stored, empty entry to the archive that already holds the streamed ones.
    run("zip -q -0 small.zip tree/empty.txt");
    const std::string full = readFile("small.zip");
    ASSERT_GT(full.size(), 100u);

    std::map<std::string, std::string> contents;
    CZipReader* whole = zipOver(full);
    // The six are top.txt, the folders a, b and c, deep.bin and empty.txt.
    ASSERT_EQ(whole->getFileCount(), 6);
    for (s32 i = 0; i < whole->getFileCount(); ++i) {
        const char* name = whole->getFileInfo(i)->storedName.c_str();
        // The uncut archive is the reference; what a folder entry gives is recorded too, so the
        // cut archives must give the same for it.
        contents[name] = openAndRead(whole, name);
    }
    whole->drop();
    EXPECT_EQ(contents["tree/top.txt"], "top level\n");

    for (size_t len = 0; len <= full.size(); ++len) {
        const std::string cut = full.substr(0, len);
        CZipReader* reader = zipOver(cut);
        for (s32 i = 0; i < reader->getFileCount(); ++i) {
            // The pointer belongs to the reader's entry, so it is used before the reader is
            // dropped.
            const char* name = reader->getFileInfo(i)->storedName.c_str();
            // An assertion, so that the first wrong length ends the test instead of repeating the
            // failure for the following ones.
            ASSERT_EQ(openAndRead(reader, name), contents[name]) << name << " cut at " << len;
        }
        reader->drop();
    }
}

TEST(ZipTestData, Pk3MapArchiveMatchesUnzip)
{
    const std::string archive = std::string(QBX_TESTDATA) + "/meshes/models-nonbsd/PK3/SGDTT3.pk3";
    struct stat st;
    if (stat(archive.c_str(), &st) != 0)
        GTEST_SKIP() << "test data not present: " << archive;

    // The archive lies outside the application folder: open it through a
    // memory copy.
    const std::string bytes = sh("cat '" + archive + "'");
    // Makes sure that the whole archive came through the shell before its entries are judged.
    ASSERT_EQ(bytes.size(), static_cast<size_t>(st.st_size));
    CZipReader* reader = zipOver(bytes, true, false);
    std::vector<std::string> names;
    for (s32 i = 0; i < reader->getFileCount(); ++i)
        names.push_back(reader->getFileInfo(i)->storedName.c_str());
    // The names are in archive order and in lower case because case is ignored; folders are
    // entries of their own.
    const std::vector<std::string> expected = {"levelshots/",         "levelshots/sgdtt3.jpg", "maps/",
                                               "maps/sgdtt3.aas",     "maps/sgdtt3.bsp",       "scripts/",
                                               "scripts/sgdtt3.arena"};
    EXPECT_EQ(names, expected);

    // unzip needs the name in its real case, while the reader would accept either form.
    const std::string bsp = sh("unzip -p '" + archive + "' maps/SGDTT3.bsp");
    ASSERT_EQ(bsp.size(), 852016u);
    EXPECT_EQ(openAndRead(reader, "maps/SGDTT3.bsp"), bsp);
    EXPECT_EQ(openAndRead(reader, "scripts/SGDTT3.arena"), sh("unzip -p '" + archive + "' scripts/SGDTT3.arena"));
    reader->drop();
}

} // namespace
