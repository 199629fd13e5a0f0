#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include <zlib.h>

#include "kx_string.h"
#include "membuf.h"
#include "sound_tags.h"
#include "player_test_support.h"
#include "zlib_adapter.h"

using kxswf::kx_string;
using player_test::ByteStream;
using player_test::Bytes;

TEST(Stream, BitFieldsMostSignificantFirst)
{
    ByteStream s({0xA5, 0x80, 0xF0});
    EXPECT_EQ(s.in.read_uint(0), 0);
    EXPECT_EQ(s.in.read_uint(3), 5);
    EXPECT_EQ(s.in.read_uint(5), 5);
    EXPECT_EQ(s.in.read_sint(1), -1);
    EXPECT_EQ(s.in.read_sint(0), 0);
    EXPECT_EQ(s.in.read_uint(7), 0);
    EXPECT_EQ(s.in.read_sint(5), -2); // 11110
}

TEST(Stream, SignedFieldsSignExtend)
{
    struct Case
    {
        Bytes bytes;
        int bits;
        int value;
    } cases[] = {
        {{0x80}, 5, -16},                   // 10000
        {{0x78}, 5, 15},                    // 01111
        {{0xFF, 0xFF, 0xFF, 0xFF}, 32, -1}, // 32 bits as read
        {{0x80, 0x00, 0x00, 0x00}, 32, INT32_MIN},
        {{0xFF, 0xFF, 0xFF, 0xFE}, 31, -1},
        {{0x40, 0x00}, 10, 256},
    };
    for (const Case& c : cases) {
        ByteStream s(c.bytes);
        EXPECT_EQ(s.in.read_sint(c.bits), c.value) << c.bits;
    }
    ByteStream u({0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(static_cast<uint32_t>(u.in.read_uint(32)), 0xFFFFFFFFu);
}

// Fields of every width, from 1 to past 32 bits, against a plain bit-by-bit
// reading of the same bytes; only the low 32 bits of a wider field remain.
// Alignment and byte reads between the fields drop the bits left over.
TEST(Stream, BitFieldsOfAnyWidthMatchABitByBitReading)
{
    // Longer than the window the stream reads ahead into.
    Bytes bytes(6000);
    uint32_t seed = 12345;
    for (unsigned char& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<unsigned char>(seed >> 16);
    }
    ByteStream s(bytes);
    std::size_t bit = 0;
    for (int i = 0; bit + 40 + 8 < bytes.size() * 8; ++i) {
        const int width = 1 + i % 40;
        uint32_t expected = 0;
        for (int k = 0; k < width; ++k, ++bit)
            expected = expected << 1 | ((bytes[bit / 8] >> (7 - bit % 8)) & 1u);
        ASSERT_EQ(static_cast<uint32_t>(s.in.read_uint(width)), expected) << "field " << i << " of " << width;
        if (i % 7 == 6) {
            s.in.align();
            bit = (bit + 7) / 8 * 8;
        } else if (i % 11 == 10) {
            bit = (bit + 7) / 8 * 8;
            ASSERT_EQ(s.in.read_u8(), bytes[bit / 8]);
            bit += 8;
        }
    }
}

TEST(Stream, ByteReadsDropTheBitBuffer)
{
    ByteStream s({0xE0, 0x34, 0x12, 0xFE, 0xFF, 0xFF});
    s.in.read_uint(3);
    EXPECT_EQ(s.in.read_u16(), 0x1234);
    EXPECT_EQ(s.in.read_s16(), -2);
    EXPECT_EQ(s.in.read_u8(), 0xFF);
}

TEST(Stream, Numbers)
{
    auto fixed = [](Bytes b) { return ByteStream(b).in.read_fixed(); };
    EXPECT_FLOAT_EQ(fixed({0x00, 0x00, 0x01, 0x00}), 1.0f);
    EXPECT_FLOAT_EQ(fixed({0xFF, 0xFF, 0xFF, 0xFF}), -1.0f / 65536.0f);
    EXPECT_FLOAT_EQ(fixed({0x00, 0x80, 0xFF, 0xFF}), -0.5f);

    // Bias 16: 0x4000 is 1.0, not the 2.0 of the IEEE half format.
    auto half = [](uint16_t h) {
        return ByteStream({static_cast<uint8_t>(h), static_cast<uint8_t>(h >> 8)}).in.read_float16();
    };
    EXPECT_FLOAT_EQ(half(0x4000), 1.0f);
    EXPECT_FLOAT_EQ(half(0x3C00), 0.5f);
    EXPECT_FLOAT_EQ(half(0xC000), -1.0f);
    EXPECT_FLOAT_EQ(half(0x4200), 1.5f);
    EXPECT_FLOAT_EQ(half(0x7C00), 32768.0f); // exponent 31 is an ordinary value
    EXPECT_LT(half(0x0001), 1e-30f);

    const double d = -1234.5678;
    Bytes db(8);
    std::memcpy(db.data(), &d, 8);
    EXPECT_DOUBLE_EQ(ByteStream(db).in.read_double(), d);
    const float f = 3.25f;
    Bytes fb(4);
    std::memcpy(fb.data(), &f, 4);
    EXPECT_FLOAT_EQ(ByteStream(fb).in.read_float(), f);
}

TEST(Stream, VariableLengthNumbers)
{
    struct Case
    {
        Bytes bytes;
        uint32_t value;
        int length;
    } cases[] = {
        {{0x7F}, 127, 1},
        {{0x80, 0x01}, 128, 2},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, 0xFFFFFFFFu, 5},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, 0xFFFFFFFFu, 5}, // the fifth byte's bit 7 ends it anyway
        {{0x80, 0x80, 0x01}, 1u << 14, 3},
    };
    for (const Case& c : cases) {
        ByteStream s(c.bytes);
        EXPECT_EQ(static_cast<uint32_t>(s.in.read_vu32()), c.value);
        EXPECT_EQ(s.in.get_position(), c.length);
    }
}

TEST(Stream, Strings)
{
    ByteStream s({'a', 'b', 0, 3, 'a', 0, 'b', 'x', 'y', 'z', 0, 'q'});
    kx_string str("old");
    s.in.read_string(&str);
    EXPECT_STREQ(str.c_str(), "ab");
    s.in.read_string_with_length(&str);
    EXPECT_STREQ(str.c_str(), "ab");
    EXPECT_EQ(s.in.get_position(), 7);
    s.in.read_string_with_length(0, &str);
    EXPECT_STREQ(str.c_str(), "");
    s.in.read_string_with_length(4, &str);
    EXPECT_STREQ(str.c_str(), "xyz");
    // A string cut by the end of the data ends there.
    s.in.read_string(&str);
    EXPECT_STREQ(str.c_str(), "q");

    std::string long_text(300, 'k');
    Bytes b(long_text.begin(), long_text.end());
    b.push_back(0);
    ByteStream l(b);
    l.in.read_string(&str);
    EXPECT_EQ(str.length(), 300);
}

TEST(Stream, TagHeaders)
{
    // Tag 1 of length 0; tag 9 with a long header holding 3; tag 2 of 2.
    ByteStream s({0x40, 0x00, 0x7F, 0x02, 0x03, 0x00, 0x00, 0x00, 1, 2, 3, 0x82, 0x00, 7, 8});
    EXPECT_EQ(s.in.open_tag(), 1);
    EXPECT_EQ(s.in.get_tag_end_position(), 2);
    s.in.close_tag();
    EXPECT_EQ(s.in.open_tag(), 9);
    EXPECT_EQ(s.in.get_tag_end_position(), 11);
    s.in.read_u8(); // reads less than the tag holds
    s.in.close_tag();
    EXPECT_EQ(s.in.get_position(), 11);
    EXPECT_EQ(s.in.open_tag(), 2);
    EXPECT_EQ(s.in.read_u32(), 0x0807); // reads more: the rest is 0
    s.in.close_tag();
    EXPECT_EQ(s.in.get_position(), 15);
    EXPECT_EQ(s.in.get_tag_depth(), 0);
}

TEST(Stream, TagsAreClampedToTheirParentAndTheFileEnd)
{
    // An outer tag of 8 bytes holding a tag that claims 1000 bytes.
    swfwriter::BitWriter w;
    w.u16(39 << 6 | 0x3F);
    w.u32(8);
    w.u16(2 << 6 | 0x3F);
    w.u32(1000);
    w.u8(0xEE);
    w.u8(0x11);
    w.u8(0x22);
    ByteStream s(w.data());
    s.in.set_file_end(static_cast<int>(s.data.size()) - 1);
    EXPECT_EQ(s.in.open_tag(), 39);
    EXPECT_EQ(s.in.get_tag_end_position(), 14);
    EXPECT_EQ(s.in.open_tag(), 2);
    EXPECT_EQ(s.in.get_tag_end_position(), 14);
    EXPECT_EQ(s.in.read_u16(), 0x11EE);
    EXPECT_EQ(s.in.read_u8(), 0); // the parent's end
    s.in.close_tag();
    s.in.close_tag();
    EXPECT_EQ(s.in.get_position(), 14);
    EXPECT_EQ(s.in.read_u8(), 0); // the file end
    // A tag header beyond everything is code 0 of length 0.
    EXPECT_EQ(s.in.open_tag(), 0);
    EXPECT_EQ(s.in.get_tag_end_position(), 14);
}

TEST(Stream, UnderlyingFileStopsAtTheTagEnd)
{
    ByteStream s({0x83, 0x00, 1, 2, 3, 9, 9});
    EXPECT_EQ(s.in.open_tag(), 2);
    kxswf::kx_file* f = s.in.get_underlying_stream();
    unsigned char buf[8] = {};
    EXPECT_EQ(f->read_bytes(buf, 8), 3);
    EXPECT_EQ(buf[2], 3);
    EXPECT_EQ(f->read_bytes(buf, 8), 0);
    s.in.close_tag();
    EXPECT_EQ(f->read_bytes(buf, 8), 2);
}

TEST(Stream, DataEndingBeforeItsLimitsCutsThem)
{
    // A tag that claims 1000 bytes where the data holds 2: the first read
    // that runs out cuts the tag and the file end to the data's end, so
    // room computed afterwards is room that is really there.
    for (int by_bytes = 0; by_bytes < 2; ++by_bytes) {
        ByteStream s({0xBF, 0x00, 0xE8, 0x03, 0x00, 0x00, 7, 8});
        EXPECT_EQ(s.in.open_tag(), 2);
        EXPECT_EQ(s.in.get_tag_end_position(), 1006);
        s.in.push_limit(500);
        EXPECT_EQ(s.in.get_tag_end_position(), 500);
        if (by_bytes) {
            EXPECT_EQ(s.in.read_u32(), 0x0807);
        } else {
            EXPECT_EQ(s.in.read_u8(), 7);
            EXPECT_EQ(s.in.read_u8(), 8);
            EXPECT_EQ(s.in.get_tag_end_position(), 500) << "no read has run out yet";
            EXPECT_EQ(s.in.read_u8(), 0);
        }
        EXPECT_EQ(s.in.get_tag_end_position(), 8);
        s.in.pop_limit();
        EXPECT_EQ(s.in.get_tag_end_position(), 8);
        s.in.close_tag();
        EXPECT_EQ(s.in.get_position(), 8);
        EXPECT_EQ(s.in.get_file_end(), 8);
    }
    // A limit never reaches past the tag it is opened in.
    ByteStream t({0x82, 0x00, 1, 2, 3});
    t.in.open_tag();
    t.in.push_limit(100);
    EXPECT_EQ(t.in.get_tag_end_position(), 4);
}

TEST(Stream, RestOfATagGrowsWithTheBytesThatCome)
{
    // A tag claiming 100 MB over three bytes reads three bytes into a buffer
    // that never grew to the claim.
    ByteStream s({0xBF, 0x00, 0x00, 0x00, 0x40, 0x06, 1, 2, 3});
    s.in.open_tag();
    kxswf::membuf buffer;
    ASSERT_EQ(kxswf::read_tag_rest(&s.in, &buffer), 3);
    EXPECT_EQ(buffer.size(), 3);
    EXPECT_EQ(static_cast<const unsigned char*>(buffer.data())[2], 3);
    EXPECT_EQ(s.in.get_tag_end_position(), 9);
    // A tag that holds what it claims is read whole.
    Bytes big = {0xBF, 0x00, 0x00, 0x00, 0x03, 0x00};
    for (int i = 0; i < 0x30000; ++i)
        big.push_back(static_cast<uint8_t>(i * 7));
    ByteStream t(big);
    t.in.open_tag();
    ASSERT_EQ(kxswf::read_tag_rest(&t.in, &buffer), 0x30000);
    EXPECT_EQ(static_cast<const unsigned char*>(buffer.data())[0x2FFFF], static_cast<uint8_t>(0x2FFFF * 7));
}

// Reads of every size, moves back and forth and a limit, over a plain and
// over a compressed file: each read gives the file's bytes at the position,
// up to the limit, wherever the stream's read-ahead window lies.
TEST(Stream, ReadsAndMovesAgreeWithTheBytesOverPlainAndCompressedFiles)
{
    Bytes bytes(20000);
    uint32_t seed = 81;
    for (unsigned char& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<unsigned char>(seed >> 16 & 0x1F);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(bytes.size()));
    Bytes packed(packedSize);
    ASSERT_EQ(compress(packed.data(), &packedSize, bytes.data(), static_cast<uLong>(bytes.size())), Z_OK);
    packed.resize(packedSize);

    for (int compressed = 0; compressed < 2; ++compressed) {
        kxswf::kx_file plain(kxswf::kx_file::memory_buffer, static_cast<int32_t>(bytes.size()), bytes.data());
        kxswf::kx_file source(kxswf::kx_file::memory_buffer, static_cast<int32_t>(packed.size()), packed.data());
        std::unique_ptr<kxswf::kx_file> inflater(compressed ? kxswf::zlib_adapter::make_inflater(&source) : nullptr);
        kxswf::stream in(compressed ? inflater.get() : &plain);
        in.set_file_end(static_cast<int32_t>(bytes.size()));
        srand(8100 + compressed);
        int limit = static_cast<int>(bytes.size());
        for (int op = 0; op < 3000; ++op) {
            const int at = in.get_position();
            const int sizes[] = {1, 2, 4, 7, 300, 2047, 2048, 2049, 5000};
            const int n = sizes[rand() % 9];
            switch (rand() % 6) {
            case 0: {
                ASSERT_EQ(in.read_u8(), at < limit ? bytes[at] : 0) << op;
                break;
            }
            case 1: {
                const int want = at + 2 <= limit ? bytes[at] | bytes[at + 1] << 8 : -1;
                const int got = in.read_u16();
                if (want >= 0) {
                    ASSERT_EQ(got, want) << op;
                }
                break;
            }
            case 2: {
                unsigned char out[5000];
                const int expect = std::max(0, std::min(n, limit - at));
                ASSERT_EQ(in.read_bytes(out, n), expect) << op;
                ASSERT_EQ(std::memcmp(out, bytes.data() + at, static_cast<size_t>(expect)), 0) << op;
                break;
            }
            case 3:
                in.set_position(std::max(0, at - rand() % (rand() % 2 ? 100 : 6000)));
                break;
            case 4:
                in.set_position(std::min<int>(limit, at + rand() % (rand() % 2 ? 3 : 3000)));
                break;
            case 5:
                if (in.get_tag_depth() == 0 && at < limit) {
                    limit = std::min<int>(at + 1 + rand() % 4000, limit);
                    in.push_limit(limit);
                } else if (in.get_tag_depth() > 0) {
                    in.pop_limit();
                    limit = static_cast<int>(bytes.size());
                }
                break;
            }
            ASSERT_LE(in.get_position(), std::max(at, limit)) << op;
        }
    }
}
