#ifndef KXSWF_FILE_UTIL_H_INCLUDED
#define KXSWF_FILE_UTIL_H_INCLUDED

namespace file_util
{
//! The text after the name's last '.', or the empty text at the end of the
//! name when there is no '.' or a '/' follows it.
const char* get_extension(const char* name);
} // namespace file_util

#endif
