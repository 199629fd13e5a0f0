// Runs a test body in a process of its own, for tests that open an SDL device
// (one SDL device per process, since a second device in one process inherits
// the first one's GL state) and for tests that fork.
//
// The process is a fresh one: the test program starts itself again with a
// filter for the running test and an environment entry naming the call, and
// that run does the body at that call and exits. A forked copy of the
// running program would inherit the threads earlier tests started (their
// locks, their half-done work), which ThreadSanitizer refuses outright and
// which makes any program that starts threads of its own unsafe.
//
// The test runs again from its beginning in the new process, so whatever the
// body captures is computed there again; the calls before the named one are
// passed over. The body is a test's last statement: nothing after the call
// sees what the body did.
#ifndef QBX_TESTS_OWN_PROCESS_H_INCLUDED
#define QBX_TESTS_OWN_PROCESS_H_INCLUDED

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "ChildArgs.h"
#include "PDL_Record.h"

namespace ownprocess
{

//! The entry that names, in the started process, the test and the call it
//! is to run: "<suite>.<test>#<call>".
constexpr const char* ENTRY = "QBX_OWN_PROCESS";

struct State
{
    std::string target; //!< empty in a program started by the test runner
    int calls = 0;      //!< calls made by the running test so far
};

inline State& state()
{
    static State s;
    return s;
}

//! Counts the calls per test and, in a started process, fails the run when
//! the test ends without reaching its call (a body never run passes nothing).
class Watch : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override { state().calls = 0; }
    void OnTestEnd(const ::testing::TestInfo& info) override { missed(info.name()); }
    void OnTestProgramEnd(const ::testing::UnitTest&) override { missed("the filter"); }

    static void missed(const char* where)
    {
        if (state().target.empty())
            return;
        std::fprintf(stderr, "own process: %s ended before the call %s\n", where, state().target.c_str());
        std::fflush(stderr);
        _exit(3);
    }
};

inline const bool watching = [] {
    if (const char* t = std::getenv(ENTRY)) {
        state().target = t;
        unsetenv(ENTRY);
    }
    ::testing::UnitTest::GetInstance()->listeners().Append(new Watch);
    return true;
}();

//! The environment of the started process: this one's without the test
//! runner's own settings (a filter, shards, repeats, an output file all
//! belong to the run that started it), with the call named.
inline std::vector<std::string> childEnvironment(const std::string& target)
{
    const std::string named = std::string(ENTRY) + "=";
    std::vector<std::string> env;
    for (const std::string& e : childargs::environment())
        if (e.compare(0, 6, "GTEST_") != 0 && e.compare(0, named.size(), named) != 0)
            env.push_back(e);
    env.push_back(named + target);
    // The defaults of a device test: no sound card, and Mesa's software
    // rasteriser without worker threads (the leak check below cannot stop
    // threads that are in the middle of a frame under load, and its tracer
    // then crashes).
    if (!std::getenv("SDL_AUDIODRIVER"))
        env.emplace_back("SDL_AUDIODRIVER=dummy");
    if (!std::getenv("LP_NUM_THREADS"))
        env.emplace_back("LP_NUM_THREADS=0");
    return env;
}

//! In the started process: runs the body and ends the process, failed when
//! the body records a failure or the leak check finds something.
[[noreturn]] inline void runHere(const std::function<void()>& body)
{
    PDLRecord_Reset();
    body();
    int failed = ::testing::Test::HasFailure() ? 1 : 0;
#if defined(__SANITIZE_ADDRESS__)
    // Checked while SDL still holds its GL library: SDL_Quit at exit unloads
    // it, and what it leaves then can no longer be told apart.
    if (__lsan_do_recoverable_leak_check())
        failed = 1;
#endif
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(failed);
}

} // namespace ownprocess

//! Runs the body in a process of its own. The test passes when the body
//! records no failure there (and the sanitizers find nothing at its exit).
inline void inOwnProcess(const std::function<void()>& body)
{
    using namespace ownprocess;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    ASSERT_NE(info, nullptr) << "inOwnProcess runs inside a test";
    const std::string test = std::string(info->test_suite_name()) + "." + info->name();
    const std::string target = test + "#" + std::to_string(state().calls++);

    if (!state().target.empty()) {
        if (target == state().target)
            runHere(body);
        return; // an earlier call, done by a process of its own
    }

    char exe[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0) << std::strerror(errno);
    exe[n] = '\0';
    const std::vector<std::string> args = {exe, "--gtest_filter=" + test, "--gtest_also_run_disabled_tests",
                                           "--gtest_brief=1"};
    const std::vector<std::string> env = childEnvironment(target);
    const std::vector<char*> argv = childargs::cStrings(args), envp = childargs::cStrings(env);

    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, exe, nullptr, nullptr, argv.data(), envp.data());
    ASSERT_EQ(spawned, 0) << exe << ": " << std::strerror(spawned);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "child ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's failures are printed above";
}

#endif
