/*
 * Checks three kinds of IReadFile: files on disk opened by name, blocks of memory, and windows of
 * limited length onto another file. The disk tests write their fixtures into the fixture's folder,
 * open them inside a lambda given to printed, and compare the trace with traceLine. Each file is
 * reference counted, so a test ends its use with drop, and a window holds its own reference to the
 * file below. Position is the state to watch: a window has none of its own and works through that
 * of the underlying file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "AppFolder.h"
#include "CFileSystem.h"
#include "IReadFile.h"
#include "WaitingOpen.h"

using namespace vdr;
using namespace vdr::io;

namespace
{
// Returns just the bytes that read reports, so comparing the string checks the count and the
// contents at once.
std::string readAll(IReadFile* f, u32 count)
{
    std::string buf(count, '\0');
    const s32 n = f->read(&buf[0], count);
    // A negative result cast to size_t would ask for a huge string, so it counts as nothing read.
    buf.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return buf;
}

// The pattern is i * 7 + 1 modulo 256: 1, 8, 15 and so on, with byte 36 giving 253 and byte 37
// wrapping to 4. As 7 is odd it repeats only after 256 bytes, so data read from a slightly wrong
// offset does not match.
std::string bytes(size_t n)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>(i * 7 + 1);
    return s;
}
} // namespace

using ReadFile = AppFolder;

TEST_F(ReadFile, OpensUnderTheApplicationFolderAndTracesTheJoinedPath)
{
    writeFile("a.tga", "0123456789");
    IReadFile* f = nullptr;
    EXPECT_EQ(printed([&] { f = createReadFile("a.tga"); }), traceLine("a.tga"));
    ASSERT_NE(f, nullptr);
    // The file keeps the name it was asked for, not the path joined with the folder.
    EXPECT_STREQ(f->getFileName(), "a.tga");
    EXPECT_EQ(f->getSize(), 10);
    EXPECT_EQ(readAll(f, 4), "0123");
    EXPECT_EQ(f->getPos(), 4);
    f->drop();

    // A leading '/' is not absolute: it is appended to the folder all the same.
    makeDir("x");
    writeFile("x/b.bin", "b");
    EXPECT_EQ(printed([&] { f = createReadFile("/x/b.bin"); }), traceLine("/x/b.bin"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(readAll(f, 5), "b");
    f->drop();
}

TEST_F(ReadFile, MissingEmptyAndFolderNamesGiveNull)
{
    // A start value other than null shows that the nullptr found later came from the call. It is
    // never dereferenced.
    IReadFile* f = reinterpret_cast<IReadFile*>(1);
    EXPECT_EQ(printed([&] { f = createReadFile("missing.png"); }), traceLine("missing.png"));
    EXPECT_EQ(f, nullptr);

    // Empty and null names are turned away before the trace is printed, whereas a missing file
    // still leaves its line.
    EXPECT_EQ(printed([&] { f = createReadFile(""); }), "");
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(printed([&] { f = createReadFile(nullptr); }), "");
    EXPECT_EQ(f, nullptr);

    // stdio opens a folder for reading; it is no file.
    makeDir("textures");
    EXPECT_EQ(printed([&] { f = createReadFile("textures"); }), traceLine("textures"));
    EXPECT_EQ(f, nullptr);
}

// A pipe in a file's place would hold a loader at its open until another
// program came to its other end, and a device would read without end: only
// a plain file opens, at once.
TEST_F(ReadFile, APipeOrADeviceInAFilesPlaceOpensNothingAndDoesNotWait)
{
    // By POSIX rules a plain blocking open of a pipe for reading waits for a writer, and none
    // exists here.
    ASSERT_EQ(mkfifo((folder + "mesh.obj").c_str(), 0600), 0);
    // An open follows the link, so what counts is the kind of the target and not that of the
    // folder entry.
    ASSERT_EQ(symlink("/dev/zero", (folder + "zero.3ds").c_str()), 0);
    IReadFile* pipe = nullptr;
    IReadFile* device = nullptr;
    const bool waited = waitingopen::waited(
        [&] {
            printed([&] {
                pipe = createReadFile("mesh.obj");
                device = createReadFile("zero.3ds");
            });
        },
        {folder + "mesh.obj"});
    EXPECT_FALSE(waited) << "the open waited for the pipe's other end";
    EXPECT_EQ(pipe, nullptr);
    EXPECT_EQ(device, nullptr);
    // Both are null when the test passes; this releases a file that was opened against
    // expectation.
    for (IReadFile* f : {pipe, device})
        if (f)
            f->drop();
}

TEST_F(ReadFile, EndOfFileAndSeeking)
{
    writeFile("f.bin", "abcdef");
    IReadFile* f = nullptr;
    printed([&] { f = createReadFile("f.bin"); });
    ASSERT_NE(f, nullptr);

    EXPECT_EQ(readAll(f, 100), "abcdef");
    EXPECT_EQ(f->read(nullptr, 0), 0);
    EXPECT_EQ(readAll(f, 1), "");

    // Seeks 2 and then 1 further give position 3. Reading "de" moves it to 5, and 3 back from
    // there is 2.
    EXPECT_TRUE(f->seek(2));
    EXPECT_TRUE(f->seek(1, true));
    EXPECT_EQ(readAll(f, 2), "de");
    EXPECT_TRUE(f->seek(-3, true));
    EXPECT_EQ(f->getPos(), 2);

    // A file on disk lets the position go past its end, and reads there give nothing. The memory
    // file below refuses such a seek.
    EXPECT_TRUE(f->seek(50));
    EXPECT_EQ(readAll(f, 4), "");
    EXPECT_FALSE(f->seek(-1));
    EXPECT_EQ(f->getSize(), 6);
    f->drop();
}

// The joined path must fit the 512-byte buffer; a longer one is refused with
// its trace line and never cut into the name of another file.
TEST_F(ReadFile, APathLongerThanTheBufferIsRefusedNotTruncated)
{
    // The buffer holds the terminator too, so the longest path is one character shorter than its
    // size.
    const size_t maxPath = CFileSystem::PATH_BUFFER_SIZE - 1;
    // Two folder levels share the length because common file systems limit a single name to 255
    // bytes.
    const std::string dir1(200, 'd'), dir2(200, 'e');
    makeDir(dir1);
    makeDir(dir1 + "/" + dir2);
    const size_t prefix = folder.size() + dir1.size() + 1 + dir2.size() + 1;
    // Guards the subtraction below: with a longer prefix the unsigned difference would wrap to a
    // huge count.
    ASSERT_LT(prefix, maxPath);
    const std::string fits = dir1 + "/" + dir2 + "/" + std::string(maxPath - prefix, 'f');
    ASSERT_EQ(folder.size() + fits.size(), maxPath);
    writeFile(fits, "fits");

    IReadFile* f = nullptr;
    EXPECT_EQ(printed([&] { f = createReadFile(fits.c_str()); }), traceLine(fits));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(readAll(f, 10), "fits");
    f->drop();

    // One character more: cut to the buffer it would name the file above.
    const std::string tooLong = fits + "g";
    EXPECT_EQ(printed([&] { f = createReadFile(tooLong.c_str()); }), traceLine(tooLong));
    EXPECT_EQ(f, nullptr);

    // The existence check and the writer must keep the same limit as the reader, or they would act
    // on the file with the shorter name.
    CFileSystem fs;
    EXPECT_FALSE(fs.existFile(tooLong.c_str()));
    EXPECT_TRUE(fs.existFile(fits.c_str()));
    IWriteFile* w = nullptr;
    EXPECT_EQ(printed([&] { w = createWriteFile(tooLong.c_str(), true); }), traceLine(tooLong));
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(readFile(fits), "fits");
}

TEST(MemoryReadFile, ReadsAndSeeksWithinTheBlock)
{
    const std::string data = "0123456789";
    IReadFile* f = createMemoryReadFile(data.data(), 10, "mem", false);
    EXPECT_TRUE(f->isAllInMemory());
    EXPECT_STREQ(f->getFileName(), "mem");
    EXPECT_EQ(f->getSize(), 10);

    struct SeekCase
    {
        s32 pos;
        bool relative;
        bool ok;
        // The position after the step; a refused seek leaves it where it was.
        s32 after;
    };
    // The cases run in order on one file, each starting where the last one stopped. From 10, -4
    // gives 6; then +5 would be 11 and -7 would be -1, both refused, while +4 reaches 10. A
    // position equal to the size is allowed.
    const SeekCase cases[] = {
        {8, false, true, 8}, {10, false, true, 10}, {11, false, false, 10}, {-1, false, false, 10}, {-4, true, true, 6},
        {5, true, false, 6}, {-7, true, false, 6},  {4, true, true, 10},    {0, false, true, 0},
    };
    for (const SeekCase& c : cases) {
        EXPECT_EQ(f->seek(c.pos, c.relative), c.ok) << c.pos << " relative " << c.relative;
        EXPECT_EQ(f->getPos(), c.after) << c.pos << " relative " << c.relative;
    }

    ASSERT_TRUE(f->seek(8));
    EXPECT_EQ(readAll(f, 4), "89");
    EXPECT_EQ(f->getPos(), 10);
    EXPECT_EQ(readAll(f, 4), "");
    EXPECT_EQ(f->getPos(), 10);

    // A count of 2^31 or more reads what is left.
    ASSERT_TRUE(f->seek(7));
    char big[3];
    // As a signed 32-bit value this count would be -1. What is left is 10 - 7 = 3 bytes, which is
    // all that big can hold.
    EXPECT_EQ(f->read(big, 0xFFFFFFFFu), 3);
    EXPECT_EQ(std::string(big, 3), "789");

    ASSERT_TRUE(f->seek(6));
    s32 pos = -1;
    // The pointer is the start of the block whatever the position, which comes back through the
    // optional argument.
    EXPECT_EQ(f->getBuffer(&pos), data.data());
    EXPECT_EQ(pos, 6);
    EXPECT_EQ(f->getBuffer(), data.data());
    f->drop();
}

TEST(MemoryReadFile, OwnedBlockGoesWithTheFileAndABorrowedOneStays)
{
    // The last argument of createMemoryReadFile hands the block over, so the test must not delete
    // it.
    c8* owned = new (EMH_DEFAULT) c8[16];
    IReadFile* f = createMemoryReadFile(owned, 16, nullptr, true);
    EXPECT_STREQ(f->getFileName(), "");
    // The count goes from 1 to 2, so the first drop returns false and the second one, which ends
    // the file, returns true.
    f->grab();
    EXPECT_FALSE(f->drop());
    EXPECT_TRUE(f->drop()); // the sanitizer reports the block if it stays

    std::vector<c8> borrowed(8, 'x');
    f = createMemoryReadFile(borrowed.data(), 8, "b", false);
    f->drop();
    EXPECT_EQ(borrowed[7], 'x'); // still ours
}

TEST(LimitReadFile, WindowNeverReadsOutsideItsRange)
{
    const std::string data = bytes(2000);
    IReadFile* base = createMemoryReadFile(data.data(), 2000, "archive", false);
    // A window begins where the underlying file stands when it is made, so this one covers bytes
    // 1000 to 1099.
    ASSERT_TRUE(base->seek(1000));
    IReadFile* w = createLimitReadFile("entry", base, 100);
    base->drop(); // the window keeps it

    EXPECT_STREQ(w->getFileName(), "entry");
    EXPECT_EQ(w->getSize(), 100);
    EXPECT_EQ(w->getPos(), 0);
    // Although the base lies in memory the window does not claim to, so callers have to go through
    // read.
    EXPECT_FALSE(w->isAllInMemory());
    EXPECT_EQ(w->getBuffer(), nullptr);

    // The request for 150 bytes is cut to the 100 of the window, though the base has more after
    // them.
    EXPECT_EQ(readAll(w, 150), data.substr(1000, 100));
    EXPECT_EQ(w->getPos(), 100);
    EXPECT_EQ(readAll(w, 1), "");

    // An absolute seek may reach the end, 100, but is refused beyond it and does not move.
    EXPECT_TRUE(w->seek(100));
    EXPECT_FALSE(w->seek(101));
    EXPECT_EQ(w->getPos(), 100);
    EXPECT_FALSE(w->seek(-1));
    EXPECT_TRUE(w->seek(90));
    EXPECT_EQ(readAll(w, 50), data.substr(1090, 10));

    // Relative moves stop at both ends of the window.
    ASSERT_TRUE(w->seek(50));
    // Unlike absolute seeks, relative ones are clamped and still succeed: 50 + 500 becomes 100,
    // and 100 - 500 becomes 0.
    EXPECT_TRUE(w->seek(500, true));
    EXPECT_EQ(w->getPos(), 100);
    EXPECT_TRUE(w->seek(-500, true));
    EXPECT_EQ(w->getPos(), 0);
    EXPECT_EQ(readAll(w, 3), data.substr(1000, 3));
    w->drop();
}

TEST(LimitReadFile, WindowsShareTheUnderlyingPosition)
{
    const std::string data = bytes(300);
    IReadFile* base = createMemoryReadFile(data.data(), 300, "archive", false);
    IReadFile* first = createLimitReadFile("first", base, 100); // [0, 100)
    ASSERT_TRUE(base->seek(50));
    IReadFile* second = createLimitReadFile("second", base, 100); // [50, 150)

    // This puts the base at 60. The second window starts at 50 and so finds itself at 10; its read
    // of 5 bytes moves the base, and with it the first window, to 65.
    ASSERT_TRUE(first->seek(60));
    EXPECT_EQ(second->getPos(), 10);
    EXPECT_EQ(readAll(second, 5), data.substr(60, 5));
    EXPECT_EQ(first->getPos(), 65);

    // The underlying file stands before the second window: nothing of it there.
    ASSERT_TRUE(first->seek(10));
    // The read must neither return bytes from before the window nor move the base.
    EXPECT_EQ(readAll(second, 5), "");
    EXPECT_EQ(base->getPos(), 10);

    first->drop();
    second->drop();
    base->drop();
}

TEST_F(ReadFile, WindowOntoAPlainFile)
{
    writeFile("pak", "headerPAYLOADtrailer");
    IReadFile* base = nullptr;
    printed([&] { base = createReadFile("pak"); });
    ASSERT_NE(base, nullptr);
    // The six bytes of "header" are skipped, and the length of 7 ends the window before "trailer".
    ASSERT_TRUE(base->seek(6));
    IReadFile* w = createLimitReadFile("payload", base, 7);
    base->drop();
    EXPECT_EQ(readAll(w, 100), "PAYLOAD");
    // From the end of the window, 7, two back is 5, which leaves "AD".
    EXPECT_TRUE(w->seek(-2, true));
    EXPECT_EQ(readAll(w, 100), "AD");
    w->drop();
}
