#ifndef QBX_SETUP_DUMP_H_INCLUDED
#define QBX_SETUP_DUMP_H_INCLUDED

#include <string>

class Team;

//! A text account of a team's play set-up, one line per play-list slot:
//! role, post rank, snap position, gathering point and position, assignment,
//! receiver class, pass target and the command stack from front to back.
std::string DumpTeamSetup(const Team& team);

#endif
