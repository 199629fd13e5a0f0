/*
 * Tests streamed sounds from resource file to OpenAL queue: how much one decode call yields, how
 * the ring buffers are filled and requeued, and what happens when a file or pool item is lacking.
 * A test writes its files and a resource list, describes a stream with a CSoundData whose id is
 * the position in that list, and asks the streaming pool for a sound. That sound draws on the
 * shared pools of sources, ring buffers and decoders, so their in-use counts show whether
 * everything was returned. Rendering on the loopback device is what makes queued buffers count as
 * played.
 */
#include <gtest/gtest.h>

#include "../app/ResArrayBytes.h"
#include "Audio/ALSourcesPool.h"
#include "AudioTestSupport.h"
#include "Audio/CSoundData.h"
#include "Audio/CSoundDecoderMSADPCM.h"
#include "Audio/CSoundDecoderMSWAV.h"
#include "Audio/CSoundDecoderPCM.h"
#include "app/FileManager.h"
#include "Audio/SoundFlags.h"
#include "Audio/StaticSound.h"
#include "Audio/StreamingSound.h"
#include "TestAppFolder.h"

using namespace audiotest;

namespace
{

//! The pools as the sound manager registers them, a loopback context and a
//! resource list over the files the test writes.
class Streams : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(al.ok());
        // The classes reach their pools through static pointers, so these are set before any
        // stream is created.
        CSound::InitStaticParameters(&sources);
        StreamingSound::InitStaticParameters(&buffers, &wavPool);
        CSoundDecoderMSWAV::InitStaticParameters(&pcmPool, &adpcmPool);
        streams = std::make_unique<CStreamingPool>(20, 10);
    }
    void TearDown() override
    {
        // Streams hand their sources, ring buffers and decoders back to the pools, so they must go
        // before the static pointers are cleared.
        streams.reset();
        FileManager::Destroy();
        StreamingSound::InitStaticParameters(nullptr, nullptr);
        CSoundDecoderMSWAV::InitStaticParameters(nullptr, nullptr);
        CSound::InitStaticParameters(nullptr);
    }

    // Writes the files and the list naming them, then starts the FileManager. The position in the
    // argument is the resource id, so the order of the files matters to the tests.
    void resources(const std::vector<std::pair<std::string, std::vector<unsigned char>>>& files)
    {
        std::vector<std::pair<std::string, std::string>> entries;
        for (const auto& f : files) {
            app.write(f.first, f.second);
            std::string shortName = f.first;
            // Shortens the name in place; the extra 1 counts the terminating null.
            FileManager::StringToShortName(&shortName[0], static_cast<int32_t>(shortName.size() + 1));
            entries.push_back({f.first, shortName});
        }
        app.write("Res.array", resArrayBytes(entries));
        FileManager::Init();
        ASSERT_NE(nullptr, FileManager::s_mgr);
    }

    void frame(StreamingSound* s, int32_t dt)
    {
        s->Update(dt);
        Render(al.device, dt * 11025 / 1000);
    }

    TestAppFolder app;
    // Declared before the pools, so it is destroyed after them and the context outlives the
    // sources they hold.
    Loopback al;
    ALSourcesPool sources{20, 1};
    CSoundBuffers buffers{100, 1, 65536};
    CMSWavPool wavPool{20, 10};
    CPcmPool pcmPool{1, 1};
    CMSAdpcmPool adpcmPool{20, 10};
    std::unique_ptr<CStreamingPool> streams;
};

} // namespace

TEST_F(Streams, DecodeSizesAndTheRingAtPlay)
{
    resources({{"a.swav", Swav(0, 0, std::vector<unsigned char>(20000, 0x17))},
               {"b.wav", ImaWav(Tone(30000, 2, 44100), 2, 44100, 2048, nullptr)},
               {"c.wav", PcmWav(Tone(30000, 2, 192000), 2, 192000)}});
    CSoundData swav(SOUND_FLAG_STREAMED | SOUND_FLAG_SWAV, 0, 22050, 2, nullptr, 0);
    CSoundData ima(SOUND_FLAG_STREAMED | SOUND_FLAG_WAV, 1, 44100, 2, nullptr, 0);
    CSoundData pcm(SOUND_FLAG_STREAMED | SOUND_FLAG_WAV, 2, 192000, 2, nullptr, 0);
    StreamingSound* a = streams->GetStreamingSound(&swav);
    StreamingSound* b = streams->GetStreamingSound(&ima);
    StreamingSound* c = streams->GetStreamingSound(&pcm);
    ASSERT_TRUE(a && b && c);
    // A pooled stream decodes a twelfth of a second a call: 22050 / 12 = 1837. For b, 44100 / 12 =
    // 3675, and a stereo block of 2048 bytes holds 2041 frames, so two make 4082. For c, 16000
    // frames would exceed 65536 / 4 bytes, which is 4096 frames of 4 bytes.
    EXPECT_EQ(1837, a->GetSamplesPerDecode());
    EXPECT_EQ(4082, b->GetSamplesPerDecode()) << "3675 rounded up to two blocks";
    EXPECT_EQ(4096, c->GetSamplesPerDecode()) << "held to a quarter of the ring buffer";
    EXPECT_EQ(15, buffers.GetInUseCount()) << "five ring buffers each from the pool";
    EXPECT_EQ(1000 * 40000 / 22050, a->GetSoundLenght());

    a->Play(false, 1.0f, 0);
    // Play has filled and queued ring buffers 0 to 3; index 4 is the next in turn.
    EXPECT_EQ(4, a->GetCurrentBuffer());
    ALint queued = 0;
    alGetSourcei(a->GetSource(), AL_BUFFERS_QUEUED, &queued);
    EXPECT_EQ(4, queued);
    ALint size = 0;
    alGetBufferi(swav.m_buffers[0], AL_SIZE, &size);
    // Four decode calls fill one buffer, with 4 bytes to a stereo 16-bit frame: 4 x 1836 x 4 =
    // 29376.
    EXPECT_EQ(4 * 1836 * 4, size) << "an IMA stream file gives 1836 of 1837 frames a call";

    streams->ReleaseStreamingSound(a);
    streams->ReleaseStreamingSound(b);
    streams->ReleaseStreamingSound(c);
    EXPECT_EQ(0, buffers.GetInUseCount());
    EXPECT_EQ(0, wavPool.GetInUseCount());
    EXPECT_EQ(0, sources.GetInUseCount());
}

TEST_F(Streams, MissingFilesAndExhaustedPoolsRefuseTheStream)
{
    resources({{"a.wav", PcmWav(Tone(3000, 1, 22050), 1, 22050)},
               {"b.wav", PcmWav(Tone(3000, 1, 22050), 1, 22050)},
               {"gone.swav", {}}});
    // The list still names the file, so the lookup succeeds and opening it is what fails.
    std::remove(app.path("gone.swav").c_str());
    CSoundData a(SOUND_FLAG_STREAMED | SOUND_FLAG_WAV, 0, 22050, 1, nullptr, 0);
    CSoundData b(SOUND_FLAG_STREAMED | SOUND_FLAG_WAV, 1, 22050, 1, nullptr, 0);
    CSoundData gone(SOUND_FLAG_STREAMED | SOUND_FLAG_SWAV, 2, 22050, 2, nullptr, 0);
    // Marked as streamed but with neither file kind, so there is no decoder to choose.
    CSoundData none(SOUND_FLAG_STREAMED, 0, 22050, 1, nullptr, 0);
    StreamingSound* first = streams->GetStreamingSound(&a);
    ASSERT_NE(nullptr, first);
    // One PCM decoder: the second PCM stream gets nothing, and leaks nothing.
    EXPECT_EQ(nullptr, streams->GetStreamingSound(&b));
    EXPECT_EQ(nullptr, streams->GetStreamingSound(&gone));
    EXPECT_EQ(nullptr, streams->GetStreamingSound(&none));
    // Just what the first stream holds: the three refused ones must have returned whatever they
    // took before failing.
    EXPECT_EQ(5, buffers.GetInUseCount());
    EXPECT_EQ(1, sources.GetInUseCount());
    EXPECT_EQ(1, streams->GetFirstFree());
    streams->ReleaseStreamingSound(first);
}

TEST_F(Streams, UpdatesSpreadDecodingAndRequeueOneBuffer)
{
    resources({{"a.swav", Swav(0, 0, std::vector<unsigned char>(200000, 0x17))}});
    CSoundData swav(SOUND_FLAG_STREAMED | SOUND_FLAG_SWAV, 0, 22050, 2, nullptr, 0);
    StreamingSound* s = streams->GetStreamingSound(&swav);
    ASSERT_NE(nullptr, s);
    s->Play(true, 1.0f, 0);
    // Nothing processed yet: one decode step, nothing queued.
    s->Update(1);
    ALint queued = 0;
    alGetSourcei(s->GetSource(), AL_BUFFERS_QUEUED, &queued);
    EXPECT_EQ(4, queued);
    EXPECT_EQ(4, s->GetCurrentBuffer());
    // Two buffers played (each 4 x 1836 frames at 22050 Hz = 333 ms): one requeued per update.
    Render(al.device, 2 * 7344 * 11025 / 22050 + 50);
    EXPECT_EQ(2, s->GetProcessedBuffer());
    s->Update(16);
    // Index 4 was queued and the ring of five wraps to 0. One of the two played buffers is still
    // waiting for the next update.
    EXPECT_EQ(0, s->GetCurrentBuffer());
    EXPECT_EQ(1, s->GetProcessedBuffer());
    s->Update(16);
    EXPECT_EQ(1, s->GetCurrentBuffer());
    EXPECT_EQ(0, s->GetProcessedBuffer());
    streams->ReleaseStreamingSound(s);
}

TEST_F(Streams, AStreamOfItsOwnDecodesAThirtiethOfASecondACall)
{
    resources({{"a.swav", Swav(0, 0, std::vector<unsigned char>(20000, 0x17))}});
    CSoundData swav(SOUND_FLAG_STREAMED | SOUND_FLAG_SWAV, 0, 22050, 2, nullptr, 0);
    {
        // Built directly and not through the pool, a stream brings its own source and ring memory
        // and decodes 22050 / 30 = 735 frames a call.
        StreamingSound own(&swav);
        EXPECT_EQ(735, own.GetSamplesPerDecode());
        EXPECT_EQ(0, sources.GetInUseCount()) << "its source is not the pool's";
        EXPECT_EQ(0, buffers.GetInUseCount());
        own.Play(false, 1.0f, 0);
        EXPECT_EQ(CSound::PLAYING, own.GetStatus());
        EXPECT_FALSE(own.UpdateDecoding());
        own.Stop(0);
    }
    // The list has one entry, so id 5 finds no file. The object still exists without a decoder,
    // and Play must end as FINISHED instead of reading from it.
    CSoundData missing(SOUND_FLAG_STREAMED | SOUND_FLAG_WAV, 5, 22050, 2, nullptr, 0);
    StreamingSound none(&missing);
    EXPECT_EQ(nullptr, none.GetDecoder());
    none.Play(true, 1.0f, 0);
    EXPECT_EQ(CSound::FINISHED, none.GetStatus());
}
