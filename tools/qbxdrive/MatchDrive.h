// The scripted match, qbxdrive's default scenario. Before each pass of the
// main loop it looks at the state on top of the game's state stack and pushes
// SDL mouse events the way a user would tap: past the intro (shown for no
// time on the driver's clock) and the splash, quick play on the front end,
// the coin call and the kick-off choice, the play calls (down the levels of
// the play book, then OK), the plays, the kick gauges, the tutorial's pages,
// the instant replay from the pause menu after the first play of each kind,
// the period summaries and their team statistics, until the front end is back
// after the game's end. Then it asks the game to quit with SIGTERM.
//
// Its parts: the state tracking (StateTracking.h: the state on top, the
// snaps, the scores, its report lines), the named frames (Shots.h), the taps
// with their checks (MatchTaps.h), the replays' watch (ReplayWatch.h), the
// memory notes of repeated matches (RoundTrips.h), and the play itself
// (MatchPlayer.cpp), over the run's state here.
#ifndef QBX_MATCH_DRIVE_H_INCLUDED
#define QBX_MATCH_DRIVE_H_INCLUDED

#include <cstdint>
#include <string>

//! The tackle close-up camera's two modes.
constexpr int CAM_CLOSE_UP_A = 26, CAM_CLOSE_UP_B = 28;

//! The states of the match the scripted player acts in; Other for the rest.
enum class TopState
{
    None,
    Menu,
    GameLoading,
    Presentation,
    PlayBook,
    Gameplay,
    PauseMenu,
    ActionReplay,
    Kick,
    Summary,
    Tutorial,
    Other
};

struct MatchRun
{
    //! The run's limits (QBXDRIVE_FRAMES, QBXDRIVE_PLAYS) and the length of a
    //! frame on the driven clock (QBXDRIVE_STEP; 0 keeps the real clock).
    //! The default budget is FRAMES_PER_MATCH for each match of the run.
    static constexpr long FRAMES_PER_MATCH = 60000;
    long maxFrames = FRAMES_PER_MATCH;
    int maxSnaps = 0;
    uint32_t step = 67;
    //! The driven clock's reading.
    uint32_t clock = 0;
    bool quitting = false;

    //! The passes of the main loop so far, and those the state on top has
    //! been there.
    long frame = 0, since = 0;
    TopState top = TopState::None;
    //! Its class name, "(none)" for none.
    std::string state;
    //! The scores and the play clock the HUD showed last (-1 before it
    //! showed any).
    int homeShown = -1, awayShown = -1, playClockShown = -1;
    //! The final score the team statistics show has been printed.
    bool finalNoted = false;
    int snaps = 0;
    long lastSnap = 0;
    //! The kind of the last play snapped, as the replays' findings name it.
    std::string lastKind;
    int lastPlayState = -1;
    int summaries = 0;
    bool gameOver = false;
    //! Matches played to their end, and front ends whose memory was printed.
    int matches = 0, frontEnds = 0;
};

//! The run's state, shared by the match's parts.
MatchRun& Run();

//! One pass of the main loop of the scripted match; the first reads its
//! settings and puts the game on the driven clock.
void MatchFrame();

//! Ends the run: its last line "qbxdrive: WHY after F frames", the audio
//! and findings files closed, SIGTERM raised.
void QuitMatch(const char* why);

#endif
