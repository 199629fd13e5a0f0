#ifndef QBX_SEASON_H_INCLUDED
#define QBX_SEASON_H_INCLUDED

#include <cstdint>

#include "Playoff.h"
#include "match/PlayersStats.h"
#include "SeasonRecords.h"

struct TeamStatInfo;

//! A 17-week regular season of the 32 teams with the user's team, its
//! standings and rankings, and the playoff that follows it.
class Season : public PlayersStats
{
public:
    static constexpr int TEAM_COUNT = 32;
    static constexpr int WEEK_COUNT = 17;
    static constexpr int CONFERENCE_COUNT = 2;
    static constexpr int CONFERENCE_SIZE = 16;
    static constexpr int DIVISION_COUNT = 8;
    static constexpr int DIVISION_SIZE = 4;
    //! The eight plausible scores the simulation weighs the teams with.
    static const int step_score[8];

    Season();
    Season(const Season&) = delete;
    Season& operator=(const Season&) = delete;

    //! Starts a season for the user's team; with save, writes the season file
    //! and returns its result, otherwise 1. 0 for a team outside 0 to 31.
    int NewSeason(int team, bool save);
    //! The schedule from the schedule tables, every game unplayed.
    void InitDefaultSchedule();
    //! The same into a table of its own (row = team id, column = week).
    static void DefaultSchedule(ScheduledGame (*out)[WEEK_COUNT]);
    //! The winner's team id, or -2 for a tie (only with allowTie); -1 when a
    //! team id is outside the league.
    static int SimulateGame(int8_t home, int8_t away, bool allowTie);
    //! The two score weights SimulateGame draws with; false for a bad team id.
    static bool GetScoreWeights(int home, int away, int& sa, int& sb);
    //! The same from two team rows' league ranks; false for a null row.
    static bool GetScoreWeights(const TeamStatInfo* home, const TeamStatInfo* away, int& sa, int& sb);
    //! Every unplayed game of the week, ties allowed, then the next week.
    void SimulateWeek();
    void UpdateTeamsStanding(const ScheduledGame& game);
    //! The count best-ranked teams of the conference and division (-1: any),
    //! at most as many as match.
    void SortStanding(Standing** out, int count, int conference, int division);
    //! Rebuilds the conference and division orders and the ranks.
    void UpdateSortedStanding();
    ScheduledGame* GetPlayerGameThisWeek();
    //! Sets up the user's next match in the match manager.
    bool SetGameParameters();
    //! From the match manager's scores: -2 when level, else the leader's team id.
    static int GetPlayedGameWinner();
    void SetPlayedGameResult();
    //! Records the user's match, plays the rest of the week (and of any week
    //! without a user's game), moves to the playoff after week 16, saves.
    int ApplyMatchResult();
    static void MergeGameStatsWithSeason(PlayerStats* season, const MatchStatsHalf& match);
    int SaveSeason();
    int LoadSeason();

    //! The conference (0 or 1) and division code (0 to 7) of a team; -1 outside the league.
    static int ConferenceOf(int team);
    static int DivisionOf(int team);

    Standing m_standings[TEAM_COUNT];
    ScheduledGame m_schedule[TEAM_COUNT][WEEK_COUNT];
    Standing* m_conferenceOrder[CONFERENCE_COUNT][CONFERENCE_SIZE];
    Standing* m_divisionOrder[DIVISION_COUNT][DIVISION_SIZE];
    //! 0 to 16 the current week, 17 once the regular season is over.
    int32_t m_week = 0;
    //! The menus have moved the user on to the playoff; not saved.
    bool m_inPlayoff = false;
    Playoff m_playoff;

private:
    //! Picks the best not yet picked team matching the filters into out.
    int PickOrder(Standing** out, int count, int conference, int division);
    //! Plays every unplayed game of the current week, ties allowed.
    void SimulateWeekGames();
    void SetWinner(int row, int winner);
};

#endif
