#ifndef VDR_C_DEVICE_STAND_INS_H_INCLUDED
#define VDR_C_DEVICE_STAND_INS_H_INCLUDED

// The least of the GUI environment that the device needs while that
// subsystem is not there yet. It keeps the real class's name and constructor,
// so that the real one replaces its stand-in here and the device code stays as
// it is. The scene-file cache, the scene manager and the OpenGL ES driver are
// the real ones.

#include "COpenGLESDriver.h"
#include "CResFileManager.h"
#include "CSceneManager.h"
#include "ICursorControl.h"
#include "IFileSystem.h"
#include "IGUIEnvironment.h"
#include "IOSOperator.h"
#include "IReferenceCounted.h"
#include "IVideoDriver.h"
#include "SVideruroCreationParameters.h"

namespace vdr
{

class VideruroDevice;
class CVdrDeviceIPhoneOS;

namespace gui
{

//! The GUI environment without elements: it absorbs no event and keeps the
//! user receiver for the GUI events it never raises.
class CGUIEnvironment : public IGUIEnvironment
{
public:
    CGUIEnvironment(io::IFileSystem* fs, video::IVideoDriver* driver, IOSOperator* op);
    bool postEventFromUser(const SEvent& event) override;
    void setUserEventReceiver(IEventReceiver* evr) override;

private:
    IEventReceiver* UserReceiver;
};

} // namespace gui

} // namespace vdr

#endif
