// The colour select dialog: its rows and buttons, the colour ring texture
// and its reuse, the answers to the parent and dragging.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CGUIColorSelectDialog.h"
#include "GUIWidgetHelpers.h"
#include "GuiWidgetTest.h"
#include "IGUIButton.h"
#include "IGUIEditBox.h"
#include "IGUIImage.h"
#include "IGUIScrollBar.h"

using namespace guitest;

namespace
{

// The helpers make a dialog under the parent, read single pixels of the colour ring and click on
// the middle of an element. The dialog builds its rows, buttons and ring when it is constructed,
// so a test can look at them at once. Its answers are read as notices in the parent's log. A
// dialog that has answered leaves the parent, and a test that wants to look at it afterwards must
// hold its own reference.
struct ColorSelectDialogTest : public WidgetTest
{
    CGUIColorSelectDialog* dialog(const wchar_t* title = L"Colour")
    {
        CGUIColorSelectDialog* d = new (EMH_DEFAULT) CGUIColorSelectDialog(title, env, parent, 3);
        // The parent has taken its own reference, so the creator's can go at once. The returned
        // pointer is borrowed and lasts while the dialog stays in the parent.
        d->drop();
        return d;
    }
    static video::SColor pixel(video::ITexture* t, s32 x, s32 y)
    {
        // The cast is unchecked and holds just for textures of this type, such as the ring. The
        // colour comes from the image that the texture keeps.
        return static_cast<guidraw::ImageTexture*>(t)->Image->getPixel(static_cast<u32>(x), static_cast<u32>(y));
    }
    void clickOn(IGUIElement* e)
    {
        // click() wants screen coordinates, hence the absolute rectangle and not the relative one.
        const R& r = e->getAbsolutePosition();
        click((r.UpperLeftCorner.X + r.LowerRightCorner.X) / 2, (r.UpperLeftCorner.Y + r.LowerRightCorner.Y) / 2);
    }
};

TEST_F(ColorSelectDialogTest, BuildsRowsAndButtonsCentredInTheParent)
{
    CGUIColorSelectDialog* d = dialog();
    // The dialog is 350 by 300, with its centre at (240, 160).
    EXPECT_EQ(d->getRelativePosition(), R(65, 10, 415, 310));
    const std::vector<IGUIElement*> children = childrenOf(d);
    // The size is unsigned, so size() - 2 would wrap round with fewer than two children.
    ASSERT_GE(children.size(), 2u);
    EXPECT_EQ(children[children.size() - 2], d->getCancelButton());
    EXPECT_EQ(children.back(), d->getOkButton());
    EXPECT_EQ(d->getRingImage()->getRelativePosition(), R(20, 20, 148, 148));

    // The upper ends of the seven scroll bars in row order; row 4, with 360, is the hue.
    const s32 ranges[7] = {255, 255, 255, 255, 360, 100, 100};
    ASSERT_EQ(d->getBattery().size(), 7u);
    for (u32 i = 0; i < 7; ++i) {
        EXPECT_EQ(d->getBattery()[i].ScrollBar->getMax(), ranges[i]) << i;
        EXPECT_STREQ(d->getBattery()[i].Edit->getText(), L"0") << i;
    }
    EXPECT_EQ(d->getBattery()[4].Edit->getRelativePosition(), R(195, 205, 230, 225));
    // The bar is 12 pixels high beside a field of 20, and both are centred on y = 215.
    EXPECT_EQ(d->getBattery()[4].ScrollBar->getRelativePosition(), R(250, 209, 310, 221));
}

TEST_F(ColorSelectDialogTest, TheRingIsRedAboveTheCentreClearInsideAndReused)
{
    CGUIColorSelectDialog* d = dialog();
    video::ITexture* ring = d->getRingTexture();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getName(), core::stringc("#colorring"));
    EXPECT_EQ(ring->getOriginalSize(), core::dimension2d<s32>(128, 128));
    // Transparent, but with grey in its colour channels. The cases compare the whole value, so
    // clear pixels must carry that grey too.
    const video::SColor clear(0, 128, 128, 128);
    struct Case
    {
        s32 x, y;
        u32 argb;
    };
    // Centre (64, 64), radius 60.
    for (const Case& c : std::vector<Case>{{64, 64, clear.color},
                                           {64 + 29, 64, clear.color},
                                           {64, 64 - 45, 0xFFFF0000},
                                           {64, 64 - 60, clear.color},
                                           {0, 0, clear.color}})
        EXPECT_EQ(pixel(ring, c.x, c.y).color, c.argb) << c.x << "," << c.y;
    // The alpha rises over the inner edge and falls over the outer one.
    EXPECT_EQ(pixel(ring, 64, 64 - 32).getAlpha(), 170u);
    // Going outwards: clear at 29, two thirds at 32 (170 of 255), full at 40, fading at 59 and
    // clear again at 60.
    EXPECT_EQ(pixel(ring, 64, 64 - 40).getAlpha(), 255u);
    EXPECT_LT(pixel(ring, 64, 64 - 59).getAlpha(), 255u);
    // Green a third of a turn on (lower right), blue two thirds (lower left).
    EXPECT_EQ(pixel(ring, 64 + 39, 64 + 22).getGreen(), 255u);
    // The offset (39, 22) is about 45 pixels long and points about 119 degrees clockwise from the
    // top; its mirror image is as far round the other way.
    EXPECT_EQ(pixel(ring, 64 - 39, 64 + 22).getBlue(), 255u);

    // Counted after the first dialog has its ring, so a second dialog that made another one would
    // raise the number.
    const u32 textures = driver->getTextureCount();
    CGUIColorSelectDialog* second = dialog();
    EXPECT_EQ(second->getRingTexture(), ring);
    EXPECT_EQ(driver->getTextureCount(), textures);
}

TEST_F(ColorSelectDialogTest, ARingOfAnOblongStaysInsideItsImage)
{
    CGUIColorSelectDialog* d = dialog();
    // The square ring goes first, so the texture read below can only be the oblong one.
    driver->removeTexture(d->getRingTexture());
    // Switched on beforehand to show that building the ring leaves the driver's option as it found
    // it.
    driver->setOption(video::EDO_CREATE_MIP_MAPS, true);
    d->buildColorRing(core::dimension2d<s32>(128, 64), 1);
    EXPECT_TRUE(driver->getOption(video::EDO_CREATE_MIP_MAPS));
    video::ITexture* ring = d->getRingTexture();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getOriginalSize(), core::dimension2d<s32>(128, 64));
    // Centre (64, 32), radius 28.
    EXPECT_EQ(pixel(ring, 64, 32 - 21).color, 0xFFFF0000u);
    // The shorter side sets the radius: 32 - 4 = 28, as 64 - 4 = 60 for the square ring. The red
    // pixel at 21 is three quarters of the way out, like the one at 45 before.
    EXPECT_EQ(pixel(ring, 64, 32).getAlpha(), 0u);

    // Supersampled: drawn large, then boxed down to the size asked for.
    driver->removeTexture(ring);
    d->buildColorRing(core::dimension2d<s32>(64, 64), 2);
    ASSERT_NE(d->getRingTexture(), nullptr);
    EXPECT_EQ(d->getRingTexture()->getOriginalSize(), core::dimension2d<s32>(64, 64));
    EXPECT_EQ(pixel(d->getRingTexture(), 32, 32 - 22).getRed(), 255u);
}

TEST_F(ColorSelectDialogTest, ScrollBarsWriteTheirRowsValue)
{
    CGUIColorSelectDialog* d = dialog();
    IGUIScrollBar* hue = d->getBattery()[4].ScrollBar;
    hue->setPos(90);
    // The dialog finds the row by the notice's caller. Row 4 gets the text, and row 1 keeps its
    // "0".
    EXPECT_TRUE(d->OnEvent(guiEvent(EGET_SCROLL_BAR_CHANGED, hue)));
    EXPECT_STREQ(d->getBattery()[4].Edit->getText(), L"90");
    EXPECT_STREQ(d->getBattery()[1].Edit->getText(), L"0");
    // Other callers are absorbed without effect; typing moves no bar.
    EXPECT_TRUE(d->OnEvent(guiEvent(EGET_SCROLL_BAR_CHANGED, parent)));
    env->setFocus(d->getBattery()[0].Edit);
    post(typed(L'7'));
    EXPECT_EQ(d->getBattery()[0].ScrollBar->getPos(), 0);
}

TEST_F(ColorSelectDialogTest, OkCancelAndCloseAnswerOnceAndLeave)
{
    struct Case
    {
        const char* name;
        int button;
        s32 code;
    };
    for (const Case& c : std::vector<Case>{{"ok", 0, EGET_FILE_SELECTED},
                                           {"cancel", 1, EGET_FILE_CHOOSE_DIALOG_CANCELLED},
                                           {"close", 2, EGET_FILE_CHOOSE_DIALOG_CANCELLED}}) {
        CGUIColorSelectDialog* d = dialog();
        // Answering takes the dialog out of the parent, which could free it. This reference keeps
        // d valid for the checks after the click.
        d->grab();
        IGUIButton* b = c.button == 0 ? d->getOkButton() : (c.button == 1 ? d->getCancelButton() : d->getCloseButton());
        forget();
        clickOn(b);
        // Exactly one notice is expected, so an answer sent twice would fail.
        EXPECT_EQ(codesFrom(d), std::vector<s32>{c.code}) << c.name;
        EXPECT_EQ(d->getParent(), nullptr) << c.name;
        d->drop();
    }
    EXPECT_TRUE(childrenOf(parent).empty());
}

TEST_F(ColorSelectDialogTest, DragsByThePointerInsideTheParentOnly)
{
    CGUIColorSelectDialog* d = dialog(nullptr);
    post(mouse(EMIE_LMOUSE_PRESSED_DOWN, 100, 20));
    post(mouse(EMIE_MOUSE_MOVED, 110, 25));
    // The dialog follows the pointer's step of (10, 5): from (65, 10) to (75, 15), with its size
    // unchanged.
    EXPECT_EQ(d->getRelativePosition(), R(75, 15, 425, 315));
    post(mouse(EMIE_MOUSE_MOVED, 0, 40));
    // x = 0 is the parent's left edge and counts as outside. The whole move is ignored, its
    // vertical part included.
    EXPECT_EQ(d->getRelativePosition(), R(75, 15, 425, 315));
    post(mouse(EMIE_LMOUSE_LEFT_UP, 110, 25));
    EXPECT_FALSE(env->hasFocus(d));

    // Without a title the title bar stays empty.
    forget();
    d->draw();
    for (const CharFont::Drawn& t : font->Draws)
        EXPECT_NE(t.text, L"Colour");
    EXPECT_EQ(skin->Calls[0].what, "window+title");
}

} // namespace
