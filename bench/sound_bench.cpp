// The sound decoders and the mixer:
// - IMA ADPCM decoding of "_swav" streams in calls of 1837 frames and of RIFF
//   IMA ADPCM blocks of 512 (mono) and 2048 (stereo) bytes, each beside a
//   memcpy of the same output bytes in the same run; the goal is 100 M samples/s,
//   so each ratio line's goal is the decode time that rate allows over the
//   memcpy time measured here;
// - OpenAL Soft's mixer rendering 512-frame blocks of 20 looping sources,
//   as audio time over CPU time.
#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/program/AppPath.h"
#include "Audio/CSoundDecoderADPCM.h"
#include "Audio/CSoundDecoderMSADPCM.h"
#include "Audio/CSoundDecoderMSWAV.h"
#include "Audio/CSoundDecoderPCM.h"

namespace
{

using clock_type = std::chrono::steady_clock;

// Totals of one benchmark run: seconds spent in the decoder, seconds spent in memcpy, and codes
// decoded. All three must come from the same run, or the printed ratio means nothing.
struct Ratio
{
    double project = 0, peer = 0, samples = 0;
};

//! The figures of every comparison, printed once at exit.
struct Report
{
    std::map<std::string, Ratio> decode;
    double mixerAudio = 0, mixerCpu = 0;
    // Runs during static destruction, because the only instance is the local static in report().
    ~Report()
    {
        for (const auto& r : decode) {
            const double rate = r.second.samples / r.second.project;
            // The goal is the decode time allowed at 100 M samples/s, divided by the measured
            // memcpy time. For example, 200 M samples allow 2 s, so with 0.1 s of memcpy the
            // decoder may take up to 20 times as long.
            const double goal = r.second.samples / 100e6 / r.second.peer;
            std::printf("%s: %.0f M samples/s (goal >= 100)\n", r.first.c_str(), rate / 1e6);
            std::printf("ratio %s %.3f (goal %.3f)\n", r.first.c_str(), r.second.project / r.second.peer, goal);
        }
        // Stays zero when the mixer benchmark did not run, for example when filtered out; the
        // check also avoids dividing by zero.
        if (mixerCpu > 0) {
            std::printf("sound_mixer_20_sources: %.0f s of audio per CPU second\n", mixerAudio / mixerCpu);
            std::printf("ratio sound_mixer_20_sources %.4f (goal 0.05)\n", mixerCpu / mixerAudio);
        }
    }
};

Report& report()
{
    static Report r;
    return r;
}

// Appends the low bytes of v, least significant first: 22050 (0x5622) in two bytes becomes 22 56.
// bytes must not exceed 4, since a shift by 32 is undefined for a 32-bit value.
void PutLE(std::vector<unsigned char>& out, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

//! A folder of fixture files: random IMA ADPCM data in a "_swav" file and in
//! RIFF files of both block sizes (valid headers, 2 MB of data each).
struct Fixtures
{
    std::string dir;
    Fixtures()
    {
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char tmpl[] = "/tmp/qbx-sound-bench-XXXXXX";
        dir = std::string(mkdtemp(tmpl)) + "/";
        SetAppPath(dir.c_str());
        // The fixed seed gives the same bytes in every run, which keeps results comparable.
        std::mt19937 rng(3);
        std::vector<unsigned char> data(2 << 20);
        for (unsigned char& b : data)
            b = static_cast<unsigned char>(rng());
        // The random data starts at byte 44, after 40 zero bytes and a 32-bit zero.
        std::vector<unsigned char> swav(40, 0);
        PutLE(swav, 0, 4);
        swav.insert(swav.end(), data.begin(), data.end());
        write("a.swav", swav);
        write("mono512.wav", riff(data, 1, 512));
        write("stereo2048.wav", riff(data, 2, 2048));
    }
    ~Fixtures()
    {
        // The error_code overload reports failure through ec, so a failed removal does not throw
        // out of a destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Takes data by value because it trims and patches its own copy; the caller reuses the
    // original for the next file.
    static std::vector<unsigned char> riff(std::vector<unsigned char> data, int channels, int align)
    {
        data.resize(data.size() / align * align);
        // Each block opens with a 4-byte header per channel, whose third byte is the step index.
        // IMA's step table has 89 entries, so the random byte is reduced to 0..88; in stereo these
        // are bytes 2 and 6 of the block.
        for (std::size_t b = 0; b < data.size(); b += align)
            for (int c = 0; c < channels; ++c)
                data[b + 4 * c + 2] = static_cast<unsigned char>(data[b + 4 * c + 2] % 89);
        // Samples per channel in a block: two codes per byte after the headers, plus the one
        // sample held in the header. Mono 512 gives 508 * 2 + 1 = 1017; stereo 2048 gives 2040 * 2
        // / 2 + 1 = 2041, which is align - 7.
        const int spb = channels == 1 ? (align - 4) * 2 + 1 : align - 7;
        std::vector<unsigned char> out;
        out.insert(out.end(), {'R', 'I', 'F', 'F'});
        // The RIFF size omits its own 8-byte header: 4 for WAVE, 28 for the fmt chunk, 12 for fact
        // and 8 for the data header make 52. Adding a field below means changing this sum.
        PutLE(out, static_cast<uint32_t>(52 + data.size()), 4);
        out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
        PutLE(out, 20, 4);
        PutLE(out, 17, 2);
        PutLE(out, channels, 2);
        PutLE(out, 22050, 4);
        // Average bytes per second, rounded down: 22050 * 512 / 1017 is 11100 for the mono file.
        PutLE(out, 22050 * align / spb, 4);
        PutLE(out, align, 2);
        PutLE(out, 4, 2);
        // Size of the format extension, which is just the 16-bit samples-per-block value that
        // follows.
        PutLE(out, 2, 2);
        PutLE(out, spb, 2);
        out.insert(out.end(), {'f', 'a', 'c', 't'});
        PutLE(out, 4, 4);
        // Samples per channel in the whole file: 4096 mono blocks of 1017 make 4165632.
        PutLE(out, static_cast<uint32_t>(data.size() / align * spb), 4);
        out.insert(out.end(), {'d', 'a', 't', 'a'});
        PutLE(out, static_cast<uint32_t>(data.size()), 4);
        out.insert(out.end(), data.begin(), data.end());
        return out;
    }
    void write(const char* name, const std::vector<unsigned char>& bytes) const
    {
        std::FILE* f = std::fopen((dir + name).c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
};

// The files are built on the first call and shared afterwards, so each decode benchmark calls this
// before opening its file, outside the timed loop.
Fixtures& fixtures()
{
    static Fixtures f;
    return f;
}

//! Times decode calls and a memcpy of the same output bytes, alternately.
//! A sample is one decoded code: a "_swav" frame holds one, written to both
//! channels.
void Compare(benchmark::State& state, const char* name, ISoundDecoder& decoder, int32_t count, int32_t channels,
             int32_t samplesPerFrame)
{
    std::vector<int16_t> out(static_cast<std::size_t>(count) * channels), copy(out.size());
    double decodeTime = 0, copyTime = 0, samples = 0;
    for (auto _ : state) {
        const auto t0 = clock_type::now();
        const int32_t n = decoder.Decode(out.data(), count, true);
        const auto t1 = clock_type::now();
        // Copies only what the call returned, at two bytes per value: 1837 stereo frames are 7348
        // bytes.
        std::memcpy(copy.data(), out.data(), static_cast<std::size_t>(n) * channels * 2);
        benchmark::ClobberMemory();
        const auto t2 = clock_type::now();
        decodeTime += std::chrono::duration<double>(t1 - t0).count();
        copyTime += std::chrono::duration<double>(t2 - t1).count();
        samples += static_cast<double>(n) * samplesPerFrame;
    }
    // Divides by decode time alone, so this rate leaves out the memcpy that the library's own
    // timing includes.
    state.counters["Msamples/s"] = benchmark::Counter(samples / decodeTime / 1e6);
    // The library may call a benchmark repeatedly while it settles the iteration count; assigning
    // instead of adding keeps only the last run.
    Ratio& r = report().decode[name];
    r.project = decodeTime;
    r.peer = copyTime;
    r.samples = samples;
}

} // namespace

static void SwavDecode_1837(benchmark::State& state)
{
    fixtures();
    CSoundDecoderADPCM decoder("a.swav");
    Compare(state, "sound_swav_decode_1837", decoder, 1837, 2, 1);
}
BENCHMARK(SwavDecode_1837);

static void RiffImaDecode(benchmark::State& state, const char* file, const char* name)
{
    fixtures();
    CPcmPool pcm(1, 1);
    CMSAdpcmPool adpcm(20, 10);
    CMSWavPool wav(20, 10);
    CSoundDecoderMSWAV::InitStaticParameters(&pcm, &adpcm);
    CSoundDecoderMSWAV* d = wav.GetMSWAVDecoder(file);
    if (!d) {
        state.SkipWithError("fixture refused");
        return;
    }
    // The decoder turns the request for 1837 into its own count, which sizes both the buffer and
    // each call. Every channel has its own code, so a stereo frame counts as two samples.
    Compare(state, name, *d, d->GetNumSamplesPerDecode(1837), d->GetChannel(), d->GetChannel());
    wav.ReleaseMSWAVDecoder(d);
    // The pools are locals of this function, so the static pointers to them are cleared before
    // they go out of scope.
    CSoundDecoderMSWAV::InitStaticParameters(nullptr, nullptr);
}
BENCHMARK_CAPTURE(RiffImaDecode, mono_512, "mono512.wav", "sound_riff_ima_decode_512");
BENCHMARK_CAPTURE(RiffImaDecode, stereo_2048, "stereo2048.wav", "sound_riff_ima_decode_2048");

// CPU time of the calling thread, so waits while other threads run are not charged to the mixer.
static double CpuSeconds()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

static void Mixer_20Sources(benchmark::State& state)
{
    // A loopback device needs no sound hardware and mixes only when alcRenderSamplesSOFT asks for
    // samples.
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    const ALCint attributes[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_FREQUENCY, 11025, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    alcMakeContextCurrent(context);
    // 44100 values last one second either way: mono at 44100 Hz, or 22050 stereo frames at 22050
    // Hz.
    std::vector<int16_t> pcm(2 * 22050);
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<int16_t>(8000 * std::sin(0.05 * static_cast<double>(i)));
    ALuint buffers[20], sources[20];
    alGenBuffers(20, buffers);
    alGenSources(20, sources);
    for (int i = 0; i < 20; ++i) {
        // Half mono, half stereo, at the game's rates.
        alBufferData(buffers[i], i % 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * 2), i % 2 ? 22050 : 44100);
        alSourcei(sources[i], AL_BUFFER, static_cast<ALint>(buffers[i]));
        // Looping keeps all 20 sources playing however many blocks are rendered; otherwise they
        // would stop after a second and the mixer would have less to do.
        alSourcei(sources[i], AL_LOOPING, AL_TRUE);
        alSourcei(sources[i], AL_SOURCE_RELATIVE, AL_TRUE);
        // Twenty gains of 0.04 add up to 0.8, which keeps the mix from growing with the number of
        // sources.
        alSourcef(sources[i], AL_GAIN, 0.04f);
        alSourcePlay(sources[i]);
    }
    // Holds 512 frames of one 16-bit channel; it must grow if the device attributes ask for more
    // channels.
    std::vector<int16_t> out(512);
    double cpu = 0, audio = 0;
    for (auto _ : state) {
        const double c0 = CpuSeconds();
        alcRenderSamplesSOFT(device, out.data(), 512);
        cpu += CpuSeconds() - c0;
        // Each block is 512 / 11025, about 0.046 s of sound.
        audio += 512.0 / 11025.0;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["audio_s_per_cpu_s"] = benchmark::Counter(audio / cpu);
    report().mixerAudio = audio;
    report().mixerCpu = cpu;
    // Sources go first because OpenAL refuses to delete a buffer still attached to one. The
    // context is then released before it is destroyed, and the device closes last.
    alDeleteSources(20, sources);
    alDeleteBuffers(20, buffers);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}
BENCHMARK(Mixer_20Sources);
