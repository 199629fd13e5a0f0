// What a movie makes on its stage is bounded: timelines that fan out into
// millions of clips, and scripts that make clips, fields, copies or drawings
// without end, stop at the movie's bound with a line naming it, pay for
// their work from the script's budget, and the movie plays on. Each movie
// is charged for what it makes, and only the movie past its bound stops.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "action_buffer.h"
#include "button.h"
#include "canvas.h"
#include "clip_test_support.h"
#include "edit_text_character.h"
#include "kx_value_memory.h"

using namespace clip_test;
typedef sw::Actions::Push P;

namespace
{
Bytes sprite(int id, int frames, const sw::Movie& body)
{
    return sw::define_sprite(id, frames, body.tags());
}

// Sprite 1 is empty; sprite k places sprite k - 1 at depths 1 to fan; the
// root places the last one: fan^(levels - 1) clips from a few hundred bytes.
// Each sprite declares the frames given, and holds one.
sw::Movie tree(int levels, int fan, int frames = 1)
{
    sw::Movie m;
    sw::Movie empty;
    empty.show_frame();
    m.add(39, sprite(1, frames, empty));
    for (int k = 2; k <= levels; ++k) {
        sw::Movie body;
        for (int d = 1; d <= fan; ++d)
            body.add(26, place(k - 1, d));
        body.show_frame();
        m.add(39, sprite(k, frames, body));
    }
    m.add(26, place(levels, 1));
    m.show_frame();
    m.show_frame();
    m.end();
    return m;
}

// A button whose records all show the one below: buttons of buttons.
sw::Movie buttons(int levels, int records)
{
    sw::Movie m;
    m.add(900, rect_tag(1));
    for (int k = 2; k <= levels; ++k) {
        sw::BitWriter b;
        b.u16(k);
        b.u8(0);  // no track-as-menu
        b.u16(0); // no actions: the records end the tag
        for (int r = 0; r < records; ++r) {
            b.u8(0x0F); // hit, down, over, up
            b.u16(k - 1);
            b.u16(r + 1);
            b.matrix(sw::Matrix());
            b.cxform(sw::CxForm(), true);
        }
        b.u8(0);
        m.add(34, b.data());
    }
    m.add(26, place(levels, 1));
    m.show_frame();
    m.show_frame();
    m.end();
    return m;
}

// Display objects on the stage, the root's clip and everything under it.
int count_objects(character* ch)
{
    int n = 1;
    if (ch->is(AS_SPRITE)) {
        display_list& dl = static_cast<sprite_instance*>(ch)->get_display_list();
        for (int i = 0; i < dl.size(); ++i)
            n += count_objects(dl.get_character(i));
    } else if (auto* b = dynamic_cast<button_character_instance*>(ch)) {
        const int records = static_cast<button_character_definition*>(b->get_character_def())->m_button_records.size();
        for (int i = 0; i < records; ++i)
            if (character* shown = b->get_record_character(i))
                n += count_objects(shown);
    }
    return n;
}

// A player whose account is bounded before the movie is read: what the
// movie holds, and what its stage holds.
struct Bounded
{
    smart_ptr<player> p;
    smart_ptr<root> r;

    Bounded(const sw::Movie& m, int64_t limit, int64_t stage_limit = DEFAULT_STAGE_MEMORY_LIMIT,
            const std::string& name = "bounded.swf")
    {
        player_test::MemoryFiles::reset().files[name] = m.fws();
        p = new player;
        p->get_value_account()->set_limit(limit);
        p->get_value_account()->set_stage_limit(stage_limit);
        ensure_loaders_registered();
        register_tag_loader(RECT_TAG, rect_loader);
        r = p->load_file(name.c_str());
    }
    ~Bounded()
    {
        r = nullptr;
        p->clear_heap();
        p = nullptr;
    }
    value_account* account() const { return p->get_value_account(); }
    sprite_instance* movie() const { return static_cast<sprite_instance*>(r->get_root_movie()); }
    void advance(int frames)
    {
        for (int i = 0; i < frames; ++i)
            r->advance(1.0f / 24.0f);
    }
};

constexpr int64_t SMALL_BOUND = 4 << 20;

// What the process's heap holds, as the sanitizers or the C library count it.
int64_t heap_bytes()
{
    using Count = size_t (*)();
    static const Count sanitizer =
        reinterpret_cast<Count>(dlsym(RTLD_DEFAULT, "__sanitizer_get_current_allocated_bytes"));
    if (sanitizer)
        return static_cast<int64_t>(sanitizer());
    const struct mallinfo2 glibc = mallinfo2();
    return static_cast<int64_t>(glibc.uordblks + glibc.hblkhd);
}

// What a movie of a few kilobytes may take from the heap beside its bounded
// stage: its definitions and the player's own tables.
constexpr int64_t HEAP_BESIDE_THE_STAGE = 12 << 20;

// Past the bound by no more than what one refused object brings with it.
constexpr int64_t SLACK = 64 << 10;
} // namespace

TEST(MovieBounds, TimelinesThatFanOutStopPlacingAtTheMovieBoundAndPlayOn)
{
    struct Case
    {
        const char* what;
        sw::Movie movie;
    };
    sw::Movie wide;
    {
        sw::Movie empty;
        empty.show_frame();
        wide.add(39, sprite(1, 1, empty));
        for (int k = 2; k <= 3; ++k) {
            sw::Movie body;
            for (int d = 1; d <= 3000; ++d)
                body.add(26, place(k - 1, d));
            body.show_frame();
            wide.add(39, sprite(k, 1, body));
        }
        wide.add(26, place(3, 1));
        wide.show_frame();
        wide.show_frame();
        wide.end();
    }
    const Case cases[] = {
        {"a binary tree 21 deep: a million clips", tree(21, 2)},
        // Every clip of a sprite that declares 65535 frames, of which it
        // holds one, is as small as any.
        {"a binary tree 21 deep of sprites of 65535 frames", tree(21, 2, 65535)},
        {"a tree of fan-out 9, 8 deep", tree(8, 9)},
        {"3,000 clips of 3,000 clips", wide},
        {"buttons of 60 buttons, 5 deep", buttons(5, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player_test::LogCapture log;
        const int64_t heap_before = heap_bytes();
        Bounded b(c.movie, DEFAULT_VALUE_MEMORY_LIMIT, SMALL_BOUND);
        ASSERT_TRUE(b.r.get_ptr());
        EXPECT_LE(b.account()->get_stage_bytes(), SMALL_BOUND + SLACK);
        EXPECT_LE(heap_bytes() - heap_before, SMALL_BOUND + HEAP_BESIDE_THE_STAGE)
            << "the stage holds what its bound does not count";
        EXPECT_EQ(log.count("stage limit reached in '"), 1);
        EXPECT_EQ(log.count("not made; the movie's display objects hold "), 1);
        EXPECT_EQ(log.count("more than 4194304"), 1);
        const int objects = count_objects(b.movie());
        EXPECT_GT(objects, 1000);
        // The movie plays on, and what it holds stays within the bound.
        b.advance(2);
        EXPECT_EQ(b.r->get_current_frame(), 1);
        EXPECT_LE(b.account()->get_stage_bytes(), SMALL_BOUND + SLACK);
        EXPECT_EQ(count_objects(b.movie()), objects);
    }
    {
        // Definitions that declare 65535 frames each, never placed, hold no
        // more than the frames they have.
        sw::Movie defs;
        sw::Movie empty;
        empty.show_frame();
        for (int k = 1; k <= 2000; ++k)
            defs.add(39, sprite(k, 65535, empty));
        defs.show_frame();
        defs.end();
        const int64_t heap_before = heap_bytes();
        Bounded b(defs, DEFAULT_VALUE_MEMORY_LIMIT, SMALL_BOUND);
        ASSERT_TRUE(b.r.get_ptr());
        EXPECT_LE(heap_bytes() - heap_before, HEAP_BESIDE_THE_STAGE) << "2000 definitions of 65535 frames";
    }
    // What the movie's values hold counts too: with room on the stage, the
    // movie's own bound stops the tree.
    player_test::LogCapture log;
    Bounded b(tree(21, 2), SMALL_BOUND, DEFAULT_STAGE_MEMORY_LIMIT);
    EXPECT_EQ(log.count("memory limit reached in '"), 1);
    EXPECT_LE(b.account()->get_bytes(), SMALL_BOUND + SLACK);
}

namespace
{
// The root's frame script: i = 0; while (true) { <object>.<method>(<args>);
// i++; }, the arguments pushed last first, any of them reading i.
sw::Actions making_loop(const std::string& object, const std::string& method,
                        const std::function<void(sw::Actions&)>& push_args, int nargs)
{
    sw::Actions a;
    a.push({P::str("i"), P::integer(0)}).op(0x1D).label("top");
    push_args(a);
    a.push({P::integer(nargs), P::str(object)}).op(0x1C).push({P::str(method)}).op(0x52).op(0x17);
    a.push({P::str("i"), P::str("i")}).op(0x1C).op(0x50).op(0x1D).jump("top");
    return a;
}

// Pushes prefix + i.
void push_name(sw::Actions& a, const std::string& prefix)
{
    a.push({P::str(prefix), P::str("i")}).op(0x1C).op(0x47);
}

void push_i(sw::Actions& a)
{
    a.push({P::str("i")}).op(0x1C);
}

// A movie whose clip "runner" (sprite 11) runs the script in the first of
// its two frames, again every second frame; what the script makes on the
// root stays, as the root's one frame never rewinds. Sprite 10, exported as
// "S", is placed as "mc".
sw::Movie scripted(const sw::Actions& script)
{
    sw::Movie m;
    sw::Movie body;
    body.add(900, rect_tag(1));
    body.show_frame();
    sw::Movie runner;
    runner.add(12, sw::do_action(script));
    runner.show_frame();
    runner.show_frame();
    m.add(900, rect_tag(1));
    m.add(39, sprite(10, 1, body));
    m.add(39, sprite(11, 2, runner));
    m.add(56, sw::export_assets({{10, "S"}}));
    m.add(26, place(10, 1, "mc"));
    m.add(26, place(11, 2, "runner"));
    m.show_frame();
    m.end();
    return m;
}

sprite_instance* runner(const Bounded& b)
{
    return static_cast<sprite_instance*>(Played::child(b.movie(), "runner"));
}

int root_children(const Bounded& b)
{
    return b.movie()->get_display_list().size();
}
} // namespace

// Each way a script makes things on the stage, in a loop without end: one
// entry makes no more than its budget pays for, and frame after frame the
// stage's bound ends what it makes, with one line, while the movie plays on.
TEST(MovieBounds, ScriptsThatMakeThingsOnTheStagePayForThemAndStopAtTheBound)
{
    struct Case
    {
        const char* what;
        sw::Actions script;
        // What the script has made so far.
        std::function<int(const Bounded&)> made;
        // Display objects, each of which costs its maker the same.
        bool objects = true;
        // Said once while the stage stays full; a field is laid out anew
        // each time, and each layout cut says so.
        bool said_once = true;
        // The stage's bound frame after frame: one field's layout passes
        // the smaller one.
        int64_t stage = 256 << 10;
        // The budget of one entry; a glyph laid out costs about an action,
        // and a slow one in a sanitizer build.
        int64_t budget = 200000;
        // When above 0: the runs of the loop ("i") one entry pays for.
        int loops = 0;
    };
    sw::Actions plain_clips;
    {
        // _root.createEmptyMovieClip("c", r1++): no name is looked up, so no
        // walk of the children pays for the loop.
        plain_clips.push({P::str("_root")}).op(0x1C).store_register(2).op(0x17);
        plain_clips.push({P::integer(0)}).store_register(1).op(0x17).label("top");
        plain_clips.push({P::reg(1), P::str("c"), P::integer(2), P::reg(2), P::str("createEmptyMovieClip")});
        plain_clips.op(0x52).op(0x17);
        plain_clips.push({P::reg(1), P::integer(1)}).op(0x47).store_register(1).op(0x17).jump("top");
    }
    // i = 0; while (true) set(prefix + i, new <kind>()), i++: objects on no
    // display list, held by the runner.
    const auto constructing = [](const std::string& prefix, const std::string& kind) {
        sw::Actions a;
        a.push({P::str("i"), P::integer(0)}).op(0x1D).label("top");
        push_name(a, prefix);
        a.push({P::integer(0), P::str(kind)}).op(0x40).op(0x1D);
        a.push({P::str("i"), P::str("i")}).op(0x1C).op(0x50).op(0x1D).jump("top");
        return a;
    };
    sw::Actions clone_action;
    {
        // i = 0; while (true) duplicateMovieClip("_root.mc", "e" + i, i + 10),
        // i++: the action, not the method, whose depth is the file's own.
        clone_action.push({P::str("i"), P::integer(0)}).op(0x1D).label("top");
        clone_action.push({P::str("_root.mc")});
        push_name(clone_action, "e");
        push_i(clone_action);
        clone_action.push({P::integer(10)}).op(0x47).op(0x24);
        clone_action.push({P::str("i"), P::str("i")}).op(0x1C).op(0x50).op(0x1D).jump("top");
    }
    sw::Actions long_texts;
    {
        // t = createTextField("t", 1, 0, 0, 100, 20); s = 1280 bytes of text;
        // i = 0; while (true) t.text = s + i++.
        long_texts.push({P::integer(20), P::integer(100), P::integer(0), P::integer(0), P::integer(1), P::str("t")});
        long_texts.push({P::integer(6), P::str("_root")}).op(0x1C).push({P::str("createTextField")}).op(0x52);
        long_texts.push({P::str("t")}).op(0x4D).op(0x1D); // swap, then t = the field
        long_texts.push({P::str("s"), P::str("xxxx yyyy ")}).op(0x1D);
        for (int i = 0; i < 7; ++i)
            long_texts.push({P::str("s"), P::str("s")}).op(0x1C).push({P::str("s")}).op(0x1C).op(0x47).op(0x1D);
        long_texts.push({P::str("i"), P::integer(0)}).op(0x1D).label("top");
        long_texts.push({P::str("t")}).op(0x1C).push({P::str("text"), P::str("s")}).op(0x1C);
        push_i(long_texts);
        long_texts.op(0x47).op(0x4F);
        long_texts.push({P::str("i"), P::str("i")}).op(0x1C).op(0x50).op(0x1D).jump("top");
    }
    const auto clips_held = [](const Bounded& b) {
        int n = 0;
        auto& members = runner(b)->get_members();
        for (auto it = members.begin(); it != members.end(); ++it)
            n += it->second.to_object() != nullptr;
        return n;
    };
    const auto edges = [](const Bounded& b) {
        int n = 0;
        if (canvas* c = b.movie()->get_canvas())
            for (int i = 0; i < c->m_paths.size(); ++i)
                n += c->m_paths[i].m_edges.size();
        return n;
    };
    const auto glyphs = [](const Bounded& b) {
        character* t = b.movie()->get_display_list().get_character_by_name("t");
        int n = 0;
        if (t && t->is(AS_EDIT_TEXT)) {
            const auto& records = static_cast<edit_text_character*>(t)->m_text_glyph_records;
            for (int i = 0; i < records.size(); ++i)
                n += records[i].m_glyphs.size();
        }
        return n;
    };
    const Case cases[] = {
        {"createEmptyMovieClip(\"c\" + i, i)",
         making_loop(
             "_root", "createEmptyMovieClip", [](sw::Actions& a) { push_i(a), push_name(a, "c"); }, 2),
         root_children},
        {"createEmptyMovieClip(\"c\", r1++)", plain_clips, root_children},
        {"createTextField(\"t\" + i, i, 0, 0, 100, 20)",
         making_loop(
             "_root", "createTextField",
             [](sw::Actions& a) {
                 a.push({P::integer(20), P::integer(100), P::integer(0), P::integer(0)});
                 push_i(a);
                 push_name(a, "t");
             },
             6),
         root_children},
        {"mc.duplicateMovieClip(\"d\" + i, i)",
         making_loop(
             "_root.mc", "duplicateMovieClip", [](sw::Actions& a) { push_i(a), push_name(a, "d"); }, 2),
         root_children},
        {"duplicateMovieClip(\"_root.mc\", \"e\" + i, i + 10)", clone_action, root_children},
        {"attachMovie(\"S\", \"a\" + i, i)",
         making_loop(
             "_root", "attachMovie",
             [](sw::Actions& a) {
                 push_i(a);
                 push_name(a, "a");
                 a.push({P::str("S")});
             },
             3),
         root_children},
        {"new MovieClip()", constructing("m", "MovieClip"), clips_held},
        {"new TextField()", constructing("f", "TextField"), clips_held},
        {"lineTo(i, i)",
         making_loop(
             "_root", "lineTo", [](sw::Actions& a) { push_i(a), push_i(a); }, 2),
         edges, false},
        // 1290 glyphs a layout: 15 layouts pay for 20000 actions.
        {"t.text = s + i, s of 1280 bytes", long_texts, glyphs, false, false, 64 << 10, 20000, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const sw::Movie m = scripted(c.script);
        {
            // One entry, with the bounds far away: the budget ends it.
            set_action_limit(c.budget);
            player_test::LogCapture log;
            Bounded b(m, DEFAULT_VALUE_MEMORY_LIMIT);
            ASSERT_TRUE(b.r.get_ptr());
            b.advance(1);
            EXPECT_EQ(log.count("action limit reached"), 1);
            EXPECT_GT(c.made(b), 200);
            if (c.objects) {
                EXPECT_LT(c.made(b), c.budget / ACTIONS_PER_DISPLAY_OBJECT)
                    << "what the calls make is not paid from the budget";
            }
            if (c.loops > 0) {
                as_value i;
                ASSERT_TRUE(runner(b)->get_member(kx_stringi("i"), &i));
                EXPECT_LT(i.to_number(), c.loops) << "what the calls lay out is not paid from the budget";
            }
        }
        // Frame after frame, the stage's bound ends it; the runner plays on.
        set_action_limit(c.budget / 10);
        player_test::LogCapture log;
        Bounded b(m, DEFAULT_VALUE_MEMORY_LIMIT, c.stage);
        b.advance(40);
        const int said = log.count("stage limit reached in '");
        EXPECT_GE(said, 1);
        EXPECT_LE(b.account()->get_stage_bytes(), c.stage + SLACK);
        const int made = c.made(b);
        const int frame = runner(b)->get_current_frame();
        b.advance(5);
        EXPECT_EQ(c.made(b), made);
        if (c.said_once) {
            EXPECT_EQ(log.count("stage limit reached in '"), said);
        }
        EXPECT_NE(runner(b)->get_current_frame(), frame);
    }
    set_action_limit(DEFAULT_ACTION_LIMIT);
}

// The menus and the HUD run side by side: a movie whose values pass its
// bound stops alone, the others play on, and what a movie's reading makes
// on a loader thread is that movie's.
TEST(MovieBounds, EachMovieIsChargedForWhatItMakesAndOnlyTheOnePastItsBoundStops)
{
    // a = []; for (i = 0;; ++i) a[i] = "a long text ..." + i.
    sw::Actions filling;
    filling.push({P::str("a"), P::integer(0)}).op(0x42).op(0x1D);
    filling.push({P::str("i"), P::integer(0)}).op(0x1D).label("top");
    filling.push({P::str("a")}).op(0x1C).push({P::str("i")}).op(0x1C);
    filling.push({P::str("a text long enough to be kept on the heap "), P::str("i")}).op(0x1C).op(0x47).op(0x4F);
    filling.push({P::str("i"), P::str("i")}).op(0x1C).op(0x50).op(0x1D).jump("top");
    sw::Actions tracing;
    tracing.push({P::str("playing")}).trace();
    sw::Movie menu;
    menu.add(12, sw::do_action(tracing));
    menu.show_frame();
    menu.add(12, sw::do_action(tracing));
    menu.show_frame();
    menu.end();

    traces().clear();
    set_trace_sink([](const char* text) { traces().push_back(text); });
    player_test::LogCapture log;
    Bounded hud(menu, DEFAULT_VALUE_MEMORY_LIMIT, DEFAULT_STAGE_MEMORY_LIMIT, "hud.swf");
    const int64_t hud_holds = hud.account()->get_bytes();
    const int64_t outside = value_account::process().get_bytes();
    EXPECT_GT(hud_holds, 0);
    Bounded runaway(scripted(filling), SMALL_BOUND, DEFAULT_STAGE_MEMORY_LIMIT, "runaway.swf");
    runaway.advance(1);
    EXPECT_EQ(log.count("memory limit reached in 'runner'"), 1);
    EXPECT_GT(runaway.account()->get_bytes(), SMALL_BOUND);
    // The other movie's values are its own, and its scripts run.
    EXPECT_EQ(hud.account()->get_bytes(), hud_holds);
    EXPECT_EQ(value_account::process().get_bytes(), outside);
    hud.advance(2);
    EXPECT_EQ(traces(), (std::vector<std::string>{"playing", "playing"}));
    runaway.advance(2);
    EXPECT_EQ(log.count("memory limit reached in 'runner'"), 2);

    // A movie read on a loader thread holds what its reading made, and the
    // thread's own work outside it is charged to no movie.
    Bounded* loaded = nullptr;
    std::thread loader(
        [&] { loaded = new Bounded(menu, DEFAULT_VALUE_MEMORY_LIMIT, DEFAULT_STAGE_MEMORY_LIMIT, "loaded.swf"); });
    loader.join();
    EXPECT_EQ(loaded->account()->get_bytes(), hud_holds);
    EXPECT_EQ(value_account::process().get_bytes(), outside);
    delete loaded;
    set_trace_sink(nullptr);
}
