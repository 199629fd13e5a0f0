/*
 * Checks the fixed-size audio pools and the OpenAL error log against a loopback context. The pools
 * are filled until they have nothing to give, one item is released, and the next request must
 * return that same item. Sound data is also built directly, to see which OpenAL buffers its flags
 * create and that UnInit removes them. The fixture owns the context while the pools are locals of
 * the test bodies, so the pools are destroyed while the context still exists.
 */
#include <gtest/gtest.h>

#include "Audio/ALSourcesPool.h"
#include "AudioTestSupport.h"
#include "Audio/CSoundData.h"
#include "app/program/Memory.h"

using namespace audiotest;

namespace
{

class SoundPools : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(al.ok()); }
    Loopback al;
};

// The block comes from GameAlloc because CSoundData takes it over; the tests never free it
// themselves.
void* Pcm(int32_t bytes)
{
    void* p = GameAlloc(static_cast<std::size_t>(bytes));
    std::memset(p, 0, static_cast<std::size_t>(bytes));
    return p;
}

} // namespace

TEST_F(SoundPools, SlotsAreHandedOutLowestFirstAndRecycled)
{
    // Room for 20 with ten made in advance: slots 0 to 9 start in state 0, and slot 10, at -1,
    // shows that the pool grows on demand.
    CSoundDataPool pool(20, 10);
    std::vector<CSoundData*> got;
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(i < 10 ? 0 : -1, pool.GetSlotState(i));
        got.push_back(pool.GetSoundData(0, i, 11025, 1, nullptr, 0));
        EXPECT_EQ(pool.GetSlotElement(i), got.back()) << "slot " << i;
        EXPECT_EQ(i, got.back()->m_resId);
    }
    // Lowest free slot first, the same object re-initialised.
    pool.ReleaseSoundData(got[0]);
    EXPECT_EQ(got[0], pool.GetSoundData(0, 77, 11025, 1, nullptr, 0));
    EXPECT_EQ(77, got[0]->m_resId);
    // Releasing the highest slot while lower ones are free moves the mark down.
    pool.ReleaseSoundData(got[9]);
    // With 8 and 9 already free, releasing 10 must carry the mark past both of them, down to 7.
    pool.ReleaseSoundData(got[8]);
    pool.ReleaseSoundData(got[10]);
    EXPECT_EQ(7, pool.GetHighestUsed());
    EXPECT_EQ(8, pool.GetFirstFree());
    // Full pool: null until one is released.
    while (pool.GetFirstFree() < 20)
        pool.GetSoundData(0, 0, 11025, 1, nullptr, 0);
    EXPECT_EQ(nullptr, pool.GetSoundData(0, 0, 11025, 1, nullptr, 0));
    pool.ReleaseSoundData(got[3]);
    EXPECT_EQ(got[3], pool.GetSoundData(0, 0, 11025, 1, nullptr, 0));
    // An element the pool does not hold is cleaned up, the pool unchanged.
    CSoundData stranger(0x2, 1, 11025, 2, nullptr, 0);
    pool.ReleaseSoundData(&stranger);
    EXPECT_EQ(0, stranger.m_bufferCount);
    EXPECT_EQ(nullptr, pool.GetSoundData(0, 0, 11025, 1, nullptr, 0));
}

TEST_F(SoundPools, SoundDataBuffersByKind)
{
    struct Case
    {
        int32_t flags, channels, buffers, alChannels;
    };
    // Bit 0 of the flags gives one buffer holding the PCM, bit 1 gives four for streaming, and
    // neither gives none. An alChannels of 0 skips the OpenAL queries.
    for (const Case& c : {Case{0x8300001, 1, 1, 1}, Case{0x1, 2, 1, 2}, Case{0x1000002, 2, 4, 0}, Case{0, 1, 0, 0}}) {
        CSoundData d(c.flags, 5, 22050, c.channels, c.flags & 1 ? Pcm(400) : nullptr, 400);
        EXPECT_EQ(c.buffers, d.m_bufferCount);
        if (c.alChannels) {
            ALint channels = 0, size = 0;
            alGetBufferi(d.m_buffers[0], AL_CHANNELS, &channels);
            alGetBufferi(d.m_buffers[0], AL_SIZE, &size);
            EXPECT_EQ(c.alChannels, channels);
            EXPECT_EQ(400, size);
        }
        // Kept because the check after UnInit needs the old name to show that OpenAL deleted it.
        const ALuint first = d.m_buffers[0];
        d.UnInit();
        EXPECT_EQ(0, d.m_bufferCount);
        EXPECT_EQ(nullptr, d.m_data);
        if (c.buffers) {
            EXPECT_FALSE(alIsBuffer(first));
        }
    }
}

TEST_F(SoundPools, DecodeBuffersAndSources)
{
    CSoundBuffers buffers(100, 1, 65536);
    std::vector<char*> taken;
    for (char* b; (b = buffers.GetSoundBuffer());)
        taken.push_back(b);
    EXPECT_EQ(100u, taken.size());
    // Writes the last of the 65536 bytes, so a block handed out too small can show up.
    taken[0][65535] = 1;
    buffers.ReleaseSoundBuffer(taken[5]);
    EXPECT_EQ(taken[5], buffers.GetSoundBuffer());

    ALSourcesPool sources(20, 1);
    std::vector<ALuint> names;
    for (int i = 0; i < 20; ++i)
        names.push_back(sources.GetALSource());
    EXPECT_EQ(0u, sources.GetALSource()) << "no source to give";
    for (ALuint n : names)
        EXPECT_TRUE(alIsSource(n));
    sources.ReleaseALSource(names[4]);
    // A name the pool never gave out must not change the count: 20 less the one real release is
    // 19.
    sources.ReleaseALSource(12345);
    EXPECT_EQ(19, sources.GetInUseCount());
    EXPECT_EQ(names[4], sources.GetALSource());
}

TEST_F(SoundPools, OpenAlErrorsPrintOncePerChange)
{
    auto fail = [] {
        alSourcePlay(987654);
        DebugLogAlError();
    };
    auto succeed = [] {
        // Clears the pending error, so the log call sees no error and the next failure counts as a
        // change.
        alGetError();
        DebugLogAlError();
    };
    // Starts from a known state, since the last error logged outlives a single test.
    succeed();
    const std::string line = "ERROR: OpenAL " + std::to_string(AL_INVALID_NAME) + "\n";
    EXPECT_EQ(line, Printed([&] {
                  fail();
                  fail();
              }));
    EXPECT_EQ(line + line, Printed([&] {
                  succeed();
                  fail();
                  succeed();
                  fail();
              }));
}
