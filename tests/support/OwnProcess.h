// Runs a test body in a child process, for tests that open an SDL device:
// one SDL device per process, since a second device in one process inherits
// the first one's GL state.
#ifndef QBX_TESTS_OWN_PROCESS_H_INCLUDED
#define QBX_TESTS_OWN_PROCESS_H_INCLUDED

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

#include "PDL_Record.h"

//! The child passes when the body records no failure (and the sanitizers find
//! nothing at its exit).
inline void inOwnProcess(const std::function<void()>& body)
{
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Mesa's software rasteriser without worker threads: the leak check
        // below cannot stop threads that are in the middle of a frame under
        // load, and its tracer then crashes.
        setenv("LP_NUM_THREADS", "0", 0);
        PDLRecord_Reset();
        body();
        int failed = ::testing::Test::HasFailure() ? 1 : 0;
#if defined(__SANITIZE_ADDRESS__)
        // Checked while SDL still holds its GL library: SDL_Quit at exit
        // unloads it, and what it leaves then can no longer be told apart.
        if (__lsan_do_recoverable_leak_check())
            failed = 1;
#endif
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(failed);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "child ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's failures are printed above";
}

#endif
