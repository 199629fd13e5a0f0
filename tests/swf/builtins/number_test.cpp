// Number, Boolean and the parses: their edge table, and differential runs of
// number texts and whole-text parses against an independent Python model.
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <unistd.h>

#include "builtins_support.h"

using namespace kxswftest;

namespace
{
// Checks how numbers turn into text and texts into numbers, first with small tables of edge cases
// and then against a Python model over many inputs. The differential tests write one request line
// per input, pass them all to run_model and compare the answers by index, so both lists must keep
// the same length and order. Doubles travel as 16 hex digits of their bits and texts as hex bytes,
// so neither rounding nor line breaks can change them. The random generators have fixed seeds, so
// a failing input comes up again on the next run.
class Numbers : public Builtins
{};

TEST_F(Numbers, GlobalsFollowTheirEdgeTable)
{
    struct Case
    {
        const char* global;
        std::vector<as_value> args;
        const char* expected;
    };
    // The parses want the whole text to be a number: a leading blank passes, a trailing one gives
    // NaN. parseInt clamps to 32 bits, so "99999999999" gives 2147483647, and it gives 42 for "42"
    // with a second argument, where parseFloat gives NaN for "2" with one. A text that fails to
    // convert counts as 0, which is why isNaN("abc") is false.
    const Case cases[] = {
        {"Number", {}, "0"},
        {"Number", {"12"}, "12"},
        {"Number", {"12px"}, "0"},
        {"Number", {"x"}, "0"},
        {"Boolean", {}, "false"},
        {"Boolean", {"0"}, "true"},
        {"isNaN", {}, "true"},
        {"isNaN", {"abc"}, "false"},
        {"isNaN", {as_value()}, "true"},
        {"parseInt", {"42"}, "42"},
        {"parseInt", {" 42"}, "42"},
        {"parseInt", {"42 "}, "NaN"},
        {"parseInt", {"12.5"}, "NaN"},
        {"parseInt", {"0x1A"}, "NaN"},
        {"parseInt", {""}, "NaN"},
        {"parseInt", {}, "NaN"},
        {"parseInt", {"42", 16}, "42"},
        {"parseInt", {"99999999999"}, "2147483647"},
        {"parseInt", {"-99999999999999999999999"}, "-2147483648"},
        {"parseFloat", {"1e3"}, "1000"},
        {"parseFloat", {"3.5px"}, "NaN"},
        {"parseFloat", {"2", 10}, "NaN"},
        {"parseFloat", {" -0x10"}, "-16"},
        {"getVersion", {}, "LINUX"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(make(c.global, c.args)), c.expected) << c.global;
    EXPECT_EQ(str(global("$version")), "kxSWF");
}

TEST_F(Numbers, ToStringWithARadixWritesTheIntegerPart)
{
    struct Case
    {
        double value;
        std::vector<as_value> args;
        const char* expected;
    };
    // With a radix the value is first cut to a 32-bit integer, then written with upper-case digits
    // after any minus sign: 5.9 becomes 5, and 1e20 becomes 2147483647, which is ZIK0ZJ in base
    // 36. Radix 1 and 37 lie just outside the accepted range and give an empty text. Without a
    // radix the fraction is kept.
    const Case cases[] = {
        {255, {16}, "FF"},
        {5, {2}, "101"},
        {35, {36}, "Z"},
        {5.9, {10}, "5"},
        {0, {2}, "0"},
        {7, {1}, ""},
        {7, {37}, ""},
        {-255, {16}, "-FF"},
        {-2147483648.0, {16}, "-80000000"},
        {-1e20, {10}, "-2147483648"}, // saturates first
        {1e20, {36}, "ZIK0ZJ"},
        {std::nan(""), {10}, "0"},
        {0.1, {}, "0.1"},
        {1e21, {}, "1e+21"},
        {1.0 / 3.0, {}, "0.33333333333333"},
        {std::nan(""), {}, "NaN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(method(as_value(c.value), "toString", c.args)), c.expected) << c.value;
    EXPECT_TRUE(method(as_value(5), "valueOf").is_undefined());
    EXPECT_TRUE(method(as_value(true), "valueOf").is_undefined());
    EXPECT_EQ(str(method(as_value(true), "toString")), "true");
    // Method names are found whatever their case.
    EXPECT_EQ(str(method(as_value(false), "TOSTRING")), "false");
}

// Runs the Python model over the input lines and gives its output lines.
std::vector<std::string> run_model(const std::vector<std::string>& lines)
{
    // The process id keeps test processes that run at the same time from sharing files.
    const std::string base = std::string(QBX_BINARY_DIR) + "/builtins-number-model" + std::to_string(getpid());
    {
        // The stream lives in its own block so that it is closed, and its data written out, before
        // Python reads the file.
        std::ofstream in(base + ".in");
        for (const std::string& l : lines)
            in << l << '\n';
    }
    const std::string cmd =
        "python3 " + std::string(QBX_TEST_DATA_DIR) + "/builtins/number_model.py < " + base + ".in > " + base + ".out";
    // A failed run is reported here but doesn't stop the function; the callers' size check then
    // ends the test before they index lines that aren't there.
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    std::vector<std::string> out;
    std::ifstream in(base + ".out");
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    std::remove((base + ".in").c_str());
    std::remove((base + ".out").c_str());
    return out;
}

std::string hex64(uint64_t v)
{
    char buf[24];
    // The cast makes the argument fit %llx on platforms where uint64_t is a different type.
    // Sixteen digits and the terminator fit in the buffer.
    std::snprintf(buf, sizeof(buf), "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

uint64_t bits_of(double d)
{
    uint64_t b;
    // Copies the bits instead of converting the value, so -0.0 stays different from 0.0.
    std::memcpy(&b, &d, sizeof(b));
    return b;
}

TEST_F(Numbers, TextsAgreeWithPythonsFormat)
{
    // Runs an empty program to find out whether Python is there; without it the test is skipped,
    // not failed.
    if (std::system("python3 -c pass > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not installed";
    std::mt19937_64 rng(24);
    std::vector<double> values = {0.0,
                                  -0.0,
                                  std::nan(""),
                                  INFINITY,
                                  -INFINITY,
                                  5e-324,
                                  -2.2250738585072014e-308,
                                  1e15,
                                  1e14,
                                  99999999999999.5,
                                  0.0001,
                                  0.00001,
                                  123456789012345678.0};
    // The range goes past both ends of double: 1e-330 underflows to 0 and 1e310 overflows to
    // infinity.
    for (int i = -330; i <= 310; ++i)
        values.push_back(std::pow(10.0, i));
    while (values.size() < 100000) {
        switch (rng() % 4) {
        case 0: {
            double d;
            const uint64_t b = rng();
            std::memcpy(&d, &b, sizeof(d));
            values.push_back(d); // any bits: NaNs, subnormals, huge values
            break;
        }
        case 1:
            // Shifting a random 64-bit integer right by 0 to 63 places gives whole numbers of many
            // sizes, of either sign.
            values.push_back(static_cast<double>(static_cast<int64_t>(rng()) >> (rng() % 64)));
            break;
        case 2: {
            double d;
            // The mask keeps the sign and the 52 fraction bits and clears the exponent.
            const uint64_t b = rng() & 0x800FFFFFFFFFFFFFull; // subnormals
            std::memcpy(&d, &b, sizeof(d));
            values.push_back(d);
            break;
        }
        default:
            // A whole number from -1000000 to 999999 times a power of two from -40 to 39 gives
            // values with exact binary fractions, such as 3 * 2^-2 = 0.75.
            values.push_back(
                std::ldexp(static_cast<double>(rng() % 2000000) - 1000000.0, static_cast<int>(rng() % 80) - 40));
        }
    }
    std::vector<std::string> lines;
    for (double v : values)
        lines.push_back("fmt " + hex64(bits_of(v)));
    const std::vector<std::string> expected = run_model(lines);
    ASSERT_EQ(expected.size(), values.size());
    int failures = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string ours = as_value(values[i]).to_string();
        // The count goes up for every difference, but only the first ten are printed.
        if (ours != expected[i] && ++failures <= 10)
            ADD_FAILURE() << hex64(bits_of(values[i])) << ": python " << expected[i] << ", ours " << ours;
    }
    EXPECT_EQ(failures, 0);
}

TEST_F(Numbers, ParsesAgreeWithAModelOfTheirRules)
{
    if (std::system("python3 -c pass > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not installed";
    // Holds the 32-bit limits and the values one past them, incomplete exponents and hex forms,
    // the names of infinity and NaN, and a digit outside ASCII.
    std::vector<std::string> texts = {
        "",           " ",       "12",         " 12",        "12 ",         "\t\n12",
        "+5",         "-5",      "-",          "+",          "0x10",        "0X1p3",
        "0x",         "0x.8",    "1e2",        "1e",         "1e+",         ".5",
        "5.",         ".",       "inf",        "-Infinity",  "infinit",     "nan",
        "NaN(1_a)",   "nan(",    "2147483647", "2147483648", "-2147483649", "99999999999999999999",
        "1e400",      "-1e-400", "00012",      "1,5",        "١",           "12\v",
        "\f-3.25e-2",
    };
    std::mt19937 rng(17);
    // Made of characters that occur in numbers, so that random texts often come close to being
    // valid.
    const std::string alphabet = " \t0123456789+-.eExXabcpPnNiIfF";
    while (texts.size() < 20000) {
        std::string t;
        const int n = static_cast<int>(rng() % 10);
        for (int i = 0; i < n; ++i)
            t += alphabet[rng() % alphabet.size()];
        texts.push_back(t);
    }
    std::vector<std::string> lines;
    for (const std::string& t : texts) {
        std::string h;
        // The bytes are read as unsigned char because a negative char would print as more than two
        // digits.
        for (unsigned char c : t) {
            char buf[4];
            std::snprintf(buf, sizeof(buf), "%02x", c);
            h += buf;
        }
        lines.push_back("parse " + h);
    }
    const std::vector<std::string> expected = run_model(lines);
    ASSERT_EQ(expected.size(), texts.size());
    int failures = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        int32_t iv = 0;
        double dv = 0;
        const bool iok = string_to_number(&iv, texts[i].c_str());
        const bool dok = string_to_number(&dv, texts[i].c_str());
        // Four fields: whether the integer parse worked, its value or "-", and the same for the
        // double, given as bits. If "12" passes both, the line is "1 12 1 4028000000000000". NaN
        // is written by name, since its bits may differ.
        const std::string ours = std::to_string(iok) + " " + (iok ? std::to_string(iv) : "-") + " " +
                                 std::to_string(dok) + " " +
                                 (dok ? (std::isnan(dv) ? "nan" : hex64(bits_of(dv))) : "-");
        if (ours != expected[i] && ++failures <= 10)
            ADD_FAILURE() << "\"" << texts[i] << "\": python " << expected[i] << ", ours " << ours;
        // The value conversion is the double parse, 0 on failure.
        const double conv = as_value(texts[i].c_str()).to_number();
        // A NaN result is left out of both checks for the same reason: its bits needn't match.
        if (dok && !std::isnan(dv)) {
            EXPECT_EQ(bits_of(conv), bits_of(dv)) << texts[i];
        } else if (!dok) {
            EXPECT_EQ(conv, 0.0) << texts[i];
        }
    }
    EXPECT_EQ(failures, 0);
}
} // namespace
