/*
 * Checks the order in which a stack of states gets its hooks, by letting each state write them to
 * a shared log. The machine owns the states it is given: a pop, a switch, a clear or its own
 * destruction calls dtor and then deletes them. Frame work goes to the top state, and drawing
 * reaches lower ones only when a state asks for it through recurseDraw. A table of small scripts
 * covers the stack operations; the other tests cover frames, drawing and states that remove
 * themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/IDrawable.h"
#include "app/StateBase.h"
#include "app/StateMachine.h"

namespace
{
using Log = std::vector<std::string>;

// A state that writes every hook into a shared log as "<name>.<hook>".
class RecordingState : public StateBase
{
public:
    RecordingState(const std::string& name, Log& log) : m_name(name), m_log(log) {}
    // Logged as "A.~", which shows that the machine deletes the state, and does so after dtor.
    ~RecordingState() override { note("~"); }

    void ctor(const StateMachine*) override { note("ctor"); }
    void dtor(const StateMachine*) override { note("dtor"); }
    void pause(const StateMachine*) override { note("pause"); }
    void resume(const StateMachine*) override { note("resume"); }
    void update(StateMachine* sm, const FrameTime& frame) override
    {
        note("update");
        // Stored before onUpdate runs, since that call may delete this state.
        lastFrame = frame;
        if (onUpdate)
            onUpdate(sm); // may delete this state: nothing below touches it
    }
    void animate(StateMachine*) override { note("animate"); }
    void drawBG(const StateMachine* sm) override { drawn("drawBG", sm); }
    void draw3D(const StateMachine* sm) override { drawn("draw3D", sm); }
    void drawHUD(const StateMachine* sm) override { drawn("drawHUD", sm); }
    void sleep(const StateMachine*) override { note("sleep"); }
    void wakeup(const StateMachine*) override { note("wakeup"); }

    std::function<void(StateMachine*)> onUpdate;
    // Makes each draw hook pass the drawing on to the state below.
    bool recurse = false;
    FrameTime lastFrame;

private:
    void note(const char* hook) { m_log.push_back(m_name + "." + hook); }
    void drawn(const char* hook, const StateMachine* sm)
    {
        note(hook);
        if (recurse)
            sm->recurseDraw();
    }

    std::string m_name;
    Log& m_log;
};

std::string joined(const Log& log)
{
    std::string out;
    for (const std::string& s : log)
        out += (out.empty() ? "" : " ") + s;
    return out;
}

class StateMachineTest : public ::testing::Test
{
protected:
    RecordingState* make(const std::string& name) { return new RecordingState(name, log); }
    std::string take()
    {
        const std::string s = joined(log);
        log.clear();
        return s;
    }

    // Declared before the machine, because the states still on the stack write to it while the
    // machine is being destroyed.
    Log log;
    StateMachine sm;
};

struct StackCase
{
    const char* script; // "push A", "switch B", "pop", separated by ';'
    const char* expected;
};

class StateStackTable : public ::testing::TestWithParam<StackCase>
{};

TEST_P(StateStackTable, HooksFollowTheStackOperations)
{
    // Outside the inner block, so that it outlives the machine and receives the hooks of its
    // destruction.
    Log log;
    {
        StateMachine sm;
        std::stringstream script(GetParam().script);
        std::string op;
        while (std::getline(script, op, ';')) {
            std::stringstream words(op);
            std::string verb, name;
            // For "pop", "clear" and "mark" there is no second word and the name stays empty.
            words >> verb >> name;
            if (verb == "push")
                sm._pushState(new RecordingState(name, log));
            else if (verb == "switch")
                sm._switchState(new RecordingState(name, log));
            else if (verb == "pop")
                sm.popState();
            else if (verb == "clear")
                sm.clear();
            else if (verb == "mark")
                log.push_back("|");
        }
        // Separates the hooks of the script from those of the destruction that follows.
        log.push_back("|");
    } // destruction: top down
    EXPECT_EQ(joined(log), GetParam().expected);
}

// A push pauses the old top and a pop resumes the new one. On an empty stack a switch acts like a
// push, and a pop does nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, StateStackTable,
    ::testing::Values(
        StackCase{"push A; push B; mark; pop", "A.ctor A.pause B.ctor | B.dtor B.~ A.resume | A.dtor A.~"},
        // The state under a switched one stays paused until the new top is popped.
        StackCase{"push A; push B; mark; switch C; mark; pop",
                  "A.ctor A.pause B.ctor | B.dtor B.~ C.ctor | C.dtor C.~ A.resume | A.dtor A.~"},
        StackCase{"switch A", "A.ctor | A.dtor A.~"}, StackCase{"pop; push A; pop; pop", "A.ctor A.dtor A.~ |"},
        StackCase{"push A; push B; push C", "A.ctor A.pause B.ctor B.pause C.ctor | C.dtor C.~ B.dtor B.~ A.dtor A.~"},
        // Clearing (the application's quit) ends every state top first and resumes none.
        StackCase{"push A; push B; mark; clear; push C",
                  "A.ctor A.pause B.ctor | B.dtor B.~ A.dtor A.~ C.ctor | C.dtor C.~"}));

TEST_F(StateMachineTest, PopOnAnEmptyStackReturnsFalse)
{
    EXPECT_FALSE(sm.popState());
    sm._pushState(make("A"));
    EXPECT_TRUE(sm.popState());
    EXPECT_FALSE(sm.popState());
}

TEST_F(StateMachineTest, NullStatesAreIgnored)
{
    sm._pushState(make("A"));
    take();
    sm._pushState(nullptr);
    sm._switchState(nullptr);
    EXPECT_EQ(take(), "");
    sm.update(16);
    EXPECT_EQ(take(), "A.update"); // A is still the top and was never paused
}

TEST_F(StateMachineTest, SleepGoesTopFirstAndWakeupBottomFirst)
{
    sm._pushState(make("A"));
    sm._pushState(make("B"));
    sm._pushState(make("C"));
    take();
    sm.sleep();
    EXPECT_EQ(take(), "C.sleep B.sleep A.sleep");
    sm.wakeup();
    EXPECT_EQ(take(), "A.wakeup B.wakeup C.wakeup");
}

TEST_F(StateMachineTest, FrameWorkGoesToTheTopStateOnly)
{
    sm._pushState(make("A"));
    sm._pushState(make("B"));
    take();
    sm.update(16);
    sm.animate(16);
    // Layers 0, 1 and 2 are background, 3D and HUD; 3 and -1 call no hook.
    for (int32_t layer : {0, 1, 2, 3, -1})
        sm.draw(IDrawable::layerArg(layer));
    EXPECT_EQ(take(), "B.update B.animate B.drawBG B.draw3D B.drawHUD");
    // Outside a draw call the layer is -1.
    EXPECT_EQ(sm.getDrawingLayer(), -1);
}

TEST_F(StateMachineTest, TheTopStateIsGivenTheFrameOfTheMachine)
{
    RecordingState* a = make("A");
    sm._pushState(a);
    // The values are, in order, the scaled time, the plain time, the frame counter and the real
    // time; all differ, so a mix-up would show.
    sm.updateFrame(FrameTime{7, 20, 42, 1000});
    for (const FrameTime& f : {a->lastFrame, sm.Frame()}) {
        EXPECT_EQ(f.dtScaled, 7);
        EXPECT_EQ(f.dt, 20u);
        EXPECT_EQ(f.frameCounter, 42u);
        EXPECT_EQ(f.realTime, 1000u);
    }
    // A bare frame time is a frame at a time scale of 1.
    sm.update(16);
    EXPECT_EQ(a->lastFrame.dt, 16u);
    EXPECT_EQ(a->lastFrame.dtScaled, 16);
}

TEST_F(StateMachineTest, EmptyStackDoesNothing)
{
    sm.update(16);
    sm.animate(16);
    sm.draw(IDrawable::layerArg(0));
    sm.sleep();
    sm.wakeup();
    sm.recurseDraw();
    EXPECT_EQ(take(), "");
}

// Each recurseDraw goes one state down from the one being drawn, with the same layer. From C it
// reaches B, and from B it reaches A.
TEST_F(StateMachineTest, RecurseDrawReachesEachStateBelowInTurn)
{
    RecordingState* a = make("A");
    RecordingState* b = make("B");
    RecordingState* c = make("C");
    a->recurse = b->recurse = c->recurse = true;
    sm._pushState(a);
    sm._pushState(b);
    sm._pushState(c);
    take();
    sm.draw(IDrawable::layerArg(2));
    EXPECT_EQ(take(), "C.drawHUD B.drawHUD A.drawHUD");
    // The index is restored: a second frame draws the same chain.
    sm.draw(IDrawable::layerArg(0));
    EXPECT_EQ(take(), "C.drawBG B.drawBG A.drawBG");
}

TEST_F(StateMachineTest, RecurseDrawFromTheBottomOrOutsideDrawingDrawsNothing)
{
    RecordingState* a = make("A");
    a->recurse = true;
    sm._pushState(a);
    take();
    // A is both top and bottom, so its recurseDraw finds no state below and returns.
    sm.draw(IDrawable::layerArg(1));
    EXPECT_EQ(take(), "A.draw3D");
    sm._pushState(make("B"));
    take();
    // With no draw under way there is no current state to go down from, so A is not drawn although
    // it lies below B.
    sm.recurseDraw();
    EXPECT_EQ(take(), "");
}

TEST_F(StateMachineTest, StateMayPopItselfFromItsUpdate)
{
    RecordingState* a = make("A");
    RecordingState* b = make("B");
    // Deletes B while its own update is still running, so neither the machine nor B may use B
    // after this call.
    b->onUpdate = [](StateMachine* m) { m->popState(); };
    sm._pushState(a);
    sm._pushState(b);
    take();
    sm.update(16);
    EXPECT_EQ(take(), "B.update B.dtor B.~ A.resume");
    // A was resumed by the pop but gets its first update only now, with the next frame.
    sm.update(16);
    EXPECT_EQ(take(), "A.update");
}

TEST_F(StateMachineTest, StateMaySwitchToItsSuccessorFromItsUpdate)
{
    RecordingState* a = make("A");
    Log& l = log;
    // The new state is built before the switch starts, so the captured log reference is read while
    // A, which owns this function, still exists.
    a->onUpdate = [&l](StateMachine* m) { m->_switchState(new RecordingState("B", l)); };
    sm._pushState(a);
    take();
    sm.update(16);
    // A is ended and deleted before B's ctor runs, and B gets no update in this frame.
    EXPECT_EQ(take(), "A.update A.dtor A.~ B.ctor");
}
} // namespace
