// Runs a command-line tool of the build as a child process with a deadline,
// for the suites that play corpora through the movie runner: its exit code,
// whether it hung, and what it wrote to its standard output and error.
#ifndef QBX_TEST_TOOL_RUN_H_INCLUDED
#define QBX_TEST_TOOL_RUN_H_INCLUDED

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "ChildArgs.h"

namespace toolrun
{
inline std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct result
{
    int status = -1; // exit code, or -1 when killed by a signal
    int signal = 0;  // the signal that killed it
    bool timed_out = false;
    bool stopped = false; // options::stop_signal was sent
    std::string out;
    std::string err;
};

//! How a run differs from a plain one: variables added to the environment
//! ("NAME=VALUE" in place of the run's own NAME, a bare "NAME" taking it
//! away), the folder it runs in, standard output on a full disk (/dev/full),
//! standard input from a file, and a signal sent to the tool once stop_when
//! holds (asked as it runs), as a user stops a run, and sent again later
//! when asked (a second Ctrl-C, timeout's signal to the tool's group).
struct options
{
    std::vector<std::string> env;
    std::string folder;
    bool full_stdout = false;
    std::string stdin_path;
    int stop_signal = 0;
    std::function<bool()> stop_when;
    int again_after_ms = 0;
};

//! Runs the tool, killing it when it outlives the deadline (a hang); its
//! output goes through the files tmp + ".out" and ".err".
inline result run(const char* tool, const std::vector<std::string>& args, const std::string& tmp, int timeout_seconds,
                  const options& how = options())
{
    result r;
    // Everything the child needs is made before the fork: between fork and
    // exec a copy of a program with threads may only make system calls.
    const std::string outPath = how.full_stdout ? "/dev/full" : tmp + ".out", errPath = tmp + ".err";
    std::vector<std::string> words = {tool};
    words.insert(words.end(), args.begin(), args.end());
    const std::vector<char*> argv = childargs::cStrings(words);
    std::vector<std::string> environment;
    const auto nameOf = [](const std::string& e) { return e.substr(0, e.find('=')); };
    for (char** e = environ; *e; ++e) {
        const std::string name = nameOf(*e);
        if (std::none_of(how.env.begin(), how.env.end(), [&](const std::string& a) { return nameOf(a) == name; }))
            environment.push_back(*e);
    }
    for (const std::string& a : how.env)
        if (a.find('=') != std::string::npos)
            environment.push_back(a);
    const std::vector<char*> envp = childargs::cStrings(environment);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int o = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0)
            _exit(127);
        if (!how.stdin_path.empty()) {
            const int i = open(how.stdin_path.c_str(), O_RDONLY);
            if (i < 0 || dup2(i, 0) < 0)
                _exit(127);
        }
        if (!how.folder.empty() && chdir(how.folder.c_str()) != 0)
            _exit(127);
        execve(tool, argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
    std::chrono::steady_clock::time_point stopped{};
    bool again = how.again_after_ms > 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (how.stop_signal && !r.stopped && how.stop_when && how.stop_when()) {
            kill(pid, how.stop_signal);
            r.stopped = true;
            stopped = std::chrono::steady_clock::now();
        }
        if (r.stopped && again &&
            std::chrono::steady_clock::now() - stopped >= std::chrono::milliseconds(how.again_after_ms)) {
            kill(pid, how.stop_signal);
            again = false;
        }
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
    if (WIFSIGNALED(status))
        r.signal = WTERMSIG(status);
    r.out = how.full_stdout ? std::string() : read_file(tmp + ".out");
    r.err = read_file(tmp + ".err");
    std::remove((tmp + ".out").c_str());
    std::remove((tmp + ".err").c_str());
    return r;
}

//! The names of a folder's files that end with the suffix, sorted.
inline std::vector<std::string> files_ending(const std::string& folder, const std::string& suffix)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                names.push_back(name);
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}
//! Runs the tool for items 0 to count - 1 on three workers; args gives an
//! item's arguments, and its output files are tmp_prefix + the item.
inline std::vector<result> run_all(const char* tool, std::size_t count,
                                   const std::function<std::vector<std::string>(std::size_t)>& args,
                                   const std::string& tmp_prefix, int timeout_seconds)
{
    std::vector<result> results(count);
    std::atomic<std::size_t> next(0);
    std::vector<std::thread> workers;
    for (int w = 0; w < 3; ++w) {
        workers.emplace_back([&] {
            for (std::size_t i = next++; i < count; i = next++)
                results[i] = run(tool, args(i), tmp_prefix + std::to_string(i), timeout_seconds);
        });
    }
    for (std::thread& t : workers)
        t.join();
    return results;
}

//! A run that neither hung, failed, nor drew a sanitizer report.
inline void expect_clean(const result& r, const std::string& name)
{
    EXPECT_FALSE(r.timed_out) << name << " hung";
    if (!r.timed_out) {
        EXPECT_EQ(r.status, 0) << name << " ended with " << r.status << " (-1: a signal)\n" << r.err.substr(0, 2000);
    }
    EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << name << "\n" << r.err.substr(0, 4000);
    EXPECT_EQ(r.err.find("runtime error:"), std::string::npos) << name << "\n" << r.err.substr(0, 4000);
}

//! The names of a committed list (lines not starting with '#').
inline std::set<std::string> read_list(const std::string& path)
{
    std::set<std::string> listed;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#')
            listed.insert(line);
    return listed;
}

//! The conformance sweeps' fixed sample of a corpus: every movie listed as
//! matching and every n-th of the others, n from QBX_CONFORMANCE_SAMPLE
//! (default 3; scripts/play-corpora sets 1 and sweeps the whole corpus).
inline std::vector<std::string> conformance_sample(const std::vector<std::string>& movies,
                                                   const std::set<std::string>& listed)
{
    std::size_t every = 3;
    if (const char* s = std::getenv("QBX_CONFORMANCE_SAMPLE"))
        every = static_cast<std::size_t>(std::max(1, std::atoi(s)));
    std::vector<std::string> sample;
    std::size_t others = 0;
    for (const std::string& movie : movies)
        if (listed.count(movie) || others++ % every == 0)
            sample.push_back(movie);
    return sample;
}

//! Fails every listed name that does not match any more, and writes the
//! names that match now, to update the list from.
inline void expect_listed_match(const std::set<std::string>& listed, const std::set<std::string>& matching,
                                const std::string& now_path)
{
    for (const std::string& name : listed)
        EXPECT_TRUE(matching.count(name)) << name << " is listed as matching and no longer matches";
    std::ofstream now(now_path);
    for (const std::string& name : matching)
        now << name << "\n";
}
} // namespace toolrun

#endif
