/*
 * Checks kx_string and its case-insensitive form kx_stringi, above all the two ways a text is
 * stored: inside the object or in a heap block. The helpers is_inline and size_byte look at the
 * object's own memory, so those cases are tied to its layout. Further cases cover growth and its
 * limit, UTF-8 counting and slicing, case mapping, wide codes, formatting and equality. The note
 * of refused growth is static, shared by the strings, so the test that uses it clears it before
 * and after.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "kx_string.h"
#include "utf8.h"

using kxswf::kx_string;
using kxswf::kx_stringi;

namespace
{
// True when the text lives inside the string object: no heap block.
bool is_inline(const kx_string& s)
{
    // The text is inline exactly when its pointer falls within the sizeof(s) bytes of the object
    // itself.
    const char* begin = reinterpret_cast<const char*>(&s);
    return s.c_str() >= begin && s.c_str() < begin + sizeof(s);
}

// The size byte that tells the two forms apart.
int8_t size_byte(const kx_string& s)
{
    int8_t b;
    // Reads the object's first byte. An inline string keeps its length plus one there; a heap
    // string keeps -1.
    std::memcpy(&b, &s, 1);
    return b;
}
} // namespace

TEST(KxString, InlineUpToFourteenCharactersThenHeapInSixteenByteSteps)
{
    // Both capacities include the terminator. Inline it is fixed at 15; on the heap length + 1 is
    // rounded up to a multiple of 16, so 15 needs 16, 16 needs 17 and gets 32, and 32 needs 33 and
    // gets 48.
    struct
    {
        int length;
        bool inline_form;
        int capacity;
    } const cases[] = {
        {0, true, 15},   {1, true, 15},   {14, true, 15},  {15, false, 16},
        {16, false, 32}, {31, false, 32}, {32, false, 48},
    };
    for (const auto& c : cases) {
        const std::string text(static_cast<std::size_t>(c.length), 'x');
        const kx_string s(text.c_str());
        EXPECT_EQ(is_inline(s), c.inline_form) << c.length;
        EXPECT_EQ(s.capacity(), c.capacity) << c.length;
        EXPECT_EQ(s.length(), c.length);
        EXPECT_EQ(size_byte(s), c.inline_form ? c.length + 1 : -1) << c.length;
        EXPECT_STREQ(s.c_str(), text.c_str());
    }
}

TEST(KxString, ShortStringsStayInlineThroughEveryOperation)
{
    kx_string s("member");
    s += "Name";
    kx_string copy(s);
    kx_string assigned;
    assigned = copy;
    // U+00E9 takes two bytes in UTF-8, so the ten of "memberName" become 12, still within the
    // inline limit of 14.
    assigned.append_wide_char(uint32_t(0xE9));
    const kx_string formatted = kxswf::string_printf("%s%d", "frame", 12);
    // The list holds pointers because a list of strings would hold copies, and the check is about
    // these very objects.
    for (const kx_string* p : std::initializer_list<const kx_string*>{&s, &copy, &assigned, &formatted})
        EXPECT_TRUE(is_inline(*p)) << p->c_str();
    EXPECT_EQ(assigned.length(), 12);
}

TEST(KxString, ResizeMovesBetweenFormsKeepingTheText)
{
    kx_string s("abcdefghijklmnopqrst"); // 20 characters, capacity 32
    const char* block = s.c_str();
    // 30 characters and a terminator need 31 bytes, which the block of 32 already holds. At 32 the
    // need is 33, so the text moves to a block of 48.
    s.resize(30);
    EXPECT_EQ(s.c_str(), block) << "same capacity, the text stays";
    EXPECT_EQ(s.capacity(), 32);
    EXPECT_EQ(std::strncmp(s.c_str(), "abcdefghijklmnopqrst", 20), 0);
    s.resize(32);
    EXPECT_NE(s.c_str(), block);
    EXPECT_EQ(s.capacity(), 48);
    // Only the first 20 characters are compared; nothing here is assumed about those that resize
    // adds after the old text, apart from the final terminator.
    EXPECT_EQ(std::strncmp(s.c_str(), "abcdefghijklmnopqrst", 20), 0);
    EXPECT_EQ(s.c_str()[32], 0);

    // Shrinking to 14 or fewer brings the text back into the object, and growing to 15 sends it
    // out again. Each move must carry over the characters that both lengths share.
    s.resize(10);
    EXPECT_TRUE(is_inline(s));
    EXPECT_STREQ(s.c_str(), "abcdefghij");
    s.resize(15);
    EXPECT_FALSE(is_inline(s));
    EXPECT_EQ(std::strncmp(s.c_str(), "abcdefghij", 10), 0);
    s.resize(0);
    EXPECT_STREQ(s.c_str(), "");
    EXPECT_EQ(size_byte(s), 1);
}

TEST(KxString, AssignmentAndAppend)
{
    kx_string s("keep");
    // Assigning a null pointer is ignored, so the old text stays and does not become empty.
    s = static_cast<const char*>(nullptr);
    EXPECT_STREQ(s.c_str(), "keep");
    const kx_string& same = s;
    s = same;
    EXPECT_STREQ(s.c_str(), "keep");

    kx_string long_text("a text long enough for the heap");
    long_text = "short";
    EXPECT_TRUE(is_inline(long_text));
    EXPECT_TRUE(long_text == "short");

    // Texts taken from the string itself survive the move of its buffer.
    kx_string grow("0123456789abcde");
    grow += grow.c_str();
    EXPECT_STREQ(grow.c_str(), "0123456789abcde0123456789abcde");
    // Offset 25 of 30 leaves "abcde", short enough for the inline form. The source lies in the
    // heap block being given up, so it has to be copied out before that block is released.
    grow = grow.c_str() + 25;
    EXPECT_STREQ(grow.c_str(), "abcde");

    EXPECT_TRUE(kx_string("a") != kx_string("b"));
    EXPECT_TRUE(kx_string("x", 1) == kx_string("x"));
}

TEST(KxString, GrowthPastTheLongestTextIsRefusedAndNoted)
{
    const int32_t most = kx_string::MAX_LENGTH;
    // The note is static and would otherwise carry over from earlier strings.
    kx_string::clear_refused_growth();
    kx_string s;
    ASSERT_TRUE(s.resize(most));
    EXPECT_FALSE(kx_string::growth_refused());
    // One byte more, by any way of growing: the text stays as it was.
    std::string half(most / 2 + 1, 'h');
    kx_string doubled(half.c_str());
    doubled += doubled;
    EXPECT_EQ(doubled.length(), most / 2 + 1);
    EXPECT_TRUE(kx_string::growth_refused());
    kx_string::clear_refused_growth();
    // The sum is made in 64 bits to match what resize accepts. Both a length past the limit and a
    // negative one return false and leave the length at most.
    EXPECT_FALSE(s.resize(static_cast<int64_t>(most) + 1));
    EXPECT_FALSE(s.resize(-1));
    EXPECT_EQ(s.length(), most);
    std::string over(static_cast<std::size_t>(most) + 1, 'o');
    // A constructor has no earlier text to keep, so a refused one yields an empty string; a
    // refused assignment keeps the old text.
    EXPECT_EQ(kx_string(over.c_str()).length(), 0);
    EXPECT_EQ(kx_string(over.c_str(), most + 1).length(), 0);
    kx_string kept("kept");
    kept = over.c_str();
    EXPECT_STREQ(kept.c_str(), "kept");
    EXPECT_TRUE(kx_string::growth_refused());
    kx_string::clear_refused_growth();
}

TEST(KxString, Utf8CharacterCountAndAccess)
{
    const char* hello = "h\xC3\xA9llo";
    // The limit is in bytes, and a character counts when its first byte lies before it. With limit
    // 2 the é starting at offset 1 counts, although its second byte is at offset 2.
    EXPECT_EQ(kx_string::utf8_char_count(hello, 2), 2);
    EXPECT_EQ(kx_string::utf8_char_count(hello, 0), 0);
    EXPECT_EQ(kx_string::utf8_char_count(hello, 6), 5);
    // A limit past the text is harmless to the count, which stops at the terminator.
    EXPECT_EQ(kx_string::utf8_char_count(hello, 100), 5);
    // The literal is split because a hex escape takes in every hex digit that follows, so "\x80a"
    // would be one escape.
    EXPECT_EQ(kx_string::utf8_char_count("\xFF\x80"
                                         "a",
                                         3),
              3)
        << "malformed bytes count as characters";
    // Long ASCII runs (counted a word at a time) mixed with multi-byte and
    // malformed sequences count as the decoder walks them, for every prefix.
    const std::string mixed = std::string(19, 'a') + "\xC3\xA9" + std::string(9, 'b') + "\xE2\x82" + "c\x80" +
                              std::string(12, 'd') + "\xF0\x9F\x98\x80" + "\xC3";
    // The loop runs three past the end to cover limits beyond the terminator as well. The expected
    // count applies the same rule, one decoded character for each start before n.
    for (int n = 0; n <= static_cast<int>(mixed.size()) + 3; ++n) {
        const char* p = mixed.c_str();
        int expected = 0;
        while (p - mixed.c_str() < n && kxswf::decode_next_unicode_character(&p) != 0)
            ++expected;
        EXPECT_EQ(kx_string::utf8_char_count(mixed.c_str(), n), expected) << n;
    }

    const kx_string abc("abc");
    EXPECT_EQ(abc.utf8_char_at(5), 0u);
    // A negative index gives the first character, while one past the end gives 0; an empty string
    // gives 0 for either.
    EXPECT_EQ(abc.utf8_char_at(-1), uint32_t('a'));
    EXPECT_EQ(abc.utf8_char_at(2), uint32_t('c'));
    EXPECT_EQ(kx_string().utf8_char_at(-1), 0u);
    EXPECT_EQ(kx_string(hello).utf8_char_at(1), 0xE9u);
}

TEST(KxString, Utf8Substring)
{
    const kx_string s("a\xC3\xA9"
                      "b");
    // Positions count characters, not bytes, and the end is exclusive: this text has 3 characters
    // in 4 bytes. An end of 10 is cut to 3, and a start of 3 or more gives an empty result.
    struct
    {
        int start, end;
        const char* expected;
    } const cases[] = {
        {1, 3,
         "\xC3\xA9"
         "b"},
        {2, 2, ""},
        {0, 1, "a"},
        {0, 3,
         "a\xC3\xA9"
         "b"},
        {1, 10,
         "\xC3\xA9"
         "b"},
        {3, 3, ""},
        {3, 4, ""},
        {5, 7, ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(s.utf8_substring(c.start, c.end).c_str(), c.expected) << c.start << ".." << c.end;
}

TEST(KxString, CaseMappingChangesOnlyAsciiLetters)
{
    EXPECT_STREQ(kx_string("stra\xC3\x9F"
                           "e")
                     .utf8_to_upper()
                     .c_str(),
                 "STRA\xC3\x9F"
                 "E");
    EXPECT_STREQ(kx_string("\xC3\x89T\xC3\x89").utf8_to_lower().c_str(), "\xC3\x89t\xC3\x89");
    // The text is decoded and encoded again, so the single byte 0xFF turns into three and the
    // result is 5 bytes long instead of 3. A caller cannot rely on the length staying the same.
    EXPECT_STREQ(kx_string("a\xFF"
                           "b")
                     .utf8_to_upper()
                     .c_str(),
                 "A\xEF\xBF\xBD"
                 "B")
        << "malformed input becomes U+FFFD";
}

TEST(KxString, EncodeFromWideCodes)
{
    const uint16_t narrow[] = {0x41, 0xE9, 0x20AC, 0};
    // The long earlier text shows that encoding replaces the target and does not append to it. The
    // new length is 1 + 2 + 3 = 6 bytes.
    kx_string out("previous text that is long");
    kx_string::encode_utf8_from_wchar(&out, narrow);
    EXPECT_EQ(out.length(), 6);
    EXPECT_STREQ(out.c_str(), "A\xC3\xA9\xE2\x82\xAC");

    // 0x80000000 has no encoding and is skipped without ending the text; only the zero ends it.
    const uint32_t wide[] = {0x1F600, 0x80000000u, 0x42, 0};
    kx_string::encode_utf8_from_wchar(&out, wide);
    EXPECT_STREQ(out.c_str(), "\xF0\x9F\x98\x80"
                              "B");

    const uint16_t empty[] = {0};
    kx_string::encode_utf8_from_wchar(&out, empty);
    EXPECT_STREQ(out.c_str(), "");
}

TEST(KxString, AppendWideChar)
{
    kx_string s("x");
    // Zero adds nothing, since it would put a terminator inside the text, and a code too large to
    // encode adds nothing either.
    s.append_wide_char(uint32_t(0));
    s.append_wide_char(0x80000000u);
    EXPECT_STREQ(s.c_str(), "x");
    s.append_wide_char(uint16_t(0x20AC));
    s.append_wide_char(uint32_t(0x41));
    EXPECT_STREQ(s.c_str(), "x\xE2\x82\xAC"
                            "A");
}

TEST(KxString, PrintfKeepsAtMost499Characters)
{
    const std::string long_text(600, 'q');
    const kx_string s = kxswf::string_printf("%s", long_text.c_str());
    EXPECT_EQ(s.length(), 499);
    EXPECT_EQ(kxswf::string_printf("%d-%s", 7, "up"), kx_string("7-up"));
}

TEST(KxStringi, ComparesWithoutAsciiCase)
{
    EXPECT_TRUE(kx_stringi("GotoAndPlay") == kx_stringi("gotoandplay"));
    // The two are É and é. Only ASCII letters are folded, so they stay different.
    EXPECT_FALSE(kx_stringi("\xC3\x89") == kx_stringi("\xC3\xA9"));
    EXPECT_EQ(kx_string::stricmp("ABC", "abc"), 0);
    EXPECT_NE(kx_string::stricmp("abc", "abd"), 0);
    kx_stringi a("first");
    const kx_stringi& same = a;
    a = same;
    EXPECT_STREQ(a.c_str(), "first");
}

namespace
{
// An inline text with other characters left past its terminator.
kx_string shortened_copy_source()
{
    kx_string s("zyxwvutsrqponm");
    s.resize(4);
    return s;
}
} // namespace

TEST(KxString, InlineEqualityReadsOnlyTheText)
{
    // resize() leaves the old characters past the new terminator.
    for (int n : {0, 1, 6, 7, 8, 9, 13, 14}) {
        kx_string shortened("zyxwvutsrqponm");
        shortened.resize(n);
        const kx_string fresh(std::string("zyxwvutsrqponm", static_cast<size_t>(n)).c_str());
        EXPECT_TRUE(shortened == fresh) << n;
        const kx_string upper(std::string("ZYXWVUTSRQPONM", static_cast<size_t>(n)).c_str());
        EXPECT_TRUE(kx_stringi(shortened) == kx_stringi(upper)) << n;
        EXPECT_TRUE(kx_stringi(upper) == kx_stringi(shortened)) << n;
        if (n > 0) {
            std::string other("zyxwvutsrqponm", static_cast<size_t>(n));
            // Changing the last character that counts catches a comparison that stops too early,
            // as the shortened text catches one that runs too far.
            other[static_cast<size_t>(n - 1)] = '!';
            EXPECT_FALSE(shortened == kx_string(other.c_str())) << n;
            EXPECT_FALSE(kx_stringi(shortened) == kx_stringi(other.c_str())) << n;
        }
    }
    kx_string grown("abc");
    // The trip through the heap and back may leave other bytes behind the three that count;
    // equality must not see them.
    grown.resize(20);
    grown.resize(3);
    EXPECT_TRUE(grown == kx_string("abc"));
    EXPECT_FALSE(kx_string("abc") == kx_string("abcd"));

    // Copies, the same object, and heap texts in separate buffers.
    const std::string long_text(40, 'q');
    for (const kx_string& s : {shortened_copy_source(), kx_string(long_text.c_str())}) {
        const kx_string copy = s;
        EXPECT_TRUE(copy == s);
        EXPECT_TRUE(s == s);
    }
    EXPECT_TRUE(kx_string(long_text.c_str()) == kx_string(long_text.c_str()));
    EXPECT_FALSE(kx_string(long_text.c_str()) == kx_string((long_text + "r").c_str()));
    EXPECT_FALSE(kx_string(long_text.c_str()) == kx_string("q"));
}

TEST(KxStringi, EveryBytePairFoldsAsOneCharacterDoes)
{
    // The reference rule works on values from 0 to 255. Bytes above 127 are left alone, though
    // they may be negative once stored as char.
    const auto fold = [](int c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    // Inline and heap texts; positions in the word loop and in the tail.
    for (int length : {5, 14, 21}) {
        for (int at : {0, length / 2, length - 1}) {
            std::string a(static_cast<size_t>(length), 'k');
            std::string b = a;
            // Starts at 1 because a zero would end the text. That gives 255 * 255 pairs for each
            // length and position.
            for (int c = 1; c < 256; ++c) {
                for (int d = 1; d < 256; ++d) {
                    a[static_cast<size_t>(at)] = static_cast<char>(c);
                    b[static_cast<size_t>(at)] = static_cast<char>(d);
                    // Folding must apply to letters only: 'A' (65) equals 'a' (97), but '@' (64)
                    // and '`' (96), also 32 apart, must differ. The ASSERT stops at the first
                    // wrong pair so that a failure does not flood the log.
                    ASSERT_EQ(kx_stringi(a.c_str()) == kx_stringi(b.c_str()), fold(c) == fold(d))
                        << length << " " << at << " " << c << " " << d;
                }
            }
        }
    }
}
