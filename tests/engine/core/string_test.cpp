#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "fast_atof.h"
#include "vdrString.h"

using namespace vdr;
using core::stringc;
using core::stringw;

TEST(EngineString, EmptyAndInlineThreshold)
{
    stringc e;
    EXPECT_EQ(e.size(), 0u);
    EXPECT_STREQ(e.c_str(), "");
    EXPECT_TRUE(e.isInline());

    stringc s("abcdefghijklmn"); // 14 characters stay inline
    EXPECT_TRUE(s.isInline());
    EXPECT_EQ(s.capacity(), 15u);
    s += 'o';
    EXPECT_FALSE(s.isInline());
    EXPECT_EQ(s.capacity(), 16u);
    EXPECT_STREQ(s.c_str(), "abcdefghijklmno");
    // Growth is exact: every further append reallocates to used + 1.
    s += 'p';
    EXPECT_EQ(s.capacity(), 17u);

    stringc copy(s);
    EXPECT_EQ(copy.capacity(), 17u);
    EXPECT_TRUE(copy == s.c_str());
    copy = stringc("x");
    EXPECT_TRUE(copy.isInline());
}

// Pieces of every length across the inline limit, appended, copied and cut
// back, in both character types: the text always matches the standard string.
TEST(EngineString, AppendCopyAndShrinkKeepTheText)
{
    stringc s;
    stringw w;
    std::string ref;
    for (int i = 0; i < 40; ++i) {
        const std::string piece(static_cast<size_t>(i % 19), static_cast<char>('a' + i % 26));
        s.append(piece.c_str());
        w.append(stringw(piece.c_str()));
        ref += piece;
        ASSERT_STREQ(s.c_str(), ref.c_str());
        ASSERT_STREQ(stringc(w).c_str(), ref.c_str());
        ASSERT_EQ(s.capacity(), ref.size() + 1) << "growth stays exact";
    }
    const stringc copy(s);
    EXPECT_STREQ(copy.c_str(), ref.c_str());
    s.reallocate(10);
    EXPECT_STREQ(s.c_str(), ref.substr(0, 9).c_str());
    s.append(s);
    EXPECT_STREQ(s.c_str(), (ref.substr(0, 9) + ref.substr(0, 9)).c_str());
}

TEST(EngineString, NullTextsAndSelfAssignment)
{
    stringc a(static_cast<const char*>(nullptr));
    EXPECT_EQ(a.size(), 0u);
    EXPECT_FALSE(a == static_cast<const char*>(nullptr));

    stringc b("a longer text than fourteen");
    const u32 cap = b.capacity();
    b = static_cast<const char*>(nullptr);
    EXPECT_EQ(b.size(), 0u);
    EXPECT_EQ(b.capacity(), cap); // the buffer is kept

    stringc c("a long text living on the heap");
    c = c.c_str() + 2; // a pointer into the string's own text
    EXPECT_STREQ(c.c_str(), "long text living on the heap");
    c = c.c_str();
    EXPECT_STREQ(c.c_str(), "long text living on the heap");
    stringc d("short inline");
    d = d.c_str() + 6;
    EXPECT_STREQ(d.c_str(), "inline");
    d = d;
    EXPECT_STREQ(d.c_str(), "inline");
    d.append(d);
    EXPECT_STREQ(d.c_str(), "inlineinline");
}

TEST(EngineString, PointerAndCountKeepsZeros)
{
    const char raw[] = {'a', 0, 'b'};
    stringc s(raw, 3);
    EXPECT_EQ(s.size(), 3u);
    EXPECT_EQ(s[2], 'b');
    stringc n(static_cast<const char*>(nullptr), 5);
    EXPECT_EQ(n.size(), 0u);
}

TEST(EngineString, Order)
{
    struct Case
    {
        const char* a;
        const char* b;
        bool less;
    } cases[] = {
        {"ab", "abc", true},
        {"abc", "ab", false},
        {"abc", "abd", true},
        {"\xE9", "a", true},
        {"a", "\xE9", false},
        {"same", "same", false},
        {"", "a", true},
        // Long common prefixes, decided past the first eight bytes.
        {"textures/stadium_a", "textures/stadium_b", true},
        {"textures/stadium_\xE9", "textures/stadium_a", true},
        {"0123456789abcdefX", "0123456789abcdef", false},
        {"0123456789abcdef", "0123456789abcdefX", true},
        // Past 32 bytes: blocks before the last two.
        {"0123456789abcdef0123456789abcdef0123456789X", "0123456789abcdef0123456789abcdef0123456789Y", true},
        {"0123456789abcdef0123456789abcdef01\xE9", "0123456789abcdef0123456789abcdef01a", true},
        {"b123456789abcdef0123456789abcdef0123456789", "a123456789abcdef0123456789abcdef0123456789", false},
        {"0123456789abcdef0123456789abcdef0123456789", "0123456789abcdef0123456789abcdef01234567", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stringc(c.a) < stringc(c.b), c.less) << c.a << " < " << c.b;

    // A zero inside the text ends the walk: what follows it does not count.
    const stringc z1("abcdefgh\0zzzzzzzz", 17);
    const stringc z2("abcdefgh\0aaaaaaaa", 17);
    EXPECT_FALSE(z1 < z2);
    EXPECT_FALSE(z2 < z1);
    // A zero inside the first eight bytes, of one text or both: the used
    // counts decide, whatever differs after it.
    const stringc y1("abc\0zzzzzzzzzzzz", 16);
    const stringc y2("abc\0aaaa", 8);
    const stringc y3("abcXaaaa", 8);
    EXPECT_FALSE(y1 < y2);
    EXPECT_TRUE(y2 < y1);
    EXPECT_FALSE(y3 < y2);
    EXPECT_FALSE(y2 < y3);
}

// Every length from 0 to 70 and every block position, with zeros, high bytes
// and single differences, against the element-by-element walk.
TEST(EngineString, OrderMatchesTheWalkForAnyLengthAndContent)
{
    const auto walk = [](const stringc& a, const stringc& b) {
        const char* x = a.c_str();
        const char* y = b.c_str();
        for (u32 i = 0; x[i] && y[i]; ++i)
            if (x[i] != y[i])
                return x[i] < y[i];
        return a.size() < b.size();
    };
    const char alphabet[] = {'a', 'b', '\x7F', '\x80', '\xFF', '\0'};
    std::srand(7);
    for (int round = 0; round < 4000; ++round) {
        const int len = std::rand() % 71;
        std::string base(static_cast<size_t>(len), 'a');
        for (char& c : base)
            c = alphabet[std::rand() % 5]; // no zeros in the shared part
        std::string other = base;
        // Change, cut or extend the second text somewhere, sometimes with a zero.
        const int at = len ? std::rand() % len : 0;
        switch (std::rand() % 4) {
        case 0:
            if (len)
                other[static_cast<size_t>(at)] = alphabet[std::rand() % 6];
            break;
        case 1:
            other.resize(static_cast<size_t>(at));
            break;
        case 2:
            other.push_back(alphabet[std::rand() % 6]);
            break;
        default:
            break;
        }
        const stringc a(base.data(), static_cast<u32>(base.size()));
        const stringc b(other.data(), static_cast<u32>(other.size()));
        ASSERT_EQ(a < b, walk(a, b)) << round;
        ASSERT_EQ(b < a, walk(b, a)) << round;
#if defined(VDR_STRING_BLOCK_ORDER)
        // Past 32 equal non-zero elements the order goes on in 16- or 32-byte
        // blocks, picked by the machine: both must give the walk's order.
        if (base.size() > 32 && other.size() > 32 && base.compare(0, 32, other, 0, 32) == 0) {
            const auto longer = [](const stringc& x, const stringc& y, bool wide) {
                return wide ? core::detail::narrowLessAvx2(x.c_str(), x.size() + 1, y.c_str(), y.size() + 1)
                            : core::detail::narrowLessSse2(x.c_str(), x.size() + 1, y.c_str(), y.size() + 1);
            };
            for (bool wide : {false, true}) {
                if (wide && !__builtin_cpu_supports("avx2"))
                    continue;
                ASSERT_EQ(longer(a, b, wide), walk(a, b)) << round << (wide ? " avx2" : " sse2");
                ASSERT_EQ(longer(b, a, wide), walk(b, a)) << round << (wide ? " avx2" : " sse2");
            }
        }
#endif
    }
}

// The order reads its texts a block at a time; every way a buffer is made
// (inline or on the heap, exact or shrunk) must hold the blocks read up to
// the terminator. Under AddressSanitizer a read past a buffer fails here.
TEST(EngineString, OrderStaysInsideEveryBuffer)
{
    std::string text;
    for (int len = 0; len <= 70; ++len, text.push_back(static_cast<char>('a' + len % 26))) {
        const char* t = text.c_str();
        std::vector<stringc> made;
        made.reserve(8);
        made.emplace_back(t);
        made.emplace_back(t, static_cast<u32>(len));
        made.emplace_back(made.front());
        made.emplace_back();
        made.back() = t;
        made.emplace_back();
        for (int i = 0; i < len; ++i)
            made.back().append(t[i]);
        made.emplace_back();
        made.back().reserve(static_cast<u32>(len) + 40);
        made.back().append(t);
        made.emplace_back(std::string(text + "0123456789012345678901234567890123456789").c_str());
        made.back().reallocate(static_cast<u32>(len) + 1);
        const stringc next((text + "z").c_str());
        for (size_t i = 0; i < made.size(); ++i) {
            ASSERT_STREQ(made[i].c_str(), t) << len << " " << i;
            for (const stringc& other : made)
                ASSERT_FALSE(made[i] < other) << len << " " << i;
            ASSERT_TRUE(made[i] < next) << len << " " << i;
            ASSERT_FALSE(next < made[i]) << len << " " << i;
        }
    }
}

TEST(EngineString, CaseAndSearch)
{
    EXPECT_TRUE(stringc("Texture.PNG").equals_ignore_case(stringc("texture.png")));
    EXPECT_FALSE(stringc("a").equals_ignore_case(stringc("ab")));
    EXPECT_FALSE(stringc("\xC9").equals_ignore_case(stringc("\xE9"))); // only A-Z fold

    stringc m("MiXeD \xC9");
    m.make_lower();
    EXPECT_STREQ(m.c_str(), "mixed \xC9");

    stringc p("a/b/c.txt");
    EXPECT_EQ(p.findLast('/'), 3);
    EXPECT_EQ(p.findLast('/', 2), 1);
    EXPECT_EQ(p.findLast('/', 100), 3);
    EXPECT_EQ(p.findLast('x', 0), -1);
    EXPECT_EQ(p.findLast('a', 0), 0);
    EXPECT_EQ(p.findLast(0), 9); // the terminator's position is searched too
}

TEST(EngineString, SubStringAndTrim)
{
    const stringc s("abcdef");
    EXPECT_STREQ(s.subString(2, 100).c_str(), "cdef");
    EXPECT_STREQ(s.subString(6, 1).c_str(), "");
    EXPECT_STREQ(s.subString(1, 0).c_str(), "");
    EXPECT_STREQ(s.subString(-1, 3).c_str(), "");
    EXPECT_STREQ(s.subString(0, 6).c_str(), "abcdef");

    stringc t(" \tx \r\n");
    EXPECT_STREQ(t.trim().c_str(), "x");
    stringc blank("   ");
    EXPECT_STREQ(blank.trim().c_str(), "");
}

TEST(EngineString, NarrowWideConversion)
{
    stringw w("\xE9");
    EXPECT_EQ(static_cast<int>(w[0]), -23);
    stringc back(w);
    EXPECT_EQ(static_cast<unsigned char>(back[0]), 0xE9);

    stringw f;
    f += 1.5f;
    EXPECT_TRUE(f == L"1.500000");
}

TEST(EngineString, Numbers)
{
    struct Case
    {
        int v;
        const char* text;
    } cases[] = {{0, "0"}, {7, "7"}, {-42, "-42"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
    for (const Case& c : cases)
        EXPECT_STREQ(stringc(c.v).c_str(), c.text);
    EXPECT_STREQ(stringc(4294967295u).c_str(), "4294967295");

    stringc s("n=");
    s += 12u;
    EXPECT_STREQ(s.c_str(), "n=12");
    stringw w(L"w");
    w += -3;
    EXPECT_TRUE(w == L"w-3");
}

TEST(FastAtof, Table)
{
    struct Case
    {
        const char* text;
        float value;
        int used; // characters the reader consumes
    } cases[] = {
        {"-1.25", -1.25f, 5},
        {"0.5", 0.5f, 3},
        {".5", 0.5f, 2},
        {"-.5", -0.5f, 3},
        {"1.", 1.0f, 2},
        {"1.5e2", 150.f, 5},
        {"1.5e-2", 0.015f, 6},
        // Exponents as exporters write them: with or without a fraction,
        // either case, an explicit sign.
        {"1.25e+02", 125.f, 8},
        {"-3E+1", -30.f, 5},
        {"4e-2", 0.04f, 4},
        {"2e3", 2000.f, 3},
        {"1.5E2", 150.f, 5},
        {"8.23903e-006", 8.23903e-6f, 12},
        // A letter without exponent digits, or without a mantissa before
        // it, is not part of the number.
        {"1.5e", 1.5f, 3},
        {"2E+x", 2.f, 1},
        {"-e5", 0.f, 1},
        {".e5", 0.f, 1},
        {"0e999", 0.f, 5},
        {" 7", 0.f, 0},
        {"+7", 0.f, 0},
        {"abc", 0.f, 0},
        {"4294967296", 0.f, 10},               // the 32-bit accumulator wraps
        {"0.1234567891234", 0.123456789f, 15}, // digits past the ninth are read but add nothing
        {"12 34", 12.f, 2},
    };
    for (const Case& c : cases) {
        float v = -99.f;
        const char* end = core::fast_atof_move(c.text, v);
        EXPECT_NEAR(v, c.value, std::fabs(c.value) * 1e-6f + 1e-9f) << c.text;
        EXPECT_EQ(end - c.text, c.used) << c.text;

        // Over text with no NUL after it (a file read in place), the same
        // number, and no byte past the end read.
        const size_t n = std::strlen(c.text);
        std::unique_ptr<char[]> exact(new char[n ? n : 1]);
        std::memcpy(exact.get(), c.text, n);
        float b = -99.f;
        const char* bEnd = core::fast_atof_move(exact.get(), exact.get() + n, b);
        EXPECT_EQ(b, v) << c.text;
        EXPECT_EQ(bEnd - exact.get(), c.used) << c.text;
    }
    // The end cuts a number short where a NUL would.
    const char cut[] = "1.25e+02";
    float v = -99.f;
    EXPECT_EQ(core::fast_atof_move(cut, cut + 6, v), cut + 4);
    EXPECT_EQ(v, 1.25f);
    EXPECT_EQ(core::fast_atof_move(cut, cut + 2, v), cut + 2);
    EXPECT_EQ(v, 1.f);
}
