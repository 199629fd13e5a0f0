// Movie clip playback in time per frame:
// - 555 clips three deep (5, 50 and 500), each level moving its children on
//   a 30-frame timeline, advanced and their world matrices brought up to
//   date, beside a flat loop over the same matrix products;
// - a backward goto from frame 300 to frame 1 of a timeline with 20 tags a
//   frame, 19 moves and a replacement (goal: under 1 ms), and the lookups
//   of its undo through the (depth, id) index beside the backward scan of
//   the frame lists.
// Each comparison ends in a line "ratio <name> <project/peer> (goal <g>)".
#include <benchmark/benchmark.h>

#include <vector>

#include "ratio.h"
#include "lib/swfwriter/SwfWriter.h"
#include "execute_tag.h"
#include "geometry.h"
#include "kx_file.h"
#include "movie_def_impl.h"
#include "movie_library.h"
#include "player.h"
#include "root.h"
#include "sprite_instance.h"
#include "timeline_index.h"

namespace
{
using namespace kxswf;
namespace sw = swfwriter;

const int TIMELINE_FRAMES = 30;
const int TOP_CLIPS = 5;
const int CHILDREN = 10;
const int GOTO_FRAMES = 300;
const int GOTO_DEPTHS = 20;

sw::Bytes s_file;

kx_file* open_memory(const char*)
{
    return new kx_file(kx_file::memory_buffer, static_cast<int32_t>(s_file.size()), s_file.data());
}

sw::Matrix offset(int frame, int depth)
{
    sw::Matrix m;
    m.tx = 20 * ((frame * 7 + depth * 13) % 200);
    m.ty = 20 * ((frame * 3 + depth * 5) % 150);
    return m;
}

sw::Bytes placement(int id, int depth, bool move, bool has_char, const sw::Matrix& m)
{
    sw::Placement p;
    p.id = has_char ? id : -1;
    p.depth = depth;
    p.move = move;
    p.has_matrix = true;
    p.matrix = m;
    return sw::place_object_2(p);
}

// A sprite whose timeline places `count` children of `child` on frame 0 and
// moves each of them on every later frame.
sw::Bytes moving_sprite(int id, int child, int count)
{
    sw::Movie t;
    for (int f = 0; f < TIMELINE_FRAMES; ++f) {
        for (int d = 1; d <= count; ++d)
            t.add(26, placement(child, d, f > 0, f == 0, offset(f, d)));
        t.show_frame();
    }
    return sw::define_sprite(id, TIMELINE_FRAMES, t.tags());
}

sw::Movie three_deep()
{
    sw::Movie m;
    sw::Movie leaf;
    leaf.show_frame();
    m.add(39, sw::define_sprite(1, 1, leaf.tags()));
    m.add(39, moving_sprite(2, 1, CHILDREN)); // holds 10 leaves
    m.add(39, moving_sprite(3, 2, CHILDREN)); // holds 10 of those
    for (int d = 1; d <= TOP_CLIPS; ++d)
        m.add(26, placement(3, d, false, true, offset(0, d)));
    m.show_frame();
    m.end();
    return m;
}

// 300 frames of 20 tags: frame 0 places an object at each depth; each
// later frame moves 19 of them and replaces the one at depth f % 20 + 1,
// whose undo looks for the tag that placed that depth before.
sw::Movie long_timeline()
{
    sw::Movie m;
    sw::Movie leaf;
    leaf.show_frame();
    m.add(39, sw::define_sprite(1, 1, leaf.tags()));
    for (int f = 0; f < GOTO_FRAMES; ++f) {
        for (int d = 1; d <= GOTO_DEPTHS; ++d) {
            const bool replace = f > 0 && d == f % GOTO_DEPTHS + 1;
            m.add(26, placement(1, d, f > 0, f == 0 || replace, offset(f, d)));
        }
        m.show_frame();
    }
    m.end();
    return m;
}

struct playing
{
    smart_ptr<player> p;
    smart_ptr<root> r;

    explicit playing(const sw::Movie& m)
    {
        s_file = m.fws();
        register_file_opener_callback(open_memory);
        p = new player;
        p->action_init();
        r = p->load_file("bench.swf");
        r->advance(r->get_frame_period());
    }
    ~playing()
    {
        r = nullptr;
        p->clear_heap();
    }
    sprite_instance* movie() const { return static_cast<sprite_instance*>(r->get_root_movie()); }
};

int count_clips(sprite_instance* clip)
{
    int n = 0;
    display_list& dl = clip->get_display_list();
    for (int i = 0; i < dl.size(); ++i)
        if (dl.get_character(i)->is(AS_SPRITE))
            n += 1 + count_clips(static_cast<sprite_instance*>(dl.get_character(i)));
    return n;
}

void BM_PlayerAdvanceThreeDeep(benchmark::State& state)
{
    playing pl(three_deep());
    state.counters["clips"] = count_clips(pl.movie());
    const float period = pl.r->get_frame_period();
    for (auto _ : state) {
        pl.r->advance(period);
        pl.movie()->update_world_matrix();
        benchmark::DoNotOptimize(pl.movie());
    }
}
BENCHMARK(BM_PlayerAdvanceThreeDeep);

// The same 555 matrix products, parents first, from flat arrays: the local
// matrix of each clip from its frame's offset, then parent world times local.
void BM_FlatMatrixLoop(benchmark::State& state)
{
    const int count = TOP_CLIPS + TOP_CLIPS * CHILDREN + TOP_CLIPS * CHILDREN * CHILDREN;
    std::vector<matrix> world(count);
    std::vector<int> parent(count, -1);
    std::vector<int> depth(count, 0);
    int next = TOP_CLIPS;
    for (int a = 0; a < TOP_CLIPS; ++a) {
        depth[a] = a + 1;
        for (int b = 0; b < CHILDREN; ++b) {
            const int bi = next++;
            parent[bi] = a;
            depth[bi] = b + 1;
        }
    }
    for (int bi = TOP_CLIPS; bi < TOP_CLIPS + TOP_CLIPS * CHILDREN; ++bi) {
        for (int c = 0; c < CHILDREN; ++c) {
            const int ci = next++;
            parent[ci] = bi;
            depth[ci] = c + 1;
        }
    }
    int frame = 0;
    for (auto _ : state) {
        frame = (frame + 1) % TIMELINE_FRAMES;
        for (int i = 0; i < count; ++i) {
            const sw::Matrix o = offset(parent[i] < 0 ? 0 : frame, depth[i]);
            matrix local;
            local.tx = static_cast<float>(o.tx);
            local.ty = static_cast<float>(o.ty);
            matrix w = parent[i] < 0 ? matrix() : world[parent[i]];
            w.concatenate(local);
            world[i] = w;
        }
        benchmark::DoNotOptimize(world.data());
    }
}
BENCHMARK(BM_FlatMatrixLoop);

void BM_BackwardGoto300To1(benchmark::State& state)
{
    playing pl(long_timeline());
    sprite_instance* clip = pl.movie();
    for (auto _ : state) {
        state.PauseTiming();
        clip->goto_frame(GOTO_FRAMES - 1);
        // As the root does every 2 s: the replaced objects go.
        pl.r->collect_garbage();
        state.ResumeTiming();
        clip->goto_frame(0);
    }
}
BENCHMARK(BM_BackwardGoto300To1)->Unit(benchmark::kMicrosecond);

// The lookups that undoing frames 299 to 1 makes: each replacement looks
// for the tag that placed its depth before.
struct goto_lookups
{
    playing pl{long_timeline()};
    std::vector<std::pair<int, uint32_t>> queries;

    goto_lookups()
    {
        movie_definition_sub* def = pl.movie()->get_definition();
        for (int f = GOTO_FRAMES - 1; f > 0; --f) {
            const array<execute_tag*>& tags = def->get_playlist(f);
            for (int i = 0; i < tags.size(); ++i)
                if (tags[i]->get_depth_id_of_replace_or_add_tag() != -1)
                    queries.emplace_back(f, static_cast<uint32_t>(tags[i]->get_depth_id_of_replace_or_add_tag()));
        }
    }
};

void BM_GotoLookupsIndex(benchmark::State& state)
{
    goto_lookups g;
    movie_definition_sub* def = g.pl.movie()->get_definition();
    for (auto _ : state)
        for (const auto& q : g.queries)
            benchmark::DoNotOptimize(def->get_timeline_index().find_before(q.first, q.second));
}
BENCHMARK(BM_GotoLookupsIndex)->Unit(benchmark::kMicrosecond);

void BM_GotoLookupsScan(benchmark::State& state)
{
    goto_lookups g;
    movie_definition_sub* def = g.pl.movie()->get_definition();
    for (auto _ : state)
        for (const auto& q : g.queries)
            benchmark::DoNotOptimize(scan_previous_replace_or_add_tag(def, q.first, q.second));
}
BENCHMARK(BM_GotoLookupsScan)->Unit(benchmark::kMicrosecond);
// 1 ms per frame and for the whole backward goto; the three-deep advance
// also beside the flat loop over its matrix products, where 1 ms is about 70
// times the flat loop's 14 us.
QBX_RATIO_BUDGET("swf_advance_three_deep_per_ms", "BM_PlayerAdvanceThreeDeep", 0.001, 1);
QBX_RATIO("swf_advance_three_deep", "BM_PlayerAdvanceThreeDeep", "BM_FlatMatrixLoop", 70);
QBX_RATIO_BUDGET("swf_backward_goto_300_per_ms", "BM_BackwardGoto300To1", 0.001, 1);
QBX_RATIO("swf_goto_lookups_index_vs_scan", "BM_GotoLookupsIndex", "BM_GotoLookupsScan", 0.5);
} // namespace
