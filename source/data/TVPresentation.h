#ifndef QBX_TV_PRESENTATION_H_INCLUDED
#define QBX_TV_PRESENTATION_H_INCLUDED

#include <cstdint>

namespace Structs
{
class Player;
}

//! Eight roster indexes of a team, the players its TV presentation picks from.
struct TVPresInfo
{
    int32_t roster[8];
};

//! The TV presentation's tables: the four cards the match shows of the
//! user's team before its first snap on either side, and the players they
//! pick. The play screen builds the cards from them; the table check holds
//! the rosters to them.
namespace TVPresentation
{
//! The cards of a presentation, on either side.
constexpr int32_t CARDS = 4;
//! One row per row of the league team table, by the same index.
constexpr int32_t ROWS = 32;
extern const TVPresInfo Rows[ROWS];

//! The roles card 0 to 3 looks for, in priority order, when the user
//! attacks or defends; count gets their number (0 for another card).
const int32_t* CardRoles(bool attacks, int32_t card, int32_t& count);

//! The roster record of the first role of roles that one of the row's
//! players has, or null. The roster has rosterSize records.
const Structs::Player* GetPlayerOfRole(const TVPresInfo& row, const int32_t* roles, int32_t count,
                                       const Structs::Player* roster, int32_t rosterSize);
} // namespace TVPresentation

#endif
