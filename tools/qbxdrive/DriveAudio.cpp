/*
 * Runs the game's sound output from the main loop and can record what it mixes. Two file-wide
 * states carry the work: g_audio is the output now open, g_wav the recording. openDriven fills the
 * first and tries to start the second; MixDriveAudio then draws samples through the callback and
 * hands them to WriteDriveAudio. Closing the output does not end the recording, which lasts until
 * CloseDriveAudio settles its header and keeps or drops it.
 */
#include "DriveAudio.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "lib/toolcli/CommandLine.h"
#include "DriveEnd.h"
#include "lib/drivefindings/Findings.h"
#include "Audio/sdl_al.h"

namespace
{

struct AudioFile
{
    //! Written beside the file named and renamed over it at the end, so that
    //! a run that dies leaves the file as it was.
    std::unique_ptr<cli::OutputFile> output;
    // Borrowed from output, which owns it. Not null means that a recording is under way, and the
    // write and close functions test just this.
    std::FILE* file = nullptr;
    // Counts the samples' bytes without the 44 of the header; the final header is made from it.
    uint64_t dataBytes = 0;
    // Set at the first attempt and not cleared again, so a game that reopens its sound neither
    // restarts the file nor repeats a failure message.
    bool tried = false;
    bool announced = false;
} g_wav;

// Low byte first, as WAV requires: 0x1234 is stored as 34 12.
void put16(uint8_t* at, uint32_t v)
{
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
}

void put32(uint8_t* at, uint32_t v)
{
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
}

//! The 44-byte RIFF header of 16-bit PCM with the given data length.
void writeHeader(std::FILE* f, long rate, int channels, uint32_t dataBytes)
{
    uint8_t h[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0};
    // The RIFF length leaves out its own first 8 bytes, so it is 44 - 8 = 36 plus the data: 1000
    // bytes of samples give 1036.
    put32(h + 4, 36 + dataBytes);
    put16(h + 22, static_cast<uint32_t>(channels));
    put32(h + 24, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame, at 2 bytes a sample: 44100 Hz in stereo gives 176400
    // and 4.
    put32(h + 28, static_cast<uint32_t>(rate * channels * 2));
    put16(h + 32, static_cast<uint32_t>(channels * 2));
    put16(h + 34, 16);
    h[36] = 'd';
    h[37] = 'a';
    h[38] = 't';
    h[39] = 'a';
    put32(h + 40, dataBytes);
    // Writing from the start lets one function serve twice: at opening it reserves the header's
    // place and leaves the position where the samples begin, at closing it fills in the lengths.
    std::fseek(f, 0, SEEK_SET);
    std::fwrite(h, 1, sizeof h, f);
}

long g_rate = 0;
int g_channels = 0;

//! The output's callback, kept by the playback in SDL's place.
struct DrivenAudio
{
    void (*callback)(void*, uint8_t*, int) = nullptr;
    void* device = nullptr;
    long frequency = 0;
    int frameBytes = 0;
    // Sample frames due but not yet mixed; between steps it holds the fraction below one frame.
    double owed = 0;
    std::vector<uint8_t> buffer;
} g_audio;

bool openDriven(const SoundPlaybackRequest& request)
{
    if (!request.callback || request.frequency <= 0)
        return false;
    // Starting afresh also drops the fraction of a frame owed to an earlier output.
    g_audio = DrivenAudio();
    g_audio.callback = request.callback;
    g_audio.device = request.device;
    g_audio.frequency = request.frequency;
    // The low byte of an SDL format is its bits per sample: AUDIO_S16LSB gives 16, so 2 bytes, and
    // stereo makes frames of 4.
    g_audio.frameBytes = request.channels * ((request.sdlFormat & 0xFF) / 8);
    OpenDriveAudio(request.frequency, request.channels, request.sdlFormat);
    return true;
}

void closeDriven()
{
    g_audio = DrivenAudio();
}

} // namespace

const SoundPlayback& DrivenPlayback()
{
    static const SoundPlayback playback = {&openDriven, &closeDriven};
    return playback;
}

void MixDriveAudio(uint32_t stepMs, long frame)
{
    if (!g_audio.callback || g_audio.frameBytes <= 0)
        return;
    // Carrying the fraction keeps the sound from drifting behind the clock. At 44100 Hz a 33 ms
    // step is 1455.3 frames: three steps mix 1455 each, and the fourth, owing 1456.2, mixes 1456.
    g_audio.owed += static_cast<double>(g_audio.frequency) * stepMs / 1000.0;
    const int frames = static_cast<int>(g_audio.owed);
    if (frames <= 0)
        return;
    g_audio.owed -= frames;
    // Zeroed for every step, so what the callback leaves unwritten is silence for signed samples
    // and not the previous step's sound.
    g_audio.buffer.assign(static_cast<std::size_t>(frames) * static_cast<std::size_t>(g_audio.frameBytes), 0);
    g_audio.callback(g_audio.device, g_audio.buffer.data(), static_cast<int>(g_audio.buffer.size()));
    WriteDriveAudio(g_audio.buffer.data(), g_audio.buffer.size(), frame);
}

void OpenDriveAudio(long rate, int channels, uint16_t sdlFormat)
{
    const char* name = std::getenv("QBXDRIVE_AUDIO");
    if (!name || !*name || g_wav.tried)
        return;
    g_wav.tried = true;
    if (sdlFormat != AUDIO_S16LSB || channels <= 0 || rate <= 0) {
        std::printf("qbxdrive: the mixer's format (0x%04x, %d channels) is not 16-bit: no audio written\n",
                    static_cast<unsigned>(sdlFormat), channels);
        return;
    }
    g_wav.output = std::make_unique<cli::OutputFile>(name);
    if (!g_wav.output->open()) {
        std::printf("qbxdrive: %s: no audio written\n", g_wav.output->error().c_str());
        g_wav.output.reset();
        return;
    }
    g_wav.file = g_wav.output->file();
    g_rate = rate;
    g_channels = channels;
    writeHeader(g_wav.file, rate, channels, 0);
    // Registered after g_wav was constructed, so at exit it runs before g_wav is destroyed.
    std::atexit(CloseDriveAudio);
}

void WriteDriveAudio(const uint8_t* bytes, std::size_t size, long frame)
{
    if (!g_wav.file || size == 0)
        return;
    if (!g_wav.announced) {
        // Sample 0 of the file is mixed before this pass of the main loop.
        drivefindings::AudioFinding f;
        f.rate = g_rate;
        f.channels = g_channels;
        f.frame = frame;
        drivefindings::Note(f);
        g_wav.announced = true;
    }
    // A WAV file's lengths are 32-bit: the mixing goes on, the file stops.
    if (g_wav.dataBytes + size > 0xFFFFFFF0u)
        return;
    std::fwrite(bytes, 1, size, g_wav.file);
    g_wav.dataBytes += size;
}

void CloseDriveAudio()
{
    if (!g_wav.file)
        return;
    // Cleared first, so that the call at exit does nothing after an earlier one; the code below
    // goes through output instead.
    g_wav.file = nullptr;
    if (!DriveEndDone()) {
        std::printf("qbxdrive: the run did not do its work: no audio written, %s left as it was\n",
                    g_wav.output->path().c_str());
        g_wav.output.reset();
        return;
    }
    writeHeader(g_wav.output->file(), g_rate, g_channels, static_cast<uint32_t>(g_wav.dataBytes));
    if (!g_wav.output->commit())
        std::printf("qbxdrive: %s: no audio written\n", g_wav.output->error().c_str());
    g_wav.output.reset();
}
