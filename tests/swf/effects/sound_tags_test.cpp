/*
 * Tests how DefineSound and StartSound tags reach a sound handler and how ADPCM data is decoded.
 * Helpers write the tag bodies and random ADPCM streams bit by bit; movies made from them are
 * loaded from memory, and a recording handler logs the resulting calls as text to compare. The
 * decoder is also called directly, once with values at their limits and once against ffmpeg, which
 * gets the same bytes wrapped in a small FLV file. The handler is global state, so a test that
 * wants one installs it before loading and has it cleared on leaving.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "ToolRun.h"
#include "movie_def_impl.h"
#include "player.h"
#include "../player/player_test_support.h"
#include "root.h"
#include "sound_handler.h"
#include "sound_sample.h"
#include "sound_tags.h"
#include "sprite_instance.h"

using namespace kxswf;
using player_test::ByteStream;
using player_test::Bytes;
using player_test::MemoryFiles;
namespace sw = swfwriter;

namespace
{
// Turns calls into strings so that a test can compare order and arguments at once. Only create,
// play, stop and delete are logged; the other overrides stay silent and cannot disturb an exact
// comparison.
struct RecordingSoundHandler : sound_handler
{
    std::vector<std::string> calls;
    Bytes last_data;
    // Starts at 7 so that handler ids differ from the character ids 1 to 4 used in the movies;
    // passing one on in place of the other would show in the log.
    int next_id = 7;

    int create_sound(void* data, int bytes, int samples, int format, int rate, bool stereo) override
    {
        calls.push_back("create " + std::to_string(bytes) + " " + std::to_string(samples) + " " +
                        std::to_string(format) + " " + std::to_string(rate) + " " + std::to_string(stereo));
        const uint8_t* b = static_cast<const uint8_t*>(data);
        last_data.assign(b, b + bytes);
        return next_id++;
    }
    void append_sound(int, void*, int) override {}
    void play_sound(int id, int loops) override
    {
        calls.push_back("play " + std::to_string(id) + " " + std::to_string(loops));
    }
    void set_sound_volume(int, int) override {}
    void stop_sound(int id) override { calls.push_back("stop " + std::to_string(id)); }
    void stop_all_sounds() override {}
    void delete_sound(int id) override { calls.push_back("delete " + std::to_string(id)); }
    bool is_open() override { return true; }
    void pause_sound(int, bool) override {}
    int get_play_position(int) override { return 0; }
};

// Sets the global handler for the length of a scope. Declare it before the player, so that deletes
// sent while the player goes away still arrive; clearing it afterwards lets a later test run
// without a handler.
struct InstalledHandler
{
    RecordingSoundHandler h;
    InstalledHandler() { set_sound_handler(&h); }
    ~InstalledHandler() { set_sound_handler(nullptr); }
};

// The four bit fields share one byte. Format 3, rate 1, 16 bits and mono give 0011 01 1 0, or
// 0x36. The sample count is written as given and need not match the data, which the bounds test
// uses.
Bytes define_sound(int id, int format, int rate, bool bits16, bool stereo, uint32_t samples, const Bytes& data)
{
    sw::BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.ub(static_cast<uint32_t>(format), 4);
    w.ub(static_cast<uint32_t>(rate), 2);
    w.ub(bits16, 1);
    w.ub(stereo, 1);
    w.u32(samples);
    w.bytes(data);
    return w.data();
}

// Writes the flag byte, then the fields it announces in their fixed order: out point, loops,
// envelope. A negative loops leaves out both the loop flag and its field. With loops 3 and no stop
// the flags are 0000 1110. The out point and envelope are there to be read past.
Bytes start_sound(int id, bool stop, int loops)
{
    sw::BitWriter w;
    w.u16(static_cast<uint32_t>(id));
    w.ub(0, 2);
    w.ub(stop, 1);
    w.ub(0, 1);
    w.ub(1, 1); // envelope
    w.ub(loops >= 0, 1);
    w.ub(1, 1); // out point
    w.ub(0, 1);
    w.u32(1000);
    if (loops >= 0)
        w.u16(static_cast<uint32_t>(loops));
    w.u8(2);
    for (int i = 0; i < 2; ++i) {
        w.u32(static_cast<uint32_t>(i * 100));
        w.u16(1);
        w.u16(2);
    }
    return w.data();
}

// An ADPCM stream of the given code size with the given packet heads and
// codes taken from a seeded generator: every bit pattern is a valid stream.
Bytes adpcm_stream(int code_bits, int channels, int frames, unsigned seed, bool extreme_heads)
{
    sw::BitWriter w;
    // The stream stores the code size less two, so 4-bit codes are written as 2.
    w.ub(static_cast<uint32_t>(code_bits - 2), 2);
    srand(seed);
    for (int done = 0; done < frames;) {
        // A packet spans at most 4096 frames, and its head already holds the first of them as a
        // plain sample. That is why the code loop below starts at 1, and why a packet of one frame
        // is a head without codes.
        const int packet = std::min(4096, frames - done);
        for (int c = 0; c < channels; ++c) {
            // The head is a signed 16-bit sample and a 6-bit step index from 0 to 88, 22 bits a
            // channel. Extreme heads start left at the top and right at the bottom of the range.
            w.sb(extreme_heads ? (c ? -32768 : 32767) : rand() % 65536 - 32768, 16);
            w.ub(static_cast<uint32_t>(extreme_heads ? 88 : rand() % 89), 6);
        }
        for (int f = 1; f < packet; ++f)
            for (int c = 0; c < channels; ++c)
                w.ub(static_cast<uint32_t>(rand()) & ((1u << code_bits) - 1), code_bits);
        done += packet;
    }
    return w.data();
}

// Runs the decoder on a bare tag without a movie or handler. The return value counts frames, while
// the output holds one sample per channel, so 6 stereo frames give 12 values. The empty case is
// kept apart so that no element of an empty array is addressed.
std::vector<int16_t> decode(const Bytes& data, int frames, bool stereo)
{
    ByteStream s(sw::tag(14, data, true));
    s.in.open_tag();
    array<int16_t> out;
    EXPECT_EQ(decode_adpcm(&s.in, frames, stereo, &out), frames);
    return std::vector<int16_t>(out.size() ? &out[0] : nullptr, out.size() ? &out[0] + out.size() : nullptr);
}
} // namespace

TEST(SoundTags, DefineAndStartReachTheHandler)
{
    InstalledHandler installed;
    sw::Movie m;
    m.add(14, define_sound(1, 3, 1, true, false, 4, Bytes(8, 1)));
    m.add(14, define_sound(2, 3, 3, false, true, 4, Bytes(8, 2)));
    m.add(14, define_sound(3, 0, 0, true, false, 4, Bytes(8, 3)));
    m.add(14, define_sound(4, 2, 2, true, false, 4, Bytes(5, 4)));
    m.add(15, start_sound(1, false, 3));
    m.add(15, start_sound(2, true, 5));
    // Leaves no trace in the playlist either, which is why the size checked below is 2 for three
    // start tags.
    m.add(15, start_sound(99, false, -1)); // undefined: dropped
    m.show_frame();
    MemoryFiles::reset().files["s.swf"] = m.fws();
    {
        smart_ptr<player> p = new player;
        smart_ptr<root> r = p->load_file("s.swf");
        ASSERT_NE(r, nullptr);
        // The log holds four create calls in all, so this second request for the same name has to
        // get the definition already loaded and not parse the sounds again.
        movie_def_impl* d = static_cast<movie_def_impl*>(p->create_movie("s.swf"));
        EXPECT_EQ(d->get_playlist(0).size(), 2);
        ASSERT_NE(d->get_sound_sample(4), nullptr);
        EXPECT_TRUE(d->get_sound_sample(4)->is(AS_SOUND_SAMPLE));
        EXPECT_TRUE(d->get_sound_sample(4)->is(AS_CHARACTER_DEF));
        EXPECT_FALSE(d->get_sound_sample(4)->is(AS_OBJECT));
    }
    // Format 3 with 16-bit samples goes on as 7; 8-bit format 3 and format
    // 0 stay; the bytes are the rest of the tag.
    std::vector<std::string> calls = installed.h.calls;
    // Must hold before the sort below, whose start six entries in would otherwise lie past the
    // end.
    ASSERT_GE(calls.size(), 10u);
    // The first six calls are compared in the order they came; the deletes follow when the player
    // is released, in an order the test does not fix. They sort as text, so "delete 10" comes
    // before "delete 7".
    std::sort(calls.begin() + 6, calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"create 8 4 7 11025 0", "create 8 4 3 44100 1", "create 8 4 0 5512 0",
                                               "create 5 4 2 22050 0", "play 7 3", "stop 8", "delete -1", "delete 10",
                                               "delete 7", "delete 8", "delete 9"}));
}

// No handler is installed, so the sound tag leaves no sample behind. The start tag then refers to
// an id that is not there and adds nothing to the playlist.
TEST(SoundTags, WithoutHandlerNothingIsDefined)
{
    sw::Movie m;
    m.add(14, define_sound(1, 3, 1, true, false, 4, Bytes(8, 1)));
    m.add(15, start_sound(1, false, 3));
    m.show_frame();
    MemoryFiles::reset().files["s.swf"] = m.fws();
    smart_ptr<player> p = new player;
    movie_def_impl* d = static_cast<movie_def_impl*>(p->create_movie("s.swf"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->get_sound_sample(1), nullptr);
    EXPECT_EQ(d->get_playlist(0).size(), 0);
}

TEST(SoundTags, AdpcmPacketsAndBounds)
{
    InstalledHandler installed;
    // 4097 mono frames: two packets, the second only its head.
    const Bytes data = adpcm_stream(4, 1, 4097, 3, false);
    sw::Movie m;
    m.add(14, define_sound(1, 1, 3, true, false, 4097, data));
    // A sample count far beyond the data: only what the bits hold.
    m.add(14, define_sound(2, 1, 3, true, true, 0xFFFFFFFFu, adpcm_stream(2, 2, 10, 4, false)));
    // No samples and no data still make a sound, of zero bytes, so that its id can be used.
    m.add(14, define_sound(3, 1, 3, true, false, 0, {}));
    m.show_frame();
    MemoryFiles::reset().files["s.swf"] = m.fws();
    smart_ptr<player> p = new player;
    ASSERT_NE(p->create_movie("s.swf"), nullptr);
    ASSERT_EQ(installed.h.calls.size(), 3u);
    // ADPCM is handed on decoded, as 16-bit samples under format 7: 4097 frames of 2 bytes are
    // 8194.
    EXPECT_EQ(installed.h.calls[0], "create 8194 4097 7 44100 0");
    // 10 stereo frames of 2-bit codes: 2 + 44 + 9 * 4 = 82 bits, 11 bytes;
    // the padding bits of the last byte add one more frame.
    EXPECT_EQ(installed.h.calls[1], "create 44 11 7 44100 1");
    EXPECT_EQ(installed.h.calls[2], "create 0 0 7 44100 0");
}

TEST(SoundTags, AdpcmClampsSamplesAndIndex)
{
    // Heads at the limits with every code at full magnitude in the same
    // direction: samples stay at the limits, the index at 88.
    sw::BitWriter w;
    w.ub(2, 2); // 4-bit codes
    w.sb(32767, 16);
    w.ub(88, 6);
    w.sb(-32768, 16);
    w.ub(88, 6);
    // The top bit of a code is its sign, so 7 and 15 are the largest steps up and down. Without
    // the limits the samples would wrap around and the index would run past the 89 entries of the
    // step table.
    for (int f = 1; f < 6; ++f) {
        w.ub(0x7, 4); // up on the left
        w.ub(0xF, 4); // down on the right
    }
    const std::vector<int16_t> s = decode(w.data(), 6, true);
    ASSERT_EQ(s.size(), 12u);
    for (int f = 0; f < 6; ++f) {
        EXPECT_EQ(s[2 * f], 32767);
        EXPECT_EQ(s[2 * f + 1], -32768);
    }
}

namespace
{
// One FLV file with one audio packet holding the ADPCM bytes.
Bytes flv_with_adpcm(const Bytes& adpcm, bool stereo)
{
    // Signature, version 1, the audio flag, a header size of 9, and the zero back size that stands
    // before the first tag.
    Bytes f = {'F', 'L', 'V', 1, 4, 0, 0, 0, 9, 0, 0, 0, 0};
    // One more than the data, for the audio format byte in front of it.
    const uint32_t size = static_cast<uint32_t>(adpcm.size() + 1);
    const Bytes head = {8,
                        static_cast<uint8_t>(size >> 16),
                        static_cast<uint8_t>(size >> 8),
                        static_cast<uint8_t>(size),
                        0,
                        0,
                        0,
                        0,
                        0,
                        0,
                        0};
    f.insert(f.end(), head.begin(), head.end());
    f.push_back(static_cast<uint8_t>(0x10 | 0x0C | 0x02 | (stereo ? 1 : 0))); // ADPCM, 44 kHz, 16 bits
    f.insert(f.end(), adpcm.begin(), adpcm.end());
    // The tag is followed by its whole size, 11 header bytes included, with the high byte first.
    const uint32_t back = size + 11;
    for (int i = 3; i >= 0; --i)
        f.push_back(static_cast<uint8_t>(back >> (8 * i)));
    return f;
}

// Returns false if no directory could be made or ffmpeg failed. The samples are copied bytewise
// from little-endian output, so the host must be little-endian too.
bool ffmpeg_decode(const Bytes& flv, std::vector<int16_t>* out)
{
    char dir[] = "/tmp/qbx-adpcm-XXXXXX";
    if (!mkdtemp(dir))
        return false;
    const std::string in = std::string(dir) + "/a.flv", pcm = std::string(dir) + "/a.raw";
    std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(flv.data()), flv.size());
    const toolrun::result r = toolrun::run(
        "/usr/bin/ffmpeg", {"-v", "error", "-nostdin", "-y", "-i", in, "-f", "s16le", "-acodec", "pcm_s16le", pcm},
        std::string(dir) + "/log", 60);
    const std::string raw = toolrun::read_file(pcm);
    out->assign(raw.size() / 2, 0);
    std::memcpy(out->data(), raw.data(), out->size() * 2);
    std::remove(in.c_str());
    std::remove(pcm.c_str());
    rmdir(dir);
    return r.status == 0;
}
} // namespace

TEST(SoundTags, AdpcmEqualsTheReferenceDecoder)
{
    if (access("/usr/bin/ffmpeg", X_OK) != 0)
        GTEST_SKIP() << "ffmpeg is not installed";
    struct Case
    {
        int bits, channels, frames;
        bool extreme;
    };
    // The lengths sit around the packet size: 4096 fills one packet, 8192 two, and 5000 and 4500
    // end inside a second. The extreme cases start at the limits, where clamping matters most.
    const Case cases[] = {{2, 1, 5000, false}, {3, 2, 4096, false}, {4, 1, 8192, false},
                          {5, 2, 4500, false}, {4, 2, 300, true},   {5, 1, 300, true}};
    for (const Case& c : cases) {
        const Bytes data =
            adpcm_stream(c.bits, c.channels, c.frames, static_cast<unsigned>(c.bits * 31 + c.frames), c.extreme);
        std::vector<int16_t> ref;
        ASSERT_TRUE(ffmpeg_decode(flv_with_adpcm(data, c.channels == 2), &ref));
        const std::vector<int16_t> ours = decode(data, c.frames, c.channels == 2);
        ASSERT_GE(ref.size(), ours.size());
        // ffmpeg is not told the frame count and may decode padding bits. The first case takes
        // 10042 bits in 1256 bytes, which leaves 6 bits, room for three more 2-bit codes.
        ref.resize(ours.size());
        EXPECT_EQ(ours, ref) << c.bits << "-bit codes, " << c.channels << " channel(s)";
    }
}
