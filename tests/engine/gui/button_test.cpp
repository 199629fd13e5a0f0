// The button: clicks by mouse and keyboard in normal and push mode, the
// images of both states, the caption and its attributes.
#include "CAttributes.h"
#include "CGUIButton.h"
#include "FakeTexture.h"
#include "GuiWidgetTest.h"
#include "IGUISkin.h"
#include "IGUISpriteBank.h"

using namespace guitest;

namespace
{

// Every test starts from a fresh button captioned "OK" at (10, 10) to (90, 40). Events go in
// through post() or straight into the button's OnEvent; what climbs to the parent lands in log,
// from which codesFrom picks the notices the button sent. Drawing is checked through the
// recordings kept by the skin, the font, the driver and the sprite bank. The parent's origin is at
// (0, 0), so the rectangle given here is also the one on screen.
struct ButtonTest : public WidgetTest
{
    void SetUp() override
    {
        // The base set-up has to run first, because the button is made from its env and parent.
        WidgetTest::SetUp();
        button = env->addButton(R(10, 10, 90, 40), parent, 7, L"OK", L"tip");
    }
    // Borrowed: the parent holds the reference, so no test drops it.
    IGUIButton* button = nullptr;
};

TEST_F(ButtonTest, CreatorSetsTextsAndJoinsTheParentAsTabStop)
{
    EXPECT_EQ(button->getParent(), parent);
    EXPECT_STREQ(button->getText(), L"OK");
    EXPECT_EQ(button->getToolTipText(), core::stringw(L"tip"));
    EXPECT_TRUE(button->isTabStop());
    EXPECT_EQ(button->getTabOrder(), 1);
    EXPECT_FALSE(button->isNotClipped());
    EXPECT_STREQ(button->getTypeName(), "button");
    // With no parent given the button goes under the root element, and a left-out caption reads
    // back as an empty string, not as null.
    IGUIButton* bare = env->addButton(R(0, 0, 5, 5));
    EXPECT_EQ(bare->getParent(), env->getRootGUIElement());
    EXPECT_STREQ(bare->getText(), L"");
}

TEST_F(ButtonTest, MouseClickPostsOneClickAndReleaseOutsidePostsNothing)
{
    post(mouse(EMIE_LMOUSE_PRESSED_DOWN, 20, 20));
    EXPECT_TRUE(button->isPressed());
    EXPECT_TRUE(env->hasFocus(button));
    EXPECT_TRUE(post(mouse(EMIE_LMOUSE_LEFT_UP, 90, 40))); // edges count as inside
    EXPECT_FALSE(button->isPressed());
    // The whole list is compared, so a second click notice would fail as well. The focus notice
    // comes first because the press, not the release, takes the focus.
    EXPECT_EQ(codesFrom(button), (std::vector<s32>{EGET_ELEMENT_FOCUSED, EGET_BUTTON_CLICKED}));

    // The button still has the focus from the first click, so the next press adds no focus notice
    // and the list can be expected to be empty.
    log.clear();
    post(mouse(EMIE_LMOUSE_PRESSED_DOWN, 20, 20));
    EXPECT_TRUE(post(mouse(EMIE_LMOUSE_LEFT_UP, 200, 200)));
    EXPECT_FALSE(button->isPressed());
    EXPECT_TRUE(codesFrom(button).empty());

    // A release without a press clicks nothing either.
    EXPECT_TRUE(post(mouse(EMIE_LMOUSE_LEFT_UP, 20, 20)));
    EXPECT_TRUE(codesFrom(button).empty());
}

TEST_F(ButtonTest, PressOutsideWhileFocusedLetsTheFocusGoWithoutPassingOn)
{
    env->setFocus(button);
    log.clear();
    // Sent straight to the button instead of through post(), so the loss of the focus is the
    // button's own doing.
    EXPECT_FALSE(button->OnEvent(mouse(EMIE_LMOUSE_PRESSED_DOWN, 300, 300)));
    EXPECT_FALSE(env->hasFocus(button));
    EXPECT_FALSE(button->isPressed());
    // Only the focus-lost notice climbed to the parent, not the mouse event.
    for (const Seen& s : log)
        EXPECT_EQ(s.event.EventType, EET_GUI_EVENT);
}

TEST_F(ButtonTest, HeldButtonLetGoByFocusLossOrEscapeSendsNoClick)
{
    env->setFocus(button);
    button->OnEvent(key(K_RETURN));
    ASSERT_TRUE(button->isPressed());
    // The notice is made by hand and tests the button's reaction alone: held down by Return, it
    // comes up without a click.
    button->OnEvent(guiEvent(EGET_ELEMENT_FOCUS_LOST, button));
    EXPECT_FALSE(button->isPressed());

    button->OnEvent(key(K_SPACE));
    EXPECT_TRUE(button->OnEvent(key(K_ESCAPE)));
    EXPECT_FALSE(button->isPressed());
    log.clear();
    // The later release is not the button's: it climbs to the parent.
    button->OnEvent(keyUp(K_SPACE));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].event.EventType, EET_KEY_INPUT_EVENT);
    EXPECT_TRUE(codesFrom(button).empty());

    button->OnEvent(key(K_RETURN));
    EXPECT_TRUE(button->OnEvent(keyUp(K_RETURN)));
    // The log still holds the stray key release from above. codesFrom skips it, so one full press
    // and release leaves exactly one click.
    EXPECT_EQ(codesFrom(button), std::vector<s32>{EGET_BUTTON_CLICKED});
}

TEST_F(ButtonTest, PushButtonTogglesOnMouseReleaseAndKeyPress)
{
    button->setIsPushButton(true);
    // The steps build on each other: each starts from the state the last one left. clicksAfter is
    // a running total, because the log is not cleared in between.
    struct Step
    {
        SEvent event;
        bool pressedAfter;
        size_t clicksAfter;
    };
    // The mouse toggles on the release, a key on the press. So the first Return puts the button
    // down and its release clicks (2 to 3), while the second Return has already lifted it and its
    // release finds nothing to click.
    const Step steps[] = {
        {mouse(EMIE_LMOUSE_PRESSED_DOWN, 20, 20), false, 0}, // a press alone leaves it
        {mouse(EMIE_LMOUSE_LEFT_UP, 20, 20), true, 1},
        {mouse(EMIE_LMOUSE_PRESSED_DOWN, 20, 20), true, 1},
        {mouse(EMIE_LMOUSE_LEFT_UP, 20, 20), false, 2},
        {mouse(EMIE_LMOUSE_PRESSED_DOWN, 20, 20), false, 2},
        {mouse(EMIE_LMOUSE_LEFT_UP, 300, 20), false, 2}, // outside: unchanged
        {key(K_RETURN), true, 2},
        {keyUp(K_RETURN), true, 3}, // released while pressed: a click
        {key(K_RETURN), false, 3},
        {keyUp(K_RETURN), false, 3}, // released while up: passed on, no click
    };
    for (size_t i = 0; i < sizeof(steps) / sizeof(steps[0]); ++i) {
        button->OnEvent(steps[i].event);
        std::vector<s32> clicks;
        // Focus notices from the button would land in the same list, so just the click codes are
        // counted.
        for (s32 c : codesFrom(button))
            if (c == EGET_BUTTON_CLICKED)
                clicks.push_back(c);
        EXPECT_EQ(button->isPressed(), steps[i].pressedAfter) << "step " << i;
        EXPECT_EQ(clicks.size(), steps[i].clicksAfter) << "step " << i;
    }
    // A push button keeps its state when it loses the focus.
    button->setPressed(true);
    button->OnEvent(guiEvent(EGET_ELEMENT_FOCUS_LOST, button));
    EXPECT_TRUE(button->isPressed());
}

TEST_F(ButtonTest, DisabledButtonPassesEverythingOn)
{
    button->setEnabled(false);
    log.clear();
    EXPECT_FALSE(button->OnEvent(key(K_RETURN)));
    EXPECT_FALSE(button->isPressed());
    // The one entry is the key press itself, handed on to the parent.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ButtonTest, StateSpritesAnimateFromTheLastStateChange)
{
    button->setSprite(EGBS_BUTTON_UP, 4); // no bank yet: not kept
    NotingBank* bank = new (EMH_DEFAULT) NotingBank();
    button->setSpriteBank(bank);
    button->draw();
    // Had sprite 4 been kept from the call before the bank was set, this draw would have recorded
    // it.
    EXPECT_TRUE(bank->Draws.empty());

    button->setSprite(EGBS_BUTTON_UP, 4, video::SColor(255, 1, 2, 3), true);
    button->setSprite(EGBS_BUTTON_DOWN, 6);
    clock.set(1500);
    button->setPressed(true);
    clock.set(1700);
    button->setPressed(true); // unchanged: the start time stays
    button->draw();
    button->setPressed(false);
    button->draw();
    // The first draw shows the pressed sprite at 1700 with its start at 1500, so it has run for
    // 200 ms; restarting at the repeated setPressed(true) would give 0. Releasing is a real
    // change, so the up sprite starts anew at 1700.
    ASSERT_EQ(bank->Draws.size(), 2u);
    EXPECT_EQ(bank->Draws[0].index, 6u);
    EXPECT_EQ(bank->Draws[0].start, 1500u);
    EXPECT_EQ(bank->Draws[0].now, 1700u);
    // The centre of the button: (10 + 90) / 2 = 50 and (10 + 40) / 2 = 25.
    EXPECT_EQ(bank->Draws[0].pos, P(50, 25));
    EXPECT_TRUE(bank->Draws[0].center);
    EXPECT_EQ(bank->Draws[1].index, 4u);
    EXPECT_EQ(bank->Draws[1].start, 1700u);
    EXPECT_TRUE(bank->Draws[1].loop);
    bank->drop();
}

TEST_F(ButtonTest, ImageDoublesAsPressedImageAndSinksByOnePixel)
{
    vdrtest::FakeTexture* tex = new (EMH_DEFAULT) vdrtest::FakeTexture("img", core::dimension2d<s32>(20, 10));
    button->setImage(tex);
    EXPECT_EQ(tex->getReferenceCount(), 3); // the image and the pressed image
    // Setting the same texture again must neither add a reference nor lose one. The third
    // reference is the test's own.
    button->setImage(tex);
    EXPECT_EQ(tex->getReferenceCount(), 3);

    // Centre (50, 25); the image is 20 x 10.
    button->draw();
    button->setPressed(true);
    button->draw();
    ASSERT_EQ(driver->Images.size(), 2u);
    // Half the image size off the centre: 50 - 20 / 2 = 40 and 25 - 10 / 2 = 20.
    EXPECT_EQ(driver->Images[0].pos, P(40, 20));
    EXPECT_EQ(driver->Images[0].source, R(0, 0, 20, 10));
    EXPECT_EQ(driver->Images[1].pos, P(41, 21));
    EXPECT_EQ(skin->names(), (std::vector<std::string>{"button", "pressed"}));

    // A distinct pressed image is placed without the shift.
    button->setPressedImage(tex, R(0, 0, 10, 10));
    driver->Images.clear();
    button->draw();
    ASSERT_EQ(driver->Images.size(), 1u);
    // The source rectangle, not the texture, gives the size to centre: 50 - 10 / 2 = 45 and 25 -
    // 10 / 2 = 20.
    EXPECT_EQ(driver->Images[0].pos, P(45, 20));
    tex->drop();
}

TEST_F(ButtonTest, CaptionIsCentredSinksWhenPressedAndGreysWhenDisabled)
{
    button->draw();
    button->setPressed(true);
    button->draw();
    button->setEnabled(false);
    button->draw();
    // One draw each for normal, pressed, and pressed while disabled.
    ASSERT_EQ(font->Draws.size(), 3u);
    EXPECT_EQ(font->Draws[0].position, R(10, 10, 90, 40));
    EXPECT_TRUE(font->Draws[0].hcenter && font->Draws[0].vcenter);
    EXPECT_EQ(font->Draws[0].color, skin->getColor(EGDC_BUTTON_TEXT));
    // Just the top edge moves, by 2. Text centred between 12 and 40 sits at 26 instead of 25, so
    // it sinks by one pixel.
    EXPECT_EQ(font->Draws[1].position, R(10, 12, 90, 40));
    EXPECT_EQ(font->Draws[2].color, skin->getColor(EGDC_GRAY_TEXT));

    // An override font takes the caption; no border means no pane.
    CharFont* other = new (EMH_DEFAULT) CharFont();
    button->setOverrideFont(other);
    button->setDrawBorder(false);
    skin->Calls.clear();
    button->draw();
    EXPECT_EQ(other->Draws.size(), 1u);
    EXPECT_TRUE(skin->Calls.empty());
    button->setOverrideFont(nullptr);
    // Back to the test's own reference: taking the override font away releases the button's hold
    // on it.
    EXPECT_EQ(other->getReferenceCount(), 1);
    other->drop();
}

TEST_F(ButtonTest, AttributesRoundTripPressedOnlyForPushButtons)
{
    vdrtest::FakeTexture* tex = new (EMH_DEFAULT) vdrtest::FakeTexture("img", core::dimension2d<s32>(20, 10));
    io::CAttributes* attrs = new (EMH_DEFAULT) io::CAttributes();
    // setPressed works on a normal button too, but the state is written out for push buttons
    // alone.
    button->setPressed(true);
    button->serializeAttributes(attrs);
    EXPECT_FALSE(attrs->existsAttribute("Pressed"));

    // A normal button reads back unpressed whatever "Pressed" holds.
    attrs->addBool("Pressed", true);
    attrs->setAttribute("Image", tex);
    attrs->setAttribute("ImageRect", core::recti(0, 0, 0, 0));
    IGUIButton* other = env->addButton(R(0, 0, 10, 10), parent);
    other->deserializeAttributes(attrs);
    EXPECT_FALSE(other->isPressed());
    EXPECT_TRUE(other->isDrawingBorder());
    // An empty "ImageRect" is valid: the image draws with that empty source.
    other->draw();
    ASSERT_FALSE(driver->Images.empty());
    EXPECT_EQ(driver->Images.back().source, R(0, 0, 0, 0));
    attrs->drop();

    // A new set, so the entries put in by hand above cannot reach the third button.
    attrs = new (EMH_DEFAULT) io::CAttributes();
    button->setIsPushButton(true);
    button->setUseAlphaChannel(true);
    button->serializeAttributes(attrs);
    // The button is still down from the start of the test; turning it into a push button is what
    // gets the state written.
    EXPECT_TRUE(attrs->getAttributeAsBool("Pressed"));
    IGUIButton* third = env->addButton(R(0, 0, 10, 10), parent);
    third->deserializeAttributes(attrs);
    EXPECT_TRUE(third->isPushButton());
    EXPECT_TRUE(third->isPressed());
    EXPECT_TRUE(third->isAlphaChannelUsed());
    // The rectangle travels with the attributes and replaces the one given at creation.
    EXPECT_EQ(third->getRelativePosition(), R(10, 10, 90, 40));
    attrs->drop();
    tex->drop();
}

} // namespace
