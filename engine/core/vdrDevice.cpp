/*
 * Turns a plain argument list into creation parameters and builds the platform device from them.
 * Both entry points end in createDeviceEx, which hands the caller a device to drop or returns
 * null.
 */
#include "vdrDevice.h"

#include "CVdrDeviceIPhoneOS.h"

namespace vdr
{

VideruroDevice* createDevice(video::E_DRIVER_TYPE deviceType, const core::dimension2d<s32>& windowSize, u32 bits,
                             bool fullscreen, bool stencilbuffer, bool vsync, IEventReceiver* receiver)
{
    SVideruroCreationParameters p;
    p.DriverType = deviceType;
    p.WindowSize = windowSize;
    p.Bits = static_cast<u8>(bits);
    p.ZBufferBits = 16;
    p.Fullscreen = fullscreen;
    p.Stencilbuffer = stencilbuffer;
    p.Vsync = vsync;
    p.ExtraFlag = false;
    p.Reserved1 = 0;
    p.ReservedFlags[0] = p.ReservedFlags[1] = p.ReservedFlags[2] = false;
    p.EventReceiver = receiver;
    p.Reserved2 = 0;
    p.Reserved3[0] = p.Reserved3[1] = -1;
    p.VersionText = VDR_VERSION;
    return createDeviceEx(p);
}

VideruroDevice* createDeviceEx(const SVideruroCreationParameters& parameters)
{
    // The device alone comes from the plain global operator new.
    CVdrDeviceIPhoneOS* dev = new CVdrDeviceIPhoneOS(parameters);
    // A missing driver counts as failure unless the null driver was asked for. Dropping the device
    // here releases the half-made object before null is returned.
    if (!dev->getVideoDriver() && parameters.DriverType != video::EDT_NULL) {
        dev->drop();
        return nullptr;
    }
    return dev;
}

} // namespace vdr
