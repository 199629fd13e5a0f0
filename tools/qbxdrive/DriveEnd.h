// How a run of qbxdrive ended, for its exit status and its outputs: each
// scenario ends through EndDrive with the reason it stops for (its last
// "qbxdrive: ..." line) before it asks the game to quit.
#ifndef QBX_DRIVE_END_H_INCLUDED
#define QBX_DRIVE_END_H_INCLUDED

//! Ends the run: "match over", "done" (QBXDRIVE_PLAYS), "walk done" and "out
//! of frames" under a budget the user set (QBXDRIVE_FRAMES) end it with 0;
//! every other reason ("stalled...", "walk stuck", the default budget spent)
//! and a game that ends before any reason is noted end it with 1. Notes the
//! end as a finding ("WHY after F frames", a walk's frames -1: "WHY"), then
//! renames the findings file into place when the run did its work, else
//! drops it. Only the first call counts.
void EndDrive(const char* why, long frames);
//! The run ended as one that did its work (and the game, once it has ended,
//! with 0): only then are its outputs (QBXDRIVE_AUDIO, QBXDRIVE_FINDINGS)
//! renamed into place; a run that fails or is stopped leaves the earlier
//! files as they were.
bool DriveEndDone();

#endif
