// The generated string sheets against the ids the game prints.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "career/Roster.h"
#include "data/StringManager.h"
#include "TestAppFolder.h"
#include "BuiltDataSet.h"

namespace
{

struct Range
{
    int32_t first;
    int32_t last;
};

// Every id the front end, the HUD and the match states print, by the screen
// or element that shows it (ranges are inclusive).
const struct
{
    const char* where;
    std::vector<Range> ids;
} PRINTED[] = {
    {"ok and back buttons", {{0, 2}}},
    {"main, game type and info menus", {{3, 3}, {5, 5}, {7, 10}, {31, 33}, {78, 79}, {141, 141}}},
    {"season and playoff hubs", {{12, 13}, {29, 29}, {39, 42}, {51, 53}, {81, 82}, {102, 105}, {107, 108}}},
    {"statistics", {{43, 46}, {84, 85}}},
    {"standings and schedule", {{47, 50}, {83, 83}, {86, 86}, {134, 135}}},
    {"settings",
     {{57, 63}, {67, 67}, {69, 72}, {80, 80}, {90, 90}, {93, 95}, {97, 101}, {147, 147}, {162, 162}, {167, 167}}},
    {"team selection and match-up", {{74, 77}, {87, 88}, {117, 128}, {136, 139}, {150, 156}}},
    {"rosters", {{73, 73}, {161, 161}, {8192, 8193}, {8251, 8270}}},
    {"match pause page", {{29, 29}, {32, 32}, {34, 38}, {109, 116}, {129, 133}, {157, 159}, {163, 166}}},
    {"HUD popups",
     {{0x2002, 0x2005}, {0x2007, 0x2019}, {0x201C, 0x201D}, {0x2022, 0x2022}, {0x203A, 0x203A}, {0x204F, 0x204F}}},
    {"kick grades", {{8222, 8225}}},
    {"tutorial pop-ups", {{8227, 8245}, {8248, 8249}}},
};

struct BuiltSheets : testing::Test
{
    TestAppFolder folder;
    StringManager strings;

    void SetUp() override
    {
        for (const char* const* sheet = StringManager::SHEETS; *sheet; ++sheet)
            for (const char* const* language = StringManager::LANGUAGES; *language; ++language) {
                const std::string name = std::string(*sheet) + "." + *language;
                std::ifstream in(DATA + name, std::ios::binary);
                ASSERT_TRUE(in) << DATA + name;
                folder.write(name, std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {}));
            }
        Roster::SetStringManager(&strings);
    }
    void TearDown() override { Roster::SetStringManager(nullptr); }

    void use(int32_t language)
    {
        ASSERT_EQ(strings.loadPack(language), 0);
        ASSERT_TRUE(strings.switchPack(language)) << StringManager::LANGUAGES[language];
    }

    // A real text: not empty and not the "#id" an unused index holds.
    static bool real(const char* text, int32_t id)
    {
        return text && *text && std::string(text) != "#" + std::to_string(id);
    }
};
} // namespace

TEST_F(BuiltSheets, EveryPrintedIdHasItsText)
{
    for (int32_t language = 0; language < StringManager::NUM_LANGUAGES; ++language) {
        use(language);
        for (const auto& group : PRINTED)
            for (const Range& r : group.ids)
                for (int32_t id = r.first; id <= r.last; ++id)
                    EXPECT_TRUE(real(strings.getString(id), id))
                        << StringManager::LANGUAGES[language] << " " << group.where << ": id " << id;
    }
}

TEST_F(BuiltSheets, EveryRoleHasNameDescriptionAndShortText)
{
    for (int32_t language = 0; language < StringManager::NUM_LANGUAGES; ++language) {
        use(language);
        for (int role = 0; role < Roster::ROLE_COUNT; ++role) {
            if (Roster::Role2StrId(role) < 0)
                continue;
            EXPECT_TRUE(real(Roster::Role2Str(role), Roster::Role2StrId(role))) << role;
            EXPECT_TRUE(real(Roster::Role2StrDesc(role), Roster::Role2StrDescId(role))) << role;
            EXPECT_TRUE(real(Roster::Role2ShortStr(role), Roster::Role2ShortStrId(role))) << role;
        }
        // The abbreviations the depth chart shows are the names the roster
        // code understands.
        for (int role : {0, 3, 12, 22})
            EXPECT_EQ(Roster::Str2Role(Roster::Role2Str(role)), role) << role;
        EXPECT_STREQ(strings.getString(4099), "#4099") << "the center's name lies at 4119";
    }
}

// A text that the Yes and No buttons answer asks its question, in every
// language: the new competition's (107), the quit question's (157 to 159)
// and the news feed's warning (162).
TEST_F(BuiltSheets, EveryTextAnsweredYesOrNoIsAQuestion)
{
    for (int32_t language = 0; language < StringManager::NUM_LANGUAGES; ++language) {
        use(language);
        for (int32_t id : {107, 157, 158, 159, 162}) {
            const std::string text = strings.getString(id);
            EXPECT_NE(text.find('?'), std::string::npos)
                << StringManager::LANGUAGES[language] << " id " << id << ": " << text;
        }
    }
}

// Texts the game hands to printf-style formatting carry exactly the
// conversions the code passes, in every language.
TEST_F(BuiltSheets, FormatTextsTakeTheCodesArguments)
{
    const struct
    {
        int32_t id;
        const char* conversions;
    } formats[] = {{37, "d"}, {76, "d"}, {77, "d"}, {87, "d"}, {0x2017, "d"}, {0x2018, "dss"}};
    for (int32_t language = 0; language < StringManager::NUM_LANGUAGES; ++language) {
        use(language);
        for (const auto& f : formats) {
            const std::string text = strings.getString(f.id);
            std::string found;
            for (std::size_t i = 0; i < text.size(); ++i)
                if (text[i] == '%' && i + 1 < text.size())
                    found += text[++i];
            EXPECT_EQ(found, f.conversions) << StringManager::LANGUAGES[language] << " id " << f.id << ": " << text;
        }
    }
}

// The play-result pop-up takes its text by the result's code, and the
// computer's time-out and the two-minute warning theirs: each id must name
// its event, so that a sheet shifted by a line or filled in another order
// shows as wrong here and not as "Field goal is good" after a delay of game.
TEST_F(BuiltSheets, ThePlayResultPopUpNamesEachResult)
{
    const struct
    {
        int32_t id;
        const char* result;
        const char* english;
        const char* french;
    } texts[] = {
        {0x2002, "run (after the yards)", "gain", "gain"},
        {0x200C, "completed pass (after the yards)", "pass", "passe"},
        {0x2003, "kick return (after the yards)", "return", "retour"},
        {0x2017, "sack", "Sacked", "Plaqué"},
        {0x2007, "incomplete pass", "Incomplete", "incomplète"},
        {0x2008, "pass deflected", "defended", "défendue"},
        {0x2005, "interception", "Intercept", "Interception"},
        {0x200F, "fumble", "Fumble", "Échappé"},
        {0x2009, "safety", "Safety", "Sûreté"},
        {0x200A, "touchback", "Touchback", "Touché arrière"},
        {0x2012, "kick-off out of bounds", "Out of bounds", "Hors limites"},
        {0x2013, "punt out of bounds", "Out of bounds", "Hors limites"},
        {0x2019, "fair catch", "Fair catch", "Arrêt de volée"},
        {0x2010, "kick good", "good", "réussi"},
        {0x2011, "kick failed", "missed", "manqué"},
        {0x201C, "try good", "good", "réussie"},
        {0x201D, "try failed", "failed", "ratée"},
        {0x200B, "turnover on downs", "Turnover", "possession"},
        {0x2014, "delay of game", "Delay of game", "Retard de jeu"},
        {0x2015, "offside", "Offside", "Hors-jeu"},
        {0x2016, "stalled ball: the down is replayed", "replayed", "repris"},
        {0x203A, "the computer's time-out (its team's name follows)", "Time-out", "Temps mort"},
        {0x204F, "two-minute warning", "Two-minute warning", "deux minutes"},
    };
    for (int32_t language = 0; language < StringManager::NUM_LANGUAGES; ++language) {
        use(language);
        for (const auto& t : texts) {
            const std::string text = strings.getString(t.id);
            const char* word = language == 0 ? t.english : t.french;
            EXPECT_NE(text.find(word), std::string::npos)
                << StringManager::LANGUAGES[language] << " id " << t.id << " (" << t.result << "): \"" << text << "\"";
        }
    }
}
