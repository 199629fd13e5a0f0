#ifndef QBX_SOUND_FILE_H_INCLUDED
#define QBX_SOUND_FILE_H_INCLUDED

#include <cstdint>
#include <cstdio>

//! Opens the application folder followed by the relative path for reading;
//! null when the path does not fit the 512-byte path buffer or the file cannot
//! be opened.
std::FILE* OpenSoundFile(const char* relativePath);

//! Size of the open file in bytes (the position is kept); 0 when unknown.
int64_t SoundFileSize(std::FILE* file);

#endif
