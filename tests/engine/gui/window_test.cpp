// The window (title-bar buttons, dragging, closing, coming to the front,
// drawing) and the modal screen that keeps the focus inside itself.
#include "CAttributes.h"
#include "CGUIModalScreen.h"
#include "CGUIWindow.h"
#include "GuiWidgetTest.h"
#include "IGUIButton.h"
#include "IGUISkin.h"

using namespace guitest;

namespace
{

struct WindowTest : public WidgetTest
{
    void SetUp() override
    {
        WidgetTest::SetUp();
        window = env->addWindow(R(100, 50, 300, 200), false, L"Title", parent, 9);
    }
    IGUIWindow* window = nullptr;
};

TEST_F(WindowTest, TitleBarButtonsSitAtTheRightEdgeAndOnlyCloseShows)
{
    // Skin button width 15: close at x = 200 - 15 - 4.
    const core::list<IGUIElement*>& kids = window->getChildren();
    ASSERT_EQ(kids.size(), 3u);
    auto it = kids.begin();
    EXPECT_EQ(*it++, window->getCloseButton());
    EXPECT_EQ(*it++, window->getMaximizeButton());
    EXPECT_EQ(*it, window->getMinimizeButton());
    EXPECT_EQ(window->getCloseButton()->getRelativePosition(), R(181, 3, 196, 18));
    EXPECT_EQ(window->getMaximizeButton()->getRelativePosition(), R(164, 3, 179, 18));
    EXPECT_EQ(window->getMinimizeButton()->getRelativePosition(), R(147, 3, 162, 18));
    EXPECT_TRUE(window->getCloseButton()->isVisible());
    EXPECT_FALSE(window->getMaximizeButton()->isVisible());
    EXPECT_FALSE(window->getMinimizeButton()->isVisible());
    EXPECT_TRUE(window->getCloseButton()->isSubElement());
    EXPECT_FALSE(window->getCloseButton()->isTabStop());
    EXPECT_EQ(window->getCloseButton()->getToolTipText(),
              core::stringw(skin->getDefaultText(EGDT_WINDOW_BUTTON_CLOSE)));
    EXPECT_TRUE(window->isTabStop());
    EXPECT_TRUE(window->isTabGroup());
    EXPECT_STREQ(window->getText(), L"Title");

    // The buttons keep their distance from the right edge.
    window->setRelativePosition(R(100, 50, 350, 200));
    EXPECT_EQ(window->getCloseButton()->getRelativePosition(), R(231, 3, 246, 18));
}

TEST_F(WindowTest, DragMovesByTheDeltaAndPausesOutsideTheParent)
{
    post(mouse(EMIE_LMOUSE_PRESSED_DOWN, 150, 100));
    post(mouse(EMIE_MOUSE_MOVED, 160, 105));
    EXPECT_EQ(window->getAbsolutePosition(), R(110, 55, 310, 205));

    // The parent is (0, 0)-(480, 320); its edge counts as outside.
    post(mouse(EMIE_MOUSE_MOVED, 0, 200));
    post(mouse(EMIE_MOUSE_MOVED, 480, 200));
    EXPECT_EQ(window->getAbsolutePosition(), R(110, 55, 310, 205));
    // Back inside: the whole distance from the last followed point.
    post(mouse(EMIE_MOUSE_MOVED, 170, 125));
    EXPECT_EQ(window->getAbsolutePosition(), R(120, 75, 320, 225));
    post(mouse(EMIE_LMOUSE_LEFT_UP, 170, 125));
    post(mouse(EMIE_MOUSE_MOVED, 200, 200));
    EXPECT_EQ(window->getAbsolutePosition(), R(120, 75, 320, 225));
}

TEST_F(WindowTest, DisabledWindowKeepsItsDragForLater)
{
    window->OnEvent(mouse(EMIE_LMOUSE_PRESSED_DOWN, 150, 100));
    window->setEnabled(false);
    window->OnEvent(mouse(EMIE_MOUSE_MOVED, 160, 100));
    window->OnEvent(mouse(EMIE_LMOUSE_LEFT_UP, 160, 100));
    EXPECT_EQ(window->getAbsolutePosition(), R(100, 50, 300, 200));
    window->setEnabled(true);
    window->OnEvent(mouse(EMIE_MOUSE_MOVED, 170, 100));
    EXPECT_EQ(window->getAbsolutePosition(), R(120, 50, 320, 200));
}

TEST_F(WindowTest, CloseButtonAsksTheParentFirst)
{
    parent->AbsorbGUICode = EGET_ELEMENT_CLOSED;
    EXPECT_TRUE(window->OnEvent(guiEvent(EGET_BUTTON_CLICKED, window->getCloseButton())));
    EXPECT_EQ(window->getParent(), parent);
    EXPECT_EQ(codesFrom(window), std::vector<s32>{EGET_ELEMENT_CLOSED});

    parent->AbsorbGUICode = -1;
    window->grab();
    click(window->getCloseButton()->getAbsolutePosition().UpperLeftCorner.X + 2,
          window->getCloseButton()->getAbsolutePosition().UpperLeftCorner.Y + 2);
    EXPECT_EQ(window->getParent(), nullptr);
    window->drop();

    // Clicks of the other title-bar buttons climb on unchanged.
    IGUIWindow* other = env->addWindow(R(0, 0, 100, 100), false, nullptr, parent);
    log.clear();
    EXPECT_FALSE(other->OnEvent(guiEvent(EGET_BUTTON_CLICKED, other->getMinimizeButton())));
    EXPECT_EQ(codesFrom(other->getMinimizeButton()), std::vector<s32>{EGET_BUTTON_CLICKED});
}

TEST_F(WindowTest, FocusInsideBringsTheWindowToTheFront)
{
    IGUIWindow* front = env->addWindow(R(0, 0, 100, 100), false, nullptr, parent);
    IGUIButton* inner = env->addButton(R(10, 30, 50, 50), window);
    ASSERT_EQ(*parent->getChildren().getLast(), front);
    env->setFocus(inner);
    EXPECT_EQ(*parent->getChildren().getLast(), window);
    env->setFocus(front);
    EXPECT_EQ(*parent->getChildren().getLast(), front);

    // Keys, right presses and wheels are not the window's.
    log.clear();
    window->OnEvent(key(K_A));
    window->OnEvent(mouse(EMIE_RMOUSE_PRESSED_DOWN, 150, 100));
    window->OnEvent(wheel(150, 100, 1.f));
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(WindowTest, DrawsBackgroundAndTitleBesideTheButtons)
{
    window->draw();
    const std::vector<SkinCall> bg = skin->of("window+title");
    ASSERT_EQ(bg.size(), 1u);
    EXPECT_EQ(bg[0].rect, R(100, 50, 300, 200));
    EXPECT_EQ(bg[0].color, skin->getColor(EGDC_ACTIVE_BORDER));
    ASSERT_FALSE(font->Draws.empty());
    EXPECT_EQ(font->Draws[0].text, L"Title");
    // The skin's title bar (102, 52)-(298, 69): +2 left, -(15 + 5) right.
    EXPECT_EQ(font->Draws[0].position, R(104, 52, 278, 69));
    EXPECT_EQ(font->Draws[0].color, skin->getColor(EGDC_ACTIVE_CAPTION));

    window->setText(L"");
    forget();
    window->draw();
    EXPECT_EQ(skin->of("window+title").size(), 1u);
    EXPECT_TRUE(font->Draws.empty());
}

struct ModalScreenTest : public WidgetTest
{
    void SetUp() override
    {
        WidgetTest::SetUp();
        holder = addElement("holder", env, parent, R(40, 30, 240, 130), &log);
        screen = env->addModalScreen(holder);
        child = addElement("child", env, screen, R(50, 20, 150, 80), &log);
    }
    //! Whether the blink frame shows at the time.
    bool framed(u32 time)
    {
        clock.set(time);
        skin->Calls.clear();
        screen->draw();
        for (const SkinCall& c : skin->of("rect"))
            if (c.element == screen)
                return true;
        return false;
    }
    RecordingElement* holder = nullptr;
    IGUIElement* screen = nullptr;
    RecordingElement* child = nullptr;
};

TEST_F(ModalScreenTest, CoversItsParentAndFollowsIt)
{
    EXPECT_EQ(screen->getAbsolutePosition(), R(40, 30, 240, 130));
    EXPECT_TRUE(screen->isTabGroup());
    EXPECT_STREQ(screen->getTypeName(), "modalScreen");
    holder->setRelativePosition(R(10, 10, 310, 60));
    EXPECT_EQ(screen->getAbsolutePosition(), R(10, 10, 310, 60));
    EXPECT_EQ(env->getFocus(), child);
}

TEST_F(ModalScreenTest, BlinksInOddIntervalsFor300MsAfterAClickBeside)
{
    clock.set(1400);
    post(mouse(EMIE_LMOUSE_PRESSED_DOWN, 45, 35));
    struct Case
    {
        u32 time;
        bool shown;
    };
    const Case cases[] = {{1400, false}, {1469, false}, {1470, true}, {1539, true},  {1540, false},
                          {1609, false}, {1610, true},  {1679, true}, {1680, false}, {1699, false}};
    for (const Case& c : cases)
        EXPECT_EQ(framed(c.time), c.shown) << c.time;
    clock.set(1470);
    skin->Calls.clear();
    screen->draw();
    ASSERT_EQ(skin->of("rect").size(), 1u);
    EXPECT_EQ(skin->of("rect")[0].rect, R(89, 49, 191, 111)); // the child grown by 1
}

TEST_F(ModalScreenTest, FocusStaysInsideAndRefusalsBlink)
{
    RecordingElement* grandchild = addElement("grand", env, child, R(0, 0, 10, 10), &log);
    EXPECT_TRUE(env->setFocus(grandchild));
    EXPECT_EQ(env->getFocus(), grandchild);

    clock.set(3000);
    EXPECT_FALSE(env->setFocus(parent));
    EXPECT_EQ(env->getFocus(), grandchild);
    EXPECT_TRUE(framed(3010)); // 3010 / 70 = 43, odd
    EXPECT_FALSE(framed(3100));

    // Events reaching the screen are kept.
    EXPECT_TRUE(screen->OnEvent(key(K_A)));
    EXPECT_TRUE(screen->OnEvent(guiEvent(EGET_BUTTON_CLICKED, child)));
}

TEST_F(ModalScreenTest, LeavesWithItsLastChildAndSavesNothing)
{
    io::CAttributes* attrs = new (EMH_DEFAULT) io::CAttributes();
    screen->serializeAttributes(attrs);
    EXPECT_EQ(attrs->getAttributeCount(), 0);
    attrs->drop();

    screen->grab();
    child->remove();
    EXPECT_EQ(screen->getParent(), nullptr);
    EXPECT_TRUE(holder->getChildren().empty());
    screen->drop();
}

TEST_F(ModalScreenTest, ModalWindowLeavesWithItsScreen)
{
    IGUIWindow* w = env->addWindow(R(10, 10, 110, 110), true, L"modal", parent);
    IGUIElement* modal = w->getParent();
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->getType(), EGUIET_MODAL_SCREEN);
    EXPECT_EQ(modal->getParent(), parent);
    const size_t before = parent->getChildren().size();
    w->OnEvent(guiEvent(EGET_BUTTON_CLICKED, w->getCloseButton()));
    EXPECT_EQ(parent->getChildren().size(), before - 1);
}

} // namespace
