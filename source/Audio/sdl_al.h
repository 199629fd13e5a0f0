#ifndef QBX_SDL_AL_H_INCLUDED
#define QBX_SDL_AL_H_INCLUDED

#include <atomic>
#include <cstdint>

#include "SoundCommon.h"

// The audio output: OpenAL Soft mixes into its loopback device (mono, signed
// 16-bit, 11025 Hz) and SDL's audio callback pulls each block of 512 frames
// from it. The library's own backend table is not used, so its entries do
// nothing.

//! Bytes of one frame of the device's format; written before the callback
//! starts, read by the callback.
extern std::atomic<int> sdl_al_framesize;

constexpr int32_t SDL_AL_FREQUENCY = 11025;
constexpr int32_t SDL_AL_SAMPLES = 512;

void alc_sdl_init(void* backendFuncs);
void alc_sdl_deinit();
void alc_sdl_probe(int probeKind);

bool SDLSoundOpenPlayback(ALCdevice* device, const char* deviceName);
void SDLSoundClosePlayback(ALCdevice* device);
//! Opens and starts SDL audio pulling from the device; false when SDL cannot.
bool SDLSoundResetPlayback(ALCdevice* device);
void SDLSoundStopPlayback(ALCdevice* device);
bool SDLSoundOpenCapture(ALCdevice* device, const char* deviceName, uint32_t rate, int format, int size);
void SDLSoundCloseCapture(ALCdevice* device);
void SDLSoundStartCapture(ALCdevice* device);
void SDLSoundStopCapture(ALCdevice* device);
void SDLSoundCaptureSamples(ALCdevice* device, void* buffer, uint32_t samples);
uint32_t SDLSoundAvailableSamples(ALCdevice* device);

//! SDL's audio callback: renders length / frame size frames of the device.
void mixAudio(void* device, uint8_t* stream, int length);

//! What SDL_OpenAudio would be given for the output: the callback that
//! renders `length` bytes of the device into `stream`, the device, the rate,
//! the channels and SDL's sample format.
struct SoundPlaybackRequest
{
    void (*callback)(void* device, uint8_t* stream, int length);
    void* device;
    int32_t frequency;
    int32_t channels;
    uint16_t sdlFormat;
};
//! Where the mixed sound goes. By default SDL's audio thread pulls it in real
//! time; a program that plays the game on a clock of its own puts a playback
//! in SDL's place, which calls the callback itself.
struct SoundPlayback
{
    //! In place of SDL_OpenAudio and SDL_PauseAudio(0); false fails the open.
    bool (*open)(const SoundPlaybackRequest& request);
    //! In place of SDL_CloseAudio.
    void (*close)();
};
//! Borrowed; null puts SDL's audio back. Set before the output opens.
void SetSoundPlayback(const SoundPlayback* playback);

//! Bytes per frame of a loopback format (ALC_*_SOFT channel and type values);
//! 0 for a format outside the known ones.
int SoundFrameSize(int channels, int type);

//! The output device and its context.
struct SoundOutput
{
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

//! Keeps OpenAL Soft from opening any output of its own: the game's device
//! is a loopback device rendered by the SDL callback, and probing the
//! system's sound servers (PulseAudio draws on the C library's rand() while
//! it looks for its folders) would disturb the game's random numbers. Called
//! before the library's first use.
void PrepareSoundLibrary();

//! Opens the loopback device, creates its context in the output format, makes
//! it current and starts SDL audio. On failure nothing stays open.
bool OpenSoundOutput(SoundOutput& output);
//! Closes SDL audio, releases and destroys the context, closes the device.
void CloseSoundOutput(SoundOutput& output);

#endif
