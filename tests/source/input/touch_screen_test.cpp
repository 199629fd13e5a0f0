// The touch screen: records per finger, queued touch events, latched flags,
// region queries, removal of released records, and the mouse events of the
// application turned into touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "app/TouchScreenSDL.h"
#include "vdrDevice.h"

namespace
{
using P = Point2D<short>;
using R = util::Rectangle<short>;

//! Records touch events as "press x y id pressed" and "move x y id".
class TouchLog : public IEventReceiver
{
public:
    // The object attaches itself for both touch event ids and detaches in the destructor, so the
    // manager passed in must outlive it.
    explicit TouchLog(EventManager& events) : m_events(events)
    {
        events.attach(EV_TOUCH_SCREEN_PRESS, this);
        events.attach(EV_TOUCH_SCREEN_MOVE, this);
    }
    ~TouchLog() override
    {
        m_events.detach(EV_TOUCH_SCREEN_PRESS, this);
        m_events.detach(EV_TOUCH_SCREEN_MOVE, this);
    }
    // Anything that is not a press is cast to a move. That holds only because the constructor
    // attaches to these two ids, so a third attached id would need its own branch here.
    void onEvent(IEvent* e, const EventManager*) override
    {
        char text[64];
        if (e->getEventID() == EV_TOUCH_SCREEN_PRESS) {
            auto* p = static_cast<EvTouchScreenPress*>(e);
            std::snprintf(text, sizeof text, "press %d %d %d %d", p->m_x, p->m_y, p->m_touchID, p->m_pressed);
        } else {
            auto* m = static_cast<EvTouchScreenMove*>(e);
            std::snprintf(text, sizeof text, "move %d %d %d", m->m_x, m->m_y, m->m_touchID);
        }
        seen.push_back(text);
    }
    // Hands over the lines gathered so far and leaves the log empty, so the next comparison sees
    // only events delivered after this call.
    std::vector<std::string> take()
    {
        std::vector<std::string> s;
        s.swap(seen);
        return s;
    }
    std::vector<std::string> seen;

private:
    EventManager& m_events;
};

using Lines = std::vector<std::string>;

class TouchScreenTest : public ::testing::Test
{
protected:
    //! One frame: queued events are delivered, then the touch screen latches.
    void frame(double dt = 16)
    {
        events.update(dt);
        touch.update(dt);
    }

    // Members are destroyed in reverse order, so the log, which detaches in its destructor, and
    // the touch screen both go before the manager they point to.
    EventManager events;
    TouchLog log{events};
    TouchScreenBase touch{&events};
};

TEST_F(TouchScreenTest, TapQueuesBothEventsAndLatchesBothFlagsForOneFrame)
{
    touch.touchBegan(P(100, 50), 0);
    touch.touchEnded(P(102, 51), 0);
    EXPECT_TRUE(log.seen.empty()) << "queued, not delivered";
    // The raw flag is set at once, while the event waits in the queue and the latched flag waits
    // for the next update.
    EXPECT_TRUE(touch.m_began);
    EXPECT_FALSE(touch.m_latchedBegan);

    // Press and release both fell between two frames. Latching keeps both flags visible for a
    // whole frame, so a tap shorter than a frame is not lost.
    frame();
    EXPECT_EQ(log.take(), (Lines{"press 100 50 0 1", "press 102 51 0 0"}));
    EXPECT_TRUE(touch.m_latchedBegan);
    EXPECT_TRUE(touch.m_latchedEnded);
    EXPECT_EQ(touch.m_latchedBeganX, 100);
    EXPECT_EQ(touch.m_latchedBeganY, 50);
    EXPECT_FALSE(touch.m_began);

    frame();
    EXPECT_FALSE(touch.m_latchedBegan);
    EXPECT_FALSE(touch.m_latchedEnded);
    EXPECT_EQ(touch.m_latchedBeganY, 50) << "the position stays latched";
}

TEST_F(TouchScreenTest, SecondPressReusesTheReleasedRecord)
{
    touch.touchBegan(P(10, 10), 2);
    EXPECT_EQ(touch.getTouchDisplacement(2), P(10, 10)) << "a new record starts from (0, 0)";
    touch.touchEnded(P(20, 20), 2);
    // The point is gone from the queries, but the record itself remains, as the displacement after
    // the next press shows.
    EXPECT_EQ(touch.getTouchPoint(2), nullptr);
    EXPECT_EQ(touch.getTouchDisplacement(2), P(0, 0)) << "released records are ignored";

    touch.touchBegan(P(50, 60), 2);
    ASSERT_NE(touch.getTouchPoint(2), nullptr);
    EXPECT_EQ(*touch.getTouchPoint(2), P(50, 60));
    // The reused record still held (20, 20), so the press at (50, 60) gives 50 - 20 = 30 and 60 -
    // 20 = 40.
    EXPECT_EQ(touch.getTouchDisplacement(2), P(30, 40)) << "from the old release point";
    touch.touchMoved(P(55, 58), 2);
    // Each change is measured from the one before it: 55 - 50 = 5 and 58 - 60 = -2.
    EXPECT_EQ(touch.getTouchDisplacement(2), P(5, -2));
    frame();
    EXPECT_EQ(log.take(), (Lines{"press 10 10 2 1", "press 20 20 2 0", "press 50 60 2 1", "move 55 58 2"}));
}

TEST_F(TouchScreenTest, RegionQueriesIncludeTheBoundsAndSkipReleasedTouches)
{
    const R box(10, 10, 20, 20);
    // The first two points lie on the right and bottom edges of the box, and the third is one past
    // the right edge. The ids begin in descending order, so the lowest id inside is not the first
    // one pressed.
    touch.touchBegan(P(20, 10), 3);
    touch.touchBegan(P(10, 20), 1);
    touch.touchBegan(P(21, 15), 0);
    EXPECT_TRUE(touch.isRegionPressed(box));
    EXPECT_EQ(touch.getTouchIDInRegion(box), 1) << "the lowest id inside";
    touch.touchEnded(P(10, 20), 1);
    EXPECT_EQ(touch.getTouchIDInRegion(box), 3);
    touch.touchEnded(P(20, 10), 3);
    EXPECT_FALSE(touch.isRegionPressed(box)) << "(21, 15) is outside";
    EXPECT_EQ(touch.getTouchIDInRegion(box), -1);
}

TEST_F(TouchScreenTest, MovesAndCancelsOfUnknownIdsDoNothing)
{
    touch.touchMoved(P(1, 1), 4);
    touch.touchCancelled(P(1, 1), 4);
    touch.touchEnded(P(1, 1), 4);
    EXPECT_TRUE(touch.m_ended) << "an end always sets the flag";
    // Delivers whatever was queued. Without it, an empty log would not show that unknown ids queue
    // nothing.
    frame();
    EXPECT_TRUE(log.seen.empty());
    EXPECT_EQ(touch.getRecordCount(), 0u);

    touch.touchBegan(P(5, 5), 4);
    touch.touchCancelled(P(6, 6), 4);
    EXPECT_FALSE(touch.m_ended) << "a cancel is no end";
    EXPECT_EQ(touch.getRecordCount(), 0u) << "a cancelled record goes at once";
    frame();
    // Although the record is already gone, the cancel still queued a release, so receivers that
    // saw the press also see it end.
    EXPECT_EQ(log.take(), (Lines{"press 5 5 4 1", "press 6 6 4 0"}));
}

TEST_F(TouchScreenTest, ReleasedRecordsGoHalfASecondAfterTheirLastChange)
{
    // Moves the touch screen's clock to 1000 ms before the first touch, so the times noted below
    // count from there.
    frame(1000);
    touch.touchBegan(P(1, 1), 0);
    touch.touchEnded(P(1, 1), 0); // at 1000 ms
    touch.touchBegan(P(2, 2), 1); // stays down
    // Seven frames of 67 ms make 469 ms, still under the half second after the release at 1000.
    for (int i = 0; i < 7; ++i)
        frame(67); // 1469
    EXPECT_EQ(touch.getRecordCount(), 2u);
    // Without this renewal at 1469 the record would go at 1536, which is 536 ms after the release.
    // With it, 1936 is only 467 ms later and 2003 is 534 ms later.
    touch.touchMoved(P(3, 3), 0); // a move of a released record renews it
    frame(67);                    // 1536
    frame(400);                   // 1936
    EXPECT_EQ(touch.getRecordCount(), 2u);
    frame(67); // 2003 > 1469 + 500
    EXPECT_EQ(touch.getRecordCount(), 1u);
    EXPECT_NE(touch.getTouchPoint(1), nullptr) << "a touch that is down stays";
}

TEST_F(TouchScreenTest, AtMostSixteenReleasedRecordsStayTheOldestGoFirst)
{
    // Forty releases take only 40 ms in all, far below the half second, so it is the cap on
    // released records and not their age that removes them here.
    for (long id = 100; id < 140; ++id) {
        touch.touchBegan(P(1, 1), id);
        touch.touchEnded(P(1, 1), id);
        frame(1); // each released a millisecond later
    }
    EXPECT_EQ(touch.getRecordCount(), TouchScreenBase::MAX_RELEASED_RECORDS);
    touch.touchBegan(P(9, 9), 139);
    // The record of id 139 was released at (1, 1), so 9 - 1 = 8 on both axes. A fresh record would
    // start from (0, 0) and give (9, 9), as id 100 does below.
    EXPECT_EQ(touch.getTouchDisplacement(139), P(8, 8)) << "the newest released record is still there";
    touch.touchBegan(P(9, 9), 100);
    EXPECT_EQ(touch.getTouchDisplacement(100), P(9, 9)) << "the oldest was removed: a new record";
}

// --- the SDL touch screen: mouse events with the device's finger index ---

class TouchScreenSDLTest : public ::testing::Test
{
protected:
    // The press count lives outside the fixture and outlasts a test. One test below leaves it at
    // -1, so each test has to start it from zero.
    TouchScreenSDLTest() { touchNum = 0; }
    ~TouchScreenSDLTest() override { touchID = -1; }

    void button(int32_t b, bool pressed, int16_t x, int16_t y, int32_t finger)
    {
        // The mouse event carries no finger, so the index has to be in place before the event is
        // raised.
        touchID = finger;
        EvMouseButton e(b, pressed, x, y);
        events.raise(e);
    }
    void move(int16_t x, int16_t y, int32_t finger)
    {
        touchID = finger;
        EvMouseMove e(x, y);
        events.raise(e);
    }

    EventManager events;
    TouchLog log{events};
    TouchScreenSDL touch{&events};
};

TEST_F(TouchScreenSDLTest, LeftButtonsBecomeTouchesWithTheFingerOrZero)
{
    button(0, true, 30, 40, 3);
    move(31, 41, 3);
    button(0, false, 32, 42, 3);
    button(0, true, 50, 60, 7); // no finger index beyond 5: id 0
    // The press with finger 7 and this release with finger -1 both map to id 0, so they form one
    // touch.
    button(0, false, 50, 60, -1);
    button(1, true, 5, 5, 1); // other buttons are not touches
    button(2, false, 5, 5, 1);
    // Raised mouse events are handled at once, but the touches made from them are queued until
    // this update. A step of 0 is enough to deliver them.
    events.update(0);
    EXPECT_EQ(log.take(),
              (Lines{"press 30 40 3 1", "move 31 41 3", "press 32 42 3 0", "press 50 60 0 1", "press 50 60 0 0"}));
    EXPECT_EQ(touchNum, 0);
}

TEST_F(TouchScreenSDLTest, MovesAfterAReleaseStillReachTheReleasedRecord)
{
    button(0, true, 10, 10, 0);
    button(0, false, 12, 12, 0);
    // The count went from 0 to 1 and back to 0.
    EXPECT_EQ(touchNum, 0);
    move(14, 14, 0); // the down flag stays set at zero presses
    move(15, 15, 2); // an id without a record is dropped
    events.update(0);
    EXPECT_EQ(log.take(), (Lines{"press 10 10 0 1", "press 12 12 0 0", "move 14 14 0"}));
}

TEST_F(TouchScreenSDLTest, UnmatchedReleasesDriveTheCountNegativeWithoutHarm)
{
    button(0, false, 10, 10, 0); // its press came before the window existed
    EXPECT_EQ(touchNum, -1);
    // The count goes from -1 to 0 here and back to -1 at the release below, yet both still become
    // touch events.
    button(0, true, 10, 10, 0);
    button(0, false, 12, 12, 0);
    EXPECT_EQ(touchNum, -1);
    move(14, 14, 0); // below zero the down flag was cleared: no move
    events.update(0);
    // The first release is missing from the log because id 0 had no record yet.
    EXPECT_EQ(log.take(), (Lines{"press 10 10 0 1", "press 12 12 0 0"}));
}

TEST(TouchScreenSDLLife, AttachesToMouseEventsWhileItLives)
{
    EventManager events;
    {
        TouchScreenSDL touch(&events);
        // Attaching again returns false for a receiver that is already attached, which shows that
        // the constructor did it.
        EXPECT_FALSE(events.attach(EV_MOUSE_BUTTON, &touch)) << "already attached";
        EXPECT_FALSE(events.attach(EV_MOUSE_MOVE, &touch));
    }
    // The log is made only after the touch screen is destroyed, while the manager, declared
    // outside the block, lives on.
    TouchLog log(events);
    EvMouseButton e(0, true, 1, 1);
    events.raise(e); // nobody left to turn it into a touch
    // Delivers any touch that might have been queued, so the empty log below means something.
    events.update(0);
    EXPECT_TRUE(log.seen.empty());
}

} // namespace
