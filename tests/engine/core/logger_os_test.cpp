/*
 * Checks the engine's logger, virtual timer, random generator and byte swapper through their
 * public calls. Logger cases run a lambda under a stdout capture while a recording receiver notes
 * what reached it, so printing and event delivery can be judged separately. The printer, timer
 * set-up and randomizer are static state shared by the process, which is why the tests put the
 * logger pointer and the seed back before they end. The timer test sleeps for real, so it checks
 * bounds where real time enters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <unistd.h>

#include "CLogger.h"
#include "CTimer.h"
#include "os.h"

using namespace vdr;

namespace
{
// Keeps the text of log events and returns absorb from OnEvent. Returning true tells the logger
// the event is handled, and nothing is printed.
struct Recorder : public IEventReceiver
{
    bool absorb = false;
    std::vector<std::string> texts;
    bool OnEvent(const SEvent& e) override
    {
        if (e.EventType == EET_LOG_TEXT_EVENT)
            texts.push_back(e.LogEvent.Text);
        return absorb;
    }
};

// Calls must not be nested, because gtest allows a single stdout capture at a time.
// GetCapturedStdout ends the capture that CaptureStdout began.
std::string capturePrinted(const std::function<void()>& f)
{
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}
} // namespace

TEST(Logger, LevelsReceiverAndPrinting)
{
    Recorder r;
    CLogger* log = new (EMH_DEFAULT) CLogger(&r);

    log->setLogLevel(ELL_WARNING);
    EXPECT_EQ(capturePrinted([&] { log->log("quiet", ELL_INFORMATION); }), "");
    EXPECT_TRUE(r.texts.empty());

    EXPECT_EQ(capturePrinted([&] { log->log("loud", ELL_ERROR); }), "loud\n");
    ASSERT_EQ(r.texts.size(), 1u);
    EXPECT_EQ(r.texts[0], "loud");

    r.absorb = true;
    EXPECT_EQ(capturePrinted([&] { log->log("absorbed", ELL_ERROR); }), "");
    r.absorb = false;

    // ELL_NONE as the threshold silences errors, yet a message sent at ELL_NONE itself still
    // passes, so a message needs a level at or above the threshold.
    log->setLogLevel(ELL_NONE);
    EXPECT_EQ(capturePrinted([&] {
                  log->log("error", ELL_ERROR);
                  log->log("none", ELL_NONE);
              }),
              "none\n");

    log->setLogLevel(ELL_INFORMATION);
    EXPECT_EQ(capturePrinted([&] { log->log("Could not open file of texture", "tex.png", ELL_ERROR); }),
              "Could not open file of texture: tex.png\n");
    // The cast is needed to choose the narrow overload, since a bare nullptr would fit the wide
    // one too. A null hint prints as empty text after the colon.
    EXPECT_EQ(capturePrinted([&] { log->log("Text", static_cast<const c8*>(nullptr), ELL_ERROR); }), "Text: \n");
    EXPECT_EQ(capturePrinted([&] { log->log(L"wide", L"hint", ELL_ERROR); }), "wide: hint\n");

    // The static front end goes through the device's logger, or nowhere.
    os::Printer::Logger = log;
    EXPECT_EQ(capturePrinted([] { os::Printer::log("via printer", ELL_WARNING); }), "via printer\n");
    EXPECT_EQ(os::Printer::getLogLevel(), ELL_INFORMATION);
    // Cleared before the drop below, so the static pointer does not outlive the logger.
    os::Printer::Logger = nullptr;
    EXPECT_EQ(capturePrinted([] { os::Printer::log("dropped", ELL_ERROR); }), "");
    EXPECT_EQ(os::Printer::getLogLevel(), ELL_NONE);
    log->drop();
}

TEST(Timer, VirtualClockStopStartSpeed)
{
    CTimer* t = new (EMH_DEFAULT) CTimer;
    os::Timer::initTimer();
    t->setTime(1000);
    t->tick();
    const u32 a = t->getTime();
    EXPECT_EQ(t->getTime(), a); // no tick, no change

    // Stops are counted: two stops and one start leave a net count of one, so the clock still
    // stands.
    t->stop();
    t->stop();
    t->start();
    EXPECT_TRUE(t->isStopped());
    usleep(20000);
    t->tick();
    EXPECT_EQ(t->getTime(), a);
    t->start();
    EXPECT_FALSE(t->isStopped());
    // Starting a running clock stops it.
    t->start();
    EXPECT_TRUE(t->isStopped());
    // The extra start put the count one past running, and one stop brings it back to zero, which
    // means running.
    t->stop();
    EXPECT_FALSE(t->isStopped());

    t->setTime(0);
    t->setSpeed(2.0f);
    const u32 r0 = t->getRealTime();
    usleep(100000);
    t->tick();
    const u32 r1 = t->getRealTime();
    const u32 v = t->getTime();
    // At double speed a sleep of at least 100 ms must show as 200 or more. The upper bound follows
    // the measured real time, so an overlong sleep does not fail the test, and the 2 allows for
    // rounding.
    EXPECT_GE(v, 2 * 100u);
    EXPECT_LE(v, 2 * (r1 - r0) + 2);

    // A negative speed is clamped to zero. Time then freezes although the clock does not count as
    // stopped.
    t->setSpeed(-1.0f);
    EXPECT_EQ(t->getSpeed(), 0.0f);
    EXPECT_FALSE(t->isStopped());
    const u32 frozen = t->getTime();
    usleep(10000);
    t->tick();
    EXPECT_EQ(t->getTime(), frozen);
    t->setSpeed(1.0f);
    t->drop();
}

TEST(Randomizer, LehmerSequenceFromInitialSeed)
{
    os::Randomizer::reset();
    uint64_t expect = 0x0F0F0F0Fu;
    for (int i = 0; i < 10000; ++i) {
        // Needs 64 bits: a state near 2147483398 times 40692 is about 8.7e13, far beyond 32 bits.
        expect = expect * 40692u % 2147483399u;
        ASSERT_EQ(static_cast<uint64_t>(os::Randomizer::rand()), expect) << "draw " << i;
    }
    os::Randomizer::reset();
}

TEST(Byteswap, Table)
{
    EXPECT_EQ(os::Byteswap::byteswap(static_cast<u32>(0x11223344u)), 0x44332211u);
    EXPECT_EQ(os::Byteswap::byteswap(static_cast<u16>(0x1122)), 0x2211);
    EXPECT_EQ(static_cast<u16>(os::Byteswap::byteswap(static_cast<s16>(0x8001))), 0x0180);
    EXPECT_EQ(os::Byteswap::byteswap(static_cast<s32>(0x80000001)), static_cast<s32>(0x01000080));
    const f32 one = 1.0f; // 0x3F800000
    const f32 swapped = os::Byteswap::byteswap(one);
    // Compared as bits because the swapped pattern is a tiny denormal when read as a float.
    u32 bits;
    std::memcpy(&bits, &swapped, 4);
    EXPECT_EQ(bits, 0x0000803Fu);
    EXPECT_EQ(os::Byteswap::byteswap(swapped), one);
}
