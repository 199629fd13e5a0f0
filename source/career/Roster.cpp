/*
 * Reads and changes the depth chart stored in the league's team rosters, and maps player roles to
 * texts and abbreviations to roles. The depth chart functions reach the players through RosterOf
 * and work on the shared records directly, so a change is seen wherever those records are used.
 * The role functions go in two steps: role to string id, then id to text through the chosen string
 * manager.
 */
#include "Roster.h"

#include <cstdio>
#include <algorithm>
#include <cstring>

#include "app/Application.h"
#include "data/DataFiles.h"
#include "data/StringManager.h"
#include "data/Structs.h"
#include "data/TeamStatInfo.h"

StringManager* Roster::s_pStrings = nullptr;

namespace
{
// A text's id is its base plus the role: role 5 has the name 4101 and the description 4132. Role 3
// breaks the pattern and has ids of its own.
constexpr int32_t ROLE_NAME_BASE = 4096;
constexpr int32_t ROLE_DESC_BASE = 4127;
constexpr int32_t ROLE_CENTER = 3;
constexpr int32_t CENTER_NAME = 4119;
constexpr int32_t CENTER_DESC = 4150;
constexpr int32_t NO_ROLE = 21;

// Short texts that differ from the name, roles 7 and 9 to 14.
constexpr struct
{
    int role;
    int32_t id;
} SHORT_TEXTS[] = {{7, 4126}, {9, 4121}, {10, 4124}, {11, 4120}, {12, 4122}, {13, 4123}, {14, 4125}};

// In the order the abbreviations are tried.
constexpr struct
{
    const char* text;
    int role;
} ABBREVIATIONS[] = {{"C", 3},   {"CB", 8},    {"DL", 11},  {"FB", 6}, {"FS", 15}, {"H", 22}, {"K", 17},  {"KR", 19},
                     {"LE", 9},  {"LOLB", 12}, {"MLB", 13}, {"OG", 2}, {"OT", 1},  {"P", 18}, {"PR", 20}, {"QB", 5},
                     {"RE", 10}, {"ROLB", 14}, {"SS", 16},  {"TB", 7}, {"TE", 4},  {"WR", 0}};

bool ValidRole(int role)
{
    return role >= 0 && role < Roster::ROLE_COUNT && role != NO_ROLE;
}

// The team's roster and its count; an unknown team has an empty roster.
Structs::Player* RosterOf(int team, int& count)
{
    const TeamStatInfo* info = TeamStatInfos::Get(team);
    // The count is set to 0 whenever null is returned, so callers can loop up to it without
    // testing the pointer.
    count = info && info->roster && info->rosterCount > 0 ? info->rosterCount : 0;
    return count > 0 ? info->roster : nullptr;
}

const char* TextOf(int32_t id, StringManager* strings)
{
    if (id < 0)
        return nullptr;
    // The manager set with SetStringManager has priority; the application's is the fallback, and
    // null comes back if there is neither.
    if (!strings)
        strings = Application::GetInstance()->m_stringManager;
    return strings ? strings->getString(id) : nullptr;
}
} // namespace

void Roster::Reorder(std::vector<int> order, int team)
{
    int count = 0;
    Structs::Player* roster = RosterOf(team, count);
    const std::size_t n = std::min(order.size(), static_cast<std::size_t>(count));
    // The index is the record and the value its new priority: {2, 0, 1} gives record 0 priority 2,
    // record 1 priority 0 and record 2 priority 1. Records beyond the list keep theirs.
    for (std::size_t k = 0; k < n; ++k)
        roster[k].rosterOrder = static_cast<int8_t>(order[k]);
}

void Roster::Swap(std::vector<int> order, int team, int i, int j)
{
    if (i == j || i < 0 || j < 0 || static_cast<std::size_t>(i) >= order.size() ||
        static_cast<std::size_t>(j) >= order.size())
        return;
    // The list entries are priorities to look up, not record indices. Both players are found
    // before anything changes, so a failed lookup leaves the chart as it was.
    Structs::Player* a = FindRosterWithPriority(team, order[i]);
    Structs::Player* b = FindRosterWithPriority(team, order[j]);
    if (!a || !b)
        return;
    std::swap(a->rosterOrder, b->rosterOrder);
}

Structs::Player* Roster::FindRosterWithPriority(int team, int priority)
{
    int count = 0;
    Structs::Player* roster = RosterOf(team, count);
    // If two records share a priority, the earlier one is returned.
    for (int k = 0; k < count; ++k)
        if (roster[k].rosterOrder == priority)
            return &roster[k];
    return nullptr;
}

char* Roster::FixRosterFilename(char* text)
{
    return DataFiles::FixPlayerFileName(text);
}

void Roster::Print(int team, int, int last)
{
    int count = 0;
    const Structs::Player* roster = RosterOf(team, count);
    // The last index is included: 3 prints up to four records, and a negative value prints none.
    for (int k = 0; k <= last && k < count; ++k) {
        const Structs::Player& p = roster[k];
        std::printf("%d - %s %s %d\n", p.rosterOrder, p.firstName ? p.firstName : "", p.lastName ? p.lastName : "",
                    p.number);
    }
}

int32_t Roster::Role2StrId(int role)
{
    if (!ValidRole(role))
        return -1;
    return role == ROLE_CENTER ? CENTER_NAME : ROLE_NAME_BASE + role;
}

int32_t Roster::Role2StrDescId(int role)
{
    if (!ValidRole(role))
        return -1;
    return role == ROLE_CENTER ? CENTER_DESC : ROLE_DESC_BASE + role;
}

int32_t Roster::Role2ShortStrId(int role)
{
    // Roles without a special short text fall back to the name. Role 9 gives 4121 here but 4105 as
    // its name, and an invalid role still ends as -1.
    for (const auto& s : SHORT_TEXTS)
        if (s.role == role)
            return s.id;
    return Role2StrId(role);
}

const char* Roster::Role2Str(int role)
{
    return TextOf(Role2StrId(role), s_pStrings);
}

const char* Roster::Role2StrDesc(int role)
{
    return TextOf(Role2StrDescId(role), s_pStrings);
}

const char* Roster::Role2ShortStr(int role)
{
    return TextOf(Role2ShortStrId(role), s_pStrings);
}

int Roster::Str2Role(const char* text)
{
    if (!text)
        return -1;
    // The whole text is compared, so "C" does not catch "CB".
    for (const auto& a : ABBREVIATIONS)
        if (std::strcmp(text, a.text) == 0)
            return a.role;
    return -1;
}
