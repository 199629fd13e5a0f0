/*
 * Binds each team index to the static player table of its roster and finds the entry for a given
 * team. An entry carries the table's storage with its read and finalize functions, so a caller can
 * handle rosters without naming their types. A separate helper logs a record count that differs
 * from the built-in one.
 */
#include "Arrays.h"

#include <cstdio>

#include "app/Logs.h"

namespace Arrays
{

void warnCount(const char* table, uint32_t found, uint32_t expected)
{
    char text[160];
    // The casts match %u, since uint32_t need not be unsigned int.
    std::snprintf(text, sizeof text, "[PyData Arrays] : %s holds %u records instead of %u", table,
                  static_cast<unsigned>(found), static_cast<unsigned>(expected));
    Logs::warning(text);
}

// The team is given twice because nn only forms names: 08 can be pasted into RosterTeam08 but is
// not a valid number.
#define QBX_ROSTER(team, nn)                                                                                           \
    {                                                                                                                  \
        team, RosterTeam##nn::NAME, RosterTeam##nn::COUNT, RosterTeam##nn::members, &RosterTeam##nn::read,             \
            &RosterTeam##nn::finalize                                                                                  \
    }

constexpr Roster RostersInFileOrder[TEAM_COUNT] = {
    QBX_ROSTER(5, 05),  QBX_ROSTER(6, 06),  QBX_ROSTER(3, 03),  QBX_ROSTER(9, 09),  QBX_ROSTER(7, 07),
    QBX_ROSTER(29, 29), QBX_ROSTER(0, 00),  QBX_ROSTER(25, 25), QBX_ROSTER(15, 15), QBX_ROSTER(13, 13),
    QBX_ROSTER(8, 08),  QBX_ROSTER(16, 16), QBX_ROSTER(23, 23), QBX_ROSTER(1, 01),  QBX_ROSTER(20, 20),
    QBX_ROSTER(14, 14), QBX_ROSTER(21, 21), QBX_ROSTER(10, 10), QBX_ROSTER(11, 11), QBX_ROSTER(4, 04),
    QBX_ROSTER(18, 18), QBX_ROSTER(22, 22), QBX_ROSTER(28, 28), QBX_ROSTER(2, 02),  QBX_ROSTER(31, 31),
    QBX_ROSTER(19, 19), QBX_ROSTER(27, 27), QBX_ROSTER(24, 24), QBX_ROSTER(12, 12), QBX_ROSTER(30, 30),
    QBX_ROSTER(17, 17), QBX_ROSTER(26, 26),
};

#undef QBX_ROSTER

namespace
{
constexpr uint32_t playerCount()
{
    uint32_t n = 0;
    for (const Roster& r : RostersInFileOrder)
        n += r.count;
    return n;
}
// A row left out of the array would be zero-filled and lower the sum, which stops the build here.
static_assert(playerCount() == 1502, "the rosters hold 1502 players together");
} // namespace

const Roster* FindRoster(int team)
{
    // Searches by team because positions differ: team 0 stands at position 6.
    for (const Roster& r : RostersInFileOrder)
        if (r.team == team)
            return &r;
    return nullptr;
}

} // namespace Arrays
