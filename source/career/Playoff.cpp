/*
 * Runs the knockout from the draw to the champion. InitPlayoffTeam fills the twelve slots, from a
 * season's standings or by random draw, and lays out the first two rounds from them. After that a
 * round moves in one direction: the user's result is recorded, the games still open are simulated,
 * and AdvanceBracket pairs the winners and raises m_round. The slots keep the original seeds
 * throughout, since later home sides are decided from them.
 */
#include "Playoff.h"

#include <algorithm>
#include <cstdlib>

#include "match/GameplayManager.h"
#include "SaveGame.h"
#include "Season.h"
#include "data/TeamStatInfo.h"

// The counts add up to the 11 entries of m_games, and RoundStart holds their running sums: 0, 4, 8
// and 10.
const int Playoff::NbMatchUpByRound[ROUND_COUNT] = {4, 4, 2, 1};

namespace
{
constexpr int DIVISIONS_PER_CONFERENCE = 4;
// A division of the league data with fewer than four teams leaves -1 entries;
// draws give up after this many tries rather than loop for ever.
constexpr int MAX_DRAWS = 1000;

// Team ids by division code (conference x 4 + division), -1 where a division
// has fewer than four teams. Built once.
const int8_t (*TeamByDivision())[4]
{
    static int8_t table[Season::DIVISION_COUNT][4];
    static bool TeamByDivisionDone = false;
    if (!TeamByDivisionDone) {
        for (auto& row : table)
            std::fill(row, row + 4, static_cast<int8_t>(-1));
        for (int t = 0; t < Season::TEAM_COUNT; ++t) {
            const int d = Season::DivisionOf(t);
            // A team takes the first free entry of its division's row; when the row already holds
            // four, the team is left out.
            for (int8_t& entry : table[d])
                if (entry < 0) {
                    entry = static_cast<int8_t>(t);
                    break;
                }
        }
        TeamByDivisionDone = true;
    }
    return table;
}

// A division of the conference not yet marked, drawn with rand() % 4; -1 when
// every division is marked.
int DrawDivision(bool* marked)
{
    // This test must come first: with four marked divisions the redraw loop below would never end.
    if (std::all_of(marked, marked + DIVISIONS_PER_CONFERENCE, [](bool m) { return m; }))
        return -1;
    int d = std::rand() % DIVISIONS_PER_CONFERENCE;
    while (marked[d])
        d = std::rand() % DIVISIONS_PER_CONFERENCE;
    return d;
}
} // namespace

Playoff::Playoff()
{
    // The two arrays have no initialiser of their own. With -1 in them, a playoff that has not
    // started compares equal to a freshly built one, which the season file check relies on.
    std::fill(m_teams, m_teams + SLOT_COUNT, static_cast<int8_t>(-1));
    std::fill(m_seeds, m_seeds + SLOT_COUNT, static_cast<int8_t>(-1));
}

int Playoff::RoundStart(int round)
{
    static const int START[ROUND_COUNT] = {0, 4, 8, 10};
    // A round outside 0 to 3 is clamped, so 4, the value after the final, yields the final's entry
    // instead of an index past the array.
    return START[std::clamp(round, 0, ROUND_COUNT - 1)];
}

int Playoff::NewPlayoff(int team, bool save, Season* season)
{
    // Set before the draw, because DrawStandAlone reads the user's team to place it.
    m_userTeam = static_cast<int8_t>(team);
    m_round = 0;
    m_champion = -1;
    m_fromSeason = season != nullptr;
    ResetPlayerStats();
    // Clears the later rounds as well; LayOutFirstRounds resets only rounds 0 and 1.
    for (ScheduledGame& g : m_games)
        g = ScheduledGame();
    InitPlayoffTeam(season);
    // A season's playoff is not written here: it is part of the season's own file.
    if (!season && save)
        return SavePlayoff();
    return 1;
}

void Playoff::SeedFromSeason(const Season& season)
{
    // Two passes over each conference's sorted order. The division winners take seeds 0 to 3 and
    // the runners-up of the two best-placed divisions take seeds 4 and 5. For the second
    // conference that means slots 6 to 9, then 10 and 11. The order must be up to date before the
    // call, and no random number is used, so the same standings give the same slots.
    for (int c = 0; c < Season::CONFERENCE_COUNT; ++c) {
        const Standing* const* order = season.m_conferenceOrder[c];
        int slot = c * SLOTS_PER_CONFERENCE;
        for (int k = 0; k < Season::CONFERENCE_SIZE && slot < c * SLOTS_PER_CONFERENCE + 4; ++k)
            if (order[k] && order[k]->divisionRank == 1)
                m_teams[slot++] = order[k]->teamId;
        slot = c * SLOTS_PER_CONFERENCE + 4;
        for (int k = 0; k < Season::CONFERENCE_SIZE && slot < (c + 1) * SLOTS_PER_CONFERENCE; ++k)
            if (order[k] && order[k]->divisionRank == 2)
                m_teams[slot++] = order[k]->teamId;
    }
}

void Playoff::DrawStandAlone()
{
    // For each conference, one team from each of the four divisions fills seeds 0 to 3 and two
    // more from different divisions fill seeds 4 and 5. The user's team is certain to get a place,
    // though not one of the first two.
    const int8_t(*byDivision)[4] = TeamByDivision();
    const int user = m_userTeam;
    const int userConference = Season::ConferenceOf(user);
    for (int c = 0; c < Season::CONFERENCE_COUNT; ++c) {
        bool marked[DIVISIONS_PER_CONFERENCE] = {};
        bool userDrawn = false;
        for (int i = 0; i < 4; ++i) {
            const int d = DrawDivision(marked);
            marked[d] = true;
            const int8_t* teams = byDivision[c * 4 + d];
            int team = teams[std::rand() % 4];
            // The user's team never takes the two best seeds.
            for (int tries = 0; tries < MAX_DRAWS && (team < 0 || (i < 2 && team == user)); ++tries)
                team = teams[std::rand() % 4];
            m_teams[c * SLOTS_PER_CONFERENCE + i] = static_cast<int8_t>(team);
            // Only seeds 2 and 3 can set this, as the redraw above turns the user's team away from
            // the first two.
            userDrawn = userDrawn || team == user;
        }
        // The marks start afresh, so a division that gave one of the first four seeds may also
        // give one of the last two.
        std::fill(marked, marked + DIVISIONS_PER_CONFERENCE, false);
        int forced = -1;
        if (!userDrawn && c == userConference) {
            // Picks seed 4 or 5 for the user's team when the first four draws missed it.
            forced = 4 + std::rand() % 2;
            // The division code is conference x 4 + division, so & 3 leaves the division: code 6
            // gives 2. Marking it before the loop keeps the other late seed out of the user's
            // division, even when that seed is drawn first.
            marked[Season::DivisionOf(user) & 3] = true;
        }
        for (int i = 4; i < SLOTS_PER_CONFERENCE; ++i) {
            int8_t& slot = m_teams[c * SLOTS_PER_CONFERENCE + i];
            if (i == forced) {
                slot = static_cast<int8_t>(user);
                continue;
            }
            const int d = DrawDivision(marked);
            if (d < 0)
                continue;
            marked[d] = true;
            const int8_t* teams = byDivision[c * 4 + d];
            for (int tries = 0; tries < MAX_DRAWS; ++tries) {
                const int8_t team = teams[std::rand() % 4];
                // The search covers all twelve slots; the ones still empty hold -1 and cannot
                // match a valid team.
                if (team >= 0 && std::find(m_teams, m_teams + SLOT_COUNT, team) == m_teams + SLOT_COUNT) {
                    slot = team;
                    break;
                }
            }
        }
    }
}

void Playoff::InitPlayoffTeam(Season* season)
{
    std::fill(m_teams, m_teams + SLOT_COUNT, static_cast<int8_t>(-1));
    // Seeds restart at the second conference: slot 8 has seed 8 % 6 = 2.
    for (int s = 0; s < SLOT_COUNT; ++s)
        m_seeds[s] = static_cast<int8_t>(s % SLOTS_PER_CONFERENCE);
    if (season)
        SeedFromSeason(*season);
    else
        DrawStandAlone();
    // Must follow the filling of the slots, since the games copy the team ids out of them.
    LayOutFirstRounds();
}

void Playoff::LayOutFirstRounds()
{
    // Slot pairs, home side first: seed 3 meets seed 4 and seed 2 meets seed 5, then the same for
    // the second conference, whose slots start at 6.
    static const int ROUND0[4][2] = {{3, 4}, {2, 5}, {9, 10}, {8, 11}};
    ScheduledGame* r0 = Round(0);
    for (int k = 0; k < 4; ++k) {
        r0[k] = ScheduledGame();
        r0[k].home = m_teams[ROUND0[k][0]];
        r0[k].away = m_teams[ROUND0[k][1]];
    }
    // The two best seeds of each conference wait for round 1.
    ScheduledGame* r1 = Round(1);
    for (int k = 0; k < 4; ++k)
        r1[k] = ScheduledGame();
    // These sides are provisional. SetMatchUpTeam rewrites both when round 0 closes, and seed 0
    // then becomes the home side. The file check replays this layout, so changing it here changes
    // which saved brackets are accepted.
    r1[0].away = m_teams[0];
    r1[1].home = m_teams[1];
    r1[2].away = m_teams[6];
    r1[3].home = m_teams[7];
}

int Playoff::GetTeamRang(int team) const
{
    // Without this test -1 would match an empty slot and receive its seed.
    if (team < 0)
        return -1;
    for (int s = 0; s < SLOT_COUNT; ++s)
        if (m_teams[s] == team)
            return m_seeds[s];
    return -1;
}

void Playoff::SetMatchUpTeam(ScheduledGame& game, int a, int b) const
{
    const int sa = GetTeamRang(a);
    const int sb = GetTeamRang(b);
    // Seeds run from 0 to 5 in either conference, so they can be equal only in the final. If both
    // finalists have seed 0, b is at home, and AdvanceBracket passes the second conference's
    // winner as b.
    const bool aHome = sa < sb;
    game.home = static_cast<int8_t>(aHome ? a : b);
    game.away = static_cast<int8_t>(aHome ? b : a);
    game.winner = ScheduledGame::NOT_PLAYED;
}

const ScheduledGame* Playoff::GetPlayerGameThisRound() const
{
    if (m_round < 0 || m_round >= ROUND_COUNT)
        return nullptr;
    const ScheduledGame* games = Round(m_round);
    // In round 0 a user's team with one of the two best seeds has no game, so null does not mean
    // that it is out.
    for (int k = 0; k < NbMatchUpByRound[m_round]; ++k)
        if (games[k].Involves(m_userTeam))
            return &games[k];
    return nullptr;
}

ScheduledGame* Playoff::GetPlayerGameThisRound()
{
    return const_cast<ScheduledGame*>(static_cast<const Playoff*>(this)->GetPlayerGameThisRound());
}

bool Playoff::IsTeamTeamEliminated(int team)
{
    // The teams waiting for round 1 appear in no game yet, so in round 0 being in a slot is what
    // counts. From round 1 on a surviving team has a game in the current round, and after the
    // final the champion alone remains.
    if (m_round == 0)
        return std::find(m_teams, m_teams + SLOT_COUNT, team) == m_teams + SLOT_COUNT || team < 0;
    if (m_round >= 1 && m_round < ROUND_COUNT) {
        const ScheduledGame* games = Round(m_round);
        for (int k = 0; k < NbMatchUpByRound[m_round]; ++k)
            if (games[k].Involves(team))
                return false;
        return true;
    }
    return team != m_champion;
}

bool Playoff::SetGameParameters()
{
    if (m_champion != -1 || m_round > 3)
        return false;
    const ScheduledGame* g = GetPlayerGameThisRound();
    if (!g || g->IsPlayed())
        return false;
    // The season flag picks the mode, and a saved match in progress must carry the same one to be
    // accepted.
    GameplayManager::GetInstance()->SetGameParameters(g->home, g->away, GameplayManager::STADIUM_RANDOM, m_userTeam,
                                                      m_fromSeason ? GameplayManager::MODE_SEASON
                                                                   : GameplayManager::MODE_PLAYOFF);
    return true;
}

void Playoff::SimulateRound()
{
    if (m_round < 0 || m_round >= ROUND_COUNT)
        return;
    ScheduledGame* games = Round(m_round);
    // A result already recorded, such as the user's own, is kept; just the open games are decided.
    for (int k = 0; k < NbMatchUpByRound[m_round]; ++k)
        if (!games[k].IsPlayed())
            games[k].winner = static_cast<int8_t>(Season::SimulateGame(games[k].home, games[k].away, false));
    AdvanceBracket();
}

void Playoff::AdvanceBracket()
{
    if (m_round < 0 || m_round >= ROUND_COUNT)
        return;
    // Expects a winner in every game of the current round, because the winners are copied straight
    // into the next match-ups.
    const ScheduledGame* games = Round(m_round);
    switch (m_round) {
    case 0: {
        // Slot of the team waiting for the winner of round 0's game k, in the same order as the
        // byes in LayOutFirstRounds.
        static const int BYE_SLOT[4] = {0, 1, 6, 7};
        for (int k = 0; k < 4; ++k)
            SetMatchUpTeam(Round(1)[k], games[k].winner, m_teams[BYE_SLOT[k]]);
        break;
    }
    case 1:
        // Games 0 and 1 belong to the first conference and 2 and 3 to the second, so the
        // conferences stay apart until the final.
        SetMatchUpTeam(Round(2)[0], games[0].winner, games[1].winner);
        SetMatchUpTeam(Round(2)[1], games[2].winner, games[3].winner);
        break;
    case 2:
        SetMatchUpTeam(Round(3)[0], games[0].winner, games[1].winner);
        break;
    default:
        m_champion = games[0].winner;
        break;
    }
    // After the final this makes 4, and the guards on m_round then stop further play.
    ++m_round;
}

void Playoff::SimulateRemainingPlayoff()
{
    // Ends because each SimulateRound raises m_round by one, up to 4.
    while (m_round >= 0 && m_round <= 3)
        SimulateRound();
}

void Playoff::SetPlayedGameResult()
{
    ScheduledGame* g = GetPlayerGameThisRound();
    if (!g || g->IsPlayed())
        return;
    // A level result cannot stand in a knockout: the game is left unplayed
    // and the round's simulation decides it.
    const int winner = Season::GetPlayedGameWinner();
    if (winner != ScheduledGame::TIE)
        g->winner = static_cast<int8_t>(winner);
}

int Playoff::ApplyMatchResult()
{
    if (m_round > 3 || m_round < 0)
        return 0;
    // Comes before SimulateRound, which would otherwise decide the user's game by itself.
    // Statistics are merged before the save so that the file includes them.
    SetPlayedGameResult();
    MergeStats(m_stats, GameplayManager::GetInstance()->m_pMatchStats->halves[0]);
    SimulateRound();
    if (m_fromSeason)
        return 1;
    return SavePlayoff();
}

int Playoff::LoadPlayoff()
{
    return SaveGame::Service()->LoadPlayoff();
}

int Playoff::SavePlayoff()
{
    return SaveGame::Service()->SavePlayoff();
}
