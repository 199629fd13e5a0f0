/*
 * Plays a small SWF with streamed sound through a player and checks both what reaches the
 * registered sound handler and what the movie definition keeps. RecordingSoundHandler turns calls
 * into text and copies the appended bytes, while streaming_movie supplies the input by way of
 * MemoryFiles. The handler is registered globally, so it must be set before the movie is created
 * and stay set until the player is gone.
 */
#include <gtest/gtest.h>

#include "movie_def_impl.h"
#include "player.h"
#include "player_test_support.h"
#include "sound_handler.h"

using namespace kxswf;
using player_test::Bytes;
using player_test::MemoryFiles;
namespace sw = swfwriter;

namespace
{
struct RecordingSoundHandler : sound_handler
{
    std::vector<std::string> calls;
    std::vector<Bytes> appended;

    int create_sound(void* data, int bytes, int samples, int format, int rate, bool stereo) override
    {
        // The first field is 1 when no sample data is passed, so "create 1 0 576" reads as null
        // data, zero bytes and 576 samples.
        calls.push_back("create " + std::to_string(data == nullptr) + " " + std::to_string(bytes) + " " +
                        std::to_string(samples) + " " + std::to_string(format) + " " + std::to_string(rate) + " " +
                        std::to_string(stereo));
        return 42;
    }
    void append_sound(int id, void* data, int bytes) override
    {
        calls.push_back("append " + std::to_string(id));
        const uint8_t* b = static_cast<const uint8_t*>(data);
        appended.emplace_back(b, b + bytes);
    }
    void play_sound(int, int) override {}
    void set_sound_volume(int, int) override {}
    void stop_sound(int) override {}
    void stop_all_sounds() override {}
    void delete_sound(int id) override { calls.push_back("delete " + std::to_string(id)); }
    bool is_open() override { return true; }
    void pause_sound(int, bool) override {}
    int get_play_position(int) override { return 0; }
};

// Frames count from zero: the head falls in frame 0, {1, 2, 3} in frame 1 and {4, 5} in frame 2,
// hence the expected start frame of 1.
Bytes streaming_movie()
{
    sw::Movie m;
    m.add(19, sw::sound_stream_block(2, {9, 9})); // before any head: ignored
    m.add(18, sw::sound_stream_head(18, 2, 576));
    m.show_frame();
    m.add(19, sw::sound_stream_block(2, {1, 2, 3}));
    m.show_frame();
    m.add(19, sw::sound_stream_block(2, {4, 5}));
    m.show_frame();
    return m.fws();
}
} // namespace

TEST(SoundStream, BlocksGoToTheHandlerFromTheFrameOfTheFirst)
{
    RecordingSoundHandler handler;
    set_sound_handler(&handler);
    MemoryFiles::reset().files["s.swf"] = streaming_movie();
    {
        smart_ptr<player> p = new player;
        movie_def_impl* d = static_cast<movie_def_impl*>(p->create_movie("s.swf"));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->m_stream_sound_id, 42);
        EXPECT_EQ(d->m_stream_sound_format, 2);
        EXPECT_EQ(d->m_stream_sound_start_frame, 1);
    }
    // The inner block has released the player by now, which is what produces "delete 42";
    // unregistering before that would lose the call.
    set_sound_handler(nullptr);
    EXPECT_EQ(handler.calls,
              (std::vector<std::string>{"create 1 0 576 2 11025 0", "append 42", "append 42", "delete 42"}));
    EXPECT_EQ(handler.appended, (std::vector<Bytes>{{1, 2, 3}, {4, 5}}));
}

TEST(SoundStream, WithoutHandlerNothingIsStored)
{
    MemoryFiles::reset().files["s.swf"] = streaming_movie();
    smart_ptr<player> p = new player;
    movie_def_impl* d = static_cast<movie_def_impl*>(p->create_movie("s.swf"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->m_stream_sound_id, -1);
    EXPECT_EQ(d->m_stream_sound_start_frame, -1);
    // The movie still loads its three frames when the sound is dropped.
    EXPECT_EQ(d->m_loading_frame, 3);
}
