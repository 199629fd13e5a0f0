/*
 * Checks the UTF-8 decoder and encoder, first separately against tables and then against each
 * other. The decoder advances a cursor and returns one code per call, 0 at the end; the encoder
 * writes at an index and advances it. Comparing the cursor or index as well as the value shows how
 * many bytes each step used.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "utf8.h"

namespace
{
// Decodes the whole text (up to its terminator), recording each code and the
// cursor offset after it.
std::vector<std::pair<uint32_t, long>> decode_all(const char* text)
{
    std::vector<std::pair<uint32_t, long>> out;
    const char* p = text;
    // The final 0 is recorded too, so each expected list ends with the offset at which decoding
    // stopped.
    for (;;) {
        const uint32_t code = kxswf::decode_next_unicode_character(&p);
        out.emplace_back(code, static_cast<long>(p - text));
        if (code == 0)
            return out;
    }
}
} // namespace

TEST(Utf8, DecodesValidAndMalformedSequences)
{
    // Each pair is a code and the offset after it. In the first case the lengths 1, 2, 3 and 4
    // give offsets 1, 3, 6 and 10, and the end stays at 10.
    typedef std::vector<std::pair<uint32_t, long>> steps;
    struct
    {
        const char* bytes;
        steps expected;
    } const cases[] = {
        {"A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {{0x41, 1}, {0xE9, 3}, {0x20AC, 6}, {0x1F600, 10}, {0, 10}}},
        {"\xC3\x28", {{0xFFFD, 1}, {0x28, 2}, {0, 2}}}, // a non-continuation is decoded afresh
        {"\xE2\x82", {{0, 2}}},                         // the text ends inside the sequence
        {"\xC0\x80"
         "a",
         {{0xFFFD, 2}, {0x61, 3}, {0, 3}}},      // overlong, consumed whole
        {"\xED\xA0\x80", {{0xFFFD, 3}, {0, 3}}}, // surrogate
        {"\xEF\xBF\xBE", {{0xFFFD, 3}, {0, 3}}},
        {"\xEF\xBF\xBF", {{0xFFFD, 3}, {0, 3}}},
        {"\xF4\x90\x80\x80", {{0x110000, 4}, {0, 4}}}, // above U+10FFFF is accepted
        {"\xF0\x8F\xBF\xBF", {{0xFFFD, 4}, {0, 4}}},
        {"\xF8\x88\x80\x80\x80", {{0x200000, 5}, {0, 5}}},
        {"\xFC\x84\x80\x80\x80\x80", {{0x4000000, 6}, {0, 6}}},
        {"\xFC\x83\xBF\xBF\xBF\xBF", {{0xFFFD, 6}, {0, 6}}},
        {"\x80\xFE\xFF", {{0xFFFD, 1}, {0xFFFD, 2}, {0xFFFD, 3}, {0, 3}}},
        {"", {{0, 0}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decode_all(c.bytes), c.expected) << "case of " << std::strlen(c.bytes) << " bytes";

    // At the end every further call gives 0 again without moving.
    const char* cut = "\xE2\x82";
    const char* p = cut;
    kxswf::decode_next_unicode_character(&p);
    EXPECT_EQ(kxswf::decode_next_unicode_character(&p), 0u);
    EXPECT_EQ(p, cut + 2);
}

TEST(Utf8, EncodesEveryLength)
{
    struct
    {
        uint32_t code;
        const char* bytes;
    } const cases[] = {
        {0x41, "A"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xD800, "\xED\xA0\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0x200000, "\xF8\x88\x80\x80\x80"},
        {0x7FFFFFFF, "\xFD\xBF\xBF\xBF\xBF\xBF"},
        {0x80000000u, ""},
        {0xFFFFFFFFu, ""},
    };
    for (const auto& c : cases) {
        char buffer[8] = {};
        // Starting at 1 shows that the encoder writes at the index and adds to it. The longest
        // form takes 6 bytes, so 8 leaves room for a zero after it.
        int32_t index = 1;
        kxswf::encode_unicode_character(buffer, &index, c.code);
        EXPECT_EQ(index, 1 + static_cast<int32_t>(std::strlen(c.bytes))) << std::hex << c.code;
        EXPECT_STREQ(buffer + 1, c.bytes) << std::hex << c.code;
    }
}

TEST(Utf8, RoundTripsEveryCodeThatDecodesToItself)
{
    // Every code up to 0x10000 is tried, then every 97th to keep the run short. Zero is left out
    // because it means the end of the text.
    for (uint32_t code = 1; code < 0x110000; code += (code < 0x10000 ? 1 : 97)) {
        // These codes can be encoded, but the decoder turns them into U+FFFD, so they cannot come
        // back as themselves.
        if ((code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF)
            continue;
        char buffer[8] = {};
        int32_t n = 0;
        kxswf::encode_unicode_character(buffer, &n, code);
        const char* p = buffer;
        ASSERT_EQ(kxswf::decode_next_unicode_character(&p), code);
        // The decoder must use exactly the bytes the encoder wrote, or the next character would be
        // read from the wrong place.
        ASSERT_EQ(p, buffer + n);
    }
}
