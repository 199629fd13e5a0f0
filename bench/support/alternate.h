// Two sides of a comparison timed alternately in every iteration of one
// benchmark, so that both see the same machine load; the figures become the
// benchmark's counters "<ours>_<unit>", "<peer>_<unit>" and "ours/<peer>".
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace qbxbench
{

//! Runs ours() then peer() once per iteration; scale turns seconds into the
//! unit of the counters (1000 for "ms", 1e6 for "us").
template <class Ours, class Peer>
void time_alternately(benchmark::State& state, Ours&& ours, Peer&& peer, const std::string& peerName,
                      double scale = 1000, const std::string& unit = "ms")
{
    using clock = std::chrono::steady_clock;
    double oursTime = 0, peerTime = 0;
    for (auto _ : state) {
        const auto t0 = clock::now();
        ours();
        const auto t1 = clock::now();
        peer();
        const auto t2 = clock::now();
        oursTime += std::chrono::duration<double>(t1 - t0).count();
        peerTime += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = state.iterations() ? static_cast<double>(state.iterations()) : 1;
    state.counters["ours_" + unit] = benchmark::Counter(oursTime * scale / n);
    state.counters[peerName + "_" + unit] = benchmark::Counter(peerTime * scale / n);
    state.counters["ours/" + peerName] = benchmark::Counter(peerTime > 0 ? oursTime / peerTime : 0);
}

} // namespace qbxbench
