/*
 * Decodes small sound files and compares samples, frame counts and refusals with known values. The
 * plain ADPCM decoder is opened straight on a file name, while RIFF decoders are borrowed from a
 * pool that chooses by the file's header and has to get them back. The fixture lends this front
 * end its codec pools through static pointers, so they are set before a test body runs and cleared
 * after it. Expected samples come from worked ADPCM steps, from the reference output of the test
 * writers, or from sox where it is installed.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "AppFolder.h"
#include "AudioTestSupport.h"
#include "Audio/CSoundDecoderADPCM.h"
#include "Audio/CSoundDecoderMSADPCM.h"
#include "Audio/CSoundDecoderMSWAV.h"
#include "Audio/CSoundDecoderPCM.h"
#include "Audio/SwavHeader.h"

using namespace audiotest;

namespace
{

//! The RIFF front end over pools of the game's sizes, in a fresh app folder.
class RiffDecoders : public AppFolder
{
protected:
    void SetUp() override
    {
        // The base goes first because the tests write their files into the app folder that it
        // prepares.
        AppFolder::SetUp();
        CSoundDecoderMSWAV::InitStaticParameters(&pcmPool, &adpcmPool);
    }
    void TearDown() override
    {
        // The static pointers outlive the fixture, whose pools are destroyed after this call, so
        // they are cleared while the pools still exist.
        CSoundDecoderMSWAV::InitStaticParameters(nullptr, nullptr);
        AppFolder::TearDown();
    }

    //! Decodes the whole file in calls of count frames (0: one call of the
    //! total); empty with the printed text when the file is refused.
    std::vector<int16_t> decodeAll(const std::string& name, int32_t count = 0, std::string* log = nullptr)
    {
        std::vector<int16_t> out;
        CSoundDecoderMSWAV* d = nullptr;
        const std::string text = printed([&] { d = wavPool.GetMSWAVDecoder(name.c_str()); });
        if (log)
            *log = text;
        if (!d)
            return out;
        // Decode counts frames, one sample for each channel, while the vectors count single
        // samples; hence the products with channels below.
        const int32_t channels = d->GetChannel();
        if (count == 0) {
            // GetPCMSize is in bytes and covers whole blocks, so half of it is the room in 16-bit
            // samples, padding of the last block included.
            out.resize(static_cast<std::size_t>(d->GetPCMSize() / 2));
            const int32_t n = d->Decode(out.data(), d->GetTotalSamples(), false);
            // The smaller count drops that padding. 10000 mono frames in blocks of 1017 decode to
            // 10170, and 10000 are kept.
            out.resize(static_cast<std::size_t>(std::min(n, d->GetNbEffectiveSamples())) * channels);
        } else {
            std::vector<int16_t> chunk(static_cast<std::size_t>(count) * channels);
            // Looping has to be off here, since the 0 at the end of the data is what ends the
            // reading. For IMA files count should be a multiple of the block's frames, as the
            // callers pass it.
            for (int32_t n; (n = d->Decode(chunk.data(), count, false)) > 0;)
                out.insert(out.end(), chunk.begin(), chunk.begin() + n * channels);
        }
        // Without this the single PCM decoder would stay taken and the next PCM file would be
        // refused.
        wavPool.ReleaseMSWAVDecoder(d);
        return out;
    }

    // Room for one PCM decoder at a time; the PCM test relies on this for its refusal.
    CPcmPool pcmPool{1, 1};
    CMSAdpcmPool adpcmPool{20, 10};
    CMSWavPool wavPool{20, 10};
};

std::vector<unsigned char> Bytes(const std::string& s)
{
    return std::vector<unsigned char>(s.begin(), s.end());
}

} // namespace

TEST(SwavDecoder, KnownAnswersFromTheInitialState)
{
    struct Case
    {
        unsigned char byte;
        int16_t first, second;
    };
    // The low nibble comes first. From predictor 0 and index 0 the step is 7, so nibble 7 adds 0 +
    // 7 + 3 + 1 = 11 and moves the index to 8, where the step is 16. Nibble 0 then adds 16 / 8 =
    // 2, which gives 13. 0x8F holds the same two magnitudes with the sign bit set, so it gives -11
    // and -13.
    for (const Case& c : {Case{0x07, 11, 13}, Case{0x8F, -11, -13}}) {
        TestAppFolder app;
        app.write("a.swav", Swav(0, 0, {c.byte}));
        CSoundDecoderADPCM d("a.swav");
        ASSERT_TRUE(d.IsOpen());
        int16_t out[8] = {};
        EXPECT_EQ(2, d.Decode(out, 2, false));
        // The mono sample is written to both the left and the right channel.
        EXPECT_EQ(c.first, out[0]);
        EXPECT_EQ(c.first, out[1]);
        EXPECT_EQ(c.second, out[2]);
        EXPECT_EQ(c.second, out[3]);
        // The file carries no rate or total that the decoder reports, so both are -1, even after
        // decoding.
        EXPECT_EQ(-1, d.GetSamplingRate());
        EXPECT_EQ(-1, d.GetTotalSamples());
    }
}

TEST(SwavDecoder, ShortReadsLoopingAndBounds)
{
    TestAppFolder app;
    // 918 bytes: 1837 asked gives 1836; with loop it does not rewind.
    std::vector<unsigned char> data(918, 0x77);
    app.write("a.swav", Swav(32000, 88, data));
    CSoundDecoderADPCM d("a.swav");
    // Room for 8194 stereo frames, a little more than the 8192 that one call gives at most.
    std::vector<int16_t> out(2 * 8194);
    // A byte holds two frames, so an odd request is rounded down: 1837 / 2 = 918 bytes, or 1836
    // frames. That is exactly the whole data, so the read is not a short one.
    EXPECT_EQ(1836, d.Decode(out.data(), 1837, true));
    // The predictor stays at its bound and the step index within the table.
    EXPECT_EQ(32767, out[2 * 1835]);
    EXPECT_EQ(0, d.Decode(out.data(), 1837, true)) << "no rewind after a full read";
    d.GoTo(0);
    EXPECT_EQ(1836, d.Decode(out.data(), 1837, false));

    // 100 bytes left: 200 frames, then the loop starts again with the state.
    app.write("b.swav", Swav(0, 0, std::vector<unsigned char>(100, 0x07)));
    CSoundDecoderADPCM e("b.swav");
    // Here 918 bytes are wanted and 100 are there. This short read makes the loop go back to the
    // start, but the call itself still returns just the 200 frames it found.
    EXPECT_EQ(200, e.Decode(out.data(), 1837, true));
    EXPECT_EQ(200, e.Decode(out.data(), 1837, true));
    // 11 is the first sample from the initial state, so the rewind has put back predictor and
    // index as well as the file position.
    EXPECT_EQ(11, out[0]);
    // A request above the read buffer is held to it.
    app.write("c.swav", Swav(0, 0, std::vector<unsigned char>(5000, 0x11)));
    CSoundDecoderADPCM f("c.swav");
    // 8192 frames are 4096 bytes of input. The stream's length below still counts all 5000 bytes,
    // whatever has been decoded.
    EXPECT_EQ(8192, f.Decode(out.data(), 9000, false));
    EXPECT_EQ(2 * (5000 - 0), f.GetStreamFrames());
}

TEST(SwavDecoder, MissingOrTruncatedFiles)
{
    TestAppFolder app;
    CSoundDecoderADPCM missing("none.swav");
    EXPECT_FALSE(missing.IsOpen());
    int16_t out[16];
    EXPECT_EQ(0, missing.Decode(out, 4, true));
    // 41 bytes end before any sample data, so there is nothing to decode and looping must not spin
    // on it.
    app.write("short.swav", std::vector<unsigned char>(41, 0xFF));
    CSoundDecoderADPCM cut("short.swav");
    EXPECT_EQ(0, cut.Decode(out, 4, true));
}

// The header plays no part in the decoding; the length the project's
// writer puts there tells a file cut short or grown, which still plays what
// it holds.
TEST(SwavDecoder, TheHeadersLengthTellsAFileNotWholeWhichStillPlays)
{
    TestAppFolder app;
    const std::vector<unsigned char> unmarked = Swav(0, 0, std::vector<unsigned char>(100, 0x07));
    std::vector<unsigned char> marked = unmarked;
    // 100 data bytes hold two frames each, hence the length of 200.
    SwavHeader::Write(marked.data(), 200);
    struct Case
    {
        const char* what;
        std::vector<unsigned char> bytes;
        int64_t given;
        bool whole;
        int32_t frames;
    };
    // Without a length in the header GetHeaderFrames is -1 and the file counts as whole, since
    // there is nothing to compare with. With one, 99 bytes give 198 frames and 101 give 202, and
    // both differ from 200.
    const Case cases[] = {
        {"a header without the length", unmarked, -1, true, 200},
        {"the writer's header", marked, 200, true, 200},
        {"cut by one byte", std::vector<unsigned char>(marked.begin(), marked.end() - 1), 200, false, 198},
        {"cut inside the header", std::vector<unsigned char>(marked.begin(), marked.begin() + 39), -1, true, 0},
        {"a byte after the data",
         [&] {
             std::vector<unsigned char> b = marked;
             b.push_back(0x07);
             return b;
         }(),
         200, false, 202},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.write("a.swav", c.bytes);
        CSoundDecoderADPCM d("a.swav");
        EXPECT_EQ(d.GetHeaderFrames(), c.given);
        EXPECT_EQ(d.IsWhole(), c.whole);
        std::vector<int16_t> out(2 * 1837);
        EXPECT_EQ(d.Decode(out.data(), 1837, false), c.frames);
        if (c.frames > 0) {
            EXPECT_EQ(11, out[0]) << "the data starts after the header and state";
        }
    }
}

TEST_F(RiffDecoders, PcmDecodesByteForByteAndLoops)
{
    const std::vector<int16_t> tone = Tone(3000, 2, 22050);
    app->write("p.wav", PcmWav(tone, 2, 22050));
    EXPECT_EQ(tone, decodeAll("p.wav"));
    // The calls return 1837 and then 1163 frames, so a short last call must not lose or repeat
    // samples.
    EXPECT_EQ(tone, decodeAll("p.wav", 1837));

    CSoundDecoderMSWAV* d = wavPool.GetMSWAVDecoder("p.wav");
    ASSERT_NE(nullptr, d);
    // PCM has no blocks, so a request is not rounded up as it is for IMA.
    EXPECT_EQ(1837, d->GetNumSamplesPerDecode(1837));
    EXPECT_EQ(3000, d->GetTotalSamples());
    std::vector<int16_t> out(2 * 4000);
    // A looping call does not wrap within itself: it returns the 3000 frames left, and the next
    // call starts over.
    EXPECT_EQ(3000, d->Decode(out.data(), 4000, true));
    EXPECT_EQ(10, d->Decode(out.data(), 10, true));
    EXPECT_EQ(tone[0], out[0]) << "the loop starts again at the data";
    // The single PCM decoder is in use: a second PCM file is refused.
    app->write("q.wav", PcmWav(tone, 1, 11025));
    EXPECT_EQ(nullptr, wavPool.GetMSWAVDecoder("q.wav"));
    wavPool.ReleaseMSWAVDecoder(d);
    // The same file that was refused opens once the decoder is back in the pool.
    EXPECT_NE(nullptr, d = wavPool.GetMSWAVDecoder("q.wav"));
    wavPool.ReleaseMSWAVDecoder(d);
}

TEST_F(RiffDecoders, ImaBlocksMatchTheReference)
{
    struct Case
    {
        int channels, blockAlign, samplesPerBlock;
    };
    // A block starts with 4 header bytes for each channel, which hold its first sample; the rest
    // is two samples a byte. Mono 512 gives (512 - 4) * 2 + 1 = 1017 frames, stereo 1024 gives
    // (1024 - 8) + 1 = 1017, and stereo 24 gives 16 + 1 = 17. A mono block of 8192 holds 16377
    // frames, more than the whole tone.
    for (const Case& c : {Case{1, 512, 1017}, Case{2, 1024, 1017}, Case{2, 2048, 2041}, Case{1, 2048, 4089},
                          Case{1, 8192, 16377}, Case{2, 24, 17}}) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, block " << c.blockAlign);
        const std::vector<int16_t> tone = Tone(10000, c.channels, 44100);
        std::vector<int16_t> ref;
        app->write("i.wav", ImaWav(tone, c.channels, 44100, c.blockAlign, &ref));
        CSoundDecoderMSWAV* d = wavPool.GetMSWAVDecoder("i.wav");
        ASSERT_NE(nullptr, d);
        // A request for one frame is rounded up to a whole block.
        EXPECT_EQ(c.samplesPerBlock, d->GetNumSamplesPerDecode(1));
        wavPool.ReleaseMSWAVDecoder(d);
        // Cuts the reference to the tone's own length, without the fill of the last block.
        ref.resize(tone.size());
        EXPECT_EQ(ref, decodeAll("i.wav"));
        // A stream's calls of whole blocks give the same samples.
        const std::vector<int16_t> streamed = decodeAll("i.wav", 2 * c.samplesPerBlock);
        ASSERT_GE(streamed.size(), ref.size());
        EXPECT_TRUE(std::equal(ref.begin(), ref.end(), streamed.begin()));
    }
}

TEST_F(RiffDecoders, ImaStreamCountsAndLoopTail)
{
    std::vector<int16_t> ref;
    app->write("i.wav", ImaWav(Tone(10000, 1, 22050), 1, 22050, 512, &ref));
    CSoundDecoderMSWAV* d = wavPool.GetMSWAVDecoder("i.wav");
    ASSERT_NE(nullptr, d);
    // 1837 frames need two blocks, 2 * 1017 = 2034; a request that already fits whole blocks stays
    // as it is.
    EXPECT_EQ(2034, d->GetNumSamplesPerDecode(1837));
    EXPECT_EQ(2034, d->GetNumSamplesPerDecode(2034));
    EXPECT_EQ(10000, d->GetNbEffectiveSamples());
    // Nine blocks hold 9153 frames, so 10000 need a tenth. The total counts that block in full.
    EXPECT_EQ(10 * 1017, d->GetTotalSamples());
    std::vector<int16_t> out(2034);
    int32_t n = 0;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(2034, d->Decode(out.data(), 2034, true));
    n = d->Decode(out.data(), 2034, true);
    // Four calls give 8136 frames. The fifth decodes the last two blocks but returns 10000 - 8136
    // = 1864, leaving out 170 frames of fill.
    EXPECT_EQ(10000 % 2034, n) << "the padding of the last block is trimmed";
    EXPECT_EQ(2034, d->Decode(out.data(), 2034, true));
    EXPECT_EQ(ref[0], out[0]) << "the loop starts again at the data";
    wavPool.ReleaseMSWAVDecoder(d);
}

TEST_F(RiffDecoders, DamagedHeadersAreClampedOrRefused)
{
    // A data size beyond the file is cut to the file; a fact count above the
    // decoded frames reports what is there.
    std::vector<int16_t> ref;
    std::vector<unsigned char> ima = ImaWav(Tone(4000, 2, 22050), 2, 22050, 1024, &ref, 999999);
    // Overwrites the size field of the data chunk, which follows the 12-byte RIFF header, the fmt
    // chunk and the fact chunk.
    vdr::core::putLE32(&ima[56], 0x7FFFFFF0u);
    app->write("big.wav", ima);
    CSoundDecoderMSWAV* d = wavPool.GetMSWAVDecoder("big.wav");
    ASSERT_NE(nullptr, d);
    // 4000 frames fill three blocks and part of a fourth, so 4068 frames are reported, not the
    // 999999 of the fact chunk. In bytes that is 4068 frames of two 16-bit samples.
    EXPECT_EQ(4 * 1017, d->GetTotalSamples());
    EXPECT_EQ(4 * 1017 * 4, d->GetPCMSize());
    wavPool.ReleaseMSWAVDecoder(d);

    struct Case
    {
        const char* what;
        int offset;
        uint16_t value;
    };
    const std::vector<unsigned char> pcm = PcmWav(Tone(100, 1, 11025), 1, 11025);
    // The offsets are those of a plain WAV header: 20 the format tag, 22 the channels, 32 the
    // block align, 34 the bits per sample. One field is damaged at a time.
    for (const Case& c : {Case{"tag 2", 20, 2}, Case{"tag 0xFFFE", 20, 0xFFFE}, Case{"3 channels", 22, 3},
                          Case{"8-bit PCM", 34, 8}, Case{"block align 0", 32, 0}}) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> bytes = pcm;
        vdr::core::putLE16(&bytes[static_cast<std::size_t>(c.offset)], c.value);
        app->write("bad.wav", bytes);
        std::string log;
        EXPECT_TRUE(decodeAll("bad.wav", 0, &log).empty());
        EXPECT_NE(std::string::npos, log.find("asked to decompess unknown format: ")) << log;
        EXPECT_EQ(0, pcmPool.GetFirstFree()) << "nothing stays taken";
    }
    // Stereo block headers take 8 bytes and the data comes in groups of 8, four bytes a channel.
    // So 0 and 4 cannot hold the headers, 8 has no data after them, and 12 has data for one
    // channel alone.
    for (uint16_t align : {0, 4, 8, 12}) {
        std::vector<unsigned char> bytes = ImaWav(Tone(100, 2, 11025), 2, 11025, 24, nullptr);
        vdr::core::putLE16(&bytes[32], align);
        app->write("bad.wav", bytes);
        EXPECT_TRUE(decodeAll("bad.wav").empty()) << align;
    }
    std::string log;
    app->write("cut.wav", Bytes("RIFF"));
    EXPECT_TRUE(decodeAll("cut.wav", 0, &log).empty());
    EXPECT_TRUE(decodeAll("missing.wav").empty());
    EXPECT_EQ(nullptr, wavPool.GetMSWAVDecoder(std::string(600, 'x').c_str()));
    // Slot 0 is free again, so none of the refusals above kept a decoder.
    EXPECT_EQ(0, wavPool.GetFirstFree());
}

TEST_F(RiffDecoders, SoxFilesDecodeLikeSox)
{
    if (!HaveTool("sox"))
        GTEST_SKIP() << "sox is not installed";
    for (int channels : {1, 2})
        for (int rate : {11025, 22050, 44100, 48000}) {
            SCOPED_TRACE(testing::Message() << channels << " channels at " << rate);
            const std::string src = app->path("src.wav"), ima = app->path("ima.wav"), raw = app->path("ref.raw");
            // The two sines go to separate channels, so swapped channels would show in a stereo
            // file.
            ASSERT_TRUE(RunTool("sox -n -r " + std::to_string(rate) + " -c " + std::to_string(channels) + " -b 16 " +
                                src + " synth 0.7 sine 300-2000 sine 440 gain -3"));
            ASSERT_TRUE(RunTool("sox " + src + " -e ima-adpcm " + ima));
            ASSERT_TRUE(RunTool("sox -D -R " + ima + " -t s16 " + raw));
            // sox's files end inside a block; sox -D writes what follows the
            // frame count too.
            const std::vector<int16_t> ours = decodeAll("ima.wav");
            std::vector<int16_t> expected = ReadS16(raw);
            // The division comes before the channel count to keep whole frames: 11025 * 7 / 10 =
            // 7717, and twice that is 15434.
            EXPECT_EQ(static_cast<std::size_t>(rate * 7 / 10 * channels), ours.size());
            ASSERT_GE(expected.size(), ours.size());
            expected.resize(ours.size());
            EXPECT_EQ(expected, ours);
        }
    // sox's Microsoft ADPCM is not a format of this game.
    ASSERT_TRUE(RunTool("sox -n -r 22050 -c 1 " + app->path("src.wav") + " synth 0.2 sine 440"));
    ASSERT_TRUE(RunTool("sox " + app->path("src.wav") + " -e ms-adpcm " + app->path("ms.wav")));
    std::string log;
    EXPECT_TRUE(decodeAll("ms.wav", 0, &log).empty());
    // 2 is the format tag of Microsoft ADPCM in a WAV header.
    EXPECT_NE(std::string::npos, log.find("unknown format: 2\n")) << log;
}
