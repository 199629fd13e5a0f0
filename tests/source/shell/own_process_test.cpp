// The process of a test's own that the device and game tests run their
// bodies in: a fresh program, not a copy of the test runner with its threads.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <unistd.h>

#include "OwnProcess.h"

TEST(OwnProcess, ABodyStartsThreadsWhileTheTestRunnerHasThreadsOfItsOwn)
{
    // A thread of the runner's, alive during the call, as the threads of the
    // suite's earlier tests may be: a forked copy of the runner would inherit
    // its state, and ThreadSanitizer stops such a copy at its first thread.
    std::promise<void> stop;
    std::thread runner([done = stop.get_future()] { done.wait(); });
    inOwnProcess([] {
        std::atomic<int> ran{0};
        std::thread worker([&ran] { ran = 1; });
        worker.join();
        EXPECT_EQ(ran.load(), 1);
    });
    stop.set_value();
    runner.join();
}

TEST(OwnProcess, EveryCallRunsItsBodyOnceInOrderEachInAProcessOfItsOwn)
{
    // The started processes run the test again: they find the log through
    // the environment the runner gives them.
    const char* given = std::getenv("QBX_TEST_CALL_LOG");
    const std::string log =
        given ? given : ::testing::TempDir() + "own_process_calls_" + std::to_string(getpid()) + ".txt";
    if (!given) {
        std::remove(log.c_str());
        setenv("QBX_TEST_CALL_LOG", log.c_str(), 1);
    }
    for (int call = 0; call < 3; ++call)
        inOwnProcess([&log, call] { std::ofstream(log, std::ios::app) << call << ' ' << getpid() << '\n'; });
    unsetenv("QBX_TEST_CALL_LOG");

    std::ifstream in(log);
    int call = -1;
    long pid = 0, previous = 0;
    for (int expected = 0; expected < 3; ++expected) {
        ASSERT_TRUE(in >> call >> pid) << "call " << expected << " left no line";
        EXPECT_EQ(call, expected);
        EXPECT_NE(pid, static_cast<long>(getpid())) << "call " << call << " ran in the test runner";
        EXPECT_NE(pid, previous) << "calls " << call - 1 << " and " << call << " shared a process";
        previous = pid;
    }
    EXPECT_FALSE(in >> call) << "a body ran more than once";
    in.close();
    std::remove(log.c_str());
}
