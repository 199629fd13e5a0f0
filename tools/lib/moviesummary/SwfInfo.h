// A summary of a movie file: header, per-frame tag counts, labels, exports
// and imports, and how much of it the player's loader read.
#ifndef QBX_SWFINFO_H_INCLUDED
#define QBX_SWFINFO_H_INCLUDED

#include <string>

namespace swfinfo
{
//! The name of an SWF tag code ("Tag<n>" for codes without one).
std::string tag_name(int code);

//! The summary text of the file; false (with a message in text) when the
//! file cannot be read or is no SWF movie. fully_framed tells whether the
//! loader's tag loop ended exactly at the file's end; unread, when given,
//! gets why the loader did not take the whole movie (empty when it did).
bool describe(const char* path, std::string* text, bool* fully_framed, std::string* unread = nullptr);

//! Plays the movie for the given number of frames and lists the root's
//! display tree after each; false (with a message) when it cannot play.
bool play(const char* path, int frames, std::string* text);
} // namespace swfinfo

#endif
