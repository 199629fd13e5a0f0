// Comparisons a benchmark program prints once its benchmarks have run, one
// line each, so that any run can be set beside the last one and the goals:
//
//   ratio <name> <project time / peer time> (goal <g>)
//
// Lower is better; the goal is the largest acceptable value. A throughput
// goal becomes a time ratio to its peer or floor.
#pragma once

namespace qbxbench
{

//! Real time per iteration of benchmark `project` over that of `peer` (full
//! benchmark names, with their arguments: "BM_Inflate/4096").
bool compare(const char* name, const char* project, const char* peer, double goal);

//! A ratio a benchmark measures itself, reported as its counter `counter`:
//! both sides timed alternately in one loop, or a count over its floor.
bool compare_counter(const char* name, const char* benchmark, const char* counter, double goal);

//! Real time per iteration of `benchmark` over a fixed time budget in seconds,
//! for a benchmark that has no peer.
bool compare_budget(const char* name, const char* benchmark, double seconds, double goal);

} // namespace qbxbench

#define QBX_BENCH_CAT2(a, b) a##b
#define QBX_BENCH_CAT(a, b) QBX_BENCH_CAT2(a, b)
//! Registers a comparison at namespace scope.
#define QBX_RATIO(name, project, peer, goal)                                                                           \
    static const bool QBX_BENCH_CAT(qbx_ratio_, __LINE__) = ::qbxbench::compare(name, project, peer, goal)
#define QBX_RATIO_BUDGET(name, benchmark, seconds, goal)                                                               \
    static const bool QBX_BENCH_CAT(qbx_ratio_, __LINE__) = ::qbxbench::compare_budget(name, benchmark, seconds, goal)
#define QBX_RATIO_COUNTER(name, benchmark, counter, goal)                                                              \
    static const bool QBX_BENCH_CAT(qbx_ratio_, __LINE__) = ::qbxbench::compare_counter(name, benchmark, counter, goal)
