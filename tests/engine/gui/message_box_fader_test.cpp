// The message box (layout, answers by click and key, leaving with its modal
// screen, attributes) and the in-out fader.
#include "CAttributes.h"
#include "CGUIMessageBox.h"
#include "GuiWidgetTest.h"
#include "IGUIButton.h"
#include "IGUIInOutFader.h"
#include "IGUISkin.h"
#include "IGUIStaticText.h"

using namespace guitest;

namespace
{

struct MessageBoxTest : public WidgetTest
{
    void SetUp() override
    {
        WidgetTest::SetUp();
        // Set before a box is made, so the expected rectangles rest on these sizes and not on the
        // skin's defaults.
        skin->setSize(EGDS_MESSAGE_BOX_WIDTH, 300);
        skin->setSize(EGDS_MESSAGE_BOX_HEIGHT, 150);
    }
    CGUIMessageBox* box(s32 flags, bool modal = false, const wchar_t* text = L"Save the game?")
    {
        return static_cast<CGUIMessageBox*>(env->addMessageBox(L"Question", text, modal, flags, parent, 2));
    }
    //! The answers the parent received from the box.
    std::vector<s32> answers(IGUIElement* b) const
    {
        std::vector<s32> out;
        // The parent also logs focus and button notices. The range test relies on the four answers
        // having neighbouring codes from YES to CANCEL.
        for (s32 c : codesFrom(b))
            if (c >= EGET_MESSAGEBOX_YES && c <= EGET_MESSAGEBOX_CANCEL)
                out.push_back(c);
        return out;
    }
};

TEST_F(MessageBoxTest, NoSkinNoBox)
{
    // The layout is built from the skin's sizes, so the environment answers null without one.
    env->setSkin(nullptr);
    EXPECT_EQ(env->addMessageBox(L"c", L"t"), nullptr);
}

TEST_F(MessageBoxTest, LaysOutTextAndYesNoRowAndFocusesTheFirstButton)
{
    // Button 80 x 30, title height 17, button distance 15; the message is
    // one line of 10 pixels in a 220-pixel wide text area.
    CGUIMessageBox* b = box(EMBF_YES | EMBF_NO);
    EXPECT_STREQ(b->getTypeName(), "messageBox");
    EXPECT_STREQ(b->getText(), L"Question");
    const s32 h = b->getStaticText()->getTextHeight();
    EXPECT_EQ(h, 10);
    // 300 less 40 on each side leaves the 220 pixels for the text, and 32 is the title height 17
    // plus the distance 15.
    EXPECT_EQ(b->getStaticText()->getRelativePosition(), R(40, 32, 260, 42));
    // The 75 are three distances of 15 and the button's 30, so the height is 102. The box is
    // centred in the 480 by 320 parent at x = 90 and y = 109.
    const s32 height = h + 75 + 17;
    EXPECT_EQ(b->getRelativePosition(), R(90, (320 - height) / 2, 390, (320 - height) / 2 + height));

    ASSERT_NE(b->getYesButton(), nullptr);
    ASSERT_NE(b->getNoButton(), nullptr);
    EXPECT_EQ(b->getOkayButton(), nullptr);
    // Each button counts with its distance, also the last one: (300 - 190) / 2 = 55. The row's top
    // is 32 + 10 + 15 = 57.
    const s32 left = (300 - 2 * (80 + 15)) / 2;
    EXPECT_EQ(b->getYesButton()->getRelativePosition(), R(left, 57, left + 80, 87));
    EXPECT_EQ(b->getNoButton()->getRelativePosition(), R(left + 95, 57, left + 175, 87));
    EXPECT_STREQ(b->getYesButton()->getText(), skin->getDefaultText(EGDT_MESSAGE_BOX_YES));
    EXPECT_EQ(env->getFocus(), b->getYesButton());
    // Only the close button of the window's three remains.
    EXPECT_EQ(b->getMinimizeButton()->getParent(), nullptr);
    EXPECT_EQ(b->getMaximizeButton()->getParent(), nullptr);
}

TEST_F(MessageBoxTest, ButtonClicksAnswerAndTheBoxLeaves)
{
    struct Case
    {
        s32 flags;
        IGUIButton* (CGUIMessageBox::*button)() const;
        s32 answer;
    };
    // The last row shows that the title bar's close button answers Cancel even in a box that has
    // no Cancel button.
    const Case cases[] = {{EMBF_OK, &CGUIMessageBox::getOkayButton, EGET_MESSAGEBOX_OK},
                          {EMBF_CANCEL, &CGUIMessageBox::getCancelButton, EGET_MESSAGEBOX_CANCEL},
                          {EMBF_YES, &CGUIMessageBox::getYesButton, EGET_MESSAGEBOX_YES},
                          {EMBF_NO, &CGUIMessageBox::getNoButton, EGET_MESSAGEBOX_NO},
                          {EMBF_OK, &CGUIMessageBox::getCloseButton, EGET_MESSAGEBOX_CANCEL}};
    for (const Case& c : cases) {
        CGUIMessageBox* b = box(c.flags);
        // The answer removes the box from its parent, so a reference is held until the checks are
        // done.
        b->grab();
        // Making the box already logged its focus notice, and the previous case left its own
        // events.
        log.clear();
        EXPECT_TRUE(b->OnEvent(guiEvent(EGET_BUTTON_CLICKED, (b->*c.button)())));
        EXPECT_EQ(answers(b), std::vector<s32>{c.answer});
        EXPECT_EQ(b->getParent(), nullptr);
        // The close notice of an ordinary window must not come along, or a receiver would hear of
        // one click twice.
        for (s32 code : codesFrom(b))
            EXPECT_NE(code, EGET_ELEMENT_CLOSED);
        b->drop();
    }
}

TEST_F(MessageBoxTest, YesKeyAnswersAndTheBoxLeavesWithItsModalScreen)
{
    CGUIMessageBox* b = box(EMBF_OK | EMBF_YES, true);
    IGUIElement* screen = b->getParent();
    ASSERT_EQ(screen->getType(), EGUIET_MODAL_SCREEN);
    ASSERT_EQ(screen->getParent(), parent);
    std::vector<s32> seen;
    // The answer climbs through the modal screen to the parent.
    post(key(K_Y));
    // The key down only pushes the button in; the answer waits for the key up.
    EXPECT_TRUE(b->getYesButton()->isPressed());
    post(keyUp(K_Y));
    // Searches the whole log by code instead of asking for the box's events, because nothing holds
    // the box after it has left.
    for (const Seen& s : log)
        if (s.event.EventType == EET_GUI_EVENT && s.event.GUIEvent.EventType == EGET_MESSAGEBOX_YES)
            seen.push_back(s.event.GUIEvent.EventType);
    EXPECT_EQ(seen, std::vector<s32>{EGET_MESSAGEBOX_YES});
    // The screen has to go with the box, or it would go on blocking the elements behind it.
    for (IGUIElement* e : parent->getChildren())
        EXPECT_NE(e->getType(), EGUIET_MODAL_SCREEN);
}

TEST_F(MessageBoxTest, TheReleasedKeyDecidesAndEscapeDisarms)
{
    // Enter pressed, Y released: Yes.
    CGUIMessageBox* b = box(EMBF_OK | EMBF_YES);
    b->grab();
    b->OnEvent(key(K_RETURN));
    EXPECT_TRUE(b->getOkayButton()->isPressed());
    // Yes was never pushed in, yet it answers: a pressed key only arms the box, and the key
    // released picks the button.
    b->OnEvent(keyUp(K_Y));
    EXPECT_EQ(answers(b), std::vector<s32>{EGET_MESSAGEBOX_YES});
    b->drop();

    // Enter, then Escape: disarmed; the release of Enter does nothing.
    log.clear();
    b = box(EMBF_OK | EMBF_CANCEL);
    b->OnEvent(key(K_RETURN));
    // With a button already armed, Escape only takes the press back and does not push Cancel in.
    b->OnEvent(key(K_ESCAPE));
    EXPECT_FALSE(b->getOkayButton()->isPressed());
    EXPECT_FALSE(b->getCancelButton()->isPressed());
    b->OnEvent(keyUp(K_RETURN));
    EXPECT_TRUE(answers(b).empty());
    // No answer was given, so the parent still owns this box and the test needs neither a grab nor
    // a drop.
    EXPECT_EQ(b->getParent(), parent);

    // Without a Cancel button Escape goes through the close button.
    log.clear();
    b = box(EMBF_OK);
    b->grab();
    b->OnEvent(key(K_ESCAPE));
    EXPECT_TRUE(b->getCloseButton()->isPressed());
    b->OnEvent(keyUp(K_ESCAPE));
    EXPECT_EQ(answers(b), std::vector<s32>{EGET_MESSAGEBOX_CANCEL});
    b->drop();
}

TEST_F(MessageBoxTest, AttributesDropAButtonAndLayTheRestOutAgain)
{
    CGUIMessageBox* b = box(EMBF_YES | EMBF_NO);
    io::CAttributes* attrs = new (EMH_DEFAULT) io::CAttributes();
    b->serializeAttributes(attrs);
    EXPECT_TRUE(attrs->getAttributeAsBool("YesButton"));
    EXPECT_FALSE(attrs->getAttributeAsBool("OkayButton"));
    EXPECT_EQ(attrs->getAttributeAsStringW("MessageText"), core::stringw(L"Save the game?"));
    // Only this one flag is changed, so the loaded set still asks for Yes.
    attrs->setAttribute("NoButton", false);
    b->deserializeAttributes(attrs);
    EXPECT_EQ(b->getNoButton(), nullptr);
    ASSERT_NE(b->getYesButton(), nullptr);
    // One button of 80 with its distance of 15 is centred alone: (300 - 95) / 2 = 102, rounded
    // down.
    const s32 left = (300 - (80 + 15)) / 2;
    EXPECT_EQ(b->getYesButton()->getRelativePosition().UpperLeftCorner.X, left);
    attrs->drop();
}

using FaderTest = WidgetTest;

//! The colour of the only fill the fader drew, or 0 when it drew nothing.
u32 drawnAt(guidraw::RecordingDriver* driver, IGUIInOutFader* fader, FrozenClock& clock, u32 time)
{
    clock.set(time);
    // Without this, a fill left from an earlier call would be taken for one of this draw.
    driver->Rects.clear();
    fader->draw();
    // One corner stands for the whole fill. A fill in clear black also gives 0, so 0 alone does
    // not tell it from no fill.
    return driver->Rects.empty() ? 0 : driver->Rects[0].ul.color;
}

TEST_F(FaderTest, FadeOutRunsFromClearToCoveringAndStays)
{
    // Without a rectangle and a parent the fader covers the whole screen.
    IGUIInOutFader* fader = env->addInOutFader();
    EXPECT_EQ(fader->getAbsolutePosition(), R(0, 0, 480, 320));
    EXPECT_FALSE(fader->isTabStop());
    EXPECT_EQ(drawnAt(driver, fader, clock, 1000), 0u); // no fade yet

    fader->setColor(video::SColor(0, 10, 20, 30));
    clock.set(1000);
    fader->fadeOut(1000);
    EXPECT_EQ(drawnAt(driver, fader, clock, 1000), 0x000A141Eu);
    // Halfway the alpha is 255 / 2, cut to 127 = 0x7F, while the colour part stays 0A141E.
    EXPECT_EQ(drawnAt(driver, fader, clock, 1500), 0x7F0A141Eu);
    EXPECT_FALSE(fader->isReady());
    EXPECT_EQ(drawnAt(driver, fader, clock, 2000), 0xFF0A141Eu);
    // Long after the end the fader still covers the screen; a fade out holds its last colour until
    // another fade starts.
    EXPECT_EQ(drawnAt(driver, fader, clock, 9000), 0xFF0A141Eu);
    EXPECT_TRUE(fader->isReady());

    // A new colour during a fade out changes both ends.
    clock.set(10000);
    fader->fadeOut(1000);
    // The fade to 11000 goes on undisturbed: the alpha of 0 given here is not taken over for the
    // covering end, which stays at 0xFF.
    fader->setColor(video::SColor(0, 200, 0, 0));
    EXPECT_EQ(drawnAt(driver, fader, clock, 11000), 0xFFC80000u);
    EXPECT_EQ(fader->getColor(), video::SColor(0, 200, 0, 0));
}

TEST_F(FaderTest, FadeInEndsByDrawingNothing)
{
    const R area(10, 10, 50, 50);
    IGUIInOutFader* fader = env->addInOutFader(&area, parent);
    EXPECT_EQ(fader->getAbsolutePosition(), area);
    clock.set(1000);
    fader->fadeIn(1000);
    EXPECT_EQ(drawnAt(driver, fader, clock, 1000), 0xFF000000u);
    EXPECT_EQ(drawnAt(driver, fader, clock, 1500), 0x7F000000u);
    // One millisecond past the end at 2000 the fill is left out altogether.
    EXPECT_EQ(drawnAt(driver, fader, clock, 2001), 0u);
    EXPECT_TRUE(fader->isReady());
    // The clock is set back into the middle of the fade, which must not bring it back to life.
    EXPECT_EQ(drawnAt(driver, fader, clock, 1500), 0u); // stopped for good
}

TEST_F(FaderTest, FadesOfLengthZero)
{
    IGUIInOutFader* fader = env->addInOutFader(nullptr, parent);
    clock.set(500);
    // The elapsed share cannot be had by dividing by this length. The starting millisecond shows
    // the first colour, and the next one is already past the end.
    fader->fadeOut(0);
    EXPECT_EQ(drawnAt(driver, fader, clock, 500), 0x00000000u); // the full colour of a fade out is clear
    EXPECT_EQ(drawnAt(driver, fader, clock, 501), 0xFF000000u);
    clock.set(700);
    fader->fadeIn(0);
    EXPECT_EQ(drawnAt(driver, fader, clock, 700), 0xFF000000u);
    EXPECT_EQ(drawnAt(driver, fader, clock, 701), 0u);
}

TEST_F(FaderTest, AttributesCarryBothColours)
{
    IGUIInOutFader* fader = env->addInOutFader(nullptr, parent);
    fader->setColor(video::SColor(0, 1, 2, 3));
    fader->fadeOut(100);
    io::CAttributes* attrs = new (EMH_DEFAULT) io::CAttributes();
    fader->serializeAttributes(attrs);
    // After a fade out the full colour is the clear end and the other is the opaque one, both with
    // the same red, green and blue.
    EXPECT_EQ(attrs->getAttributeAsColor("FullColor"), video::SColor(0, 1, 2, 3));
    EXPECT_EQ(attrs->getAttributeAsColor("TransColor"), video::SColor(255, 1, 2, 3));
    attrs->drop();
}

} // namespace
