// The spin box: stepping by its buttons, the range check on Enter, number
// formatting and parsing, and its attributes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CAttributes.h"
#include "CGUISpinBox.h"
#include "GUIWidgetHelpers.h"
#include "GuiWidgetTest.h"
#include "IGUIButton.h"
#include "IGUIEditBox.h"

using namespace guitest;

namespace
{

// Drives a spin box with posted clicks and keys, then compares its text, its value and the event
// codes noted from it. The helpers make a box of 100 by 20 pixels inside the parent, click the
// middle of a button and replace the text as a user would. Noted codes pile up until forget() is
// called, so a test calls it just before the step whose events it counts. The number is read back
// from the text, so digits lost in one rewrite are gone for the next.
struct SpinBoxTest : public WidgetTest
{
    CGUISpinBox* spin(const wchar_t* text = L"")
    {
        return static_cast<CGUISpinBox*>(env->addSpinBox(text, R(100, 100, 200, 120), parent));
    }
    //! Clicks the middle of the element.
    void clickOn(IGUIElement* e)
    {
        const R& r = e->getAbsolutePosition();
        click((r.UpperLeftCorner.X + r.LowerRightCorner.X) / 2, (r.UpperLeftCorner.Y + r.LowerRightCorner.Y) / 2);
    }
    // Focus has to come first, because posted keys go to the focused element. Select-all and
    // delete then remove the old text, so the characters typed afterwards make up the whole new
    // text.
    void typeInto(CGUISpinBox* s, const wchar_t* text)
    {
        env->setFocus(s->getEditBox());
        post(key(GUI_KEY_A, false, true));
        post(key(GUI_KEY_DELETE));
        for (; *text; ++text)
            post(typed(*text));
    }
};

TEST_F(SpinBoxTest, ButtonsStepTheValueAndNotifyTheParent)
{
    CGUISpinBox* s = spin();
    const s32 bw = skin->getSize(EGDS_SCROLL_BAR_SIZE);
    const std::vector<IGUIElement*> children = childrenOf(s);
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], s->getDownButton());
    EXPECT_EQ(children[1], s->getUpButton());
    EXPECT_EQ(children[2], s->getEditBox());
    EXPECT_EQ(s->getDownButton()->getRelativePosition(), R(100 - bw, 11, 100, 20));
    EXPECT_EQ(s->getUpButton()->getRelativePosition(), R(100 - bw, 0, 100, 10));
    EXPECT_EQ(s->getEditBox()->getRelativePosition(), R(0, 0, 100 - bw - 1, 20));
    EXPECT_TRUE(s->getEditBox()->isSubElement());
    EXPECT_FALSE(s->getUpButton()->isTabStop());

    forget();
    clickOn(s->getUpButton());
    // The empty text counts as 0, and one default step of 1 is added and written with six
    // decimals.
    EXPECT_STREQ(s->getText(), L"1.000000");
    EXPECT_EQ(codesFrom(s), std::vector<s32>{EGET_SPINBOX_CHANGED});
    s->setStepSize(0.5f);
    clickOn(s->getDownButton());
    clickOn(s->getDownButton());
    EXPECT_STREQ(s->getText(), L"0.000000");
    // The log was not emptied after the first click, so its one code and the two from the down
    // button add up to 3.
    EXPECT_EQ(codesFrom(s).size(), 3u);
}

TEST_F(SpinBoxTest, EnterChecksTheRangeAndButtonsClampTheSum)
{
    CGUISpinBox* s = spin(L"5");
    s->setRange(0.f, 10.f);
    // Typing alone is not checked against the range: 15 stays in the box above the maximum of 10
    // until Enter is pressed.
    typeInto(s, L"15");
    EXPECT_STREQ(s->getText(), L"15");
    forget();
    post(key(GUI_KEY_RETURN));
    EXPECT_STREQ(s->getText(), L"10.000000");
    EXPECT_EQ(codesFrom(s), std::vector<s32>{EGET_SPINBOX_CHANGED});
    forget();
    // 10 + 1 gives 11, which is cut back to 10. The event is sent even though the text ends up the
    // same.
    clickOn(s->getUpButton());
    EXPECT_STREQ(s->getText(), L"10.000000");
    EXPECT_EQ(codesFrom(s), std::vector<s32>{EGET_SPINBOX_CHANGED});

    // Not a number reads as 0, which lies in the range: the text stays.
    typeInto(s, L"abc");
    forget();
    post(key(GUI_KEY_RETURN));
    EXPECT_STREQ(s->getText(), L"abc");
    EXPECT_EQ(codesFrom(s), std::vector<s32>{EGET_SPINBOX_CHANGED});

    // A disabled spin box passes the button's click on untouched.
    s->setEnabled(false);
    forget();
    // The click event goes straight to the spin box, so the result does not depend on how the
    // button itself treats a click.
    s->OnEvent(guiEvent(EGET_BUTTON_CLICKED, s->getUpButton()));
    EXPECT_STREQ(s->getText(), L"abc");
}

TEST_F(SpinBoxTest, TextsReadAsNumbers)
{
    CGUISpinBox* s = spin();
    struct Case
    {
        const wchar_t* text;
        f32 value;
    };
    // An exponent counts only after a decimal point: "2.5e1" is 25, but "1e5" stops at the 1. A
    // leading blank or plus sign ends the reading at once and gives 0. 4294967297 is one more than
    // 32 bits can hold, so reading it through such an integer would give 1.
    const std::vector<Case> cases = {
        {L"", 0.f},
        {L"2.5e1", 25.f},
        {L"1e5", 1.f},
        {L"-.5", -0.5f},
        {L"12abc", 12.f},
        {L" 3", 0.f},
        {L"+3", 0.f},
        {L"1.5e-1", 0.15f},
        {L"4294967297", 4294967297.f},
        {L"123456789.123456789", 123456789.f},
        {L"0.12345678901234567890", 0.12345678901234f},
    };
    for (const Case& c : cases) {
        // The text is set on the edit box, because setText() of the spin box would rewrite it in
        // the number format first.
        s->getEditBox()->setText(c.text);
        EXPECT_FLOAT_EQ(s->getValue(), c.value) << std::wstring(c.text).size();
    }
    // Beyond the float range: an infinity, never an undefined conversion.
    for (const wchar_t* huge : {L"1.0e99", L"99999999999999999999999999999999999999999999999999", L"-1.5e1000"}) {
        s->getEditBox()->setText(huge);
        // Either sign of infinity passes, which the negative third text needs.
        EXPECT_TRUE(std::isinf(s->getValue())) << std::wstring(huge).size();
    }
}

TEST_F(SpinBoxTest, DecimalPlacesRewriteTheText)
{
    CGUISpinBox* s = spin();
    s->getEditBox()->setText(L"3.14159");
    s->setDecimalPlaces(2);
    EXPECT_STREQ(s->getText(), L"3.14");
    s->setDecimalPlaces(0);
    EXPECT_STREQ(s->getText(), L"3");
    // Negative counts all become -1, the default format with six decimals. The value comes from
    // the text "3", so the digits of 3.14159 do not return.
    s->setDecimalPlaces(-7);
    EXPECT_EQ(s->getDecimalPlaces(), -1);
    EXPECT_STREQ(s->getText(), L"3.000000");
    s->setDecimalPlaces(1000000);
    EXPECT_EQ(s->getValueFormat(), core::stringw(L"%.32f"));
    // The count is cut to 32, so the text is "3", the point and 32 decimals: 34 characters.
    EXPECT_EQ(std::wstring(s->getText()).size(), 34u);
    s->setText(L"7");
    EXPECT_EQ(std::wstring(s->getText()).substr(0, 4), L"7.00");
}

TEST_F(SpinBoxTest, AClampThatCannotSettleEndsAfterOneRewrite)
{
    CGUISpinBox* s = spin(L"5");
    // A minimum above the maximum: every value lies outside.
    s->setRange(10.f, 0.f);
    // 5 is below the minimum of 10 and becomes 10. That is above the maximum of 0, yet no second
    // correction follows, or the two bounds would chase each other for ever.
    EXPECT_STREQ(s->getText(), L"10.000000");
    s->setValue(3.f);
    EXPECT_STREQ(s->getText(), L"10.000000");
    // A bound the format cannot write reads back outside the range.
    s->setRange(0.25f, 0.75f);
    s->setDecimalPlaces(0);
    s->setValue(0.f);
    // Without decimals 0.25 is written as "0" and 0.75 as "1", both outside the range. Either is
    // accepted; what matters is that the call returns.
    EXPECT_TRUE(std::wstring(s->getText()) == L"0" || std::wstring(s->getText()) == L"1");
}

TEST_F(SpinBoxTest, WithoutASpriteBankTheButtonsCarrySigns)
{
    // The bank has to go before the spin box is made, so that it is already absent when the
    // buttons are set up.
    skin->setSpriteBank(nullptr);
    CGUISpinBox* s = spin();
    EXPECT_STREQ(s->getUpButton()->getText(), L"+");
    EXPECT_STREQ(s->getDownButton()->getText(), L"-");
}

TEST_F(SpinBoxTest, AttributesRoundTrip)
{
    CGUISpinBox* a = spin(L"4");
    a->setRange(-2.f, 8.f);
    a->setStepSize(0.25f);
    a->setDecimalPlaces(3);
    io::CAttributes written;
    a->serializeAttributes(&written);
    EXPECT_EQ(written.getAttributeAsStringW("Caption"), core::stringw(L"4.000"));

    CGUISpinBox* b = spin();
    b->deserializeAttributes(&written);
    EXPECT_FLOAT_EQ(b->getMin(), -2.f);
    EXPECT_FLOAT_EQ(b->getMax(), 8.f);
    EXPECT_FLOAT_EQ(b->getStepSize(), 0.25f);
    EXPECT_STREQ(b->getText(), L"4.000");
    io::CAttributes reread;
    b->serializeAttributes(&reread);
    // Values are compared by index, so both boxes must write their attributes in the same order.
    for (s32 i = 0; i < written.getAttributeCount(); ++i)
        EXPECT_EQ(reread.getAttributeAsString(i), written.getAttributeAsString(i)) << written.getAttributeName(i);
}

} // namespace
