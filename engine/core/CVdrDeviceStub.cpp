/*
 * Holds what devices share. The constructor makes the resource manager, timer, logger and file
 * system; a derived class sets the cursor control and driver and then calls createGUIAndScene for
 * the rest. Events enter through postEventFromUser and stop at the first taker: user receiver,
 * GUI, then one scene manager. The user receiver is only borrowed, while the reference-counted
 * objects are dropped in the destructor.
 */
#include "CVdrDeviceStub.h"

#include <cstring>

#include "CLogger.h"
#include "CResFileManager.h"
#include "CTimer.h"
#include "CVdrFactory.h"
#include "ICursorControl.h"
#include "IGUIEnvironment.h"
#include "ISceneManager.h"
#include "os.h"
#include "vdrDevice.h"
#include "vdrString.h"

namespace vdr
{

namespace
{
//! The receiver reaches the logger only when it is one of ours.
void giveLoggerReceiver(ILogger* logger, IEventReceiver* receiver)
{
    if (CLogger* l = dynamic_cast<CLogger*>(logger))
        l->setReceiver(receiver);
}
} // namespace

CVdrDeviceStub::CVdrDeviceStub(const SVideruroCreationParameters& params)
    : ResFileManager(nullptr), VideoDriver(nullptr), GUIEnvironment(nullptr), SceneManager(nullptr), Timer(nullptr),
      CursorControl(nullptr), UserReceiver(params.EventReceiver), Logger(nullptr), Operator(nullptr),
      FileSystem(nullptr), InputReceivingSceneManager(nullptr), CreationParams(params)
{
    CreationParams.VersionText = VDR_VERSION;

    ResFileManager = new (EMH_DEFAULT) collada::CResFileManager(this);

    Timer = new (EMH_DEFAULT) CTimer();
    os::Timer::initTimer();

    // A logger that is already installed is shared and grabbed, and its receiver changes to this
    // device's. Either way the device holds one reference for the destructor to drop.
    if (os::Printer::Logger) {
        Logger = os::Printer::Logger;
        Logger->grab();
        giveLoggerReceiver(Logger, UserReceiver);
    } else {
        Logger = new (EMH_DEFAULT) CLogger(UserReceiver);
    }
    // The printer must have its logger before the version lines below are logged.
    os::Printer::Logger = Logger;

    FileSystem = CVdrFactory::getInstance()->createFileSystem();

    core::stringc line("Vuvudodo Vavava version ");
    line.append(getVersion());
    os::Printer::log(line.c_str(), ELL_INFORMATION);

    // Compares the caller's params, because CreationParams.VersionText was overwritten above with
    // the library's own version and would always match.
    checkVersion(params.VersionText);
}

CVdrDeviceStub::~CVdrDeviceStub()
{
    if (FileSystem)
        FileSystem->drop();

    if (GUIEnvironment)
        GUIEnvironment->drop();
    if (VideoDriver)
        VideoDriver->drop();
    if (SceneManager)
        SceneManager->drop();
    if (InputReceivingSceneManager)
        InputReceivingSceneManager->drop();
    if (CursorControl)
        CursorControl->drop();
    if (Operator)
        Operator->drop();
    CursorControl = nullptr;

    if (Timer)
        Timer->drop();

    // Comes after the drops above, so those can still log. The printer's pointer is cleared only
    // when drop returns true and it still names this logger; one that others hold stays installed.
    // After drop the local is compared but no longer dereferenced.
    ILogger* logger = Logger;
    if (logger->drop() && os::Printer::Logger == logger)
        os::Printer::Logger = nullptr;

    if (ResFileManager)
        ResFileManager->drop();
}

// Needs the driver and cursor control in place. The receiver is set again at the end because the
// GUI environment did not exist when the constructor stored it.
void CVdrDeviceStub::createGUIAndScene()
{
    CVdrFactory* factory = CVdrFactory::getInstance();
    GUIEnvironment = factory->createGUIEnvironment(FileSystem, VideoDriver, Operator);
    SceneManager = factory->createSceneManager(VideoDriver, FileSystem, CursorControl, GUIEnvironment);
    setEventReceiver(UserReceiver);
}

bool CVdrDeviceStub::checkVersion(const c8* version)
{
    // The strings must be equal as a whole. A mismatch only logs a warning, since the constructor
    // ignores the result.
    if (version && std::strcmp(getVersion(), version) == 0)
        return true;
    core::stringc w("Warning: The library version of the Vuvudodo Vavava (");
    w.append(getVersion());
    w.append(") does not match the version the application was compiled with (");
    w.append(version);
    w.append("). This may cause problems.");
    os::Printer::log(w.c_str(), ELL_WARNING);
    return false;
}

// Like the getters below, this hands out the pointer without a grab. It is null when construction
// ended before the driver was made.
video::IVideoDriver* CVdrDeviceStub::getVideoDriver()
{
    return VideoDriver;
}

io::IFileSystem* CVdrDeviceStub::getFileSystem()
{
    return FileSystem;
}

gui::IGUIEnvironment* CVdrDeviceStub::getGUIEnvironment()
{
    return GUIEnvironment;
}

video::IVideoModeList* CVdrDeviceStub::getVideoModeList()
{
    return &VideoModeList;
}

scene::ISceneManager* CVdrDeviceStub::getSceneManager()
{
    return SceneManager;
}

gui::ICursorControl* CVdrDeviceStub::getCursorControl()
{
    return CursorControl;
}

ILogger* CVdrDeviceStub::getLogger()
{
    return Logger;
}

IOSOperator* CVdrDeviceStub::getOSOperator()
{
    return Operator;
}

ITimer* CVdrDeviceStub::getTimer()
{
    return Timer;
}

IEventReceiver* CVdrDeviceStub::getEventReceiver()
{
    return UserReceiver;
}

bool CVdrDeviceStub::isFullscreen() const
{
    return CreationParams.Fullscreen;
}

video::ECOLOR_FORMAT CVdrDeviceStub::getColorFormat() const
{
    // The answer is the same whatever the creation parameters say.
    return video::ECF_R5G6B5;
}

const c8* CVdrDeviceStub::getVersion() const
{
    return VDR_VERSION;
}

void CVdrDeviceStub::setEventReceiver(IEventReceiver* receiver)
{
    // The receiver is not grabbed, so it must stay alive until it is replaced or the device is
    // gone. Null sends events straight on to the GUI environment.
    UserReceiver = receiver;
    giveLoggerReceiver(Logger, receiver);
    if (GUIEnvironment)
        GUIEnvironment->setUserEventReceiver(receiver);
}

void CVdrDeviceStub::postEventFromUser(const SEvent& event)
{
    bool absorbed = false;
    if (UserReceiver)
        absorbed = UserReceiver->OnEvent(event);
    if (!absorbed && GUIEnvironment)
        absorbed = GUIEnvironment->postEventFromUser(event);
    if (absorbed)
        return;
    // An input-receiving manager takes the place of the normal one; an event never goes to both.
    scene::ISceneManager* target = InputReceivingSceneManager ? InputReceivingSceneManager : SceneManager;
    if (target)
        target->postEventFromUser(event);
}

void CVdrDeviceStub::setInputReceivingSceneManager(scene::ISceneManager* sceneManager)
{
    // Grabbing before dropping keeps a manager alive when it is passed in again and the device
    // holds its only reference. Null sends events back to SceneManager.
    if (sceneManager)
        sceneManager->grab();
    if (InputReceivingSceneManager)
        InputReceivingSceneManager->drop();
    InputReceivingSceneManager = sceneManager;
}

} // namespace vdr
