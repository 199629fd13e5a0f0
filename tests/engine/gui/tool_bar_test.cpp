// The tool bar: its place below the bars at the parent's top edge, the
// rectangles of its image buttons, and what it absorbs.
#include <gtest/gtest.h>

#include "CGUIToolBar.h"
#include "FakeTexture.h"
#include "GuiWidgetTest.h"
#include "IGUIButton.h"

using namespace guitest;

namespace
{

using ToolBarTest = WidgetTest;

TEST_F(ToolBarTest, ButtonsFollowEachOtherAtTheirImageSizes)
{
    IGUIToolBar* bar = env->addToolBar(parent, 4);
    // The buttons hold the textures; the test lets go of its references.
    vdrtest::FakeTexture* small = new (EMH_DEFAULT) vdrtest::FakeTexture("small", core::dimension2d<s32>(16, 16));
    vdrtest::FakeTexture* wide = new (EMH_DEFAULT) vdrtest::FakeTexture("wide", core::dimension2d<s32>(24, 16));
    IGUIButton* a = bar->addButton(1, L"a", L"tip", small, nullptr, true, true);
    IGUIButton* b = bar->addButton(2, nullptr, nullptr, wide);
    wide->drop();
    EXPECT_EQ(a->getRelativePosition(), R(8, 2, 32, 24));
    EXPECT_EQ(b->getRelativePosition(), R(35, 2, 67, 24));
    EXPECT_STREQ(a->getText(), L"a");
    EXPECT_EQ(a->getToolTipText(), core::stringw(L"tip"));
    EXPECT_TRUE(a->isPushButton());
    EXPECT_TRUE(a->isAlphaChannelUsed());
    EXPECT_FALSE(b->isPushButton());
    EXPECT_EQ(a->getReferenceCount(), 1) << "the bar's child list holds the only reference";

    // Without an image the button's lower-right corner stays at the origin,
    // so the next one starts over at 3.
    bar->addButton(3);
    EXPECT_EQ(bar->addButton(4, nullptr, nullptr, small)->getRelativePosition(), R(3, 2, 27, 24));
    small->drop();
}

TEST_F(ToolBarTest, NewBarsStackBelowTheBarsAtTheRootsTopEdge)
{
    IGUIElement* root = env->getRootGUIElement();
    root->removeChild(parent);
    skin->setSize(EGDS_MENU_HEIGHT, 20);
    IGUIElement* menu = addElement("menu", env, root, R(0, 0, 480, 15));
    IGUIToolBar* first = env->addToolBar();
    IGUIToolBar* second = env->addToolBar();
    EXPECT_EQ(first->getAbsolutePosition(), R(0, 15, 480, 35));
    EXPECT_EQ(second->getAbsolutePosition(), R(0, 35, 480, 55));
    (void)menu;

    // In an element away from the screen's left edge nothing is stepped over.
    IGUIElement* window = addElement("window", env, root, R(40, 40, 300, 200));
    env->addToolBar(window);
    EXPECT_EQ(env->addToolBar(window)->getRelativePosition(), R(0, 0, 260, 20));
}

TEST_F(ToolBarTest, SpansItsParentAndAbsorbsOnlyLeftPressesOnItself)
{
    IGUIToolBar* bar = env->addToolBar(parent);
    parent->setRelativePosition(R(0, 0, 300, 200));
    EXPECT_EQ(bar->getAbsolutePosition().getWidth(), 300);

    EXPECT_TRUE(bar->OnEvent(mouse(EMIE_LMOUSE_PRESSED_DOWN, 200, 5)));
    EXPECT_FALSE(bar->OnEvent(mouse(EMIE_LMOUSE_PRESSED_DOWN, 200, 100)));
    EXPECT_FALSE(bar->OnEvent(mouse(EMIE_RMOUSE_PRESSED_DOWN, 200, 5)));
    EXPECT_FALSE(bar->OnEvent(mouse(EMIE_LMOUSE_LEFT_UP, 200, 5)));
    EXPECT_EQ(log.size(), 3u) << "everything else climbs to the parent";

    CGUIToolBar* loose = new (EMH_DEFAULT) CGUIToolBar(env, nullptr, -1, R(0, 0, 10, 10));
    EXPECT_EQ(loose->getRelativePosition(), R(0, 0, 100, 30));
    loose->drop();
}

} // namespace
