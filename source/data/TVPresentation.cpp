/*
 * Picks the roster players for a team's presentation cards. CardRoles turns a card number and a
 * side into a role list, and GetPlayerOfRole looks for the first of those roles among the eight
 * roster indexes of a row. The count links the two: it says how many entries of the three-wide
 * role arrays are valid.
 */
#include "TVPresentation.h"

#include "Structs.h"

namespace TVPresentation
{

const TVPresInfo Rows[ROWS] = {
    {{1, 5, 10, 20, 24, 34, 36, 39}},  {{3, 16, 27, 33, 13, 40, 44, 31}}, {{1, 12, 14, 26, 30, 32, 40, 43}},
    {{1, 6, 13, 24, 27, 37, 39, 40}},  {{2, 12, 23, 26, 28, 35, 37, 39}}, {{1, 7, 14, 16, 26, 29, 40, 43}},
    {{3, 15, 25, 28, 30, 40, 43, 45}}, {{2, 7, 12, 14, 25, 30, 41, 43}},  {{2, 5, 8, 10, 24, 31, 38, 41}},
    {{2, 16, 19, 32, 35, 36, 42, 45}}, {{2, 9, 19, 31, 36, 48, 50, 52}},  {{1, 16, 20, 31, 34, 42, 44, 45}},
    {{2, 11, 13, 26, 29, 33, 42, 44}}, {{2, 15, 27, 30, 32, 42, 44, 46}}, {{1, 6, 11, 13, 29, 36, 41, 44}},
    {{2, 6, 40, 12, 30, 36, 42, 43}},  {{2, 14, 28, 31, 34, 38, 40, 42}}, {{1, 5, 10, 11, 21, 23, 35, 37}},
    {{3, 8, 13, 15, 28, 33, 47, 50}},  {{1, 6, 13, 26, 30, 40, 43, 46}},  {{1, 11, 22, 26, 29, 39, 41, 43}},
    {{1, 6, 11, 20, 24, 35, 37, 38}},  {{1, 6, 12, 14, 26, 30, 44, 46}},  {{2, 15, 26, 28, 31, 40, 42, 43}},
    {{1, 5, 10, 20, 25, 35, 37, 39}},  {{1, 5, 7, 10, 24, 28, 33, 36}},   {{2, 12, 23, 29, 32, 40, 41, 43}},
    {{2, 13, 15, 19, 26, 29, 40, 42}}, {{2, 10, 12, 8, 22, 25, 36, 38}},  {{1, 13, 23, 26, 37, 39, 43, 4}},
    {{2, 12, 26, 29, 32, 35, 38, 39}}, {{1, 4, 12, 22, 25, 33, 35, 37}},
};

namespace
{
// The roles of the four cards, in priority order, when the user attacks and when he defends.
const int32_t OFFENCE_ROLES[CARDS][3] = {{5}, {7}, {4}, {0}};
// Unfilled role entries are 0, and 0 is itself a role that card 3 asks for, so a count above the
// listed roles would pick a wrong player.
const int32_t OFFENCE_COUNTS[CARDS] = {1, 1, 1, 1};
const int32_t DEFENCE_ROLES[CARDS][3] = {{11, 10, 9}, {13, 14, 12}, {8}, {15, 16}};
const int32_t DEFENCE_COUNTS[CARDS] = {3, 3, 1, 2};
} // namespace

const int32_t* CardRoles(bool attacks, int32_t card, int32_t& count)
{
    // A count of 0 keeps GetPlayerOfRole from reading the null list.
    if (card < 0 || card >= CARDS) {
        count = 0;
        return nullptr;
    }
    count = attacks ? OFFENCE_COUNTS[card] : DEFENCE_COUNTS[card];
    return attacks ? OFFENCE_ROLES[card] : DEFENCE_ROLES[card];
}

const Structs::Player* GetPlayerOfRole(const TVPresInfo& row, const int32_t* roles, int32_t count,
                                       const Structs::Player* roster, int32_t rosterSize)
{
    if (!roster)
        return nullptr;
    // Roles form the outer loop, so priority beats place in the row: for 11, 10, 9 a role 11
    // player in the last entry wins over a role 10 player in the first.
    for (int32_t r = 0; r < count; ++r) {
        for (int32_t index : row.roster) {
            if (index >= 0 && index < rosterSize && roster[index].role == roles[r])
                return &roster[index];
        }
    }
    return nullptr;
}

} // namespace TVPresentation
