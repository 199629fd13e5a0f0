#ifndef VDR_VIDERURO_DEVICE_H_INCLUDED
#define VDR_VIDERURO_DEVICE_H_INCLUDED

#include "EColorFormat.h"
#include "ICursorControl.h"
#include "IEventReceiver.h"
#include "IFileSystem.h"
#include "IGUIEnvironment.h"
#include "ILogger.h"
#include "IOSOperator.h"
#include "IReferenceCounted.h"
#include "ISceneManager.h"
#include "ITimer.h"
#include "IVideoDriver.h"

namespace vdr
{

namespace video
{
class IVideoModeList;
}

//! The engine device: the one object the game holds to reach the engine. It
//! owns every engine subsystem and routes every input event to the game, the
//! GUI and the scene. The access functions return borrowed pointers.
class VideruroDevice : public virtual IReferenceCounted
{
public:
    //! One pass of the platform's event loop; false once the platform asked
    //! to quit.
    virtual bool run() = 0;
    virtual void yield() = 0;
    virtual void sleep(u32 timeMs, bool pauseTimer = false) = 0;

    virtual video::IVideoDriver* getVideoDriver() = 0;
    virtual io::IFileSystem* getFileSystem() = 0;
    virtual gui::IGUIEnvironment* getGUIEnvironment() = 0;
    virtual scene::ISceneManager* getSceneManager() = 0;
    virtual gui::ICursorControl* getCursorControl() = 0;
    virtual ILogger* getLogger() = 0;
    virtual video::IVideoModeList* getVideoModeList() = 0;
    virtual IOSOperator* getOSOperator() = 0;
    virtual ITimer* getTimer() = 0;

    virtual void setWindowCaption(const wchar_t* text) = 0;
    virtual bool isWindowActive() const = 0;
    virtual bool isWindowFocused() const = 0;
    virtual bool isWindowMinimized() const = 0;
    virtual bool isFullscreen() const = 0;
    virtual video::ECOLOR_FORMAT getColorFormat() const = 0;
    virtual void closeDevice() = 0;
    virtual const c8* getVersion() const = 0;

    //! Installs the first receiver of every engine event (null allowed).
    virtual void setEventReceiver(IEventReceiver* receiver) = 0;
    virtual IEventReceiver* getEventReceiver() = 0;
    //! Routes an event: the user receiver, then the GUI, then the scene.
    virtual void postEventFromUser(const SEvent& event) = 0;
    //! Events then go to this scene manager instead of the main one.
    virtual void setInputReceivingSceneManager(scene::ISceneManager* sceneManager) = 0;
    virtual void setResizeAble(bool resize = false) = 0;
    virtual void setScreenCapture(bool enable) { (void)enable; }

    virtual ~VideruroDevice() {}
};

} // namespace vdr

#endif
