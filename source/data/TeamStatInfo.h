#ifndef QBX_TEAM_STAT_INFO_H_INCLUDED
#define QBX_TEAM_STAT_INFO_H_INCLUDED

#include <cstdint>

namespace Structs
{
class Player;
}

//! One row of the league team table: the roster, the coach's styles, the
//! league ranks and the names. Read-only; one row per team id 0 to 31.
struct TeamStatInfo
{
    //! Conference times 4 plus division (division in bits 0 and 1, conference in bit 2).
    uint8_t division;
    Structs::Player* roster;
    int16_t rosterCount;
    //! 0 heavy run, 1 balanced, 2 heavy pass.
    uint8_t offenceStyle;
    //! 0 blitz, 1 balanced, 2 cover.
    uint8_t defenceStyle;
    //! 0 to 2.
    uint8_t defenceVariant;
    //! 1 or 0.
    uint8_t baseDefence;
    //! League ranks 1 to 32: passing offence, rushing offence, passing defence, rushing defence.
    uint8_t passOffenceRank;
    uint8_t rushOffenceRank;
    uint8_t passDefenceRank;
    uint8_t rushDefenceRank;
    uint8_t offenceRating;
    uint8_t defenceRating;
    const char* location;
    //! The short lower-case name: display, texture base name and file-name key.
    const char* shortName;
};

namespace TeamStatInfos
{
constexpr int COUNT = 32;
//! The row of a team id, or null outside 0 to 31.
const TeamStatInfo* Get(int team);
} // namespace TeamStatInfos

#endif
