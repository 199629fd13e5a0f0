// The scroll bar: range and steps, the thumb's geometry, buttons, keys,
// wheel, thumb drags and held track clicks, and its attributes.
#include <chrono>
#include <thread>

#include "CAttributes.h"
#include "CGUIScrollBar.h"
#include "GuiWidgetTest.h"
#include "IGUIButton.h"
#include "IGUISkin.h"

using namespace guitest;

namespace
{

struct ScrollBarTest : public WidgetTest
{
    void SetUp() override
    {
        WidgetTest::SetUp();
        // t = 20, L = 100: the thumb's centre travels 40 pixels.
        bar = static_cast<CGUIScrollBar*>(env->addScrollBar(true, R(50, 50, 150, 70), parent, 4));
    }
    size_t changes() const
    {
        size_t n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (s32 c : codesFrom(bar))
            n += c == EGET_SCROLL_BAR_CHANGED;
        return n;
    }
    CGUIScrollBar* bar = nullptr;
};

TEST_F(ScrollBarTest, RangeAndStepsFallBackAndClamp)
{
    EXPECT_EQ(bar->getMax(), 100);
    EXPECT_EQ(bar->getSmallStep(), 10);
    EXPECT_EQ(bar->getLargeStep(), 50);
    EXPECT_EQ(bar->getPos(), 0);
    EXPECT_TRUE(bar->isTabStop());
    EXPECT_TRUE(bar->getUpButton()->isEnabled());
    EXPECT_TRUE(bar->getUpButton()->isSubElement());
    EXPECT_FALSE(bar->getUpButton()->isTabStop());

    // Zero and negative steps are not stored; they bring back the defaults, as a bar with such a
    // step could not move forward.
    bar->setSmallStep(0);
    bar->setLargeStep(-5);
    EXPECT_EQ(bar->getSmallStep(), 10);
    EXPECT_EQ(bar->getLargeStep(), 50);

    bar->setPos(80);
    // Lowering the maximum pulls the position down with it, from 80 to 30.
    bar->setMax(30);
    EXPECT_EQ(bar->getPos(), 30);
    bar->setPos(-4);
    EXPECT_EQ(bar->getPos(), 0);
    // A negative maximum becomes 0. With no range left there is nothing to scroll, so both buttons
    // are disabled and the thumb rectangle falls back to the whole bar.
    bar->setMax(-3);
    EXPECT_EQ(bar->getMax(), 0);
    EXPECT_FALSE(bar->getUpButton()->isEnabled());
    EXPECT_FALSE(bar->getDownButton()->isEnabled());
    bar->draw();
    for (const SkinCall& c : skin->of("button"))
        EXPECT_NE(c.element, bar); // no thumb
    EXPECT_EQ(bar->getThumbRect(), R(50, 50, 150, 70));
    // Position changes made by the program are silent; only user input sends the notice.
    EXPECT_TRUE(changes() == 0);
}

TEST_F(ScrollBarTest, ThumbIsASquareOfTheThicknessAlongTheTrack)
{
    bar->setPos(50);
    bar->draw();
    // The centre starts 30 pixels in, and 50 of 100 moves it half of the 40 pixels: 50 + 30 + 20 =
    // 100, with 10 on each side.
    EXPECT_EQ(bar->getThumbRect(), R(90, 50, 110, 70)); // x1 + 40 .. x1 + 60
    bar->setPos(0);
    bar->draw();
    EXPECT_EQ(bar->getThumbRect(), R(70, 50, 90, 70)); // touches the up button
    bar->setPos(100);
    bar->draw();
    EXPECT_EQ(bar->getThumbRect(), R(110, 50, 130, 70)); // touches the down button
    EXPECT_EQ(skin->of("rect")[0].color, skin->getColor(EGDC_SCROLL_BAR));

    IGUIScrollBar* vertical = env->addScrollBar(false, R(0, 0, 20, 100), parent);
    vertical->setPos(50);
    vertical->draw();
    EXPECT_EQ(static_cast<CGUIScrollBar*>(vertical)->getThumbRect(), R(0, 40, 20, 60));
}

TEST_F(ScrollBarTest, ArrowButtonsAlwaysNotifyKeysOnlyOnChange)
{
    // The position is already 0 and cannot fall, but the notice goes out all the same.
    bar->OnEvent(guiEvent(EGET_BUTTON_CLICKED, bar->getUpButton()));
    EXPECT_EQ(bar->getPos(), 0);
    EXPECT_EQ(changes(), 1u);
    bar->OnEvent(guiEvent(EGET_BUTTON_CLICKED, bar->getDownButton()));
    EXPECT_EQ(bar->getPos(), 10);

    struct Case
    {
        s32 key;
        s32 from, to;
    };
    // Page keys move by 50 and arrows by 10, both clamped: 40 - 50 gives 0 and 95 + 10 gives 100.
    // The first row changes nothing and so must not notify.
    const Case cases[] = {
        {K_HOME, 0, 0},   {K_HOME, 40, 0}, {K_END, 40, 100},  {K_NEXT, 40, 90},  {K_PRIOR, 40, 0},
        {K_LEFT, 40, 30}, {K_UP, 40, 30},  {K_RIGHT, 40, 50}, {K_DOWN, 95, 100},
    };
    for (const Case& c : cases) {
        bar->setPos(c.from);
        log.clear();
        EXPECT_TRUE(bar->OnEvent(key(c.key)));
        EXPECT_EQ(bar->getPos(), c.to) << c.key;
        EXPECT_EQ(changes(), c.from != c.to ? 1u : 0u) << c.key;
    }
    // Other keys and releases climb to the parent.
    log.clear();
    bar->OnEvent(key(K_A));
    bar->OnEvent(keyUp(K_HOME));
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(ScrollBarTest, WheelActsOnlyWithTheFocusAndAlwaysNotifies)
{
    bar->setPos(50);
    // Without the focus the wheel is left unhandled, so it can still scroll something else.
    EXPECT_FALSE(bar->OnEvent(wheel(60, 60, -1.f)));
    EXPECT_EQ(bar->getPos(), 50);
    env->setFocus(bar);
    log.clear();
    bar->OnEvent(wheel(60, 60, -1.f));
    EXPECT_EQ(bar->getPos(), 60);
    bar->OnEvent(wheel(60, 60, 1.f));
    EXPECT_EQ(bar->getPos(), 50);
    // Half a notch is less than a whole step and is cut to none, yet it counts as the third
    // notice.
    bar->OnEvent(wheel(60, 60, 0.5f));
    EXPECT_EQ(bar->getPos(), 50);
    EXPECT_EQ(changes(), 3u);
}

TEST_F(ScrollBarTest, DraggedThumbCentreFollowsThePointerClamped)
{
    bar->setPos(0);
    // Drawn first, so that the press is tested against the thumb where it now lies.
    bar->draw();
    // Grab the thumb (70..90) and move it; 1.5 t from the start is 0, L - 1.5 t the maximum.
    EXPECT_TRUE(bar->OnEvent(mouse(EMIE_LMOUSE_PRESSED_DOWN, 80, 60)));
    struct Case
    {
        s32 x, pos;
    };
    // The position is (x - 80) * 100 / 40, so 90 gives 25. The last two pointers lie outside the
    // bar and are clamped to the ends.
    const Case moves[] = {{90, 25}, {100, 50}, {110, 75}, {120, 100}, {80, 0}, {300, 100}, {0, 0}};
    for (const Case& m : moves) {
        EXPECT_TRUE(bar->OnEvent(mouse(EMIE_MOUSE_MOVED, m.x, 60)));
        EXPECT_EQ(bar->getPos(), m.pos) << m.x;
    }
    log.clear();
    // The release is also a last move: 25 * 100 / 40 = 62.5, cut to 62.
    bar->OnEvent(mouse(EMIE_LMOUSE_LEFT_UP, 105, 60));
    EXPECT_EQ(bar->getPos(), 62);
    EXPECT_EQ(changes(), 1u);
    // Not dragging any more: moves climb to the parent.
    log.clear();
    EXPECT_FALSE(bar->OnEvent(mouse(EMIE_MOUSE_MOVED, 80, 60)));
    EXPECT_EQ(bar->getPos(), 62);
}

TEST_F(ScrollBarTest, HeldTrackClickStepsTowardThePointerEvery200Ms)
{
    bar->draw();
    // The pointer's position is 87; the thumb walks 0 -> 50 -> 87 and stops.
    bar->OnEvent(mouse(EMIE_LMOUSE_PRESSED_DOWN, 115, 60));
    std::vector<s32> seen;
    for (int i = 0; i < 4; ++i) {
        bar->draw();
        seen.push_back(bar->getPos());
        bar->draw(); // within 200 ms of the step: no further step
        EXPECT_EQ(bar->getPos(), seen.back());
        // A real wait, since the steps are timed by real time and not by the frozen clock; 5 ms of
        // slack put the next draw past the interval.
        std::this_thread::sleep_for(std::chrono::milliseconds(205));
    }
    EXPECT_EQ(seen, (std::vector<s32>{50, 87, 87, 87}));
    // Only the two draws that moved the thumb notified; holding still at the target stays silent.
    EXPECT_EQ(changes(), 2u);
    // The release ends the stepping, and its place at the other end of the bar does not pull the
    // position back.
    bar->OnEvent(mouse(EMIE_LMOUSE_LEFT_UP, 60, 60));
    bar->draw();
    EXPECT_EQ(bar->getPos(), 87);
}

TEST_F(ScrollBarTest, HugeMaximumStepsWithoutOverflow)
{
    bar->setMax(INT32_MAX);
    bar->setLargeStep(INT32_MAX);
    bar->setPos(INT32_MAX - 1);
    // Adding the step to the position would exceed an s32, which is undefined for signed numbers,
    // so the sum must be limited before it is formed.
    bar->OnEvent(key(K_NEXT));
    EXPECT_EQ(bar->getPos(), INT32_MAX);
    bar->setPos(1);
    bar->setLargeStep(INT32_MAX);
    // 1 - INT32_MAX still fits an s32 and is then clamped to 0.
    bar->OnEvent(key(K_PRIOR));
    EXPECT_EQ(bar->getPos(), 0);
}

TEST_F(ScrollBarTest, AttributesTurningVerticalMoveTheButtonsAndIcons)
{
    bar->setMax(200);
    bar->setPos(120);
    bar->setSmallStep(3);
    NotingBank* bank = new (EMH_DEFAULT) NotingBank();
    // Set before the second bar is made, so its buttons have a bank to take their icons from.
    skin->setSpriteBank(bank);
    io::CAttributes* attrs = new (EMH_DEFAULT) io::CAttributes();
    bar->serializeAttributes(attrs);
    // The bar below is built horizontal, so both the direction and the shape have to change while
    // loading.
    attrs->setAttribute("Horizontal", false);
    attrs->setAttribute("Rect", core::recti(0, 0, 20, 100));
    IGUIScrollBar* other = env->addScrollBar(true, R(0, 0, 100, 20), parent);
    other->deserializeAttributes(attrs);
    EXPECT_EQ(other->getMax(), 200);
    // 120 is above the default maximum of 100, so the maximum must be loaded before the position
    // or it would be clamped.
    EXPECT_EQ(other->getPos(), 120);
    EXPECT_EQ(other->getSmallStep(), 3);
    CGUIScrollBar* v = static_cast<CGUIScrollBar*>(other);
    EXPECT_EQ(v->getUpButton()->getRelativePosition(), R(0, 0, 20, 20));
    // The buttons are squares of the bar's thickness, 20, and the down button now sits at the
    // bottom end, from 80 to 100.
    EXPECT_EQ(v->getDownButton()->getRelativePosition(), R(0, 80, 20, 100));

    // The icons follow: the skin's cursor sprites on the buttons.
    v->getUpButton()->draw();
    v->getDownButton()->draw();
    ASSERT_EQ(bank->Draws.size(), 2u);
    EXPECT_EQ(bank->Draws[0].index, skin->getIcon(EGDI_CURSOR_UP));
    EXPECT_EQ(bank->Draws[1].index, skin->getIcon(EGDI_CURSOR_DOWN));
    attrs->drop();
    bank->drop();
}

} // namespace
