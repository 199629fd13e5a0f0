/*
 * Loads sprite definitions from generated SWF bytes and inspects the result: frames, playlists,
 * labels, values taken over from the movie, and what is refused inside a sprite. A test writes its
 * tags with swfwriter, loadSprite stores them in MemoryFiles and has a new player create the
 * movie, and LoadedSprite then finds sprites by id. One test adds a tag loader of its own, which
 * must be registered after the standard loaders and while another player is alive.
 */
#include <gtest/gtest.h>

#include "movie_def_impl.h"
#include "place_object.h"
#include "player.h"
#include "player_test_support.h"
#include "sprite_definition.h"
#include "tag_loaders.h"

using namespace kxswf;
using player_test::Bytes;
using player_test::LogCapture;
using player_test::MemoryFiles;
namespace sw = swfwriter;

namespace
{
struct LoadedSprite
{
    // Declared before def so that it is destroyed after it: members go in reverse order, and the
    // definition is released while this player reference still holds.
    smart_ptr<player> p;
    smart_ptr<movie_definition> def;

    movie_def_impl* movie() { return static_cast<movie_def_impl*>(def.get_ptr()); }
    sprite_definition* sprite(int id)
    {
        character_def* c = movie()->get_character_def(id);
        // Null for an unknown id as well as for a character of another type, so one null check
        // covers both.
        return c && c->is(AS_SPRITE_DEFINITION) ? static_cast<sprite_definition*>(c) : nullptr;
    }
};

LoadedSprite loadSprite(const sw::Movie& m)
{
    MemoryFiles& files = MemoryFiles::reset();
    files.files["sprite.swf"] = m.fws();
    LoadedSprite l;
    l.p = new player;
    l.def = l.p->create_movie("sprite.swf");
    EXPECT_TRUE(l.def != nullptr);
    return l;
}

// A definition tag of this test's own: an id, then nothing; the loader
// defines a plain character under it.
const int TEST_DEFINITION_TAG = 900;
void test_definition_loader(stream* in, int, movie_definition_sub* m)
{
    const int id = in->read_u16();
    m->add_character(id, new character_def(m->get_player()));
}

// Low byte first, to match read_u16 in the loader: 11 becomes 0B 00.
Bytes test_definition(int id)
{
    return Bytes{static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8)};
}

//! Tags with their headers, for a sprite's body.
Bytes tags(const std::function<void(sw::Movie&)>& fill)
{
    sw::Movie inner;
    fill(inner);
    return inner.tags();
}
} // namespace

TEST(SpriteDefinition, TimelineLabelsAndRefusedDefinitions)
{
    sw::Movie m;
    m.frame_rate = 30;
    // Sprite 12 sits inside sprite 10, where definitions are not accepted.
    const Bytes nested = sw::define_sprite(12, 1, tags([](sw::Movie& t) {
                                               t.add(26, sw::place_object_2(sw::Placement{}));
                                               t.show_frame();
                                           }));
    // Besides its label, the first frame holds one placement and two definitions to be refused;
    // the second repeats the label in capitals and removes depth 1.
    m.add(39, sw::define_sprite(10, 2, tags([&](sw::Movie& t) {
                                    t.add(43, sw::frame_label("Intro"));
                                    t.add(4, sw::place_object(5, 1, sw::Matrix{}));
                                    t.add(TEST_DEFINITION_TAG, test_definition(11));
                                    t.add(39, nested);
                                    t.show_frame();
                                    t.add(43, sw::frame_label("INTRO"));
                                    t.add(28, sw::remove_object_2(1));
                                    t.show_frame();
                                })));
    // The header claims no frames while the body shows one; the sprite is expected to have one
    // frame.
    m.add(39, sw::define_sprite(20, 0, tags([](sw::Movie& t) { t.show_frame(); })));
    m.show_frame();
    m.end();
    LogCapture logs;
    // Registered beside the table while a player keeps it: the loader table
    // is only filled when it is empty.
    smart_ptr<player> keep(new player);
    ensure_loaders_registered();
    register_tag_loader(TEST_DEFINITION_TAG, test_definition_loader);
    LoadedSprite l = loadSprite(m);
    sprite_definition* s = l.sprite(10);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->is(AS_MOVIE_DEFINITION_SUB) && s->is(AS_CHARACTER_DEF) && !s->is(AS_MOVIE_DEF));
    EXPECT_EQ(s->get_frame_count(), 2);
    EXPECT_EQ(s->m_loading_frame, 2);
    // The label and the two refused definitions leave nothing in the playlist, so the placement is
    // its sole entry.
    ASSERT_EQ(s->get_playlist(0).size(), 1);
    EXPECT_NE(dynamic_cast<place_object_2*>(s->get_playlist(0)[0]), nullptr);
    ASSERT_EQ(s->get_playlist(1).size(), 1);
    EXPECT_TRUE(s->get_playlist(1)[0]->is_remove_tag());
    EXPECT_EQ(s->get_init_actions(0), nullptr);
    // The rate comes from the movie header, as the sprite has none of its own.
    EXPECT_FLOAT_EQ(s->get_frame_rate(), 30.0f);
    EXPECT_EQ(s->get_version(), l.movie()->get_version());

    int frame = -1;
    // Labels ignore case, so "Intro" on frame 0 and "INTRO" on frame 1 are the same key. The
    // second overwrites the first and logs the old frame. A null frame pointer is allowed when
    // just the existence matters.
    EXPECT_TRUE(s->get_labeled_frame("intro", &frame));
    EXPECT_EQ(frame, 1); // the later frame wins
    EXPECT_TRUE(s->get_labeled_frame("Intro", nullptr));
    EXPECT_FALSE(s->get_labeled_frame("outro", &frame));
    EXPECT_EQ(logs.count("frame name already assigned to frame 0"), 1);

    // The definition and the nested sprite were refused: not in the
    // dictionary.
    EXPECT_EQ(l.movie()->get_character_def(11), nullptr);
    EXPECT_EQ(l.movie()->get_character_def(12), nullptr);
    EXPECT_EQ(logs.count("add_character tag appears in sprite tags!"), 2);

    sprite_definition* empty = l.sprite(20);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->get_frame_count(), 1);
    EXPECT_EQ(empty->get_playlist(0).size(), 0);
}

TEST(SpriteDefinition, ScriptMadeDefinitionHasOneEmptyFrame)
{
    smart_ptr<player> p(new player);
    // Without a movie behind it the definition has no dictionary and no frame rate, hence null and
    // 0 below, but it still offers one frame to play.
    smart_ptr<sprite_definition> s(new sprite_definition(p.get_ptr(), nullptr));
    EXPECT_EQ(s->get_frame_count(), 1);
    ASSERT_EQ(s->get_playlist(0).size(), 1);
    EXPECT_EQ(s->get_frame_rate(), 0.0f);
    EXPECT_EQ(s->get_character_def(1), nullptr);
}

TEST(SpriteDefinition, DeepNestingStopsWithALogLine)
{
    Bytes body = tags([](sw::Movie& t) { t.show_frame(); });
    // Wraps from the inside out: id 100 is the innermost sprite and 179, made last, the outermost.
    for (int i = 0; i < 80; ++i) {
        sw::Movie level;
        level.add(39, sw::define_sprite(100 + i, 1, body));
        body = level.tags();
    }
    sw::Movie m;
    m.add_raw(body);
    m.show_frame();
    m.end();
    LogCapture logs;
    LoadedSprite l = loadSprite(m);
    // One line, not one for each of the levels beyond the limit, since loading does not go further
    // down. The outermost sprite is still defined.
    EXPECT_EQ(logs.count("sprites nested deeper than 64"), 1);
    EXPECT_NE(l.sprite(179), nullptr);
}
