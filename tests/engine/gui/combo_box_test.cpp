// The combo box: items and selection, the drop-down list opened and closed
// by pointer, keys and focus, its events, drawing and attributes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CAttributes.h"
#include "CGUIComboBox.h"
#include "CGUIListBox.h"
#include "GUIWidgetHelpers.h"
#include "GuiWidgetTest.h"
#include "IGUIButton.h"
#include "IGUIStaticText.h"

using namespace guitest;

namespace
{

// The helpers build a combo box with given items, count its changed notices and click a row of its
// open list. The list box exists just while the menu is open: opening creates it as a child and
// gives it the focus, and closing removes it, so getListBox() returns null again. Picks, keys and
// the wheel all end in a new selection, which the parent learns from a notice in log.
struct ComboBoxTest : public WidgetTest
{
    //! At (50, 50) to (150, 70) in the parent, with the given items.
    CGUIComboBox* combo(std::vector<const wchar_t*> items = {})
    {
        // The environment returns the interface; the tests need the concrete class to reach the
        // list box, the button and openCloseMenu().
        CGUIComboBox* c = static_cast<CGUIComboBox*>(env->addComboBox(R(50, 50, 150, 70), parent));
        for (const wchar_t* item : items)
            c->addItem(item);
        return c;
    }
    //! The combo box changed notices the parent received from it.
    s32 changes(const CGUIComboBox* c) const
    {
        const std::vector<s32> codes = codesFrom(c);
        return static_cast<s32>(std::count(codes.begin(), codes.end(), EGET_COMBO_BOX_CHANGED));
    }
    //! Clicks row k of the open list (rows are 12 pixels: 8 + 4).
    void clickRow(CGUIComboBox* c, s32 k)
    {
        // The list must be open, as the pointer is used unchecked. For k = 2 the click lands 1 +
        // 24 + 5 = 30 pixels below the top, inside the row that covers 25 to 36.
        const R& r = c->getListBox()->getAbsolutePosition();
        click(r.UpperLeftCorner.X + 10, r.UpperLeftCorner.Y + 1 + 12 * k + 5);
    }
};

TEST_F(ComboBoxTest, ItemsAndSelectionShowInTheText)
{
    CGUIComboBox* c = combo();
    EXPECT_EQ(c->getSelected(), -1);
    // With nothing selected the text is null, while the visible text element shows an empty
    // string, as the end of this test checks.
    EXPECT_EQ(c->getText(), nullptr);
    EXPECT_EQ(c->addItem(L"a"), 0u);
    // The first item added to an empty box becomes the selection; later ones leave it alone.
    EXPECT_EQ(c->getSelected(), 0);
    EXPECT_STREQ(c->getSelectionText()->getText(), L"a");
    c->addItem(nullptr);
    c->addItem(L"c");
    EXPECT_EQ(c->getSelected(), 0);
    // A null text is stored as an empty item, so an existing item can be told from an index past
    // the end, which gives null.
    EXPECT_STREQ(c->getItem(1), L"");
    EXPECT_EQ(c->getItem(3), nullptr);

    for (s32 bad : {-2, 3, 1000})
        c->setSelected(bad);
    EXPECT_EQ(c->getSelected(), 0);
    // Unlike -2 above, -1 is accepted and clears the selection.
    c->setSelected(-1);
    EXPECT_STREQ(c->getSelectionText()->getText(), L"");
    EXPECT_EQ(c->getText(), nullptr);
}

TEST_F(ComboBoxTest, RemovingItemsKeepsTheSelectionOnAnItem)
{
    CGUIComboBox* c = combo({L"a", L"b", L"c"});
    c->setSelected(2);
    c->removeItem(0);
    // The index stays and the text follows the item it names now.
    EXPECT_EQ(c->getSelected(), 1);
    // Two items remain, so 1 is the last index, and it names "c".
    EXPECT_STREQ(c->getText(), L"c");
    EXPECT_STREQ(c->getSelectionText()->getText(), L"c");
    c->setSelected(1);
    c->removeItem(0);
    // Past the end: back onto the last item.
    EXPECT_EQ(c->getSelected(), 0);
    EXPECT_STREQ(c->getSelectionText()->getText(), L"c");
    c->removeItem(0);
    EXPECT_EQ(c->getSelected(), -1);
    EXPECT_STREQ(c->getSelectionText()->getText(), L"");
    // The box is empty here, so this index names nothing and the call has no effect.
    c->removeItem(7);
    c->addItem(L"x");
    c->clear();
    EXPECT_EQ(c->getItemCount(), 0u);
    EXPECT_EQ(c->getSelected(), -1);
}

TEST_F(ComboBoxTest, TheListHasOneToFiveRowsBelowTheBox)
{
    struct Case
    {
        u32 items;
        s32 height;
    };
    // Rows are 12 pixels high. No items still give one row, three give 3 * 12 = 36, and eight are
    // held to five, 5 * 12 = 60.
    for (const Case& k : std::vector<Case>{{0, 12}, {3, 36}, {8, 60}}) {
        CGUIComboBox* c = combo();
        for (u32 i = 0; i < k.items; ++i)
            c->addItem(L"i");
        c->openCloseMenu();
        ASSERT_NE(c->getListBox(), nullptr);
        EXPECT_EQ(c->getListBox()->getRelativePosition(), R(0, 20, 100, 20 + k.height)) << k.items;
        // The list hangs below the combo box, outside its 20 pixels of height, so clipping to the
        // parent would hide it.
        EXPECT_TRUE(c->getListBox()->isNotClipped());
        EXPECT_TRUE(env->hasFocus(c->getListBox()));
        EXPECT_EQ(c->getListBox()->getItemCount(), k.items);
        // The same call closes the open list and hands the focus back to the combo box.
        c->openCloseMenu();
        EXPECT_EQ(c->getListBox(), nullptr);
        EXPECT_TRUE(env->hasFocus(c));
        c->remove();
    }
}

TEST_F(ComboBoxTest, PickingInTheOpenListSelectsClosesAndNotifiesOnce)
{
    CGUIComboBox* c = combo({L"a", L"b", L"c", L"d"});
    click(100, 60);
    ASSERT_NE(c->getListBox(), nullptr);
    EXPECT_EQ(c->getListBox()->getSelected(), 0);
    // Opening the list moved the focus about; clearing the log leaves just what the pick causes.
    forget();
    clickRow(c, 2);
    EXPECT_EQ(c->getListBox(), nullptr);
    EXPECT_EQ(c->getSelected(), 2);
    EXPECT_STREQ(c->getText(), L"c");
    EXPECT_EQ(changes(c), 1);
    // Draws the whole tree once more with the list already removed.
    env->drawAll();

    // The button opens it as well; the selected item again notifies too.
    click(140, 60);
    ASSERT_NE(c->getListBox(), nullptr);
    forget();
    clickRow(c, 2);
    EXPECT_EQ(c->getListBox(), nullptr);
    EXPECT_EQ(changes(c), 1);
}

TEST_F(ComboBoxTest, FocusLeavingForAnotherElementClosesTheList)
{
    CGUIComboBox* c = combo({L"a", L"b"});
    IGUIElement* other = addElement("other", env, parent, R(300, 200, 400, 300));
    c->openCloseMenu();
    // The point lies in the other element, which takes the focus. Closing the list for this reason
    // must not pull the focus back to the combo box.
    click(350, 250);
    EXPECT_EQ(c->getListBox(), nullptr);
    EXPECT_TRUE(env->hasFocus(other));
    // Escape closes an open list as well.
    c->openCloseMenu();
    // The open list has the focus, so the key goes there and not to the combo box directly.
    EXPECT_TRUE(post(key(GUI_KEY_ESCAPE)));
    EXPECT_EQ(c->getListBox(), nullptr);
}

TEST_F(ComboBoxTest, KeysMoveTheSelectionWithinTheItems)
{
    // A start of -1 means nothing selected. notified asks for exactly one notice, and absorbed is
    // the answer post() must give.
    struct Case
    {
        const char* name;
        s32 start;
        s32 code;
        s32 selected;
        bool notified;
        bool absorbed;
    };
    // With four items the indices run from 0 to 3. A key that cannot move further is still
    // absorbed but sends nothing. The letter picks the item "a" and notifies, yet is not absorbed.
    const std::vector<Case> cases = {
        {"up at the first", 0, GUI_KEY_UP, 0, false, true},
        {"down at the last", 3, GUI_KEY_DOWN, 3, false, true},
        {"down", 1, GUI_KEY_DOWN, 2, true, true},
        {"page down", 0, GUI_KEY_NEXT, 3, true, true},
        {"home", 2, GUI_KEY_HOME, 0, true, true},
        {"a letter with nothing selected", -1, GUI_KEY_A, 0, true, false},
    };
    for (const Case& k : cases) {
        CGUIComboBox* c = combo({L"a", L"b", L"c", L"d"});
        c->setSelected(k.start);
        // Taking the focus sends a notice of its own, so this comes before forget(); otherwise the
        // count below would be off by one.
        env->setFocus(c);
        forget();
        EXPECT_EQ(post(key(k.code)), k.absorbed) << k.name;
        EXPECT_EQ(c->getSelected(), k.selected) << k.name;
        EXPECT_EQ(codesFrom(c).size(), k.notified ? 1u : 0u) << k.name;
        c->remove();
    }
}

TEST_F(ComboBoxTest, EnterShowsTheButtonPressedAndOpensOnRelease)
{
    CGUIComboBox* c = combo({L"a"});
    env->setFocus(c);
    EXPECT_TRUE(post(key(GUI_KEY_RETURN)));
    EXPECT_TRUE(c->getButton()->isPressed());
    EXPECT_EQ(c->getListBox(), nullptr);
    // Until this release the key press has just changed how the button looks. The release opens
    // the list and lifts the button again.
    EXPECT_TRUE(c->OnEvent(keyUp(GUI_KEY_RETURN)));
    EXPECT_NE(c->getListBox(), nullptr);
    EXPECT_FALSE(c->getButton()->isPressed());
}

TEST_F(ComboBoxTest, TheWheelStepsAndStillReachesTheParent)
{
    CGUIComboBox* c = combo({L"a", L"b", L"c", L"d"});
    c->setSelected(2);
    forget();
    // A negative step moves down the list, from 2 to 3. At index 0 a positive step has nowhere to
    // go, so no notice is sent.
    c->OnEvent(wheel(60, 60, -1.f));
    EXPECT_EQ(c->getSelected(), 3);
    EXPECT_EQ(codesFrom(c), std::vector<s32>{EGET_COMBO_BOX_CHANGED});
    c->setSelected(0);
    forget();
    c->OnEvent(wheel(60, 60, 1.f));
    EXPECT_EQ(c->getSelected(), 0);
    EXPECT_TRUE(codesFrom(c).empty());
    ASSERT_FALSE(log.empty());
    // The wheel event itself is the last entry, so it is passed on whether or not the selection
    // moved.
    EXPECT_EQ(log.back().event.EventType, EET_MOUSE_INPUT_EVENT);
}

TEST_F(ComboBoxTest, DrawingHighlightsTheTextWhileTheFocusIsInside)
{
    CGUIComboBox* c = combo({L"a"});
    forget();
    c->draw();
    ASSERT_FALSE(skin->of("sunken").empty());
    EXPECT_EQ(skin->of("sunken")[0].rect, R(50, 50, 150, 70));
    EXPECT_EQ(skin->of("sunken")[0].color, skin->getColor(EGDC_3D_HIGHLIGHT));
    env->setFocus(c);
    // The text colour is set while drawing, so each change of focus needs a draw before the colour
    // can be checked.
    c->draw();
    EXPECT_EQ(c->getSelectionText()->getOverrideColor(), skin->getColor(EGDC_HIGHLIGHT_TEXT));
    env->setFocus(parent);
    c->draw();
    EXPECT_EQ(c->getSelectionText()->getOverrideColor(), skin->getColor(EGDC_BUTTON_TEXT));
}

TEST_F(ComboBoxTest, AttributesRoundTripAndBoundTheItemCount)
{
    CGUIComboBox* a = combo({L"a", L"b", L"c"});
    a->setSelected(1);
    io::CAttributes written;
    a->serializeAttributes(&written);
    EXPECT_EQ(written.getAttributeAsInt("ItemCount"), 3);
    // Item keys count from zero, so "Item2Text" is the third item.
    EXPECT_EQ(written.getAttributeAsStringW("Item2Text"), core::stringw(L"c"));
    EXPECT_EQ(written.getAttributeAsInt("Selected"), 1);
    EXPECT_EQ(written.getAttributeAsStringW("Caption"), core::stringw(L"b"));

    // Starts with an item of its own to show that reading replaces the items instead of adding to
    // them.
    CGUIComboBox* b = combo({L"z"});
    b->deserializeAttributes(&written);
    EXPECT_EQ(b->getItemCount(), 3u);
    EXPECT_EQ(b->getSelected(), 1);
    EXPECT_STREQ(b->getItem(2), L"c");

    io::CAttributes hostile;
    hostile.addInt("ItemCount", 50000000);
    hostile.addInt("Selected", 7);
    b->deserializeAttributes(&hostile);
    // The set has two entries in all, so it cannot describe more than two items, whatever
    // "ItemCount" says.
    EXPECT_LE(b->getItemCount(), 2u);
    // Index 7 names no item, so the selection ends on the first one.
    EXPECT_EQ(b->getSelected(), 0);
}

} // namespace
