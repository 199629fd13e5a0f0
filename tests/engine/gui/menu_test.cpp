// The context menu and the menu bar: layout by the menu font, highlighting,
// choices and where they are reported, sub-menus, the menu leaving the tree
// with the focus, index checks and attributes.
#include <gtest/gtest.h>

#include "CAttributes.h"
#include "CGUIContextMenu.h"
#include "CGUIMenu.h"
#include "GuiWidgetTest.h"

using namespace guitest;

namespace
{

//! The test font with other glyph metrics, for the menu font slot.
class SizedFont : public CharFont
{
public:
    // Both metrics are fixed per glyph, so a test can work out each width as length times W:
    // "Open" measures 40 by 12 with SizedFont(10, 12).
    SizedFont(s32 w, s32 h) : W(w), H(h) {}
    core::dimension2d<s32> getDimension(const wchar_t* text) const override
    {
        // The height does not depend on the text, so an empty string measures 0 by H.
        return core::dimension2d<s32>(W * static_cast<s32>(std::wstring(text).size()), H);
    }
    // Open to change after construction: MenuBarTest rewrites both before it makes its first bar.
    s32 W, H;
};

class MenuTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // The font has to be in the skin before a menu gets items, because the layout measures
        // their texts with it.
        menuFont = new (EMH_DEFAULT) SizedFont(10, 12);
        skin->setFont(menuFont, EGDF_MENU);
    }
    void TearDown() override
    {
        // The base tears down first, so the font is still alive while the elements and the skin
        // go; only then does the fixture give up its own reference.
        WidgetTest::TearDown();
        menuFont->drop();
    }
    CGUIContextMenu* popUp(s32 x = 50, s32 y = 40)
    {
        // The 10 by 10 rectangle only fixes the upper left corner, since the menu sizes itself.
        // The cast gives the tests getItems() and sendClick() of the concrete class.
        return static_cast<CGUIContextMenu*>(env->addContextMenu(R(x, y, x + 10, y + 10), parent, 7));
    }
    bool isChild(const IGUIElement* of, const IGUIElement* e) const
    {
        // Compares addresses without reading through e, so it may be asked about a menu that has
        // already left the tree.
        for (IGUIElement* c : of->getChildren())
            if (c == e)
                return true;
        return false;
    }

    SizedFont* menuFont = nullptr;
};

TEST_F(MenuTest, LayoutStacksItemsByTextHeightAndWidensForLongTexts)
{
    CGUIContextMenu* m = popUp();
    EXPECT_EQ(m->getAbsolutePosition(), R(50, 40, 150, 50)) << "an empty menu is 100 by 10";
    EXPECT_EQ(m->getSelectedItem(), -1);

    m->addItem(L"Open", 1);
    m->addItem(L"Close", 2);
    m->addSeparator();
    ASSERT_EQ(m->getItemCount(), 3u);
    // The first item starts 3 pixels below the top and each text line adds the font's 12, giving
    // 3, 15 and 27.
    EXPECT_EQ(m->getItems()[0].Offset, 3);
    EXPECT_EQ(m->getItems()[1].Offset, 15);
    EXPECT_EQ(m->getItems()[2].Offset, 27);
    // The width stays at 100 because the longest text, "Close", needs only 50 + 40 = 90.
    EXPECT_EQ(m->getAbsolutePosition(), R(50, 40, 150, 82)) << "3 + 12 + 12 + 10 + 5";

    // A changed text lays the menu out again at once; no recalculateSize() call is needed here.
    m->setItemText(1, L"Seventy");
    EXPECT_EQ(m->getAbsolutePosition().getWidth(), 110) << "70 pixels of text plus 40";
    EXPECT_TRUE(m->isNotClipped());
    EXPECT_EQ(env->getFocus(), m);
}

TEST_F(MenuTest, ReleaseOnAnItemReportsItAndTheMenuLeaves)
{
    CGUIContextMenu* m = popUp();
    m->addItem(L"Open", 11);
    m->addItem(L"Close", 22);
    // The choice takes the menu out of its parent, which gives up a reference. This extra one
    // keeps m readable for the checks after the release.
    m->grab();

    // The second item covers the offsets 15 to 27, so 16 is just inside it.
    post(mouse(EMIE_MOUSE_MOVED, 80, 40 + 16));
    EXPECT_EQ(m->getSelectedItem(), 1);
    post(mouse(EMIE_LMOUSE_LEFT_UP, 80, 40 + 16));

    // The focus notice of its creation climbs too; the removal is silent.
    EXPECT_EQ(codesFrom(m), (std::vector<s32>{EGET_ELEMENT_FOCUSED, EGET_MENU_ITEM_SELECTED}));
    // The highlight outlives the removal, so a receiver can still ask the menu which item was
    // chosen.
    EXPECT_EQ(m->getItemCommandId(static_cast<u32>(m->getSelectedItem())), 22);
    EXPECT_FALSE(isChild(parent, m));
    EXPECT_EQ(env->getFocus(), nullptr);
    m->drop();
}

TEST_F(MenuTest, ReleaseOnWhatCannotBeChosenLeavesTheMenuOpen)
{
    // The three items each refuse a choice for a different reason: disabled, a separator, and one
    // that only opens a sub-menu.
    CGUIContextMenu* m = popUp();
    m->addItem(L"Off", 1, false);
    m->addSeparator();
    m->addItem(L"More", 3, true, true);
    const s32 top = m->getAbsolutePosition().UpperLeftCorner.Y;
    // The offsets are 3, 15 and 25, as the disabled item and the separator start a text line apart
    // and the separator is 10 high; one pixel further down is inside each item.
    for (s32 offset : {m->getItems()[0].Offset, m->getItems()[1].Offset, m->getItems()[2].Offset}) {
        post(mouse(EMIE_MOUSE_MOVED, 60, top + offset + 1));
        post(mouse(EMIE_LMOUSE_LEFT_UP, 60, top + offset + 1));
        EXPECT_TRUE(isChild(parent, m)) << offset;
        EXPECT_EQ(env->getFocus(), m);
    }
    EXPECT_EQ(codesFrom(m), std::vector<s32>{EGET_ELEMENT_FOCUSED});

    // The top margin highlights nothing, but the open sub-menu keeps its item.
    post(mouse(EMIE_MOUSE_MOVED, 60, top + 1));
    // The third item opened its sub-menu in the last round of the loop, and that is what holds the
    // highlight and keeps the release from closing the menu.
    EXPECT_EQ(m->getSelectedItem(), 2);
    post(mouse(EMIE_LMOUSE_LEFT_UP, 60, top + 1));
    EXPECT_TRUE(isChild(parent, m));
}

TEST_F(MenuTest, ReleaseOnTheMarginClosesAMenuWithoutOpenSubMenu)
{
    CGUIContextMenu* m = popUp();
    m->addItem(L"Open", 1);
    // 41 is one pixel below the menu's top and above the first item at offset 3, so nothing is
    // highlighted and the release counts as a dismissal without a choice.
    post(mouse(EMIE_MOUSE_MOVED, 60, 41));
    post(mouse(EMIE_LMOUSE_LEFT_UP, 60, 41));
    EXPECT_FALSE(isChild(parent, m));
    EXPECT_EQ(codesFrom(m), std::vector<s32>{EGET_ELEMENT_FOCUSED});
}

TEST_F(MenuTest, SubMenuOpensBesideItsItemAndItsChoiceClimbsToTheParent)
{
    CGUIContextMenu* m = popUp();
    m->addItem(L"File", 1, true, true);
    // The fourth argument of addItem() makes the sub-menu along with the item, and it carries the
    // item's command id, 1, as its own ID.
    CGUIContextMenu* sub = static_cast<CGUIContextMenu*>(m->getSubMenu(0));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->getID(), 1);
    EXPECT_FALSE(sub->isVisible());
    sub->addItem(L"New", 5);
    sub->addItem(L"Quit", 6);
    // Lays the menu out again from the parent's side, which puts the sub-menu beside its item.
    m->recalculateSize();
    // The menu is 100 wide, so 95 leaves the 5 pixels of overlap, and 3 is the offset of the first
    // item.
    EXPECT_EQ(sub->getAbsolutePosition().UpperLeftCorner, P(50 + 95, 40 + 3)) << "overlaps by 5 at its item";

    post(mouse(EMIE_MOUSE_MOVED, 60, 44));
    EXPECT_TRUE(sub->isVisible());
    EXPECT_TRUE(m->hasOpenSubMenu());
    // A press on the sub-menu does not take the focus from the menu.
    post(mouse(EMIE_LMOUSE_PRESSED_DOWN, 160, 43 + 16));
    EXPECT_EQ(env->getFocus(), m);
    // x = 160 is right of the menu's edge at 150 and so over the sub-menu alone. Its top is 43,
    // and 16 below that lies in "Quit". The menu's own highlight must stay on "File", or the
    // sub-menu would close under the pointer.
    post(mouse(EMIE_MOUSE_MOVED, 160, 43 + 16));
    EXPECT_EQ(sub->getSelectedItem(), 1);
    EXPECT_EQ(m->getSelectedItem(), 0);
    // The choice closes the whole chain, so the top menu is held for the checks that follow.
    m->grab();
    post(mouse(EMIE_LMOUSE_LEFT_UP, 160, 43 + 16));
    // The event names the sub-menu as its caller, not the menu it climbed through, so a receiver
    // reads the command id from the sub-menu.
    EXPECT_EQ(codesFrom(sub), std::vector<s32>{EGET_MENU_ITEM_SELECTED});
    EXPECT_FALSE(isChild(parent, m));
    m->drop();
}

TEST_F(MenuTest, ChoiceOfAMenuWithoutParentGoesToTheEventParent)
{
    // With no parent to hold it, the menu lives on the reference from new until the drop at the
    // end.
    CGUIContextMenu* m = new (EMH_DEFAULT) CGUIContextMenu(env, nullptr, 1, R(0, 0, 10, 10), false, true);
    m->addItem(L"Open", 1);
    // The item is highlighted before the click is sent, as a pointer move would do; y = 5 falls in
    // the item that covers 3 to 15.
    m->highlight(P(10, 5), true);
    EXPECT_EQ(m->sendClick(P(10, 5)), 1u) << "reported to nobody, still chosen";
    m->setEventParent(parent);
    EXPECT_EQ(m->sendClick(P(10, 5)), 1u);
    // Two clicks but one report: the first had no receiver and is not delivered later.
    EXPECT_EQ(codesFrom(m), std::vector<s32>{EGET_MENU_ITEM_SELECTED});
    m->drop();
}

TEST_F(MenuTest, IndicesOutOfRangeChangeNothingAndAnswerNone)
{
    CGUIContextMenu* m = popUp();
    m->addItem(L"A", 4, true, true, true);
    // 1 is the first index past the end, and 0xFFFFFFFF is what a selected index of -1 becomes
    // when it is cast to u32.
    for (u32 idx : {1u, 0xFFFFFFFFu, 1000000u}) {
        EXPECT_EQ(m->getItemText(idx), nullptr);
        EXPECT_FALSE(m->isItemEnabled(idx));
        EXPECT_FALSE(m->isItemChecked(idx));
        EXPECT_EQ(m->getItemCommandId(idx), -1);
        EXPECT_EQ(m->getSubMenu(idx), nullptr);
        m->setItemText(idx, L"x");
        m->setItemEnabled(idx, false);
        m->setItemChecked(idx, false);
        m->setItemCommandId(idx, 9);
        m->setSubMenu(idx, nullptr);
        m->removeItem(idx);
    }
    // The setters and removeItem() ran with bad indices above, so the one real item must still
    // have its text, check mark and command id.
    ASSERT_EQ(m->getItemCount(), 1u);
    EXPECT_STREQ(m->getItemText(0), L"A");
    EXPECT_TRUE(m->isItemChecked(0));
    EXPECT_EQ(m->getItemCommandId(0), 4);

    // A menu never opens into itself or into a menu that opens into it.
    CGUIContextMenu* sub = static_cast<CGUIContextMenu*>(m->getSubMenu(0));
    // Refused, as is each setSubMenu() below that would close a circle. Following the sub-menus of
    // a circle would never come to an end.
    m->setSubMenu(0, m);
    sub->addItem(L"B", 5, true, true);
    sub->setSubMenu(0, m);
    // Since the call before was refused, this is still the sub-menu that addItem() made.
    CGUIContextMenu* deepest = static_cast<CGUIContextMenu*>(sub->getSubMenu(0));
    deepest->addItem(L"C", 6);
    deepest->setSubMenu(0, sub);
    EXPECT_EQ(m->getSubMenu(0), sub);
    EXPECT_NE(sub->getSubMenu(0), m);
    EXPECT_EQ(deepest->getSubMenu(0), nullptr);

    // Null is a valid argument and detaches the sub-menu, unlike the refused calls above.
    m->setSubMenu(0, nullptr);
    EXPECT_EQ(m->getSubMenu(0), nullptr);
    m->addItem(nullptr);
    EXPECT_STREQ(m->getItemText(1), L"") << "a null text makes a separator";
}

TEST_F(MenuTest, HighlightedItemIsFilledAndMarkedInTheHighlightColours)
{
    CGUIContextMenu* m = popUp();
    m->addItem(L"Open", 1);
    m->addItem(L"Off", 2, false);
    post(mouse(EMIE_MOUSE_MOVED, 60, 44));
    // Clears what was recorded so far, so the lists below hold only the calls of this one
    // drawAll().
    forget();
    env->drawAll();
    const std::vector<SkinCall> fills = skin->of("rect");
    ASSERT_FALSE(fills.empty());
    // The fill is inset by 5 pixels on both sides of the menu's 50 to 150 and covers the item's 12
    // rows from 40 + 3.
    EXPECT_EQ(fills[0].rect, R(55, 43, 145, 55));
    EXPECT_EQ(fills[0].color, skin->getColor(EGDC_HIGHLIGHT));
    ASSERT_EQ(menuFont->Draws.size(), 2u);
    EXPECT_EQ(menuFont->Draws[0].color, skin->getColor(EGDC_HIGHLIGHT_TEXT));
    EXPECT_EQ(menuFont->Draws[0].position, R(70, 43, 150, 55)) << "20 pixels in from the menu's left";
    // The second item is disabled, and that picks its colour; only the first is under the pointer.
    EXPECT_EQ(menuFont->Draws[1].color, skin->getColor(EGDC_GRAY_TEXT));
    EXPECT_TRUE(menuFont->Draws[1].vcenter && !menuFont->Draws[1].hcenter);
    EXPECT_EQ(m->getSelectedItem(), 0);
}

TEST_F(MenuTest, AttributesRoundTripItemsAndCheckMarks)
{
    CGUIContextMenu* m = popUp(20, 30);
    m->addItem(L"One", 3, false, false, true);
    m->addSeparator();
    m->addItem(L"Two", 4, true, true);
    io::CAttributes* attrs = new (EMH_DEFAULT) io::CAttributes();
    m->serializeAttributes(attrs);
    // Only a menu that opens from an item of another menu writes this attribute;
    // LoadedSubMenuAttachesToItsParentItem covers that side.
    EXPECT_FALSE(attrs->existsAttribute("ParentItem"));

    // The rectangle is a dummy that the loaded position replaces. The parent holds the copy as
    // well, so the drop below gives back only the test's reference.
    CGUIContextMenu* copy = new (EMH_DEFAULT) CGUIContextMenu(env, parent, -1, R(0, 0, 1, 1), false, true);
    copy->deserializeAttributes(attrs);
    ASSERT_EQ(copy->getItemCount(), 3u);
    EXPECT_EQ(copy->getPosition(), P(20, 30));
    EXPECT_STREQ(copy->getItemText(0), L"One");
    EXPECT_TRUE(copy->isItemChecked(0));
    EXPECT_FALSE(copy->isItemEnabled(0));
    EXPECT_EQ(copy->getItemCommandId(0), 3);
    EXPECT_STREQ(copy->getItemText(1), L"");
    EXPECT_EQ(copy->getSubMenu(2), nullptr) << "sub-menus are saved as elements of their own";

    // A count far beyond what the set holds reads no more than the set has.
    attrs->setAttribute("ItemCount", 50000000);
    copy->deserializeAttributes(attrs);
    EXPECT_LE(copy->getItemCount(), static_cast<u32>(attrs->getAttributeCount()));
    copy->drop();
    attrs->drop();
}

TEST_F(MenuTest, LoadedSubMenuAttachesToItsParentItem)
{
    CGUIContextMenu* m = popUp();
    m->addItem(L"A", 1);
    m->addItem(L"B", 2, true, true);
    io::CAttributes* attrs = new (EMH_DEFAULT) io::CAttributes();
    static_cast<CGUIContextMenu*>(m->getSubMenu(1))->serializeAttributes(attrs);
    EXPECT_EQ(attrs->getAttributeAsInt("ParentItem"), 1);

    // Clears the slot, so that a sub-menu found there afterwards can only have come from loading.
    m->setSubMenu(1, nullptr);
    // It has to be a child of m, because the stored index 1 refers to an item of the parent menu.
    CGUIContextMenu* sub = new (EMH_DEFAULT) CGUIContextMenu(env, m, -1, R(0, 0, 1, 1), false, true);
    sub->deserializeAttributes(attrs);
    EXPECT_EQ(m->getSubMenu(1), sub);
    sub->drop();
    attrs->drop();
}

class MenuBarTest : public MenuTest
{
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // Changed before the first bar exists. An item is then 15 per character plus 20 wide, and
        // the bar is 10 + 5 = 15 high.
        menuFont->W = 15;
        menuFont->H = 10;
    }
    CGUIMenu* bar() { return static_cast<CGUIMenu*>(env->addMenu(parent, 3)); }
};

TEST_F(MenuBarTest, ItemsLieSideBySideAndTheBarSpansItsParent)
{
    CGUIMenu* b = bar();
    b->addItem(L"ab", 1, true, true);
    b->addSeparator();
    b->addItem(L"cde", 2, true, true);
    EXPECT_EQ(b->getAbsolutePosition(), R(0, 0, 480, 15));
    EXPECT_EQ(b->getItems()[0].Offset, 0);
    EXPECT_EQ(b->getItems()[0].Size.Width, 50);
    // A separator takes no width in a bar, so the third item starts at 50, right where the first
    // one ends.
    EXPECT_EQ(b->getItems()[1].Size, core::dimension2d<s32>(0, 15));
    EXPECT_EQ(b->getItems()[2].Offset, 50);
    EXPECT_EQ(b->getItems()[2].Size.Width, 65);
    // Unlike a context menu, the bar is clipped by its parent.
    EXPECT_FALSE(b->isNotClipped());

    // The bar follows its parent's width without a call on the bar itself.
    parent->setRelativePosition(R(0, 0, 300, 200));
    EXPECT_EQ(b->getAbsolutePosition().getWidth(), 300);
}

TEST_F(MenuBarTest, SubMenusHangBelowTheirItemsAndKeepTheirWidth)
{
    CGUIMenu* b = bar();
    b->addItem(L"ab", 1, true, true);
    b->addItem(L"cde", 2, true, true);
    IGUIContextMenu* sub = b->getSubMenu(1);
    sub->addItem(L"x", 10);
    const s32 width = sub->getAbsolutePosition().getWidth();
    // Repeated because a layout that added its margin to the previous width would make the
    // sub-menu grow a little each time.
    for (int i = 0; i < 3; ++i)
        b->recalculateSize();
    EXPECT_EQ(sub->getAbsolutePosition(), R(50, 15, 50 + width, 15 + sub->getAbsolutePosition().getHeight()));
}

TEST_F(MenuBarTest, PressOpensAndClosesSubMenusAndASubMenuChoiceEndsTheFocus)
{
    CGUIMenu* b = bar();
    b->addItem(L"ab", 1, true, true);
    b->addItem(L"cde", 2, true, true);
    IGUIContextMenu* sub = b->getSubMenu(1);
    sub->addItem(L"x", 10);

    // The second item covers 50 to 115, so x = 60 hits it.
    post(mouse(EMIE_LMOUSE_PRESSED_DOWN, 60, 5));
    EXPECT_EQ(env->getFocus(), b);
    EXPECT_TRUE(sub->isVisible());
    post(mouse(EMIE_LMOUSE_LEFT_UP, 60, 5));
    EXPECT_TRUE(sub->isVisible()) << "the bar ignores the release";

    post(mouse(EMIE_LMOUSE_PRESSED_DOWN, 60, 5));
    EXPECT_FALSE(sub->isVisible()) << "a second press closes";

    post(mouse(EMIE_LMOUSE_PRESSED_DOWN, 60, 5));
    ASSERT_TRUE(sub->isVisible());
    // The sub-menu hangs from y = 15 and its item starts 3 below that and is 10 high, so y = 20 is
    // inside. The press alone makes the choice here, without a release.
    post(mouse(EMIE_MOUSE_MOVED, 60, 15 + 5));
    post(mouse(EMIE_LMOUSE_PRESSED_DOWN, 60, 15 + 5));
    EXPECT_EQ(codesFrom(sub), std::vector<s32>{EGET_MENU_ITEM_SELECTED});
    EXPECT_EQ(env->getFocus(), nullptr);
    EXPECT_FALSE(sub->isVisible());
    EXPECT_EQ(b->getSelectedItem(), -1);
    EXPECT_TRUE(isChild(parent, b)) << "the bar stays";
}

TEST_F(MenuBarTest, MovesWithoutTheFocusHighlightNothing)
{
    CGUIMenu* b = bar();
    b->addItem(L"ab", 1);
    // The move is still reported as handled, although the bar does nothing with it.
    EXPECT_TRUE(b->OnEvent(mouse(EMIE_MOUSE_MOVED, 10, 5)));
    EXPECT_EQ(b->getSelectedItem(), -1);
}

} // namespace
