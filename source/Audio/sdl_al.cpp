/*
 * Opens an OpenAL Soft loopback device and lets SDL's audio callback, or a playback set in its
 * place, pull the mix out of it. OpenSoundOutput creates device and context before it starts the
 * callback, and CloseSoundOutput stops the callback before it destroys them, an order mixAudio
 * depends on because it renders from that device. The atomic frame size is shared with the audio
 * thread, and 0 in it makes mixAudio write silence.
 */
#include "sdl_al.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#include <SDL/SDL.h>

#include <cstdlib>
#include <cstring>

std::atomic<int> sdl_al_framesize{0};

namespace
{
const SoundPlayback* g_playback = nullptr;
} // namespace

void SetSoundPlayback(const SoundPlayback* playback)
{
    // The pointer is kept and read again on stopping, so the object has to outlive the output and
    // stay set until it is closed; otherwise the wrong side would be closed.
    g_playback = playback;
}

void alc_sdl_init(void*) {}

void alc_sdl_deinit() {}

void alc_sdl_probe(int) {}

bool SDLSoundOpenPlayback(ALCdevice*, const char*)
{
    return true;
}

void SDLSoundClosePlayback(ALCdevice*) {}

// Channel count times sample size: stereo 16-bit gives 2 * 2 = 4 bytes, 5.1 float 6 * 4 = 24.
int SoundFrameSize(int channels, int type)
{
    int count = 0;
    switch (channels) {
    case ALC_MONO_SOFT:
        count = 1;
        break;
    case ALC_STEREO_SOFT:
        count = 2;
        break;
    case ALC_QUAD_SOFT:
        count = 4;
        break;
    case ALC_5POINT1_SOFT:
        count = 6;
        break;
    case ALC_6POINT1_SOFT:
        count = 7;
        break;
    case ALC_7POINT1_SOFT:
        count = 8;
        break;
    default:
        return 0;
    }
    switch (type) {
    case ALC_BYTE_SOFT:
    case ALC_UNSIGNED_BYTE_SOFT:
        return count;
    case ALC_SHORT_SOFT:
    case ALC_UNSIGNED_SHORT_SOFT:
        return count * 2;
    case ALC_FLOAT_SOFT:
        return count * 4;
    default:
        return 0;
    }
}

bool SDLSoundResetPlayback(ALCdevice* device)
{
    SDL_AudioSpec wanted;
    std::memset(&wanted, 0, sizeof(wanted));
    wanted.freq = SDL_AL_FREQUENCY;
    wanted.format = AUDIO_S16LSB;
    wanted.channels = 1;
    wanted.samples = SDL_AL_SAMPLES;
    wanted.callback = mixAudio;
    wanted.userdata = device;
    if (g_playback) {
        const SoundPlaybackRequest request = {mixAudio, device, wanted.freq, wanted.channels, wanted.format};
        if (!g_playback->open(request))
            return false;
    } else if (SDL_OpenAudio(&wanted, nullptr) < 0) {
        // SDL keeps its audio marked started after a driver failed to open,
        // and every later open would fail; closing resets it, as a normal
        // close does.
        SDL_CloseAudio();
        return false;
    }
    // SDL opens paused, so the size is in place before its first callback; a playback that calls
    // back from within open gets silence until this store.
    sdl_al_framesize.store(SoundFrameSize(ALC_MONO_SOFT, ALC_SHORT_SOFT), std::memory_order_release);
    if (!g_playback)
        SDL_PauseAudio(0);
    return true;
}

void SDLSoundStopPlayback(ALCdevice*)
{
    if (g_playback)
        g_playback->close();
    else
        SDL_CloseAudio();
}

bool SDLSoundOpenCapture(ALCdevice*, const char*, uint32_t, int, int)
{
    return false;
}

void SDLSoundCloseCapture(ALCdevice*) {}

void SDLSoundStartCapture(ALCdevice*) {}

void SDLSoundStopCapture(ALCdevice*) {}

void SDLSoundCaptureSamples(ALCdevice*, void*, uint32_t) {}

uint32_t SDLSoundAvailableSamples(ALCdevice*)
{
    return 0;
}

void mixAudio(void* device, uint8_t* stream, int length)
{
    const int frameSize = sdl_al_framesize.load(std::memory_order_acquire);
    if (frameSize <= 0 || !device) {
        std::memset(stream, 0, static_cast<std::size_t>(length > 0 ? length : 0));
        return;
    }
    // A 1024-byte block of 2-byte frames asks for 512 frames.
    alcRenderSamplesSOFT(static_cast<ALCdevice*>(device), stream, length / frameSize);
}

void PrepareSoundLibrary()
{
    setenv("ALSOFT_DRIVERS", "null", 1);
}

bool OpenSoundOutput(SoundOutput& output)
{
    PrepareSoundLibrary();
    output = SoundOutput();
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device)
        return false;
    if (!alcIsRenderFormatSupportedSOFT(device, SDL_AL_FREQUENCY, ALC_MONO_SOFT, ALC_SHORT_SOFT)) {
        alcCloseDevice(device);
        return false;
    }
    // A loopback context has to be told its render format, which must stay the mono 16-bit one
    // that the frame size and SDL's format assume. The 0 ends the list.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_MONO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 SDL_AL_FREQUENCY,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        return false;
    }
    alcMakeContextCurrent(context);
    if (!SDLSoundOpenPlayback(device, nullptr) || !SDLSoundResetPlayback(device)) {
        // The context has to stop being current before it can be destroyed, and the device goes
        // last.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    output.device = device;
    output.context = context;
    return true;
}

void CloseSoundOutput(SoundOutput& output)
{
    // A closed or never opened output has a null device, so a second call does nothing.
    if (!output.device)
        return;
    SDLSoundStopPlayback(output.device);
    SDLSoundClosePlayback(output.device);
    // Another context made current since then is left alone.
    if (alcGetCurrentContext() == output.context)
        alcMakeContextCurrent(nullptr);
    alcDestroyContext(output.context);
    alcCloseDevice(output.device);
    sdl_al_framesize.store(0, std::memory_order_release);
    output = SoundOutput();
}
