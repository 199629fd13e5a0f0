// Whether the player's reader took a movie whole. The reader itself plays a
// movie cut short as a shorter one, and a file without a movie header as one
// empty frame, as the game would; a tool that reports on a movie, or checks
// the game's data, says what the reader could not take instead, in the
// reader's own words (movie_def_impl::get_unread_reason), which the game
// logs too.
#ifndef QBX_MOVIE_CHECK_H_INCLUDED
#define QBX_MOVIE_CHECK_H_INCLUDED

#include <string>

namespace kxswf
{
class kx_file;
class movie_def_impl;
} // namespace kxswf

namespace moviecheck
{
//! Empty when the reader took the whole movie; else why not.
std::string unread(const kxswf::movie_def_impl& def);

//! The same for a file, read with a player of its own through openMovie
//! (the opener installed is restored); a file that cannot be read says why.
std::string unreadFile(const std::string& path);

//! The file opener of the movie tools: a movie, and whatever it imports, is
//! an input by the tools' one rule (cli::openInput); null for one that is
//! not a plain file that can be read.
kxswf::kx_file* openMovie(const char* name);
} // namespace moviecheck

#endif
