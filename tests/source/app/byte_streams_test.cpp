/*
 * Pins down how the byte streams behave at their limits: short reads, seeks past the end, stored
 * lengths that exceed the data, and growth of the memory behind them. DataStream puts typed,
 * byte-ordered values on top of another stream, here mostly a BufferStream over a small array, so
 * its tests also rely on BufferStream. The file tests write a file through the folder fixture and
 * open the same bare name through the class under test. StreamReader is checked last, on
 * length-prefixed strings with the low byte first.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "ResArrayBytes.h"
#include "TestAppFolder.h"
#include "app/BufferStream.h"
#include "app/DataStream.h"
#include "app/FileStream.h"
#include "app/FileSystemSDL.h"
#include "app/program/Memory.h"
#include "app/MemoryStream.h"
#include "app/ResStream.h"
#include "app/StreamReader.h"

namespace
{
using Bytes = std::vector<unsigned char>;

// -------------------------------------------------------------- MemoryStream

TEST(MemoryStreamTest, ReadsStopAtTheEndAndSeeksBeyondItAreRefused)
{
    MemoryStream m(Bytes{1, 2, 3, 4, 5});
    unsigned char b[8] = {};
    EXPECT_EQ(m.peek(b, 2), 2u);
    EXPECT_EQ(m.tell(), 0u);
    EXPECT_EQ(m.read(b, 3), 3u);
    EXPECT_EQ(b[2], 3);
    EXPECT_EQ(m.read(b, 8), 2u); // only what is left
    EXPECT_EQ(b[1], 5);
    EXPECT_EQ(m.read(b, 1), 0u);
    // The end itself (5) is a valid position, 6 is not. A refused seek leaves the position alone,
    // whereas skip below stops at the end.
    EXPECT_EQ(m.seek(6), -1);
    EXPECT_EQ(m.tell(), 5u);
    EXPECT_EQ(m.seek(1), 0);
    m.skip(100);
    EXPECT_EQ(m.tell(), 5u);
    EXPECT_EQ(m.write(b, 1), 0u);
    // take hands out a pointer to the bytes instead of copying them, so it has to fail as a whole
    // when too few are left. On success it advances like a read: from 3 it yields 4, 5 and ends at
    // 5.
    EXPECT_EQ(m.take(1), nullptr);
    m.seek(3);
    const unsigned char* at = m.take(2);
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(at[0], 4);
    EXPECT_EQ(m.tell(), 5u);
}

TEST(MemoryStreamTest, ReadRestTakesWhatFollowsTheStreamsPosition)
{
    MemoryStream source(Bytes{9, 8, 7, 6});
    source.seek(1);
    EXPECT_EQ(MemoryStream::readRest(&source), (Bytes{8, 7, 6}));
    // The first call consumed the source, so nothing is left; a null stream gives the same empty
    // result.
    EXPECT_TRUE(MemoryStream::readRest(&source).empty());
    EXPECT_TRUE(MemoryStream::readRest(nullptr).empty());
}

// ---------------------------------------------------------------- DataStream

TEST(DataStreamTest, ByteOrderOfTypedReads)
{
    struct Case
    {
        DataStream::endian order;
        Bytes bytes;
        int32_t asInt;
        int16_t asShort;
        uint16_t asUnsignedShort;
    };
    // The third row reads FF FE 12 34 as 0xFFFE1234, which is -(0x1EDCC) when signed; its first
    // two bytes give -2 or 0xFFFE depending on the signedness of the read. The last row's result
    // of 1 holds on a little-endian host, because the bytes are taken unswapped.
    const Case cases[] = {
        {DataStream::ENDIAN_BIG, {0, 0, 0, 5}, 5, 0, 0},
        {DataStream::ENDIAN_LITTLE, {0, 0, 0, 5}, 5 << 24, 0, 0},
        {DataStream::ENDIAN_BIG, {0xFF, 0xFE, 0x12, 0x34}, -(0x1EDCC), -2, 0xFFFE},
        {DataStream::ENDIAN_LITTLE, {0xFE, 0xFF, 0x12, 0x34}, 0x3412FFFE, -2, 0xFFFE},
        {static_cast<DataStream::endian>(7), {1, 0, 0, 0}, 1, 1, 1}, // anything but 1 is as stored
    };
    for (const Case& c : cases) {
        // BufferStream works directly on the memory it is given, so it needs a writable copy that
        // lives as long as the stream.
        Bytes copy = c.bytes;
        BufferStream buf(0, static_cast<int32_t>(copy.size()), copy.data());
        DataStream in(buf, c.order);
        // Peek4 comes first and Tell must still be 0 after it. The typed reads do advance, hence
        // the seek back to the start before each further one.
        EXPECT_EQ(in.Peek4(), c.asInt);
        EXPECT_EQ(in.Tell(), 0);
        EXPECT_EQ(in.ReadInt(), c.asInt);
        in.Seek(0, Stream::FROM_START);
        EXPECT_EQ(in.ReadShort(), c.asShort);
        in.Seek(0, Stream::FROM_START);
        EXPECT_EQ(in.ReadUnsignedShort(), c.asUnsignedShort);
    }
}

TEST(DataStreamTest, WritesRoundTripInBothOrders)
{
    for (DataStream::endian order : {DataStream::ENDIAN_BIG, DataStream::ENDIAN_LITTLE}) {
        BufferStream buf(BufferStream::MODE_WRITE, 0, nullptr);
        DataStream out(buf, order);
        out.WriteByte(-3);
        out.WriteBoolean(true);
        out.WriteShort(-12345);
        out.WriteInt(0x12345678);
        out.WriteFloat(-1.5f);
        // The fields take 1 + 1 + 2 + 4 + 4 bytes. GetPtr points at the current position, now just
        // behind the float, so index -4 is the float's first byte: -1.5f is 0xBFC00000, which
        // starts with BF in big-endian and 00 in little-endian order.
        ASSERT_EQ(buf.GetLength(), 12);
        EXPECT_EQ(buf.GetPtr()[-4], order == DataStream::ENDIAN_BIG ? 0xBF : 0x00); // first byte of -1.5f
        out.Seek(0, Stream::FROM_START);
        EXPECT_EQ(out.Peek1(), -3);
        EXPECT_EQ(out.ReadByte(), -3);
        EXPECT_TRUE(out.ReadBoolean());
        EXPECT_EQ(out.Peek2(), -12345);
        EXPECT_EQ(out.ReadShort(), -12345);
        EXPECT_EQ(out.ReadInt(), 0x12345678);
        EXPECT_EQ(out.ReadFloat(), -1.5f);
        EXPECT_EQ(out.ReadUnsignedByte(), 0); // past the end
    }
}

TEST(DataStreamTest, MissingBytesOfAShortReadCountAsZero)
{
    Bytes bytes = {0x01, 0x02};
    BufferStream buf(0, 2, bytes.data());
    DataStream in(buf, DataStream::ENDIAN_BIG);
    // The two bytes present keep their places at the top of the big-endian value and the missing
    // low ones become 0. The next read finds nothing at all and gives 0.
    EXPECT_EQ(in.ReadInt(), 0x01020000);
    EXPECT_EQ(in.ReadShort(), 0);
}

TEST(DataStreamTest, UtfTextsAreLengthPrefixed)
{
    BufferStream buf(BufferStream::MODE_WRITE, 0, nullptr);
    DataStream io(buf, DataStream::ENDIAN_BIG);
    io.WriteUTF("Res.array");
    io.WriteShort(77);
    // Two length bytes, nine characters without a terminator, and two bytes for the 77. The
    // comparison below uses memcmp because the prefix starts with a zero byte, which would end a
    // string comparison at once.
    ASSERT_EQ(buf.GetLength(), 13);
    buf.Seek(0, Stream::FROM_START);
    EXPECT_EQ(std::memcmp(buf.GetPtr(), "\x00\x09Res.array", 11), 0);

    char text[32];
    // This compares addresses: ReadUTF returns the buffer it was given.
    EXPECT_EQ(io.ReadUTF(text, sizeof(text)), text);
    EXPECT_STREQ(text, "Res.array");
    EXPECT_EQ(io.ReadShort(), 77);

    // A buffer too small keeps what fits; the rest is dropped so the next field lines up.
    io.Seek(0, Stream::FROM_START);
    char small[4];
    io.ReadUTF(small, sizeof(small));
    EXPECT_STREQ(small, "Res");
    EXPECT_EQ(io.ReadShort(), 77);
}

TEST(DataStreamTest, StoredLengthsBeyondTheDataAreRefused)
{
    struct Case
    {
        const char* what;
        Bytes bytes;
        const char* text; // null: refused
    };
    // The length is a signed 32-bit value and must be checked against the bytes left before memory
    // is allocated: the "huge" row would otherwise ask for about 2 GB, and the "negative" row is
    // -1. An empty text is still a real allocation, distinct from the null of a refusal.
    const Case cases[] = {
        {"fits", {0, 0, 0, 3, 'a', 'b', 'c'}, "abc"},
        {"empty", {0, 0, 0, 0}, ""},
        {"one byte short", {0, 0, 0, 4, 'a', 'b', 'c'}, nullptr},
        {"huge", {0x7F, 0xFF, 0xFF, 0xFF, 'a'}, nullptr},
        {"negative", {0xFF, 0xFF, 0xFF, 0xFF, 'a'}, nullptr},
        {"no length", {0, 0, 1}, nullptr},
    };
    for (const Case& c : cases) {
        Bytes copy = c.bytes;
        BufferStream buf(0, static_cast<int32_t>(copy.size()), copy.data());
        DataStream in(buf, DataStream::ENDIAN_BIG);
        char* text = in.ReadAndAllocateString();
        if (c.text) {
            ASSERT_NE(text, nullptr) << c.what;
            EXPECT_STREQ(text, c.text) << c.what;
        } else {
            EXPECT_EQ(text, nullptr) << c.what;
        }
        // The caller owns the string and frees it with delete[], which accepts the null of a
        // refused read.
        delete[] text;
    }

    // The buffer-bound readers: a negative length reads as empty, a long one is cut.
    Bytes neg = {0xFF, 0xFF, 'x', 'y'};
    BufferStream nb(0, 4, neg.data());
    DataStream ns(nb, DataStream::ENDIAN_BIG);
    // The old content shows that ReadUTF writes the terminator even when it reads no text. The
    // same buffer then serves ReadString, whose length prefix has four bytes instead of two.
    char out[8] = "junk";
    ns.ReadUTF(out, sizeof(out));
    EXPECT_STREQ(out, "");
    Bytes big = {0, 0, 0, 200, 'x', 'y'};
    BufferStream bb(0, 6, big.data());
    DataStream bs(bb, DataStream::ENDIAN_BIG);
    bs.ReadString(out, sizeof(out));
    EXPECT_STREQ(out, "xy");
    EXPECT_EQ(bs.Tell(), 6);
}

// -------------------------------------------------------------- BufferStream

TEST(BufferStreamTest, OwnedMemoryGrowsToTwiceTheNeed)
{
    BufferStream s(BufferStream::MODE_WRITE, 0, nullptr);
    EXPECT_TRUE(s.isOpen());
    EXPECT_EQ(s.GetCapacity(), 1024);
    std::vector<unsigned char> data(1500);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<unsigned char>(i * 7);
    EXPECT_EQ(s.Write(data.data(), 1500), 1500);
    // The 1500 bytes do not fit in the initial 1024, so the capacity becomes 2 * 1500. Length
    // counts only what was written.
    EXPECT_EQ(s.GetCapacity(), 3000);
    EXPECT_EQ(s.GetLength(), 1500);
    s.Seek(0, Stream::FROM_START);
    std::vector<unsigned char> back(1500);
    // The request is larger than the vector, so this line depends on Read stopping at the stream's
    // length of 1500.
    EXPECT_EQ(s.Read(back.data(), 2000), 1500);
    EXPECT_EQ(back, data);
}

TEST(BufferStreamTest, SeekingPastTheEndGrowsOnlyOwnedWriteStreams)
{
    BufferStream w(BufferStream::MODE_WRITE, 10, nullptr);
    w.Seek(10, Stream::FROM_START);
    w.Seek(5000, Stream::FROM_START);
    // The seek reserves 2 * 5000 bytes but does not extend the content: the position stays at 10,
    // the stream's length.
    EXPECT_EQ(w.GetCapacity(), 10000);
    EXPECT_EQ(w.Tell(), 10);

    BufferStream r(0, 10, nullptr); // owned, not write mode
    r.Seek(4, Stream::FROM_START);
    r.Seek(20, Stream::FROM_START);
    // Without write mode the seek past the end is ignored, and neither position nor capacity
    // changes.
    EXPECT_EQ(r.Tell(), 4);
    EXPECT_EQ(r.GetCapacity(), 1024);

    struct Case
    {
        int32_t offset, whence, expected;
    };
    // Each row starts from position 4 in a stream of length 10. Targets before the start become 0,
    // so -5 and -100 both end there; -2 from the end gives 8. An unknown whence (9) leaves the
    // position at 4, and so does INT32_MAX, whose sum with 4 does not fit in 32 bits.
    const Case cases[] = {{-5, Stream::FROM_START, 0},
                          {-2, Stream::FROM_END, 8},
                          {3, Stream::FROM_POSITION, 7},
                          {-100, Stream::FROM_POSITION, 0},
                          {6, 9, 4},
                          {INT32_MAX, Stream::FROM_POSITION, 4}};
    for (const Case& c : cases) {
        r.Seek(4, Stream::FROM_START);
        r.Seek(c.offset, c.whence);
        EXPECT_EQ(r.Tell(), c.expected) << c.offset << " " << c.whence;
    }
}

TEST(BufferStreamTest, CallersMemoryNeverGrows)
{
    unsigned char mem[8] = {};
    BufferStream s(BufferStream::MODE_WRITE, 8, mem);
    s.Seek(6, Stream::FROM_START);
    // Only bytes 6 and 7 are left of the 8, so the return value, not the requested count, tells
    // how much was stored.
    EXPECT_EQ(s.Write("abcd", 4), 2); // cut at the capacity
    EXPECT_EQ(std::memcmp(mem + 6, "ab", 2), 0);
    s.Seek(100, Stream::FROM_START);
    EXPECT_EQ(s.Tell(), 8);
    EXPECT_EQ(s.GetCapacity(), 8);
    EXPECT_FALSE(s.ReserveBuffer(9));

    // Reads past the end return fewer bytes.
    s.Seek(5, Stream::FROM_START);
    unsigned char out[8];
    // From position 5 three bytes remain. After that, and for a negative count, Read returns 0.
    EXPECT_EQ(s.Read(out, 8), 3);
    EXPECT_EQ(s.Read(out, 8), 0);
    EXPECT_EQ(s.Read(out, -1), 0);

    // A default-constructed stream has no memory; reads and writes on it transfer nothing.
    BufferStream closed;
    EXPECT_FALSE(closed.isOpen());
    EXPECT_EQ(closed.Write("x", 1), 0);
    EXPECT_EQ(closed.Read(out, 1), 0);
}

TEST(BufferStreamTest, GetBytesAndLengthByteStrings)
{
    Bytes bytes = {3, 'a', 'b', 'c', 0, 200, 'x'};
    BufferStream s(0, static_cast<int32_t>(bytes.size()), bytes.data());
    char* text = nullptr;
    // The result counts the bytes consumed including the length byte: 1 + 3 here and 1 for the
    // empty text. Unlike DataStream's allocated strings, these are released with GameFree.
    EXPECT_EQ(s.ReadString(&text), 4);
    EXPECT_STREQ(text, "abc");
    GameFree(text);
    EXPECT_EQ(s.ReadString(&text), 1);
    EXPECT_STREQ(text, "");
    GameFree(text);
    // A length byte of 200 with one byte left: refused, nothing allocated.
    EXPECT_EQ(s.ReadString(&text), 0);
    EXPECT_EQ(text, nullptr);

    s.Seek(1, Stream::FROM_START);
    unsigned char* p = s.GetBytes(3);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::memcmp(p, "abc", 3), 0);
    EXPECT_EQ(s.Tell(), 4);
    // Three of the seven bytes are left at position 4. A request for four fails without moving, so
    // the request for exactly three still succeeds.
    EXPECT_EQ(s.GetBytes(4), nullptr);
    EXPECT_EQ(s.Tell(), 4);
    EXPECT_NE(s.GetBytes(3), nullptr);
}

TEST(BufferStreamTest, WriteFromAnotherStreamExtendsByWhatArrived)
{
    Bytes src = {'h', 'e', 'l', 'l', 'o'};
    BufferStream from(0, 5, src.data());
    BufferStream to(BufferStream::MODE_WRITE, 0, nullptr);
    to.Write("<", 1);
    // The count is an upper limit; the source holds only 5 bytes, and the length becomes 1 + 5.
    // GetPtr stands behind the last byte written, so 6 back is the start.
    EXPECT_EQ(to.Write(from, 100), 5);
    EXPECT_EQ(to.GetLength(), 6);
    EXPECT_EQ(std::memcmp(to.GetPtr() - 6, "<hello", 6), 0);

    // A caller-memory stream passed ownership frees the block and may grow it.
    void* block = GameAlloc(4);
    // From here on the stream owns block. The write outgrows its 4 bytes, so the test must neither
    // use nor free the old pointer.
    BufferStream adopted(BufferStream::MODE_WRITE, 4, block, true);
    EXPECT_EQ(adopted.Write(std::string(3000, 'q').c_str(), 3000), 3000);
}

// ---------------------------------------------------------------- FileStream

class FileStreamTest : public ::testing::Test
{
protected:
    TestAppFolder folder;
};

TEST_F(FileStreamTest, OpenFlagsChooseTheStdioMode)
{
    struct Case
    {
        int32_t flags;
        bool opens;
        const char* after; // file contents after writing "Z" at the start
    };
    // Flags 0 and 1 open for reading, so the write changes nothing; 2 and 3 overwrite in place; 8
    // appends, also when combined with 2; 16 and 32 empty the file first, and 24 shows that 16
    // wins over 8. Flags 4, 5 and 64 do not open at all.
    const Case cases[] = {
        {0, true, "abc"}, {1, true, "abc"}, {2, true, "Zbc"}, {3, true, "Zbc"},  {8, true, "abcZ"}, {10, true, "abcZ"},
        {16, true, "Z"},  {32, true, "Z"},  {24, true, "Z"},  {4, false, "abc"}, {5, false, "abc"}, {64, false, "abc"},
    };
    for (const Case& c : cases) {
        // Earlier rows change the file, so each one starts from fresh content.
        folder.write("f.bin", "abc");
        FileStream f;
        EXPECT_EQ(f.Open("f.bin", c.flags), c.opens) << c.flags;
        EXPECT_EQ(f.IsValid(), c.opens) << c.flags;
        EXPECT_EQ(f.isOpen(), c.opens) << c.flags;
        // This also runs when the open failed: writing to a closed stream must be harmless. Close
        // comes before the file is read back, so that buffered bytes have reached it.
        f.Write("Z", 1);
        f.Close();
        EXPECT_EQ(folder.read("f.bin"), c.after) << c.flags;
    }
    FileStream missing("nothing.bin", 0);
    EXPECT_FALSE(missing.IsValid());
    // A name of PATH_SIZE characters leaves no room for a terminator, and the open fails even with
    // flag 32, which creates a missing file.
    EXPECT_FALSE(FileStream().Open(std::string(FileStream::PATH_SIZE, 'n').c_str(), 32));
}

TEST_F(FileStreamTest, StreamOperationsAndCopyFromARunDrySource)
{
    FileStream f("out.bin", 32);
    ASSERT_TRUE(f.IsValid());
    Bytes src = {'1', '2', '3'};
    BufferStream from(0, 3, src.data());
    EXPECT_EQ(f.Write(from, 2000), 3); // stops when the source runs dry
    f.Write('4');
    EXPECT_EQ(f.Size(), 4);
    EXPECT_EQ(f.Tell(), 4);
    // Three back from the end of 4 is position 1, so Read returns '2' and moves to 2. Peek then
    // sees "34" and leaves the position there.
    f.Seek(-3, Stream::FROM_END);
    EXPECT_EQ(f.Read(), '2');
    char two[2];
    EXPECT_EQ(f.Peek(two, 2), 2);
    EXPECT_EQ(f.Tell(), 2);
    EXPECT_EQ(std::memcmp(two, "34", 2), 0);
}

TEST_F(FileStreamTest, WholeFileOperations)
{
    folder.write("res/blob.bin", "0123456789");
    // Starting from -1 shows that Load itself sets the size, also to 0 on failure.
    int32_t size = -1;
    void* block = FileStream::Load("res/blob.bin", &size);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(size, 10);
    EXPECT_EQ(std::memcmp(block, "0123456789", 10), 0);
    FileStream::Unload(block);
    FileStream::Unload(nullptr);

    size = -1;
    EXPECT_EQ(FileStream::Load("missing.bin", &size), nullptr);
    EXPECT_EQ(size, 0);
    folder.write("empty.bin", "");
    size = -1;
    // An empty file gives null just like a missing one, so Load alone cannot tell them apart.
    EXPECT_EQ(FileStream::Load("empty.bin", &size), nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(FileStream::Load("missing.bin", nullptr), nullptr);

    EXPECT_TRUE(FileStream::Exist("res/blob.bin"));
    EXPECT_FALSE(FileStream::Exist("res/none.bin"));
    EXPECT_TRUE(FileStream::Create("made.bin"));
    EXPECT_TRUE(folder.exists("made.bin"));
    // Create makes the file but not the folders leading to it.
    EXPECT_FALSE(FileStream::Create("no/such/folder.bin"));
}

TEST_F(FileStreamTest, DeleteIsRelativeToTheWorkingDirectory)
{
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
    folder.write("sub/gone.bin", "x");
    // The working directory belongs to the whole process, so it is saved above and restored before
    // the test ends; otherwise later tests would run inside a folder that is about to disappear.
    ASSERT_EQ(chdir(folder.path("sub").c_str()), 0);
    EXPECT_TRUE(FileStream::Delete("gone.bin"));
    EXPECT_FALSE(FileStream::Delete("gone.bin"));
    EXPECT_FALSE(FileStream::Delete(std::string(300, 'n').c_str()));
    ASSERT_EQ(chdir(cwd), 0);
    EXPECT_FALSE(folder.exists("sub/gone.bin"));
}

TEST_F(FileStreamTest, ResStreamReadsAWholeFile)
{
    // The explicit length of 4 keeps the leading zero byte, which would otherwise end the text
    // immediately.
    folder.write("Res.bin", std::string("\x00\x02hi", 4));
    ResStream s("Res.bin", 0);
    ASSERT_TRUE(s.isOpen());
    DataStream in(s, DataStream::ENDIAN_BIG);
    char text[8];
    EXPECT_STREQ(in.ReadUTF(text, sizeof(text)), "hi");

    ResStream missing("none.bin", 0);
    EXPECT_FALSE(missing.isOpen());
    EXPECT_EQ(missing.Read(text, 1), 0);
    ResStream empty(3);
    EXPECT_FALSE(empty.isOpen());
}

// -------------------------------------------------------------- StreamReader

// An IStreamBase over bytes in memory.
struct MemoryFile
{
    // The stream reads straight from data, so the bytes are copied into the member and must
    // outlive the stream; the destructor deletes the stream before the members go.
    explicit MemoryFile(const Bytes& bytes) : data(bytes)
    {
        FILE* f = fmemopen(data.data(), data.size(), "r");
        stream = new FileSystemSDL::_FileHandle(f, true, false);
    }
    ~MemoryFile() { delete stream; }
    Bytes data;
    IStreamBase* stream;
};

TEST(StreamReaderTest, ReadStringKeepsToTheBuffer)
{
    struct Case
    {
        const char* what;
        Bytes bytes;
        unsigned long long size;
        bool ok;
        const char* text;
        uint64_t positionAfter;
    };
    const Bytes ten = {10, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'};
    // The size includes the terminator, so 10 characters need 11. A cut text leaves its remainder
    // unread: with size 8, 4 + 7 bytes are consumed and the position is 11. DataStream::ReadUTF,
    // by contrast, drops the rest. With size 0 the buffer is not touched, yet the 4 length bytes
    // are still consumed.
    const Case cases[] = {
        {"fits", ten, 11, true, "abcdefghij", 14},
        {"cut: 7 bytes read, the rest stays", ten, 8, false, "abcdefg", 11},
        {"exact size is one short", ten, 10, false, "abcdefghi", 13},
        {"size 0 reads the length only", ten, 0, false, nullptr, 4},
        {"text runs past the end", {5, 0, 0, 0, 'a', 'b'}, 16, false, "ab", 6},
        {"length cut short", {5, 0}, 16, false, "", 2},
        {"empty text", {0, 0, 0, 0}, 1, true, "", 4},
    };
    for (const Case& c : cases) {
        MemoryFile m(c.bytes);
        char buffer[32];
        // The filler makes a missing terminator visible and shows whether the buffer was written
        // at all.
        std::memset(buffer, 'z', sizeof(buffer));
        EXPECT_EQ(StreamReader::readString(m.stream, buffer, c.size), c.ok) << c.what;
        if (c.text)
            EXPECT_STREQ(buffer, c.text) << c.what;
        else
            EXPECT_EQ(buffer[0], 'z') << c.what;
        EXPECT_EQ(m.stream->tell(), c.positionAfter) << c.what;
    }
}

TEST(StreamReaderTest, WriteStringAndReadStringEx)
{
    TestAppFolder folder;
    FileSystemSDL fs;
    IFileStream* out = fs.openSavefile("strings.bin", true);
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(StreamReader::writeString(out, "player", 6));
    // The text ends at its first zero byte although 13 is passed, so the stored length is 5 and
    // the file has 4 + 6 + 4 + 5 = 19 bytes.
    EXPECT_TRUE(StreamReader::writeString(out, "coach\0ignored", 13));
    fs.closeFile(out);
    EXPECT_EQ(folder.read("strings.bin"), std::string("\x06\0\0\0player\x05\0\0\0coach", 19));

    IFileStream* in = fs.openFile("strings.bin");
    ASSERT_NE(in, nullptr);
    char buffer[16] = {};
    EXPECT_TRUE(StreamReader::readString(in, buffer, sizeof(buffer)));
    EXPECT_STREQ(buffer, "player");
    // readStringEx takes its count from the argument and expects no stored length, so the prefix
    // of "coach" is skipped by hand. Three of its five characters are read; the second call then
    // lacks one and fails.
    in->skip(4);
    std::memset(buffer, 0, sizeof(buffer));
    EXPECT_TRUE(StreamReader::readStringEx(in, buffer, 3));
    EXPECT_STREQ(buffer, "coa");
    EXPECT_FALSE(StreamReader::readStringEx(in, buffer, 3)); // two bytes left
    fs.closeFile(in);
}
} // namespace
