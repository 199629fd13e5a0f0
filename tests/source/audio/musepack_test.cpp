/*
 * Checks Musepack decoding against ffmpeg, the frame counts of the two stream classes, and the
 * player that fades and pauses sounds. The fixture makes one file with sox and mpcenc for each
 * test and skips the test if a tool is not installed. The player test needs no audio output:
 * creator functions registered in static pointers hand it fake sounds, which record the calls they
 * get.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AudioTestSupport.h"
#include "Audio/CMpcStream.h"
#include "Audio/ISoundStream.h"
#include "app/program/Memory.h"
#include "Audio/SoundPlayer.h"
#include "Audio/SoundStreamMPC.h"
#include "TestAppFolder.h"

using namespace audiotest;

namespace
{

//! A two-second stereo SV8 file made by the reference encoder.
class Musepack : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so the bodies can count on the
        // file.
        if (!HaveTool("sox") || !HaveTool("mpcenc"))
            GTEST_SKIP() << "sox or mpcenc (musepack-tools) is not installed";
        ASSERT_TRUE(
            RunTool("sox -n -r 44100 -c 2 -b 16 " + app.path("src.wav") + " synth 2 sine 300-2000 sine 440 gain -6"));
        ASSERT_TRUE(RunTool("mpcenc --silent --overwrite " + app.path("src.wav") + " " + path));
    }

    // app has to be declared before path, whose initial value is made from it.
    TestAppFolder app;
    std::string path = app.path("t.mpc");
};

//! A sound that records what the player asks of it.
struct FakeSound : ISound
{
    // A value no test sets, so a gain that was not passed on would be noticed.
    float gain = -1;
    bool paused = false;
    int updates = 0;
    void Update(int32_t) override { ++updates; }
    void* Release() override { return GameAlloc(8); }
    void SetGain(float g) override { gain = g; }
    bool IsPaused() override { return paused; }
    void Pause() override { paused = true; }
    void Resume() override { paused = false; }
};

ISound* MakeFake(ISoundStream* stream, int32_t, int32_t)
{
    // The creator takes over the stream. The fake has no use for it and destroys it at once, since
    // nobody else will.
    SoundStreamMPC::Destroy(static_cast<SoundStreamMPC*>(stream));
    return new (GameAlloc(sizeof(FakeSound))) FakeSound();
}

} // namespace

TEST_F(Musepack, DecodesLikeTheIndependentDecoder)
{
    if (!HaveTool("ffmpeg"))
        GTEST_SKIP() << "ffmpeg is not installed";
    ASSERT_TRUE(RunTool("ffmpeg -v error -y -i " + path + " -f s16le -acodec pcm_s16le " + app.path("ref.raw")));
    const std::vector<int16_t> ref = ReadS16(app.path("ref.raw"));
    CMpcStream stream;
    ASSERT_TRUE(stream.Load(path.c_str(), -1, 16));
    EXPECT_EQ(44100, stream.GetSamplingRate());
    EXPECT_EQ(2000, stream.GetLength());
    // Room for 100000 stereo frames, more than the 88200 of two seconds at 44100 Hz.
    std::vector<int16_t> ours(2 * 100000);
    const int32_t n = stream.Decode(ours.data(), 100000, false);
    ours.resize(static_cast<std::size_t>(n) * 2);
    ASSERT_GE(n, 88200);
    // The reference keeps the synthesis delay that this library drops: align
    // on the first frames.
    auto error = [&](std::size_t lag, std::size_t count) {
        double e = 0;
        for (std::size_t i = 0; i < count && i + lag < ref.size() && i < ours.size(); ++i)
            e += std::abs(ours[i] - ref[i + lag]);
        return e;
    };
    std::size_t lag = 0;
    // Lags count single samples and go up in twos, so left is compared with left. The range is
    // 1152 frames, and the first 4000 samples decide.
    for (std::size_t l = 0; l <= 2 * 1152; l += 2)
        if (error(l, 4000) < error(lag, 4000))
            lag = l;
    // Past the lag the reference has fewer samples to offer, so the shorter of the two sets the
    // range.
    const std::size_t common = std::min(ours.size(), ref.size() - lag);
    EXPECT_GT(common, 2u * 88000);
    double signal = 0, noise = 0;
    int worst = 0;
    for (std::size_t i = 0; i < common; ++i) {
        const int d = ours[i] - ref[i + lag];
        signal += double(ref[i + lag]) * ref[i + lag];
        noise += double(d) * d;
        worst = std::max(worst, std::abs(d));
    }
    // A difference of 1 allows for rounding. The ratio below also bounds the total error, and its
    // floor of 1 for the noise avoids dividing by 0 when both outputs are the same.
    EXPECT_LE(worst, 1);
    EXPECT_GE(10 * std::log10(signal / std::max(noise, 1.0)), 60.0);
}

TEST_F(Musepack, FrameCountsOfTheTwoStreams)
{
    CSoundDecoderMPC decoder(path.c_str(), -1);
    // Requests are rounded up to whole frames of 1152: 1837 needs two, which is 2304.
    EXPECT_EQ(2304, decoder.GetNumSamplesPerDecode(1837));
    EXPECT_EQ(2304, decoder.GetNumSamplesPerDecode(2304));
    std::vector<int16_t> out(2 * 4096);
    EXPECT_EQ(1000, decoder.Decode(out.data(), 1000, false));
    EXPECT_EQ(1000, decoder.GetStream()->GetPos()) << "the rest of the frame is dropped";
    // Looping runs on past the end.
    int32_t total = 0;
    // 230400 frames are more than twice the file's length, so the loop point is passed repeatedly
    // and no call may come back short.
    for (int i = 0; i < 100; ++i)
        total += decoder.Decode(out.data(), 2304, true);
    EXPECT_EQ(100 * 2304, total);

    SoundStreamMPC* s = SoundStreamMPC::Create(path.c_str());
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(2, s->GetChannels());
    EXPECT_EQ(44100, s->GetSamplingRate());
    // A frame is decoded while more than 1152 are still wanted. 2304 gives one frame, as exactly
    // 1152 are left after it; 1152 gives none; 4000 gives three and leaves 544.
    EXPECT_EQ(1152, s->Decode(out.data(), 2304, false));
    EXPECT_EQ(0, s->Decode(out.data(), 1152, false));
    EXPECT_EQ(3 * 1152, s->Decode(out.data(), 4000, false));
    EXPECT_TRUE(s->Seek(0));
    SoundStreamMPC::Destroy(s);

    // What is not a Musepack stream is refused.
    app.write("bad.mpc", std::string("MPCKnot really"));
    EXPECT_EQ(nullptr, SoundStreamMPC::Create(app.path("bad.mpc").c_str()));
    EXPECT_EQ(nullptr, SoundStreamMPC::Create(app.path("none.mpc").c_str()));
    CMpcStream none;
    EXPECT_FALSE(none.Load(app.path("bad.mpc").c_str(), -1, 16));
    // After a failed load Decode returns 0, even when asked to loop.
    EXPECT_EQ(0, none.Decode(out.data(), 100, true));
}

TEST_F(Musepack, ThePlayerFadesItsSounds)
{
    // The creators are static and could be left over from elsewhere in the program, so they are
    // cleared before and after the test.
    SoundPlayer::s_pSoundCreator = nullptr;
    SoundPlayer::s_pSoundCreatorStatic = nullptr;
    SoundPlayer player;
    EXPECT_EQ(nullptr, player.Load(path.c_str(), 0, 0)) << "no creator yet";
    ASSERT_TRUE(SoundPlayer::RegisterSoundCreators(MakeFake, MakeFake));
    // The first registration stays: a second one returns false and changes nothing.
    EXPECT_FALSE(SoundPlayer::RegisterSoundCreators(nullptr, nullptr));
    EXPECT_EQ(MakeFake, SoundPlayer::s_pSoundCreator);

    player.SetGain(0.5f);
    FakeSound* a = static_cast<FakeSound*>(player.Load(path.c_str(), 1, 2));
    ASSERT_NE(nullptr, a);
    // A gain set before loading is passed to the new sound.
    EXPECT_FLOAT_EQ(0.5f, a->gain);
    EXPECT_EQ(nullptr, player.Load(app.path("none.mpc").c_str(), 1, 2));
    player.FadeTo(1.0f, 100);
    player.Update(40);
    // 40 of 100 ms have passed: 0.5 + (1.0 - 0.5) * 0.4 = 0.7.
    EXPECT_FLOAT_EQ(0.7f, a->gain);
    // This goes 40 ms past the end of the fade, and the gain must stop at the target.
    player.Update(100);
    EXPECT_FLOAT_EQ(1.0f, a->gain);
    EXPECT_EQ(2, a->updates);
    // A fade of 0 ms takes effect at once, without an update and without a division by its length.
    player.FadeTo(0.25f, 0);
    EXPECT_FLOAT_EQ(0.25f, a->gain);
    player.PauseAll();
    EXPECT_TRUE(a->paused);
    player.ResumeAll();
    EXPECT_FALSE(a->paused);
    ISound* b = player.LoadStatic(path.c_str(), 0, 0);
    EXPECT_EQ(2u, player.GetSoundCount());
    player.Release(a);
    FakeSound stranger;
    // The player does not hold this sound, which lives on the stack, so the call must leave it
    // alone; the count falls by one, for a.
    player.Release(&stranger);
    EXPECT_EQ(1u, player.GetSoundCount());
    (void)b;
    SoundPlayer::s_pSoundCreator = nullptr;
    SoundPlayer::s_pSoundCreatorStatic = nullptr;
}
