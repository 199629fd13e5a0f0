#include <gtest/gtest.h>

#include <cmath>

#include "ALSourcesPool.h"
#include "CSoundData.h"
#include "CSoundDecoderMSWAV.h"
#include "ManagerFixture.h"
#include "StreamingSound.h"

using namespace audiotest;

namespace
{

std::vector<double> ToDouble(const std::vector<int16_t>& v)
{
    return std::vector<double>(v.begin(), v.end());
}

double Rms(const std::vector<double>& v)
{
    double s = 0;
    for (double x : v)
        s += x * x;
    return v.empty() ? 0 : std::sqrt(s / v.size());
}

//! The best correlation of b against a delayed by 0 to maxLag samples.
double BestCorrelation(const std::vector<double>& a, const std::vector<double>& b, int maxLag)
{
    double best = -1;
    for (int lag = 0; lag <= maxLag; ++lag) {
        std::vector<double> shifted(a.begin() + lag, a.end());
        best = std::max(best, Correlation(shifted, b));
    }
    return best;
}

} // namespace

TEST_F(ManagerTest, NamesGiveKindCodecAndCategory)
{
    struct Case
    {
        const char* file;
        uint32_t flags;
    };
    const Case cases[] = {{"mem_click.wav", 0x8340001}, {"mus_menu.swav", 0x1020002}, {"cwd_quiet.wav", 0x2040002},
                          {"vfx_team.wav", 0x4040002},  {"sfx_hit.swav", 0x8020002},  {"other.wav", 0x40000},
                          {"MUS_big.wav", 0x1040002},   {"mus_noext", 0x1000002},     {"plain", 0},
                          {"sfx_a.wav.bak", 0x8000002}};
    std::map<int32_t, std::pair<std::string, std::vector<unsigned char>>> files;
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(cases)); ++i)
        files[i] = {cases[i].file, {}};
    build(files, static_cast<int32_t>(std::size(cases)));
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(cases)); ++i)
        EXPECT_EQ(cases[i].flags, mgr->GetSoundType(i)) << cases[i].file;
    // Sounds without a kind are refused, as are ids outside the table.
    EXPECT_EQ(-1, mgr->playEx(5, nullptr, false, 1, 0, 1, nullptr));
    EXPECT_EQ(-1, mgr->playEx(99, nullptr, false, 1, 0, 1, nullptr));
    // A listed file that is missing cannot play.
    EXPECT_EQ(-1, mgr->playEx(0, nullptr, false, 1, 0, 1, nullptr));
    EXPECT_EQ(0, mgr->GetNumberOfAllocatedSoundsData());
}

// A sound whose file is missing stays silent: one warning line names the file
// however often it is asked for, and the others still play.
TEST_F(ManagerTest, AMissingSoundFileIsNamedOnceAndTheRestPlays)
{
    const std::vector<int16_t> tone(2000, 1000);
    build({{0, {"mem_gone_here.wav", {}}},
           {1, {"sfx_gone_here.wav", {}}},
           {2, {"cwd_gone_here.swav", {}}},
           {3, {"sfx_present.wav", PcmWav(tone, 1, 11025)}}},
          4);
    testing::internal::CaptureStdout();
    for (int round = 0; round < 3; ++round)
        for (int32_t id : {0, 1, 2})
            EXPECT_EQ(-1, mgr->playEx(id, nullptr, false, 1, 0, 1, nullptr)) << id;
    EXPECT_EQ(0, mgr->playEx(3, nullptr, false, 1, 0, 1, nullptr));
    const std::string said = testing::internal::GetCapturedStdout();
    for (const char* name : {"mem_gone_here.wav", "sfx_gone_here.wav", "cwd_gone_here.swav"}) {
        const size_t first = said.find(std::string("\"") + name + "\"");
        EXPECT_NE(first, std::string::npos) << name << " in:\n" << said;
        EXPECT_EQ(said.find(name, first + 2), std::string::npos) << name << " named twice:\n" << said;
    }
}

TEST_F(ManagerTest, StaticSoundAndStereoStreamRenderAtFourTenths)
{
    const std::vector<int16_t> tone = Tone(11025, 1, 11025, 20000);
    std::vector<int16_t> stereoRef;
    const std::vector<int16_t> music = Tone(5 * 22050, 2, 22050, 12000);
    build({{0, {"mem_tone.wav", PcmWav(tone, 1, 11025)}},
           {1, {"mus_long.wav", ImaWav(music, 2, 22050, 1024, &stereoRef)}}},
          2);
    ASSERT_EQ(0, mgr->playEx(0, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    std::vector<int16_t> out;
    for (int i = 0; i < 50; ++i) {
        const std::vector<int16_t> part = step(16);
        out.insert(out.end(), part.begin(), part.end());
    }
    std::vector<double> expected(tone.begin(), tone.begin() + static_cast<long>(out.size()));
    for (double& x : expected)
        x *= 0.4;
    // The mixer delays its output by a few frames.
    expected.resize(expected.size() - 64);
    EXPECT_GT(BestCorrelation(ToDouble(out), expected, 64), 0.99);
    EXPECT_NEAR(0.4, Rms(ToDouble(out)) / Rms(std::vector<double>(tone.begin(), tone.begin() + out.size())), 0.01);

    // The stream: 5 s of stereo IMA ADPCM at 22050 Hz, decoded as it plays.
    for (int i = 0; i < 40; ++i)
        step(16);
    ASSERT_EQ(0, mgr->playEx(1, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    out.clear();
    for (int i = 0; i < 4 * 1000 / 16; ++i) {
        const std::vector<int16_t> part = step(16);
        out.insert(out.end(), part.begin(), part.end());
    }
    // Mono at half the rate: the mean of both channels over two frames.
    std::vector<double> ref;
    for (std::size_t f = 0; f + 1 < stereoRef.size() / 2 && ref.size() < out.size(); f += 2)
        ref.push_back((stereoRef[2 * f] + stereoRef[2 * f + 1] + stereoRef[2 * f + 2] + stereoRef[2 * f + 3]) / 4.0);
    ref.resize(std::min(ref.size(), out.size()) - 64);
    EXPECT_GT(BestCorrelation(ToDouble(out), ref, 64), 0.99);
    EXPECT_TRUE(mgr->IsMusicPlaying());
}

TEST_F(ManagerTest, StreamsLoopWithoutAGapAndEndIntoThePools)
{
    // 0.5 s of a steady tone: four queued buffers are longer than the sound.
    build({{0, {"sfx_loop.wav", PcmWav(Tone(11025, 1, 22050, 15000), 1, 22050)}},
           {1, {"sfx_once.swav", Swav(0, 0, std::vector<unsigned char>(11025, 0x3B))}}},
          2);
    ASSERT_EQ(0, mgr->playEx(0, nullptr, true, 1.0f, 0, 1.0f, nullptr));
    std::vector<int16_t> out;
    for (int i = 0; i < 3000 / 16; ++i) {
        const std::vector<int16_t> part = step(16);
        out.insert(out.end(), part.begin(), part.end());
    }
    // No stretch of 20 ms without sound after the start.
    int quiet = 0, longest = 0;
    for (std::size_t i = 200; i < out.size(); ++i) {
        quiet = std::abs(out[i]) < 200 ? quiet + 1 : 0;
        longest = std::max(longest, quiet);
    }
    EXPECT_LT(longest, 220) << "a gap at the loop point";
    EXPECT_EQ(0, mgr->GetInstances(0).front()->GetStatus());
    mgr->Stop(0, 0);

    const int32_t buffersBefore = 5;
    EXPECT_EQ(buffersBefore, mgr->GetBuffersPool()->GetInUseCount());
    ASSERT_EQ(0, mgr->playEx(1, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    EXPECT_EQ(-1, mgr->playEx(1, nullptr, false, 1.0f, 0, 1.0f, nullptr)) << "one instance of a stream";
    int frames = 0;
    while (!mgr->GetInstances(1).empty() && frames++ < 400) {
        CSound* s = instance(1);
        const int32_t status = s->GetStatus();
        step(16);
        if (status == CSound::FINISHED)
            break;
    }
    EXPECT_TRUE(mgr->GetInstances(1).empty()) << "recycled once finished";
    EXPECT_TRUE(mgr->GetInstances(0).empty());
    EXPECT_EQ(0, mgr->GetBuffersPool()->GetInUseCount());
    EXPECT_EQ(0, mgr->GetMSWavPool()->GetInUseCount());
    EXPECT_EQ(0, mgr->GetStreamingPool()->GetInUseCount());
    EXPECT_EQ(0, mgr->GetSourcesPool()->GetInUseCount());
    EXPECT_EQ(0, mgr->GetNumberOfAllocatedSoundsData());
}

TEST_F(ManagerTest, FinishedStreamStaysListedUntilUpdate)
{
    build({{0, {"sfx_a.swav", Swav(0, 0, std::vector<unsigned char>(2000, 0x3B))}}}, 1);
    ASSERT_EQ(0, mgr->playEx(0, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    instance(0)->Stop(0);
    step(16);
    ASSERT_TRUE(mgr->GetInstances(0).empty());
    ASSERT_EQ(0, mgr->playEx(0, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    mgr->Stop(0, 0);
    EXPECT_EQ(-1, mgr->playEx(0, nullptr, false, 1.0f, 0, 1.0f, nullptr));
}

TEST_F(ManagerTest, VolumesAcrossCategoriesAndMaster)
{
    const std::vector<unsigned char> music = Swav(0, 0, std::vector<unsigned char>(200000, 0x3B));
    build({{0, {"mus_a.swav", music}},
           {1, {"mus_b.swav", music}},
           {2, {"mem_c.wav", PcmWav(Tone(5000, 1, 11025), 1, 11025)}}},
          3);
    ASSERT_EQ(0, mgr->playEx(0, nullptr, true, 1.0f, 0, 1.0f, nullptr));
    EXPECT_FLOAT_EQ(0.4f, gain(0));
    mgr->SetVolumeForMusic(0.5f);
    EXPECT_FLOAT_EQ(0.12f, gain(0)) << "0.5 x 0.6 x 0.4";
    ASSERT_EQ(0, mgr->playEx(1, nullptr, true, 1.0f, 0, 1.0f, nullptr));
    EXPECT_FLOAT_EQ(0.2f, gain(1));
    mgr->SetVolumeForCrowd(1.7f);
    mgr->SetVolumeForSFX(-2.0f);
    EXPECT_FLOAT_EQ(1.0f, mgr->GetVolumeOf(SoundManager::CATEGORY_CROWD));
    EXPECT_FLOAT_EQ(0.0f, mgr->GetVolumeOf(SoundManager::CATEGORY_EFFECTS));
    EXPECT_FLOAT_EQ(0.0f, mgr->GetVolumeOf(static_cast<SoundManager::ESoundCategory>(3)));
    // Sound off: every play starts silent; on again re-applies the categories.
    mgr->SetVolumeForAll(0.0f);
    mgr->SetVolumeForSFX(1.0f);
    ASSERT_EQ(0, mgr->playEx(2, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    EXPECT_FLOAT_EQ(0.0f, gain(2));
    mgr->SetVolumeForAll(1.0f);
    EXPECT_FLOAT_EQ(0.12f, gain(0));
    EXPECT_FLOAT_EQ(0.4f, gain(2));
}

TEST_F(ManagerTest, InstanceRulesAndDataLifetime)
{
    const std::vector<unsigned char> click = PcmWav(Tone(20000, 1, 11025), 1, 11025);
    const std::vector<unsigned char> voice = Swav(0, 0, std::vector<unsigned char>(20000, 0x3B));
    build({{0, {"mem_click.wav", click}},
           {1, {"sfx_click.wav", click}},
           {2, {"vfx_a.swav", voice}},
           {3, {"vfx_b.swav", voice}}},
          4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(i, mgr->playEx(0, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    CSound* first = instance(0);
    // The fifth play cuts the oldest and restarts it.
    EXPECT_EQ(0, mgr->playEx(0, nullptr, false, 0.5f, 0, 1.0f, nullptr));
    EXPECT_EQ(first, instance(0));
    EXPECT_EQ(4u, mgr->GetInstances(0).size());
    EXPECT_FLOAT_EQ(0.2f, gain(0));
    EXPECT_TRUE(mgr->IsSoundPlaying(0, 0));
    mgr->Pause(0);
    EXPECT_FALSE(mgr->IsSoundPlaying(0, 0));
    EXPECT_FALSE(mgr->IsSoundPlaying(0, 9));

    // One voice clip at a time; a refused one drops the announcer's queue.
    ASSERT_EQ(0, mgr->playEx(2, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    mgr->AnnouncerCallTimeout(3);
    EXPECT_EQ(0, mgr->GetQueuePosition());
    EXPECT_EQ(-1, mgr->playEx(3, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    EXPECT_EQ(-1, mgr->GetQueuePosition());
    EXPECT_TRUE(mgr->IsVFXPlaying());

    // "mem_" data stays loaded after its last instance; "sfx_" data goes.
    ASSERT_EQ(0, mgr->playEx(1, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    mgr->StopAllSounds();
    // One finished instance leaves its list per frame, from the back.
    for (int i = 0; i < 5; ++i)
        step(16);
    EXPECT_EQ(0, mgr->GetNumberOfAllocatedSounds());
    EXPECT_NE(nullptr, mgr->GetLoadedData(0));
    EXPECT_EQ(nullptr, mgr->GetLoadedData(1));
    EXPECT_EQ(nullptr, mgr->GetLoadedData(2));
}

TEST_F(ManagerTest, PauseAndResumeTouchOnlyPlayingSounds)
{
    const std::vector<unsigned char> click = PcmWav(Tone(20000, 1, 11025), 1, 11025);
    build({{0, {"mem_a.wav", click}}, {1, {"mem_b.wav", click}}}, 2);
    ASSERT_EQ(0, mgr->playEx(0, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    ASSERT_EQ(0, mgr->playEx(1, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    ASSERT_EQ(1, mgr->playEx(1, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    instance(1, 0)->Stop(0);
    step(16);
    ASSERT_EQ(CSound::FINISHED, instance(1, 0)->GetStatus());
    mgr->PauseAllSounds();
    EXPECT_EQ(CSound::PAUSED, instance(0)->GetStatus());
    EXPECT_EQ(CSound::FINISHED, instance(1, 0)->GetStatus());
    const std::string printed = Printed([&] { mgr->ResumeAllSounds(); });
    EXPECT_EQ("resume all sound\n", printed);
    EXPECT_EQ(CSound::PLAYING, instance(0)->GetStatus());
    EXPECT_EQ(CSound::FINISHED, instance(1, 0)->GetStatus()) << "a finished sound is not replayed";
    EXPECT_EQ(CSound::PLAYING, instance(1, 1)->GetStatus());
}

TEST_F(ManagerTest, ExhaustedPoolsRefuseWithoutLeaking)
{
    std::map<int32_t, std::pair<std::string, std::vector<unsigned char>>> files;
    const std::vector<unsigned char> click = PcmWav(Tone(40000, 1, 11025), 1, 11025);
    const std::vector<unsigned char> ima = ImaWav(Tone(40000, 1, 11025), 1, 11025, 512, nullptr);
    const std::vector<unsigned char> stream = Swav(0, 0, std::vector<unsigned char>(100000, 0x3B));
    for (int i = 0; i < 5; ++i)
        files[i] = {"mem_s" + std::to_string(i) + ".wav", ima};
    for (int i = 5; i < 21; ++i)
        files[i] = {"sfx_t" + std::to_string(i) + ".swav", stream};
    files[21] = {"sfx_pcm1.wav", click};
    files[22] = {"sfx_pcm2.wav", click};
    build(files, 23);
    // The one PCM decoder: a second streamed PCM file is refused.
    ASSERT_EQ(0, mgr->playEx(21, nullptr, true, 1.0f, 0, 1.0f, nullptr));
    EXPECT_EQ(-1, mgr->playEx(22, nullptr, true, 1.0f, 0, 1.0f, nullptr));
    // 5 static ids x 2 instances and 16 more streams want 27 sources of 20.
    int started = 1;
    for (int i = 0; i < 5; ++i)
        for (int k = 0; k < 2; ++k)
            started += mgr->playEx(i, nullptr, true, 1.0f, 0, 1.0f, nullptr) >= 0;
    for (int i = 5; i < 21; ++i)
        started += mgr->playEx(i, nullptr, true, 1.0f, 0, 1.0f, nullptr) >= 0;
    EXPECT_EQ(20, started);
    EXPECT_EQ(20, mgr->GetSourcesPool()->GetInUseCount());
    EXPECT_EQ(10, mgr->GetStreamingPool()->GetInUseCount());
    EXPECT_EQ(50, mgr->GetBuffersPool()->GetInUseCount());
    mgr->StopAllSounds();
    for (int i = 0; i < 4; ++i)
        step(16);
    EXPECT_EQ(0, mgr->GetSourcesPool()->GetInUseCount());
    EXPECT_EQ(0, mgr->GetBuffersPool()->GetInUseCount());
    EXPECT_EQ(5, mgr->GetNumberOfAllocatedSoundsData()) << "the kept \"mem_\" data";
}

TEST_F(ManagerTest, ToggleRebuildsAndAnUnusableDriverLeavesItOff)
{
    build({{0, {"mem_a.wav", PcmWav(Tone(2000, 1, 11025), 1, 11025)}}}, 1);
    mgr->ToggleSound();
    EXPECT_FALSE(mgr->IsInitialized());
    EXPECT_EQ(-1, mgr->playEx(0, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    mgr->ToggleSound();
    ASSERT_TRUE(mgr->IsInitialized());
    EXPECT_EQ(0, mgr->playEx(0, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    mgr->UnInit();

    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string log = Printed([&] { mgr->Init(); });
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(mgr->IsInitialized());
    EXPECT_FALSE(SoundManager::m_isSoundInitialized);
    EXPECT_EQ("SoundManager: no audio output\n", log);
    EXPECT_EQ(-1, mgr->playEx(0, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    // A usable driver later opens again.
    mgr->Init();
    EXPECT_TRUE(mgr->IsInitialized());
}

TEST_F(ManagerTest, TableSizeFollowsTheResourceList)
{
    // More than 1024 top-level resources: the table holds them all.
    build({{1099, {"sfx_last.swav", Swav(0, 0, std::vector<unsigned char>(400, 0x3B))}}}, 1100);
    EXPECT_EQ(1100, mgr->GetSoundCount());
    EXPECT_EQ(0, mgr->GetFirstSoundId());
    EXPECT_EQ(0x8020002u, mgr->GetSoundType(1099));
    EXPECT_EQ(0, mgr->playEx(1099, nullptr, false, 1.0f, 0, 1.0f, nullptr));
}

TEST_F(ManagerTest, AnEmptyListGivesAnEmptyTable)
{
    build({}, 0);
    EXPECT_EQ(0, mgr->GetSoundCount());
    EXPECT_EQ(-1, mgr->GetFirstSoundId());
    EXPECT_EQ(-1, mgr->playEx(0, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    EXPECT_EQ(-1, mgr->playEx(-1, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    mgr->update(16);
    mgr->Busy(1, 1.0f);
    mgr->AnnouncerScore(3, 1, 7, 2, 0, false);
    mgr->update(16);
    EXPECT_FALSE(mgr->IsQueuePlaying());
}
