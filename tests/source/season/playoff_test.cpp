/*
 * Checks how a playoff is seeded, drawn, played and finished, reading its teams, seeds and games
 * directly. One test feeds a hand-made conference order, and the others draw a stand-alone playoff
 * from seeded random numbers. Results enter through ApplyMatchResult or simulation, which move the
 * round on until a champion stands in round 3.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "SeasonFixture.h"

namespace
{
using PlayoffTest = SeasonFixture;

TEST_F(PlayoffTest, SeedingFromASeasonTakesDivisionWinnersThenRunnersUp)
{
    // Conference 0's order with the division winners at 1, 2, 5, 9 and the
    // runners-up at 3, 4, 6; position 0 is a third-placed team.
    Standing fake[16];
    // Team ids equal positions here, so seeds can be read off the array: rank 1 stands at 1, 2, 5
    // and 9, and the first rank 2 entries at 3 and 4 fill the last two places.
    const int rank[16] = {3, 1, 1, 2, 2, 1, 2, 3, 4, 1, 3, 4, 4, 2, 3, 4};
    for (int k = 0; k < 16; ++k) {
        fake[k].teamId = static_cast<int8_t>(k);
        fake[k].divisionRank = static_cast<uint8_t>(rank[k]);
        season->m_conferenceOrder[0][k] = &fake[k];
        season->m_conferenceOrder[1][k] = &fake[k];
    }
    playoff->NewPlayoff(5, false, season);
    const int8_t expected[6] = {1, 2, 5, 9, 3, 4};
    for (int s = 0; s < 6; ++s) {
        EXPECT_EQ(playoff->m_teams[s], expected[s]) << s;
        EXPECT_EQ(playoff->m_seeds[s], s);
    }
    EXPECT_EQ(playoff->GetTeamRang(0), -1); // better record, third place: out
    EXPECT_EQ(playoff->GetTeamRang(9), 3);
    // Round 0: slot 3 hosts slot 4, slot 2 hosts slot 5; seeds 0 and 1 wait.
    EXPECT_EQ(playoff->Round(0)[0].home, 9);
    EXPECT_EQ(playoff->Round(0)[0].away, 3);
    EXPECT_EQ(playoff->Round(0)[1].home, 5);
    EXPECT_EQ(playoff->Round(0)[1].away, 4);
    EXPECT_EQ(playoff->Round(1)[0].away, 1);
    EXPECT_EQ(playoff->Round(1)[1].home, 2);
    // The conference order still points into the local array, so it is sorted again before that
    // array goes out of scope.
    season->UpdateSortedStanding();
}

TEST_F(PlayoffTest, StandAloneDrawAlwaysPutsTheUserInRoundZero)
{
    for (int seed = 1; seed <= 40; ++seed) {
        std::srand(static_cast<unsigned>(seed));
        // Seeds 1 to 40 give users 1 to 31, then 0 to 8, so each of the 32 teams is tried.
        const int user = seed % 32;
        ASSERT_EQ(playoff->NewPlayoff(user, false, nullptr), 1);
        std::set<int> teams(playoff->m_teams, playoff->m_teams + 12);
        EXPECT_EQ(teams.size(), 12u) << seed;
        EXPECT_EQ(teams.count(-1), 0u) << seed;
        const int rank = playoff->GetTeamRang(user);
        // Seeds 0 and 1 have no match in round 0, so a user seeded there would have nothing to
        // play.
        EXPECT_GE(rank, 2) << seed;
        ASSERT_NE(playoff->GetPlayerGameThisRound(), nullptr) << seed;
        const int c = Season::ConferenceOf(user);
        // Conference c fills slots c * 6 to c * 6 + 5, so conference 1 holds 6 to 11.
        for (int s = 0; s < 6; ++s)
            EXPECT_EQ(Season::ConferenceOf(playoff->m_teams[c * 6 + s]), c);
    }
}

TEST_F(PlayoffTest, HomeRulesRoundsAndTheChampion)
{
    ASSERT_EQ(playoff->NewPlayoff(3, false, nullptr), 1);
    ScheduledGame g;
    const int seed0 = playoff->m_teams[0];
    const int seed3 = playoff->m_teams[3];
    playoff->SetMatchUpTeam(g, seed3, seed0);
    EXPECT_EQ(g.home, seed0);
    // Two seeds 0 in the final: the second argument (second conference) hosts.
    playoff->SetMatchUpTeam(g, playoff->m_teams[0], playoff->m_teams[6]);
    EXPECT_EQ(g.home, playoff->m_teams[6]);
    // A team not qualified counts as seed -1.
    playoff->SetMatchUpTeam(g, seed3, -1);
    // As -1 is below seed 3, the unqualified side ranks as the better one and hosts.
    EXPECT_EQ(g.home, -1);

    // The user's match of round 0, then a level result: simulated, never a tie.
    ASSERT_TRUE(playoff->SetGameParameters());
    EXPECT_EQ(gm->m_gameMode, GameplayManager::MODE_PLAYOFF);
    gm->m_sides[0].score = 14;
    gm->m_sides[1].score = 14;
    EXPECT_EQ(playoff->ApplyMatchResult(), 1);
    EXPECT_TRUE(folder.exists("PlayoffGame.save"));
    EXPECT_EQ(playoff->m_round, 1);
    // One match had a score set, yet all four have winners: applying the user's result also
    // settles the rest of the round.
    for (int k = 0; k < 4; ++k)
        EXPECT_GE(playoff->Round(0)[k].winner, 0);
    playoff->SimulateRemainingPlayoff();
    EXPECT_EQ(playoff->m_round, 4);
    EXPECT_EQ(playoff->m_champion, playoff->Round(3)[0].winner);
    EXPECT_GE(playoff->m_champion, 0);
    EXPECT_EQ(playoff->GetPlayerGameThisRound(), nullptr);
    EXPECT_FALSE(playoff->SetGameParameters());
    for (int t = 0; t < 32; ++t)
        EXPECT_EQ(playoff->IsTeamTeamEliminated(t), t != playoff->m_champion);
    // A finished playoff ignores further results and simulation, so the round stays at 4.
    EXPECT_EQ(playoff->ApplyMatchResult(), 0);
    playoff->SimulateRound();
    EXPECT_EQ(playoff->m_round, 4);
}

TEST_F(PlayoffTest, NoSimulatedPlayoffGameEndsLevel)
{
    for (int seed = 0; seed < 200; ++seed) {
        std::srand(static_cast<unsigned>(seed));
        playoff->NewPlayoff(seed % 32, false, nullptr);
        playoff->SimulateRemainingPlayoff();
        for (const ScheduledGame& g : playoff->m_games) {
            ASSERT_TRUE(g.winner == g.home || g.winner == g.away) << seed;
        }
    }
}
} // namespace
