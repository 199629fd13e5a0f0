#ifndef QBX_GAMEPLAY_MANAGER_H_INCLUDED
#define QBX_GAMEPLAY_MANAGER_H_INCLUDED

#include <cstdint>
#include <vector>

#include "data/DataFiles.h"
#include "career/GameSettings.h"
#include "MatchClock.h"
#include "PlayerStats.h"
#include "Timer.h"
#include "vector3d.h"

class AIBaseState;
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

//! The per-play data of the behaviour states back to the start of a play
//! (zones, coverage links, kick and play-over gathering data).
void ResetPlayStates();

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
    static constexpr int32_t STADIUM_COUNT = DataFiles::STADIUM_COUNT;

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

    //! One loading step per call, within the loading state's frame; true
    //! when the match is loaded.
    bool Load(const MatchClock& frame);
    //! Prepares the loaded match for its first play, afresh or resumed.
    void SetupNewGame();
    //! Tears the loaded match down; with nothing loaded only the time-out
    //! flags are cleared.
    void Unload();
    //! Loads the stadium of the choice (0 to 5, 7 random; anything else is
    //! taken as 7) unless it is loaded; returns the stadium loaded.
    int32_t LoadStadium(int32_t index);
    void UnloadStadium();
    //! The ball created and loaded if missing; the behaviour states' ball.
    void LoadBall();
    void UnloadBall();
    //! The match is a playoff game; the playoff it belongs to, or null.
    bool IsPlayoffGame() const;
    Playoff* GetPlayoff() const;

    //! The team id of a side: home for 0, away otherwise.
    int32_t GetTeamID(int32_t side) const { return side == 0 ? m_homeTeamId : m_awayTeamId; }
    //! Day, evening or night of the loaded stadium.
    int32_t GetTimeOfDay() const { return m_loadedStadium % 3; }
    bool IsCrowncup() const { return m_isCrowncup; }

    //! Play result codes (m_playResult).
    enum PlayResult
    {
        RESULT_NONE = -1,
        RESULT_RUN = 0,
        RESULT_PASS = 1,
        RESULT_SACK = 2,
        RESULT_INCOMPLETE = 3,
        RESULT_DEFLECTED = 4,
        RESULT_INTERCEPTION = 5,
        RESULT_FUMBLE = 6,
        RESULT_TOUCHDOWN = 7,
        RESULT_SAFETY = 8,
        RESULT_TOUCHBACK = 9,
        RESULT_KICK_RETURN = 10,
        RESULT_KICKOFF_DEAD = 11,
        RESULT_PUNT = 12,
        RESULT_FIELD_GOAL = 13,
        RESULT_KICKED_TRY = 14,
        RESULT_TRY = 15,
        RESULT_DELAY_OF_GAME = 16,
        RESULT_OFFSIDE = 17,
        RESULT_STALLED_BALL = 18,
        RESULT_OTHER = 19
    };

    //! The spot PlayOver is given when the scrimmage line stays where it is.
    static constexpr float NO_SPOT = 2 * 9144.0f;

    //! The side is steered by a person. False for both sides when the
    //! computer plays the whole match (the headless match).
    bool IsUserSide(int32_t side) const { return m_userControlled && side == m_userSide; }

    //! The ball carrier when the user's team controls the ball, else the active player.
    Player* GetRealActivePlayer() const;
    //! The user's team controls the ball.
    bool IsPlayerHaveBallControl() const;
    //! Makes the player (or none) the one the user controls.
    void SetActivePlayer(Player* player);
    //! Cycles the user's control through the selectable players.
    void SelectNextPlayer(bool previous, const MatchClock& clock);
    void SwitchOffenceTeam();
    void SwitchToOffenceTeam(int32_t side);
    void SwitchToDefenceTeam(int32_t side);

    //! Moves the blinking highlight to the player's model; null removes it.
    void SetHighlightOpponent(Player* player);

    //! The players' root-motion pass (the game states' animate pass).
    void Animate();
    //! Plays one frame of the match on the frame's times; with menu set only
    //! the clock part (the play call). Returns the time scale the match asks
    //! for: the factor from real to scaled time of the next frames.
    float Update(const MatchClock& frame, bool menu);
    //! The times of the frame the match is playing, or last played: what the
    //! animate pass and the instant replay step the player models with, and
    //! what the steps with no frame of their own go on from (a state's exit,
    //! a model's callback, the play set-up of the play-call screen).
    const MatchClock& LastFrame() const { return m_frame; }
    //! The clock part of a frame: what the play-call screen runs alone and
    //! every match frame ends with (time-out and warning handling, period end).
    void UpdateClock(const MatchClock& clock);
    //! Starts a period: full clock, time-outs, the warning, the kick-off side.
    void SetupQuarter();
    //! Hands over to the next play and writes the season's or the playoff's
    //! file; false when nothing may be saved or the file was not written.
    bool SaveCurrentGame();
    //! Ends the period, and the game when it is decided.
    void QuarterOver();
    //! Records the coin toss: the kicking side defends the opening kick-off.
    void SetCoinFlipResult(int32_t kickingSide, int32_t choice);

    // Play set-up.
    //! Every on-field player of both teams back to the empty behaviour state.
    void ResetAI();
    void PrepareNextPlay();
    void SetupPlay(int32_t userFormation, int32_t userPlay, int32_t cpuFormation, int32_t cpuPlay,
                   const MatchClock& clock);
    void SetupKickOff(int32_t userFormation, int32_t userPlay, int32_t cpuFormation, int32_t cpuPlay,
                      const MatchClock& clock);
    void SetupPuntAfterGoal(int32_t userFormation, int32_t userPlay, int32_t cpuFormation, int32_t cpuPlay,
                            const MatchClock& clock);
    void InitFirstPlay();
    void ResetPlay();
    void InitActivablePlayerList();

    // End of a play.
    //! The rules at the end of a play; forced (a penalty) with the penalty's spot.
    void PlayOver(bool forced, float spot);
    //! Stops the play's AI: commands dropped, the play-over warning, the ball left.
    void PlayOverAI();
    void ApplyPenalty(Team* penalised, int32_t code);
    //! The delay penalty when the play clock ran out before the snap.
    void ApplyDelayedPenalty();
    //! The stalled-ball penalty (code 18) against the offence.
    void ApplyHackPenalty();
    //! The spot of a 5-yard penalty against the team in the direction sign.
    float Apply5YardsPenalty(const Team* team, int32_t sign) const;
    //! Offside of the defence at the snap.
    void CheckOffsidePenalty(bool userOnly);

    //! A length truncated to whole centimetres (distances and spots).
    static float WholeCentimetres(float v);
    //! The spot of a ball downed at z: the nearest whole yard from midfield,
    //! no nearer a goal line than its 1-yard line. The board's yard line,
    //! the gain and the distance to go are all whole yards of such spots, so
    //! the figures shown agree with one another.
    static float YardSpot(float z);
    //! The whole yards from one spot to another along the direction of play
    //! (+1 or -1).
    static float YardsBetween(float from, float to, float direction);
    //! The yards to go as announced: m_distance rounded to whole yards, 0
    //! when under 0.95 yards.
    int32_t YardsToGo() const;
    //! The formation category of the user's team: offensive when it
    //! attacks, defensive otherwise.
    int32_t UserFormationCategory() const;

private:
    //! Team::InitPlay for a side with its choice; false without a team or
    //! when a post stays empty.
    bool InitSidePlay(int32_t side, int32_t formation, int32_t play, const MatchClock& clock);
    //! A punt to the user without a returner in his formation: a safety or
    //! a cornerback is put deep.
    void PlaceDeepReturner(Team& defence);
    //! The play-state decision from the ball state, with the field markers.
    int32_t PlayStateFromBall(int32_t current);
    void UpdateMarkers(int32_t ballState);
    //! The replay snapshot of the frame.
    void CaptureReplay();
    //! Debug builds: the whole match checked at the end of a frame (both
    //! teams, every player on the field in his team's play list, the ball's
    //! holder among them, the warnings of an ended play delivered). Nothing
    //! in release builds.
#ifndef NDEBUG
    void CheckFrameEnd(bool playEnded) const;
#else
    void CheckFrameEnd(bool) const {}
#endif

    // The end of a play in its steps (PlayOver.cpp): the prelude, one rule
    // per ball state (and the try's, whatever the ball), the statistics and
    // the tail. Each rule decides its play's whole outcome; the tail applies
    // it once.
    //! What the prelude and the rules decide, taken by the statistics and
    //! the tail, which writes it to the match.
    struct PlayOutcome
    {
        int32_t result;
        int32_t rating;
        //! Yards, positive towards the goal the carrier's side attacks.
        float gain;
        int32_t nextPlayKind;
        int32_t nextOffence;
        //! Where the next play starts; NO_SPOT leaves the scrimmage line.
        float newSpot;
        bool resetDowns;
        //! The ball ended with the side that was not the offence.
        bool turnover;
    };
    PlayOutcome PlayOverPrelude();
    void PlayOverRules(PlayOutcome& o, int32_t ballState);
    //! Ball carried or picked up after a loss.
    void PlayOverCarried(PlayOutcome& o);
    void PlayOverTouchdown(PlayOutcome& o, const Player& carrier, int32_t side);
    void PlayOverSafety(PlayOutcome& o, int32_t side, float direction);
    //! The carrier downed, or out of bounds, with a ball that was never loose.
    void PlayOverDowned(PlayOutcome& o, const Player& carrier, int32_t side, float direction);
    //! The carrier holds a ball that was loose during the play.
    void PlayOverRecovered(PlayOutcome& o, const Player& carrier, int32_t side);
    //! The loose ball left the field.
    void PlayOverLoose(PlayOutcome& o);
    void PlayOverIncomplete(PlayOutcome& o);
    void PlayOverKickDead(PlayOutcome& o);
    void PlayOverFairCatch(PlayOutcome& o);
    //! A kick through the uprights, or missed.
    void PlayOverKickAtGoal(PlayOutcome& o, bool missed);
    //! A kick downed in the receiving side's end zone.
    void PlayOverTouchback(PlayOutcome& o);
    //! Where a carrier's play ended: where he was downed by contact, else
    //! where he stands.
    float CarrierSpot(const Player& carrier) const;
    //! The players' statistics of the play; wasLoose as the play left it.
    void PlayOverStats(const PlayOutcome& o, int32_t ballState, bool wasLoose);
    //! Downs and distance, the spot, the next play, the play's AI stopped.
    void PlayOverTail(PlayOutcome& o, bool forced);
    //! The down after the play, on a spot the tail has made a yard spot;
    //! true when a first down was made.
    bool PlayOverDowns(PlayOutcome& o, float newSpot, bool forced);
    int32_t SideOf(const Team* team) const
    {
        return team == m_sides[0].team ? 0 : 1;
    }
    //! The direction a side attacks; home +1 and away -1 without its team.
    float SideDirection(int32_t side) const;

public:
    //! The stadium name of an index 0 to 5, or null (6 and above have none).
    static const char* GetStadiumName(int32_t index);

    std::vector<Player*> m_activablePlayers;
    Player* m_pActivePlayer = nullptr;
    int32_t m_lastActiveRole = -2;
    int32_t m_lastActiveRank = -2;
    Player* m_pHighlightedOpponent = nullptr;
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
    //! The play's result text is a long one: the in-match state keeps it up longer.
    bool m_longPopup = false;
    int32_t m_playResult = RESULT_NONE;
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
    MatchClock m_frame;
    //! The time scale the last full frame asked for; the play-call frames
    //! leave it as it was.
    float m_requestedTimeScale = 1.0f;
    bool m_isCrowncup = false;
    bool m_maySave = false;
    bool m_periodOver = false;
    int32_t m_loadedStadium = -1;
    bool m_playCallOpen = false;
    bool m_pauseMenuOpen = false;
    bool m_ballWasLoose = false;
    //! Who lost the ball when it first came loose in this play, and where.
    Player* m_pFumbler = nullptr;
    float m_fumbleZ = 0;
    bool m_interceptionTried = false;
    bool m_passDeflected = false;
    //! Per-play flag of the snap state and the on-field touch icons.
    bool m_snapFlag = false;
    //! A match has been set up and has not ended: it stays set when the
    //! match is left through the pause menu, is saved with the single game,
    //! and makes the season's or playoff's hub offer the match again.
    bool m_matchInProgress = false;
    bool m_resumeFromSave = false;
    int32_t m_playCallLastSound = -1;
    bool m_resumed = false;
    //! The match's first play call is still to come (set with a new match).
    bool m_firstPlayCall = false;
    //! The user's last confirmed formation and play.
    int32_t m_lastUserFormation = -1;
    int32_t m_lastUserPlay = -1;
    //! The play call's window for a computer time-out: the play-call screen
    //! clears the second while the user defends and the play clock has run
    //! its delay, and sets it again when it closes; a user's time-out clears
    //! the first.
    bool m_cpuTimeoutWindow[2] = {true, true};
    //! 0 none, 1 armed, 2 due.
    int32_t m_twoMinuteWarning = 0;
    //! The offence is lined up and ready for the snap (the offence snap
    //! state sets it; cleared by every play set-up): from then on every
    //! defender beyond the line is offside, before it only the user's.
    bool m_offenceSnapReady = false;
    //! False when the computer plays both sides (see IsUserSide).
    bool m_userControlled = true;

    GameSettings m_settings;
};

#endif
