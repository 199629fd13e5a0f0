// The instant replay over a headless match: the order the ring's records are
// shown in, two updates each, and the loop back to the oldest record.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "../match/MatchFixture.h"
#include "presentation/ActionReplay.h"
#include "app/Application.h"
#include "states/GSActionReplay.h"
#include "app/program/Memory.h"
#include "app/StateMachine.h"

namespace
{

// Drives a replay state over a ring of saved frames and checks which record index is current at
// each step. The fixture sets up the match, points the application at a local state machine and
// fills the ring. Two tests push the state and step it through that machine, one calls the replay
// directly to walk a wrapped ring, and one checks what popping the state does to a static flag.
class ActionReplayStateTest : public ScrimmageFixture
{
protected:
    void SetUp() override
    {
        ScrimmageFixture::SetUp();
        app->m_stateMachine = &sm;
        ring.reset(new ActionReplay());
        ring->SaveGeneralInfo(home->GetPlayList(), away->GetPlayList());
    }
    // The states go first: each replay holds a raw pointer to the ring and plays on the match, so
    // both must outlive it.
    void TearDown() override
    {
        while (sm.popState()) {
        }
        app->m_stateMachine = nullptr;
        ScrimmageFixture::TearDown();
    }

    void Record(int n)
    {
        for (int i = 0; i < n; ++i)
            ring->SaveFrameInfo();
    }
    //! The record shown by each of the next updates.
    std::vector<int> Shown(GSActionReplay* replay, int updates)
    {
        std::vector<int> shown;
        for (int i = 0; i < updates; ++i) {
            // Read before the update, so the first value is the record that was current on entry.
            shown.push_back(replay->GetRecordIndex());
            sm.update(0);
        }
        return shown;
    }

    Application* app = Application::GetInstance();
    StateMachine sm;
    std::unique_ptr<ActionReplay> ring;
};

TEST_F(ActionReplayStateTest, AOneRecordRingShowsThatRecordForEver)
{
    Record(1);
    GSActionReplay* replay = gameNew<GSActionReplay>(ring.get());
    sm._pushState(replay);
    EXPECT_EQ(ball->GetState(), Ball::STATE_REPLAY);
    EXPECT_EQ(Shown(replay, 6), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(sm.GetTop(), replay);
}

TEST_F(ActionReplayStateTest, EachRecordIsShownOnTwoUpdatesOldestFirstThenTheReplayLoops)
{
    Record(3);
    GSActionReplay* replay = gameNew<GSActionReplay>(ring.get());
    sm._pushState(replay); // the first showing of record 0
    // Pushing has already used one of record 0's two showings, so 0 appears once here but twice
    // after the loop.
    EXPECT_EQ(Shown(replay, 9), (std::vector<int>{0, 1, 1, 2, 2, 0, 0, 1, 1}));
}

TEST_F(ActionReplayStateTest, AWrappedRingKeepsItsOrderAcrossTheEndOfTheArray)
{
    // Two records past a full lap leave the write index at 2; the oldest shown is 3, since the
    // slot at the write index is skipped.
    Record(ActionReplay::SLOTS + 2);
    ASSERT_EQ(ring->GetWriteIndex(), 2);
    ASSERT_EQ(ring->GetStartIndex(), 3);
    EXPECT_EQ(GSActionReplay::NewestIndex(ring->GetWriteIndex()), 1);
    EXPECT_EQ(GSActionReplay::NewestIndex(0), 600);
    GSActionReplay replay(ring.get());
    EXPECT_EQ(replay.GetRecordIndex(), 3);
    std::vector<int> order;
    bool more = true;
    // 600 records at two half steps need 1200 calls; the bound of 1202 only stops a replay that
    // never ends.
    for (int i = 0; i < 2 * ActionReplay::SLOTS && more; ++i) {
        if (replay.GetHalfStep() == 0)
            order.push_back(replay.GetRecordIndex());
        more = replay.Replay();
    }
    EXPECT_FALSE(more);
    ASSERT_EQ(order.size(), 600u);
    EXPECT_EQ(order.front(), 3);
    // Slots 3 to 600 give 598 records, positions 0 to 597; slots 0 and 1 then fill 598 and 599.
    EXPECT_EQ(order[597], 600);
    EXPECT_EQ(order[598], 0);
    EXPECT_EQ(order.back(), 1);
}

TEST_F(ActionReplayStateTest, LeavingClearsTheMenusReplayFlag)
{
    Record(1);
    GSActionReplay::s_bIsInReplay = true;
    sm._pushState(gameNew<GSActionReplay>(ring.get()));
    EXPECT_TRUE(GSActionReplay::s_bIsInReplay);
    sm.popState();
    EXPECT_FALSE(GSActionReplay::s_bIsInReplay);
}

} // namespace
