/*
 * Runs the regular season: it builds the schedule, records or plays out the games of each week,
 * keeps the standings and hands over to the playoff when the last week is done. A game sits in
 * m_schedule twice, in the home row and in the away row, and SetWinner keeps both copies equal; a
 * game whose winner is set is skipped from then on, which stops it from being counted twice.
 * ApplyMatchResult is the main path after a match: record, simulate, sort, then save. The order
 * tables hold pointers into m_standings, so UpdateSortedStanding has to run after the standings
 * change.
 */
#include "Season.h"

#include <algorithm>
#include <cstdlib>

#include "data/Arrays.h"
#include "match/GameplayManager.h"
#include "SaveGame.h"
#include "data/TeamStatInfo.h"

// Indexed by Weight, whose result stays within 0 to 7. Since the smallest entry is 3, a side's sum
// of two entries is at least 6, and the divisor in SimulateGame cannot be 0.
const int Season::step_score[8] = {3, 7, 10, 14, 17, 21, 24, 31};

namespace
{
// Whether candidate ranks before best: more wins, then fewer losses, then
// more ties, then the higher team id.
bool Beats(const Standing& candidate, const Standing& best)
{
    if (candidate.wins != best.wins)
        return candidate.wins > best.wins;
    if (candidate.losses != best.losses)
        return candidate.losses < best.losses;
    if (candidate.ties != best.ties)
        return candidate.ties > best.ties;
    return candidate.teamId > best.teamId;
}

// A difference of 10 gives 13 / 4 = 3 and so a score of 14; -10 gives -7 / 4 = -1, raised to 0, a
// score of 3; 31 gives 34 / 4 = 8, lowered to 7, a score of 31.
int Weight(int difference)
{
    // Division truncating toward zero, then limited to the score table.
    return std::clamp((difference + 3) / 4, 0, 7);
}
} // namespace

Season::Season()
{
    // The ids are set before the sort, which falls back on them while the records are all level.
    for (int i = 0; i < TEAM_COUNT; ++i)
        m_standings[i].teamId = static_cast<int8_t>(i);
    UpdateSortedStanding();
}

// Bit 2 of the division code is the conference: codes 0 to 3 belong to conference 0 and 4 to 7 to
// conference 1, so code 6 gives (6 >> 2) & 1 = 1. UpdateSortedStanding counts on this when it
// forms c * 4 + d.
int Season::ConferenceOf(int team)
{
    const TeamStatInfo* info = TeamStatInfos::Get(team);
    return info ? (info->division >> 2) & 1 : -1;
}

int Season::DivisionOf(int team)
{
    const TeamStatInfo* info = TeamStatInfos::Get(team);
    return info ? info->division & 7 : -1;
}

int Season::NewSeason(int team, bool save)
{
    if (!TeamStatInfos::Get(team))
        return 0;
    m_userTeam = static_cast<int8_t>(team);
    m_inPlayoff = false;
    m_week = 0;
    for (int i = 0; i < TEAM_COUNT; ++i) {
        m_standings[i] = Standing();
        m_standings[i].teamId = static_cast<int8_t>(i);
    }
    UpdateSortedStanding();
    ResetPlayerStats();
    InitDefaultSchedule();
    return save ? SaveSeason() : 1;
}

void Season::InitDefaultSchedule()
{
    DefaultSchedule(m_schedule);
}

void Season::DefaultSchedule(ScheduledGame (*out)[WEEK_COUNT])
{
    for (int t = 0; t < TEAM_COUNT; ++t)
        for (int w = 0; w < WEEK_COUNT; ++w)
            out[t][w] = ScheduledGame();
    for (int w = 0; w < WEEK_COUNT; ++w) {
        const Structs::List& week = Arrays::schedule::members[w];
        for (uint32_t k = 0; week.values && k < week.count; ++k) {
            const int32_t index = week.values[k];
            // Entries outside the match table, or naming a team outside the league, are passed
            // over so that out is indexed with valid rows alone. A team left without a game keeps
            // -1 in both ids for that week.
            if (index < 0 || static_cast<uint32_t>(index) >= Arrays::ListMatch::COUNT)
                continue;
            const Structs::Match& m = Arrays::ListMatch::members[index];
            if (!TeamStatInfos::Get(m.homeTeam) || !TeamStatInfos::Get(m.awayTeam))
                continue;
            ScheduledGame g;
            g.home = static_cast<int8_t>(m.homeTeam);
            g.away = static_cast<int8_t>(m.awayTeam);
            g.winner = ScheduledGame::NOT_PLAYED;
            g.month = m.dateFirst;
            g.day = m.dateSecond;
            g.weekday = m.extraA;
            g.extra = m.extraB;
            out[g.home][w] = g;
            out[g.away][w] = g;
        }
    }
}

bool Season::GetScoreWeights(int home, int away, int& sa, int& sb)
{
    return GetScoreWeights(TeamStatInfos::Get(home), TeamStatInfos::Get(away), sa, sb);
}

bool Season::GetScoreWeights(const TeamStatInfo* a, const TeamStatInfo* b, int& sa, int& sb)
{
    if (!a || !b)
        return false;
    sa = step_score[Weight(a->passOffenceRank - b->passDefenceRank)] +
         step_score[Weight(a->rushOffenceRank - b->rushDefenceRank)];
    sb = step_score[Weight(a->passDefenceRank - b->passOffenceRank)] +
         step_score[Weight(a->rushDefenceRank - b->rushOffenceRank)];
    return true;
}

int Season::SimulateGame(int8_t home, int8_t away, bool allowTie)
{
    int sa = 0;
    int sb = 0;
    if (!GetScoreWeights(home, away, sa, sb))
        return ScheduledGame::NOT_PLAYED;
    // With weights 17 and 20, r runs from 0 to 36: 0 to 16 is a home win and 17 to 36 an away win.
    // When ties are allowed, the two values at the border, 16 and 17, become a tie if a second
    // draw comes out even.
    const int r = std::rand() % (sa + sb);
    if (allowTie && (r == sa || r == sa - 1) && std::rand() % 2 == 0)
        return ScheduledGame::TIE;
    return r < sa ? home : away;
}

void Season::UpdateTeamsStanding(const ScheduledGame& game)
{
    if (!TeamStatInfos::Get(game.home) || !TeamStatInfos::Get(game.away))
        return;
    Standing& home = m_standings[game.home];
    Standing& away = m_standings[game.away];
    if (game.winner == ScheduledGame::TIE) {
        ++home.ties;
        ++away.ties;
    } else if (game.winner == game.home) {
        ++home.wins;
        ++away.losses;
    } else if (game.winner == game.away) {
        ++away.wins;
        ++home.losses;
    }
}

// A negative filter lets any team through. out receives pointers into m_standings, so callers can
// write ranks through them; entries past the returned count are left untouched.
int Season::PickOrder(Standing** out, int count, int conference, int division)
{
    // Picking the best remaining team again and again is a sort by the same
    // total order (the team id settles every tie).
    Standing* candidates[TEAM_COUNT];
    int n = 0;
    for (int t = 0; t < TEAM_COUNT; ++t) {
        if ((conference >= 0 && ConferenceOf(t) != conference) || (division >= 0 && DivisionOf(t) != division))
            continue;
        candidates[n++] = &m_standings[t];
    }
    std::sort(candidates, candidates + n, [](const Standing* a, const Standing* b) { return Beats(*a, *b); });
    n = std::min(n, count);
    std::copy(candidates, candidates + n, out);
    return n;
}

void Season::SortStanding(Standing** out, int count, int conference, int division)
{
    if (out && count > 0)
        PickOrder(out, std::min(count, TEAM_COUNT), conference, division);
}

void Season::UpdateSortedStanding()
{
    for (int c = 0; c < CONFERENCE_COUNT; ++c) {
        Standing** order = m_conferenceOrder[c];
        std::fill(order, order + CONFERENCE_SIZE, nullptr);
        const int n = PickOrder(order, CONFERENCE_SIZE, c, -1);
        for (int k = 0; k < n; ++k)
            order[k]->conferenceRank = static_cast<uint8_t>(k + 1);
        for (int d = 0; d < 4; ++d) {
            Standing** div = m_divisionOrder[c * 4 + d];
            std::fill(div, div + DIVISION_SIZE, nullptr);
            const int m = PickOrder(div, DIVISION_SIZE, c, c * 4 + d);
            for (int k = 0; k < m; ++k)
                div[k]->divisionRank = static_cast<uint8_t>(k + 1);
        }
    }
}

// In a week without a game the entry returned has -1 in both ids, so callers test IsValid as well
// as null.
ScheduledGame* Season::GetPlayerGameThisWeek()
{
    if (m_week == WEEK_COUNT)
        return m_playoff.GetPlayerGameThisRound();
    if (m_week < 0 || m_week > WEEK_COUNT || !TeamStatInfos::Get(m_userTeam))
        return nullptr;
    return &m_schedule[m_userTeam][m_week];
}

bool Season::SetGameParameters()
{
    if (m_week == WEEK_COUNT)
        return m_playoff.SetGameParameters();
    ScheduledGame* g = GetPlayerGameThisWeek();
    if (!g || !g->IsValid() || g->IsPlayed())
        return false;
    GameplayManager::GetInstance()->SetGameParameters(g->home, g->away, GameplayManager::STADIUM_RANDOM, m_userTeam,
                                                      GameplayManager::MODE_SEASON);
    return true;
}

int Season::GetPlayedGameWinner()
{
    const GameplayManager* gm = GameplayManager::GetInstance();
    const int32_t home = gm->m_sides[0].score;
    const int32_t away = gm->m_sides[1].score;
    if (home == away)
        return ScheduledGame::TIE;
    return gm->GetTeamID(home > away ? 0 : 1);
}

void Season::SetWinner(int row, int winner)
{
    ScheduledGame& g = m_schedule[row][m_week];
    g.winner = static_cast<int8_t>(winner);
    // Both copies of the game carry the result.
    if (TeamStatInfos::Get(g.home))
        m_schedule[g.home][m_week].winner = g.winner;
    if (TeamStatInfos::Get(g.away))
        m_schedule[g.away][m_week].winner = g.winner;
}

void Season::SetPlayedGameResult()
{
    if (m_week < 0 || m_week >= WEEK_COUNT || !TeamStatInfos::Get(m_userTeam))
        return;
    const ScheduledGame& g = m_schedule[m_userTeam][m_week];
    if (!g.IsValid() || g.IsPlayed())
        return;
    SetWinner(m_userTeam, GetPlayedGameWinner());
    // g refers to the schedule entry itself, so it already carries the winner SetWinner has just
    // stored; a copy taken earlier would still read as unplayed and count for nobody.
    UpdateTeamsStanding(g);
}

void Season::SimulateWeekGames()
{
    if (m_week < 0 || m_week >= WEEK_COUNT)
        return;
    for (int t = 0; t < TEAM_COUNT; ++t) {
        // For a game of teams 3 and 9, t = 3 plays it and SetWinner marks the entry in row 9 too,
        // so at t = 9 it counts as played and the standings are updated once.
        const ScheduledGame& g = m_schedule[t][m_week];
        if (!g.IsValid() || g.IsPlayed())
            continue;
        const int winner = SimulateGame(g.home, g.away, true);
        if (winner == ScheduledGame::NOT_PLAYED)
            continue;
        SetWinner(t, winner);
        UpdateTeamsStanding(g);
    }
}

void Season::SimulateWeek()
{
    if (m_week < 0 || m_week >= WEEK_COUNT)
        return;
    SimulateWeekGames();
    ++m_week;
}

int Season::ApplyMatchResult()
{
    if (m_week == WEEK_COUNT) {
        m_playoff.ApplyMatchResult();
        return SaveSeason();
    }
    if (m_week < 0 || m_week > WEEK_COUNT)
        return 0;
    // The user's result goes in before SimulateWeek, which would otherwise draw a random winner
    // for that game.
    SetPlayedGameResult();
    MergeGameStatsWithSeason(m_stats, GameplayManager::GetInstance()->m_pMatchStats->halves[0]);
    SimulateWeek();
    // Weeks without a game of the user's are played out at once, however many
    // follow each other.
    while (m_week < WEEK_COUNT) {
        const ScheduledGame* g = GetPlayerGameThisWeek();
        if (g && g->IsValid())
            break;
        SimulateWeek();
    }
    // Sorted before NewPlayoff is handed this season, so the orders and ranks it can read are
    // those after the last week.
    UpdateSortedStanding();
    if (m_week == WEEK_COUNT)
        m_playoff.NewPlayoff(m_userTeam, false, this);
    return SaveSeason();
}

void Season::MergeGameStatsWithSeason(PlayerStats* season, const MatchStatsHalf& match)
{
    MergeStats(season, match);
}

int Season::SaveSeason()
{
    // The service saves the season the match manager points to, not this object, so the two have
    // to be the same one for changes made here to reach the file.
    return SaveGame::Service()->SaveSeason();
}

int Season::LoadSeason()
{
    const int result = SaveGame::Service()->LoadSeason();
    UpdateSortedStanding();
    return result;
}
