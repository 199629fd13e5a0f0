// The cross pad: registration with the application, the arms of both hands,
// presses taken from the touch screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "states/GamePad.h"
#include "PadFixture.h"
#include "app/TouchScreenSDL.h"

namespace
{

// The item comes as a void pointer, which is cast back without any adjustment. The caller must
// therefore first convert the object to the very base the list holds, as updates and draws do: a
// pad's IUpdatable and IDrawable parts can lie at different addresses, and the wrong one would
// count as zero.
template <class T>
long count(const std::list<T*>& list, const void* item)
{
    return std::count(list.begin(), list.end(), static_cast<const T*>(item));
}

// The application is a singleton that outlives each test, so whatever a pad leaves in its lists is
// still there for the next one.
class GamePadTest : public ::testing::Test, public padfx::AppFrames
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.ok()); }
    long updates(const GamePad* pad) const { return count(app->m_updateList, static_cast<const IUpdatable*>(pad)); }
    long draws(const GamePad* pad) const { return count(app->m_draw2DList, static_cast<const IDrawable*>(pad)); }

    TestAppFolder folder;
};

TEST_F(GamePadTest, ShowAndHideRegisterExactlyOnce)
{
    GamePad pad;
    EXPECT_TRUE(pad.isHidden());
    EXPECT_EQ(updates(&pad), 0);
    pad.show();
    pad.show();
    EXPECT_EQ(updates(&pad), 1);
    EXPECT_EQ(draws(&pad), 1);
    EXPECT_FALSE(pad.isHidden());
    pad.hide();
    pad.hide();
    EXPECT_EQ(updates(&pad), 0);
    EXPECT_EQ(draws(&pad), 0);
    // The pad goes out of scope while shown, so its destructor has to take it off the lists.
    pad.show();
}

TEST_F(GamePadTest, DestroyingAShownPadLeavesTheApplicationsLists)
{
    // The update list is compared with its earlier size, as it may hold entries of other objects;
    // the draw list must be empty outright.
    const std::size_t before = app->m_updateList.size();
    {
        GamePad pad;
        pad.show();
        EXPECT_EQ(app->m_updateList.size(), before + 1);
    }
    EXPECT_EQ(app->m_updateList.size(), before);
    EXPECT_TRUE(app->m_draw2DList.empty());
    frame(16); // nothing dangling is updated or drawn
}

TEST_F(GamePadTest, ArmsSitAtTheCentresOfEitherHand)
{
    struct Arm
    {
        const GamePad::_Element& (GamePad::*get)() const;
        short lx, ly, rx, ry, w, h;
    };
    // Each hand's arms fill a square of 120: the left hand's x from 0 to 120 and y from 200 to
    // 320, the right hand's 360 further right. The top arm, centred at (60, 220) and 120 x 40,
    // spans x 0 to 120 and y 200 to 240.
    const Arm arms[] = {{&GamePad::top, 60, 220, 420, 220, 120, 40},
                        {&GamePad::left, 20, 260, 380, 260, 40, 120},
                        {&GamePad::right, 100, 260, 460, 260, 40, 120},
                        {&GamePad::bottom, 60, 300, 420, 300, 120, 40}};
    GamePad pad;
    // Going to the left hand and back shows that setHand places the arms anew instead of shifting
    // them from where they were.
    for (bool leftHand : {false, true, false}) {
        pad.setHand(leftHand);
        for (const Arm& a : arms) {
            const GamePad::_Element& e = (pad.*a.get)();
            const short x = leftHand ? a.lx : a.rx, y = leftHand ? a.ly : a.ry;
            EXPECT_EQ(e.centre, Point2D<short>(x, y));
            EXPECT_EQ(e.rect.left, x - a.w / 2);
            EXPECT_EQ(e.rect.right, x + a.w / 2);
            EXPECT_EQ(e.rect.top, y - a.h / 2);
            EXPECT_EQ(e.rect.bottom, y + a.h / 2);
        }
    }
    // Still four after three calls of setHand, so changing hands adds no elements. The frames
    // follow the order top, left, right, bottom, which differs from the order of the elements.
    ASSERT_EQ(pad.elements().size(), 4u);
    EXPECT_EQ(pad.elements()[0]->frame, 0) << "top, bottom, left, right";
    EXPECT_EQ(pad.elements()[1]->frame, 3);
    EXPECT_EQ(pad.elements()[2]->frame, 1);
    EXPECT_EQ(pad.elements()[3]->frame, 2);
}

TEST_F(GamePadTest, TouchedArmsStayPressed)
{
    GamePad pad;
    pad.show();
    // x is 460, inside the right arm's 440 to 480 and clear of the left arm's 360 to 400. The pad
    // takes the press only when a frame updates it.
    press(480 - 20, 260); // the right arm of the right hand, at its edge
    frame(16);
    EXPECT_EQ(pad.right().pressed, 1);
    EXPECT_EQ(pad.left().pressed, 0);
    release(480 - 20, 260);
    frame(16);
    // This second frame has no new pointer event, so the flag is checked well after the release
    // was handled.
    frame(16);
    EXPECT_EQ(pad.right().pressed, 1) << "never cleared";
    pad.draw(IDrawable::layerArg(2)); // asks only for the frames' boxes
    EXPECT_EQ(pad.getDrawingLayer(), 0);
}

} // namespace
