// Math against Python's math (the same libm, reached independently) and its
// own rules for round, min, max and random; Date getters against localtime_r
// under fixed time zones.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <random>
#include <unistd.h>

#include "builtins_support.h"

using namespace kxswftest;

namespace
{
class MathDate : public Builtins
{
protected:
    // Looks up Math anew for each call; a function name that doesn't exist is reported by the
    // helper it goes through.
    as_value math(const char* name, const std::vector<as_value>& args) { return method(global("Math"), name, args); }
};

// Writes the exact bits, so two results match only if they are identical, and -0 differs from 0.
// For example 1.0 becomes 3ff0000000000000. The fixed 16 digits and the terminator fit the buffer
// of 24.
std::string hex64(double d)
{
    uint64_t b;
    std::memcpy(&b, &d, sizeof(b));
    char buf[24];
    std::snprintf(buf, sizeof(buf), "%016llx", static_cast<unsigned long long>(b));
    return buf;
}

TEST_F(MathDate, ConstantsAndRulesOfTheirOwn)
{
    // Member names on Math ignore case, and so does the global name, as the lower-case lookup
    // below shows.
    for (const char* name : {"PI", "pi", "Pi"})
        EXPECT_EQ(member(global("Math"), name).to_number(), 3.141592653589793) << name;
    EXPECT_EQ(member(global("math"), "SQRT1_2").to_number(), 0.7071067811865476);
    const double nan = std::nan("");
    struct Case
    {
        const char* func;
        std::vector<as_value> args;
        const char* expected;
    };
    // round behaves as floor(x + 0.5): -2.5 gives floor(-2.0) = -2, and -2.6 gives floor(-2.1) =
    // -3. min returns its second argument when a comparison fails, so a NaN in first place yields
    // 2 and one in second place yields NaN. A missing argument counts as NaN.
    const Case cases[] = {
        {"round", {2.5}, "3"},    {"round", {-2.5}, "-2"},
        {"round", {-2.6}, "-3"},  {"round", {nan}, "NaN"},
        {"min", {1, 2}, "1"},     {"min", {nan, 2}, "2"},
        {"min", {2, nan}, "NaN"}, {"min", {5}, "NaN"},
        {"max", {5}, "NaN"},      {"max", {}, "NaN"},
        {"abs", {"-4"}, "4"},     {"sqrt", {-1}, "NaN"},
        {"log", {0}, "-inf"},     {"atan2", {1, 0}, "1.5707963267949"},
        {"pow", {2, 10}, "1024"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(str(math(c.func, c.args)), c.expected) << c.func;
    // max of equal values gives argument 1: tell -0 from 0.
    EXPECT_TRUE(std::signbit(math("max", {0.0, -0.0}).to_number()));
    EXPECT_FALSE(std::signbit(math("abs", {-0.0}).to_number()));
    for (int i = 0; i < 100; ++i) {
        const double r = math("random", {}).to_number();
        EXPECT_TRUE(r >= 0.0 && r <= 1.0) << r;
    }
}

TEST_F(MathDate, FunctionsAreBitIdenticalToPythonsMath)
{
    // The reference values come from a Python script, so without an interpreter the test is
    // skipped rather than failed.
    if (std::system("python3 -c pass > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not installed";
    const char* unary[] = {"abs", "acos", "asin", "atan", "ceil", "cos", "exp", "floor", "log", "sin", "sqrt", "tan"};
    const char* binary[] = {"atan2", "pow"};
    // A fixed seed keeps the calls the same on every run, so a reported mismatch can be
    // reproduced.
    std::mt19937_64 rng(107);
    auto random_double = [&]() {
        switch (rng() % 3) {
        // Raw bits reach values the other cases don't, such as NaN, infinities and denormals.
        case 0: {
            double d;
            const uint64_t b = rng();
            std::memcpy(&d, &b, sizeof(d));
            return d;
        }
        case 1:
            // The shift leaves 53 bits, and dividing by 2^53 gives a value from 0 up to but not
            // including 1. The result lies between -2 and 2, on both sides of the limits of acos
            // and asin at -1 and 1.
            return (static_cast<double>(rng() >> 11) / 9007199254740992.0 - 0.5) * 4.0; // near the domains
        default:
            // Scales a value between -0.5 and 0.5 by a power of two from 2^-10 to 2^29.
            return std::ldexp(static_cast<double>(rng() >> 11) / 9007199254740992.0 - 0.5,
                              static_cast<int>(rng() % 40) - 10);
        }
    };
    struct Call
    {
        const char* func;
        double x, y;
        bool two;
    };
    std::vector<Call> calls;
    for (const char* f : unary)
        for (int i = 0; i < 10000; ++i)
            calls.push_back({f, random_double(), 0, false});
    // Braced initializers are evaluated from left to right, so x is drawn before y whatever the
    // compiler.
    for (const char* f : binary)
        for (int i = 0; i < 10000; ++i)
            calls.push_back({f, random_double(), random_double(), true});

    // The process id keeps test runs that go on at the same time from sharing files.
    const std::string base = std::string(QBX_BINARY_DIR) + "/builtins-math-model" + std::to_string(getpid());
    {
        // The inner block closes the file, which flushes it before Python starts to read.
        std::ofstream in(base + ".in");
        for (const Call& c : calls)
            in << c.func << ' ' << hex64(c.x) << (c.two ? " " + hex64(c.y) : "") << '\n';
    }
    const std::string cmd =
        "python3 " + std::string(QBX_TEST_DATA_DIR) + "/builtins/math_model.py < " + base + ".in > " + base + ".out";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream out(base + ".out");
    int failures = 0, compared = 0;
    // The script answers line by line in the order of the calls, so a line is consumed even for
    // calls it skips; otherwise the two lists would drift apart.
    for (const Call& c : calls) {
        std::string expected;
        ASSERT_TRUE(static_cast<bool>(std::getline(out, expected)));
        if (expected == "skip")
            continue;
        ++compared;
        const double r = c.two ? math(c.func, {c.x, c.y}).to_number() : math(c.func, {c.x}).to_number();
        // The bits of a NaN may differ between two correct results, so each NaN is reduced to one
        // word.
        const std::string ours = std::isnan(r) ? "nan" : hex64(r);
        // Every mismatch is counted, but just the first ten are printed.
        if (ours != expected && ++failures <= 10)
            ADD_FAILURE() << c.func << "(" << hex64(c.x) << ", " << hex64(c.y) << "): python " << expected << ", ours "
                          << ours;
    }
    // Of the 14 * 10000 = 140000 calls more than 100000 must really be compared, so a script that
    // skips too much fails the test.
    EXPECT_GT(compared, 100000);
    EXPECT_EQ(failures, 0);
}

// Sets the process's time zone for the test and restores it.
struct ZoneScope
{
    explicit ZoneScope(const char* tz)
    {
        // The old text is copied before setenv can invalidate it, and the flag tells an unset
        // variable from an empty one.
        const char* old = std::getenv("TZ");
        m_had = old != nullptr;
        if (old)
            m_old = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    // Runs on every way out of the scope, so a failed ASSERT can't leave the zone changed for
    // later tests.
    ~ZoneScope()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    bool m_had;
    std::string m_old;
};

TEST_F(MathDate, DateGettersAreLocalTimeFieldsOfGetTime)
{
    for (const char* tz : {"UTC", "Australia/Lord_Howe"}) {
        ZoneScope zone(tz);
        const as_value date = make("Date", {2000, 1, 1}); // arguments never change the time
        const double ms = method(date, "getTime").to_number();
        // The time has whole-second resolution, so its value in milliseconds is a multiple of
        // 1000.
        EXPECT_EQ(std::fmod(ms, 1000.0), 0.0);
        EXPECT_NEAR(ms / 1000.0, static_cast<double>(std::time(nullptr)), 5.0);
        // The expected fields are computed from the date's own time, not from the clock, so a
        // second that passes in between can't break the comparison.
        const time_t t = static_cast<time_t>(ms / 1000.0);
        struct tm f;
        localtime_r(&t, &f);
        EXPECT_EQ(method(date, "getDate").to_number(), f.tm_mday) << tz;
        EXPECT_EQ(method(date, "getDay").to_number(), f.tm_wday) << tz;
        EXPECT_EQ(method(date, "getFullYear").to_number(), f.tm_year + 1900) << tz;
        // getYear counts from 1900, as tm_year does, while getFullYear adds the 1900.
        EXPECT_EQ(method(date, "getYear").to_number(), f.tm_year) << tz;
        EXPECT_EQ(method(date, "getMonth").to_number(), f.tm_mon) << tz;
        EXPECT_EQ(method(date, "getHours").to_number(), f.tm_hour) << tz;
        EXPECT_EQ(method(date, "getMinutes").to_number(), f.tm_min) << tz;
        EXPECT_EQ(method(date, "getSeconds").to_number(), f.tm_sec) << tz;
        EXPECT_EQ(method(date, "getMilliseconds").to_number(), 0) << tz;
    }
    // Lord Howe is 10:30 or 11:00 ahead of UTC: the getters really follow TZ.
    ZoneScope zone("Australia/Lord_Howe");
    const as_value date = make("Date");
    const int minutes = static_cast<int>(method(date, "getMinutes").to_number());
    const time_t t = static_cast<time_t>(method(date, "getTime").to_number() / 1000.0);
    struct tm utc;
    gmtime_r(&t, &utc);
    // An offset of 10:30 or 11:00 shifts the minutes by 30 or 0. Adding 60 keeps the difference
    // positive: 5 - 35 + 60 = 30, and 30 % 30 = 0.
    EXPECT_EQ((minutes - utc.tm_min + 60) % 30, 0);
}

TEST_F(MathDate, DateGettersNeedADate)
{
    const as_value date = make("Date");
    // The getter is fetched from a real Date and then called on other values, so the result
    // depends on this and not on where the function came from.
    const as_value get_time = member(date, "getTime");
    EXPECT_TRUE(call(get_time, as_value(m_env.make_object())).is_undefined());
    EXPECT_TRUE(call(member(date, "getHours"), as_value(5)).is_undefined());
    // Members are ordinary otherwise; the getters are hidden.
    date.to_object()->set_member(kx_stringi("foo"), as_value(1));
    EXPECT_EQ(member(date, "foo").to_number(), 1);
    // A fresh environment starts with an empty stack, so the one entry counted below is foo and
    // the getters add nothing.
    as_environment e(m_env.get_player());
    date.to_object()->enumerate(&e);
    EXPECT_EQ(e.m_stack.size(), 1);
}
} // namespace
