#ifndef QBXDATA_TABLE_CHECK_H_INCLUDED
#define QBXDATA_TABLE_CHECK_H_INCLUDED

#include <string>
#include <vector>

namespace qbxdata
{

//! Reads the seven table files of the folder the way the game reads them and
//! checks them against the rules the game relies on: every table of the size
//! built into the game and the files neither short nor long; 11 posts per
//! formation and as many play calls in every post; every stored formation,
//! play, match and team index inside its table; roles below 23; rosters below
//! the 60 places of a player pool and able to fill every formation without a
//! random restart of the substitution chain; at most six players a role;
//! every team with players of its own (no two sharing more than half of them)
//! and a player for each card of its TV presentation among the roster indexes
//! the presentation reads; kick accuracy of kickers and punters below 100;
//! every player's card (the ratings the player page shows for his role) of
//! more than one value, its mean rounded his overall; at
//! most one game per team and week; each team meeting the rivals of its
//! division (the team table's) twice, once at each home, and any other team
//! once at most. One line per fault, naming the file and the record; empty
//! when all is sound.
std::vector<std::string> checkTables(const std::string& folder);

} // namespace qbxdata

#endif
