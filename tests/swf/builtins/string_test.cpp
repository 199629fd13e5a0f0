// String methods: the edge table, invalid UTF-8, and a differential run
// against Node.js over random ASCII and multi-byte texts.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

#include "as_array.h"
#include "builtins_support.h"

using namespace kxswftest;

namespace
{
class Strings : public Builtins
{
protected:
    // text.name(args...) as the script does it.
    as_value on(const char* text, const char* name, const std::vector<as_value>& args = {})
    {
        return method(as_value(text), name, args);
    }
    // The elements of an array result, joined with "|".
    static std::string pieces(const as_value& v)
    {
        // The EXPECT only records a failure and goes on, so the null check after it is what keeps
        // the loop from using a missing object.
        as_object* obj = v.to_object();
        EXPECT_TRUE(obj && obj->is(AS_ARRAY));
        if (!obj)
            return "<none>";
        as_array* a = static_cast<as_array*>(obj);
        std::string out;
        for (int i = 0; i < a->size(); ++i) {
            as_value piece;
            // Elements are fetched by their decimal names, "0", "1" and so on, so the helper
            // checks the index names of the array together with its size.
            a->get_member(kx_stringi(std::to_string(i).c_str()), &piece);
            out += (i ? "|" : "") + std::string(piece.to_string());
        }
        // An empty array and an array with one empty string both come out as "". A case that must
        // tell them apart needs the size as well.
        return out;
    }
};

const as_value U; // undefined

struct Case
{
    const char* text;
    const char* method;
    std::vector<as_value> args;
    const char* expected; // "<undefined>" for a result left undefined
};

TEST_F(Strings, MethodsFollowTheirEdgeTable)
{
    // The three cutting methods treat odd positions differently. With 3 and 1, slice gives nothing
    // while substring swaps them and gives "bc". With a start of -2, slice counts from the end and
    // gives "de", while substring and substr start at 0. For indexOf, the bytes C3 A9 x x searched
    // from byte 3 match the second x, which is character 2. The start of lastIndexOf is no upper
    // bound as in JavaScript: "aXa" from 3 gives -1 although "a" occurs before it.
    const Case cases[] = {
        {"abcde", "slice", {-2}, "de"},
        {"abcde", "slice", {3, 1}, ""},
        {"abcde", "slice", {-10}, "abcde"},
        {"abcde", "slice", {}, "abcde"},
        {"abcde", "substring", {3, 1}, "bc"},
        {"abcde", "substring", {-2}, "abcde"},
        {"abcde", "substring", {2, 100}, "cde"},
        {"abcde", "substr", {1, 2}, "bc"},
        {"abcde", "substr", {-2, 2}, "ab"},
        {"abcde", "substr", {5}, "<undefined>"},
        {"abcde", "substr", {1, 0}, "<undefined>"},
        {"abcde", "substr", {}, "<undefined>"},
        {"aXa", "lastIndexOf", {"a"}, "2"},
        {"aXa", "lastIndexOf", {"a", 3}, "-1"},
        {"aaa", "lastIndexOf", {"aa"}, "1"},
        {"abc", "indexOf", {}, "-1"},
        {"abc", "indexOf", {""}, "0"},
        {"abcabc", "indexOf", {"c", 3}, "5"},
        // from is clamped into the text; an empty needle gives that place
        {"abc", "indexOf", {"a", -5}, "0"},
        {"abc", "indexOf", {"", 99}, "3"},
        {"abc", "lastIndexOf", {"", 1}, "3"},
        {"abc", "lastIndexOf", {"c", 1000}, "-1"},
        // byte offsets in, character positions out
        {"\xC3\xA9xx", "indexOf", {"x"}, "1"},
        {"\xC3\xA9xx", "indexOf", {"x", 3}, "2"},
        {"\xC3\xA9t\xC3\xA9", "charAt", {0}, "\xC3\xA9"},
        {"\xC3\xA9t\xC3\xA9", "charAt", {-1}, "<undefined>"},
        {"\xC3\xA9t\xC3\xA9", "charAt", {3}, "<undefined>"},
        {"\xC3\xA9", "charCodeAt", {0}, "233"},
        {"\xC3\xA9", "charCodeAt", {1}, "NaN"},
        {"ab", "concat", {1, U, true}, "ab1undefinedtrue"},
        {"MiXed", "toLowerCase", {}, "mixed"},
        {"MiXed \xC3\xA9", "toUpperCase", {}, "MIXED \xC3\xA9"},
        {"abc", "toString", {}, "abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(on(c.text, c.method, c.args)), c.expected) << c.text << "." << c.method;
}

TEST_F(Strings, SplitPiecesFollowTheDelimiterRules)
{
    struct SplitCase
    {
        const char* text;
        std::vector<as_value> args;
        const char* expected;
    };
    // Only a trailing empty piece is dropped: "a,b," gives two pieces, while ",a" keeps its empty
    // first one. A missing delimiter splits into characters just as an empty one does, and a limit
    // of zero or less gives no pieces.
    const SplitCase cases[] = {
        {"a,,b", {","}, "a||b"},
        {"a,b,", {","}, "a|b"},
        {",a", {","}, "|a"},
        {"", {","}, ""},
        {"abc", {}, "a|b|c"},
        {"a\xC3\xA9", {""}, "a|\xC3\xA9"},
        {"a,b,c", {",", 2}, "a|b"},
        {"a,b,c", {",", 0}, ""},
        {"a,b,c", {",", -1}, ""},
        {"a::b", {"::"}, "a|b"},
        {"\xC3,a,\xE4\xB8\xAD", {","}, "\xC3|a|\xE4\xB8\xAD"}, // a lead byte does not swallow the comma
    };
    for (const SplitCase& c : cases) {
        const as_value result = on(c.text, "split", c.args);
        EXPECT_EQ(pieces(result), c.expected) << c.text;
    }
}

// Past the tens, hundreds and thousands every piece keeps its index name,
// and the limit and the element count hold for texts whose delimiters fall
// at every place of an eight-byte word.
TEST_F(Strings, LongSplitsNameEveryPieceByItsIndex)
{
    std::string text;
    std::string all;
    std::string first_1001;
    for (int i = 0; i < 1234; ++i) {
        // Up to eight x letters go before the number, so word lengths vary and the commas shift
        // against the word boundaries. Index 10 gives "x10" and index 8 gives eight letters and
        // "8".
        const std::string word = std::string(static_cast<std::size_t>(i % 9), 'x') + std::to_string(i);
        text += (i ? "," : "") + word;
        all += (i ? "|" : "") + word;
        // At index 1000 the text holds 1001 words, counted from 0, which is what a limit of 1001
        // must return.
        if (i == 1000)
            first_1001 = all;
    }
    EXPECT_EQ(pieces(on(text.c_str(), "split", {","})), all);
    EXPECT_EQ(pieces(on(text.c_str(), "split", {",", 1001})), first_1001);
    const std::string letters(150, 'q');
    // 150 letters give 150 one-letter pieces with 149 bars between them, so the joined text has
    // 299 characters.
    EXPECT_EQ(pieces(on(letters.c_str(), "split", {""})).size(), 2 * letters.size() - 1);
}

TEST_F(Strings, GlobalsAndLengthCountBytes)
{
    EXPECT_EQ(str(make("String")), "");
    // Two arguments give an empty string where one argument is converted to text, so the argument
    // count matters here and not just the first value.
    EXPECT_EQ(str(make("String", {1, 2})), "");
    EXPECT_EQ(str(make("String", {5})), "5");
    // The literal is in two parts because a hex escape takes every hex digit that follows, and "a"
    // is one.
    const as_value text("\xC3\xA9"
                        "a");
    as_value length;
    // The name is asked for in capitals, so this lookup also needs member names on a primitive
    // string to match without regard to case.
    ASSERT_TRUE(text.get_member(kx_string("LENGTH"), &length));
    as_value n;
    // The member is a property, which gets its value only when it is read against a receiver. Two
    // bytes for the accented letter and one for "a" make 3.
    length.get_property(text, &n);
    EXPECT_EQ(n.to_number(), 3);
    const as_value fcc = member(as_value("x"), "fromCharCode");
    EXPECT_EQ(str(call(fcc, as_value(), {72, 105})), "Hi");
    EXPECT_EQ(str(call(fcc, as_value(), {233})), "\xC3\xA9");
    EXPECT_EQ(str(call(fcc, as_value(), {-5, 0, std::nan(""), 65})), "A"); // negative and NaN are 0
    EXPECT_EQ(str(call(fcc, as_value(), {})), "");
}

TEST_F(Strings, InvalidUtf8StaysInsideTheText)
{
    // Truncated sequences, stray continuation bytes and a lone lead byte at
    // the very end: every method runs and returns bytes of the text.
    const char* texts[] = {"\xC3",
                           "a\x80"
                           "b",
                           "\xE2\x82",
                           "x\xF0\x9F\x98",
                           "\xFF\xFE",
                           "ab\xC3"};
    for (const char* t : texts) {
        for (const char* m : {"charAt", "charCodeAt", "slice", "substring", "substr", "indexOf", "lastIndexOf"}) {
            // Starts from -2 to 5, each with an end two further on, cover places before, inside
            // and past these short texts. The results are dropped, since what matters is that the
            // calls return.
            for (int i = -2; i < 6; ++i)
                on(t, m, {i, i + 2});
        }
        // If each of n bytes becomes a piece of its own, the joined text has n bytes and n - 1
        // bars. For the two bytes FF FE that is 3, well under the limit of 9.
        EXPECT_LE(pieces(on(t, "split", {""})).size(), 3 * std::strlen(t) + 3);
        on(t, "split", {"\x80"});
        on(t, "toUpperCase");
    }
    // A stray continuation byte also works as a delimiter, so the search compares bytes and does
    // not need whole characters.
    EXPECT_EQ(pieces(on("a\x80"
                        "b",
                        "split", {"\x80"})),
              "a|b");
}

// The differential run: every case goes to Node.js in one batch.
std::string to_hex(const std::string& s)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // Bytes are read as unsigned, so that C3 shifts down to 12 and not to a negative index into
    // the digits.
    for (unsigned char c : s) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string json_arg(const as_value& v)
{
    if (v.is_string()) {
        std::string out = "\"";
        for (unsigned char c : std::string(v.to_string())) {
            char buf[8];
            if (c < 0x20 || c == '"' || c == '\\') {
                std::snprintf(buf, sizeof(buf), "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
        return out + "\"";
    }
    return v.to_string();
}

TEST_F(Strings, AgreeWithNodeInCharacterTerms)
{
    if (std::system("node --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "node is not installed (scripts/setup installs nodejs)";
    // The seed is fixed, and the numbers are reduced with % and not with a library distribution,
    // whose results may differ between implementations. A failing case therefore comes up again on
    // the next run.
    std::mt19937 rng(31);
    // ASCII letters and delimiters, and BMP characters of two and three bytes.
    const std::vector<std::string> alphabet = {
        "a", "b", ",", " ", "x", "\xC3\xA9", "\xC3\xBC", "\xE4\xB8\xAD", "\xE2\x82\xAC", ",,"};
    // One random case with its own result, kept until the answers of Node.js come back in the same
    // order.
    struct Op
    {
        std::string op, text;
        std::vector<as_value> args;
        std::string ours;
    };
    std::vector<Op> ops;
    for (int k = 0; k < 2000; ++k) {
        std::string text;
        const int chars = static_cast<int>(rng() % 9);
        for (int i = 0; i < chars; ++i)
            text += alphabet[rng() % alphabet.size()];
        // The characters are counted again because one pick from the alphabet, ",,", adds two of
        // them.
        const int n = kx_string::utf8_char_count(text.c_str(), static_cast<int32_t>(text.size()));
        // Positions run from -(n + 3) to n + 3, so both ends are overshot by up to three. With
        // four characters the remainder is 0 to 14 and the position -7 to 7.
        const auto pos = [&]() { return as_value(static_cast<int>(rng() % (2 * n + 7)) - n - 3); };
        Op op;
        op.text = text;
        // Taking the operation from the counter gives each of the four exactly 500 cases.
        switch (k % 4) {
        case 0:
            op.op = "slice";
            op.args = {pos()};
            if (rng() % 2)
                op.args.push_back(pos());
            break;
        case 1:
            op.op = "substring";
            op.args = {pos()};
            if (rng() % 2)
                op.args.push_back(pos());
            break;
        case 2: {
            op.op = "split";
            const char* delims[] = {",",
                                    "",
                                    "a",
                                    ",,",
                                    "\xC3\xA9",
                                    "\xE4\xB8\xAD"
                                    "a",
                                    "x b"};
            op.args = {as_value(delims[rng() % 7])};
            if (rng() % 2)
                op.args.push_back(as_value(static_cast<int>(rng() % 6)));
            break;
        }
        default: {
            op.op = "fromCharCode";
            const int count = static_cast<int>(rng() % 4);
            for (int i = 0; i < count; ++i) {
                // Codes run from 1 to 0xFFFD, so zero is never drawn and every code fits in one
                // UTF-16 unit.
                int code = 1 + static_cast<int>(rng() % 0xFFFD);
                if (code >= 0xD800 && code <= 0xDFFF)
                    code = 0x41; // surrogates are UTF-16 halves in Node
                op.args.push_back(as_value(code));
            }
            break;
        }
        }
        const as_value result = on(text.c_str(), op.op.c_str(), op.args);
        if (op.op == "split") {
            as_array* a = static_cast<as_array*>(result.to_object());
            for (int i = 0; i < a->size(); ++i) {
                as_value piece;
                a->get_member(kx_stringi(std::to_string(i).c_str()), &piece);
                // Pieces are turned into hex before they are joined, so a comma inside a piece
                // cannot be mistaken for the one between two pieces.
                op.ours += (i ? "," : "") + to_hex(piece.to_string());
            }
        } else {
            op.ours = to_hex(result.to_string());
        }
        ops.push_back(op);
    }

    // The process id in the name keeps test processes that run at the same time from writing to
    // each other's files.
    const std::string dir = std::string(QBX_BINARY_DIR) + "/builtins-string-model" + std::to_string(getpid());
    {
        // The stream lives in a block of its own, so it is flushed and closed before Node.js reads
        // the file.
        std::ofstream in(dir + ".in");
        for (const Op& op : ops) {
            in << op.op << '\t' << to_hex(op.text) << "\t[";
            for (size_t i = 0; i < op.args.size(); ++i)
                in << (i ? "," : "") << json_arg(op.args[i]);
            in << "]\n";
        }
    }
    const std::string cmd =
        "node " + std::string(QBX_TEST_DATA_DIR) + "/builtins/string_model.js < " + dir + ".in > " + dir + ".out";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream out(dir + ".out");
    std::string line;
    int failures = 0;
    for (const Op& op : ops) {
        // Answers are matched to cases by line order alone, so the model must write exactly one
        // line per case, even for an empty result.
        ASSERT_TRUE(static_cast<bool>(std::getline(out, line)));
        // The counter goes up on each mismatch, but only the first ten are printed. The check
        // after the loop reports the total.
        if (line != op.ours && ++failures <= 10)
            ADD_FAILURE() << op.op << " of hex " << to_hex(op.text) << ": node " << line << ", ours " << op.ours;
    }
    EXPECT_EQ(failures, 0);
}
} // namespace
