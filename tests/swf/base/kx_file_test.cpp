/*
 * Exercises kx_file over three backings: a memory buffer, a stdio stream passed in by the test,
 * and a path opened inside the application folder. The memory cases check positions, byte counts,
 * byte order and the copy helpers; the stdio case checks end-of-file state and who closes the
 * stream. The path cases compare bytes on disk, the printed load messages and the error left by a
 * refused open. They need a live TestAppFolder before the first open, and they capture stdout
 * because an open by path prints its outcome.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "TestAppFolder.h"
#include "WaitingOpen.h"
#include "kx_file.h"
#include "kx_file_callbacks.h"
#include "membuf.h"

using kxswf::kx_file;
using kxswf::membuf;

namespace
{
// A path that cannot be opened gives an empty vector, just as an empty file does, so a comparison
// with expected bytes also fails when the file was not created.
std::vector<unsigned char> read_file(const std::string& path)
{
    std::vector<unsigned char> out;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        // The result stays an int until after the EOF test; as a char, a 0xFF byte could be taken
        // for EOF and end the read early.
        int c;
        while ((c = std::fgetc(f)) != EOF)
            out.push_back(static_cast<unsigned char>(c));
        std::fclose(f);
    }
    return out;
}
} // namespace

TEST(KxFileMemory, CallerBytesClampSeeksAndRefuseGrowth)
{
    char bytes[10] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
    // The file works directly on this array, which has no terminator, so the size must be given
    // and a write shows up in bytes.
    kx_file f(kx_file::memory_buffer, 10, bytes);
    // A seek outside the range reports an error but still moves, to the nearest end: 12 lands on
    // 10 and -3 lands on 0.
    EXPECT_EQ(f.set_position(12), kx_file::ERROR_SEEK);
    EXPECT_EQ(f.tell(), 10);
    EXPECT_TRUE(f.get_eof());
    EXPECT_EQ(f.set_position(-3), kx_file::ERROR_SEEK);
    EXPECT_EQ(f.tell(), 0);

    EXPECT_EQ(f.set_position(8), 0);
    // A write that does not fit is refused whole, not cut short: 8 + 3 = 11 exceeds 10, so nothing
    // is stored and the position stays at 8. Two bytes fit exactly.
    EXPECT_EQ(f.write_bytes("abc", 3), 0);
    EXPECT_EQ(f.tell(), 8);
    EXPECT_EQ(bytes[8], '8');
    EXPECT_EQ(f.write_bytes("ab", 2), 2);
    EXPECT_EQ(bytes[8], 'a');
    EXPECT_EQ(bytes[9], 'b');

    f.set_position(6);
    char out[8] = {};
    // Only the four bytes from 6 to 9 are left of the eight asked for. The zeroed array supplies
    // the terminator that EXPECT_STREQ needs.
    EXPECT_EQ(f.read_bytes(out, 8), 4);
    EXPECT_STREQ(out, "67ab");
    EXPECT_EQ(f.read_bytes(out, 8), 0);
    EXPECT_EQ(f.go_to_end(), 0);
    EXPECT_EQ(f.tell(), 10);
}

TEST(KxFileMemory, WritableFileGrowsAndTypedValuesAreLittleEndian)
{
    kx_file f(kx_file::memory_buffer);
    EXPECT_TRUE(f.get_eof());
    EXPECT_EQ(f.write_bytes("hello", 5), 5);
    EXPECT_EQ(f.tell(), 5);
    // Rewinding overwrites the five bytes of "hello" and then grows past them: 1 + 2 + 4 + 8 = 15
    // bytes in all.
    f.set_position(0);
    f.write_byte(0x11);
    f.write_le16(0x2233);
    f.write_le32(0x44556677u);
    f.write_le64(0x8899AABBCCDDEEFFull);
    EXPECT_EQ(f.tell(), 15);

    f.set_position(0);
    unsigned char raw[15];
    ASSERT_EQ(f.read_bytes(raw, 15), 15);
    // Each value is stored lowest byte first, so 0x2233 becomes 33 22. Comparing raw bytes fixes
    // the stored order itself, which a matching pair of reader and writer could not show.
    const unsigned char expected[15] = {0x11, 0x33, 0x22, 0x77, 0x66, 0x55, 0x44, 0xFF,
                                        0xEE, 0xDD, 0xCC, 0xBB, 0xAA, 0x99, 0x88};
    EXPECT_EQ(std::memcmp(raw, expected, 15), 0);

    f.set_position(0);
    EXPECT_EQ(f.read_byte(), 0x11);
    EXPECT_EQ(f.read_le16(), 0x2233);
    EXPECT_EQ(f.read_le32(), 0x44556677u);
    EXPECT_EQ(f.read_le64(), 0x8899AABBCCDDEEFFull);
    EXPECT_EQ(f.read_le32(), 0u) << "nothing left to read";
}

TEST(KxFile, ReadFullyClampsToTheBuffer)
{
    char bytes[] = "0123456789";
    // The size of 10 leaves out the literal's terminator, which must not be read as data.
    kx_file f(kx_file::memory_buffer, 10, bytes);
    membuf m;
    m.resize(4);
    // The membuf's size limits the read as well as the count: with 4 bytes of room, asking for 100
    // reads 4, and the membuf is not enlarged.
    f.read_fully(m, 100);
    EXPECT_EQ(m.size(), 4);
    EXPECT_EQ(std::memcmp(m.data(), "0123", 4), 0);
    EXPECT_EQ(f.tell(), 4);

    m.resize(20);
    // Without a count the membuf's size is the limit. Only 6 bytes remain after position 4, so
    // only those 6 of the 20 are compared.
    f.read_fully(m);
    EXPECT_EQ(std::memcmp(m.data(), "456789", 6), 0);
    EXPECT_TRUE(f.get_eof());
    f.read_fully(m, 3); // at the end: nothing happens
    EXPECT_EQ(std::memcmp(m.data(), "456789", 6), 0);
}

TEST(KxFile, ReadString)
{
    char bytes[] = "abcdexyz";
    kx_file f(kx_file::memory_buffer, 8, bytes);
    char out[8];
    // Filling with a non-zero character means that a terminator found later was written by
    // read_string.
    std::memset(out, '#', sizeof(out));
    // The maximum counts the terminator's place. Four bytes, a to d, are consumed, but the
    // terminator takes the fourth place, so out holds "abc" and the next call starts at e. -1 says
    // the delimiter was not met; otherwise the result is the text's length.
    EXPECT_EQ(f.read_string(out, 4, 'x'), -1);
    EXPECT_STREQ(out, "abc");
    EXPECT_EQ(f.read_string(out, 8, 'x'), 1) << "e, then the delimiter";
    EXPECT_STREQ(out, "e");
    EXPECT_EQ(f.read_string(out, 0, 'x'), -1);
    EXPECT_EQ(f.read_string(out, -5, 'x'), -1);
    EXPECT_EQ(f.tell(), 6) << "a maximum below 1 reads nothing";
}

TEST(KxFile, CopyHelpers)
{
    std::vector<unsigned char> source(10000);
    // The pattern repeats only every 256 bytes, so a chunk copied from a wrong offset shows up
    // unless it is off by a multiple of 256.
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<unsigned char>(i * 7 + 3);

    kx_file in(kx_file::memory_buffer, static_cast<int32_t>(source.size()), source.data());
    membuf all;
    all.append("head", 4);
    in.copy_to(all);
    ASSERT_EQ(all.size(), 10004);
    EXPECT_EQ(std::memcmp(static_cast<char*>(all.data()) + 4, source.data(), source.size()), 0);

    // copy_to has run the source to its end, so it needs a new position before it can be read
    // again. From 100 there are 9900 bytes: 5000 go first, leaving 4900 for the second call.
    in.set_position(100);
    kx_file out(kx_file::memory_buffer);
    EXPECT_EQ(out.copy_bytes(&in, 5000), 5000);
    EXPECT_EQ(out.tell(), 5000);
    EXPECT_EQ(out.copy_bytes(&in, 9000), 4900) << "the source runs out";

    in.set_position(9990);
    kx_file tail(kx_file::memory_buffer);
    tail.copy_from(&in);
    EXPECT_EQ(tail.tell(), 10);

    kx_file text(kx_file::memory_buffer);
    // write_string stores the terminator too, giving 3 bytes, while printf stores only its text: 4
    // bytes for "42-x", and 999 of the 1500 z's because its output is cut there.
    text.write_string("ab");
    text.printf("%d-%s", 42, "x");
    const std::string long_text(1500, 'z');
    text.printf("%s", long_text.c_str());
    EXPECT_EQ(text.tell(), 3 + 4 + 999);
    text.set_position(0);
    char start[8] = {};
    text.read_bytes(start, 7);
    // The data has a zero in the middle, so memcmp is used. The literal is split after \0 because
    // "\042" would be read as one octal escape.
    EXPECT_EQ(std::memcmp(start,
                          "ab\0"
                          "42-x",
                          7),
              0);
}

TEST(KxFile, ClosedFileReadsAsEmpty)
{
    kx_file f(kx_file::memory_buffer);
    f.write_bytes("abc", 3);
    // A closed file keeps answering: reads and writes move 0 bytes, end of file is true, no error
    // is set, and a second close is accepted.
    f.close();
    char c = 0;
    EXPECT_EQ(f.read_bytes(&c, 1), 0);
    EXPECT_EQ(f.write_bytes("x", 1), 0);
    EXPECT_TRUE(f.get_eof());
    EXPECT_EQ(f.get_error(), 0);
    f.close();
}

TEST(KxFileStdio, SeeksReportStatusCodesAndAutoCloseIsOptional)
{
    FILE* fp = std::tmpfile();
    ASSERT_NE(fp, nullptr);
    {
        // With false the stream stays the test's own, so leaving this block must not close it.
        kx_file f(fp, false);
        EXPECT_EQ(f.write_bytes("0123456789", 10), 10);
        EXPECT_EQ(f.set_position(-1), kx_file::ERROR_SEEK);
        EXPECT_EQ(f.set_position(3), 0);
        EXPECT_EQ(f.read_byte(), '3');
        EXPECT_EQ(f.go_to_end(), 0);
        EXPECT_EQ(f.tell(), 10);
        // Unlike the memory file, a stdio file standing at its end does not report end of file
        // until a read has tried to go past it.
        EXPECT_FALSE(f.get_eof());
        char c;
        EXPECT_EQ(f.read_bytes(&c, 1), 0);
        EXPECT_TRUE(f.get_eof());
        EXPECT_EQ(f.set_position(0), 0);
        EXPECT_FALSE(f.get_eof()) << "a seek clears the end-of-file state";
    }
    // Still open: the file did not own it.
    EXPECT_EQ(std::fseek(fp, 0, SEEK_SET), 0);
    EXPECT_EQ(std::fgetc(fp), '0');
    // Passing true hands the stream over, so it is closed when owner goes out of scope.
    kx_file owner(fp, true);
}

TEST(KxFilePath, OpensInsideTheApplicationFolder)
{
    TestAppFolder folder;
    ASSERT_TRUE(folder.ok());
    folder.write("movie.bin", std::vector<unsigned char>{1, 2, 3, 4, 5});

    testing::internal::CaptureStdout();
    {
        kx_file f("movie.bin", "rb");
        EXPECT_EQ(f.get_error(), 0);
        EXPECT_EQ(f.get_opener(), &fs_open_func);
        EXPECT_EQ(f.read_le32(), 0x04030201u);
        EXPECT_EQ(f.set_position(1), 0);
        EXPECT_EQ(f.read_byte(), 2);
        EXPECT_EQ(f.go_to_end(), 0);
        EXPECT_EQ(f.tell(), 5);
    }
    {
        kx_file missing("absent.swf", "rb");
        EXPECT_EQ(missing.get_error(), kx_file::ERROR_OPEN);
        char c;
        EXPECT_EQ(missing.read_bytes(&c, 1), 0);
        EXPECT_TRUE(missing.get_eof());
    }
    {
        kx_file out("saved.bin", "wb");
        ASSERT_EQ(out.get_error(), 0);
        // The block has to end before the file is read back, since the bytes may sit in a stdio
        // buffer until the close.
        out.write_le16(0xBEEF);
    }
    const std::string printed = testing::internal::GetCapturedStdout();
    // Each open prints one line, in the order of the blocks above, with the full path and not the
    // name that was passed in.
    EXPECT_EQ(printed, "try to load file " + folder.path("movie.bin") + " success\n" + "try to load file " +
                           folder.path("absent.swf") + " fail\n" + "try to load file " + folder.path("saved.bin") +
                           " success\n");
    EXPECT_EQ(read_file(folder.path("saved.bin")), (std::vector<unsigned char>{0xEF, 0xBE}));
}

// The player's opener reads only a plain file: a pipe in a movie's place
// would hold it at the open, a device would read without end.
TEST(KxFilePath, APipeOrADeviceInAMoviesPlaceOpensNothingAndDoesNotWait)
{
    TestAppFolder folder;
    ASSERT_TRUE(folder.ok());
    ASSERT_EQ(mkfifo(folder.path("menu.swf").c_str(), 0600), 0);
    // The link is not itself a device, so the refusal has to depend on what it points to.
    ASSERT_EQ(symlink("/dev/zero", folder.path("zero.swf").c_str()), 0);
    int pipeError = 0, deviceError = 0;
    testing::internal::CaptureStdout();
    const bool waited = waitingopen::waited(
        [&] {
            // Opening a pipe for reading normally blocks until a writer appears. The error codes
            // are copied to outer variables because both files are gone when the lambda returns.
            kx_file pipe("menu.swf", "rb");
            kx_file device("zero.swf", "rb");
            pipeError = pipe.get_error();
            deviceError = device.get_error();
        },
        {folder.path("menu.swf")});
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(waited) << "the open waited for the pipe's other end";
    EXPECT_EQ(pipeError, kx_file::ERROR_OPEN);
    EXPECT_EQ(deviceError, kx_file::ERROR_OPEN);
}

TEST(KxFilePath, NameTooLongForThePathBufferIsRefused)
{
    TestAppFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::string name(600, 'n');
    testing::internal::CaptureStdout();
    kx_file f(name.c_str(), "rb");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(f.get_error(), kx_file::ERROR_OPEN);
}

TEST(KxFilePath, GameCallbacksReportFailureAsMinusOne)
{
    FILE* fp = std::tmpfile();
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(fs_write_func("xyz", 3, fp), 3);
    EXPECT_EQ(fs_seek_func(-4, fp), -1);
    // Besides setting the offset, this seek is what stdio requires between writing a stream and
    // reading it. From offset 1, "yz" is left, so a read of 3 returns 2 and sets end of file.
    EXPECT_EQ(fs_seek_func(1, fp), 0);
    EXPECT_EQ(fs_tell_func(fp), 1);
    char out[4] = {};
    EXPECT_EQ(fs_read_func(out, 3, fp), 2);
    EXPECT_STREQ(out, "yz");
    EXPECT_TRUE(fs_get_eof_func(fp));
    EXPECT_EQ(fs_seek_to_end_func(fp), 0);
    EXPECT_EQ(fs_close_func(fp), 0);
}
