// The script object model beside plain standard containers doing the same
// work in the same run:
// - member gets and sets through a three-level prototype chain, and variable
//   lookups hitting a local, a target member and a global member, against
//   std::unordered_map<std::string, double> gets and sets;
// - number to text to number round trips against snprintf("%.14g") and
//   strtod;
// - one collection over 5,000 and 50,000 live objects (goal: 5,000 in 4 ms).
// Each comparison ends in a line "ratio <name> <project/peer> (goal <g>)".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "ratio.h"
#include "as_environment.h"
#include "as_object.h"
#include "as_value.h"
#include "character.h"
#include "player.h"
#include "root.h"

namespace
{
using namespace kxswf;
using namespace qbxbench;

// The number of distinct names, and the range of the index that access_order produces. Every index
// lies in 0..15, so it can be used on any key list built from names() without a bounds check.
constexpr int MEMBERS = 16;
constexpr int OPS = 4096;

// The stems repeat after eight entries, so the running number is what keeps the names distinct: i
// = 0 gives "x0" and i = 8 gives "x8". Script and standard benchmarks both take their keys from
// here, so they hash and compare the same text.
std::vector<std::string> names()
{
    static const char* const stems[] = {"x", "y", "alpha", "visible", "onRelease", "score", "count", "label"};
    std::vector<std::string> out;
    for (int i = 0; i < MEMBERS; ++i)
        out.push_back(std::string(stems[i % 8]) + std::to_string(i));
    return out;
}

// The order in which the loops touch the members.
std::vector<int> access_order()
{
    std::vector<int> order;
    // A fixed seed gives every benchmark the same sequence on every run, which the ratios depend
    // on. The unsigned arithmetic wraps modulo 2^32 by definition.
    uint32_t seed = 12345;
    for (int i = 0; i < OPS; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat quickly; the lowest four would cycle every 16
        // steps and visit the members in a fixed rotation. The upper half is used instead.
        order.push_back(static_cast<int>((seed >> 16) % MEMBERS));
    }
    return order;
}

// A display object with an environment whose target is itself.
class bench_clip : public character
{
public:
    // With the clip as its own target, a variable that is not a local can be found among the
    // clip's members, which is the case that BM_ScriptGetVariableRaw/1 sets up.
    explicit bench_clip(player* p) : character(p), m_env(p) { m_env.set_target(this); }
    as_environment* get_environment() override { return &m_env; }
    void alive() override
    {
        this_alive();
        get_player()->set_alive(this);
    }
    as_environment m_env;
};

// The members are initialised in the order they are declared, and the clip and the root both take
// the player's pointer, so m_player has to stay first.
struct script_world
{
    smart_ptr<player> m_player = new (swf::MEMHINT_DEFAULT) player;
    smart_ptr<bench_clip> m_clip = new (swf::MEMHINT_DEFAULT) bench_clip(m_player.get_ptr());
    smart_ptr<root> m_root = new (swf::MEMHINT_DEFAULT) root(m_player.get_ptr(), nullptr);
    script_world() { m_root->set_root_movie(m_clip.get_ptr()); }
    ~script_world()
    {
        // The root was given the clip, and both were built on the player, so the references are
        // let go in the opposite order to construction.
        m_root = nullptr;
        m_clip = nullptr;
        m_player = nullptr;
    }
};

// Three objects linked bottom -> middle -> top, the members on top.
struct prototype_chain
{
    // m_world is declared before m_bottom, so the player exists before any object is made and is
    // still there when the destructor drops m_bottom. The other two objects are held by local
    // pointers here; afterwards the struct reaches them only through the prototype links of
    // m_bottom.
    prototype_chain()
    {
        player* p = m_world.m_player.get_ptr();
        smart_ptr<as_object> top = new (swf::MEMHINT_DEFAULT) as_object(p);
        smart_ptr<as_object> middle = new (swf::MEMHINT_DEFAULT) as_object(p);
        m_bottom = new (swf::MEMHINT_DEFAULT) as_object(p);
        middle->set_proto(top.get_ptr());
        m_bottom->set_proto(middle.get_ptr());
        for (const std::string& n : names()) {
            m_keys.push_back(kx_stringi(n.c_str()));
            // Only top receives the names. A get that starts at bottom therefore has to follow
            // both links before it finds a value.
            top->set_member(m_keys.back(), as_value(1.0));
        }
    }
    ~prototype_chain() { m_bottom = nullptr; }

    script_world m_world;
    smart_ptr<as_object> m_bottom;
    std::vector<kx_stringi> m_keys;
};

void BM_ScriptGetThroughPrototypes(benchmark::State& state)
{
    const prototype_chain chain;
    as_object* bottom = chain.m_bottom.get_ptr();
    const std::vector<kx_stringi>& keys = chain.m_keys;
    const std::vector<int> order = access_order();
    for (auto _ : state) {
        double sum = 0;
        as_value val;
        for (int i : order) {
            bottom->get_member(keys[static_cast<std::size_t>(i)], &val);
            sum += val.to_number();
        }
        // Keeps the sum observable, so that the compiler cannot drop the loop that produces it.
        benchmark::DoNotOptimize(sum);
    }
    // One item is one member access: 10 iterations count as 40,960 items.
    state.SetItemsProcessed(state.iterations() * OPS);
}
BENCHMARK(BM_ScriptGetThroughPrototypes);

// The writes start at bottom while the names were set up on top, so the set path meets names that
// already exist further up the chain.
void BM_ScriptSetWithPrototypes(benchmark::State& state)
{
    const prototype_chain chain;
    as_object* bottom = chain.m_bottom.get_ptr();
    const std::vector<kx_stringi>& keys = chain.m_keys;
    const std::vector<int> order = access_order();
    const as_value val(2.0);
    for (auto _ : state) {
        for (int i : order)
            bottom->set_member(keys[static_cast<std::size_t>(i)], val);
    }
    state.SetItemsProcessed(state.iterations() * OPS);
}
BENCHMARK(BM_ScriptSetWithPrototypes);

// The peer for the prototype get and for all three variable lookups. The table is filled before
// timing starts, so each find hits and the end check only guards the dereference.
void BM_StdMapGet(benchmark::State& state)
{
    std::unordered_map<std::string, double> table;
    const std::vector<std::string> keys = names();
    for (const std::string& k : keys)
        table[k] = 1.0;
    const std::vector<int> order = access_order();
    for (auto _ : state) {
        double sum = 0;
        for (int i : order) {
            const auto it = table.find(keys[static_cast<std::size_t>(i)]);
            if (it != table.end())
                sum += it->second;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * OPS);
}
BENCHMARK(BM_StdMapGet);

void BM_StdMapSet(benchmark::State& state)
{
    std::unordered_map<std::string, double> table;
    const std::vector<std::string> keys = names();
    const std::vector<int> order = access_order();
    for (auto _ : state) {
        // The table starts empty, so operator[] inserts a name the first time it is touched, at
        // most 16 times in all. Every later write overwrites an existing value, and that is what
        // the timing mostly sees.
        for (int i : order)
            table[keys[static_cast<std::size_t>(i)]] = 2.0;
        benchmark::DoNotOptimize(table);
    }
    state.SetItemsProcessed(state.iterations() * OPS);
}
BENCHMARK(BM_StdMapSet);

// Variable lookups that end at a local (0), a member of the target (1) or a
// member of the global object (2).
void BM_ScriptGetVariableRaw(benchmark::State& state)
{
    script_world w;
    as_environment& env = w.m_clip->m_env;
    const int where = static_cast<int>(state.range(0));
    std::vector<kx_string> keys;
    // Each run stores the names in one place only, so a lookup cannot end early: with argument 2
    // this setup adds neither a local nor a clip member under that name.
    for (const std::string& n : names()) {
        keys.push_back(kx_string(n.c_str()));
        if (where == 0)
            env.add_local(keys.back(), as_value(1.0));
        else if (where == 1)
            w.m_clip->set_member(kx_stringi(keys.back()), as_value(1.0));
        else
            w.m_player->get_global()->set_member(kx_stringi(keys.back()), as_value(1.0));
    }
    // Nothing is pushed on this scope, so no with block supplies a name.
    const with_stack scope;
    const std::vector<int> order = access_order();
    for (auto _ : state) {
        double sum = 0;
        for (int i : order)
            sum += env.get_variable_raw(keys[static_cast<std::size_t>(i)], scope).to_number();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * OPS);
}
BENCHMARK(BM_ScriptGetVariableRaw)->Arg(0)->Arg(1)->Arg(2);

std::vector<double> sample_numbers()
{
    std::vector<double> out;
    uint32_t seed = 99;
    for (int i = 0; i < OPS; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // Odd positions give whole numbers from 0 to 99,999, even ones give quotients up to about
        // 542,362.3 that mostly have long fractions. Both short and long texts are thus formatted
        // and parsed.
        out.push_back(i % 2 ? static_cast<double>(seed % 100000) : static_cast<double>(seed) / 7919.0);
    }
    return out;
}

void BM_ScriptNumberTextRoundTrip(benchmark::State& state)
{
    const std::vector<double> numbers = sample_numbers();
    for (auto _ : state) {
        double sum = 0;
        for (double d : numbers) {
            const as_value number(d);
            as_value text;
            // The text goes into a second value, so to_number has to parse characters; asking the
            // first value would just return the double it was built from.
            text.set_kx_string(number.to_kx_string());
            sum += text.to_number();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * OPS);
}
BENCHMARK(BM_ScriptNumberTextRoundTrip);

void BM_StdNumberTextRoundTrip(benchmark::State& state)
{
    const std::vector<double> numbers = sample_numbers();
    for (auto _ : state) {
        double sum = 0;
        for (double d : numbers) {
            char buffer[50];
            // Fourteen significant digits with sign, point and a three-digit exponent take at most
            // 21 characters, well inside the buffer.
            std::snprintf(buffer, sizeof(buffer), "%.14g", d);
            const std::string text(buffer);
            sum += std::strtod(text.c_str(), nullptr);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * OPS);
}
BENCHMARK(BM_StdNumberTextRoundTrip);

// One collection over live objects: a tree of plain objects hanging from the
// global object, each with a number and a link.
void BM_ScriptCollection(benchmark::State& state)
{
    script_world w;
    player* p = w.m_player.get_ptr();
    const int count = static_cast<int>(state.range(0));
    // These raw pointers serve only to find the parent while building and keep nothing alive. The
    // objects count as live because of the links that lead to them from the global object.
    std::vector<as_object*> objects;
    objects.push_back(p->get_global());
    for (int i = 1; i < count; ++i) {
        as_object* obj = new (swf::MEMHINT_DEFAULT) as_object(p);
        obj->set_member(kx_stringi("value"), as_value(i));
        // Object i becomes child i % 4 of object i / 4, which always exists already. Objects 1 to
        // 3 hang from the global object, and objects 4 to 7 are child0 to child3 of object 1. No
        // parent gets the same child name twice, so no link is overwritten and no subtree cut off.
        // The tree stays shallow: the last of 5,000 objects is seven links down, the last of
        // 50,000 eight.
        objects[static_cast<std::size_t>(i / 4)]->set_member(kx_stringi(("child" + std::to_string(i % 4)).c_str()),
                                                             as_value(obj));
        objects.push_back(obj);
    }
    for (auto _ : state)
        w.m_root->collect_garbage();
    // The count already includes the global object, which is the first entry of the list, and the
    // heap is expected to hold one entry more: 5,001 for 5,000. A smaller heap means that
    // reachable objects were collected, and the timing would then be meaningless.
    if (p->get_heap().size() != count + 1)
        state.SkipWithError("live objects were swept");
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ScriptCollection)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The last argument is the goal for script time over peer time, so 3 allows three times the map's
// time. The names must match the registered benchmarks exactly, including the "/0" that Arg
// appends.
QBX_RATIO("swf_script_get_3_level_chain", "BM_ScriptGetThroughPrototypes", "BM_StdMapGet", 3);
QBX_RATIO("swf_script_set_3_level_chain", "BM_ScriptSetWithPrototypes", "BM_StdMapSet", 4);
QBX_RATIO("swf_script_get_variable_local", "BM_ScriptGetVariableRaw/0", "BM_StdMapGet", 3);
QBX_RATIO("swf_script_get_variable_target", "BM_ScriptGetVariableRaw/1", "BM_StdMapGet", 3);
QBX_RATIO("swf_script_get_variable_global", "BM_ScriptGetVariableRaw/2", "BM_StdMapGet", 3);
QBX_RATIO("swf_script_number_text_round_trip", "BM_ScriptNumberTextRoundTrip", "BM_StdNumberTextRoundTrip", 3);
// The collection has no peer: its time is set against its budget.
QBX_RATIO_BUDGET("swf_script_collect_5000_vs_4ms", "BM_ScriptCollection/5000", 4e-3, 1);

} // namespace
