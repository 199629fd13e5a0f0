// QBXDRIVE_AUDIO=<file.wav>: the samples the game's mixer produces on the
// driver's clock, written as a 16-bit PCM WAV file at the mixer's rate and
// channels for the whole run: into a file beside the one named, renamed over
// it at the end (a link's file, the link kept).
#ifndef QBX_DRIVE_AUDIO_H_INCLUDED
#define QBX_DRIVE_AUDIO_H_INCLUDED

#include <cstddef>
#include <cstdint>
#include <string>

//! Opens the file named by QBXDRIVE_AUDIO for the mixer's format; nothing
//! without the variable. A format other than signed 16-bit little-endian
//! samples, or a file that cannot be written, is said once and nothing is
//! written.
void OpenDriveAudio(long rate, int channels, uint16_t sdlFormat);
//! Appends the mixed bytes of the pass of the main loop `frame`.
void WriteDriveAudio(const uint8_t* bytes, std::size_t size, long frame);
//! Writes the header's lengths, closes the file and renames it into place;
//! also at exit.
void CloseDriveAudio();
//! The file the run reads that writing the file name would replace (the
//! program, or a file of the data folder that the game's file list or its
//! "Res.array" names, through any link), or empty.
std::string DriveAudioReplaces(const char* name);

#endif
