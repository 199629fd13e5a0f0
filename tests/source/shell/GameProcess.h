// The game run as a program from a test: started in a folder with its output
// captured, stopped with SIGTERM, its output lines read back; of the scripted
// player, what its findings file says.
#ifndef QBX_GAME_PROCESS_H_INCLUDED
#define QBX_GAME_PROCESS_H_INCLUDED

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "lib/drivefindings/Findings.h"

#include "ChildArgs.h"

namespace gameprocess
{

struct Outcome
{
    bool exited = false;
    int code = -1;
    std::vector<std::string> out;
    std::vector<std::string> err;
};

inline std::vector<std::string> lines(const std::string& path)
{
    std::vector<std::string> result;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

//! Starts the program with the given argument vector from the folder cwd,
//! with extra environment entries ("NAME=value", or "NAME" to remove it), its
//! output going to files in cwd; the process id, or -1.
inline pid_t start(const std::string& exe, const std::vector<std::string>& args, const std::string& cwd,
                   const std::vector<std::string>& env)
{
    const std::string outPath = cwd + "/.stdout", errPath = cwd + "/.stderr";
    // Everything the child needs is made before the fork: between fork and
    // exec a copy of a program with threads may only make system calls.
    std::vector<std::string> environment = childargs::environment();
    for (const std::string& entry : env) {
        const std::string name = entry.substr(0, entry.find('='));
        environment.erase(std::remove_if(environment.begin(), environment.end(),
                                         [&name](const std::string& e) { return e.rfind(name + "=", 0) == 0; }),
                          environment.end());
        if (entry.find('=') != std::string::npos)
            environment.push_back(entry);
    }
    const std::vector<char*> argv = childargs::cStrings(args), envp = childargs::cStrings(environment);
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(cwd.c_str()) != 0)
            _exit(127);
        const int o = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(o, 1);
        dup2(e, 2);
        execve(exe.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    return pid;
}

//! Waits for a started program. Once stopWhen returns true (polled every
//! 20 ms, for at most `limit`) the program gets SIGTERM; a program that does
//! not end 30 s later is killed.
inline Outcome finish(pid_t pid, const std::string& cwd, const std::function<bool()>& stopWhen,
                      std::chrono::seconds limit = std::chrono::seconds(90))
{
    Outcome result;
    if (pid < 0)
        return result;

    using clock = std::chrono::steady_clock;
    int status = 0;
    bool ended = false;
    const auto begin = clock::now();
    while (!ended && clock::now() - begin < limit) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            break;
        }
        if (stopWhen && stopWhen())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!ended) {
        kill(pid, SIGTERM);
        const auto stop = clock::now();
        while (!ended && clock::now() - stop < std::chrono::seconds(30)) {
            if (waitpid(pid, &status, WNOHANG) == pid)
                ended = true;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!ended) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
    }
    result.exited = ended && WIFEXITED(status);
    result.code = result.exited ? WEXITSTATUS(status) : -1;
    result.out = lines(cwd + "/.stdout");
    result.err = lines(cwd + "/.stderr");
    return result;
}

//! Runs the program (start, then finish) and returns what it did.
inline Outcome run(const std::string& exe, const std::vector<std::string>& args, const std::string& cwd,
                   const std::vector<std::string>& env, const std::function<bool()>& stopWhen,
                   std::chrono::seconds limit = std::chrono::seconds(90))
{
    return finish(start(exe, args, cwd, env), cwd, stopWhen, limit);
}

inline bool contains(const std::vector<std::string>& all, const std::string& line)
{
    return std::find(all.begin(), all.end(), line) != all.end();
}

// A test judges a scripted run (qbxdrive) by its findings file, never by its
// output, but through the helpers below, each named in docs/scripted-play.md
// (tests/layout holds the tests to it): dump shows the output beside a
// failure, told and toldTimes read a message a person reads, and
// sanitizerReports what the sanitizers print, which no run can note.

//! The run printed the line on its standard output: a message a person
//! reads (the reason a stopped run gives, the game's warnings in its log).
inline bool told(const Outcome& o, const std::string& line)
{
    return contains(o.out, line);
}

//! The lines of the run's standard output that hold the text.
inline long toldTimes(const Outcome& o, const std::string& text)
{
    return static_cast<long>(std::count_if(
        o.out.begin(), o.out.end(), [&text](const std::string& l) { return l.find(text) != std::string::npos; }));
}

//! The lines of the run's output (both streams) that are a sanitizer's
//! report: AddressSanitizer's, LeakSanitizer's or UBSan's "runtime error".
inline std::vector<std::string> sanitizerReports(const Outcome& o)
{
    std::vector<std::string> reports;
    for (const std::vector<std::string>* stream : {&o.out, &o.err})
        for (const std::string& l : *stream)
            if (l.find("Sanitizer") != std::string::npos || l.find("runtime error") != std::string::npos)
                reports.push_back(l);
    return reports;
}

inline std::string dump(const Outcome& o)
{
    std::string text = "stdout:\n";
    for (const std::string& l : o.out)
        text += "  " + l + "\n";
    text += "stderr:\n";
    for (const std::string& l : o.err)
        text += "  " + l + "\n";
    return text;
}

inline bool haveDisplay()
{
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

//! The names of the states a run entered (StateFinding) or the screens it
//! reached (ScreenFinding), in order.
template <class T>
std::vector<std::string> namesOf(const drivefindings::Findings& findings)
{
    std::vector<std::string> names;
    for (const T& f : findings.All<T>())
        names.push_back(f.name);
    return names;
}

//! The run noted that it ended for that reason.
inline bool endedWith(const drivefindings::Findings& findings, const std::string& why)
{
    const std::vector<drivefindings::EndFinding> ends = findings.All<drivefindings::EndFinding>();
    return ends.size() == 1 && ends[0].why == why;
}

//! Why qbxdrive cannot run on the built data set here (no display, no data
//! set or no qbxdrive), or empty when it can.
inline std::string driveUnavailable()
{
    namespace fs = std::filesystem;
    if (!haveDisplay())
        return "needs an X display (the suite runs under xvfb-run)";
    const fs::path bin(QBX_BINARY_DIR);
    if (!fs::exists(bin / "data" / "Res.array") || !fs::exists(bin / "tools" / "qbxdrive" / "qbxdrive"))
        return "needs the built data set and qbxdrive";
    return "";
}

//! Sets the folder up for qbxdrive: the game opens every file beside its
//! executable, so the data set is linked in and qbxdrive copied there.
inline void setUpDriveFolder(const std::string& dir)
{
    namespace fs = std::filesystem;
    const fs::path bin(QBX_BINARY_DIR);
    for (const fs::directory_entry& e : fs::directory_iterator(bin / "data"))
        fs::create_symlink(e.path(), fs::path(dir) / e.path().filename());
    fs::copy_file(bin / "tools" / "qbxdrive" / "qbxdrive", fs::path(dir) / "qbxdrive");
}

} // namespace gameprocess

#endif
