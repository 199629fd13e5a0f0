#ifndef VDR_S_VIDERURO_CREATION_PARAMETERS_H_INCLUDED
#define VDR_S_VIDERURO_CREATION_PARAMETERS_H_INCLUDED

#include "EDriverTypes.h"
#include "IEventReceiver.h"
#include "dimension2d.h"
#include "vdrTypes.h"

namespace vdr
{

//! What a device is created with. createDevice fills every field; the
//! comments say who reads it.
struct SVideruroCreationParameters
{
    //! EDT_NULL: the device may come up without a driver.
    video::E_DRIVER_TYPE DriverType;
    //! Read by the platform device (window), the cursor control and the driver.
    core::dimension2d<s32> WindowSize;
    //! Colour bits; kept, not read.
    u8 Bits;
    //! Depth-buffer bits; kept, not read (the platform device asks for 16).
    u8 ZBufferBits;
    bool Fullscreen;
    //! Kept by the driver's extension handler.
    bool Stencilbuffer;
    //! Passed to the driver's initialisation, which does not use it.
    bool Vsync;
    //! Copied by the driver, not used.
    bool ExtraFlag;
    u32 Reserved1;
    bool ReservedFlags[3];
    //! The first receiver of every engine event; may be null.
    IEventReceiver* EventReceiver;
    s32 Reserved2;
    s32 Reserved3[2];
    //! The engine version the caller was built with.
    const c8* VersionText;
};

} // namespace vdr

#endif
