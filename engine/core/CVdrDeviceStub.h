#ifndef VDR_C_VDR_DEVICE_STUB_H_INCLUDED
#define VDR_C_VDR_DEVICE_STUB_H_INCLUDED

#include "CVideoModeList.h"
#include "SVideruroCreationParameters.h"
#include "VideruroDevice.h"

namespace vdr
{

namespace collada
{
class CResFileManager;
}

//! The platform-independent part of the engine device: it creates, owns and
//! tears down the scene-file cache, the clock, the logger and the file system,
//! holds what the platform device adds (driver, cursor control) and routes
//! events. Construction and destruction orders are fixed: the scene-file cache
//! comes first and goes last, the logger outlives everything that logs, the
//! file system goes first.
class CVdrDeviceStub : public VideruroDevice
{
public:
    explicit CVdrDeviceStub(const SVideruroCreationParameters& params);
    ~CVdrDeviceStub() override;

    video::IVideoDriver* getVideoDriver() override;
    io::IFileSystem* getFileSystem() override;
    gui::IGUIEnvironment* getGUIEnvironment() override;
    scene::ISceneManager* getSceneManager() override;
    gui::ICursorControl* getCursorControl() override;
    ILogger* getLogger() override;
    IOSOperator* getOSOperator() override;
    ITimer* getTimer() override;
    IEventReceiver* getEventReceiver() override;
    //! The held mode list (empty); the platform device offers none.
    video::IVideoModeList* getVideoModeList() override;

    bool isFullscreen() const override;
    //! Always the 16-bit 5-6-5 format.
    video::ECOLOR_FORMAT getColorFormat() const override;
    const c8* getVersion() const override;

    void setEventReceiver(IEventReceiver* receiver) override;
    void postEventFromUser(const SEvent& event) override;
    void setInputReceivingSceneManager(scene::ISceneManager* sceneManager) override;

protected:
    //! Creates the GUI environment and the scene manager through the factory
    //! and tells the logger and the GUI the user receiver.
    void createGUIAndScene();

    //! True when the text is this engine's version; otherwise logs a warning.
    bool checkVersion(const c8* version);

    collada::CResFileManager* ResFileManager;
    video::IVideoDriver* VideoDriver;
    gui::IGUIEnvironment* GUIEnvironment;
    scene::ISceneManager* SceneManager;
    ITimer* Timer;
    gui::ICursorControl* CursorControl;
    IEventReceiver* UserReceiver;
    ILogger* Logger;
    IOSOperator* Operator;
    io::IFileSystem* FileSystem;
    scene::ISceneManager* InputReceivingSceneManager;
    SVideruroCreationParameters CreationParams;
    video::CVideoModeList VideoModeList;
};

} // namespace vdr

#endif
