/*
 * Drives a device through creation, event routing, version checks, logger hand-over and teardown,
 * and checks the cursor's coordinate arithmetic separately. Recording subsystems write to one
 * shared log: their names when an event reaches them, and a "~" entry when they are destroyed, so
 * comparing that log with a list checks both presence and order. A recording factory has to be
 * alive before a device is built, because the device gets its file system, GUI and scene manager
 * from the factory in force. Log texts take another path: they are kept apart in the receiver or
 * captured from standard output. Tests clear the log before the step they measure, so entries from
 * earlier steps do not count.
 */
#include <gtest/gtest.h>

#include "IVideoModeList.h"

#include <functional>
#include <string>
#include <vector>

#include "CResFileManager.h"
#include "CSceneManager.h"
#include "CFileSystem.h"
#include "CNullDriver.h"
#include "CVdrDeviceIPhoneOS.h"
#include "CVdrDeviceStub.h"
#include "CVdrFactory.h"
#include "TestDevice.h"
#include "os.h"
#include "vdrDevice.h"

using namespace vdr;

namespace
{

using Log = std::vector<std::string>;

// Runs the callable with standard output captured and returns what it wrote. Calls must not be
// nested, since gtest allows one capture at a time. Devices are created inside it even where the
// text is ignored, which keeps the version line out of the test output.
std::string printed(const std::function<void()>& f)
{
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

// The braces zero the whole event first, so fields not set here have defined values. The recorders
// look at the event type at most, so the coordinates do not affect any result.
SEvent mouseEvent(s32 x, s32 y)
{
    SEvent e{};
    e.EventType = EET_MOUSE_INPUT_EVENT;
    e.MouseInput.X = x;
    e.MouseInput.Y = y;
    e.MouseInput.Event = EMIE_MOUSE_MOVED;
    return e;
}

//! Notes every event and log text it sees in a shared log.
struct Receiver : public IEventReceiver
{
    Receiver(Log& l, const char* n, bool a = false) : log(l), name(n), absorb(a) {}
    bool OnEvent(const SEvent& e) override
    {
        // Log texts are stored in their own list because creating a device already sends one. In
        // the shared log they would mix with the input events whose order is being compared.
        if (e.EventType == EET_LOG_TEXT_EVENT)
            texts.push_back(e.LogEvent.Text);
        else
            log.push_back(name);
        // With absorb set, the device stops here and neither the GUI nor the scene sees the event.
        return absorb;
    }
    Log& log;
    std::string name;
    bool absorb;
    std::vector<std::string> texts;
};

//! Writes its name into the log when it goes.
struct Goes
{
    // Meant as the second base of a recorder. Bases are destroyed in reverse order of declaration,
    // so this destructor runs before that of the engine class beside it. An entry therefore marks
    // the moment an object starts to go, ahead of anything its engine base releases. The log is
    // held by reference and must outlive the object.
    Goes(Log& l, const char* n) : log(l), name(n) {}
    ~Goes() { log.push_back("~" + name); }
    Log& log;
    std::string name;
};

struct RecordingScene : public scene::CSceneManager, Goes
{
    // The engine base gets only null pointers, so this scene keeps no other subsystem alive. What
    // the device really passed is recorded by the factory instead.
    RecordingScene(Log& l, const char* n) : CSceneManager(nullptr, nullptr, nullptr, nullptr, nullptr), Goes(l, n) {}
    bool postEventFromUser(const SEvent&) override
    {
        log.push_back(name);
        return true;
    }
};

struct RecordingGUI : public gui::IGUIEnvironment, Goes
{
    // Keeps nothing but the receiver pointer and the absorb flag; the pointers handed to the
    // factory are not passed on to it.
    RecordingGUI(Log& l) : Goes(l, "gui") {}
    bool postEventFromUser(const SEvent&) override
    {
        log.push_back("gui");
        // True ends the event's way at the GUI, false lets it go on to the scene manager that
        // receives input.
        return absorb;
    }
    // Stores the bare pointer without owning it, so a test can compare it with the address of its
    // own receiver.
    void setUserEventReceiver(IEventReceiver* r) override { receiver = r; }
    // The rest of the environment is not used by the device.
    void drawAll() override {}
    bool setFocus(gui::IGUIElement*) override { return false; }
    gui::IGUIElement* getFocus() const override { return nullptr; }
    bool removeFocus(gui::IGUIElement*) override { return true; }
    bool hasFocus(gui::IGUIElement*) const override { return false; }
    video::IVideoDriver* getVideoDriver() const override { return nullptr; }
    io::IFileSystem* getFileSystem() const override { return nullptr; }
    IOSOperator* getOSOperator() const override { return nullptr; }
    void clear() override {}
    gui::IGUISkin* getSkin() const override { return nullptr; }
    void setSkin(gui::IGUISkin*) override {}
    gui::IGUISkin* createSkin(gui::EGUI_SKIN_TYPE) override { return nullptr; }
    gui::IGUIFont* getFont(const c8*) override { return nullptr; }
    gui::IGUIFont* getTTFont(const c8*, u32) override { return nullptr; }
    gui::IGUIFont* getTTFont(io::IReadFile*, u32) override { return nullptr; }
    bool removeTTFont(const c8*, u32) override { return true; }
    bool removeTTFont(io::IReadFile*, u32) override { return true; }
    bool removeTTFontFace(const c8*) override { return true; }
    bool removeTTFontFace(io::IReadFile*) override { return true; }
    gui::IGUIFont* getBuiltInFont() override { return nullptr; }
    gui::IGUISpriteBank* getSpriteBank(const c8*) override { return nullptr; }
    gui::IGUISpriteBank* addEmptySpriteBank(const c8*) override { return nullptr; }
    gui::IGUIElement* getRootGUIElement() override { return nullptr; }
    gui::IGUIButton* addButton(const core::rect<s32>&, gui::IGUIElement*, s32, const wchar_t*, const wchar_t*) override
    {
        return nullptr;
    }
    gui::IGUIWindow* addWindow(const core::rect<s32>&, bool, const wchar_t*, gui::IGUIElement*, s32) override
    {
        return nullptr;
    }
    gui::IGUIElement* addModalScreen(gui::IGUIElement*) override { return nullptr; }
    gui::IGUIWindow* addMessageBox(const wchar_t*, const wchar_t*, bool, s32, gui::IGUIElement*, s32) override
    {
        return nullptr;
    }
    gui::IGUIScrollBar* addScrollBar(bool, const core::rect<s32>&, gui::IGUIElement*, s32) override { return nullptr; }
    gui::IGUIImage* addImage(video::ITexture*, core::position2d<s32>, bool, gui::IGUIElement*, s32,
                             const wchar_t*) override
    {
        return nullptr;
    }
    gui::IGUIImage* addImage(const core::rect<s32>&, gui::IGUIElement*, s32, const wchar_t*) override
    {
        return nullptr;
    }
    gui::IGUICheckBox* addCheckBox(bool, const core::rect<s32>&, gui::IGUIElement*, s32, const wchar_t*) override
    {
        return nullptr;
    }
    gui::IGUIListBox* addListBox(const core::rect<s32>&, gui::IGUIElement*, s32, bool) override { return nullptr; }
    gui::IGUIMeshViewer* addMeshViewer(const core::rect<s32>&, gui::IGUIElement*, s32, const wchar_t*) override
    {
        return nullptr;
    }
    gui::IGUIFileOpenDialog* addFileOpenDialog(const wchar_t*, bool, gui::IGUIElement*, s32) override
    {
        return nullptr;
    }
    gui::IGUIColorSelectDialog* addColorSelectDialog(const wchar_t*, bool, gui::IGUIElement*, s32) override
    {
        return nullptr;
    }
    gui::IGUIStaticText* addStaticText(const wchar_t*, const core::rect<s32>&, bool, bool, gui::IGUIElement*, s32,
                                       bool) override
    {
        return nullptr;
    }
    gui::IGUIEditBox* addEditBox(const wchar_t*, const core::rect<s32>&, bool, gui::IGUIElement*, s32) override
    {
        return nullptr;
    }
    gui::IGUISpinBox* addSpinBox(const wchar_t*, const core::rect<s32>&, gui::IGUIElement*, s32) override
    {
        return nullptr;
    }
    gui::IGUIInOutFader* addInOutFader(const core::rect<s32>*, gui::IGUIElement*, s32) override { return nullptr; }
    gui::IGUITabControl* addTabControl(const core::rect<s32>&, gui::IGUIElement*, bool, bool, s32) override
    {
        return nullptr;
    }
    gui::IGUITab* addTab(const core::rect<s32>&, gui::IGUIElement*, s32) override { return nullptr; }
    gui::IGUIContextMenu* addContextMenu(const core::rect<s32>&, gui::IGUIElement*, s32) override { return nullptr; }
    gui::IGUIContextMenu* addMenu(gui::IGUIElement*, s32) override { return nullptr; }
    gui::IGUIToolBar* addToolBar(gui::IGUIElement*, s32) override { return nullptr; }
    gui::IGUIComboBox* addComboBox(const core::rect<s32>&, gui::IGUIElement*, s32) override { return nullptr; }
    gui::IGUITable* addTable(const core::rect<s32>&, gui::IGUIElement*, s32, bool) override { return nullptr; }
    gui::IGUIElementFactory* getDefaultGUIElementFactory() const override { return nullptr; }
    void registerGUIElementFactory(gui::IGUIElementFactory*) override {}
    u32 getRegisteredGUIElementFactoryCount() const override { return 0; }
    gui::IGUIElementFactory* getGUIElementFactory(u32) const override { return nullptr; }
    gui::IGUIElement* addGUIElement(const c8*, gui::IGUIElement*) override { return nullptr; }
    bool saveGUI(const c8*, gui::IGUIElement*) override { return false; }
    bool saveGUI(io::IWriteFile*, gui::IGUIElement*) override { return false; }
    bool loadGUI(const c8*, gui::IGUIElement*) override { return false; }
    bool loadGUI(io::IReadFile*, gui::IGUIElement*) override { return false; }
    void serializeAttributes(io::IAttributes*, io::SAttributeReadWriteOptions*) const override {}
    void deserializeAttributes(io::IAttributes*, io::SAttributeReadWriteOptions*) override {}
    void writeGUIElement(io::IXMLWriter*, gui::IGUIElement*) override {}
    void readGUIElement(io::IXMLReader*, gui::IGUIElement*) override {}
    // Starts as false so that events reach the scene unless a test asks otherwise.
    bool absorb = false;
    IEventReceiver* receiver = nullptr;
};

struct RecordingFileSystem : public io::CFileSystem, Goes
{
    RecordingFileSystem(Log& l) : Goes(l, "fs") {}
};

struct RecordingDriver : public video::CNullDriver, Goes
{
    // Uses the same 320 x 480 size as the creation parameters and the recording cursor.
    RecordingDriver(Log& l) : CNullDriver(nullptr, core::dimension2d<s32>(320, 480)), Goes(l, "driver") {}
};

struct RecordingCursor : public CVdrDeviceIPhoneOS::CCursorControl, Goes
{
    RecordingCursor(Log& l) : CCursorControl(core::dimension2d<s32>(320, 480), nullptr), Goes(l, "cursor") {}
};

//! Makes recording subsystems and keeps them for the test to look at.
struct RecordingFactory : public CVdrFactory
{
    // Constructing any CVdrFactory puts it in force, as the getInstance() checks below show, and
    // destroying it brings the former one back. A test therefore declares the factory before its
    // device and drops the device before the factory leaves scope.
    explicit RecordingFactory(Log& l) : log(l) {}
    io::IFileSystem* createFileSystem() override { return new (EMH_DEFAULT) RecordingFileSystem(log); }
    scene::ISceneManager* createSceneManager(video::IVideoDriver* d, io::IFileSystem* f, gui::ICursorControl* c,
                                             gui::IGUIEnvironment* g) override
    {
        // Kept as untyped addresses so one vector can hold four different types. With several
        // bases in play, an object's address can depend on the type it is seen through, so an
        // expected list must be built from the same interface types as these parameters.
        sceneArgs = {d, f, c, g};
        scene = new (EMH_DEFAULT) RecordingScene(log, "scene");
        return scene;
    }
    gui::IGUIEnvironment* createGUIEnvironment(io::IFileSystem*, video::IVideoDriver*, IOSOperator*) override
    {
        gui = new (EMH_DEFAULT) RecordingGUI(log);
        return gui;
    }
    Log& log;
    std::vector<void*> sceneArgs;
    // This pointer and the one below are plain observers. The created objects belong to the
    // device, so neither may be used after the device is dropped.
    RecordingScene* scene = nullptr;
    RecordingGUI* gui = nullptr;
};

// The default version equals the library's own, so creation prints the version line alone. Passing
// another string, such as "1.3", adds the mismatch warning.
SVideruroCreationParameters params(IEventReceiver* receiver, const c8* version = VDR_VERSION)
{
    return vdrtest::testDeviceParams(receiver, core::dimension2d<s32>(320, 480), version);
}

//! A test device with the recording driver and cursor when a log is given,
//! and its GUI and scene.
struct TestDevice : public vdrtest::TestDevice
{
    // Without a log the driver and cursor are not replaced. The GUI, scene and file system still
    // record, because they come from the factory, which has its own reference to the log.
    TestDevice(const SVideruroCreationParameters& p, Log* log = nullptr) : vdrtest::TestDevice(p)
    {
        // Must come before the GUI and scene are created: the scene manager is handed the driver
        // and cursor the device holds at that moment. The device takes over the creation
        // references, so both objects go when it does.
        if (log)
            install(new (EMH_DEFAULT) RecordingDriver(*log), new (EMH_DEFAULT) RecordingCursor(*log));
        createGUIAndScene();
    }
};

//! A shared log for the recording subsystems of a test.
struct FactoryTest : public ::testing::Test
{
    // A fixture member outlives the locals of the test body, so the factory, receivers and
    // subsystems can hold references to it until their destructors have written their last entry.
    Log log;
};

} // namespace

TEST_F(FactoryTest, CreationLogsTheVersionAndTeardownGoesInOrder)
{
    RecordingFactory factory(log);
    ASSERT_EQ(CVdrFactory::getInstance(), &factory);
    // A logger left over from another test would be adopted by the device, so this has to be null
    // for the checks on creation and teardown to mean anything.
    ASSERT_EQ(os::Printer::Logger, nullptr);

    TestDevice* dev = nullptr;
    EXPECT_EQ(printed([&] { dev = new TestDevice(params(nullptr), &log); }), "Vuvudodo Vavava version 1.4.2\n");
    EXPECT_STREQ(dev->getVersion(), "1.4.2");
    EXPECT_EQ(os::Printer::Logger, dev->getLogger());
    EXPECT_EQ(collada::CResFileManager::s_Inst != nullptr, true);
    EXPECT_EQ(collada::CResFileManager::s_Inst->getDevice(), dev);
    EXPECT_TRUE(collada::CResFileManager::s_Inst->getAutoUnload());
    EXPECT_NE(dev->getTimer(), nullptr);
    EXPECT_EQ(dev->getColorFormat(), video::ECF_R5G6B5);
    EXPECT_FALSE(dev->isFullscreen());
    EXPECT_EQ(dev->getOSOperator(), nullptr);
    // The base holds an empty video mode list; the platform device offers none.
    ASSERT_NE(dev->getVideoModeList(), nullptr);
    EXPECT_EQ(dev->getVideoModeList()->getVideoModeCount(), 0);

    // The scene manager is built with the driver, file system, cursor control
    // and GUI the device holds.
    const std::vector<void*> expected = {dev->getVideoDriver(), dev->getFileSystem(), dev->getCursorControl(),
                                         dev->getGUIEnvironment()};
    EXPECT_EQ(factory.sceneArgs, expected);
    EXPECT_EQ(dev->getSceneManager(), factory.scene);

    // The count starts at 1, the device's grab makes it 2 and the drop below leaves 1. The device
    // is then the sole owner, which is why "~second" shows up during teardown.
    scene::ISceneManager* second = new (EMH_DEFAULT) RecordingScene(log, "second");
    dev->setInputReceivingSceneManager(second);
    second->drop();

    log.clear();
    dev->drop();
    // No recorder holds another one, so this is the device's own release order, not a side effect
    // of references between subsystems. The input-receiving scene goes after the main scene and
    // before the cursor.
    const Log order = {"~fs", "~gui", "~driver", "~scene", "~second", "~cursor"};
    EXPECT_EQ(log, order);
    EXPECT_EQ(os::Printer::Logger, nullptr);
    EXPECT_EQ(collada::CResFileManager::s_Inst, nullptr);
}

// The log shows how far each event got: three names when nobody absorbs it, two when the GUI does,
// one when the user's receiver does.
TEST_F(FactoryTest, EventsGoToTheUserThenTheGUIThenTheScene)
{
    RecordingFactory factory(log);
    Receiver user(log, "user");
    TestDevice* dev = nullptr;
    printed([&] { dev = new TestDevice(params(&user)); });
    // The version line went to the receiver as a log event first.
    ASSERT_EQ(user.texts.size(), 1u);
    EXPECT_EQ(user.texts[0], "Vuvudodo Vavava version 1.4.2");
    EXPECT_EQ(factory.gui->receiver, &user);

    const SEvent e = mouseEvent(1, 2);
    log.clear();
    dev->postEventFromUser(e);
    EXPECT_EQ(log, (Log{"user", "gui", "scene"}));

    factory.gui->absorb = true;
    log.clear();
    dev->postEventFromUser(e);
    EXPECT_EQ(log, (Log{"user", "gui"}));
    factory.gui->absorb = false;

    user.absorb = true;
    log.clear();
    dev->postEventFromUser(e);
    EXPECT_EQ(log, (Log{"user"}));
    user.absorb = false;

    // A second scene manager takes the events from the main one.
    RecordingScene* second = new (EMH_DEFAULT) RecordingScene(log, "second");
    dev->setInputReceivingSceneManager(second);
    dev->setInputReceivingSceneManager(second); // already set: nothing changes
    // One reference is the test's and one the device's. A count of 3 would mean that setting the
    // same manager again had grabbed it twice, and it would then outlive the final drop.
    EXPECT_EQ(second->getReferenceCount(), 2);
    log.clear();
    dev->postEventFromUser(e);
    EXPECT_EQ(log, (Log{"user", "gui", "second"}));
    // Null gives the reference back and returns the input to the main scene, as the last event of
    // this test confirms.
    dev->setInputReceivingSceneManager(nullptr);
    EXPECT_EQ(second->getReferenceCount(), 1);
    // This is the last reference, so "~second" enters the log here; the clear before the next
    // event removes it.
    second->drop();

    // A new receiver gets the log texts and the GUI's events from then on.
    Receiver other(log, "other");
    dev->setEventReceiver(&other);
    EXPECT_EQ(dev->getEventReceiver(), &other);
    EXPECT_EQ(factory.gui->receiver, &other);
    EXPECT_EQ(printed([] { os::Printer::log("to the receiver"); }), "to the receiver\n");
    EXPECT_EQ(other.texts, (std::vector<std::string>{"to the receiver"}));
    // Still just the version line from creation: the replaced receiver gets no further texts.
    EXPECT_EQ(user.texts.size(), 1u);
    log.clear();
    dev->postEventFromUser(e);
    EXPECT_EQ(log, (Log{"other", "gui", "scene"}));

    // Both receivers are locals the device merely points to, so it has to go before they do.
    dev->drop();
}

TEST_F(FactoryTest, AVersionMismatchOnlyWarns)
{
    RecordingFactory factory(log);
    TestDevice* dev = nullptr;
    const std::string out = printed([&] { dev = new TestDevice(params(nullptr, "1.3")); });
    EXPECT_EQ(out, "Vuvudodo Vavava version 1.4.2\n"
                   "Warning: The library version of the Vuvudodo Vavava (1.4.2) does not match the version the "
                   "application was compiled with (1.3). This may cause problems.\n");
    EXPECT_STREQ(dev->getVersion(), "1.4.2");
    EXPECT_EQ(printed([&] { EXPECT_TRUE(dev->checkVersion("1.4.2")); }), "");
    // A null version counts as a mismatch and is printed as empty text, which leaves the bare
    // parentheses searched for here.
    EXPECT_NE(printed([&] { EXPECT_FALSE(dev->checkVersion(nullptr)); }).find("compiled with ()."), std::string::npos);
    dev->drop();
}

TEST_F(FactoryTest, ALoggerHeldElsewhereOutlivesTheDevice)
{
    RecordingFactory factory(log);
    TestDevice* first = nullptr;
    printed([&] { first = new TestDevice(params(nullptr)); });
    ILogger* logger = first->getLogger();
    // This extra reference keeps the logger alive past the device. Because of it the printer still
    // points to the logger after the drop, whereas in the teardown test the pointer becomes null.
    logger->grab();
    first->drop();
    EXPECT_EQ(os::Printer::Logger, logger);

    // The next device takes the logger in force and gives it its receiver.
    Receiver user(log, "user");
    TestDevice* second = nullptr;
    printed([&] { second = new TestDevice(params(&user)); });
    EXPECT_EQ(second->getLogger(), logger);
    EXPECT_EQ(user.texts, (std::vector<std::string>{"Vuvudodo Vavava version 1.4.2"}));
    // The test returns its reference first, leaving the second device to release the last one.
    // That is what clears the printer's logger, after which logging prints nothing.
    logger->drop();
    second->drop();
    EXPECT_EQ(os::Printer::Logger, nullptr);
    EXPECT_EQ(printed([] { os::Printer::log("silent"); }), "");
}

TEST(Factory, TheBuiltInOneMakesTheStandInsAndReturnsWhenAnotherGoes)
{
    CVdrFactory* builtIn = CVdrFactory::getInstance();
    EXPECT_EQ(CVdrFactory::getInstance(), builtIn);
    {
        Log log;
        RecordingFactory mine(log);
        EXPECT_EQ(CVdrFactory::getInstance(), &mine);
    }
    EXPECT_EQ(CVdrFactory::getInstance(), builtIn);

    io::IFileSystem* fs = builtIn->createFileSystem();
    EXPECT_NE(dynamic_cast<io::CFileSystem*>(fs), nullptr);
    gui::IGUIEnvironment* gui = builtIn->createGUIEnvironment(fs, nullptr, nullptr);
    scene::ISceneManager* smgr = builtIn->createSceneManager(nullptr, fs, nullptr, gui);
    const SEvent e = mouseEvent(0, 0);
    // The built-in GUI and scene manager let events through unabsorbed, unlike the recording
    // scene, which answers true.
    EXPECT_FALSE(gui->postEventFromUser(e));
    EXPECT_FALSE(smgr->postEventFromUser(e));
    smgr->drop();
    gui->drop();
    fs->drop();
}

TEST(CursorControl, PositionsAndReferenceRectangle)
{
    CVdrDeviceIPhoneOS::CCursorControl* c =
        new (EMH_DEFAULT) CVdrDeviceIPhoneOS::CCursorControl(core::dimension2d<s32>(320, 480), nullptr);
    EXPECT_TRUE(c->isVisible());
    c->setVisible(false);
    EXPECT_FALSE(c->isVisible());
    EXPECT_EQ(c->getPosition(), core::position2d<s32>(0, 0));

    // Fractions are scaled by the window size: 0.5 * 320 = 160 and 0.25 * 480 = 120.
    c->setPosition(0.5f, 0.25f);
    EXPECT_EQ(c->getPosition(), core::position2d<s32>(160, 120));
    // 0.999 * 480 is 479.52 and becomes 479. The negative fraction gives -160, so positions are
    // not clamped to the window.
    c->setPosition(core::position2d<f32>(-0.5f, 0.999f)); // truncated toward zero
    EXPECT_EQ(c->getPosition(), core::position2d<s32>(-160, 479));
    c->setPosition(core::position2d<s32>(32, 48));
    // The expected value multiplies by the reciprocal instead of dividing, because the two can
    // round differently in the last bit.
    EXPECT_EQ(c->getRelativePosition(), core::position2d<f32>(32.0f * (1.0f / 320.0f), 48.0f * (1.0f / 480.0f)));

    struct RectCase
    {
        core::rect<s32> rect;
        f32 width;
        f32 height;
    };
    // Each case pairs a rectangle with the size the division must use. An odd length goes up to
    // the next even one, 101 to 102 and 51 to 52; a length of 0 becomes 1, which avoids a division
    // by zero; other even lengths stay as they are.
    const RectCase cases[] = {
        {core::rect<s32>(10, 10, 111, 61), 102, 52}, // 101 x 51: both odd
        {core::rect<s32>(0, 0, 100, 0), 100, 1},     // a height of 0
        {core::rect<s32>(5, 5, 5, 9), 1, 4},         // a width of 0
        {core::rect<s32>(0, 0, 64, 32), 64, 32},
    };
    for (RectCase rc : cases) {
        c->setReferenceRect(&rc.rect);
        // Divided by the widened size; not shifted by the corner.
        EXPECT_EQ(c->getRelativePosition(), core::position2d<f32>(32.0f / rc.width, 48.0f / rc.height))
            << rc.width << " x " << rc.height;
    }
    // Null removes the rectangle, and the window size is the reference again.
    c->setReferenceRect(nullptr);
    EXPECT_EQ(c->getRelativePosition(), core::position2d<f32>(32.0f * (1.0f / 320.0f), 48.0f * (1.0f / 480.0f)));
    c->drop();

    // An empty window has no usable reciprocal, so the relative position must come out as 0 even
    // though the cursor is at 7, 9.
    c = new (EMH_DEFAULT) CVdrDeviceIPhoneOS::CCursorControl(core::dimension2d<s32>(0, 0), nullptr);
    c->setPosition(7, 9);
    EXPECT_EQ(c->getRelativePosition(), core::position2d<f32>(0.0f, 0.0f));
    c->drop();
}
