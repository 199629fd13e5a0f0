#include <gtest/gtest.h>

#include "CNullDriver.h"
#include "CSceneManager.h"
#include "CVdrDeviceStub.h"
#include "GuiTestSupport.h"
#include "IGUIFont.h"
#include "IGUISkin.h"
#include "TestDevice.h"
#include "os.h"
#include "vdrDevice.h"

using namespace guitest;

namespace
{

using R = core::rect<s32>;

//! Notes the events that reach it.
struct UserReceiver : public IEventReceiver
{
    bool OnEvent(const SEvent& e) override
    {
        events.push_back(e);
        return false;
    }
    std::vector<SEvent> events;
};

//! A font of a fixed text size, for the tool-tip box.
class FixedFont : public IGUIFont
{
public:
    explicit FixedFont(core::dimension2d<s32> size) : Size(size) {}
    void draw(const wchar_t*, const R&, video::SColor, bool, bool, const R*) override {}
    void draw(const c8*, const R&, video::SColor, bool, bool, const R*) override {}
    void drawInTexture(const wchar_t*, video::ITexture*, const R&, video::SColor) override {}
    void drawInTexture(const c8*, video::ITexture*, const R&, video::SColor) override {}
    core::dimension2d<s32> getDimension(const wchar_t*) const override { return Size; }
    core::dimension2d<s32> getDimension(const c8*) const override { return Size; }
    s32 getCharacterFromPos(const wchar_t*, s32) const override { return -1; }
    void setKerningWidth(s32) override {}
    void setKerningHeight(s32) override {}
    void setBorder(s32, video::SColor) override {}
    s32 getKerningWidth(const wchar_t*, const wchar_t*) const override { return 0; }
    s32 getKerningHeight() const override { return 0; }
    void setTracking(s32) override {}
    core::dimension2d<s32> Size;
};

//! An environment whose tool-tips are plain elements, so that the tool-tip
//! logic can be watched.
class ToolTipEnvironment : public CGUIEnvironment
{
public:
    explicit ToolTipEnvironment(video::IVideoDriver* driver) : CGUIEnvironment(nullptr, driver, nullptr) {}

    std::vector<R> boxes;
    std::vector<std::wstring> texts;
    //! Set when the last tip made goes.
    bool* tipGone = nullptr;

protected:
    IGUIElement* createToolTip(const wchar_t* text, const R& box) override
    {
        boxes.push_back(box);
        texts.push_back(text);
        RecordingElement* tip = addElement("tip", this, this, box);
        if (tipGone) {
            *tipGone = false;
            tip->Destroyed = tipGone;
        }
        return tip;
    }
};

//! A null driver whose screen can be turned.
struct TurnedDriver : public video::CNullDriver
{
    explicit TurnedDriver(core::dimension2d<s32> size) : CNullDriver(nullptr, size) {}
    void setOrthoOrientation(video::E_ORTHO_ORIENTATION o) override { Orientation = o; }
    video::E_ORTHO_ORIENTATION getOrthoOrientation() const override { return Orientation; }
    video::E_ORTHO_ORIENTATION Orientation = video::EOO_0;
};

struct GuiEnvironmentTest : public ::testing::Test
{
    void SetUp() override
    {
        driver = new (EMH_DEFAULT) video::CNullDriver(nullptr, core::dimension2d<s32>(480, 320));
        env = new (EMH_DEFAULT) CGUIEnvironment(nullptr, driver, nullptr);
        env->setUserEventReceiver(&user);
        root = env->getRootGUIElement();
    }
    void TearDown() override
    {
        env->drop();
        driver->drop();
    }

    bool post(const SEvent& e) { return env->postEventFromUser(e); }

    video::CNullDriver* driver = nullptr;
    CGUIEnvironment* env = nullptr;
    IGUIElement* root = nullptr;
    UserReceiver user;
    EventLog log;
};

} // namespace

TEST_F(GuiEnvironmentTest, WithOnlyTheRootNoPointerEventIsAbsorbed)
{
    EXPECT_EQ(root->getAbsolutePosition(), R(0, 0, 480, 320));
    EXPECT_EQ(root->getType(), EGUIET_ELEMENT);
    EXPECT_TRUE(root->isTabGroup());

    EXPECT_FALSE(post(mouse(EMIE_MOUSE_MOVED, 10, 10)));
    EXPECT_FALSE(post(mouse(EMIE_LMOUSE_PRESSED_DOWN, 10, 10)));
    EXPECT_EQ(env->getFocus(), nullptr);
    EXPECT_FALSE(post(mouse(EMIE_LMOUSE_LEFT_UP, 10, 10)));
    EXPECT_FALSE(post(mouse(EMIE_MOUSE_MOVED, 900, 10)));
    EXPECT_FALSE(post(key('A')));
    // The root's own hovered event stays inside.
    EXPECT_TRUE(user.events.empty());
}

TEST_F(GuiEnvironmentTest, HoverSendsHoveredAndLeftAndPassesElementEventsToTheUser)
{
    addElement("e", env, root, R(10, 10, 50, 50), &log);

    post(mouse(EMIE_MOUSE_MOVED, 20, 20));
    post(mouse(EMIE_MOUSE_MOVED, 30, 30));
    post(mouse(EMIE_MOUSE_MOVED, 100, 100));
    EXPECT_EQ(guiEvents(log), (std::vector<std::string>{"e:2", "e:3"}));

    // Over the root, then outside the screen: nothing is hovered, so coming
    // back onto the element hovers it anew, and leaving for nowhere says nothing.
    post(mouse(EMIE_MOUSE_MOVED, 20, 20));
    post(mouse(EMIE_MOUSE_MOVED, 900, 900));
    post(mouse(EMIE_MOUSE_MOVED, 20, 20));
    EXPECT_EQ(guiEvents(log), (std::vector<std::string>{"e:2", "e:3", "e:2", "e:2"}));

    // What the element does not handle climbs to the root and the user.
    ASSERT_EQ(user.events.size(), 4u);
    for (const SEvent& e : user.events) {
        EXPECT_EQ(e.EventType, EET_GUI_EVENT);
        EXPECT_NE(e.GUIEvent.Caller, root);
    }
}

TEST_F(GuiEnvironmentTest, PressFocusesTheHoveredElementAndHandsItTheEvent)
{
    RecordingElement* e = addElement("e", env, root, R(10, 10, 50, 50), &log);

    EXPECT_FALSE(post(mouse(EMIE_LMOUSE_PRESSED_DOWN, 20, 20)));
    EXPECT_EQ(env->getFocus(), e);
    EXPECT_TRUE(env->hasFocus(e));
    EXPECT_EQ(guiEvents(log), (std::vector<std::string>{"e:2", "e:1"}));
    EXPECT_EQ(log.back().event.EventType, EET_MOUSE_INPUT_EVENT);

    // The focus gets pointer events even away from it.
    e->AbsorbInput = true;
    EXPECT_TRUE(post(mouse(EMIE_MOUSE_MOVED, 200, 200)));
    EXPECT_EQ(log.back().who, "e");

    // A press on the root clears the focus.
    log.clear();
    EXPECT_FALSE(post(mouse(EMIE_LMOUSE_PRESSED_DOWN, 200, 200)));
    EXPECT_EQ(env->getFocus(), nullptr);
    EXPECT_EQ(guiEvents(log), (std::vector<std::string>{"e:0"}));
    EXPECT_EQ(e->getReferenceCount(), 1);
}

TEST_F(GuiEnvironmentTest, FocusChangesCanBeRefusedByEitherSide)
{
    RecordingElement* a = addElement("a", env, root, R(0, 0, 10, 10), &log);
    RecordingElement* b = addElement("b", env, root, R(20, 0, 30, 10), &log);

    EXPECT_TRUE(env->setFocus(a));
    EXPECT_FALSE(env->setFocus(a));

    a->RefuseToLoseFocus = true;
    log.clear();
    EXPECT_FALSE(env->setFocus(b));
    EXPECT_EQ(env->getFocus(), a);
    EXPECT_EQ(guiEvents(log), (std::vector<std::string>{"a:0"}));
    a->RefuseToLoseFocus = false;

    // The old focus has been told it lost the focus, yet keeps it.
    b->RefuseFocus = true;
    log.clear();
    EXPECT_FALSE(env->setFocus(b));
    EXPECT_EQ(env->getFocus(), a);
    EXPECT_EQ(guiEvents(log), (std::vector<std::string>{"a:0", "b:1"}));
    EXPECT_EQ(log[0].event.GUIEvent.Element, b);
    EXPECT_EQ(log[1].event.GUIEvent.Element, a);
    b->RefuseFocus = false;
    EXPECT_EQ(a->getReferenceCount(), 2);
    EXPECT_EQ(b->getReferenceCount(), 1);

    EXPECT_TRUE(env->setFocus(b));
    EXPECT_EQ(a->getReferenceCount(), 1);
    EXPECT_EQ(b->getReferenceCount(), 2);

    // The root stands for nobody.
    EXPECT_TRUE(env->setFocus(root));
    EXPECT_EQ(env->getFocus(), nullptr);
    EXPECT_TRUE(env->setFocus(root));
    EXPECT_FALSE(env->setFocus(nullptr));
}

TEST_F(GuiEnvironmentTest, RemoveFocusOnlyTouchesTheFocusedElement)
{
    RecordingElement* a = addElement("a", env, root, R(0, 0, 10, 10), &log);
    RecordingElement* b = addElement("b", env, root, R(20, 0, 30, 10), &log);
    EXPECT_TRUE(env->removeFocus(a));

    env->setFocus(a);
    log.clear();
    EXPECT_TRUE(env->removeFocus(b));
    EXPECT_EQ(env->getFocus(), a);
    EXPECT_TRUE(log.empty());

    a->RefuseToLoseFocus = true;
    EXPECT_FALSE(env->removeFocus(a));
    EXPECT_EQ(env->getFocus(), a);
    a->RefuseToLoseFocus = false;

    log.clear();
    EXPECT_TRUE(env->removeFocus(a));
    EXPECT_EQ(env->getFocus(), nullptr);
    ASSERT_EQ(guiEvents(log), (std::vector<std::string>{"a:0"}));
    EXPECT_EQ(log[0].event.GUIEvent.Element, nullptr);
    EXPECT_EQ(a->getReferenceCount(), 1);
}

TEST_F(GuiEnvironmentTest, TabCyclesThroughTabStopsInOrder)
{
    RecordingElement* stops[3];
    const char* names[] = {"first", "second", "third"};
    const s32 orders[] = {2, 1, 3};
    for (int i = 0; i < 3; ++i) {
        stops[i] = addElement(names[i], env, root, R(0, 0, 10, 10), &log);
        stops[i]->setTabStop(true);
        stops[i]->setTabOrder(orders[i]);
    }
    RecordingElement* hidden = addElement("hidden", env, root, R(0, 0, 10, 10));
    hidden->setTabStop(true);
    hidden->setTabOrder(4);
    hidden->setVisible(false);

    const s32 TAB = 9;
    std::vector<IGUIElement*> seen;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(post(key(TAB)));
        seen.push_back(env->getFocus());
    }
    EXPECT_EQ(seen, (std::vector<IGUIElement*>{stops[1], stops[0], stops[2], stops[1]}));

    seen.clear();
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(post(key(TAB, true)));
        seen.push_back(env->getFocus());
    }
    EXPECT_EQ(seen, (std::vector<IGUIElement*>{stops[2], stops[0]}));

    // Other keys and released tabs go to the focus.
    stops[0]->AbsorbInput = true;
    EXPECT_TRUE(post(key('x')));
    EXPECT_TRUE(post(key(TAB, false, false, false)));
    EXPECT_EQ(env->getFocus(), stops[0]);
}

TEST_F(GuiEnvironmentTest, ControlTabWithNoGroupsChoosesTheRoot)
{
    EXPECT_EQ(env->getNextElement(false, true), root);
    EXPECT_EQ(env->getNextElement(false, false), nullptr);
    EXPECT_TRUE(post(key(9, false, true)));
    EXPECT_EQ(env->getFocus(), nullptr);
}

TEST_F(GuiEnvironmentTest, ControlTabMovesBetweenGroups)
{
    IGUIElement* g1 = addElement("g1", env, root, R(0, 0, 10, 10));
    IGUIElement* g2 = addElement("g2", env, root, R(0, 0, 10, 10));
    for (IGUIElement* g : {g1, g2}) {
        g->setTabGroup(true);
        g->setTabStop(true);
    }
    g1->setTabOrder(1);
    g2->setTabOrder(2);
    IGUIElement* inG1 = addElement("inG1", env, g1, R(0, 0, 1, 1));
    inG1->setTabStop(true);
    inG1->setTabOrder(1);

    EXPECT_TRUE(post(key(9, false, true)));
    EXPECT_EQ(env->getFocus(), g1);
    EXPECT_TRUE(post(key(9, false, true)));
    EXPECT_EQ(env->getFocus(), g2);

    // Inside a group, plain tab stays within it.
    env->setFocus(inG1);
    EXPECT_EQ(env->getNextElement(false, false), inG1);
}

TEST_F(GuiEnvironmentTest, DrawAllFitsTheRootToTheTurnedScreen)
{
    TurnedDriver* portrait = new (EMH_DEFAULT) TurnedDriver(core::dimension2d<s32>(320, 480));
    CGUIEnvironment* e = new (EMH_DEFAULT) CGUIEnvironment(nullptr, portrait, nullptr);
    IGUIElement* r = e->getRootGUIElement();
    IGUIElement* corner = addElement("corner", e, r, R(300, 460, 320, 480));
    corner->setAlignment(EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT);

    e->drawAll();
    EXPECT_EQ(r->getAbsolutePosition(), R(0, 0, 320, 480));

    portrait->setOrthoOrientation(video::EOO_90);
    e->drawAll();
    EXPECT_EQ(r->getAbsolutePosition(), R(0, 0, 480, 320));
    EXPECT_EQ(r->getAbsoluteClippingRect(), R(0, 0, 480, 320));
    EXPECT_EQ(corner->getAbsolutePosition(), R(460, 300, 480, 320));
    e->drop();
    portrait->drop();
}

TEST_F(GuiEnvironmentTest, ClearEmptiesTheTreeAndDropsFocusAndHovered)
{
    bool aGone = false, bGone = false;
    RecordingElement* a = addElement("a", env, root, R(0, 0, 10, 10));
    RecordingElement* b = addElement("b", env, a, R(0, 0, 5, 5));
    a->Destroyed = &aGone;
    b->Destroyed = &bGone;
    post(mouse(EMIE_LMOUSE_PRESSED_DOWN, 2, 2));
    EXPECT_EQ(env->getFocus(), b);

    // A focused element that leaves the tree lives on while it has the focus.
    b->remove();
    EXPECT_FALSE(bGone);
    EXPECT_EQ(env->getFocus(), b);

    env->clear();
    EXPECT_TRUE(aGone);
    EXPECT_TRUE(bGone);
    EXPECT_EQ(env->getFocus(), nullptr);
    EXPECT_TRUE(root->getChildren().empty());
    EXPECT_FALSE(post(mouse(EMIE_MOUSE_MOVED, 2, 2)));
}

TEST(GuiEnvironmentToolTip, TheBoxSitsAboveThePointerInsideTheScreen)
{
    struct Case
    {
        core::position2d<s32> pointer;
        R box;
    };
    // A 50 by 12 text with text distances 2 and 1 makes a 54 by 14 box.
    const Case cases[] = {
        {{10, 10}, R(10, 0, 64, 13)},        // (10, -5, 64, 8) moved down into the screen
        {{470, 300}, R(426, 285, 480, 298)}, // moved left
        {{100, 100}, R(100, 85, 154, 98)},
    };
    for (const Case& c : cases) {
        video::CNullDriver* driver = new (EMH_DEFAULT) video::CNullDriver(nullptr, core::dimension2d<s32>(480, 320));
        ToolTipEnvironment* env = new (EMH_DEFAULT) ToolTipEnvironment(driver);
        FixedFont* font = new (EMH_DEFAULT) FixedFont(core::dimension2d<s32>(50, 12));
        env->getSkin()->setFont(font, EGDF_TOOLTIP);
        font->drop();
        env->getSkin()->setSize(EGDS_TEXT_DISTANCE_X, 2);
        env->getSkin()->setSize(EGDS_TEXT_DISTANCE_Y, 1);
        IGUIElement* e = addElement("e", env, env->getRootGUIElement(), R(0, 0, 480, 320));
        e->setToolTipText(L"tip");

        os::Timer::setTime(20000);
        env->postEventFromUser(mouse(EMIE_MOUSE_MOVED, c.pointer.X, c.pointer.Y));
        env->OnPostRender(20999);
        EXPECT_TRUE(env->boxes.empty());
        env->OnPostRender(21000);
        ASSERT_EQ(env->boxes.size(), 1u);
        EXPECT_EQ(env->boxes[0], c.box);
        EXPECT_EQ(env->texts[0], L"tip");
        env->OnPostRender(22000); // one tool-tip at a time
        EXPECT_EQ(env->boxes.size(), 1u);
        env->drop();
        driver->drop();
    }
}

TEST(GuiEnvironmentToolTip, HoverChangesRestartTheTimingAndCloseTheTip)
{
    video::CNullDriver* driver = new (EMH_DEFAULT) video::CNullDriver(nullptr, core::dimension2d<s32>(480, 320));
    ToolTipEnvironment* env = new (EMH_DEFAULT) ToolTipEnvironment(driver);
    bool tipGone = false;
    env->tipGone = &tipGone;
    IGUIElement* root = env->getRootGUIElement();
    IGUIElement* a = addElement("a", env, root, R(0, 0, 100, 100));
    IGUIElement* b = addElement("b", env, root, R(200, 0, 300, 100));
    a->setToolTipText(L"A");
    b->setToolTipText(L"B");

    os::Timer::setTime(10000);
    env->postEventFromUser(mouse(EMIE_MOUSE_MOVED, 50, 50));
    os::Timer::setTime(10200);
    env->postEventFromUser(mouse(EMIE_MOUSE_MOVED, 250, 50));
    // The timing stands at 10500, ahead of the clock: the elapsed time wraps
    // and the tip opens at once.
    env->OnPostRender(10200);
    ASSERT_EQ(env->texts.size(), 1u);
    EXPECT_EQ(env->texts[0], L"B");
    IGUIElement* tip =
        root->getChildren().getLast() == root->getChildren().end() ? nullptr : *root->getChildren().getLast();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isSubElement());
    EXPECT_EQ(tip->getReferenceCount(), 2);

    // A hover change closes the tip and moves the timing on by 500 ms, again
    // ahead of the clock, so the next element's tip follows at once.
    env->postEventFromUser(mouse(EMIE_MOUSE_MOVED, 50, 50));
    EXPECT_TRUE(tipGone);
    env->OnPostRender(10300);
    ASSERT_EQ(env->texts.size(), 2u);
    EXPECT_EQ(env->texts[1], L"A");

    // Elements without a tool-tip text and the root get none.
    IGUIElement* plain = addElement("plain", env, root, R(0, 200, 100, 300));
    os::Timer::setTime(50000);
    env->postEventFromUser(mouse(EMIE_MOUSE_MOVED, 50, 250));
    EXPECT_TRUE(tipGone);
    env->OnPostRender(60000);
    env->postEventFromUser(mouse(EMIE_MOUSE_MOVED, 150, 150));
    env->OnPostRender(70000);
    EXPECT_EQ(env->texts.size(), 2u);
    EXPECT_EQ(plain->getReferenceCount(), 1);
    env->drop();
    driver->drop();
}

namespace
{

//! Notes the events that reach the scene manager.
struct RecordingScene : public scene::CSceneManager
{
    RecordingScene() : CSceneManager(nullptr, nullptr, nullptr, nullptr, nullptr) {}
    bool postEventFromUser(const SEvent&) override
    {
        ++events;
        return false;
    }
    int events = 0;
};

//! A test device over a null driver, with its GUI and scene.
struct TestDevice : public vdrtest::TestDevice
{
    explicit TestDevice(const SVideruroCreationParameters& p) : vdrtest::TestDevice(p)
    {
        install(new (EMH_DEFAULT) video::CNullDriver(nullptr, core::dimension2d<s32>(480, 320)));
        createGUIAndScene();
    }
};

} // namespace

TEST(GuiEnvironmentDevice, TheDeviceMakesTheEnvironmentAndUnabsorbedPointerEventsReachTheScene)
{
    SVideruroCreationParameters p{};
    p.DriverType = video::EDT_NULL;
    p.WindowSize = core::dimension2d<s32>(480, 320);
    p.Bits = 16;
    p.VersionText = VDR_VERSION;
    testing::internal::CaptureStdout();
    TestDevice* dev = new (EMH_DEFAULT) TestDevice(p);
    testing::internal::GetCapturedStdout();

    CGUIEnvironment* env = dynamic_cast<CGUIEnvironment*>(dev->getGUIEnvironment());
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(env->getVideoDriver(), dev->getVideoDriver());
    EXPECT_EQ(env->getFileSystem(), dev->getFileSystem());
    EXPECT_NE(env->getBuiltInFont(), nullptr);

    RecordingScene* scene = new (EMH_DEFAULT) RecordingScene();
    dev->setInputReceivingSceneManager(scene);
    dev->postEventFromUser(mouse(EMIE_LMOUSE_PRESSED_DOWN, 100, 100));
    dev->postEventFromUser(mouse(EMIE_MOUSE_MOVED, 1000, 1000));
    EXPECT_EQ(scene->events, 2);

    // An element that absorbs pointer input keeps the event from the scene.
    RecordingElement* e = addElement("e", env, env->getRootGUIElement(), R(0, 0, 50, 50));
    e->AbsorbInput = true;
    dev->postEventFromUser(mouse(EMIE_LMOUSE_PRESSED_DOWN, 10, 10));
    EXPECT_EQ(scene->events, 2);

    dev->setInputReceivingSceneManager(nullptr);
    scene->drop();
    dev->drop();
}
