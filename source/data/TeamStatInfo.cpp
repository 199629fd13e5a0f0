/*
 * Builds the constant team table at compile time from the rows below, the roster arrays and the
 * included name list, and hands out rows by team id. Rosters and names are joined by the two-digit
 * number in each row, while Get goes by the row's position alone. The two must therefore stay
 * equal.
 */
#include "TeamStatInfo.h"

#include "Arrays.h"

namespace
{
struct TeamName
{
    const char* location;
    const char* shortName;
};

// The names of the table description's team lines (data/tables/tables.txt),
// in team order, as the build writes them: the only list of them.
constexpr TeamName s_names[] = {
#include "TeamNames.inc"
};
// Checks the number of names only; their order has to match the team ids, since a name is found by
// position.
static_assert(sizeof s_names / sizeof s_names[0] == TeamStatInfos::COUNT,
              "the table description names every team of the team table");

// Turns the two digits of a row number into an index: "17" gives 1 * 10 + 7 = 17. The macro passes
// text because 08 and 09, needed as tokens to form the roster names, are not valid integer
// literals.
constexpr int row(const char* digits)
{
    return (digits[0] - '0') * 10 + (digits[1] - '0');
}

// The coaching columns are the league's; the ranks and ratings are this build's
// own data set.
#define QBX_TEAM(nn, div, off, def, variant, base, r0, r1, r2, r3, offRating, defRating)                               \
    {                                                                                                                  \
        div, Arrays::RosterTeam##nn::members, static_cast<int16_t>(Arrays::RosterTeam##nn::COUNT), off, def, variant,  \
            base, r0, r1, r2, r3, offRating, defRating, s_names[row(#nn)].location, s_names[row(#nn)].shortName        \
    }

// Values go into TeamStatInfo in field order, so a new field must be added to the macro at the
// same place. In row 24 the division value 6 is conference 1, division 2 (1 * 4 + 2), followed by
// offence style 0 and defence style 0.
const TeamStatInfo s_rows[TeamStatInfos::COUNT] = {
    QBX_TEAM(00, 0, 2, 1, 0, 1, 1, 1, 1, 4, 60, 60),     QBX_TEAM(01, 0, 0, 1, 0, 1, 8, 12, 14, 9, 63, 67),
    QBX_TEAM(02, 0, 0, 0, 1, 0, 15, 23, 27, 14, 66, 74), QBX_TEAM(03, 0, 1, 1, 1, 1, 22, 2, 8, 19, 69, 81),
    QBX_TEAM(04, 1, 0, 0, 2, 1, 29, 13, 21, 24, 72, 88), QBX_TEAM(05, 1, 0, 0, 1, 1, 4, 24, 2, 29, 75, 60),
    QBX_TEAM(06, 1, 2, 2, 0, 1, 11, 3, 15, 2, 78, 67),   QBX_TEAM(07, 1, 0, 2, 1, 1, 18, 14, 28, 7, 81, 74),
    QBX_TEAM(08, 2, 1, 0, 2, 1, 25, 25, 9, 12, 84, 81),  QBX_TEAM(09, 2, 2, 1, 1, 0, 32, 4, 22, 17, 87, 88),
    QBX_TEAM(10, 2, 1, 1, 0, 1, 7, 15, 3, 22, 90, 60),   QBX_TEAM(11, 2, 1, 0, 2, 0, 14, 26, 16, 27, 93, 67),
    QBX_TEAM(12, 3, 1, 1, 2, 1, 21, 5, 29, 32, 61, 74),  QBX_TEAM(13, 3, 2, 1, 2, 1, 28, 16, 10, 5, 64, 81),
    QBX_TEAM(14, 3, 1, 1, 2, 1, 3, 27, 23, 10, 67, 88),  QBX_TEAM(15, 3, 1, 1, 0, 1, 10, 6, 4, 15, 70, 60),
    QBX_TEAM(16, 4, 1, 1, 0, 0, 17, 17, 17, 20, 73, 67), QBX_TEAM(17, 4, 0, 0, 2, 1, 24, 28, 30, 25, 76, 74),
    QBX_TEAM(18, 4, 2, 1, 1, 0, 31, 7, 11, 30, 79, 81),  QBX_TEAM(19, 4, 2, 2, 0, 1, 6, 18, 24, 3, 82, 88),
    QBX_TEAM(20, 5, 0, 0, 1, 1, 13, 29, 5, 8, 85, 60),   QBX_TEAM(21, 5, 0, 0, 1, 0, 20, 8, 18, 13, 88, 67),
    QBX_TEAM(22, 5, 1, 1, 1, 1, 27, 19, 31, 18, 91, 74), QBX_TEAM(23, 5, 1, 0, 1, 1, 2, 30, 12, 23, 94, 81),
    QBX_TEAM(24, 6, 0, 0, 0, 0, 9, 9, 25, 28, 62, 88),   QBX_TEAM(25, 6, 1, 1, 2, 0, 16, 20, 6, 1, 65, 60),
    QBX_TEAM(26, 6, 0, 0, 1, 1, 23, 31, 19, 6, 68, 67),  QBX_TEAM(27, 6, 1, 1, 1, 1, 30, 10, 32, 11, 71, 74),
    QBX_TEAM(28, 7, 0, 1, 1, 1, 5, 21, 13, 16, 74, 81),  QBX_TEAM(29, 7, 1, 2, 0, 1, 12, 32, 26, 21, 77, 88),
    QBX_TEAM(30, 7, 0, 2, 2, 1, 19, 11, 7, 26, 80, 60),  QBX_TEAM(31, 7, 0, 0, 2, 1, 26, 22, 20, 31, 83, 67),
};
} // namespace

#undef QBX_TEAM

namespace TeamStatInfos
{
const TeamStatInfo* Get(int team)
{
    if (team < 0 || team >= COUNT)
        return nullptr;
    return &s_rows[team];
}
} // namespace TeamStatInfos
