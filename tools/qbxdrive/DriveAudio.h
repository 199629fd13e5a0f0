// QBXDRIVE_AUDIO=<file.wav>: the samples the game's mixer produces on the
// driver's clock, written as a 16-bit PCM WAV file at the mixer's rate and
// channels for the whole run.
#ifndef QBX_DRIVE_AUDIO_H_INCLUDED
#define QBX_DRIVE_AUDIO_H_INCLUDED

#include <cstddef>
#include <cstdint>

//! Opens the file named by QBXDRIVE_AUDIO for the mixer's format; nothing
//! without the variable. A format other than signed 16-bit little-endian
//! samples, or a file that cannot be written, is said once and nothing is
//! written.
void OpenDriveAudio(long rate, int channels, uint16_t sdlFormat);
//! Appends the mixed bytes of the pass of the main loop `frame`.
void WriteDriveAudio(const uint8_t* bytes, std::size_t size, long frame);
//! Writes the header's lengths and closes the file; also at exit.
void CloseDriveAudio();

#endif
