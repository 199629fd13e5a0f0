/*
 * Drives an event hub through attach, detach, raise and update, and compares the order of
 * deliveries as text. Receivers append to one shared log, which take() joins and empties, so an
 * expectation covers just what happened since the previous take(). raise delivers at once from an
 * event the test keeps, while raiseAsync hands a heap event over to the hub, which delivers it at
 * update and deletes it. CountedEvent tracks those deletions through a static count. The later
 * tests change the receiver list or the queue from inside a delivery.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "match/EvAI.h"
#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "app/StateBase.h"
#include "app/StateMachine.h"

namespace
{
// Counts the events alive, to show the hub deletes every queued one.
class CountedEvent : public IEvent
{
public:
    explicit CountedEvent(int32_t id, int32_t tag = 0) : IEvent(id), m_tag(tag) { ++s_alive; }
    ~CountedEvent() override { --s_alive; }
    int32_t m_tag;
    static int s_alive;
};
// Static, so it carries over from one test to the next; SetUp sets it back to 0.
int CountedEvent::s_alive = 0;

using Log = std::vector<std::string>;

// Logs each delivery as name and id, such as "R1:4", with the tag added for a CountedEvent, such
// as "R1:4/2".
class Receiver : public IEventReceiver
{
public:
    Receiver(const std::string& name, Log& log) : m_name(name), m_log(log) {}
    void onEvent(IEvent* e, const EventManager*) override
    {
        std::string entry = m_name + ":" + std::to_string(e->getEventID());
        // Touch and mouse events have no tag, so the cast gives null for them and the entry ends
        // after the id.
        if (auto* c = dynamic_cast<CountedEvent*>(e))
            entry += "/" + std::to_string(c->m_tag);
        // Logged before the action runs, so deliveries nested in the action appear after the entry
        // of the one that caused them.
        m_log.push_back(entry);
        if (markHandled)
            e->m_handled = true;
        if (action)
            action(e);
    }
    bool markHandled = false;
    // Runs last in onEvent and may be left empty, which is why it is tested before the call.
    std::function<void(IEvent*)> action;

private:
    std::string m_name;
    Log& m_log;
};

class EventManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { CountedEvent::s_alive = 0; }
    std::string take()
    {
        std::string out;
        for (const std::string& s : log)
            out += (out.empty() ? "" : " ") + s;
        log.clear();
        return out;
    }

    // Declared first because the receivers hold a reference to it: it is built before them and
    // destroyed after them.
    Log log;
    EventManager hub;
    Receiver r1{"R1", log};
    Receiver r2{"R2", log};
    Receiver r3{"R3", log};
};

TEST_F(EventManagerTest, ReceiversSeeEventsInAttachOrderUntilOneHandlesIt)
{
    ASSERT_TRUE(hub.attach(4, &r1));
    ASSERT_TRUE(hub.attach(4, &r2));
    // This event lives on the stack, so the hub must not delete what raise is given. raise takes a
    // reference here and a pointer below.
    EvTouchScreenPress press(10, 20, 0, true);
    hub.raise(press);
    EXPECT_EQ(take(), "R1:4 R2:4");

    r1.markHandled = true;
    EvTouchScreenPress again(10, 20, 0, true);
    hub.raise(&again);
    EXPECT_EQ(take(), "R1:4");
}

// The handled flag is looked at after a receiver has run, not before the first one: R1 is still
// called although the flag is already set, and R2 is not.
TEST_F(EventManagerTest, AFlagSetBeforeDeliveryStopsAfterTheFirstReceiver)
{
    hub.attach(1, &r1);
    hub.attach(1, &r2);
    EvMouseMove move(1, 2);
    move.m_handled = true;
    hub.raise(move);
    EXPECT_EQ(take(), "R1:1");
}

TEST_F(EventManagerTest, QueuedEventsArriveInOrderAtUpdateAndAreAllDeleted)
{
    hub.attach(4, &r1);
    hub.raiseAsync(new CountedEvent(4, 1));
    hub.raiseAsync(new CountedEvent(5, 2)); // nobody listens to 5
    hub.raiseAsync(new CountedEvent(4, 3));
    hub.raiseAsync(nullptr);
    EXPECT_EQ(take(), "");
    // Three and not four: queuing null adds nothing.
    EXPECT_EQ(CountedEvent::s_alive, 3);
    hub.update(16);
    EXPECT_EQ(take(), "R1:4/1 R1:4/3");
    // The event for id 5 is deleted too, although it had no receiver.
    EXPECT_EQ(CountedEvent::s_alive, 0);
}

// The update goes on until the queue is empty, so tag 2, queued while tag 1 is delivered, does not
// wait for another update. The test on the tag keeps the action from queuing without end.
TEST_F(EventManagerTest, EventsQueuedDuringUpdateAreDeliveredInTheSameUpdate)
{
    EventManager* h = &hub;
    r1.action = [h](IEvent* e) {
        if (static_cast<CountedEvent*>(e)->m_tag == 1)
            h->raiseAsync(new CountedEvent(4, 2));
    };
    hub.attach(4, &r1);
    hub.raiseAsync(new CountedEvent(4, 1));
    hub.update(16);
    EXPECT_EQ(take(), "R1:4/1 R1:4/2");
    EXPECT_EQ(CountedEvent::s_alive, 0);
}

// Destroying the hub deletes what is queued but delivers none of it: the log stays empty although
// R1 listens to id 4.
TEST_F(EventManagerTest, PendingEventsAreFreedWithTheHub)
{
    {
        EventManager local;
        local.attach(4, &r1);
        local.raiseAsync(new CountedEvent(4));
        local.raiseAsync(new CountedEvent(8));
    }
    EXPECT_EQ(take(), "");
    EXPECT_EQ(CountedEvent::s_alive, 0);
}

TEST_F(EventManagerTest, AttachAndDetachAnswerWhetherTheyChangedAnything)
{
    EXPECT_FALSE(hub.detach(4, &r1)); // id without a list
    EXPECT_TRUE(hub.attach(4, &r1));
    EXPECT_FALSE(hub.attach(4, &r1));
    EXPECT_FALSE(hub.detach(4, &r2));
    EXPECT_TRUE(hub.detach(4, &r1));
    // This event has id 5, which has no list yet, so the first raise reaches nobody. Once R1 is
    // attached to 5 the same event gives "R1:5".
    EvTouchScreenMove move(0, 0, 0);
    hub.raise(move);
    EXPECT_EQ(take(), "");
    EXPECT_TRUE(hub.attach(4, &r1));
    EXPECT_TRUE(hub.attach(5, &r1));
    hub.raise(move);
    EXPECT_EQ(take(), "R1:5");
}

// R1 leaves the list while the hub is walking it. If the later entries simply moved up one place
// under the walk, R2 would be passed over.
TEST_F(EventManagerTest, DetachingItselfDuringDeliveryKeepsTheOthersInTurn)
{
    EventManager* h = &hub;
    Receiver* self = &r1;
    r1.action = [h, self](IEvent*) { EXPECT_TRUE(h->detach(4, self)); };
    hub.attach(4, &r1);
    hub.attach(4, &r2);
    hub.attach(4, &r3);
    EvTouchScreenPress press(0, 0, 0, true);
    hub.raise(press);
    EXPECT_EQ(take(), "R1:4 R2:4 R3:4");
    hub.raise(press);
    EXPECT_EQ(take(), "R2:4 R3:4");
    // False shows that the detach made during the delivery really took effect.
    EXPECT_FALSE(hub.detach(4, &r1));
}

TEST_F(EventManagerTest, DetachingALaterReceiverDuringDeliverySkipsIt)
{
    EventManager* h = &hub;
    Receiver* other = &r2;
    r1.action = [h, other](IEvent*) { h->detach(4, other); };
    hub.attach(4, &r1);
    hub.attach(4, &r2);
    hub.attach(4, &r3);
    EvTouchScreenPress press(0, 0, 0, true);
    hub.raise(press);
    EXPECT_EQ(take(), "R1:4 R3:4");
}

// A delivery covers the receivers present when it began. Two are attached at once so that the list
// may have to grow while it is being walked.
TEST_F(EventManagerTest, ReceiversAttachedDuringDeliveryWaitForTheNextEvent)
{
    EventManager* h = &hub;
    std::vector<Receiver*> late{&r2, &r3};
    r1.action = [h, late](IEvent*) {
        for (Receiver* r : late)
            h->attach(4, r); // may move the list's storage
    };
    hub.attach(4, &r1);
    EvTouchScreenPress press(0, 0, 0, true);
    hub.raise(press);
    EXPECT_EQ(take(), "R1:4");
    // R1's action attaches both again, but an attach of a receiver already in the list changes
    // nothing, so each appears once.
    hub.raise(press);
    EXPECT_EQ(take(), "R1:4 R2:4 R3:4");
}

TEST_F(EventManagerTest, ReattachDuringDeliveryAndNestedRaiseStaySound)
{
    EventManager* h = &hub;
    Receiver* self = &r1;
    // Lets R1 act on its first call only; without it the nested raise would call R1 again and
    // recurse without end.
    int depth = 0;
    r1.action = [h, self, &depth](IEvent*) {
        if (depth++ > 0)
            return;
        // Leaves R1's old place empty and puts it behind R2, so the order for later events is R2,
        // R1.
        h->detach(4, self);
        EXPECT_TRUE(h->attach(4, self));
        EvTouchScreenPress nested(0, 0, 1, false);
        h->raise(nested); // delivered at once, inside this delivery
    };
    hub.attach(4, &r1);
    hub.attach(4, &r2);
    EvTouchScreenPress press(0, 0, 0, true);
    hub.raise(press);
    // The nested event reaches R2 and R1 (now after R2); the outer one goes on to R2.
    EXPECT_EQ(take(), "R1:4 R2:4 R1:4 R2:4");
    // Any depth above 0 keeps R1 passive, so this raise shows the order left behind.
    depth = 1;
    hub.raise(press);
    EXPECT_EQ(take(), "R2:4 R1:4");
}

// The queue's walk keeps the holes of receivers detached on the way until it
// ends: later queued events skip them, a receiver attached again comes last.
TEST_F(EventManagerTest, DetachAndAttachDuringTheQueuedWalkKeepTheOrder)
{
    EventManager* h = &hub;
    Receiver* second = &r2;
    Receiver* third = &r3;
    // Gives 0 for the untagged press at the end, so neither action fires for it.
    const auto tagOf = [](IEvent* e) {
        auto* c = dynamic_cast<CountedEvent*>(e);
        return c ? c->m_tag : 0;
    };
    r2.action = [h, second, tagOf](IEvent* e) {
        if (tagOf(e) == 1) {
            EXPECT_TRUE(h->detach(4, second));
        }
    };
    r1.action = [h, second, third, tagOf](IEvent* e) {
        if (tagOf(e) == 2) {
            EXPECT_TRUE(h->detach(4, third));
            EXPECT_TRUE(h->attach(4, second));
        }
    };
    hub.attach(4, &r1);
    hub.attach(4, &r2);
    hub.attach(4, &r3);
    for (int32_t tag = 1; tag <= 3; ++tag)
        hub.raiseAsync(new CountedEvent(4, tag));
    hub.update(16);
    // Tag 1 reaches all three, and R2 detaches itself. During tag 2, R1 detaches R3, which is
    // skipped, and attaches R2, which has to wait. Tag 3 then finds R1 and R2.
    EXPECT_EQ(take(), "R1:4/1 R2:4/1 R3:4/1 R1:4/2 R1:4/3 R2:4/3");
    EXPECT_EQ(CountedEvent::s_alive, 0);
    EvTouchScreenPress press(0, 0, 0, true);
    hub.raise(press);
    EXPECT_EQ(take(), "R1:4 R2:4");
    // Checks the list itself after the walk: R3 is gone, and R2 is present and refused a second
    // time.
    EXPECT_FALSE(hub.detach(4, &r3));
    EXPECT_FALSE(hub.attach(4, &r2));
}

// A run of queued events of one id: receivers attached to it on the way (the
// list's storage moving) or to an id that had no list yet get the next events
// of the run.
TEST_F(EventManagerTest, AQueuedRunOfOneIdReachesReceiversAttachedOnTheWay)
{
    EventManager* h = &hub;
    std::vector<Receiver*> late{&r2, &r3};
    r1.action = [h, late](IEvent* e) {
        if (auto* c = dynamic_cast<CountedEvent*>(e); c && c->m_tag == 1) {
            for (Receiver* r : late)
                h->attach(4, r);
            h->attach(9, late[0]);
        }
    };
    hub.attach(4, &r1);
    // Delivered before the run of id 4, when id 9 has no list, so it leaves no entry; the last
    // event, with tag 4, finds R2 there.
    hub.raiseAsync(new CountedEvent(9, 0));
    for (int32_t tag = 1; tag <= 3; ++tag)
        hub.raiseAsync(new CountedEvent(4, tag));
    hub.raiseAsync(new CountedEvent(9, 4));
    hub.update(16);
    EXPECT_EQ(take(), "R1:4/1 R1:4/2 R2:4/2 R3:4/2 R1:4/3 R2:4/3 R3:4/3 R2:9/4");
    EXPECT_EQ(CountedEvent::s_alive, 0);
}

// A game state that listens while it is on the stack and pops itself on a tap.
class TapToLeaveState : public StateBase, public IEventReceiver
{
public:
    TapToLeaveState(EventManager& hub, StateMachine& sm, Log& log) : m_hub(hub), m_sm(sm), m_log(log) {}
    // Attaching here and detaching in dtor keeps the hub from holding a pointer to a state that
    // the machine has deleted.
    void ctor(const StateMachine*) override { m_hub.attach(4, this); }
    void dtor(const StateMachine*) override { m_hub.detach(4, this); }
    void onEvent(IEvent*, const EventManager*) override
    {
        // Logged before the pop, since no member may be used once the object is deleted.
        m_log.push_back("state");
        m_sm.popState(); // deletes this object
    }

private:
    EventManager& m_hub;
    StateMachine& m_sm;
    Log& m_log;
};

TEST_F(EventManagerTest, StatePoppedFromInsideOnEventLeavesDeliverySound)
{
    StateMachine sm;
    sm._pushState(new TapToLeaveState(hub, sm, log));
    hub.attach(4, &r1);
    hub.raiseAsync(new CountedEvent(4, 1));
    hub.raiseAsync(new CountedEvent(4, 2));
    hub.update(16);
    // The state is first in the list and goes away during tag 1. R1 still gets that event, and tag
    // 2 reaches R1 alone.
    EXPECT_EQ(take(), "state R1:4/1 R1:4/2");
    EXPECT_FALSE(sm.popState());
    EXPECT_EQ(CountedEvent::s_alive, 0);
}

TEST_F(EventManagerTest, DeliveredTouchEventsLeaveTheirBlocksForTheNextOnes)
{
    hub.attach(EV_TOUCH_SCREEN_MOVE, &r1);
    // The first round may find the pool short of blocks; the later ones start with at least the
    // 100 that the round before gave back.
    for (int round = 0; round < 3; ++round) {
        const std::size_t before = EventPool::freeCount();
        for (int i = 0; i < 100; ++i)
            hub.raiseAsync(new EvTouchScreenMove(1, 2, 0));
        // Each queued event takes one free block while there are any: from 130 free the count
        // drops to 30, from 40 it drops to 0.
        EXPECT_EQ(EventPool::freeCount(), before >= 100 ? before - 100 : 0u);
        hub.update(16);
        EXPECT_GE(EventPool::freeCount(), 100u) << "every block is kept again";
    }
    take();
    // A hub destroyed with events still queued releases them too.
    {
        EventManager other;
        other.raiseAsync(new EvTouchScreenPress(1, 2, 0, true));
        other.raiseAsync(new EvAI(EvAI::RESERVED_3, nullptr));
    }
}

TEST_F(EventManagerTest, NestedUpdateDeliversTheRestOnceAndTheOuterOneStops)
{
    hub.attach(6, &r1);
    int depth = 0;
    r1.action = [&](IEvent* e) {
        const int32_t tag = static_cast<CountedEvent*>(e)->m_tag;
        if (tag == 1 && depth++ == 0) {
            hub.raiseAsync(new CountedEvent(6, 4));
            hub.update(16);                         // delivers 2, 3 and 4 inside the delivery of 1
            hub.raiseAsync(new CountedEvent(6, 5)); // queued after the queue was emptied
        }
    };
    for (int32_t tag = 1; tag <= 3; ++tag)
        hub.raiseAsync(new CountedEvent(6, tag));
    hub.update(16);
    // The nested update empties the queue, so the outer one must not deliver 2, 3 and 4 again. It
    // still picks up 5, which was queued after the nested update returned.
    EXPECT_EQ(take(), "R1:6/1 R1:6/2 R1:6/3 R1:6/4 R1:6/5");
    EXPECT_EQ(CountedEvent::s_alive, 0);
}
} // namespace
