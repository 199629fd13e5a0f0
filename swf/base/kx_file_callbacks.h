#ifndef KXSWF_KX_FILE_CALLBACKS_H_INCLUDED
#define KXSWF_KX_FILE_CALLBACKS_H_INCLUDED

#include <cstdint>

// The game's file callbacks for the movie player, installed by kx_file's path
// constructor. Names are looked up in the application folder (g_appPath); the
// data pointer of the other callbacks is the C FILE the opener returned.

//! Opens the application folder followed by path; prints
//! "try to load file %s %s\n" with the full path and "success" or "fail".
//! Returns the FILE, or null.
void* fs_open_func(const char* path, const char* mode);
int32_t fs_read_func(void* dst, int32_t bytes, void* file);
int32_t fs_write_func(const void* src, int32_t bytes, void* file);
//! Absolute seek; -1 on failure, else 0.
int32_t fs_seek_func(int32_t position, void* file);
int32_t fs_seek_to_end_func(void* file);
int32_t fs_tell_func(void* file);
bool fs_get_eof_func(void* file);
int32_t fs_close_func(void* file);

#endif
