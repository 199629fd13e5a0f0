// What the scripted match follows from frame to frame, each noted as a
// finding (Findings.h): every state entered ("state NAME at frame F"), every
// snap and whistle, the kits the teams wear, each period's summary, the final
// score the team statistics show after the game's end, every score and play
// clock the HUD shows, the sounds started (QBXDRIVE_SOUNDS=1) and the match's
// events.
#ifndef QBX_STATE_TRACKING_H_INCLUDED
#define QBX_STATE_TRACKING_H_INCLUDED

#include "MatchDrive.h"

class StateBase;

//! Which of the match's states the state is.
TopState TopStateOf(const StateBase* state);

//! A new pass of the main loop: the frame count and the driven clock advance.
void AdvanceFrame();

//! Follows the state on top (Run().top, .state and .since), the play's snaps
//! and whistles, the sounds and the scores and the play clock shown,
//! noting each change.
void TrackStates();

//! After the game's end, on the team statistics: the final score they show
//! (the board is drawn only while the players wait for a snap, so points on
//! the last play never reach it) beside the match's, noted once.
void NoteFinalScore();
//! The team statistics page's yards as it shows them, once per opening:
//! "yards TOTAL = PASSING + RUSHING, TOTAL = PASSING + RUSHING" (the left
//! column, then the right).
void NoteYardsShown();

//! The next match of the run starts from the front end.
void StartNextRound();

#endif
