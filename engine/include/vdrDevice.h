#ifndef VDR_DEVICE_H_INCLUDED
#define VDR_DEVICE_H_INCLUDED

#include "SVideruroCreationParameters.h"
#include "VideruroDevice.h"

namespace vdr
{

//! The engine's version text.
#define VDR_VERSION "1.4.2"

//! Creates the platform device with these arguments and the fixed values of
//! the other parameters. Null when the device came up without a video driver
//! and the driver type is not EDT_NULL. The caller owns one reference.
VideruroDevice* createDevice(video::E_DRIVER_TYPE deviceType, const core::dimension2d<s32>& windowSize, u32 bits,
                             bool fullscreen, bool stencilbuffer, bool vsync, IEventReceiver* receiver);

//! Creates the platform device from a full parameter set (see createDevice).
VideruroDevice* createDeviceEx(const SVideruroCreationParameters& parameters);

} // namespace vdr

//! Set by the platform device: true while the application is in the
//! background (focus lost).
extern bool isInterrupted;
//! Set by the platform device on focus loss; the match states then open the
//! pause menu.
extern bool isOpenIGM;
//! The finger (the platform's pointer device index) of the last pointer
//! event; -1 before the first.
extern vdr::s32 touchID;

#endif
