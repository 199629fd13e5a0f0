/*
 * Supplies the audio tests with an output device that advances only when asked, input files built
 * in memory, and reference results to compare against. The file builders append little-endian
 * fields to a byte vector through the small Put helpers. The ADPCM builder also runs its own
 * encoder and decoder side by side while it writes, which yields the samples a reader of that file
 * has to reproduce. The shell and file helpers bring in external tools and whatever those tools
 * wrote to disk.
 */
#ifndef QBX_AUDIO_TEST_SUPPORT_H_INCLUDED
#define QBX_AUDIO_TEST_SUPPORT_H_INCLUDED

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Audio/AdpcmState.h"
#include "vdrByteOrder.h"

namespace audiotest
{

//! An OpenAL loopback context (mono, 16-bit, 11025 Hz) made current for the
//! life of the object; the test renders it in lock step.
class Loopback
{
public:
    Loopback()
    {
        device = alcLoopbackOpenDeviceSOFT(nullptr);
        // Both pointers stay null here, so ok() is false and the destructor finds nothing to
        // destroy or close.
        if (!device)
            return;
        const ALCint attributes[] = {
            ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_FREQUENCY, 11025, 0};
        context = alcCreateContext(device, attributes);
        alcMakeContextCurrent(context);
    }
    ~Loopback()
    {
        // The order matters: the context stops being current before it is destroyed, and the
        // device is closed only after its context is gone.
        alcMakeContextCurrent(nullptr);
        if (context)
            alcDestroyContext(context);
        if (device)
            alcCloseDevice(device);
    }
    // A copy would destroy the same context and close the same device a second time.
    Loopback(const Loopback&) = delete;
    Loopback& operator=(const Loopback&) = delete;

    bool ok() const { return context != nullptr; }

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

//! Renders frames of the device (mono 16-bit).
inline std::vector<int16_t> Render(ALCdevice* device, int32_t frames)
{
    // One value per frame suffices because the device is mono. A count of zero or less gives an
    // empty vector and does not advance the device.
    std::vector<int16_t> out(static_cast<std::size_t>(frames > 0 ? frames : 0));
    if (frames > 0)
        alcRenderSamplesSOFT(device, out.data(), frames);
    return out;
}

//! What f printed on standard output.
template <class F>
std::string Printed(F f)
{
    // Flushing first keeps text buffered before the call out of the capture; flushing again after
    // f brings its own text in before the capture ends.
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    f();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

inline bool HaveTool(const char* name)
{
    const std::string cmd = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

inline bool RunTool(const std::string& cmd)
{
    // The redirection is appended to the text, so in a pipeline it covers only the last command.
    // True means exit status 0.
    return std::system((cmd + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::vector<unsigned char> ReadBytes(const std::string& path)
{
    // A file that cannot be opened gives the same empty vector as an empty file.
    std::vector<unsigned char> bytes;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        unsigned char buf[65536];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0)
            bytes.insert(bytes.end(), buf, buf + n);
        std::fclose(f);
    }
    return bytes;
}

inline std::vector<int16_t> ReadS16(const std::string& path)
{
    const std::vector<unsigned char> b = ReadBytes(path);
    // An odd last byte is dropped: 5 bytes give 2 samples.
    std::vector<int16_t> s(b.size() / 2);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<int16_t>(vdr::core::le16(&b[2 * i]));
    return s;
}

inline void Put16(std::vector<unsigned char>& out, uint32_t v)
{
    // Low byte first, so 0x1234 becomes 34 12. Bits above the sixteenth are dropped.
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

inline void Put32(std::vector<unsigned char>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

inline void PutId(std::vector<unsigned char>& out, const char* id)
{
    // Copies exactly four characters without the terminator, so shorter names carry their padding,
    // as in "fmt ".
    out.insert(out.end(), id, id + 4);
}

//! A RIFF WAVE file of 16-bit PCM frames (interleaved).
inline std::vector<unsigned char> PcmWav(const std::vector<int16_t>& samples, int channels, int rate)
{
    std::vector<unsigned char> out;
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    PutId(out, "RIFF");
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 8 + 16 for the fmt chunk and 8 for the
    // data header make 36.
    Put32(out, 36 + dataSize);
    PutId(out, "WAVE");
    PutId(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(channels));
    Put32(out, static_cast<uint32_t>(rate));
    Put32(out, static_cast<uint32_t>(rate * channels * 2));
    Put16(out, static_cast<uint32_t>(channels * 2));
    Put16(out, 16);
    PutId(out, "data");
    Put32(out, dataSize);
    for (int16_t s : samples)
        Put16(out, static_cast<uint16_t>(s));
    return out;
}

//! The IMA ADPCM reference of these tests, written from the standard: the
//! encoder's nibble for a sample and the decoder's reconstruction.
struct ImaRef
{
    int32_t predictor = 0;
    int32_t index = 0;

    // The index must lie in 0 to 88; the clamp in decode keeps it there.
    static int32_t StepOf(int32_t index) { return AdpcmDecoder::cAdpcmStepSizeTable[index]; }

    int16_t decode(unsigned code)
    {
        const int32_t step = StepOf(index);
        // The eighth of a step is added for every code, so even code 0 moves the predictor once
        // the step reaches 8. With step 16, code 5 gives 2 + 16 + 4 = 22, and code 13 gives -22.
        int32_t diff = step >> 3;
        if (code & 4)
            diff += step;
        if (code & 2)
            diff += step >> 1;
        if (code & 1)
            diff += step >> 2;
        predictor += (code & 8) ? -diff : diff;
        predictor = predictor < -32768 ? -32768 : predictor > 32767 ? 32767 : predictor;
        static const int kIndex[8] = {-1, -1, -1, -1, 2, 4, 6, 8};
        index += kIndex[code & 7];
        // Small codes shrink the next step and large ones grow it; the clamp keeps the next table
        // lookup in range.
        index = index < 0 ? 0 : index > 88 ? 88 : index;
        return static_cast<int16_t>(predictor);
    }

    unsigned encode(int16_t sample)
    {
        const int32_t step = StepOf(index);
        int32_t delta = sample - predictor;
        unsigned code = 0;
        if (delta < 0) {
            code = 8;
            delta = -delta;
        }
        // Takes the step, its half and its quarter off the difference in turn. With step 16 and a
        // difference of 20, the first test sets 4 and leaves 4, the second fails and the third
        // sets 1: code 5, which decodes to 22.
        if (delta >= step) {
            code |= 4;
            delta -= step;
        }
        if (delta >= step / 2) {
            code |= 2;
            delta -= step / 2;
        }
        if (delta >= step / 4)
            code |= 1;
        // The encoder follows the decoder's rounded value, not the true sample, so the error of
        // one nibble is corrected by the next instead of adding up.
        decode(code);
        return code;
    }
};

//! A RIFF IMA ADPCM file (tag 17) of the given block align with its fact
//! chunk; frames beyond the samples are padded with the last value. Also gives
//! the reference decoding of every frame (padding included).
inline std::vector<unsigned char> ImaWav(const std::vector<int16_t>& samples, int channels, int rate, int blockAlign,
                                         std::vector<int16_t>* reference, uint32_t factFrames = UINT32_MAX)
{
    // The block header already holds one frame per channel, hence the + 1. A mono block of 36
    // bytes has 32 * 2 + 1 = 65 frames. In stereo the bytes after the 8 header bytes must be a
    // multiple of 8, because the loop below writes whole groups of 8 frames.
    const int spb = channels == 1 ? (blockAlign - 4) * 2 + 1 : blockAlign - 8 + 1;
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    // Rounds up: 100 frames at 65 per block make 2 blocks, so the reference holds 130 frames.
    const std::size_t blocks = (frames + spb - 1) / spb;
    std::vector<unsigned char> data;
    ImaRef enc[2];
    std::vector<int16_t> ref;
    auto at = [&](std::size_t f, int c) {
        // With no frames, frames - 1 would wrap around, but then there are no blocks either and
        // this is not called.
        return samples[std::min(f, frames - 1) * channels + static_cast<std::size_t>(c)];
    };
    for (std::size_t b = 0; b < blocks; ++b) {
        const std::size_t f0 = b * spb;
        ImaRef dec[2];
        for (int c = 0; c < channels; ++c) {
            // Each block restarts from the exact sample, while the step index carries over from
            // the block before.
            enc[c].predictor = at(f0, c);
            Put16(data, static_cast<uint16_t>(enc[c].predictor));
            data.push_back(static_cast<unsigned char>(enc[c].index));
            data.push_back(0);
            // The decoder starts from just what the header stores, as a reader of the file would.
            dec[c] = enc[c];
        }
        std::vector<int16_t> blockRef(static_cast<std::size_t>(spb) * channels);
        for (int c = 0; c < channels; ++c)
            blockRef[static_cast<std::size_t>(c)] = static_cast<int16_t>(dec[c].predictor);
        if (channels == 1) {
            for (int i = 1; i < spb; i += 2) {
                const unsigned lo = enc[0].encode(at(f0 + i, 0));
                const unsigned hi = enc[0].encode(at(f0 + i + 1, 0));
                data.push_back(static_cast<unsigned char>(lo | (hi << 4)));
                blockRef[static_cast<std::size_t>(i)] = dec[0].decode(lo);
                blockRef[static_cast<std::size_t>(i) + 1] = dec[0].decode(hi);
            }
        } else {
            // Stereo data alternates 4 bytes of the first channel with 4 of the second, 8 frames
            // each, whereas the reference is interleaved frame by frame.
            for (int g = 1; g < spb; g += 8)
                for (int c = 0; c < 2; ++c)
                    for (int k = 0; k < 8; k += 2) {
                        const unsigned lo = enc[c].encode(at(f0 + g + k, c));
                        const unsigned hi = enc[c].encode(at(f0 + g + k + 1, c));
                        data.push_back(static_cast<unsigned char>(lo | (hi << 4)));
                        blockRef[static_cast<std::size_t>(g + k) * 2 + c] = dec[c].decode(lo);
                        blockRef[static_cast<std::size_t>(g + k + 1) * 2 + c] = dec[c].decode(hi);
                    }
        }
        ref.insert(ref.end(), blockRef.begin(), blockRef.end());
    }
    if (reference)
        *reference = ref;
    std::vector<unsigned char> out;
    PutId(out, "RIFF");
    // WAVE takes 4 bytes, the fmt chunk 8 + 20, the fact chunk 8 + 4 and the data header 8.
    Put32(out, static_cast<uint32_t>(4 + 28 + 12 + 8 + data.size()));
    PutId(out, "WAVE");
    PutId(out, "fmt ");
    Put32(out, 20);
    Put16(out, 17);
    Put16(out, static_cast<uint32_t>(channels));
    Put32(out, static_cast<uint32_t>(rate));
    // Bytes per second, rounded down: 11025 * 36 / 65 gives 6106.
    Put32(out, static_cast<uint32_t>(rate * blockAlign / spb));
    Put16(out, static_cast<uint32_t>(blockAlign));
    Put16(out, 4);
    Put16(out, 2);
    Put16(out, static_cast<uint32_t>(spb));
    PutId(out, "fact");
    Put32(out, 4);
    // The default writes the true frame count without padding; another value lets a test put a
    // different count in the file.
    Put32(out, factFrames == UINT32_MAX ? static_cast<uint32_t>(frames) : factFrames);
    PutId(out, "data");
    Put32(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

//! A "_swav" file: 40 header bytes, the state, then the nibbles.
inline std::vector<unsigned char> Swav(int16_t predictor, uint8_t index, const std::vector<unsigned char>& data)
{
    // The header is filler, so the nibbles start at byte 44, after 2 bytes of predictor, the index
    // and a zero byte.
    std::vector<unsigned char> out(40, 0xAB);
    Put16(out, static_cast<uint16_t>(predictor));
    out.push_back(index);
    out.push_back(0);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

//! A test signal: two sines, interleaved for the channel count.
inline std::vector<int16_t> Tone(int frames, int channels, int rate, double amplitude = 12000.0)
{
    // The first channel carries 330 Hz and the second 440 Hz, so swapped channels show up. The sum
    // can reach 1.3 times the amplitude, 15600 by default, and has to fit in 16 bits.
    std::vector<int16_t> s(static_cast<std::size_t>(frames) * channels);
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            s[static_cast<std::size_t>(f) * channels + c] =
                static_cast<int16_t>(amplitude * std::sin(2 * M_PI * (330.0 + 110.0 * c) * f / rate) +
                                     0.3 * amplitude * std::sin(2 * M_PI * 1250.0 * f / rate));
    return s;
}

//! Pearson correlation of two equally long series.
inline double Correlation(const std::vector<double>& a, const std::vector<double>& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    double ma = 0, mb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ma += a[i];
        mb += b[i];
    }
    ma /= n;
    mb /= n;
    double sab = 0, saa = 0, sbb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sab += (a[i] - ma) * (b[i] - mb);
        saa += (a[i] - ma) * (a[i] - ma);
        sbb += (b[i] - mb) * (b[i] - mb);
    }
    // A constant or empty series has no variance and gives 0 instead of a division by zero.
    return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0.0;
}

} // namespace audiotest

#endif
