// Whether the player's reader took a movie whole. The reader itself plays a
// movie cut short as a shorter one, and a file without a movie header as one
// empty frame, as the game would; a tool that reports on a movie, or checks
// the game's data, says what the reader could not take instead.
#ifndef QBX_MOVIE_CHECK_H_INCLUDED
#define QBX_MOVIE_CHECK_H_INCLUDED

#include <cstdint>
#include <string>

namespace kxswf
{
class movie_def_impl;
} // namespace kxswf

namespace moviecheck
{
//! Empty when the reader took the whole movie; else why not: no movie header,
//! or the data ending (or breaking off) before the length its header gives
//! (header_length, the file's own bytes 4 to 7).
std::string unread(const kxswf::movie_def_impl& def, uint32_t header_length);

//! The same for a file, read with a player of its own through a file opener
//! of its own (the one installed is restored); a file that cannot be opened
//! says so.
std::string unreadFile(const std::string& path);
} // namespace moviecheck

#endif
