#ifndef QBX_PLAYERS_STATS_H_INCLUDED
#define QBX_PLAYERS_STATS_H_INCLUDED

#include <cstdint>
#include <vector>

#include "PlayerStats.h"

struct TeamStatInfo;

//! The team whose players the comparators are ranking; they read the names
//! through its roster.
extern const TeamStatInfo* s_SortedTeamStatInfo;

//! True when the first record ranks before the second: the players with
//! figures first, higher figures (negative ones too) before lower, equal
//! figures by name; players without figures last.
bool ByPassingStats(const PlayerStats* a, const PlayerStats* b);
bool ByRushingStats(const PlayerStats* a, const PlayerStats* b);
bool ByRecevingStats(const PlayerStats* a, const PlayerStats* b);
bool ByDefenseStats(const PlayerStats* a, const PlayerStats* b);

//! The season's or the playoff's statistics of the user's roster, with the
//! sorted view the statistics screen lists.
class PlayersStats
{
public:
    static constexpr int PLAYER_COUNT = MatchStatsHalf::PLAYER_COUNT;

    enum SortKind
    {
        SORT_PASSING = 0,
        SORT_RUSHING = 1,
        SORT_RECEIVING = 2,
        SORT_DEFENCE = 3
    };

    //! The view holds the records in record order.
    PlayersStats();
    //! The view of a copy points into the copy, in record order.
    PlayersStats(const PlayersStats& other);
    PlayersStats& operator=(const PlayersStats& other);

    //! Sorts the view by the kind; any other kind leaves it as it is.
    void SortPlayerStats(int32_t kind);
    //! The record has figures in the table of the kind (a count above 0, or
    //! yards gained); any other kind is the defence's.
    static bool HasFigures(const PlayerStats& s, int32_t kind);
    //! Zeroes every record; record i names roster player i below the user
    //! team's roster count and no player above.
    void ResetPlayerStats();
    //! Adds a team's 60 match records into the 60 records, every field but
    //! the roster index (counts wrap at 16 bits); a passer's yards lost to
    //! sacks go back to his passing yards.
    static void MergeStats(PlayerStats* into, const MatchStatsHalf& match);

    int8_t m_userTeam = -1;
    PlayerStats m_stats[PLAYER_COUNT];
    std::vector<PlayerStats*> m_sorted;

private:
    void ResetView();
};

#endif
