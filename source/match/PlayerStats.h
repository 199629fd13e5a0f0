#ifndef QBX_PLAYER_STATS_H_INCLUDED
#define QBX_PLAYER_STATS_H_INCLUDED

#include <cstdint>

//! The statistics of one roster player in one match, season or playoff. In
//! files it is a 40-byte little-endian record written field by field.
struct PlayerStats
{
    //! Roster index of the player in his team's roster; NO_PLAYER for none.
    uint8_t rosterIndex = 0;
    float passingYards = 0;
    uint16_t passAttempts = 0;
    uint16_t completions = 0;
    uint16_t passingTouchdowns = 0;
    uint16_t interceptionsThrown = 0;
    float rushingYards = 0;
    uint16_t rushingAttempts = 0;
    uint16_t rushingTouchdowns = 0;
    float receivingYards = 0;
    uint16_t receptions = 0;
    uint16_t receivingTouchdowns = 0;
    uint16_t tackles = 0;
    uint16_t sacks = 0;
    uint16_t interceptions = 0;
    uint16_t defensiveTouchdowns = 0;

    static constexpr uint8_t NO_PLAYER = 255;
    static constexpr uint32_t FILE_SIZE = 40;
};

//! One side's half of the match statistics block: one record per pool entry,
//! a spare word and the side's possession time.
struct MatchStatsHalf
{
    static constexpr int PLAYER_COUNT = 60;
    PlayerStats players[PLAYER_COUNT];
    int32_t spare = 0;
    int32_t possessionTime = 0;
    //! The yards each record's passer lost to sacks in this match. His
    //! passing yards above count them off, so that the team's passing figure
    //! (their sum) carries them; his own season and playoff records count his
    //! passes only and take them back. A save keeps them, in whole yards, in
    //! the bytes the record's layout leaves after its roster index.
    float sackYards[PLAYER_COUNT] = {};

    static constexpr uint32_t FILE_SIZE = PLAYER_COUNT * PlayerStats::FILE_SIZE + 8;
};

//! The match statistics block: the user's team's half first, the computer's second.
struct MatchStats
{
    MatchStatsHalf halves[2];

    static constexpr uint32_t FILE_SIZE = 2 * MatchStatsHalf::FILE_SIZE;
};

static_assert(MatchStats::FILE_SIZE == 4816, "the block keeps its file size");

#endif
