/*
 * Drives one CSound through fades, pause, stop and end of data, with time advanced by hand. A
 * frame updates the sound and then renders the same span on the loopback device, so status and
 * gain depend on the dt values and not on the clock. The expected gains are master volume times
 * 0.4 times the part of the fade reached. Sources come from a pool of 20 that CSound reaches
 * through a static pointer, so the pool is registered before Init and unregistered at the end.
 */
#include <gtest/gtest.h>

#include "Audio/ALSourcesPool.h"
#include "AudioTestSupport.h"
#include "Audio/CSound.h"
#include "Audio/CSoundData.h"
#include "app/program/Memory.h"

using namespace audiotest;

namespace
{

int s_endCalls = 0;
void CountEnd()
{
    // The callback is a plain function without arguments, so the count lives in a global that
    // SetUp resets.
    ++s_endCalls;
}

//! A static sound of 2 s of a constant value on the loopback device.
class SoundSource : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(al.ok());
        sources = std::make_unique<ALSourcesPool>(20, 1);
        CSound::InitStaticParameters(sources.get());
        const int32_t frames = 2 * 11025;
        int16_t* pcm = static_cast<int16_t*>(GameAlloc(frames * 2));
        for (int i = 0; i < frames; ++i)
            pcm[i] = 10000;
        data = std::make_unique<CSoundData>(0x1, 1, 11025, 1, pcm, frames * 2);
        s_endCalls = 0;
    }
    void TearDown() override
    {
        // The sound goes first: it holds a source from the pool with the data's buffer attached,
        // and OpenAL refuses to delete a buffer that a source still uses.
        holder.reset();
        data.reset();
        sources.reset();
        CSound::InitStaticParameters(nullptr);
        // The master volume may point at a local of the test body, which is gone by now.
        CSound::SetMasterVolumeSource(nullptr);
    }

    void start(bool loop, float volume, int32_t fade)
    {
        ASSERT_TRUE(sound.Init(data.get()));
        // Attached by hand once Init has obtained a source, and before Play needs something to
        // play.
        alSourcei(sound.GetSource(), AL_BUFFER, static_cast<ALint>(data->m_buffers[0]));
        sound.SetEndCallback(CountEnd);
        sound.Play(loop, volume, fade);
    }

    //! One frame of dt ms: update, then render dt of output.
    void frame(int32_t dt)
    {
        sound.Update(dt);
        // Whole output frames, rounded down: 16 ms gives 176.
        Render(al.device, dt * 11025 / 1000);
    }

    float gain() { return sound.GetVolume(); }

    Loopback al;
    std::unique_ptr<ALSourcesPool> sources;
    std::unique_ptr<CSoundData> data;
    std::unique_ptr<CSound> holder = std::make_unique<CSound>();
    // Bound to the object in holder, so holder must be declared first, and sound must not be used
    // once TearDown has reset it.
    CSound& sound = *holder;
};

} // namespace

TEST_F(SoundSource, FadeInRisesLinearlyToFullGain)
{
    float master = 0.5f;
    CSound::SetMasterVolumeSource(&master);
    start(false, 1.0f, 500);
    // A fade-in starts at its first millisecond, not at zero: 0.5 x 0.4 x 1 / 500 = 0.0004. After
    // 249 ms more it stands at 250 of 500.
    EXPECT_FLOAT_EQ(0.5f * 0.4f / 500.0f, gain());
    frame(249);
    EXPECT_NEAR(0.5 * 0.4 * 250 / 500, gain(), 1e-6);
    frame(250);
    frame(100);
    EXPECT_FLOAT_EQ(0.2f, gain());
    frame(100);
    EXPECT_FLOAT_EQ(0.2f, gain());
    // The mixer plays it at that gain: 10000 x 0.2.
    const std::vector<int16_t> out = Render(al.device, 256);
    EXPECT_NEAR(2000, out.back(), 2);
}

TEST_F(SoundSource, FadeOutStopsThenFinishesWithOneCallback)
{
    start(true, 1.0f, 0);
    frame(16);
    sound.Stop(300);
    frame(150);
    EXPECT_EQ(CSound::PLAYING, sound.GetStatus());
    EXPECT_NEAR(0.4 * 150 / 300, gain(), 1e-6);
    // Paused in the fade: it holds its gain; after Resume the fade goes on.
    sound.Pause();
    frame(500);
    EXPECT_EQ(CSound::PAUSED, sound.GetStatus());
    EXPECT_NEAR(0.2, gain(), 1e-6);
    sound.Resume();
    // 150 ms of the fade were left at the pause and the 500 ms paused do not count, so 50 remain.
    frame(100);
    EXPECT_NEAR(0.4 * 50 / 300, gain(), 1e-6);
    // SetVolume lasts until the next update of a fade.
    sound.SetVolume(1.0f);
    EXPECT_FLOAT_EQ(0.4f, gain());
    frame(10);
    EXPECT_NEAR(0.4 * 40 / 300, gain(), 1e-6);
    // Uses up the last 40 ms. The sound is then STOPPING, and it takes another update to reach
    // FINISHED.
    frame(40);
    EXPECT_EQ(CSound::STOPPING, sound.GetStatus());
    EXPECT_EQ(0, s_endCalls);
    frame(16);
    EXPECT_EQ(CSound::FINISHED, sound.GetStatus());
    // One more update after FINISHED, to catch a callback that would repeat.
    frame(16);
    EXPECT_EQ(1, s_endCalls);
}

TEST_F(SoundSource, EndOfDataAndAnOldFadeCarriedOver)
{
    start(false, 1.0f, 1000);
    frame(100);
    sound.Stop(0);
    frame(16);
    EXPECT_EQ(CSound::FINISHED, sound.GetStatus());
    // A play without a fade continues the cut fade-in where it stood.
    sound.Play(false, 1.0f, 0);
    EXPECT_NEAR(0.4 * 101 / 1000, gain(), 1e-6);
    // The data lasts 2 s; the 3000 ms limit keeps a sound that never ends from hanging the test.
    for (int t = 0; t < 3000 && sound.GetStatus() == CSound::PLAYING; t += 100)
        frame(100);
    EXPECT_EQ(CSound::STOPPING, sound.GetStatus()) << "the source ran out of data";
    frame(16);
    EXPECT_EQ(CSound::FINISHED, sound.GetStatus());
    EXPECT_EQ(2, s_endCalls) << "once per finished play";
}

TEST_F(SoundSource, AFullSourcePoolRefusesInit)
{
    std::vector<std::unique_ptr<CSound>> sounds;
    for (int i = 0; i < 20; ++i) {
        sounds.push_back(std::make_unique<CSound>());
        ASSERT_TRUE(sounds.back()->Init(data.get()));
    }
    CSound extra;
    EXPECT_FALSE(extra.Init(data.get()));
    EXPECT_EQ(0u, extra.GetSource());
    sounds[7]->UnInit();
    EXPECT_TRUE(extra.Init(data.get()));
    extra.UnInit();
    // Also reaches sounds[7] a second time, so UnInit must accept a sound that has already given
    // its source back.
    for (auto& s : sounds)
        s->UnInit();
}
