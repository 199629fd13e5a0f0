// Trace conformance: the runner plays the movies of the trace corpus (every
// listed one and a fixed sample of the others; scripts/play-corpora all) with
// --trace, and its output is compared with the movie's recorded trace. A
// crash, a hang or a sanitizer report fails; so does a movie listed in
// tests/data/swf-trace-matching.txt that no longer matches, a movie that does
// not match unless tests/data/swf-trace-mismatches.txt names its cause, and a
// listed movie whose first difference lies on another line than the list
// says. The current lists are written to the build tree, to update from.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "lib/swfwriter/SwfWriter.h"
#include "ToolRun.h"

namespace
{
const std::string kCorpus = std::string(QBX_TESTDATA) + "/swf-trace";
// Per movie; the slowest corpus movie takes about 20 s in the sanitizer build.
constexpr int kTimeoutSeconds = 180;

using toolrun::read_file;
typedef toolrun::result run_result;

// The runner's output passes through files named after the caller, so that
// tests run side by side by ctest keep apart.
run_result run_tool(const std::vector<std::string>& args, const std::string& name)
{
    return toolrun::run(SWFRUN_TOOL, args, std::string(QBX_BINARY_DIR) + "/swfrun-test-" + name, kTimeoutSeconds);
}

std::vector<std::string> corpus_movies()
{
    return toolrun::files_ending(kCorpus, ".swf");
}

void write_file(const std::string& path, const swfwriter::Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(Runner, ExitCodesAndTheActionLimit)
{
    const std::string dir = std::string(QBX_BINARY_DIR) + "/swfrun-test-";
    EXPECT_EQ(run_tool({}, "usage").status, 2);
    EXPECT_EQ(run_tool({"--frames", "x", "a.swf"}, "usage").status, 2);
    EXPECT_EQ(run_tool({"--png"}, "usage").status, 2);
    write_file(dir + "garbage.swf", {'n', 'o', 't', ' ', 'a', ' ', 'm', 'o', 'v', 'i', 'e'});
    EXPECT_EQ(run_tool({dir + "garbage.swf"}, "garbage").status, 1);
    EXPECT_EQ(run_tool({dir + "missing.swf"}, "missing").status, 1);

    // Frame 1 traces, then runs away; frame 2 still runs.
    using swfwriter::Actions;
    Actions first;
    first.push({Actions::Push::str("first")}).trace().label("spin").jump("spin");
    Actions second;
    second.push({Actions::Push::str("second")}).trace().op(0x07);
    swfwriter::Movie movie;
    movie.frame_rate = 24;
    movie.add(12, swfwriter::do_action(first.end()));
    movie.show_frame();
    movie.add(12, swfwriter::do_action(second.end()));
    movie.show_frame();
    movie.end();
    write_file(dir + "runaway.swf", movie.fws());
    const run_result r = run_tool({"--frames", "3", "--trace", dir + "runaway.swf"}, "runaway");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "first\nsecond\n");
    EXPECT_NE(r.err.find("action limit reached"), std::string::npos) << r.err;
    // The trace is not repeated among the diagnostics.
    EXPECT_EQ(("\n" + r.err).find("\nfirst\n"), std::string::npos) << r.err;

    // Without a display --png stops before drawing and says what to do.
    const run_result headless = toolrun::run(
        "/usr/bin/env",
        {"-u", "DISPLAY", "-u", "SDL_VIDEODRIVER", SWFRUN_TOOL, "--png", dir + "headless.png", dir + "runaway.swf"},
        dir + "headless", kTimeoutSeconds);
    EXPECT_EQ(headless.status, 1);
    EXPECT_NE(headless.err.find("xvfb-run"), std::string::npos) << headless.err;
    EXPECT_EQ(headless.out, "");
}

// A movie of the given frames' actions, traced for `frames` frames.
run_result trace_movie(const std::string& name, const std::vector<swfwriter::Actions>& frame_actions, int frames = 10,
                       int declared_frames = -1)
{
    swfwriter::Movie movie;
    movie.frame_rate = 24;
    movie.frame_count = declared_frames;
    for (const swfwriter::Actions& actions : frame_actions) {
        movie.add(12, swfwriter::do_action(actions));
        movie.show_frame();
    }
    movie.end();
    const std::string path = std::string(QBX_BINARY_DIR) + "/swfrun-test-" + name + ".swf";
    write_file(path, movie.fws());
    return run_tool({"--frames", std::to_string(frames), "--trace", path}, name);
}

using Push = swfwriter::Actions::Push;

TEST(Runner, FsCommandQuitEndsTheRunAtOnce)
{
    swfwriter::Actions a;
    a.push({Push::str("before")}).trace().get_url("FSCommand:quit", "").push({Push::str("after")}).trace().end();
    const run_result r = trace_movie("quit", {a, a});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "before\n");
}

TEST(PlayerFaults, RunawayRecursionAbortsEveryScriptForGood)
{
    // f counts its calls and reports the 255th; the 256th nested call
    // (the frame script being the first level) aborts, so neither the rest
    // of the frame script nor any later frame's run prints.
    using swfwriter::Actions;
    Actions body;
    body.push({Push::str("i"), Push::str("i")})
        .op(0x1C)
        .op(0x50)
        .op(0x1D)
        .push({Push::str("i")})
        .op(0x1C)
        .push({Push::integer(255)})
        .op(0x49)
        .branch_if("deepest")
        .jump("call")
        .label("deepest")
        .push({Push::str("255 calls")})
        .trace()
        .label("call")
        .push({Push::integer(0), Push::str("f")})
        .op(0x3D)
        .op(0x17);
    Actions a;
    a.define_function("f", {}, body)
        .push({Push::str("i"), Push::integer(0)})
        .op(0x1D)
        .push({Push::integer(0), Push::str("f")})
        .op(0x3D)
        .op(0x17)
        .push({Push::str("after")})
        .trace()
        .end();
    Actions second;
    second.push({Push::str("frame 2")}).trace().end();
    const run_result r = trace_movie("recursion", {a, second}, 3);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "255 calls\n");
}

TEST(PlayerFaults, InitObjectTakesEveryValueLeftAndReadsMissingOnesAsUndefined)
{
    // Two pairs asked for, three values there: the lone "left" is the value
    // of a pair without a name, and the stack is empty afterwards.
    swfwriter::Actions a;
    a.push({Push::str("left"), Push::str("k"), Push::integer(1), Push::integer(2)})
        .op(0x43)
        .push({Push::str("o")})
        .op(0x4D)
        .op(0x1D)
        .trace()
        .push({Push::str("o")})
        .op(0x1C)
        .push({Push::str("k")})
        .op(0x4E)
        .trace()
        .end();
    const run_result r = trace_movie("initobject", {a}, 0);
    EXPECT_EQ(r.out, "undefined\n1\n");
}

TEST(PlayerFaults, SizingAClipWithEmptyBoundsZeroesBothScales)
{
    swfwriter::Actions a;
    a.push({Push::integer(1), Push::str("c"), Push::integer(2), Push::str("createEmptyMovieClip")})
        .op(0x3D)
        .op(0x17)
        .push({Push::str("c"), Push::integer(9), Push::integer(10)}) // _height
        .op(0x23)
        .push({Push::str("c"), Push::integer(2)}) // _xscale
        .op(0x22)
        .trace()
        .push({Push::str("c"), Push::integer(3)}) // _yscale
        .op(0x22)
        .trace()
        .end();
    const run_result r = trace_movie("emptybounds", {a}, 0);
    EXPECT_EQ(r.out, "0\n0\n");
}

TEST(PlayerFaults, PlayingWrapsAfterTheLastFrameTheFileHolds)
{
    // The header claims four frames, the file holds two.
    using swfwriter::Actions;
    Actions first, second;
    first.push({Push::str("a")}).trace().end();
    second.push({Push::str("b")}).trace().end();
    const run_result r = trace_movie("short", {first, second}, 4, 4);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "a\nb\na\nb\na\n");
}

// The 1-based line on which two traces first differ.
int first_difference(const std::string& got, const std::string& want)
{
    int line = 1;
    for (std::size_t i = 0; i < got.size() && i < want.size() && got[i] == want[i]; ++i)
        line += got[i] == '\n';
    return line;
}

struct mismatch
{
    int line = 0;
    std::string cause;
};

// "movie<TAB>line<TAB>cause" lines; '#' starts a comment.
std::map<std::string, mismatch> read_mismatches(const std::string& path)
{
    std::map<std::string, mismatch> entries;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t tab = line.find('\t');
        const std::size_t tab2 = tab == std::string::npos ? tab : line.find('\t', tab + 1);
        if (line.empty() || line[0] == '#' || tab2 == std::string::npos)
            continue;
        entries[line.substr(0, tab)] = mismatch{std::atoi(line.c_str() + tab + 1), line.substr(tab2 + 1)};
    }
    return entries;
}

TEST(TraceConformance, CorpusMoviesRunCleanAndListedOnesMatch)
{
    const std::vector<std::string> corpus = corpus_movies();
    if (corpus.empty())
        GTEST_SKIP() << "no trace corpus at " << kCorpus;

    const std::set<std::string> listed = toolrun::read_list(std::string(QBX_TEST_DATA_DIR) + "/swf-trace-matching.txt");
    const std::vector<std::string> movies = toolrun::conformance_sample(corpus, listed);
    const std::map<std::string, mismatch> causes =
        read_mismatches(std::string(QBX_TEST_DATA_DIR) + "/swf-trace-mismatches.txt");
    for (const auto& entry : causes)
        EXPECT_FALSE(listed.count(entry.first)) << entry.first << " is listed both as matching and as not matching";
    const std::vector<run_result> results = toolrun::run_all(
        SWFRUN_TOOL, movies.size(),
        [&](std::size_t i) {
            return std::vector<std::string>{"--trace", kCorpus + "/" + movies[i]};
        },
        std::string(QBX_BINARY_DIR) + "/swf-trace-run-", kTimeoutSeconds);

    std::set<std::string> matching;
    std::map<std::string, int> per_cause;
    std::ofstream current(std::string(QBX_BINARY_DIR) + "/swf-trace-mismatches.txt");
    for (std::size_t i = 0; i < movies.size(); ++i) {
        toolrun::expect_clean(results[i], movies[i]);
        const std::string want = read_file(kCorpus + "/" + movies[i] + ".trace");
        if (results[i].out == want) {
            matching.insert(movies[i]);
            EXPECT_FALSE(causes.count(movies[i])) << movies[i] << " matches now: take it off swf-trace-mismatches.txt";
            continue;
        }
        const int line = first_difference(results[i].out, want);
        const auto entry = causes.find(movies[i]);
        const std::string cause = entry != causes.end() ? entry->second.cause : "open: not yet examined";
        current << movies[i] << '\t' << line << '\t' << cause << '\n';
        ++per_cause[cause];
        if (entry == causes.end())
            ADD_FAILURE() << movies[i] << " does not match (first difference on line " << line
                          << ") and has no cause in swf-trace-mismatches.txt";
        else
            EXPECT_EQ(line, entry->second.line) << movies[i] << ": the first difference moved";
    }
    toolrun::expect_listed_match(listed, matching, std::string(QBX_BINARY_DIR) + "/swf-trace-matching.txt");
    for (const auto& c : per_cause)
        std::printf("  %4d  %s\n", c.second, c.first.c_str());
    std::printf("trace conformance: %zu of %zu movies match exactly (%zu in the corpus)\n", matching.size(),
                movies.size(), corpus.size());
}
} // namespace
