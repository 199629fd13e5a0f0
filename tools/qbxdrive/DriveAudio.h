// The game's sound on the driver's clock: mixed a step's worth before every
// frame instead of by SDL's audio thread in real time, so that the sounds the
// game waits for (a kick's, the music the play call checks) end on the same
// frame in every run, however fast the machine draws.
//
// QBXDRIVE_AUDIO=<file.wav>: the samples the game's mixer produces on the
// driver's clock, written as a 16-bit PCM WAV file at the mixer's rate and
// channels for the whole run: into a file beside the one named, renamed over
// it at the end of a run that did its work (a link's file, the link kept); a
// run that fails or is stopped leaves the file named as it was.
#ifndef QBX_DRIVE_AUDIO_H_INCLUDED
#define QBX_DRIVE_AUDIO_H_INCLUDED

#include <cstddef>
#include <cstdint>
#include <string>

struct SoundPlayback;

//! The playback the game's sound output takes in SDL's place (sdl_al.h): it
//! keeps the output's callback for MixDriveAudio.
const SoundPlayback& DrivenPlayback();
//! Mixes stepMs of sound through the output's callback (nothing while no
//! output is open), the samples of the pass of the main loop `frame`.
void MixDriveAudio(uint32_t stepMs, long frame);

//! Opens the file named by QBXDRIVE_AUDIO for the mixer's format; nothing
//! without the variable. A format other than signed 16-bit little-endian
//! samples, or a file that cannot be written, is said once and nothing is
//! written.
void OpenDriveAudio(long rate, int channels, uint16_t sdlFormat);
//! Appends the mixed bytes of the pass of the main loop `frame`.
void WriteDriveAudio(const uint8_t* bytes, std::size_t size, long frame);
//! Writes the header's lengths, closes the file and renames it into place
//! when the run did its work (DriveEndDone), else drops it; also at exit.
void CloseDriveAudio();

#endif
