// The faults the walks put into the run's own save folder, so that the menus
// meet a damaged save or a folder that cannot take a file as a player would.
#ifndef QBX_DRIVE_SAVE_FAULTS_H_INCLUDED
#define QBX_DRIVE_SAVE_FAULTS_H_INCLUDED

//! Does one of the walks' save-folder actions; false for another action, or
//! one that cannot be done:
//!   "!cut FILE"     cuts the save file to half its length (its version word
//!                   kept, so that the menus still offer it);
//!   "!block FILE"   puts a folder where the save's temporary file is made,
//!                   so that the folder cannot take the file;
//!   "!unblock FILE" takes that folder away (each of the two prints
//!                   "qbxdrive: block FILE" or "qbxdrive: unblock FILE");
//!   "!saves"        prints "qbxdrive: saves NAME..." (the folder's files, in
//!                   name order, with their sizes as NAME:BYTES).
bool ActOnSaveFolder(const char* action);

#endif
