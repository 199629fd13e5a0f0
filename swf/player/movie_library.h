#ifndef KXSWF_MOVIE_LIBRARY_H_INCLUDED
#define KXSWF_MOVIE_LIBRARY_H_INCLUDED

#include "container.h"

namespace kxswf
{
class character;
class kx_file;
class kx_loadlib;

//! Opens a movie file by name; the caller owns the result.
typedef kx_file* (*file_opener_callback)(const char* url_or_path);
//! Receives a movie's FSCommand: the sending clip, the command, its argument.
typedef void (*fscommand_callback)(character* movie, const char* command, const char* arg);

void register_file_opener_callback(file_opener_callback opener);
file_opener_callback get_file_opener_callback();
void register_fscommand_callback(fscommand_callback handler);
fscommand_callback get_fscommand_callback();

//! Read a ".gsc" cache file beside every movie.
void set_use_cache_files(bool use);
bool get_use_cache_files();
//! "LINUX".
const char* get_kxswf_version();

typedef hash<kx_string, kx_loadlib*, string_hash_functor> shared_lib_table;
//! Script plug-in libraries loaded so far; the table owns them.
shared_lib_table* get_shared_libs();
void clear_shared_libs();
} // namespace kxswf

#endif
