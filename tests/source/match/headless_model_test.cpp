/*
 * Drives the headless player model with a small clip table and fixed time steps, with no scene or
 * renderer. Each test loads its own table, starts clips through animation requests and advances
 * the model frame by frame, then reads clip time, travel and callback counts. The callbacks get
 * their counters through an untyped pointer, so one pair of functions serves several tests.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "lib/headlessmatch/HeadlessPlayerModel.h"
#include "match/GameplayManager.h"

namespace
{
// Handed to the model as raw callback data, so it must live as long as the callback is attached.
struct Calls
{
    int count = 0;
    bool keep = true;
    IPlayerModel::AnimCallback detachOther = nullptr;
};

// Returning false asks the model to drop this callback. Detaching another one from in here changes
// the callback list while the model is still walking through it.
bool first(IPlayerModel* model, int32_t, bool, void* data)
{
    auto* c = static_cast<Calls*>(data);
    ++c->count;
    if (c->detachOther)
        model->Detach(c->detachOther);
    return c->keep;
}

bool second(IPlayerModel*, int32_t, bool, void* data)
{
    ++static_cast<Calls*>(data)->count;
    return true;
}

void frames(HeadlessPlayerModel& m, int n, int dt = 100)
{
    for (int i = 0; i < n; ++i) {
        const MatchClock now{dt, static_cast<uint32_t>(dt), static_cast<uint32_t>(i), 0};
        m.Update(now);
    }
}

HeadlessClipTable clips()
{
    // One file per test: ctest runs the tests of this file side by side.
    const std::string path =
        testing::TempDir() + "clips_" + testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Load opens it.
    std::ofstream(path) << "# id length loop travel event\n10 300 1 0 -1\n11 250 0 100 -1\n";
    HeadlessClipTable t;
    std::string error;
    EXPECT_TRUE(t.Load(path, error)) << error;
    std::remove(path.c_str());
    return t;
}
} // namespace

TEST(HeadlessPlayerModel, LoopsCallBackAtEveryWrapAndOneShotsOnce)
{
    const HeadlessClipTable table = clips();
    HeadlessPlayerModel m(&table);
    Calls c;
    m.Attach(&first, &c);
    ASSERT_TRUE(m.SetAnim(AnimRequest(10).Priority(1).Loop(true).BlendMs(100)));
    frames(m, 10); // 1000 ms of a 300 ms loop: wraps at 300, 600, 900
    EXPECT_EQ(c.count, 3);
    c.count = 0;
    ASSERT_TRUE(m.SetAnim(AnimRequest(11).Priority(1).RootMotion(true).BlendMs(100)));
    frames(m, 10);
    // The 250 ms clip ends within the third 100 ms frame. The remaining frames must not report the
    // end again, and the clip time stays at 250 instead of running on.
    EXPECT_EQ(c.count, 1);
    EXPECT_EQ(m.GetClipTime(), 250);
    // Root travel along the facing: 100 cm over the clip.
    vdr::core::vector3df pos;
    // A turn of 90 degrees about Y points the facing along positive X, so all the travel must show
    // up in X and none in Z.
    m.SetNodeRotation(vdr::core::vector3df(0, 90, 0));
    ASSERT_TRUE(m.SetAnim(AnimRequest(11).Priority(1).RootMotion(true).BlendMs(100)));
    float travelled = 0;
    // Five frames make 500 ms, twice the clip's length, so this also shows that travel stops at
    // the clip's 100.
    for (int i = 0; i < 5; ++i) {
        const MatchClock now{100, 100, static_cast<uint32_t>(i), 0};
        m.Update(now);
        m.Animate(pos, now);
        travelled = pos.X;
    }
    EXPECT_NEAR(travelled, 100.0f, 1e-3f);
    EXPECT_NEAR(pos.Z, 0.0f, 1e-3f);
}

TEST(HeadlessPlayerModel, CallbacksMayDetachDuringTheDispatch)
{
    const HeadlessClipTable table = clips();
    HeadlessPlayerModel m(&table);
    Calls a, b;
    a.detachOther = &second;
    a.keep = false;
    m.Attach(&first, &a);
    m.Attach(&second, &b);
    m.SetAnim(AnimRequest(10).Priority(1).Loop(true).BlendMs(100));
    frames(m, 4); // one wrap
    EXPECT_EQ(a.count, 1);
    EXPECT_EQ(b.count, 0) << "detached by the first before its turn";
    // The two leave in different ways: the first by returning false, the second through Detach.
    EXPECT_EQ(m.GetCallbackCount(), 0u);
}

TEST(HeadlessPlayerModel, PriorityWindowRefusesLowerRequestsAndUnknownIdsTakeTheDefault)
{
    const HeadlessClipTable table = clips();
    HeadlessPlayerModel m(&table);
    m.SetPriorityFloor(2);
    EXPECT_FALSE(m.SetAnim(AnimRequest(10).Priority(1).Loop(true).BlendMs(100)));
    EXPECT_TRUE(m.SetAnim(AnimRequest(999).Priority(2).BlendMs(100)));
    frames(m, 1);
    EXPECT_EQ(m.GetCurrentAnim(), 999);
    // Id 999 is not in the table, yet the request is accepted and runs with a default length of
    // 1000 ms.
    EXPECT_EQ(m.GetClipLength(), 1000);
    EXPECT_FALSE(m.SetAnim(AnimRequest(10).Priority(1).Loop(true).BlendMs(100))) << "the running priority 2 holds";
    // With the frame above this makes 1100 ms, past the default clip's end, which frees the
    // priority.
    frames(m, 10);
    EXPECT_TRUE(m.SetAnim(AnimRequest(10).Priority(1).Loop(true).BlendMs(100))) << "a finished one-shot clears it";

    HeadlessClipTable bad;
    std::string error;
    const std::string path = testing::TempDir() + "clips_bad.txt";
    std::ofstream(path) << "12 abc 1 0 -1\n";
    EXPECT_FALSE(bad.Load(path, error));
    // The error text must carry the number of the faulty row.
    EXPECT_NE(error.find(":1:"), std::string::npos);
    std::remove(path.c_str());
}
