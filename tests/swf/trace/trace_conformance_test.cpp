// Trace conformance: the runner plays every movie of the trace corpus with
// --trace, and its output is compared with the movie's recorded trace. A
// crash, a hang or a sanitizer report fails; so does a movie listed in
// tests/data/swf-trace-matching.txt that no longer matches. The movies that
// match now are written to the build tree, to update the list from.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "SwfWriter.h"
#include "ToolRun.h"

namespace
{
const std::string kCorpus = std::string(QBX_TESTDATA) + "/swf-trace";
// Per movie; the slowest corpus movie takes about 20 s in the sanitizer build.
constexpr int kTimeoutSeconds = 180;

using toolrun::read_file;
typedef toolrun::result run_result;

run_result run_tool(const std::vector<std::string>& args, int index)
{
    return toolrun::run(SWFRUN_TOOL, args, std::string(QBX_BINARY_DIR) + "/swf-trace-run-" + std::to_string(index),
                        kTimeoutSeconds);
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
    EXPECT_EQ(run_tool({}, 0).status, 2);
    EXPECT_EQ(run_tool({"--frames", "x", "a.swf"}, 0).status, 2);
    EXPECT_EQ(run_tool({"--png"}, 0).status, 2);
    write_file(dir + "garbage.swf", {'n', 'o', 't', ' ', 'a', ' ', 'm', 'o', 'v', 'i', 'e'});
    EXPECT_EQ(run_tool({dir + "garbage.swf"}, 0).status, 1);
    EXPECT_EQ(run_tool({dir + "missing.swf"}, 0).status, 1);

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
    const run_result r = run_tool({"--frames", "3", "--trace", dir + "runaway.swf"}, 0);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "first\nsecond\n");
    EXPECT_NE(r.err.find("action limit reached"), std::string::npos) << r.err;
}

TEST(TraceConformance, CorpusMoviesRunCleanAndListedOnesMatch)
{
    const std::vector<std::string> movies = corpus_movies();
    if (movies.empty())
        GTEST_SKIP() << "no trace corpus at " << kCorpus;

    const std::set<std::string> listed = toolrun::read_list(std::string(QBX_TEST_DATA_DIR) + "/swf-trace-matching.txt");
    const std::vector<run_result> results = toolrun::run_all(
        SWFRUN_TOOL, movies.size(),
        [&](std::size_t i) {
            return std::vector<std::string>{"--trace", kCorpus + "/" + movies[i]};
        },
        std::string(QBX_BINARY_DIR) + "/swf-trace-run-", kTimeoutSeconds);

    std::set<std::string> matching;
    for (std::size_t i = 0; i < movies.size(); ++i) {
        toolrun::expect_clean(results[i], movies[i]);
        if (results[i].out == read_file(kCorpus + "/" + movies[i] + ".trace"))
            matching.insert(movies[i]);
    }
    toolrun::expect_listed_match(listed, matching, std::string(QBX_BINARY_DIR) + "/swf-trace-matching.txt");
    std::printf("trace conformance: %zu of %zu movies match exactly\n", matching.size(), movies.size());
}
} // namespace
