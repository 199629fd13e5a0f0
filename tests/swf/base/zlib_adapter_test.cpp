/*
 * Checks the inflating stream that make_inflater lays over another kx_file, using data compressed
 * with zlib itself as the reference. The tests build repeatable sample bytes, deflate them, place
 * them in a file or memory buffer and read them back through the inflater in various read sizes
 * and seeks. The source's own position is part of what is tested: the inflater starts from it,
 * moves it while reading, and hands back unused input when it is deleted. Cut, damaged and foreign
 * data must end the reading early instead of failing loudly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include <zlib.h>

#include "TestAppFolder.h"
#include "kx_file.h"
#include "membuf.h"
#include "zlib_adapter.h"

using kxswf::kx_file;

namespace
{
typedef std::vector<unsigned char> bytes;

// Compressible but not trivial: runs of words with random bytes between.
bytes sample_data(std::size_t size, uint32_t seed)
{
    // The standard fixes the output of mt19937, so a given seed gives the same bytes on every
    // platform.
    std::mt19937 rng(seed);
    static const char* const words[] = {"sprite", "frame", "label", "_root", "gotoAndPlay", "button"};
    bytes out;
    while (out.size() < size) {
        const char* w = words[rng() % 6];
        out.insert(out.end(), w, w + std::strlen(w));
        out.push_back(static_cast<unsigned char>(rng()));
    }
    // The loop may overshoot by part of a word and its random byte; this trims to the exact size.
    out.resize(size);
    return out;
}

bytes deflate_bytes(const bytes& data)
{
    // Starts as the worst-case size, which compress2 needs as room, and is overwritten with the
    // real compressed size that the resize below then uses.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    bytes out(size);
    EXPECT_EQ(compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 9), Z_OK);
    out.resize(size);
    return out;
}

// Reads everything through the stream in reads of the given size.
bytes read_in_steps(kx_file* f, int32_t step)
{
    bytes out;
    std::vector<unsigned char> buffer(static_cast<std::size_t>(step));
    for (;;) {
        const int32_t got = f->read_bytes(buffer.data(), step);
        // The end of the data and an error look alike here. Callers that care tell them apart by
        // the length and by get_eof. A short read doesn't end the loop.
        if (got <= 0)
            break;
        out.insert(out.end(), buffer.begin(), buffer.begin() + got);
    }
    return out;
}

struct deleter
{
    void operator()(kx_file* f) const { delete f; }
};
// Destroying the inflater is what settles the source's position, so tests that look at the source
// afterwards hold this pointer in an inner block.
typedef std::unique_ptr<kx_file, deleter> file_ptr;
} // namespace

TEST(Inflater, MegabyteThroughThePathBackEndInAnyReadSize)
{
    const bytes original = sample_data(1 << 20, 11);
    const bytes compressed = deflate_bytes(original);
    // Eight bytes that the inflater must never see; the source is moved past them before the
    // inflater is made.
    const bytes header = {'C', 'W', 'S', 10, 0, 0, 0, 0};
    // The values differ from one another (0xA0 + 99 wraps to 0x03), so a source left even one byte
    // off shows up in the comparison at the end.
    bytes trailer(100);
    for (std::size_t i = 0; i < trailer.size(); ++i)
        trailer[i] = static_cast<unsigned char>(0xA0 + i);
    bytes file = header;
    file.insert(file.end(), compressed.begin(), compressed.end());
    file.insert(file.end(), trailer.begin(), trailer.end());

    TestAppFolder folder;
    ASSERT_TRUE(folder.ok());
    folder.write("compressed.swf", file);
    // Capturing keeps anything printed while opening the file out of the test's output; the text
    // is thrown away.
    testing::internal::CaptureStdout();
    kx_file source("compressed.swf", "rb");
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(source.get_error(), 0);
    source.set_position(static_cast<int32_t>(header.size()));

    {
        file_ptr inflater(kxswf::zlib_adapter::make_inflater(&source));
        // The sizes run from single bytes to 1 << 21, twice the data, where one request covers
        // everything. Each round rewinds the same inflater, so position 0 must mean the start of
        // the compressed data at source offset 8, not the start of the file.
        for (int32_t step : {1, 3, 7, 4095, 1 << 21}) {
            EXPECT_EQ(inflater->set_position(0), 0);
            EXPECT_EQ(inflater->tell(), 0);
            const bytes got = read_in_steps(inflater.get(), step);
            ASSERT_EQ(got.size(), original.size()) << "reads of " << step;
            EXPECT_TRUE(got == original) << "reads of " << step;
            EXPECT_TRUE(inflater->get_eof());
            EXPECT_EQ(inflater->tell(), static_cast<int32_t>(original.size()));
        }
    }
    // The inflater is gone by now, and the source must stand exactly behind the compressed bytes,
    // although input is fetched in blocks that can run into the trailer.
    EXPECT_EQ(source.tell(), static_cast<int32_t>(header.size() + compressed.size()));
    unsigned char after[100];
    EXPECT_EQ(source.read_bytes(after, 100), 100);
    EXPECT_EQ(std::memcmp(after, trailer.data(), 100), 0);
}

TEST(Inflater, SeeksForwardAndBackward)
{
    const bytes original = sample_data(50000, 3);
    bytes compressed = deflate_bytes(original);
    kx_file source(kx_file::memory_buffer, static_cast<int32_t>(compressed.size()), compressed.data());
    file_ptr f(kxswf::zlib_adapter::make_inflater(&source));

    EXPECT_EQ(f->set_position(30000), 30000);
    EXPECT_EQ(f->read_byte(), original[30000]);
    // The byte just read left the position at 30001, so this goes back 17656 bytes.
    EXPECT_EQ(f->set_position(12345), 12345);
    // Low byte first: the byte at 12345 is the low half and the one at 12346 the high half.
    EXPECT_EQ(f->read_le16(), original[12345] | original[12346] << 8);
    EXPECT_EQ(f->go_to_end(), 50000);
    EXPECT_TRUE(f->get_eof());
    EXPECT_EQ(f->set_position(60000), 50000) << "past the end stops at the end";
    EXPECT_EQ(f->set_position(0), 0);
    // Going back has to clear the end mark set by the seeks above.
    EXPECT_FALSE(f->get_eof());
    EXPECT_EQ(f->write_bytes("x", 1), 0);

    char none;
    // A request for nothing must not be mistaken for the end of the data or for an error; the full
    // copy below would then come out empty.
    EXPECT_EQ(f->read_bytes(&none, 0), 0);
    kxswf::membuf all;
    f->copy_to(all);
    ASSERT_EQ(all.size(), 50000) << "an empty read leaves the stream usable";
    EXPECT_EQ(std::memcmp(all.data(), original.data(), original.size()), 0);
}

// A reader that looked ahead and steps back a little (a loader handing back
// what zlib did not use) is served from the recent output, without decoding
// from the start again: the source does not move.
TEST(Inflater, ShortBackwardSeeksNeedNoDecoding)
{
    const bytes original = sample_data(200000, 5);
    bytes compressed = deflate_bytes(original);
    kx_file source(kx_file::memory_buffer, static_cast<int32_t>(compressed.size()), compressed.data());
    file_ptr f(kxswf::zlib_adapter::make_inflater(&source));

    std::vector<unsigned char> buffer(10000);
    ASSERT_EQ(f->read_bytes(buffer.data(), 10000), 10000);
    ASSERT_EQ(f->set_position(150000), 150000);
    // Taken after the long forward seek, so any later restart or extra fetch from the source would
    // change it.
    const int32_t source_position = source.tell();
    // With back = 100 the read starts at 149900 and takes 150 bytes: 100 already delivered and 50
    // new ones. The source position is compared again in the next round, so those 50 must come
    // from input already fetched.
    for (int32_t back : {1, 100, 4000}) {
        const int32_t at = 150000 - back;
        ASSERT_EQ(f->set_position(at), at);
        EXPECT_EQ(f->tell(), at);
        EXPECT_EQ(source.tell(), source_position) << "no decoding again from the start";
        // Reads cross from the kept bytes into fresh decoding.
        ASSERT_EQ(f->read_bytes(buffer.data(), back + 50), back + 50);
        EXPECT_EQ(std::memcmp(buffer.data(), original.data() + at, static_cast<std::size_t>(back + 50)), 0);
        ASSERT_EQ(f->set_position(150000), 150000);
    }
    // Further back than the kept bytes decodes again and still reads right.
    ASSERT_EQ(f->set_position(140000), 140000);
    EXPECT_EQ(f->read_byte(), original[140000]);
    EXPECT_FALSE(f->get_eof());
}

TEST(Inflater, CloseAfterPartialReadGivesBackUnusedInput)
{
    const bytes original = sample_data(200000, 5);
    bytes data = deflate_bytes(original);
    const std::size_t compressed_size = data.size();
    // Padding behind the stream gives the inflater something to overrun into.
    data.insert(data.end(), 50, 0xEE);
    kx_file source(kx_file::memory_buffer, static_cast<int32_t>(data.size()), data.data());
    {
        file_ptr f(kxswf::zlib_adapter::make_inflater(&source));
        unsigned char first[10];
        ASSERT_EQ(f->read_bytes(first, 10), 10);
        EXPECT_EQ(std::memcmp(first, original.data(), 10), 0);
        // Ten bytes of output are enough to make it fetch a full block of input, so the source
        // runs far ahead of what was decoded.
        EXPECT_EQ(source.tell(), 16384) << "zlib holds a whole input buffer";
    }
    const int32_t given_back = source.tell();
    EXPECT_GT(given_back, 0);
    EXPECT_LT(given_back, 16384) << "the unused input is given back";

    // Reading the rest of the deflate data from there completes the stream.
    z_stream z = {};
    ASSERT_EQ(inflateInit(&z), Z_OK);
    bytes out(original.size());
    z.next_in = data.data();
    // Offers zlib just the bytes before the handed-back position. If that position were too early,
    // the output buffer below could not be filled.
    z.avail_in = static_cast<uInt>(given_back);
    z.next_out = out.data();
    // Small reads are served from a 16384-byte chunk decoded ahead.
    z.avail_out = 16384;
    // Z_OK rather than Z_STREAM_END, because the stream goes on after this chunk.
    EXPECT_EQ(inflate(&z, Z_SYNC_FLUSH), Z_OK);
    EXPECT_EQ(z.avail_in, 0u) << "zlib consumed everything before the given-back position";
    inflateEnd(&z);
    EXPECT_LE(static_cast<std::size_t>(given_back), compressed_size);
}

TEST(Inflater, TruncatedAndCorruptStreamsReadAsShortOnes)
{
    const bytes original = sample_data(100000, 9);
    const bytes compressed = deflate_bytes(original);

    bytes cut(compressed.begin(), compressed.begin() + static_cast<long>(compressed.size() / 2));
    {
        kx_file source(kx_file::memory_buffer, static_cast<int32_t>(cut.size()), cut.data());
        file_ptr f(kxswf::zlib_adapter::make_inflater(&source));
        kxswf::membuf got;
        f->copy_to(got); // ends although the stream never reaches its end
        EXPECT_GT(got.size(), 0);
        EXPECT_LT(got.size(), static_cast<int32_t>(original.size()));
        EXPECT_EQ(std::memcmp(got.data(), original.data(), static_cast<std::size_t>(got.size())), 0);
        // Running out of input is not the same as reaching the end of the stream, so callers can
        // detect a cut file this way.
        EXPECT_FALSE(f->get_eof());
        EXPECT_EQ(f->go_to_end(), got.size());
        EXPECT_EQ(f->set_position(0), 0) << "a truncated stream can still be read again";
    }

    // Cut anywhere, small reads recover as much as large ones: zlib may still
    // hold decoded bytes (a long match) after it has taken the last input.
    bytes runs = {'x', 'y', 'z'};
    // The longest deflate match is 258 bytes, so 600 equal bytes shrink to a few codes and one
    // input byte can release hundreds of output bytes.
    runs.insert(runs.end(), 600, 'q');
    const bytes packed = deflate_bytes(runs);
    // Starts at 2 because the zlib header alone takes two bytes.
    for (std::size_t length = 2; length <= packed.size(); ++length) {
        bytes part(packed.begin(), packed.begin() + static_cast<long>(length));
        kx_file one_source(kx_file::memory_buffer, static_cast<int32_t>(length), part.data());
        file_ptr one(kxswf::zlib_adapter::make_inflater(&one_source));
        // Each inflater needs a source of its own, since both would otherwise move one shared
        // position.
        kx_file big_source(kx_file::memory_buffer, static_cast<int32_t>(length), part.data());
        file_ptr big(kxswf::zlib_adapter::make_inflater(&big_source));
        const bytes by_byte = read_in_steps(one.get(), 1);
        EXPECT_TRUE(by_byte == read_in_steps(big.get(), 4096)) << "cut at " << length;
        // The Adler-32 checksum fills the last four bytes, so from this length on the 603 data
        // bytes must come out complete.
        if (length + 4 >= packed.size()) { // only the checksum is missing
            EXPECT_EQ(by_byte.size(), runs.size()) << "cut at " << length;
        }
    }

    bytes corrupt = compressed;
    // XOR with a nonzero value changes every byte in the range.
    for (std::size_t i = 200; i < 260; ++i)
        corrupt[i] ^= 0x5A;
    {
        kx_file source(kx_file::memory_buffer, static_cast<int32_t>(corrupt.size()), corrupt.data());
        file_ptr f(kxswf::zlib_adapter::make_inflater(&source));
        const bytes got = read_in_steps(f.get(), 4096);
        EXPECT_LT(got.size(), original.size());
        const int32_t reached = f->tell();
        // Unlike a cut stream, a corrupt one can't be rewound: the seek returns the old position
        // instead of 0.
        EXPECT_EQ(f->set_position(0), reached) << "after a zlib error seeks keep the position";
        char c;
        EXPECT_EQ(f->read_bytes(&c, 1), 0);
    }

    // The low four bits of the first byte name the compression method and must be 8; 'n' is 0x6E
    // and gives 14, so the header is refused.
    bytes not_deflate = {'n', 'o', 't', ' ', 'z', 'l', 'i', 'b'};
    kx_file source(kx_file::memory_buffer, static_cast<int32_t>(not_deflate.size()), not_deflate.data());
    file_ptr f(kxswf::zlib_adapter::make_inflater(&source));
    EXPECT_TRUE(read_in_steps(f.get(), 16).empty());
}
