/*
 * Keeps the running statistics of a roster and ranks them for display. Records stay in place in a
 * fixed array, and sorting only reorders a vector of pointers to them, so record i can still be
 * merged with entry i of a match. The comparators are plain functions that break ties by name
 * through a global team pointer, which SortPlayerStats sets just before it sorts. They first ask
 * HasFigures whether a record belongs in the table, then compare its figure.
 */
#include "PlayersStats.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "data/Structs.h"
#include "data/TeamStatInfo.h"

// Null until SortPlayerStats sets it; NameOf then yields the same text for each record, so a
// comparator called directly leaves equal figures tied.
const TeamStatInfo* s_SortedTeamStatInfo = nullptr;

namespace
{
// Never returns null, since strcmp needs two real strings.
const char* NameOf(const PlayerStats* s)
{
    const TeamStatInfo* team = s_SortedTeamStatInfo;
    if (!team || !team->roster || s->rosterIndex >= team->rosterCount)
        return "";
    const char* name = team->roster[s->rosterIndex].lastName;
    return name ? name : "";
}

//! A record's place in a table: whether it has figures there, and its figure.
struct Rank
{
    bool figures;
    float value;
};

// A record without a player has no figures, nor has one whose figure a
// damaged file made NaN, which keeps the ordering strict.
Rank RankOf(const PlayerStats* s, int32_t kind, float value)
{
    const bool figures =
        s->rosterIndex != PlayerStats::NO_PLAYER && PlayersStats::HasFigures(*s, kind) && !std::isnan(value);
    return {figures, figures ? value : 0.0f};
}

// The records with figures first, whatever their sign, by figure from the
// highest, equal figures by name; those without figures after them.
bool Ranks(Rank ra, Rank rb, const PlayerStats* a, const PlayerStats* b)
{
    if (ra.figures != rb.figures)
        return ra.figures;
    // Two records without figures must be equivalent: returning true both ways would break the
    // strict ordering std::sort relies on.
    if (!ra.figures)
        return false;
    if (ra.value == rb.value)
        return std::strcmp(NameOf(a), NameOf(b)) < 0;
    return ra.value > rb.value;
}

uint16_t Add16(uint16_t a, uint16_t b)
{
    // The operands are promoted to int, so the sum is exact before the cast wraps it: 65535 + 1
    // gives 0.
    return static_cast<uint16_t>(a + b);
}
} // namespace

bool ByPassingStats(const PlayerStats* a, const PlayerStats* b)
{
    constexpr int32_t kind = PlayersStats::SORT_PASSING;
    return Ranks(RankOf(a, kind, a->passingYards), RankOf(b, kind, b->passingYards), a, b);
}

bool ByRushingStats(const PlayerStats* a, const PlayerStats* b)
{
    constexpr int32_t kind = PlayersStats::SORT_RUSHING;
    return Ranks(RankOf(a, kind, a->rushingYards), RankOf(b, kind, b->rushingYards), a, b);
}

bool ByRecevingStats(const PlayerStats* a, const PlayerStats* b)
{
    constexpr int32_t kind = PlayersStats::SORT_RECEIVING;
    return Ranks(RankOf(a, kind, a->receivingYards), RankOf(b, kind, b->receivingYards), a, b);
}

bool ByDefenseStats(const PlayerStats* a, const PlayerStats* b)
{
    constexpr int32_t kind = PlayersStats::SORT_DEFENCE;
    return Ranks(RankOf(a, kind, static_cast<float>(a->tackles)), RankOf(b, kind, static_cast<float>(b->tackles)), a,
                 b);
}

bool PlayersStats::HasFigures(const PlayerStats& s, int32_t kind)
{
    switch (kind) {
    case SORT_PASSING:
        // Yards are not asked about: a passer who was only sacked has negative yards but no
        // passing figures.
        return s.passAttempts > 0 || s.passingTouchdowns > 0 || s.interceptionsThrown > 0;
    case SORT_RUSHING:
        // A runner who only lost ground still counts through his attempts.
        return s.rushingYards > 0 || s.rushingAttempts > 0 || s.rushingTouchdowns > 0;
    case SORT_RECEIVING:
        return s.receivingYards > 0 || s.receptions > 0 || s.receivingTouchdowns > 0;
    default:
        return s.tackles > 0 || s.sacks > 0 || s.interceptions > 0 || s.defensiveTouchdowns > 0;
    }
}

PlayersStats::PlayersStats()
{
    ResetView();
}

PlayersStats::PlayersStats(const PlayersStats& other) : m_userTeam(other.m_userTeam)
{
    // Only the records are copied; the other object's pointers lead into its own array, so the
    // view is built anew.
    std::copy(other.m_stats, other.m_stats + PLAYER_COUNT, m_stats);
    ResetView();
}

PlayersStats& PlayersStats::operator=(const PlayersStats& other)
{
    if (this != &other) {
        m_userTeam = other.m_userTeam;
        std::copy(other.m_stats, other.m_stats + PLAYER_COUNT, m_stats);
        ResetView();
    }
    return *this;
}

void PlayersStats::ResetView()
{
    // Overwrites every pointer, which also undoes an earlier sort.
    m_sorted.resize(PLAYER_COUNT);
    for (int i = 0; i < PLAYER_COUNT; ++i)
        m_sorted[i] = &m_stats[i];
}

void PlayersStats::SortPlayerStats(int32_t kind)
{
    bool (*by)(const PlayerStats*, const PlayerStats*) = nullptr;
    switch (kind) {
    case SORT_PASSING:
        by = ByPassingStats;
        break;
    case SORT_RUSHING:
        by = ByRushingStats;
        break;
    case SORT_RECEIVING:
        by = ByRecevingStats;
        break;
    case SORT_DEFENCE:
        by = ByDefenseStats;
        break;
    default:
        return;
    }
    // Set before sorting, as the comparators have no other way to the names. Players without
    // figures compare as equal, and std::sort leaves their mutual order open.
    s_SortedTeamStatInfo = TeamStatInfos::Get(m_userTeam);
    std::sort(m_sorted.begin(), m_sorted.end(), by);
}

void PlayersStats::ResetPlayerStats()
{
    const TeamStatInfo* team = TeamStatInfos::Get(m_userTeam);
    const int count = team ? team->rosterCount : 0;
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        m_stats[i] = PlayerStats();
        // Without a team the count is 0 and every record gets NO_PLAYER; with 53 players, records
        // 0-52 are named and 53-59 are not.
        m_stats[i].rosterIndex = i < count ? static_cast<uint8_t>(i) : PlayerStats::NO_PLAYER;
    }
}

void PlayersStats::MergeStats(PlayerStats* into, const MatchStatsHalf& match)
{
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        PlayerStats& s = into[i];
        const PlayerStats& m = match.players[i];
        // Records are matched by position, not by roster index. Yards of 180 with 12 lost to sacks
        // add 192.
        s.passingYards += m.passingYards + match.sackYards[i];
        s.passAttempts = Add16(s.passAttempts, m.passAttempts);
        s.completions = Add16(s.completions, m.completions);
        s.passingTouchdowns = Add16(s.passingTouchdowns, m.passingTouchdowns);
        s.interceptionsThrown = Add16(s.interceptionsThrown, m.interceptionsThrown);
        s.rushingYards += m.rushingYards;
        s.rushingAttempts = Add16(s.rushingAttempts, m.rushingAttempts);
        s.rushingTouchdowns = Add16(s.rushingTouchdowns, m.rushingTouchdowns);
        s.receivingYards += m.receivingYards;
        s.receptions = Add16(s.receptions, m.receptions);
        s.receivingTouchdowns = Add16(s.receivingTouchdowns, m.receivingTouchdowns);
        s.tackles = Add16(s.tackles, m.tackles);
        s.sacks = Add16(s.sacks, m.sacks);
        s.interceptions = Add16(s.interceptions, m.interceptions);
        s.defensiveTouchdowns = Add16(s.defensiveTouchdowns, m.defensiveTouchdowns);
    }
}
