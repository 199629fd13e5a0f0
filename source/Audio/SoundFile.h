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

//! One warning line naming a sound file that cannot be read, the first time
//! it is reported: the sound stays silent and the game goes on. With
//! onlyWhenMissing the line is written only when the file does not open (the
//! caller's failure may have another cause, such as a pool without a slot).
void ReportUnreadableSound(const char* relativePath, bool onlyWhenMissing = false);

//! One warning line naming a sound file that is damaged (why says how), the
//! first time it is reported: it plays what it holds.
void ReportDamagedSound(const char* relativePath, const char* why);

#endif
