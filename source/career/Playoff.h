#ifndef QBX_PLAYOFF_H_INCLUDED
#define QBX_PLAYOFF_H_INCLUDED

#include <cstdint>

#include "match/PlayersStats.h"
#include "SeasonRecords.h"

class Season;

//! The twelve-team, four-round knockout ending in the final. Stand-alone in
//! the match manager, or embedded in a season once its regular season is over.
class Playoff : public PlayersStats
{
public:
    static constexpr int ROUND_COUNT = 4;
    static constexpr int GAME_COUNT = 11;
    static constexpr int SLOT_COUNT = 12;
    static constexpr int SLOTS_PER_CONFERENCE = 6;
    //! Games per round.
    static const int NbMatchUpByRound[ROUND_COUNT];

    Playoff();

    //! Starts a playoff for the user's team, drawn from the season's
    //! standings or at random without one. Without a season and with save,
    //! writes the playoff file and returns its result; otherwise 1.
    int NewPlayoff(int team, bool save, Season* season);
    //! Fills the twelve slots and the first two rounds.
    void InitPlayoffTeam(Season* season);
    //! Round 0 and the byes of round 1 from the slots.
    void LayOutFirstRounds();
    //! The better seed at home, b at home on equal seeds; not played.
    void SetMatchUpTeam(ScheduledGame& game, int a, int b) const;
    //! The seed of a qualified team, or -1.
    int GetTeamRang(int team) const;
    //! The user's game in the current round, or null (also after the final).
    ScheduledGame* GetPlayerGameThisRound();
    const ScheduledGame* GetPlayerGameThisRound() const;
    bool IsPlayerPlayingThisRound() { return GetPlayerGameThisRound() != nullptr; }
    bool IsTeamTeamEliminated(int team);
    bool IsPlayerTeamEliminated() { return IsTeamTeamEliminated(m_userTeam); }
    //! Sets up the user's unplayed game of the round in the match manager.
    bool SetGameParameters();
    //! Plays the rest of the current round and fills the next one.
    void SimulateRound();
    //! The next round's match-ups from the winners of the current round (the
    //! champion after the final), and the round moves on; nothing at round 4.
    void AdvanceBracket();
    void SimulateRemainingPlayoff();
    //! Records the user's finished game of the round.
    void SetPlayedGameResult();
    //! Records the user's match, merges its statistics and closes the round;
    //! a stand-alone playoff then saves and returns the save's result.
    int ApplyMatchResult();
    int LoadPlayoff();
    int SavePlayoff();

    //! The first game of a round (0 to 3).
    ScheduledGame* Round(int round) { return &m_games[RoundStart(round)]; }
    const ScheduledGame* Round(int round) const { return &m_games[RoundStart(round)]; }
    static int RoundStart(int round);

    int8_t m_champion = -1;
    //! 0 to 3 the round being played, 4 after the final.
    int32_t m_round = 0;
    bool m_fromSeason = false;
    ScheduledGame m_games[GAME_COUNT];
    //! Team id by slot: 0 to 5 the first conference, 6 to 11 the second; -1 empty.
    int8_t m_teams[SLOT_COUNT];
    //! Seed of each slot, 0 to 5 within its conference.
    int8_t m_seeds[SLOT_COUNT];

private:
    void DrawStandAlone();
    void SeedFromSeason(const Season& season);
};

#endif
