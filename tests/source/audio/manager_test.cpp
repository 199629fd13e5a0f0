/*
 * Drives the sound manager through its public calls on small sound tables and checks what it
 * reports and what it mixes. A test first calls build with the files and the table size, then
 * plays ids and moves time on with step, which returns the mixed samples. playEx gives back an
 * instance index, or -1 when it refuses. Stopping a sound just marks it finished: its list entry,
 * source, buffers and data go back during later updates, so the checks on the pools come after
 * some steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Audio/ALSourcesPool.h"
#include "Audio/CSoundData.h"
#include "Audio/CSoundDecoderMSWAV.h"
#include "ManagerFixture.h"
#include "Audio/StreamingSound.h"

using namespace audiotest;

// Each test builds a sound table of its own: the ids it names are the slots of
// that table, not the game's sounds.

namespace
{

std::vector<double> ToDouble(const std::vector<int16_t>& v)
{
    return std::vector<double>(v.begin(), v.end());
}

// The empty case gives 0 and avoids a division by a size of 0.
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
    // Dropping the first lag samples of a lines up an output that starts late. The callers make b
    // 64 samples shorter than a, so that b still has a partner for each sample at the largest lag.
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
    // The rows show how a value is put together: "mus_noext" gives 0x1000002 for the prefix and
    // "other.wav" gives 0x40000 for the extension, so "MUS_big.wav" is 0x1040002, and the prefix
    // may be in upper case. Just the last extension counts, so "sfx_a.wav.bak" has no codec bit.
    // The order matters, as the constants below name slots by their position here.
    const Case cases[] = {{"mem_click.wav", 0x8340001}, {"mus_menu.swav", 0x1020002}, {"cwd_quiet.wav", 0x2040002},
                          {"vfx_team.wav", 0x4040002},  {"sfx_hit.swav", 0x8020002},  {"other.wav", 0x40000},
                          {"MUS_big.wav", 0x1040002},   {"mus_noext", 0x1000002},     {"plain", 0},
                          {"sfx_a.wav.bak", 0x8000002}};
    std::map<int32_t, std::pair<std::string, std::vector<unsigned char>>> files;
    // Empty contents list a name in the table without a file behind it.
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(cases)); ++i)
        files[i] = {cases[i].file, {}};
    build(files, static_cast<int32_t>(std::size(cases)));
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(cases)); ++i)
        EXPECT_EQ(cases[i].flags, mgr->GetSoundType(i)) << cases[i].file;
    // Sounds without a kind are refused, as are ids outside the table.
    constexpr int32_t NO_KIND = 5; // "other.wav"
    constexpr int32_t OUTSIDE_TABLE = 99;
    EXPECT_EQ(-1, mgr->playEx(NO_KIND, nullptr, false, 1, 0, 1, nullptr));
    EXPECT_EQ(-1, mgr->playEx(OUTSIDE_TABLE, nullptr, false, 1, 0, 1, nullptr));
    // A listed file that is missing cannot play.
    constexpr int32_t LISTED_BUT_MISSING = 0; // "mem_click.wav", listed without its bytes
    EXPECT_EQ(-1, mgr->playEx(LISTED_BUT_MISSING, nullptr, false, 1, 0, 1, nullptr));
    // A failed load must not leave a data entry behind.
    EXPECT_EQ(0, mgr->GetNumberOfAllocatedSoundsData());
}

// A sound whose file is missing stays silent: one warning line names the file
// however often it is asked for, and the others still play.
TEST_F(ManagerTest, AMissingSoundFileIsNamedOnceAndTheRestPlays)
{
    constexpr int32_t PRESENT = 3;
    const std::vector<int16_t> tone(2000, 1000);
    build({{0, {"mem_gone_here.wav", {}}},
           {1, {"sfx_gone_here.wav", {}}},
           {2, {"cwd_gone_here.swav", {}}},
           {PRESENT, {"sfx_present.wav", PcmWav(tone, 1, 11025)}}},
          4);
    testing::internal::CaptureStdout();
    // Three rounds over the three ids make nine refused plays, which may print each name just
    // once.
    for (int round = 0; round < 3; ++round)
        for (int32_t id : {0, 1, 2})
            EXPECT_EQ(-1, mgr->playEx(id, nullptr, false, 1, 0, 1, nullptr)) << id;
    EXPECT_EQ(0, mgr->playEx(PRESENT, nullptr, false, 1, 0, 1, nullptr));
    const std::string said = testing::internal::GetCapturedStdout();
    for (const char* name : {"mem_gone_here.wav", "sfx_gone_here.wav", "cwd_gone_here.swav"}) {
        // first is the position of the opening quote. The second search starts one character into
        // the name, so it skips this mention and would find a later one, quoted or not.
        const size_t first = said.find(std::string("\"") + name + "\"");
        EXPECT_NE(first, std::string::npos) << name << " in:\n" << said;
        EXPECT_EQ(said.find(name, first + 2), std::string::npos) << name << " named twice:\n" << said;
    }
}

TEST_F(ManagerTest, StaticSoundAndStereoStreamRenderAtFourTenths)
{
    constexpr int32_t TONE = 0;
    constexpr int32_t STREAM = 1;
    const std::vector<int16_t> tone = Tone(11025, 1, 11025, 20000);
    std::vector<int16_t> stereoRef;
    const std::vector<int16_t> music = Tone(5 * 22050, 2, 22050, 12000);
    build({{TONE, {"mem_tone.wav", PcmWav(tone, 1, 11025)}},
           {STREAM, {"mus_long.wav", ImaWav(music, 2, 22050, 1024, &stereoRef)}}},
          2);
    ASSERT_EQ(0, mgr->playEx(TONE, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    std::vector<int16_t> out;
    // 50 steps of 16 ms are 0.8 s, so the one-second tone is still playing throughout and can be
    // compared sample by sample.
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
    // The correlation tests the shape of the signal and this ratio its level: a play at full
    // volume comes out at 0.4.
    EXPECT_NEAR(0.4, Rms(ToDouble(out)) / Rms(std::vector<double>(tone.begin(), tone.begin() + out.size())), 0.01);

    // The stream: 5 s of stereo IMA ADPCM at 22050 Hz, decoded as it plays.
    for (int i = 0; i < 40; ++i)
        step(16);
    ASSERT_EQ(0, mgr->playEx(STREAM, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    out.clear();
    // 250 steps cover 4 s of the 5 s, which is why the music must still be playing at the end.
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
    constexpr int32_t LOOPED = 0;
    constexpr int32_t ONCE = 1;
    // 0.5 s of a steady tone: four queued buffers are longer than the sound.
    build({{LOOPED, {"sfx_loop.wav", PcmWav(Tone(11025, 1, 22050, 15000), 1, 22050)}},
           {ONCE, {"sfx_once.swav", Swav(0, 0, std::vector<unsigned char>(11025, 0x3B))}}},
          2);
    ASSERT_EQ(0, mgr->playEx(LOOPED, nullptr, true, 1.0f, 0, 1.0f, nullptr));
    std::vector<int16_t> out;
    // About 3 s of output, so the half-second sound passes its loop point several times.
    for (int i = 0; i < 3000 / 16; ++i) {
        const std::vector<int16_t> part = step(16);
        out.insert(out.end(), part.begin(), part.end());
    }
    // No stretch of 20 ms without sound after the start.
    int quiet = 0, longest = 0;
    // The first 200 samples are left out because the output starts with a short delay. A tone dips
    // below 200 at its zero crossings, so single quiet samples are normal and the longest run is
    // what counts: 220 samples are 20 ms at 11025 Hz.
    for (std::size_t i = 200; i < out.size(); ++i) {
        quiet = std::abs(out[i]) < 200 ? quiet + 1 : 0;
        longest = std::max(longest, quiet);
    }
    EXPECT_LT(longest, 220) << "a gap at the loop point";
    EXPECT_EQ(0, mgr->GetInstances(LOOPED).front()->GetStatus());
    mgr->Stop(LOOPED, 0);

    // One stream holds five buffers. They are still taken right after Stop, since no update has
    // run yet.
    const int32_t buffersBefore = 5;
    EXPECT_EQ(buffersBefore, mgr->GetBuffersPool()->GetInUseCount());
    ASSERT_EQ(0, mgr->playEx(ONCE, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    EXPECT_EQ(-1, mgr->playEx(ONCE, nullptr, false, 1.0f, 0, 1.0f, nullptr)) << "one instance of a stream";
    int frames = 0;
    // The limit of 400 steps, or 6.4 s, keeps the test from hanging if the stream does not finish.
    while (!mgr->GetInstances(ONCE).empty() && frames++ < 400) {
        CSound* s = instance(ONCE);
        // The status is read before the step because the step may recycle the instance, after
        // which s must not be used.
        const int32_t status = s->GetStatus();
        step(16);
        if (status == CSound::FINISHED)
            break;
    }
    EXPECT_TRUE(mgr->GetInstances(ONCE).empty()) << "recycled once finished";
    // The stopped loop has gone too, in the updates that ran meanwhile, so the pools below have to
    // be empty.
    EXPECT_TRUE(mgr->GetInstances(LOOPED).empty());
    EXPECT_EQ(0, mgr->GetBuffersPool()->GetInUseCount());
    EXPECT_EQ(0, mgr->GetMSWavPool()->GetInUseCount());
    EXPECT_EQ(0, mgr->GetStreamingPool()->GetInUseCount());
    EXPECT_EQ(0, mgr->GetSourcesPool()->GetInUseCount());
    EXPECT_EQ(0, mgr->GetNumberOfAllocatedSoundsData());
}

TEST_F(ManagerTest, FinishedStreamStaysListedUntilUpdate)
{
    constexpr int32_t STREAM = 0;
    build({{STREAM, {"sfx_a.swav", Swav(0, 0, std::vector<unsigned char>(2000, 0x3B))}}}, 1);
    ASSERT_EQ(0, mgr->playEx(STREAM, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    instance(STREAM)->Stop(0);
    // This update removes the finished instance, which lets the next play succeed.
    step(16);
    ASSERT_TRUE(mgr->GetInstances(STREAM).empty());
    ASSERT_EQ(0, mgr->playEx(STREAM, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    mgr->Stop(STREAM, 0);
    // No update has run since Stop, so the finished instance is still listed and takes the one
    // place a stream has.
    EXPECT_EQ(-1, mgr->playEx(STREAM, nullptr, false, 1.0f, 0, 1.0f, nullptr));
}

TEST_F(ManagerTest, VolumesAcrossCategoriesAndMaster)
{
    constexpr int32_t SONG_A = 0;
    constexpr int32_t SONG_B = 1;
    constexpr int32_t CLICK = 2;
    const std::vector<unsigned char> music = Swav(0, 0, std::vector<unsigned char>(200000, 0x3B));
    build({{SONG_A, {"mus_a.swav", music}},
           {SONG_B, {"mus_b.swav", music}},
           {CLICK, {"mem_c.wav", PcmWav(Tone(5000, 1, 11025), 1, 11025)}}},
          3);
    ASSERT_EQ(0, mgr->playEx(SONG_A, nullptr, true, 1.0f, 0, 1.0f, nullptr));
    EXPECT_FLOAT_EQ(0.4f, gain(SONG_A));
    mgr->SetVolumeForMusic(0.5f);
    // The setter changes a song that is already playing, and for music it brings in the factor
    // 0.6.
    EXPECT_FLOAT_EQ(0.12f, gain(SONG_A)) << "0.5 x 0.6 x 0.4";
    ASSERT_EQ(0, mgr->playEx(SONG_B, nullptr, true, 1.0f, 0, 1.0f, nullptr));
    // A song started afterwards gets 0.5 x 0.4 without that factor, so two songs can differ at the
    // same music volume.
    EXPECT_FLOAT_EQ(0.2f, gain(SONG_B));
    mgr->SetVolumeForCrowd(1.7f);
    mgr->SetVolumeForSFX(-2.0f);
    // Volumes are held to the range 0 to 1: 1.7 becomes 1 and -2 becomes 0. A value that is not a
    // category reads as 0.
    EXPECT_FLOAT_EQ(1.0f, mgr->GetVolumeOf(SoundManager::CATEGORY_CROWD));
    EXPECT_FLOAT_EQ(0.0f, mgr->GetVolumeOf(SoundManager::CATEGORY_EFFECTS));
    EXPECT_FLOAT_EQ(0.0f, mgr->GetVolumeOf(static_cast<SoundManager::ESoundCategory>(3)));
    // Sound off: every play starts silent; on again re-applies the categories.
    mgr->SetVolumeForAll(0.0f);
    // The effects were left at 0 above. They are raised again here so that the click's silence
    // below comes from the master volume alone.
    mgr->SetVolumeForSFX(1.0f);
    ASSERT_EQ(0, mgr->playEx(CLICK, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    EXPECT_FLOAT_EQ(0.0f, gain(CLICK));
    mgr->SetVolumeForAll(1.0f);
    // The music volume of 0.5 has outlasted the time with sound off, and the song is back at 0.5 x
    // 0.6 x 0.4.
    EXPECT_FLOAT_EQ(0.12f, gain(SONG_A));
    // The click belongs to the effects, whose volume is applied without the music's 0.6.
    EXPECT_FLOAT_EQ(0.4f, gain(CLICK));
}

TEST_F(ManagerTest, InstanceRulesAndDataLifetime)
{
    constexpr int32_t KEPT_CLICK = 0;
    constexpr int32_t FREED_CLICK = 1;
    constexpr int32_t VOICE_A = 2;
    constexpr int32_t VOICE_B = 3;
    const std::vector<unsigned char> click = PcmWav(Tone(20000, 1, 11025), 1, 11025);
    const std::vector<unsigned char> voice = Swav(0, 0, std::vector<unsigned char>(20000, 0x3B));
    build({{KEPT_CLICK, {"mem_click.wav", click}},
           {FREED_CLICK, {"sfx_click.wav", click}},
           {VOICE_A, {"vfx_a.swav", voice}},
           {VOICE_B, {"vfx_b.swav", voice}}},
          4);
    // The instances are numbered in the order they start, 0 to 3, and four is the most this sound
    // gets.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(i, mgr->playEx(KEPT_CLICK, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    CSound* first = instance(KEPT_CLICK);
    // The fifth play cuts the oldest and restarts it.
    EXPECT_EQ(0, mgr->playEx(KEPT_CLICK, nullptr, false, 0.5f, 0, 1.0f, nullptr));
    // The same object is used again at index 0, so a pointer taken earlier now stands for the new
    // play, here with the gain 0.5 x 0.4 = 0.2.
    EXPECT_EQ(first, instance(KEPT_CLICK));
    EXPECT_EQ(4u, mgr->GetInstances(KEPT_CLICK).size());
    EXPECT_FLOAT_EQ(0.2f, gain(KEPT_CLICK));
    EXPECT_TRUE(mgr->IsSoundPlaying(KEPT_CLICK, 0));
    mgr->Pause(KEPT_CLICK);
    EXPECT_FALSE(mgr->IsSoundPlaying(KEPT_CLICK, 0));
    // An index beyond the list is answered with false.
    EXPECT_FALSE(mgr->IsSoundPlaying(KEPT_CLICK, 9));

    // One voice clip at a time; a refused one drops the announcer's queue.
    ASSERT_EQ(0, mgr->playEx(VOICE_A, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    // Puts something in the announcer's queue, so that the position goes from 0 to -1 when the
    // second clip is refused.
    mgr->AnnouncerCallTimeout(3);
    EXPECT_EQ(0, mgr->GetQueuePosition());
    EXPECT_EQ(-1, mgr->playEx(VOICE_B, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    EXPECT_EQ(-1, mgr->GetQueuePosition());
    EXPECT_TRUE(mgr->IsVFXPlaying());

    // "mem_" data stays loaded after its last instance; "sfx_" data goes.
    ASSERT_EQ(0, mgr->playEx(FREED_CLICK, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    mgr->StopAllSounds();
    // One finished instance leaves its list per frame, from the back.
    for (int i = 0; i < 5; ++i)
        step(16);
    EXPECT_EQ(0, mgr->GetNumberOfAllocatedSounds());
    EXPECT_NE(nullptr, mgr->GetLoadedData(KEPT_CLICK));
    EXPECT_EQ(nullptr, mgr->GetLoadedData(FREED_CLICK));
    // Voice data is freed like that of the effects.
    EXPECT_EQ(nullptr, mgr->GetLoadedData(VOICE_A));
}

TEST_F(ManagerTest, PauseAndResumeTouchOnlyPlayingSounds)
{
    constexpr int32_t CLICK_A = 0;
    constexpr int32_t CLICK_B = 1;
    const std::vector<unsigned char> click = PcmWav(Tone(20000, 1, 11025), 1, 11025);
    build({{CLICK_A, {"mem_a.wav", click}}, {CLICK_B, {"mem_b.wav", click}}}, 2);
    ASSERT_EQ(0, mgr->playEx(CLICK_A, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    ASSERT_EQ(0, mgr->playEx(CLICK_B, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    ASSERT_EQ(1, mgr->playEx(CLICK_B, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    // Stops the first of two instances. Instances leave from the back, and the one behind it is
    // still playing, so this one stays listed as finished after the step. That gives the pause and
    // resume below a finished sound to pass over.
    instance(CLICK_B, 0)->Stop(0);
    step(16);
    ASSERT_EQ(CSound::FINISHED, instance(CLICK_B, 0)->GetStatus());
    mgr->PauseAllSounds();
    EXPECT_EQ(CSound::PAUSED, instance(CLICK_A)->GetStatus());
    EXPECT_EQ(CSound::FINISHED, instance(CLICK_B, 0)->GetStatus());
    const std::string printed = Printed([&] { mgr->ResumeAllSounds(); });
    EXPECT_EQ("resume all sound\n", printed);
    EXPECT_EQ(CSound::PLAYING, instance(CLICK_A)->GetStatus());
    EXPECT_EQ(CSound::FINISHED, instance(CLICK_B, 0)->GetStatus()) << "a finished sound is not replayed";
    EXPECT_EQ(CSound::PLAYING, instance(CLICK_B, 1)->GetStatus());
}

TEST_F(ManagerTest, ExhaustedPoolsRefuseWithoutLeaking)
{
    constexpr int32_t PCM_FIRST = 21;
    constexpr int32_t PCM_SECOND = 22;
    std::map<int32_t, std::pair<std::string, std::vector<unsigned char>>> files;
    const std::vector<unsigned char> click = PcmWav(Tone(40000, 1, 11025), 1, 11025);
    const std::vector<unsigned char> ima = ImaWav(Tone(40000, 1, 11025), 1, 11025, 512, nullptr);
    const std::vector<unsigned char> stream = Swav(0, 0, std::vector<unsigned char>(100000, 0x3B));
    // Slots 0 to 4 are sounds kept in memory, 5 to 20 are ADPCM streams, and the last two are PCM
    // streams, 23 in all.
    for (int i = 0; i < 5; ++i)
        files[i] = {"mem_s" + std::to_string(i) + ".wav", ima};
    for (int i = 5; i < 21; ++i)
        files[i] = {"sfx_t" + std::to_string(i) + ".swav", stream};
    files[PCM_FIRST] = {"sfx_pcm1.wav", click};
    files[PCM_SECOND] = {"sfx_pcm2.wav", click};
    build(files, 23);
    // The one PCM decoder: a second streamed PCM file is refused.
    ASSERT_EQ(0, mgr->playEx(PCM_FIRST, nullptr, true, 1.0f, 0, 1.0f, nullptr));
    EXPECT_EQ(-1, mgr->playEx(PCM_SECOND, nullptr, true, 1.0f, 0, 1.0f, nullptr));
    // 5 static ids x 2 instances and 16 more streams want 27 sources of 20.
    int started = 1;
    for (int i = 0; i < 5; ++i)
        for (int k = 0; k < 2; ++k)
            started += mgr->playEx(i, nullptr, true, 1.0f, 0, 1.0f, nullptr) >= 0;
    for (int i = 5; i < 21; ++i)
        started += mgr->playEx(i, nullptr, true, 1.0f, 0, 1.0f, nullptr) >= 0;
    // The order of the loops decides who gets the sources: the PCM stream, ten static instances
    // and then the first nine of the sixteen streams.
    EXPECT_EQ(20, started);
    EXPECT_EQ(20, mgr->GetSourcesPool()->GetInUseCount());
    EXPECT_EQ(10, mgr->GetStreamingPool()->GetInUseCount());
    // Ten streams with five buffers each. The static sounds take none from this pool, and the
    // refused streams must have given back what they took.
    EXPECT_EQ(50, mgr->GetBuffersPool()->GetInUseCount());
    mgr->StopAllSounds();
    // A list with two instances needs two updates to empty, so four are enough.
    for (int i = 0; i < 4; ++i)
        step(16);
    EXPECT_EQ(0, mgr->GetSourcesPool()->GetInUseCount());
    EXPECT_EQ(0, mgr->GetBuffersPool()->GetInUseCount());
    EXPECT_EQ(5, mgr->GetNumberOfAllocatedSoundsData()) << "the kept \"mem_\" data";
}

TEST_F(ManagerTest, ToggleRebuildsAndAnUnusableDriverLeavesItOff)
{
    constexpr int32_t CLICK = 0;
    build({{CLICK, {"mem_a.wav", PcmWav(Tone(2000, 1, 11025), 1, 11025)}}}, 1);
    mgr->ToggleSound();
    EXPECT_FALSE(mgr->IsInitialized());
    EXPECT_EQ(-1, mgr->playEx(CLICK, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    mgr->ToggleSound();
    ASSERT_TRUE(mgr->IsInitialized());
    // The play works after the rebuild, so the table and its files can be loaded again.
    EXPECT_EQ(0, mgr->playEx(CLICK, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    mgr->UnInit();

    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv, which may make the pointer from getenv invalid.
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string log = Printed([&] { mgr->Init(); });
    // Put back before the checks, so that neither a failed check nor a later test runs with the
    // unusable driver. A variable that was not set is removed again and not left empty.
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(mgr->IsInitialized());
    // The static flag has to agree with the object's own state.
    EXPECT_FALSE(SoundManager::m_isSoundInitialized);
    EXPECT_EQ("SoundManager: no audio output\n", log);
    EXPECT_EQ(-1, mgr->playEx(CLICK, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    // A usable driver later opens again.
    mgr->Init();
    EXPECT_TRUE(mgr->IsInitialized());
}

TEST_F(ManagerTest, TableSizeFollowsTheResourceList)
{
    // The last slot of a table of 1100, well past 1024, with the other slots left without a file.
    constexpr int32_t LAST = 1099;
    // More than 1024 top-level resources: the table holds them all.
    build({{LAST, {"sfx_last.swav", Swav(0, 0, std::vector<unsigned char>(400, 0x3B))}}}, 1100);
    EXPECT_EQ(1100, mgr->GetSoundCount());
    EXPECT_EQ(0, mgr->GetFirstSoundId());
    // The same value as for "sfx_hit.swav" in the test of the names, so the last slot is read like
    // the first ones.
    EXPECT_EQ(0x8020002u, mgr->GetSoundType(LAST));
    EXPECT_EQ(0, mgr->playEx(LAST, nullptr, false, 1.0f, 0, 1.0f, nullptr));
}

TEST_F(ManagerTest, AnEmptyListGivesAnEmptyTable)
{
    // Neither the first id nor a negative one is in an empty table.
    constexpr int32_t FIRST = 0;
    constexpr int32_t NEGATIVE = -1;
    build({}, 0);
    EXPECT_EQ(0, mgr->GetSoundCount());
    // -1 tells that there is no first sound, where a filled table gives 0.
    EXPECT_EQ(-1, mgr->GetFirstSoundId());
    EXPECT_EQ(-1, mgr->playEx(FIRST, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    EXPECT_EQ(-1, mgr->playEx(NEGATIVE, nullptr, false, 1.0f, 0, 1.0f, nullptr));
    // These calls would normally look up sounds in the table. With no slots they must find
    // nothing, and the announcer must not start a queue.
    mgr->update(16);
    mgr->Busy(1, 1.0f);
    mgr->AnnouncerScore(3, 1, 7, 2, 0, false);
    mgr->update(16);
    EXPECT_FALSE(mgr->IsQueuePlaying());
}
