// The SWF writer read back through the player's reader.
#include <gtest/gtest.h>

#include "kx_string.h"
#include "player_test_support.h"

using player_test::ByteStream;
using player_test::Bytes;
namespace sw = swfwriter;

TEST(SwfWriter, FieldsReadBack)
{
    sw::BitWriter w;
    w.ub(5, 3);
    w.sb(-3, 4);
    w.fb(-1.5, 20);
    // The bit fields take 3 + 4 + 20 = 27 bits, so five padding bits precede this word and
    // read_u16 must skip them too.
    w.u16(0xBEEF); // aligns first
    w.vu32(300);
    w.vu32(0xFFFFFFFFu);
    w.string("abc");
    w.fixed8(24.5);
    ByteStream s(w.data());
    EXPECT_EQ(s.in.read_uint(3), 5);
    EXPECT_EQ(s.in.read_sint(4), -3);
    EXPECT_EQ(s.in.read_sint(20), -98304); // -1.5 in 16.16
    EXPECT_EQ(s.in.read_u16(), 0xBEEF);
    EXPECT_EQ(s.in.read_vu32(), 300);
    EXPECT_EQ(static_cast<uint32_t>(s.in.read_vu32()), 0xFFFFFFFFu);
    kxswf::kx_string str;
    s.in.read_string(&str);
    EXPECT_STREQ(str.c_str(), "abc");
    // Fixed point 8.8: 24.5 * 256 = 6272 = 0x1880.
    EXPECT_EQ(s.in.read_u16(), 0x1880);
    // A sign bit alone holds -1; 4810 lies between 2^12 and 2^13, so it takes 13 bits plus the
    // sign.
    EXPECT_EQ(sw::BitWriter::signed_bits(-1), 1);
    EXPECT_EQ(sw::BitWriter::signed_bits(4810), 14);
}

TEST(SwfWriter, TagHeadersShortLongAndForced)
{
    EXPECT_EQ(sw::tag(1, {}), (Bytes{0x40, 0x00}));
    // The code sits above a six-bit length: 9 << 6 | 0x3F = 0x027F, where 0x3F announces a 32-bit
    // length, forced here although 3 fits the short form.
    EXPECT_EQ(sw::tag(9, {1, 2, 3}, true), (Bytes{0x7F, 0x02, 3, 0, 0, 0, 1, 2, 3}));
    // A length of 63 equals that marker, so this is the shortest body that must go long: 2 + 4 +
    // 63 = 69 bytes.
    const Bytes long_tag = sw::tag(2, Bytes(63, 0));
    EXPECT_EQ(long_tag.size(), 69u);
    ByteStream s(long_tag);
    EXPECT_EQ(s.in.open_tag(), 2);
    EXPECT_EQ(s.in.get_tag_end_position(), 69);
}

TEST(SwfWriter, BranchesResolveToTheirLabels)
{
    sw::Actions a;
    a.label("top").op(0x17).branch_if("end").jump("top").label("end").end();
    // Pop (1), If (5), Jump (5), End (1): If skips the jump (+5), the jump
    // goes back over itself, the If and the pop (-11).
    EXPECT_EQ(a.bytes(), (Bytes{0x17, 0x9D, 2, 0, 5, 0, 0x99, 2, 0, 0xF5, 0xFF, 0x00}));

    sw::Actions body;
    body.op(0x17).end();
    sw::Actions f;
    // The record length 8 covers name, parameter count, parameter and code size, two bytes each,
    // but not the body.
    f.define_function("f", {"x"}, body);
    // Header: name, one parameter, code size 2; then the body itself.
    EXPECT_EQ(f.bytes(), (Bytes{0x9B, 8, 0, 'f', 0, 1, 0, 'x', 0, 2, 0, 0x17, 0x00}));
    EXPECT_THROW(sw::Actions().jump("nowhere").bytes(), std::runtime_error);
}

TEST(SwfWriter, Damage)
{
    sw::Movie m;
    m.add(9, sw::set_background_color(sw::Rgba{}));
    m.show_frame();
    const Bytes fws = m.fws();
    const std::vector<std::size_t> tags = sw::tag_offsets(fws);
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(fws[tags[1]], 0x40);
    EXPECT_EQ(sw::truncate(fws, 5).size(), 5u);

    // Going from short to long header adds 4 bytes; the file length follows the real size, while
    // the tag claims 1000 bytes.
    const Bytes lying = sw::with_tag_length(fws, tags[0], 1000);
    EXPECT_EQ(lying.size(), fws.size() + 4);
    EXPECT_EQ(lying[4] | lying[5] << 8, static_cast<int>(lying.size()));
    EXPECT_EQ(lying[tags[0] + 2] | lying[tags[0] + 3] << 8, 1000);

    const Bytes ended = sw::with_end_at(fws, tags[1]);
    // The walk continues past the inserted End tag: background, End, show frame.
    EXPECT_EQ(sw::tag_offsets(ended).size(), 3u);
    EXPECT_EQ(ended[tags[1]], 0);
    EXPECT_EQ(ended[tags[1] + 1], 0);
}
