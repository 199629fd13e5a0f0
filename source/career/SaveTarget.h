#ifndef QBX_SAVE_TARGET_H_INCLUDED
#define QBX_SAVE_TARGET_H_INCLUDED

#include <string>

//! Where the bytes of a save go. A save is written to a temporary file
//! renamed over it: renamed over a link, that would put a plain file in the
//! link's place and leave the file it leads to as it was. A save that is a
//! link is therefore written where its links lead, the temporary file beside
//! that file, and the link stays.
namespace SaveTarget
{
//! The name of the file to write and rename over for the save file name,
//! as the save folder's file system takes names: the name itself, or for a
//! link the file its chain of links ends on (made there when it does not
//! exist yet), named from the save folder. shown is the same for messages:
//! the name, or the path the link leads to. False, with why, for a link
//! that cannot be followed (a loop, an unreadable link).
bool Resolve(const char* name, std::string& target, std::string& shown, std::string& why);

//! Why the save folder's file of that name cannot be a save (it is a
//! folder), or empty.
std::string NotAFile(const std::string& name);

//! Why the save folder's file of that name cannot be read, in the words of
//! every refusal of a file (a folder, a pipe, a device, a loop of links, no
//! right to read it); empty when it can, and when there is none (a save not
//! written yet, or a link to one).
std::string CannotRead(const std::string& name);
} // namespace SaveTarget

#endif
