/*
 * Pins down the base helpers by literal values: the random sequence, clock and calendar
 * arithmetic, a failed library load, file extensions, URL coding and byte order. The tests don't
 * depend on one another, but two of them touch state of the whole process. One reseeds the global
 * random generator, and one switches the time zone and puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "file_util.h"
#include "http_helper.h"
#include "kx_loadlib.h"
#include "kx_random.h"
#include "kx_string.h"
#include "kx_timer.h"
#include "kx_types.h"

using kxswf::kx_random::generator;

TEST(KxRandom, UnseededSequenceIsFixed)
{
    // The draws must stay in this order, since every call advances the generator's state.
    generator g;
    EXPECT_EQ(g.next_random(), 0xBCDDA782u);
    EXPECT_EQ(g.next_random(), 0xBD953ACCu);
    EXPECT_EQ(g.next_random(), 0xEAD75A59u);
    EXPECT_EQ(g.next_random(), 0x7F144001u);
}

TEST(KxRandom, SeedingAndZeroSeed)
{
    generator one;
    one.seed_random(1);
    EXPECT_EQ(one.next_random(), 0x489C57ECu);
    EXPECT_EQ(one.next_random(), 0xFAD3CC35u);

    generator zero, standard;
    // Seed 0 gives the same sequence as seed 12345, so a zero seed never reaches the generator's
    // state as a plain zero.
    zero.seed_random(0);
    standard.seed_random(12345);
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(zero.next_random(), standard.next_random());

    // The global generator reseeded behaves like a generator seeded alike.
    kxswf::kx_random::seed_random(1);
    // This generator has already been drawn from twice, so it has to be reseeded before it can run
    // level with the global one.
    one.seed_random(1);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(kxswf::kx_random::next_random(), one.next_random());
}

TEST(KxRandom, UnitFloatsStayWithinBothEnds)
{
    generator g;
    // Each bound starts at the opposite end of the range, so the draws can only pull them apart.
    float low = 1, high = 0;
    for (int k = 0; k < 100000; ++k) {
        const float f = g.get_unit_float();
        // Both ends are legal results, 1.0 included. ASSERT stops at the first bad draw instead of
        // reporting up to 100000 of them.
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        low = f < low ? f : low;
        high = f > high ? f : high;
    }
    // An even spread would put about 100 of the 100000 draws below 0.001. The generator is
    // unseeded, so the outcome is the same on every run.
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
}

TEST(KxTimer, CalendarFieldsInLocalTime)
{
    const char* old_tz = std::getenv("TZ");
    // The text is copied because setenv may invalidate the pointer from getenv; afterwards old_tz
    // serves only as a null test.
    const std::string saved = old_tz ? old_tz : "";
    setenv("TZ", "UTC", 1);
    tzset();

    EXPECT_EQ(kxswf::kx_timer::get_fullyear(0), 1970);
    EXPECT_EQ(kxswf::kx_timer::get_year(0), 70);
    const uint64_t leap_day = 951827696; // 2000-02-29 12:34:56 UTC, a Tuesday
    EXPECT_EQ(kxswf::kx_timer::get_fullyear(leap_day), 2000);
    // Months count from 0, so February is 1; weekdays count from Sunday as 0, so Tuesday is 2.
    EXPECT_EQ(kxswf::kx_timer::get_month(leap_day), 1);
    EXPECT_EQ(kxswf::kx_timer::get_date(leap_day), 29);
    EXPECT_EQ(kxswf::kx_timer::get_day(leap_day), 2);
    EXPECT_EQ(kxswf::kx_timer::get_hours(leap_day), 12);
    EXPECT_EQ(kxswf::kx_timer::get_minutes(leap_day), 34);
    EXPECT_EQ(kxswf::kx_timer::get_seconds(leap_day), 56);

    // A TZ that was unset is removed again rather than left empty. The checks above are EXPECTs,
    // which don't return on failure, so this code is still reached.
    if (old_tz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(KxTimer, ConversionsAndClocks)
{
    EXPECT_EQ(kxswf::kx_timer::get_time(2), 2000u);
    EXPECT_EQ(kxswf::kx_timer::get_milli(12345), 0);
    EXPECT_EQ(kxswf::kx_timer::get_ticks(), 0u);
    EXPECT_EQ(kxswf::kx_timer::get_profile_ticks(), 0u);
    // Ticks are microseconds here: 2500000 / 1000000 = 2.5.
    EXPECT_DOUBLE_EQ(kxswf::kx_timer::ticks_to_seconds(2500000), 2.5);
    EXPECT_DOUBLE_EQ(kxswf::kx_timer::profile_ticks_to_seconds(500000), 0.5);
    EXPECT_DOUBLE_EQ(kxswf::kx_timer::profile_ticks_to_milliseconds(1500), 1.5);
    // Read before the call under test, so it is a lower bound; the upper bound leaves five seconds
    // for a slow machine.
    const uint64_t before = static_cast<uint64_t>(std::time(nullptr));
    const uint64_t now = kxswf::kx_timer::get_systime();
    EXPECT_GE(now, before);
    EXPECT_LE(now, before + 5);
}

TEST(KxLoadlib, LoadsNothingAndSaysSo)
{
    // The message is printed by the constructor, so capturing has to begin before the object
    // exists.
    testing::internal::CaptureStdout();
    kxswf::kx_loadlib lib("kxswf_plugin");
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "can't load shared library 'libkxswf_plugin.so'\n");
    EXPECT_EQ(lib.get_function("kxswf_module_init"), nullptr);
}

TEST(FileUtil, GetExtension)
{
    struct
    {
        const char* name;
        const char* extension;
    } const cases[] = {
        {"menu/logo.png", "png"}, {"noext", ""}, {"data.v2/readme", ""}, {"archive.tar.gz", "gz"}, {"trailing.", ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(file_util::get_extension(c.name), c.extension) << c.name;
    const char* name = "noext";
    // Compares pointers, not text: the result must point into the argument, at its terminator, and
    // not at some other empty string.
    EXPECT_EQ(file_util::get_extension(name), name + 5) << "the empty text at the end of the name";
}

TEST(UrlCoding, EncodeAndDecode)
{
    struct
    {
        const char* plain;
        const char* encoded;
    } const round_trips[] = {
        {"a b/c", "a%20b%2fc"},
        {"$&+,/:=?@ \"<>#%{}|\\^~[]`", "%24%26%2b%2c%2f%3a%3d%3f%40%20%22%3c%3e%23%25%7b%7d%7c%5c%5e%7e%5b%5d%60"},
        {"caf\xC3\xA9", "caf%c3%a9"},
        {"plain-text_1.2", "plain-text_1.2"},
    };
    for (const auto& c : round_trips) {
        kxswf::kx_string s(c.plain);
        kxswf::url_encode(&s);
        EXPECT_STREQ(s.c_str(), c.encoded);
        kxswf::url_decode(&s);
        EXPECT_STREQ(s.c_str(), c.plain);
    }

    // Broken escapes stay as they are. In "%%41" the first percent sign has no two hex digits
    // after it and is kept, then %41 becomes A. A decoded zero byte is dropped, so it can't cut
    // the string short.
    struct
    {
        const char* encoded;
        const char* decoded;
    } const decodes[] = {
        {"a+b", "a b"},   {"%41%4a%4A", "AJJ"}, {"50%", "50%"}, {"%4", "%4"},
        {"%zz1", "%zz1"}, {"x%00y", "xy"},      {"%%41", "%A"},
    };
    for (const auto& c : decodes) {
        kxswf::kx_string s(c.encoded);
        kxswf::url_decode(&s);
        EXPECT_STREQ(s.c_str(), c.decoded) << c.encoded;
    }
    EXPECT_TRUE(kxswf::is_special_character('~'));
    EXPECT_FALSE(kxswf::is_special_character('a'));
    // Zero needs its own check because a strchr-style search would match the terminator of the
    // character list.
    EXPECT_FALSE(kxswf::is_special_character(0));
}

TEST(KxTypes, ValidatesLittleEndian)
{
    EXPECT_TRUE(kxswf::kx_types_validate());
}
