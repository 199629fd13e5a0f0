#include "PlayersStats.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "data/Structs.h"
#include "data/TeamStatInfo.h"

const TeamStatInfo* s_SortedTeamStatInfo = nullptr;

namespace
{
// Ranking value of a player without figures (and of an empty record).
constexpr float NO_FIGURES = -1.0f;

const char* NameOf(const PlayerStats* s)
{
    const TeamStatInfo* team = s_SortedTeamStatInfo;
    if (!team || !team->roster || s->rosterIndex >= team->rosterCount)
        return "";
    const char* name = team->roster[s->rosterIndex].lastName;
    return name ? name : "";
}

// A NaN from a damaged record ranks as "no figures", keeping the ordering strict.
float Checked(const PlayerStats* s, float value, bool noFigures)
{
    if (s->rosterIndex == PlayerStats::NO_PLAYER || noFigures || std::isnan(value))
        return NO_FIGURES;
    return value;
}

float PassingValue(const PlayerStats* s)
{
    return Checked(s, s->passingYards,
                   s->passAttempts == 0 && s->passingTouchdowns == 0 && s->interceptionsThrown == 0);
}

float RushingValue(const PlayerStats* s)
{
    return Checked(s, s->rushingYards, s->rushingYards <= 0 && s->rushingAttempts == 0 && s->rushingTouchdowns == 0);
}

float ReceivingValue(const PlayerStats* s)
{
    return Checked(s, s->receivingYards, s->receivingYards <= 0 && s->receptions == 0 && s->receivingTouchdowns == 0);
}

float DefenceValue(const PlayerStats* s)
{
    return Checked(s, static_cast<float>(s->tackles),
                   s->tackles == 0 && s->sacks == 0 && s->interceptions == 0 && s->defensiveTouchdowns == 0);
}

bool Ranks(float va, float vb, const PlayerStats* a, const PlayerStats* b)
{
    if (va == vb && va != NO_FIGURES)
        return std::strcmp(NameOf(a), NameOf(b)) < 0;
    return va > vb;
}

uint16_t Add16(uint16_t a, uint16_t b)
{
    return static_cast<uint16_t>(a + b);
}
} // namespace

bool ByPassingStats(const PlayerStats* a, const PlayerStats* b)
{
    return Ranks(PassingValue(a), PassingValue(b), a, b);
}

bool ByRushingStats(const PlayerStats* a, const PlayerStats* b)
{
    return Ranks(RushingValue(a), RushingValue(b), a, b);
}

bool ByRecevingStats(const PlayerStats* a, const PlayerStats* b)
{
    return Ranks(ReceivingValue(a), ReceivingValue(b), a, b);
}

bool ByDefenseStats(const PlayerStats* a, const PlayerStats* b)
{
    return Ranks(DefenceValue(a), DefenceValue(b), a, b);
}

PlayersStats::PlayersStats()
{
    ResetView();
}

PlayersStats::PlayersStats(const PlayersStats& other) : m_userTeam(other.m_userTeam)
{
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
    s_SortedTeamStatInfo = TeamStatInfos::Get(m_userTeam);
    std::sort(m_sorted.begin(), m_sorted.end(), by);
}

void PlayersStats::ResetPlayerStats()
{
    const TeamStatInfo* team = TeamStatInfos::Get(m_userTeam);
    const int count = team ? team->rosterCount : 0;
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        m_stats[i] = PlayerStats();
        m_stats[i].rosterIndex = i < count ? static_cast<uint8_t>(i) : PlayerStats::NO_PLAYER;
    }
}

void PlayersStats::MergeStats(PlayerStats* into, const PlayerStats* match)
{
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        PlayerStats& s = into[i];
        const PlayerStats& m = match[i];
        s.passingYards += m.passingYards;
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
