// Animation events: the keys a pass of the timeline crossed, the delays
// across a wrap, the default callback and a broken event table.

#include <string>
#include <vector>

#include "AnimTestSupport.h"
#include "CColladaFactory.h"
#include "CSceneNodeAnimator.h"
#include "CTimelineController.h"
#include "LogRecorder.h"

namespace anim_test
{
namespace
{

using namespace collada;

// The key times and the event lists run in parallel, one list per key, and a list may hold several
// texts, as at 250. The first and last keys lie exactly on the ends of the clip, which decides
// what a wrap fires.
const char* const EventScene = R"(
  events { keyCount 4 keyTimes [0 250 750 1000]
           events [ { texts ["start"] } { texts ["mid" "mid2"] } { texts ["late"] } { texts ["end"] } ] }
  clips [ { name "all" start 0 end 1000 } ])";

struct Fired
{
    // Static, so that it can be passed as a plain function pointer; the user pointer carries the
    // recorder. A record reads "text@delay", the delay being the time from the key to the end of
    // the pass.
    static void call(const STriggeredEvent& e, void* user)
    {
        static_cast<Fired*>(user)->list.push_back(std::string(e.Event) + "@" + std::to_string(e.Delay));
    }
    std::vector<std::string> list;
};

class EventsTest : public ::testing::Test
{
protected:
    //! An animator with the file's events (and no track); its timeline
    //! loops over the file's clip.
    CSceneNodeAnimator* animator(const AnimFile& f, Fired* fired)
    {
        const CColladaDatabase& db = *f.db;
        CSceneNodeAnimator* a = db.getFactory()->createAnimator(db, db.getAnimationClipLibrary());
        // Passing null does not switch events off: the animator keeps its default callback.
        if (fired)
            a->setEventsCallback(&Fired::call, fired);
        // The manager is handed the callback that the animator has at this moment, so the callback
        // has to be set before this line.
        CEventsManager* events = new (EMH_DEFAULT) CEventsManager(db, a->getEventsCallback(), a->getEventsUserData());
        a->setEventsManager(events);
        events->drop();
        a->getTimelineCtrl()->setLoop(true);
        return a;
    }

    // gtest builds a new fixture for each test, so no test sees events recorded by another.
    AnimFile file{EventScene};
    Fired fired;
};

TEST_F(EventsTest, EachPassFiresTheKeysOfItsClosedWindow)
{
    CSceneNodeAnimator* a = animator(file, &fired);
    a->animateNode(nullptr, 4000); // the first pass only latches: nothing
    EXPECT_TRUE(fired.list.empty());
    a->animateNode(nullptr, 4250);
    // The timeline went from 0 to 250. The key at 0 was passed 250 ms before the end of the pass
    // and the key at 250 right at its end, with its two texts in file order.
    EXPECT_EQ(fired.list, (std::vector<std::string>{"start@250", "mid@0", "mid2@0"}));
    fired.list.clear();
    a->animateNode(nullptr, 4500); // [250, 500]: the key on the border fires again
    EXPECT_EQ(fired.list, (std::vector<std::string>{"mid@250", "mid2@250"}));
    a->drop();
}

TEST_F(EventsTest, AWrapFiresTheEndOfTheClipThenItsBeginningWithDelaysAcrossTheWrap)
{
    CSceneNodeAnimator* a = animator(file, &fired);
    // Starting at 750 puts the keys at 750 and 1000 before the wrap and those at 0 and 250 after
    // it.
    a->getTimelineCtrl()->jumpTo(750);
    a->animateNode(nullptr, 0);
    a->animateNode(nullptr, 500); // 1250 wraps to 250
    EXPECT_EQ(a->getTimelineCtrl()->CurrentTime, 250);
    // The pass covers [750, 1000] and then [0, 250]. Delays count back from the new time across
    // the wrap: "late" is 250 + 250 = 500 old, while "end" and "start" mark the same moment and
    // both get 250.
    EXPECT_EQ(fired.list, (std::vector<std::string>{"late@500", "end@250", "start@250", "mid@0", "mid2@0"}));
    a->drop();
}

TEST_F(EventsTest, NoEventsWithoutCallbackOrWithoutTimeline)
{
    CSceneNodeAnimator* a = animator(file, nullptr);
    a->setEventsCallback(nullptr, nullptr);
    CEventsManager* silent = new (EMH_DEFAULT) CEventsManager(*file.db, nullptr, nullptr);
    // Replaces the manager made by the helper, which still holds the default callback.
    a->setEventsManager(silent);
    silent->drop();
    a->animateNode(nullptr, 0);
    a->animateNode(nullptr, 500);
    EXPECT_EQ(a->getTimelineCtrl()->CurrentTime, 500); // the timeline still runs

    CSceneNodeAnimator* b = animator(file, &fired);
    // The reverse case: a callback is set, but with no timeline there is no window of time to look
    // for keys in.
    b->setTimelineCtrl(nullptr);
    b->animateNode(nullptr, 0);
    b->animateNode(nullptr, 500);
    EXPECT_TRUE(fired.list.empty());
    a->drop();
    b->drop();
}

TEST_F(EventsTest, DefaultCallbackLogsThatTheEventWasNotHandled)
{
    vdrtest::LogRecorder log;
    CSceneNodeAnimator* a = animator(file, nullptr);
    EXPECT_EQ(a->getEventsCallback(), &FxEchoNotHandledEvents);
    a->animateNode(nullptr, 0);
    // The window [0, 100] holds just the key at 0, whose single text gives two log entries, the
    // warning and then the text itself.
    a->animateNode(nullptr, 100);
    ASSERT_EQ(log.Texts.size(), 2u);
    EXPECT_EQ(log.Texts[0], "Warning - Event not handled : See collada::CSceneNodeAnimator::setEventsCallback");
    EXPECT_EQ(log.Texts[1], "start");
    EXPECT_EQ(log.Levels[0], ELL_INFORMATION);
    EXPECT_EQ(log.Levels[1], ELL_INFORMATION);
    // No key lies between 100 and 200, so nothing is added to the log.
    a->animateNode(nullptr, 200);
    EXPECT_EQ(log.Texts.size(), 2u);
    a->drop();
}

TEST_F(EventsTest, ATableReachingOutsideTheFileIsRefusedWhole)
{
    struct Case
    {
        const char* what;
        // The lambdas capture nothing, which is what lets them convert to this plain function
        // pointer.
        void (*spoil)(SEventTable&);
    } cases[] = {
        {"key count", [](SEventTable& t) { t.KeyCount = 0x10000000u; }},
        {"event list", [](SEventTable& t) { t.Events.get()[1].Count = 0x40000000u; }},
        {"event text", [](SEventTable& t) { t.Events.get()[2].Data.get()[0].setRaw(0x7ffffff0); }},
    };
    for (const Case& c : cases) {
        // A fresh file per case, since spoiling writes into the loaded records and would carry
        // over to the next case.
        AnimFile broken(EventScene);
        // The table has to be spoiled before the manager is created, because the manager checks it
        // while being built, as the key count and the log show right afterwards.
        c.spoil(*broken.root().Events.get());
        vdrtest::LogRecorder log;
        CEventsManager* events = new (EMH_DEFAULT) CEventsManager(*broken.db, &Fired::call, &fired);
        EXPECT_EQ(events->getKeyCount(), 0u) << c.what;
        EXPECT_TRUE(log.contains("Event table outside the scene file")) << c.what;
        // The window reaches far beyond the key times 0 to 1000 on both sides, so a key that had
        // been kept would fire. One bad entry is enough to drop the intact ones too.
        events->fireEvents(-100000, 100000, 0);
        EXPECT_TRUE(fired.list.empty()) << c.what;
        events->drop();
    }
}

} // namespace
} // namespace anim_test
