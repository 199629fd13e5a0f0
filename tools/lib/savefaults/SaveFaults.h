// The faults the walks put into the run's own save folder, so that the menus
// meet a damaged save or a folder that cannot take a file as a player would.
#ifndef QBX_SAVE_FAULTS_H_INCLUDED
#define QBX_SAVE_FAULTS_H_INCLUDED

#include <string>

namespace savefaults
{

//! Does one of the walks' save-folder actions in the folder, each noted as a
//! finding (Findings.h); false for another action, or one that could not be
//! done:
//!   "!cut FILE"     cuts the save file to half its length (its version word
//!                   kept, so that the menus still offer it);
//!   "!block FILE"   puts a folder where the save's temporary file is made,
//!                   so that the folder cannot take the file;
//!   "!unblock FILE" takes that folder away;
//!   "!saves"        lists the folder's files, in name order, with their
//!                   sizes (0 for what is not a regular file, or a file
//!                   whose size cannot be read).
//! FILE is a plain name of a file in the folder.
bool ActOnSaveFolder(const std::string& folder, const char* action);

} // namespace savefaults

#endif
