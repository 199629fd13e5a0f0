// The check box (toggling by mouse and keyboard, drawing, attributes) and
// the image element (placement, scaling, the fill without a texture).
#include "CAttributes.h"
#include "FakeTexture.h"
#include "GuiWidgetTest.h"
#include "IGUICheckBox.h"
#include "IGUIImage.h"
#include "IGUISkin.h"

using namespace guitest;

namespace
{

// Every test starts from an unchecked box captioned "Sound", 100 by 20 pixels at (10, 10) in the
// parent. Input goes in through click(), post() or OnEvent. Results are read from the box's state,
// from the notices in log and from what the skin and the font recorded. forget() empties those
// recordings, so index 0 after it means the latest draw. The image tests further down use the
// plain widget fixture and make their own elements.
struct CheckBoxTest : public WidgetTest
{
    void SetUp() override
    {
        WidgetTest::SetUp();
        box = env->addCheckBox(false, R(10, 10, 110, 30), parent, 3, L"Sound");
    }
    IGUICheckBox* box = nullptr;
};

TEST_F(CheckBoxTest, ClickInsideTogglesAndTellsTheParentTheNewState)
{
    EXPECT_TRUE(box->isTabStop());
    // Stays false if no changed notice reached the parent.
    bool stateSeen = false;
    click(20, 20);
    for (const Seen& s : log)
        if (s.event.EventType == EET_GUI_EVENT && s.event.GUIEvent.EventType == EGET_CHECKBOX_CHANGED)
            stateSeen = box->isChecked();
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(stateSeen);
    // The press takes the focus, and the release gives it up before the change is reported, so the
    // changed notice comes last.
    EXPECT_EQ(codesFrom(box), (std::vector<s32>{EGET_ELEMENT_FOCUSED, EGET_ELEMENT_FOCUS_LOST, EGET_CHECKBOX_CHANGED}));

    // Press inside, release outside: nothing; a release alone: nothing.
    log.clear();
    post(mouse(EMIE_LMOUSE_PRESSED_DOWN, 20, 20));
    // This release ends the press although it lies outside. The one after it, back inside,
    // therefore has no press to complete.
    box->OnEvent(mouse(EMIE_LMOUSE_LEFT_UP, 200, 200));
    box->OnEvent(mouse(EMIE_LMOUSE_LEFT_UP, 20, 20));
    EXPECT_TRUE(box->isChecked());
    // The press brings focus notices into the log again, so the list need not be empty; it just
    // may not hold a change.
    for (s32 c : codesFrom(box))
        EXPECT_NE(c, EGET_CHECKBOX_CHANGED);
}

TEST_F(CheckBoxTest, KeysToggleOnReleaseAndEscapeCancels)
{
    EXPECT_TRUE(box->OnEvent(key(K_SPACE)));
    EXPECT_TRUE(box->OnEvent(keyUp(K_SPACE)));
    EXPECT_TRUE(box->isChecked());

    // The box is checked at this point, so a toggle that Escape failed to cancel would show as
    // unchecked below.
    box->OnEvent(key(K_RETURN));
    EXPECT_TRUE(box->OnEvent(key(K_ESCAPE)));
    log.clear();
    EXPECT_FALSE(box->OnEvent(keyUp(K_RETURN))); // climbs to the parent, which keeps it
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(log.size(), 1u);

    box->setEnabled(false);
    box->OnEvent(key(K_SPACE));
    box->OnEvent(keyUp(K_SPACE));
    EXPECT_TRUE(box->isChecked());
}

TEST_F(CheckBoxTest, DrawsCentredBoxIconFromPressTimeAndCaption)
{
    // Skin size 3 is 18: the box is centred on the 20-pixel element.
    clock.set(5000);
    box->OnEvent(mouse(EMIE_LMOUSE_PRESSED_DOWN, 20, 20));
    box->OnEvent(mouse(EMIE_LMOUSE_LEFT_UP, 20, 20));
    clock.set(5100);
    box->draw();
    const std::vector<SkinCall> panes = skin->of("sunken");
    ASSERT_EQ(panes.size(), 1u);
    // The square keeps to the left edge and is centred in height: 10 + (20 - 18) / 2 = 11, and 11
    // + 18 = 29.
    EXPECT_EQ(panes[0].rect, R(10, 11, 28, 29));
    EXPECT_EQ(panes[0].color, skin->getColor(EGDC_ACTIVE_CAPTION));
    const std::vector<SkinCall> icons = skin->of("icon");
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].icon, EGDI_CHECK_BOX_CHECKED);
    // The icon is placed by its centre, the middle of the square from (10, 11) to (28, 29).
    EXPECT_EQ(icons[0].pos, P(19, 20));
    EXPECT_EQ(icons[0].start, 5000u);
    EXPECT_EQ(icons[0].now, 5100u);
    ASSERT_EQ(font->Draws.size(), 1u);
    // The caption begins 5 pixels right of the square, 28 + 5 = 33, and has the full height of the
    // element.
    EXPECT_EQ(font->Draws[0].position, R(33, 10, 110, 30));

    // Disabled: the face colour, the caption keeps its colour.
    forget();
    box->setEnabled(false);
    box->draw();
    EXPECT_EQ(skin->of("sunken")[0].color, skin->getColor(EGDC_3D_FACE));
    EXPECT_EQ(font->Draws[0].color, skin->getColor(EGDC_BUTTON_TEXT));

    // A box taller than the element stands out above and below it.
    skin->setSize(EGDS_CHECK_BOX_WIDTH, 30);
    forget();
    box->draw();
    // The same sum with a size of 30 goes negative: 10 + (20 - 30) / 2 = 5, and 5 + 30 = 35. The
    // square is not cut down to the element.
    EXPECT_EQ(skin->of("sunken")[0].rect, R(10, 5, 40, 35));
}

TEST_F(CheckBoxTest, AttributesCarryTheState)
{
    io::CAttributes* attrs = new (EMH_DEFAULT) io::CAttributes();
    box->setChecked(true);
    box->serializeAttributes(attrs);
    // Starts unchecked, without the caption and with another rectangle, so each match below has to
    // come from the attributes.
    IGUICheckBox* other = env->addCheckBox(false, R(0, 0, 5, 5), parent);
    other->deserializeAttributes(attrs);
    EXPECT_TRUE(other->isChecked());
    EXPECT_STREQ(other->getText(), L"Sound");
    EXPECT_EQ(other->getRelativePosition(), R(10, 10, 110, 30));
    attrs->drop();
}

using ImageTest = WidgetTest;

TEST_F(ImageTest, CreatorsSizeToTheTextureOrTakeTheRectangle)
{
    vdrtest::FakeTexture* tex = new (EMH_DEFAULT) vdrtest::FakeTexture("t", core::dimension2d<s32>(64, 32));
    IGUIImage* a = env->addImage(tex, P(5, 6), true, parent, 1, L"pic");
    // The texture's size is added to the position: 5 + 64 = 69 and 6 + 32 = 38.
    EXPECT_EQ(a->getRelativePosition(), R(5, 6, 69, 38));
    EXPECT_TRUE(a->isAlphaChannelUsed());
    EXPECT_FALSE(a->isTabStop());
    // One reference is the test's, one the element's. Setting the same texture again must leave
    // that balance as it is.
    EXPECT_EQ(tex->getReferenceCount(), 2);
    a->setImage(tex);
    EXPECT_EQ(tex->getReferenceCount(), 2);

    IGUIImage* empty = env->addImage(nullptr, P(7, 8), false, parent);
    // Without a texture there is no size to take, so the rectangle is empty but keeps its
    // position.
    EXPECT_EQ(empty->getRelativePosition(), R(7, 8, 7, 8));
    EXPECT_FALSE(empty->isAlphaChannelUsed());
    IGUIImage* b = env->addImage(R(1, 2, 3, 4));
    EXPECT_EQ(b->getParent(), env->getRootGUIElement());
    // Removing the element frees it, which releases its texture; a must not be used after this.
    a->remove();
    EXPECT_EQ(tex->getReferenceCount(), 1);
    tex->drop();
}

TEST_F(ImageTest, DrawsAtOwnSizeCutToTheClipOrAsAFillWithoutTexture)
{
    vdrtest::FakeTexture* tex = new (EMH_DEFAULT) vdrtest::FakeTexture("t", core::dimension2d<s32>(64, 32));
    IGUIImage* img = env->addImage(R(10, 10, 30, 20), parent);
    img->draw();
    const std::vector<SkinCall> fills = skin->of("rect");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, R(10, 10, 30, 20));
    EXPECT_EQ(fills[0].color, skin->getColor(EGDC_3D_DARK_SHADOW));

    img->setImage(tex);
    img->setColor(video::SColor(255, 1, 2, 3));
    forget();
    img->draw();
    ASSERT_EQ(driver->Images.size(), 1u);
    EXPECT_EQ(driver->Images[0].pos, P(10, 10));
    EXPECT_EQ(driver->Images[0].source, R(0, 0, 64, 32)); // not shrunk: the clip cuts it
    EXPECT_EQ(*driver->Images[0].clip, R(10, 10, 30, 20));
    EXPECT_EQ(driver->Images[0].color, video::SColor(255, 1, 2, 3));
    // The texture takes the place of the fill; the skin is not asked to draw a rectangle under it.
    EXPECT_TRUE(skin->Calls.empty());
    tex->drop();
}

TEST_F(ImageTest, AttributesRoundTrip)
{
    vdrtest::FakeTexture* tex = new (EMH_DEFAULT) vdrtest::FakeTexture("t", core::dimension2d<s32>(4, 4));
    IGUIImage* img = env->addImage(tex, P(1, 1), false, parent);
    img->setScaleImage(true);
    img->setColor(video::SColor(9, 8, 7, 6));
    io::CAttributes* attrs = new (EMH_DEFAULT) io::CAttributes();
    img->serializeAttributes(attrs);
    IGUIImage* other = env->addImage(R(0, 0, 1, 1), parent);
    other->deserializeAttributes(attrs);
    EXPECT_TRUE(other->isImageScaled());
    EXPECT_FALSE(other->isAlphaChannelUsed());
    attrs->drop();
    // The attributes are gone by now, so the three holders are the test, img and other. The
    // element that read the texture back has taken a reference of its own.
    EXPECT_EQ(tex->getReferenceCount(), 3);
    tex->drop();
}

} // namespace
