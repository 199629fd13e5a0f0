/*
 * Opens the real SDL and OpenAL output with a chosen SDL driver and checks what its audio callback
 * does. A linker wrap counts the render calls by size on their way to OpenAL, so the test sees the
 * callback's requests without changing them. The remaining tests cover a driver that cannot be
 * opened, the silent path of the callback and the frame size arithmetic.
 */
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "Audio/sdl_al.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

// The suite links with --wrap=alcRenderSamplesSOFT: every render the SDL
// callback asks for is counted here.
std::atomic<int> g_renders{0};
// Both counters are atomic because SDL runs the callback on its own thread while the test reads
// them.
std::atomic<int> g_otherSizes{0};

extern "C" void __real_alcRenderSamplesSOFT(ALCdevice* device, ALCvoid* buffer, ALCsizei samples);
// With --wrap the linker sends calls for the plain name here, and the __real_ name leads to the
// library's function.
extern "C" void __wrap_alcRenderSamplesSOFT(ALCdevice* device, ALCvoid* buffer, ALCsizei samples)
{
    if (samples == 512)
        ++g_renders;
    else
        ++g_otherSizes;
    __real_alcRenderSamplesSOFT(device, buffer, samples);
}

namespace
{

//! Sets SDL_AUDIODRIVER for the life of the object.
class AudioDriver
{
public:
    explicit AudioDriver(const char* name)
    {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        // Remembers whether the variable was set at all, so that an empty value is restored as
        // empty and an unset one is unset again.
        m_had = old != nullptr;
        // Copied, because the pointer from getenv may not survive the setenv below.
        m_old = old ? old : "";
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver()
    {
        if (m_had)
            setenv("SDL_AUDIODRIVER", m_old.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    bool m_had;
    std::string m_old;
};

} // namespace

TEST(AudioBackend, EachCallbackRendersFiveHundredTwelveFrames)
{
    AudioDriver driver("dummy");
    SoundOutput out;
    ASSERT_TRUE(OpenSoundOutput(out));
    // Mono 16-bit output: one channel of 2 bytes.
    EXPECT_EQ(2, sdl_al_framesize.load());
    EXPECT_EQ(out.context, alcGetCurrentContext());
    ALCint frequency = 0;
    alcGetIntegerv(out.device, ALC_FREQUENCY, 1, &frequency);
    EXPECT_EQ(11025, frequency);
    g_renders = 0;
    g_otherSizes = 0;
    SDL_Delay(400);
    CloseSoundOutput(out);
    // 400 ms allow about eight callbacks of 512 / 11025 s; asking for four leaves room for a slow
    // machine.
    EXPECT_GE(g_renders.load(), 4) << "about one callback every 46 ms";
    EXPECT_EQ(0, g_otherSizes.load());
    EXPECT_EQ(nullptr, out.device);
    EXPECT_EQ(nullptr, alcGetCurrentContext());
    EXPECT_EQ(0, SDL_WasInit(SDL_INIT_AUDIO)) << "SDL audio is closed";
}

TEST(AudioBackend, AnUnusableDriverOpensNothing)
{
    AudioDriver driver("no-such-driver");
    SoundOutput out;
    EXPECT_FALSE(OpenSoundOutput(out));
    EXPECT_EQ(nullptr, out.device);
    EXPECT_EQ(nullptr, alcGetCurrentContext());
}

TEST(AudioBackend, WithoutAFrameSizeTheCallbackWritesSilence)
{
    sdl_al_framesize = 0;
    // Filled with a value other than zero, so the check proves that the callback wrote the silence
    // itself.
    std::vector<uint8_t> stream(1024, 0xAA);
    // The device pointer is not a real one: with a frame size of 0 the callback must return
    // without using it.
    mixAudio(reinterpret_cast<void*>(1), stream.data(), 1024);
    EXPECT_EQ(std::vector<uint8_t>(1024, 0), stream);
    struct Case
    {
        int channels, type, bytes;
    };
    for (const Case& c :
         {Case{ALC_MONO_SOFT, ALC_SHORT_SOFT, 2}, Case{ALC_7POINT1_SOFT, ALC_SHORT_SOFT, 16},
          Case{ALC_6POINT1_SOFT, ALC_FLOAT_SOFT, 28}, Case{ALC_QUAD_SOFT, ALC_UNSIGNED_BYTE_SOFT, 4},
          Case{ALC_STEREO_SOFT, ALC_FLOAT_SOFT, 8}, Case{0x1234, ALC_SHORT_SOFT, 0}, Case{ALC_MONO_SOFT, 0x1234, 0}})
        EXPECT_EQ(c.bytes, SoundFrameSize(c.channels, c.type)) << c.channels << " " << c.type;
}
