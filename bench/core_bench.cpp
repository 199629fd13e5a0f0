// The engine's core containers, strings and matrix product beside the
// standard library's equivalents, in one run.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "matrix4.h"
#include "alternate.h"
#include "ratio.h"
#include "vdrArray.h"
#include "vdrMap.h"
#include "vdrString.h"

using namespace vdr;

static void ArrayPushBack_vdr(benchmark::State& state)
{
    for (auto _ : state) {
        core::array<int> a;
        for (int i = 0; i < 10000; ++i)
            a.push_back(i);
        benchmark::DoNotOptimize(a.pointer());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(ArrayPushBack_vdr);

static void ArrayPushBack_std(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<int> a;
        for (int i = 0; i < 10000; ++i)
            a.push_back(i);
        benchmark::DoNotOptimize(a.data());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(ArrayPushBack_std);
QBX_RATIO("array_push_back", "ArrayPushBack_vdr", "ArrayPushBack_std", 1.1);

// Appending short pieces: the engine string grows to exactly the size needed.
static void StringAppend_vdr(benchmark::State& state)
{
    for (auto _ : state) {
        core::stringc s;
        for (int i = 0; i < 200; ++i)
            s.append("texture/");
        benchmark::DoNotOptimize(s.c_str());
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(StringAppend_vdr);

static void StringAppend_std(benchmark::State& state)
{
    for (auto _ : state) {
        std::string s;
        for (int i = 0; i < 200; ++i)
            s.append("texture/");
        benchmark::DoNotOptimize(s.c_str());
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(StringAppend_std);
QBX_RATIO("string_append_short", "StringAppend_vdr", "StringAppend_std", 6);

static std::vector<std::string> names()
{
    std::vector<std::string> v;
    v.reserve(1000);
    for (int i = 0; i < 1000; ++i)
        v.push_back("textures/stadium_" + std::to_string(i * 7919 % 1000) + ".png");
    return v;
}

// The same texts as engine strings, their buffers made in the same order as
// the standard ones (a growing vector would copy them and scatter them over
// the heap).
static std::vector<core::stringc> engineNames()
{
    std::vector<core::stringc> v;
    v.reserve(1000);
    for (const std::string& s : names())
        v.emplace_back(s.c_str());
    return v;
}

// Counts the neighbours in order, 999 comparisons.
template <class Text, class Less>
static int countInOrder(const std::vector<Text>& v, Less less)
{
    int n = 0;
    for (size_t i = 1; i < v.size(); ++i)
        n += less(v[i - 1], v[i]);
    return n;
}

struct EngineLess
{
    bool operator()(const core::stringc& a, const core::stringc& b) const { return a < b; }
};

// The engine's order beside a peer over the same 1,000 names, the two timed
// in turn in every iteration: both sides see the same load of the machine,
// which moves either one alone by more than the difference between them.
// Each side makes PASSES passes in its turn, so that it works on its own
// texts in the cache as a loop over them alone does; one pass each would
// time the texts coming back from the next cache level after the other
// side's pass.
template <class Text, class Less>
static void compareOrders(benchmark::State& state, const std::vector<Text>& peerTexts, Less peerLess,
                          const char* peerName)
{
    constexpr int PASSES = 32;
    const std::vector<core::stringc> texts = engineNames();
    int n = 0;
    qbxbench::time_alternately(
        state,
        [&] {
            for (int i = 0; i < PASSES; ++i)
                n += countInOrder(texts, EngineLess());
        },
        [&] {
            for (int i = 0; i < PASSES; ++i)
                n -= countInOrder(peerTexts, peerLess);
        },
        peerName, 1e6, "us");
    if (n != 0)
        state.SkipWithError("the orders differ");
    state.SetItemsProcessed(state.iterations() * 999 * PASSES);
}

static void StringOrder_std(benchmark::State& state)
{
    compareOrders(
        state, names(), [](const std::string& a, const std::string& b) { return a < b; }, "std");
}
BENCHMARK(StringOrder_std);
QBX_RATIO_COUNTER("string_order", "StringOrder_std", "ours/std", 1.0);

// The least a walk that stops at a zero costs: the C library's strcmp (picked
// at run time for the machine) over the same texts. The engine's order walks
// the same way, signed and with the used counts breaking ties, in blocks of
// the build's baseline vector width.
static void StringOrder_strcmp(benchmark::State& state)
{
    compareOrders(
        state, engineNames(),
        [](const core::stringc& a, const core::stringc& b) { return std::strcmp(a.c_str(), b.c_str()) < 0; }, "strcmp");
}
BENCHMARK(StringOrder_strcmp);
QBX_RATIO_COUNTER("string_order_over_strcmp", "StringOrder_strcmp", "ours/strcmp", 1.5);

static void MapInsertFind_vdr(benchmark::State& state)
{
    std::vector<core::stringc> keys;
    for (const std::string& s : names())
        keys.push_back(s.c_str());
    for (auto _ : state) {
        core::map<core::stringc, int> m;
        for (size_t i = 0; i < keys.size(); ++i)
            m.set(keys[i], static_cast<int>(i));
        int sum = 0;
        for (const core::stringc& k : keys)
            sum += m.find(k)->getValue();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(MapInsertFind_vdr);

static void MapInsertFind_std(benchmark::State& state)
{
    std::vector<std::string> keys = names();
    for (auto _ : state) {
        std::map<std::string, int> m;
        for (size_t i = 0; i < keys.size(); ++i)
            m[keys[i]] = static_cast<int>(i);
        int sum = 0;
        for (const std::string& k : keys)
            sum += m.find(k)->second;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(MapInsertFind_std);
QBX_RATIO("map_insert_find", "MapInsertFind_vdr", "MapInsertFind_std", 1.2);

static void MatrixProduct_vdr(benchmark::State& state)
{
    core::matrix4 a(core::matrix4::EM4CONST_NOTHING);
    core::matrix4 b(core::matrix4::EM4CONST_NOTHING);
    for (int i = 0; i < 16; ++i) {
        a[i] = 0.5f + static_cast<float>(i);
        b[i] = 1.0f - 0.25f * static_cast<float>(i);
    }
    for (auto _ : state) {
        core::matrix4 c = a * b;
        benchmark::DoNotOptimize(c);
        a = c;
        a[15] = 1.0f;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(MatrixProduct_vdr);

// The same column-major product written plainly over std::array.
static void MatrixProduct_std(benchmark::State& state)
{
    std::array<float, 16> a, b;
    for (int i = 0; i < 16; ++i) {
        a[static_cast<size_t>(i)] = 0.5f + static_cast<float>(i);
        b[static_cast<size_t>(i)] = 1.0f - 0.25f * static_cast<float>(i);
    }
    for (auto _ : state) {
        std::array<float, 16> c;
        for (size_t col = 0; col < 4; ++col)
            for (size_t row = 0; row < 4; ++row) {
                float s = 0;
                for (size_t k = 0; k < 4; ++k)
                    s += a[k * 4 + row] * b[col * 4 + k];
                c[col * 4 + row] = s;
            }
        benchmark::DoNotOptimize(c);
        a = c;
        a[15] = 1.0f;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(MatrixProduct_std);
QBX_RATIO("matrix_product", "MatrixProduct_vdr", "MatrixProduct_std", 1.1);
