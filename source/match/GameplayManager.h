#ifndef QBX_GAMEPLAY_MANAGER_H_INCLUDED
#define QBX_GAMEPLAY_MANAGER_H_INCLUDED

#include <cstdint>
#include <vector>

#include "GameSettings.h"
#include "PlayerStats.h"
#include "Timer.h"
#include "vector3d.h"

class Ball;
class Camera;
class Player;
class Playoff;
class Season;
class Stadium;
class Team;

namespace vdr
{
namespace scene
{
class ISceneNode;
}
} // namespace vdr

//! The match manager: the whole rules state of a match and, between Load and
//! Unload, the objects of the loaded match. One instance, reached through
//! GetInstance(); the simulation, the AI and the presentation read and write
//! its fields directly.
class GameplayManager
{
public:
    //! Play states (m_playState).
    enum PlayState
    {
        PLAY_NONE = 0,
        PLAY_LIVE = 1,
        PLAY_KICK_SETUP = 2,
        PLAY_DEAD = 3,
        PLAY_SCRIMMAGE_SETUP = 4,
        PLAY_WAIT_SNAP = 5,
        PLAY_TOUCHDOWN = 6,
        PLAY_SAFETY = 7,
        PLAY_TOUCHBACK = 8,
        PLAY_PERIOD_OVER = 9,
        PLAY_GAME_OVER = 10
    };

    //! Play kinds (m_playKind, m_nextPlayKind); -1 none.
    enum PlayKind
    {
        KIND_SCRIMMAGE = 0,
        KIND_KICKOFF = 1,
        KIND_TRY = 2
    };

    //! Kicking kinds of a scrimmage play (m_kickingKind); -1 none.
    enum KickingKind
    {
        KICKING_NONE = 0,
        KICKING_PUNT = 1,
        KICKING_FIELD_GOAL = 2
    };

    //! Game modes (m_gameMode).
    enum GameMode
    {
        MODE_SINGLE = 0,
        MODE_SEASON = 1,
        MODE_PLAYOFF = 2
    };

    //! Stadium choices 0 to 5 name a stadium; this one picks one at random.
    static constexpr int32_t STADIUM_RANDOM = 7;
    static constexpr int32_t STADIUM_COUNT = 6;

    //! The roles the match manager asks for by code.
    enum Role
    {
        ROLE_CENTER = 3,
        ROLE_QUARTERBACK = 5,
        ROLE_CORNERBACK = 8,
        ROLE_LEFT_END = 9,
        ROLE_RIGHT_END = 10,
        ROLE_DEFENSIVE_LINEMAN = 11,
        ROLE_STRONG_SAFETY = 16,
        ROLE_KICKER = 17,
        ROLE_PUNTER = 18,
        ROLE_KICK_RETURNER = 19,
        ROLE_PUNT_RETURNER = 20,
        ROLE_HOLDER = 22
    };

    //! One side of the match: its team and its score.
    struct Side
    {
        Team* team = nullptr;
        int32_t score = 0;
    };

    //! The singleton, constructed on first use.
    static GameplayManager* GetInstance();
    //! Gives the singleton its constructed state again, at the same address
    //! (the headless match and the tests run several matches in one process).
    static void ResetInstance();

    GameplayManager();
    ~GameplayManager();
    GameplayManager(const GameplayManager&) = delete;
    GameplayManager& operator=(const GameplayManager&) = delete;

    //! Sets up the next match. The user's side gets the first offence until
    //! the coin toss rearranges the sides.
    void SetGameParameters(int32_t home, int32_t away, int32_t stadium, int32_t userTeam, int32_t mode);
    void SetGameParametersFromSaveFile() { m_resumeFromSave = true; }

    //! The team id of a side: home for 0, away otherwise.
    int32_t GetTeamID(int32_t side) const { return side == 0 ? m_homeTeamId : m_awayTeamId; }
    //! Day, evening or night of the loaded stadium.
    int32_t GetTimeOfDay() const { return m_loadedStadium % 3; }
    bool IsCrowncup() const { return m_isCrowncup; }

    //! The ball carrier when the user's team controls the ball, else the active player.
    Player* GetRealActivePlayer() const;
    //! The user's team controls the ball.
    bool IsPlayerHaveBallControl() const;

    //! Moves the blinking highlight to the player's model; null removes it.
    void SetHighlightOpponent(Player* player);
    //! The stalled-ball penalty (code 18) against the offence.
    void ApplyHackPenalty();

    //! The clock part of a frame: what the play-call screen runs alone and
    //! every match frame ends with (time-out and warning handling, period end).
    void UpdateClock();
    //! Starts a period: full clock, time-outs, the warning, the kick-off side.
    void SetupQuarter();
    //! Ends the period, and the game when it is decided.
    void QuarterOver();
    //! The delay penalty when the play clock ran out before the snap.
    void ApplyDelayedPenalty();
    //! The end-of-period pass of the teams' AI.
    void PlayOverAI();
    //! Delay penalties called in this match.
    int32_t m_delayPenalties = 0;

    //! The stadium name of an index 0 to 5, or null (6 and above have none).
    static const char* GetStadiumName(int32_t index);

    std::vector<Player*> m_activablePlayers;
    Player* m_pActivePlayer = nullptr;
    int32_t m_lastActiveRole = -2;
    int32_t m_lastActiveRank = -2;
    Player* m_pHighlightedOpponent = nullptr;
    //! Stalled-ball penalties called in this match.
    int32_t m_stalledBallPenalties = 0;
    Timer m_timer;
    int32_t m_userTimeouts = 0;
    int32_t m_cpuTimeouts = 0;
    //! 0 to 3; 4 and above are overtime periods.
    int32_t m_quarter = 0;
    int32_t m_playKind = -1;
    int32_t m_kickingKind = -1;
    int32_t m_nextPlayKind = 0;
    int32_t m_nextOffence = 0;
    bool m_passThrown = false;
    int32_t m_playResult = -1;
    int32_t m_playRating = 0;
    Player* m_pPlayMaker = nullptr;
    float m_playGain = 0;
    bool m_possessionChanged = false;
    vdr::core::vector3df m_scrimmageLine;
    vdr::core::vector3df m_snapSpot;
    int32_t m_down = 1;
    float m_distance = 0;
    float m_firstDownZ = 0;
    Side m_sides[2];
    int32_t m_userSide = 0;
    int32_t m_cpuSide = 0;
    int32_t m_offence = 0;
    int32_t m_defence = 0;
    int32_t m_coinTossSide = 0;
    int32_t m_coinTossChoice = 0;
    int32_t m_gameMode = MODE_SINGLE;
    int32_t m_difficulty = 0;
    //! The season and the stand-alone playoff, owned for the whole run.
    Season* m_pSeason = nullptr;
    Playoff* m_pPlayoff = nullptr;
    MatchStats* m_pMatchStats = nullptr;
    bool m_userTimeoutCalled = false;
    bool m_cpuTimeoutCalled = false;
    //! The next play clock keeps 60 s instead of being set to 40 s.
    bool m_longPlayClock = false;
    bool m_showUserOffenceTV = false;
    bool m_showCpuOffenceTV = false;
    vdr::scene::ISceneNode* m_pSceneRoot = nullptr;
    Stadium* m_pStadium = nullptr;
    Ball* m_pBall = nullptr;
    Camera* m_pCamera = nullptr;
    int32_t m_replayTail = 0;
    int32_t m_playState = -1;
    int32_t m_previousPlayState = -1;
    int32_t m_loadStep = 0;
    int32_t m_homeTeamId = -1;
    int32_t m_awayTeamId = -1;
    int32_t m_stadiumChoice = -1;
    float m_timeScaleFactor = 1.0f;
    bool m_isCrowncup = false;
    bool m_maySave = false;
    bool m_periodOver = false;
    int32_t m_loadedStadium = -1;
    bool m_playCallOpen = false;
    bool m_pauseMenuOpen = false;
    bool m_ballWasLoose = false;
    bool m_interceptionTried = false;
    bool m_passDeflected = false;
    //! Per-play flag of the snap state and the on-field touch icons.
    bool m_snapFlag = false;
    bool m_matchInProgress = false;
    bool m_resumeFromSave = false;
    bool m_playCallReady = false;
    int32_t m_playCallLastSound = -1;
    bool m_resumed = false;
    //! 0 none, 1 armed, 2 due.
    int32_t m_twoMinuteWarning = 0;
    GameSettings m_settings;
};

#endif
