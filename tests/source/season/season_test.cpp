#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "SeasonFixture.h"

namespace
{
using SeasonTest = SeasonFixture;

void SetRecord(Season& s, int team, int wins, int losses, int ties)
{
    s.m_standings[team].wins = static_cast<int8_t>(wins);
    s.m_standings[team].losses = static_cast<int8_t>(losses);
    s.m_standings[team].ties = static_cast<int8_t>(ties);
}

// The position of a team in its conference order.
int Place(const Season& s, int team)
{
    const int c = Season::ConferenceOf(team);
    for (int k = 0; k < Season::CONFERENCE_SIZE; ++k)
        if (s.m_conferenceOrder[c][k] && s.m_conferenceOrder[c][k]->teamId == team)
            return k;
    return -1;
}

TEST_F(SeasonTest, TieBreaks)
{
    // Teams 0 to 3 share division 0 of conference 0.
    ASSERT_EQ(Season::DivisionOf(0), Season::DivisionOf(3));
    SetRecord(*season, 0, 10, 6, 1);
    SetRecord(*season, 1, 10, 5, 2);
    SetRecord(*season, 2, 10, 5, 1);
    SetRecord(*season, 3, 10, 5, 1);
    season->UpdateSortedStanding();
    // 10-5-2 above 10-6-1 (fewer losses) and above 10-5-1 (more ties);
    // identical records by the higher id first.
    EXPECT_LT(Place(*season, 1), Place(*season, 3));
    EXPECT_LT(Place(*season, 3), Place(*season, 2));
    EXPECT_LT(Place(*season, 2), Place(*season, 0));
    const Standing* const* division = season->m_divisionOrder[Season::DivisionOf(0)];
    EXPECT_EQ(division[0]->teamId, 1);
    EXPECT_EQ(division[1]->teamId, 3);
    EXPECT_EQ(division[2]->teamId, 2);
    EXPECT_EQ(division[3]->teamId, 0);
    EXPECT_EQ(season->m_standings[1].divisionRank, 1);
    EXPECT_EQ(season->m_standings[0].divisionRank, 4);
    EXPECT_EQ(season->m_standings[1].conferenceRank, 1);

    // SortStanding applies the same order and filters, and no more than match.
    Standing* out[8] = {};
    season->SortStanding(out, 8, -1, Season::DivisionOf(0));
    EXPECT_EQ(out[0]->teamId, 1);
    EXPECT_EQ(out[4], nullptr);
}

TEST_F(SeasonTest, SimulatedScoreWeightsAndTies)
{
    // Rank differences of at least 25 for A's offence and at most 0 for its
    // defence give the extreme weights 31 + 31 against 3 + 3.
    const struct
    {
        int passOffence, rushOffence, passDefence, rushDefence;
        int sa, sb;
    } cases[] = {
        {30, 29, 1, 1, 62, 6},  // A against B = {1, 1, 5, 4}: 29, 25 / 0, -3
        {5, 5, 5, 5, 6, 6},     // equal ranks: (0 + 3) / 4 = 0 on every side
        {1, 32, 32, 1, 34, 34}, // -31 -> 0 -> 3; 31 -> 8, limited to 7 -> 31
    };
    for (const auto& c : cases) {
        TeamStatInfo a{};
        a.passOffenceRank = static_cast<uint8_t>(c.passOffence);
        a.rushOffenceRank = static_cast<uint8_t>(c.rushOffence);
        a.passDefenceRank = static_cast<uint8_t>(c.passDefence);
        a.rushDefenceRank = static_cast<uint8_t>(c.rushDefence);
        TeamStatInfo b{};
        b.passOffenceRank = 1;
        b.rushOffenceRank = 1;
        b.passDefenceRank = 5;
        b.rushDefenceRank = 4;
        if (c.sa != 62)
            b = a;
        int sa = 0;
        int sb = 0;
        ASSERT_TRUE(Season::GetScoreWeights(&a, &b, sa, sb));
        EXPECT_EQ(sa, c.sa) << c.passOffence;
        EXPECT_EQ(sb, c.sb) << c.passOffence;
    }
    int sa = 0;
    int sb = 0;
    EXPECT_FALSE(Season::GetScoreWeights(40, 1, sa, sb));
    EXPECT_EQ(Season::SimulateGame(-3, 1, true), ScheduledGame::NOT_PLAYED);

    std::srand(3);
    int ties = 0;
    for (int i = 0; i < 10000; ++i) {
        const int w = Season::SimulateGame(5, 6, false);
        ASSERT_TRUE(w == 5 || w == 6) << w;
        ties += Season::SimulateGame(5, 6, true) == ScheduledGame::TIE;
    }
    EXPECT_GT(ties, 0);
}

TEST_F(SeasonTest, NewSeasonFillsTheScheduleFromTheTables)
{
    ASSERT_EQ(season->NewSeason(0, true), 1);
    EXPECT_TRUE(folder.exists("SeasonGame.save"));
    EXPECT_EQ(season->m_week, 0);
    // Week 0: 0 at home to its division rival 3; both rows carry the game
    // with its date.
    const ScheduledGame& g = season->m_schedule[0][0];
    EXPECT_EQ(g.home, 0);
    EXPECT_EQ(g.away, 3);
    EXPECT_EQ(g.winner, ScheduledGame::NOT_PLAYED);
    // Sunday, September 9th.
    EXPECT_EQ(g.month, 9);
    EXPECT_EQ(g.day, 9);
    EXPECT_EQ(g.weekday, 1);
    EXPECT_EQ(std::memcmp(&g, &season->m_schedule[3][0], sizeof g), 0);
    // Team 0 rests in week 4.
    EXPECT_EQ(season->m_schedule[0][4].home, -1);
    int games = 0;
    for (int t = 0; t < 32; ++t)
        for (int w = 0; w < 17; ++w)
            games += season->m_schedule[t][w].IsValid();
    EXPECT_EQ(games, 2 * 256);
    EXPECT_EQ(season->NewSeason(32, false), 0);

    // The bye week never reaches the match.
    season->m_week = 4;
    ASSERT_NE(season->GetPlayerGameThisWeek(), nullptr);
    EXPECT_EQ(season->GetPlayerGameThisWeek()->home, -1);
    EXPECT_FALSE(season->SetGameParameters());
}

TEST_F(SeasonTest, MatchResultSkipsByesPlaysTheWeekAndReachesThePlayoff)
{
    ASSERT_EQ(season->NewSeason(0, false), 1);
    ASSERT_TRUE(season->SetGameParameters());
    EXPECT_EQ(gm->m_homeTeamId, 0);
    EXPECT_EQ(gm->m_awayTeamId, 3);
    EXPECT_EQ(gm->m_gameMode, GameplayManager::MODE_SEASON);
    gm->m_sides[0].score = 21;
    gm->m_sides[1].score = 7;
    gm->m_pMatchStats->halves[0].players[2].tackles = 4;
    EXPECT_EQ(season->ApplyMatchResult(), 1);
    EXPECT_EQ(season->m_schedule[0][0].winner, 0);
    EXPECT_EQ(season->m_schedule[3][0].winner, 0);
    EXPECT_EQ(season->m_stats[2].tackles, 4);
    EXPECT_EQ(season->m_week, 1);
    for (int t = 0; t < 32; ++t)
        for (int w = 0; w < 1; ++w) {
            if (season->m_schedule[t][w].IsValid()) {
                EXPECT_TRUE(season->m_schedule[t][w].IsPlayed()) << t << " " << w;
            }
        }
    int played = 0;
    for (const Standing& s : season->m_standings)
        played += s.wins + s.losses + s.ties;
    EXPECT_EQ(played, 2 * 16);

    // A result for a game already played leaves schedule and standings; the
    // statistics are merged and the week still advances.
    season->m_schedule[0][1].winner = 0;
    season->m_schedule[season->m_schedule[0][1].away][1].winner = 0;
    const Standing before = season->m_standings[0];
    EXPECT_EQ(season->ApplyMatchResult(), 1);
    EXPECT_EQ(season->m_week, 2);
    EXPECT_EQ(season->m_standings[0].wins, before.wins);
    EXPECT_EQ(season->m_stats[2].tackles, 8);

    // Two byes in a row, week 3 emptied here and the user's own in week 4,
    // are both played out.
    ScheduledGame& emptied = season->m_schedule[0][3];
    season->m_schedule[emptied.home == 0 ? emptied.away : emptied.home][3] = ScheduledGame();
    emptied = ScheduledGame();
    EXPECT_EQ(season->ApplyMatchResult(), 1);
    EXPECT_EQ(season->m_week, 5);

    // On to the end: week 16 leads to 17 and a twelve-team playoff.
    while (season->m_week < 17) {
        ASSERT_TRUE(season->SetGameParameters()) << season->m_week;
        ASSERT_EQ(season->ApplyMatchResult(), 1);
    }
    EXPECT_EQ(season->m_week, 17);
    std::set<int> qualified(season->m_playoff.m_teams, season->m_playoff.m_teams + 12);
    EXPECT_EQ(qualified.size(), 12u);
    EXPECT_EQ(qualified.count(-1), 0u);
    EXPECT_TRUE(season->m_playoff.m_fromSeason);
    EXPECT_EQ(season->m_playoff.m_userTeam, 0);
    EXPECT_EQ(season->m_playoff.m_round, 0);
    // The conference order was rebuilt: its ranks run 1 to 16.
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < 16; ++k)
            EXPECT_EQ(season->m_conferenceOrder[c][k]->conferenceRank, k + 1);
}
} // namespace
