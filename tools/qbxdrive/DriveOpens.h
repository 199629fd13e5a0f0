// The files the game could not open. The game reads every file through the
// plain-file opener (the engine's file system, the movie player's file
// callbacks and the game's own streams alike) and writes through stdio, and
// qbxdrive wraps both at link time: each open that fails, each file the
// opener refuses (a folder, a pipe) and each folder stdio opened to read is
// kept, whatever the game says of it, and noted as an "unopened" finding on
// the main thread.
#ifndef QBX_DRIVE_OPENS_H_INCLUDED
#define QBX_DRIVE_OPENS_H_INCLUDED

//! Notes the opens kept since the last call, in the order they were made:
//! each file named from the game's data folder or the run's save folder, or
//! by its whole path elsewhere.
void NoteUnopenedFiles();

#endif
