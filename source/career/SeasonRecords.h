#ifndef QBX_SEASON_RECORDS_H_INCLUDED
#define QBX_SEASON_RECORDS_H_INCLUDED

#include <cstdint>

//! One team's line of the standings (6 bytes in files).
struct Standing
{
    int8_t teamId = 0;
    int8_t wins = 0;
    int8_t losses = 0;
    int8_t ties = 0;
    //! 1 to 16 within the conference, 1 to 4 within the division.
    uint8_t conferenceRank = 0;
    uint8_t divisionRank = 0;

    static constexpr uint32_t FILE_SIZE = 6;
};

//! One game of the schedule or of the bracket (7 bytes in files).
struct ScheduledGame
{
    //! Winner markers.
    static constexpr int8_t NOT_PLAYED = -1;
    static constexpr int8_t TIE = -2;

    //! -1 in both ids for a week without a game.
    int8_t home = -1;
    int8_t away = -1;
    //! NOT_PLAYED, TIE or the winner's team id.
    int8_t winner = NOT_PLAYED;
    //! The date bytes of the schedule tables, kept as they were copied.
    uint8_t month = 0;
    uint8_t day = 0;
    uint8_t weekday = 0;
    uint8_t extra = 0;

    bool IsValid() const { return home >= 0 && away >= 0; }
    bool IsPlayed() const { return winner != NOT_PLAYED; }
    bool Involves(int team) const { return team >= 0 && (home == team || away == team); }

    static constexpr uint32_t FILE_SIZE = 7;
};

static_assert(sizeof(Standing) == Standing::FILE_SIZE, "a standing is six bytes");
static_assert(sizeof(ScheduledGame) == ScheduledGame::FILE_SIZE, "a scheduled game is seven bytes");

#endif
