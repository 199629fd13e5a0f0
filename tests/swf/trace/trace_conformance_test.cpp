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

namespace
{
const std::string kCorpus = std::string(QBX_TESTDATA) + "/swf-trace";
// Per movie; the slowest corpus movie takes about 20 s in the sanitizer build.
constexpr int kTimeoutSeconds = 180;

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct run_result
{
    int status = -1; // exit code, or -1 when killed by a signal
    bool timed_out = false;
    std::string out;
    std::string err;
};

// Runs the runner, killing it when it outlives the deadline (a hang), and
// reads its output through temporary files.
run_result run_tool(const std::vector<std::string>& args, int index)
{
    run_result r;
    const std::string tmp = std::string(QBX_BINARY_DIR) + "/swf-trace-run-" + std::to_string(index);
    const pid_t pid = fork();
    if (pid == 0) {
        if (!std::freopen((tmp + ".out").c_str(), "wb", stdout) || !std::freopen((tmp + ".err").c_str(), "wb", stderr))
            _exit(127);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(SWFRUN_TOOL));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(SWFRUN_TOOL, argv.data());
        _exit(127);
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kTimeoutSeconds);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            r.timed_out = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFEXITED(status))
        r.status = WEXITSTATUS(status);
    r.out = read_file(tmp + ".out");
    r.err = read_file(tmp + ".err");
    std::remove((tmp + ".out").c_str());
    std::remove((tmp + ".err").c_str());
    return r;
}

std::vector<std::string> corpus_movies()
{
    std::vector<std::string> names;
    if (DIR* d = opendir(kCorpus.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".swf") == 0)
                names.push_back(name);
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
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

    std::set<std::string> listed;
    {
        std::ifstream in(std::string(QBX_TEST_DATA_DIR) + "/swf-trace-matching.txt");
        std::string line;
        while (std::getline(in, line))
            if (!line.empty() && line[0] != '#')
                listed.insert(line);
    }

    std::vector<run_result> results(movies.size());
    std::atomic<std::size_t> next(0);
    std::vector<std::thread> workers;
    for (int w = 0; w < 3; ++w) {
        workers.emplace_back([&, w] {
            for (std::size_t i = next++; i < movies.size(); i = next++)
                results[i] = run_tool({"--trace", kCorpus + "/" + movies[i]}, static_cast<int>(i));
        });
    }
    for (std::thread& t : workers)
        t.join();

    std::set<std::string> matching;
    for (std::size_t i = 0; i < movies.size(); ++i) {
        const run_result& r = results[i];
        EXPECT_FALSE(r.timed_out) << movies[i] << " hung";
        if (!r.timed_out)
            EXPECT_EQ(r.status, 0) << movies[i] << " ended with " << r.status << " (-1: a signal)\n"
                                   << r.err.substr(0, 2000);
        EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << movies[i] << "\n" << r.err.substr(0, 4000);
        EXPECT_EQ(r.err.find("runtime error:"), std::string::npos) << movies[i] << "\n" << r.err.substr(0, 4000);
        if (r.out == read_file(kCorpus + "/" + movies[i] + ".trace"))
            matching.insert(movies[i]);
    }
    for (const std::string& name : listed)
        EXPECT_TRUE(matching.count(name)) << name << " is listed as matching and no longer matches";

    std::ofstream now(std::string(QBX_BINARY_DIR) + "/swf-trace-matching.txt");
    for (const std::string& name : matching)
        now << name << "\n";
    std::printf("trace conformance: %zu of %zu movies match exactly\n", matching.size(), movies.size());
}
} // namespace
