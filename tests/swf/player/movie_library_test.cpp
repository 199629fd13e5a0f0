/*
 * Loads SWF files built in memory through a player and checks what the player's library of
 * definitions keeps, how imports bind exported fonts and characters, how long definitions live and
 * what is logged. The fixture resets the in-memory file table and makes a new player; a test
 * stores bytes under a name, asks the player for that name and inspects the definition it gets.
 * The table also records the names asked for, which tells a cached answer from a second read. Some
 * tests skip files and fill a movie_def_impl by hand. The tag loaders, the file opener and the
 * cache-file switch live outside the player, so a change to them can outlast a load.
 */
#include <gtest/gtest.h>

#include "bitmap_character_def.h"
#include "bitmap_info.h"
#include "font.h"
#include "kx_tags.h"
#include "movie_def_impl.h"
#include "player.h"
#include "player_test_support.h"
#include "root.h"
#include "stream.h"
#include "tag_loaders.h"

using namespace kxswf;
using player_test::Bytes;
using player_test::MemoryFiles;
namespace sw = swfwriter;

namespace
{
// Stand-ins for the shape and font readers: they define an empty
// definition of the right kind under the tag's id.
void test_shape_loader(stream* in, int, movie_definition_sub* m)
{
    // Only the id is read. The rest of the body stays unread, so the tag loop has to find the next
    // tag from the tag's length and not from where the loader stopped.
    const int id = in->read_u16();
    m->add_character(id, new character_def(m->get_player()));
}

void test_font_loader(stream* in, int, movie_definition_sub* m)
{
    const int id = in->read_u16();
    // The font is given the movie that defines it. The import test expects get_owned_fonts to list
    // it there and not in a movie that imports it.
    m->add_font(id, new font(m->get_player(), m));
}

class MovieLibrary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        files = &MemoryFiles::reset();
        p = new player;
        ensure_loaders_registered();
        // Registered after the library's own loaders, so that the test loaders are the ones in
        // force for these two codes. They need no TearDown: the registry empties when the last
        // player goes.
        register_tag_loader(TAG_DEFINE_SHAPE, test_shape_loader);
        register_tag_loader(TAG_DEFINE_FONT, test_font_loader);
    }

    // Names are compared exactly, case included, and failed opens count too: a missing file asked
    // for twice gives 2.
    int opens(const std::string& name) const
    {
        return static_cast<int>(std::count(files->opened.begin(), files->opened.end(), name));
    }

    MemoryFiles* files = nullptr;
    smart_ptr<player> p;
};

Bytes one_frame_movie()
{
    sw::Movie m;
    m.show_frame();
    return m.fws();
}
} // namespace

TEST_F(MovieLibrary, NamesDifferingInCaseShareOneDefinition)
{
    files->files["menu.swf"] = one_frame_movie();
    files->files["dir/menu.swf"] = one_frame_movie();
    movie_definition* first = p->create_movie("menu.swf");
    ASSERT_NE(first, nullptr);
    // Only the lower-case name is in the file table, so this answer has to come from the library.
    // Zero opens under the upper-case spelling confirm that the opener was not asked.
    EXPECT_EQ(p->create_movie("MENU.swf"), first);
    EXPECT_EQ(opens("MENU.swf"), 0);
    EXPECT_EQ(opens("menu.swf"), 1);
    // The directory is part of the key: equal bytes under dir/menu.swf make a second definition,
    // hence two entries at the end.
    movie_definition* other = p->create_movie("dir/menu.swf");
    EXPECT_NE(other, first);
    EXPECT_EQ(opens("dir/menu.swf"), 1);
    EXPECT_EQ(p->get_chardef_library()->size(), 2);
}

TEST_F(MovieLibrary, FailuresAddNothing)
{
    EXPECT_EQ(p->create_movie("missing.swf"), nullptr);
    // A failure is not remembered, so the second request goes to the opener again.
    EXPECT_EQ(p->create_movie("missing.swf"), nullptr);
    EXPECT_EQ(opens("missing.swf"), 2);
    EXPECT_EQ(p->get_chardef_library()->size(), 0);

    files->files["there.swf"] = one_frame_movie();
    movie_definition* m = p->create_movie("there.swf");
    register_file_opener_callback(nullptr);
    EXPECT_EQ(p->create_movie("other.swf"), nullptr);
    EXPECT_EQ(p->create_movie("THERE.SWF"), m); // the library needs no opener
    // Put back so that the null opener does not outlast this test.
    register_file_opener_callback(&MemoryFiles::open);
}

TEST_F(MovieLibrary, WorkDirectoryAndVersion)
{
    EXPECT_STREQ(p->get_workdir(), "");
    p->set_workdir("menus/");
    // Null leaves the earlier directory standing instead of clearing it.
    p->set_workdir(nullptr);
    EXPECT_STREQ(p->get_workdir(), "menus/");
    EXPECT_STREQ(get_kxswf_version(), "LINUX");
}

TEST_F(MovieLibrary, CacheFilesAreAskedForAfterTheMovie)
{
    files->files["a.swf"] = one_frame_movie();
    set_use_cache_files(true);
    p->create_movie("a.swf");
    // Switched off right after the load, or later loads would ask for cache files as well.
    set_use_cache_files(false);
    ASSERT_EQ(files->opened.size(), 2u);
    EXPECT_EQ(files->opened[1], "a.swf.gsc");
}

TEST_F(MovieLibrary, ImportsBindFontsAndCharactersUnderTheirNewIds)
{
    sw::Movie lib;
    lib.add(2, sw::define_shape_rect(1, 2, sw::Rect{0, 20, 0, 20}, sw::Rgba{}));
    lib.add(10, sw::define_font(2, 10, "f"));
    // Exports follow the definitions they name, because an id must be defined to be exported. Id
    // 99 never is, so two of the three entries remain.
    lib.add(56, sw::export_assets({{1, "Box"}, {2, "MainFont"}, {99, "Nothing"}}));
    lib.show_frame();
    files->files["lib/shared.swf"] = lib.fws();

    sw::Movie user;
    // Names match in spite of their case, and the importer assigns ids of its own: font 2 becomes
    // 12 and shape 1 becomes 13. No export is called absent, so 14 stays empty.
    user.add(57, sw::import_assets("shared.swf", {{12, "mainfont"}, {13, "BOX"}, {14, "absent"}}));
    user.show_frame();
    files->files["user.swf"] = user.fws();

    // Must be set before the load, since the import is resolved while create_movie runs.
    p->set_workdir("lib/");
    movie_def_impl* u = static_cast<movie_def_impl*>(p->create_movie("user.swf"));
    ASSERT_NE(u, nullptr);
    // The URL as written is tried first, then joined to the work directory.
    EXPECT_EQ(opens("shared.swf"), 1);
    EXPECT_EQ(opens("lib/shared.swf"), 1);
    // This is the joined name the import ended up with, so the library returns the very definition
    // it loaded and pointers can be compared.
    movie_def_impl* source = static_cast<movie_def_impl*>(p->create_movie("lib/shared.swf"));
    ASSERT_NE(source, nullptr);

    ASSERT_NE(u->get_font(12), nullptr);
    EXPECT_EQ(u->get_font(12), source->get_font(2));
    EXPECT_EQ(u->get_character_def(12), nullptr);
    EXPECT_EQ(u->get_character_def(13), source->get_character_def(1));
    EXPECT_EQ(u->get_font(13), nullptr);
    EXPECT_EQ(u->get_character_def(14), nullptr);
    // The export of an unknown id was skipped; a font is not a character.
    EXPECT_EQ(source->get_exported_resource("nothing"), nullptr);
    EXPECT_EQ(source->get_exports().size(), 2);
    EXPECT_EQ(source->get_character_def(2), nullptr);

    array<font*> owned;
    source->get_owned_fonts(&owned);
    EXPECT_EQ(owned.size(), 1);
    // The array still holds one font from the call above. A size of 0 shows that it is emptied
    // first, and that an imported font is not counted as owned.
    u->get_owned_fonts(&owned);
    EXPECT_EQ(owned.size(), 0);
}

TEST_F(MovieLibrary, ImportCyclesTerminate)
{
    sw::Movie a;
    // The import stands before the font and the export, so while b loads, a has no x to offer. b
    // finishes with its own x, which a then binds to id 1.
    a.add(57, sw::import_assets("b.swf", {{1, "x"}}));
    a.add(57, sw::import_assets("A.SWF", {{2, "x"}}));
    a.add(10, sw::define_font(5, 10, "f"));
    a.add(56, sw::export_assets({{5, "x"}}));
    a.show_frame();
    sw::Movie b;
    b.add(57, sw::import_assets("a.swf", {{7, "x"}}));
    b.add(10, sw::define_font(5, 10, "f"));
    b.add(56, sw::export_assets({{5, "x"}}));
    b.show_frame();
    files->files["a.swf"] = a.fws();
    files->files["b.swf"] = b.fws();

    movie_def_impl* ma = static_cast<movie_def_impl*>(p->create_movie("a.swf"));
    ASSERT_NE(ma, nullptr);
    movie_def_impl* mb = static_cast<movie_def_impl*>(p->create_movie("b.swf"));
    ASSERT_NE(mb, nullptr);
    // One open each: b's request for a.swf, made while a was still loading, did not read the file
    // again, which would have recursed without end.
    EXPECT_EQ(opens("a.swf"), 1);
    EXPECT_EQ(opens("b.swf"), 1);
    // b, read while a was loading, could not import from a; a imported b's
    // font; a's import of itself yielded nothing.
    EXPECT_EQ(mb->get_font(7), nullptr);
    EXPECT_EQ(ma->get_font(1), mb->get_font(5));
    EXPECT_EQ(ma->get_font(2), nullptr);
}

TEST_F(MovieLibrary, DictionaryKeepsTheFirstDefinitionOfAnId)
{
    sw::Movie m;
    m.add(2, sw::define_shape_rect(4, 2, sw::Rect{0, 20, 0, 20}, sw::Rgba{}));
    // Exported between the two definitions, so the name is bound to the first shape. Had the
    // second one replaced it under id 4, the two lookups would differ.
    m.add(56, sw::export_assets({{4, "Shape"}}));
    m.add(2, sw::define_shape_rect(4, 2, sw::Rect{0, 40, 0, 40}, sw::Rgba{}));
    m.show_frame();
    files->files["dup.swf"] = m.fws();
    movie_def_impl* d = static_cast<movie_def_impl*>(p->create_movie("dup.swf"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->get_exported_resource("SHAPE"), d->get_character_def(4));
}

TEST_F(MovieLibrary, ExportsReplaceByNameIgnoringCase)
{
    movie_def_impl d(p.get_ptr(), DO_LOAD_BITMAPS, DO_LOAD_FONT_SHAPES);
    smart_ptr<character_def> first = new character_def(p.get_ptr());
    smart_ptr<character_def> second = new character_def(p.get_ptr());
    d.export_resource("MyClip", first.get_ptr());
    EXPECT_EQ(d.get_exported_resource("myclip"), first.get_ptr());
    d.export_resource("MYCLIP", second.get_ptr());
    EXPECT_EQ(d.get_exported_resource("myClip"), second.get_ptr());
    EXPECT_EQ(d.get_exports().size(), 1);
    // Replacing changes the value only; the key keeps the spelling of the first export.
    EXPECT_STREQ(d.get_exports().begin()->first.c_str(), "MyClip");
    // Just the local smart_ptr is left: the table let go of the first definition when the second
    // took its place.
    EXPECT_EQ(first->get_ref_count(), 1);
}

TEST_F(MovieLibrary, ImportRecordsAreVisitedOncePerSource)
{
    struct Recorder : movie_definition::import_visitor
    {
        std::vector<std::string> seen;
        void visit(const char* url) override { seen.push_back(url); }
    } recorder;
    movie_def_impl d(p.get_ptr(), DO_LOAD_BITMAPS, DO_LOAD_FONT_SHAPES);
    d.add_import("one.swf", 1, "a");
    d.add_import("two.swf", 2, "b");
    // Same source as one.swf apart from case: id 3 is recorded, but the source is visited once,
    // under its first spelling.
    d.add_import("ONE.SWF", 3, "c");
    d.visit_imported_movies(&recorder);
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"one.swf", "two.swf"}));
    EXPECT_TRUE(d.in_import_table(3));
    EXPECT_FALSE(d.in_import_table(4));
    // An entry in the import table records a request. Nothing has been bound to the id yet, so the
    // lookup gives null.
    EXPECT_EQ(d.get_character_def(3), nullptr);
    EXPECT_EQ(d.instanciate_class(nullptr), nullptr);
}

TEST_F(MovieLibrary, LastPlayerEmptiesTheLoaderRegistry)
{
    smart_ptr<player> second = new player;
    // The count goes from 2 back to 1, and the loaders have to stay because p still needs them.
    second = nullptr;
    EXPECT_TRUE(get_tag_loader(43, nullptr));
    EXPECT_EQ(player::s_player_count, 1);
    p = nullptr;
    EXPECT_EQ(player::s_player_count, 0);
    EXPECT_FALSE(get_tag_loader(43, nullptr));
}

TEST_F(MovieLibrary, DefinitionsOutliveTheirPlayerWhenHeld)
{
    files->files["kept.swf"] = one_frame_movie();
    smart_ptr<character_def> kept = p->create_movie("kept.swf");
    // Capturing starts before the release because the report is printed while the player is torn
    // down. The count of 2 in it is the library's hold plus kept; afterwards kept alone remains.
    testing::internal::CaptureStdout();
    p = nullptr;
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("memory leaks is found out"), std::string::npos);
    EXPECT_NE(out.find("ref_count = 2"), std::string::npos);
    EXPECT_EQ(kept->get_ref_count(), 1);
    // The link back to the player reads as null once it is gone, so code holding a definition must
    // expect that.
    EXPECT_EQ(kept->get_player(), nullptr);
}

TEST_F(MovieLibrary, BitmapsJoinTheListInDefinitionOrder)
{
    // Gives each bitmap a bitmap_info of its own, so that list entries can be told apart by
    // address.
    struct test_bitmap : bitmap_character_def
    {
        explicit test_bitmap(player* pl) : bitmap_character_def(pl), info(new bitmap_info) {}
        bitmap_info* get_bitmap_info() override { return info.get_ptr(); }
        smart_ptr<bitmap_info> info;
    };
    movie_def_impl d(p.get_ptr(), DO_LOAD_BITMAPS, DO_LOAD_FONT_SHAPES);
    test_bitmap* seven = new test_bitmap(p.get_ptr());
    test_bitmap* three = new test_bitmap(p.get_ptr());
    // The ids go in as 7, then 3: a list sorted by id would swap the two.
    d.add_bitmap_character(7, seven);
    d.add_bitmap_character(3, three);
    EXPECT_EQ(d.get_bitmap_info_count(), 2);
    EXPECT_EQ(d.get_bitmap_info(0), seven->get_bitmap_info());
    EXPECT_EQ(d.get_bitmap_info(1), three->get_bitmap_info());
    EXPECT_EQ(d.get_bitmap_info(2), nullptr);
    EXPECT_EQ(d.get_bitmap_character(3), three);
    // Bitmaps are looked up apart from other characters, so id 3 is unknown here.
    EXPECT_EQ(d.get_character_def(3), nullptr);
}

TEST_F(MovieLibrary, AnImportedFontOutlivesItsMovie)
{
    movie_def_impl* owner = new movie_def_impl(p.get_ptr(), DO_LOAD_BITMAPS, DO_LOAD_FONT_SHAPES);
    smart_ptr<movie_def_impl> hold_owner = owner;
    movie_def_impl user(p.get_ptr(), DO_LOAD_BITMAPS, DO_LOAD_FONT_SHAPES);
    font* f = new font(p.get_ptr(), owner);
    // Turns null if the font is destroyed, so survival can be checked without touching a dead
    // object.
    weak_ptr<font> watch = f;
    owner->add_font(1, f);
    user.add_font(12, f);
    // Releases the defining movie and its hold on the font; the hold user took in add_font has to
    // be enough.
    hold_owner = nullptr;
    EXPECT_EQ(watch.get_ptr(), f);
    EXPECT_EQ(user.get_font(12), f);
}

TEST_F(MovieLibrary, TagLoadersRunBeforeTheLoopHasFinished)
{
    // A code no loader of the player knows, so the test's loader is the only one.
    constexpr int UNKNOWN_TAG = 1000;
    // Static so that the lambda can reach it without a capture, which lets it convert to a plain
    // function pointer. It is cleared because it would keep entries if the test ran again in the
    // same process.
    static std::vector<bool> seen;
    seen.clear();
    register_tag_loader(UNKNOWN_TAG,
                        [](stream*, int, movie_definition_sub* m) { seen.push_back(m->is_multithread()); });
    sw::Movie m;
    m.add(UNKNOWN_TAG, {});
    m.show_frame();
    files->files["t.swf"] = m.fws();
    movie_definition_sub* d = static_cast<movie_definition_sub*>(p->create_movie("t.swf"));
    EXPECT_EQ(seen, std::vector<bool>{false});
    EXPECT_TRUE(d->is_multithread());
}

TEST_F(MovieLibrary, DamagedAndUnknownContentIsLogged)
{
    sw::Movie m;
    m.add(1023, {1, 2});
    m.add(56, sw::export_assets({{77, "Ghost"}}));
    m.add(57, sw::import_assets("nowhere.swf", {{1, "x"}}));
    m.show_frame();
    // Loading stops at this end tag, so the frame after it is not counted and m_loading_frame is
    // 1, not 2.
    m.end();
    m.show_frame();
    files->files["logged.swf"] = m.fws();
    player_test::LogCapture log;
    movie_def_impl* d = p->create_movie("logged.swf");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(log.count("M *** no tag loader for type 1023"), 1);
    EXPECT_EQ(log.count("E export error: don't know how to export resource 'Ghost'"), 1);
    EXPECT_EQ(log.count("E can't import movie from url nowhere.swf"), 1);
    EXPECT_EQ(opens("nowhere.swf"), 1); // no work directory to try as well
    EXPECT_EQ(log.count("M warning: hit stream-end tag, but not at the end of the file yet"), 1);
    EXPECT_EQ(d->m_loading_frame, 1);

    EXPECT_EQ(p->create_movie("absent.swf"), nullptr);
    EXPECT_EQ(log.count("E failed to open 'absent.swf'; can't create movie."), 1);
}

TEST_F(MovieLibrary, LoadFileReportsWhatFails)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(p->load_file("missing.swf"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: can't create a movie from 'missing.swf'\n");
    EXPECT_EQ(p->get_chardef_library()->size(), 0);

    // A file without a movie in it still gives a (one-frame) definition,
    // and a movie cut short plays what it has; either is named, with why.
    files->files["text.swf"] = Bytes{'h', 'e', 'l', 'l', 'o'};
    testing::internal::CaptureStderr();
    EXPECT_NE(p->load_file("text.swf"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: 'text.swf': is no movie: it has no SWF header\n");
    EXPECT_EQ(p->get_chardef_library()->size(), 1);

    sw::Movie m;
    m.show_frame();
    m.add(43, sw::frame_label("cut"));
    // The label's body is "cut" and its zero byte, 4 bytes, while the tag now claims 100. It
    // starts at byte 23, behind the 2-byte frame tag at 21.
    files->files["cut.swf"] = sw::with_tag_length(m.fws(), sw::tag_offsets(m.fws()).back(), 100);
    testing::internal::CaptureStderr();
    smart_ptr<root> r = p->load_file("cut.swf");
    EXPECT_NE(r, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "error: 'cut.swf': its tag FrameLabel (code 43) at byte 23 gives 100 bytes, 4 of which are there: the "
              "movie is cut short or damaged\n");

    // The same movie with its true length loads silently, so the message above came from the
    // altered length alone.
    files->files["whole.swf"] = m.fws();
    testing::internal::CaptureStderr();
    EXPECT_NE(p->load_file("whole.swf"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
