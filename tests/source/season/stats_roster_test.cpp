#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "match/PlayersStats.h"
#include "career/Roster.h"
#include "SeasonFixture.h"

namespace
{
using StatsTest = SeasonFixture;

const char* NameOf(int team, int index)
{
    return TeamStatInfos::Get(team)->roster[index].lastName;
}

// The roster indices of the view's first n entries.
std::vector<int> Order(const PlayersStats& stats, int n)
{
    std::vector<int> out;
    for (int i = 0; i < n; ++i)
        out.push_back(stats.m_sorted[i]->rosterIndex);
    return out;
}

TEST_F(StatsTest, SortRanksByFiguresThenNameAndPutsPlayersWithoutFiguresLast)
{
    PlayersStats stats;
    stats.m_userTeam = 0;
    stats.ResetPlayerStats();
    EXPECT_EQ(stats.m_stats[TeamStatInfos::Get(0)->rosterCount].rosterIndex, PlayerStats::NO_PLAYER);

    // Passing: 0 attempts but 1 interception thrown ranks by its zero yards,
    // above the players without figures; so does a passer whose one pass
    // lost yards, below him.
    stats.m_stats[4].interceptionsThrown = 1;
    stats.m_stats[2].passAttempts = 10;
    stats.m_stats[2].passingYards = 80;
    stats.m_stats[5].passAttempts = 1;
    stats.m_stats[5].passingYards = -3;
    stats.SortPlayerStats(PlayersStats::SORT_PASSING);
    EXPECT_EQ(Order(stats, 3), (std::vector<int>{2, 4, 5}));

    // Rushing: losses rank by their figures among the players with figures,
    // -1 yards as any other, before every player without figures.
    stats.m_stats[6].rushingAttempts = 2;
    stats.m_stats[6].rushingYards = -3;
    stats.m_stats[7].rushingAttempts = 1;
    stats.m_stats[7].rushingYards = 5;
    stats.m_stats[8].rushingAttempts = 1;
    stats.m_stats[8].rushingYards = -1;
    stats.SortPlayerStats(PlayersStats::SORT_RUSHING);
    EXPECT_EQ(Order(stats, 3), (std::vector<int>{7, 8, 6}));

    // Receiving: equal yards by name.
    stats.m_stats[10].receivingYards = 120;
    stats.m_stats[10].receptions = 6;
    stats.m_stats[11].receivingYards = 120;
    stats.m_stats[11].receptions = 7;
    stats.SortPlayerStats(PlayersStats::SORT_RECEIVING);
    ASSERT_NE(std::strcmp(NameOf(0, 10), NameOf(0, 11)), 0);
    const bool tenFirst = std::strcmp(NameOf(0, 10), NameOf(0, 11)) < 0;
    EXPECT_EQ(Order(stats, 2), tenFirst ? (std::vector<int>{10, 11}) : (std::vector<int>{11, 10}));

    // Defence by tackles; an empty record never ranks, whatever it holds.
    stats.m_stats[20].tackles = 3;
    stats.m_stats[21].sacks = 1;
    stats.m_stats[59].tackles = 50;
    stats.SortPlayerStats(PlayersStats::SORT_DEFENCE);
    EXPECT_EQ(Order(stats, 2), (std::vector<int>{20, 21}));

    // Kind 4 leaves the view as it stands.
    const std::vector<PlayerStats*> before = stats.m_sorted;
    stats.SortPlayerStats(4);
    EXPECT_EQ(stats.m_sorted, before);
}

// A passer's season yards are his passes': the yards his sacks took off the
// team's passing figure in the match go back to him.
TEST_F(StatsTest, MergeAddsEveryFieldButTheRosterIndexAndWrapsCountsAndGivesBackSackYards)
{
    PlayerStats season[PlayersStats::PLAYER_COUNT];
    MatchStatsHalf match;
    season[3].rosterIndex = 3;
    season[3].tackles = 65535;
    season[3].passingYards = 10.5f;
    match.players[3].rosterIndex = 40;
    match.players[3].tackles = 2;
    match.players[3].passingYards = 4.25f;
    match.players[3].defensiveTouchdowns = 1;
    match.players[5].passAttempts = 1;
    match.players[5].passingYards = -18.0f;
    match.sackYards[5] = 24.0f;
    Season::MergeGameStatsWithSeason(season, match);
    EXPECT_EQ(season[3].rosterIndex, 3);
    EXPECT_EQ(season[3].tackles, 1);
    EXPECT_FLOAT_EQ(season[3].passingYards, 14.75f);
    EXPECT_EQ(season[3].defensiveTouchdowns, 1);
    EXPECT_FLOAT_EQ(season[5].passingYards, 6.0f) << "the passer's one pass";
}

// A passer's season and playoff yards are his passes' yards, his sacks left
// off them, when his match is saved midway (a Save & Quit, or a quarter end)
// and taken up again from the file in a new run: a pass of 30 yards and a
// sack of 8 leave him 30, the team's passing figure of the match 22.
TEST_F(StatsTest, APassersYardsKeepHisSacksOffWhenHisMatchIsSavedAndTakenUpAgain)
{
    constexpr int USER = 8, PASSER = 3;
    struct Way
    {
        const char* what;
        std::function<bool(GameplayManager&)> start;
        std::function<int(GameplayManager&)> save, load, apply;
        std::function<const PlayerStats*(GameplayManager&)> records;
    };
    const Way ways[] = {
        {"season",
         [](GameplayManager& g) {
             return g.m_pSeason->NewSeason(USER, false) == 1 && g.m_pSeason->SetGameParameters();
         },
         [](GameplayManager& g) { return g.m_pSeason->SaveSeason(); },
         [](GameplayManager& g) { return g.m_pSeason->LoadSeason(); },
         [](GameplayManager& g) { return g.m_pSeason->ApplyMatchResult(); },
         [](GameplayManager& g) -> const PlayerStats* { return g.m_pSeason->m_stats; }},
        {"playoff",
         [](GameplayManager& g) {
             return g.m_pPlayoff->NewPlayoff(USER, false, nullptr) == 1 && g.m_pPlayoff->SetGameParameters();
         },
         [](GameplayManager& g) { return g.m_pPlayoff->SavePlayoff(); },
         [](GameplayManager& g) { return g.m_pPlayoff->LoadPlayoff(); },
         [](GameplayManager& g) { return g.m_pPlayoff->ApplyMatchResult(); },
         [](GameplayManager& g) -> const PlayerStats* { return g.m_pPlayoff->m_stats; }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        GameplayManager::ResetInstance();
        gm = GameplayManager::GetInstance();
        ASSERT_TRUE(way.start(*gm));
        gm->m_matchInProgress = true;
        MatchStatsHalf& half = gm->m_pMatchStats->halves[0];
        const int count = TeamStatInfos::Get(USER)->rosterCount;
        for (int i = 0; i < MatchStatsHalf::PLAYER_COUNT; ++i)
            half.players[i].rosterIndex = i < count ? static_cast<uint8_t>(i) : PlayerStats::NO_PLAYER;
        // The match's record of the passer: his pass, less his sack.
        half.players[PASSER].passAttempts = 1;
        half.players[PASSER].completions = 1;
        half.players[PASSER].passingYards = 30 - 8;
        half.sackYards[PASSER] = 8;
        ASSERT_EQ(way.save(*gm), 1);

        // A new run takes the match up from the file.
        GameplayManager::ResetInstance();
        gm = GameplayManager::GetInstance();
        ASSERT_EQ(way.load(*gm), 1);
        ASSERT_TRUE(gm->m_matchInProgress);
        EXPECT_FLOAT_EQ(gm->m_pMatchStats->halves[0].players[PASSER].passingYards, 22.0f) << "the team's figure";
        gm->m_matchInProgress = false;
        ASSERT_EQ(way.apply(*gm), 1);
        EXPECT_FLOAT_EQ(way.records(*gm)[PASSER].passingYards, 30.0f) << "the passer's own figure";
        EXPECT_EQ(way.records(*gm)[PASSER].completions, 1);
    }
}

using RosterTest = SeasonFixture;

TEST_F(RosterTest, DepthChartEdits)
{
    const int team = 3;
    const int count = TeamStatInfos::Get(team)->rosterCount;
    Structs::Player* roster = TeamStatInfos::Get(team)->roster;
    for (int k = 0; k < count; ++k)
        roster[k].rosterOrder = static_cast<int8_t>(k);

    // Reorder: -1 stays -1, 200 becomes the signed byte -56, a short list
    // changes only the first records, an overlong one stops at the roster.
    Roster::Reorder({-1, 200, 9}, team);
    EXPECT_EQ(roster[0].rosterOrder, -1);
    EXPECT_EQ(roster[1].rosterOrder, -56);
    EXPECT_EQ(roster[2].rosterOrder, 9);
    EXPECT_EQ(roster[3].rosterOrder, 3);
    Roster::Reorder({}, team);
    EXPECT_EQ(roster[0].rosterOrder, -1);
    std::vector<int> longList(static_cast<std::size_t>(count) + 20, 5);
    Roster::Reorder(longList, team);
    EXPECT_EQ(roster[count - 1].rosterOrder, 5);

    for (int k = 0; k < count; ++k)
        roster[k].rosterOrder = static_cast<int8_t>(k);
    std::vector<int> order;
    for (int k = 0; k < count; ++k)
        order.push_back(k);
    Roster::Swap(order, team, 4, 7);
    EXPECT_EQ(roster[4].rosterOrder, 7);
    EXPECT_EQ(roster[7].rosterOrder, 4);
    // i = j, equal priorities, an absent priority and indices off the list: nothing.
    const std::vector<int8_t> before = Priorities(team);
    Roster::Swap({100, 2}, team, 0, 0);
    Roster::Swap({2, 2}, team, 0, 1);
    Roster::Swap({2, 100}, team, 0, 1);
    Roster::Swap(order, team, -1, 3);
    Roster::Swap(order, team, 3, count + 5);
    Roster::Swap(order, 40, 0, 1);
    EXPECT_EQ(Priorities(team), before);

    EXPECT_EQ(Roster::FindRosterWithPriority(team, 4), &roster[7]);
    EXPECT_EQ(Roster::FindRosterWithPriority(team, 120), nullptr);
    EXPECT_EQ(Roster::FindRosterWithPriority(-3, 0), nullptr);
}

TEST_F(RosterTest, PrintStopsAtTheRosterEnd)
{
    const int count = TeamStatInfos::Get(3)->rosterCount;
    testing::internal::CaptureStdout();
    Roster::Print(3, 0, count + 50);
    Roster::Print(3, 0, -1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(static_cast<int>(std::count(out.begin(), out.end(), '\n')), count);
}

TEST_F(RosterTest, RoleTextsAbbreviationsAndFileNames)
{
    struct Case
    {
        int role;
        int32_t name, desc, shortName;
    };
    const Case cases[] = {{0, 4096, 4127, 4096}, {3, 4119, 4150, 4119},  {5, 4101, 4132, 4101},  {7, 4103, 4134, 4126},
                          {9, 4105, 4136, 4121}, {14, 4110, 4141, 4125}, {22, 4118, 4149, 4118}, {21, -1, -1, -1},
                          {23, -1, -1, -1},      {-1, -1, -1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(Roster::Role2StrId(c.role), c.name) << c.role;
        EXPECT_EQ(Roster::Role2StrDescId(c.role), c.desc) << c.role;
        EXPECT_EQ(Roster::Role2ShortStrId(c.role), c.shortName) << c.role;
    }
    EXPECT_EQ(Roster::Role2Str(21), nullptr);

    const struct
    {
        const char* text;
        int role;
    } abbreviations[] = {{"C", 3},  {"CB", 8},  {"LOLB", 12}, {"ROLB", 14}, {"H", 22}, {"WR", 0},
                         {"P", 18}, {"PR", 20}, {"qb", -1},   {"QB ", -1},  {"", -1}};
    for (const auto& a : abbreviations)
        EXPECT_EQ(Roster::Str2Role(a.text), a.role) << '"' << a.text << '"';
    // Every role with an abbreviation round-trips through its table row.
    int found = 0;
    for (const char* text : {"WR", "OT",   "OG",  "C",    "TE", "QB", "FB", "TB", "CB", "LE", "RE",
                             "DL", "LOLB", "MLB", "ROLB", "FS", "SS", "K",  "P",  "KR", "PR", "H"})
        found += Roster::Str2Role(text) >= 0;
    EXPECT_EQ(found, 22);

    char name[] = "O'Neil-Smith Jr. 2";
    EXPECT_EQ(Roster::FixRosterFilename(name), name);
    EXPECT_STREQ(name, "O'Neil_Smith_Jr._2");
    char empty[] = "";
    EXPECT_STREQ(Roster::FixRosterFilename(empty), "");
}
} // namespace
