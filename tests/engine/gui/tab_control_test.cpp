// The tab control and its pages: activation and the tab-changed event, hit
// testing of the tab row, scrolling a row wider than the control, removal,
// page numbers read from attributes, and drawing without pages.
#include <gtest/gtest.h>

#include "CAttributes.h"
#include "CGUITabControl.h"
#include "GuiWidgetTest.h"
#include "IGUIButton.h"

using namespace guitest;

namespace
{

// Checks a tab control by clicking at fixed pixels and by calling it directly, then reading back
// the active index, the page numbers, the visibility and the skin calls. With the default
// rectangle the control's corner is at (10, 10), so clicks use screen positions while the expected
// page rectangles are relative to the control. Captions are 10 pixels a character plus 20, which
// fixes where each button begins and ends. Events add up over a test unless forget() is called, so
// the counts in one test are running totals.
class TabControlTest : public WidgetTest
{
protected:
    //! The classic skin: buttons 30 high, so the row is 32 high.
    CGUITabControl* control(const R& r = R(10, 10, 310, 210))
    {
        return static_cast<CGUITabControl*>(env->addTabControl(r, parent, true, true, 9));
    }
    // Counts only the tab-changed codes, so other events the control sends, such as those for
    // focus, do not disturb the totals.
    size_t changes(const IGUIElement* c) const
    {
        const std::vector<s32> codes = codesFrom(c);
        return static_cast<size_t>(std::count(codes.begin(), codes.end(), EGET_TAB_CHANGED));
    }
};

TEST_F(TabControlTest, FirstPageIsActiveAtOnceAndEachSwitchSendsOneEvent)
{
    CGUITabControl* c = control();
    EXPECT_EQ(c->getTabHeight(), 32);
    IGUITab* one = c->addTab(L"One", 1);
    IGUITab* two = c->addTab(L"Two", 2);
    EXPECT_EQ(c->getActiveTab(), 0);
    EXPECT_TRUE(one->isVisible());
    EXPECT_FALSE(two->isVisible());
    EXPECT_EQ(two->getNumber(), 1);
    // The page fills the 300 by 200 control below the row of 32, less one pixel at the left, right
    // and bottom.
    EXPECT_EQ(two->getRelativePosition(), R(1, 32, 299, 199));
    // The first page becomes active by being added, without an event; only later switches are
    // reported.
    EXPECT_EQ(changes(c), 0u);

    // Buttons are caption width + 20 from x = 12: 12..62 and 62..112.
    click(80, 20);
    EXPECT_EQ(c->getActiveTab(), 1);
    EXPECT_TRUE(two->isVisible());
    EXPECT_FALSE(one->isVisible());
    EXPECT_EQ(changes(c), 1u);
    // The second tab is active already, so the click at 100 sends nothing. The click at 62 lies on
    // the edge of both buttons, goes to the first and raises the total to 2.
    click(100, 20);
    click(62, 20);
    EXPECT_EQ(c->getActiveTab(), 0) << "at a shared edge the earlier tab wins";
    EXPECT_EQ(changes(c), 2u);
    // 200 is right of the last button, which ends at 112, and y = 60 is below the row, which ends
    // at 42.
    click(200, 20);
    click(30, 60);
    EXPECT_EQ(c->getActiveTab(), 0) << "outside the buttons nothing is hit";
    EXPECT_EQ(changes(c), 2u);
}

TEST_F(TabControlTest, RowAtTheBottomIsHitFromBottomLessTabHeight)
{
    CGUITabControl* c = control();
    // The value -1 is no named alignment; it places the row at the bottom, so the page starts at y
    // = 1 and ends 32 above the lower edge.
    c->setTabVerticalAlignment(static_cast<EGUI_ALIGNMENT>(-1));
    c->addTab(L"One");
    IGUITab* two = c->addTab(L"Two");
    EXPECT_EQ(two->getRelativePosition(), R(1, 1, 299, 200 - 32));
    // The hit row spans 210 - 32 to 210; above it nothing is hit.
    click(80, 210 - 33);
    EXPECT_EQ(c->getActiveTab(), 0);
    click(80, 210 - 32);
    EXPECT_EQ(c->getActiveTab(), 1);
    EXPECT_EQ(changes(c), 1u);
}

TEST_F(TabControlTest, IndicesOutOfRangeAreRefused)
{
    CGUITabControl* c = control();
    c->addTab(L"One");
    // With one page only index 0 is valid: -1 lies before it, 1 is just past the end and 1 << 30
    // is far beyond.
    for (s32 idx : {-1, 1, 1 << 30}) {
        EXPECT_FALSE(c->setActiveTab(idx)) << idx;
        EXPECT_EQ(c->getTab(idx), nullptr) << idx;
    }
    // This overload takes an element, and the parent is not one of the control's pages.
    EXPECT_FALSE(c->setActiveTab(parent));
    EXPECT_EQ(c->getActiveTab(), 0);
}

TEST_F(TabControlTest, ScrollButtonsAppearForAWideRowAndMoveItByOneTab)
{
    CGUITabControl* c = control(R(0, 0, 200, 100));
    IGUIButton* left = c->getScrollLeftButton();
    IGUIButton* right = c->getScrollRightButton();
    c->addTab(L"Alpha");
    EXPECT_FALSE(right->isVisible());
    // Button size 15, scroll area 37; buttons at the top right.
    EXPECT_EQ(left->getRelativePosition(), R(162, 9, 177, 24));
    EXPECT_EQ(right->getRelativePosition(), R(178, 9, 193, 24));
    for (int i = 0; i < 4; ++i)
        c->addTab(L"Alpha");
    EXPECT_TRUE(right->isVisible() && left->isVisible());

    // Five tabs of 70: from tab 0 and tab 1 they reach past 200 - 37.
    c->OnEvent([&] {
        // The control tells its two arrows apart by the caller, so the event must name the right
        // button. The braces zero every field not set here.
        SEvent e{};
        e.EventType = EET_GUI_EVENT;
        e.GUIEvent.Caller = right;
        e.GUIEvent.EventType = EGET_BUTTON_CLICKED;
        return e;
    }());
    EXPECT_EQ(c->getScrollIndex(), 1);
    // From tab 2 the remaining three tabs need 210 pixels, more than the 163 beside the arrows.
    // From tab 3 two tabs need 140 and fit, so the further calls change nothing.
    for (int i = 0; i < 5; ++i)
        c->scrollRight();
    EXPECT_EQ(c->getScrollIndex(), 3) << "stops once the rest fits";
    c->scrollLeft();
    EXPECT_EQ(c->getScrollIndex(), 2);
    // Later children lie in front, so adding a page must move the arrows back to the end of the
    // list or the page would cover them.
    EXPECT_EQ(*c->getChildren().getLast(), right) << "the arrows stay in front of the pages";
}

TEST_F(TabControlTest, RemovingAPageRenumbersTheRestAndKeepsTheActiveIndex)
{
    CGUITabControl* c = control();
    IGUITab* one = c->addTab(L"One");
    c->addTab(L"Two");
    CGUITab* three = static_cast<CGUITab*>(c->addTab(L"Three"));
    c->removeChild(one);
    EXPECT_EQ(c->getTabCount(), 2);
    EXPECT_EQ(three->getNumber(), 1);
    // The index stays 0 but now means the page "Two", which moved down from slot 1.
    EXPECT_EQ(c->getActiveTab(), 0);
}

TEST_F(TabControlTest, PageNumbersFromAttributesFindSafeSlots)
{
    CGUITabControl* c = control();
    IGUITab* first = c->addTab(L"One");
    io::CAttributes* attrs = new (EMH_DEFAULT) io::CAttributes();

    struct Case
    {
        s32 number;
        s32 slot;
    };
    // A page read into an occupied slot moves its occupant to the end; a
    // negative or absurd number is appended instead.
    for (const Case& k : {Case{0, 0}, Case{-7, 2}, Case{1 << 30, 3}, Case{-1, 4}}) {
        CGUITab* page = static_cast<CGUITab*>(env->addTab(R(0, 0, 10, 10), c));
        // Writing the page's own attributes first gives a complete set, in which only the number
        // and the visibility are then replaced.
        page->serializeAttributes(attrs);
        attrs->setAttribute("TabNumber", k.number);
        attrs->setAttribute("Visible", false);
        page->deserializeAttributes(attrs);
        EXPECT_EQ(page->getNumber(), k.slot) << k.number;
        EXPECT_EQ(c->getTab(k.slot), page) << k.number;
        attrs->clear();
    }
    // The first round put its page into slot 0 and moved "One" to slot 1. The other three were
    // appended at 2, 3 and 4, so it was not moved again.
    EXPECT_EQ(static_cast<CGUITab*>(first)->getNumber(), 1);
    EXPECT_EQ(c->getTab(1), first);
    EXPECT_EQ(c->getTabCount(), 5);
    attrs->drop();
}

TEST_F(TabControlTest, AttributesRoundTripTheControlsSettings)
{
    CGUITabControl* c = control();
    c->setTabHeight(20);
    c->setTabVerticalAlignment(EGUIA_LOWERRIGHT);
    io::CAttributes* attrs = new (EMH_DEFAULT) io::CAttributes();
    c->serializeAttributes(attrs);
    // The copy starts with another size and the default row height, so matching values can only
    // come from the attributes.
    CGUITabControl* copy = control(R(0, 0, 50, 50));
    copy->deserializeAttributes(attrs);
    EXPECT_EQ(copy->getTabHeight(), 20);
    EXPECT_EQ(copy->getTabVerticalAlignment(), EGUIA_LOWERRIGHT);
    EXPECT_EQ(copy->getActiveTab(), -1);
    EXPECT_EQ(copy->getRelativePosition(), R(10, 10, 310, 210));
    attrs->drop();
}

TEST_F(TabControlTest, WithoutPagesTheBodyIsFilledAndNoButtonsDrawn)
{
    control();
    forget();
    env->drawAll();
    EXPECT_TRUE(skin->of("tab").empty());
    EXPECT_TRUE(skin->of("tab+active").empty());
    EXPECT_EQ(skin->of("tabbody").size(), 1u);
    ASSERT_FALSE(driver->Rects.empty());
    // The first fill covers the whole control in the highlight colour; later fills lie on top of
    // it.
    EXPECT_EQ(driver->Rects[0].rect, R(10, 10, 310, 210));
    EXPECT_EQ(driver->Rects[0].ul, skin->getColor(EGDC_3D_HIGHLIGHT));
}

TEST_F(TabControlTest, ActiveTabIsDrawnLastAndWidened)
{
    CGUITabControl* c = control();
    c->addTab(L"One");
    c->addTab(L"Two");
    c->setActiveTab(1);
    forget();
    env->drawAll();
    ASSERT_EQ(skin->of("tab").size(), 1u);
    EXPECT_EQ(skin->of("tab")[0].rect, R(12, 12, 62, 44));
    ASSERT_EQ(skin->of("tab+active").size(), 1u);
    // The plain button would span 62 to 112; when active it gains 2 pixels on either side and
    // starts 2 higher, overlapping its neighbour.
    EXPECT_EQ(skin->of("tab+active")[0].rect, R(60, 10, 114, 44));
}

} // namespace
