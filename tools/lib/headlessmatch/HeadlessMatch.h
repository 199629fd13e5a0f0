#ifndef QBX_HEADLESS_MATCH_H_INCLUDED
#define QBX_HEADLESS_MATCH_H_INCLUDED

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "HeadlessTeams.h"
#include "PlayFigures.h"
#include "match/KickDriver.h"
#include "match/PlayCaller.h"
#include "SeededQteChooser.h"

//! What a headless match is asked to play.
struct HeadlessMatchConfig
{
    uint32_t seed = 1;
    //! The quarter-length setting: 0 two minutes, 1 five, 2 eight.
    int32_t quarterLength = 0;
    //! Fixed frame time, ms.
    int32_t dt = 33;
    //! Each play ends with a seeded outcome made through the ball's calls;
    //! otherwise the behaviour states play every down, the computer's snap
    //! included, and the kick driver kicks for both sides.
    bool scripted = true;
    int32_t homeTeam = 0;
    int32_t awayTeam = 1;
    //! The match's difficulty: 0 easy, 1 medium, 2 hard (the computer's
    //! coach calls by his team's styles from medium on).
    int32_t difficulty = 0;
    //! A match that has not ended after this many frames stops.
    uint32_t maxFrames = 2000000;
    //! Called once the teams are built, before the match is set up: a test
    //! makes the match a competition's (a season's week) here, for the same
    //! teams, the first given still the user's.
    std::function<void(GameplayManager&)> beforeSetup;
};

//! One play as the play-by-play gives it: the situation at the set-up and
//! what the play ended with.
struct PlayRecord
{
    int32_t quarter = 0;
    int32_t clock = 0;
    int32_t down = 0;
    float distance = 0;
    float firstDownZ = 0;
    float line = 0;
    int32_t offence = 0;
    //! The way along z the offence attacks: +1 or -1.
    float offenceDirection = 1;
    int32_t playKind = 0;
    int32_t kickingKind = 0;
    int32_t calls[4] = {-1, -1, -1, -1};
    int32_t result = -1;
    int32_t scoreBefore[2] = {0, 0};
    int32_t scoreAfter[2] = {0, 0};
    int32_t nextOffence = 0;
    bool possessionChanged = false;
    //! What the match counted for this play.
    PlayFigures figures;

    std::string Line() const;
};

//! A whole match with both sides played by the computer: the project's
//! tables and teams, a fixed frame time with a fake clock, the play caller
//! for both sides, the coach's snap, and, in the scripted form, a seeded end
//! to every play. Every static of the simulation is reset first, so that two
//! matches in one process equal two processes.
class HeadlessMatch
{
public:
    HeadlessMatch() = default;
    ~HeadlessMatch();
    HeadlessMatch(const HeadlessMatch&) = delete;
    HeadlessMatch& operator=(const HeadlessMatch&) = delete;

    //! Plays the match to its end; false with a message when it cannot be set up.
    bool Run(const HeadlessMatchConfig& config, std::string& error);
    //! Ends the match being played after the frame under way (a check that
    //! has seen enough).
    void Stop() { m_stop = true; }

    //! Called after every frame and at the end of every play.
    std::function<void(const HeadlessMatch&)> onFrame;
    std::function<void(const HeadlessMatch&, const PlayRecord&)> onPlay;

    const std::vector<PlayRecord>& Plays() const { return m_plays; }
    //! The figures of every play so far.
    PlayFigures Figures() const;
    //! The hash of the last frame and of all frames so far.
    uint64_t FrameHash() const { return m_frameHash; }
    uint64_t MatchHash() const { return m_matchHash; }
    uint32_t Frames() const { return m_frames; }
    //! Game time the clock ran, ms.
    int64_t GameTime() const { return m_gameTime; }
    const HeadlessTeams& Teams() const { return m_teams; }
    //! Per-frame hashes, kept when asked for.
    bool keepFrameHashes = false;
    const std::vector<uint64_t>& FrameHashes() const { return m_frameHashes; }

private:
    void Frame();
    void BetweenPlays(const MatchClock& frame);
    //! The play now set up opens its record; called: with the play calls.
    void OpenPlay(bool called);
    void StartScriptedPlay();
    void StepScriptedPlay(const MatchClock& frame);
    void RecordPlayEnd();
    SideCounts OffenceCounts() const;
    void CountFigures();
    uint64_t HashFrame() const;

    HeadlessMatchConfig m_config;
    HeadlessTeams m_teams;
    PlayCaller m_caller;
    SeededQteChooser m_chooser{1};
    std::vector<PlayRecord> m_plays;
    PlayRecord m_current;
    //! The offence's counts when the play was set up.
    SideCounts m_countsBefore;
    bool m_playOpen = false;
    bool m_stop = false;
    uint64_t m_frameHash = 0;
    uint64_t m_matchHash = 0;
    std::vector<uint64_t> m_frameHashes;
    uint32_t m_frames = 0;
    uint32_t m_realTime = 0;
    int64_t m_gameTime = 0;
    float m_timeScale = 1.0f;
    int32_t m_stateTime = 0;

    // The scripted play in progress.
    enum Step
    {
        STEP_NONE,
        STEP_SNAPPED,
        STEP_RUN,
        STEP_PASS,
        STEP_LOOSE,
        STEP_KICK_HOLD,
        STEP_KICKED,
        STEP_RETURN,
        STEP_DONE
    };
    Step m_step = STEP_NONE;
    //! The script of this play has begun (from the match's snap or the computer's).
    bool m_scriptStarted = false;
    //! The kick of this play, while it runs.
    KickDriver m_kick;
    bool m_kicking = false;
    int32_t m_outcome = 0;
    int32_t m_stepTime = 0;
    int32_t m_stepLength = 0;
    float m_targetZ = 0;
    Player* m_pCarrier = nullptr;
    Player* m_pOther = nullptr;
};

#endif
