#ifndef QBX_GAME_READS_H_INCLUDED
#define QBX_GAME_READS_H_INCLUDED

#include <string>

//! What the game reads that writing the file at path would replace, through
//! any link on either side: "the program itself" (the running executable),
//! or "NAME of the data folder FOLDER" for a file of the data folder
//! (g_appPath) that the game's file list or its "Res.array" names; empty for
//! anything else, and for a path that names no file yet. A recording or a
//! tool's output never goes there.
std::string GameReadsFile(const char* path);

#endif
