#ifndef QBX_TEST_DEVICE_H_INCLUDED
#define QBX_TEST_DEVICE_H_INCLUDED

// The engine's device base as a platform device would complete it, without a
// window: for the engine suites, which see the engine's internals.

#include "CResFileManager.h"
#include "CVdrDeviceStub.h"
#include "vdrDevice.h"

namespace vdrtest
{

//! The creation parameters of a test device: no driver of its own, 16 bits.
inline vdr::SVideruroCreationParameters testDeviceParams(vdr::IEventReceiver* receiver = nullptr,
                                                         const vdr::core::dimension2d<vdr::s32>& size = {320, 480},
                                                         const vdr::c8* version = VDR_VERSION)
{
    vdr::SVideruroCreationParameters p{};
    p.DriverType = vdr::video::EDT_NULL;
    p.WindowSize = size;
    p.Bits = 16;
    p.ZBufferBits = 16;
    p.EventReceiver = receiver;
    p.VersionText = version;
    return p;
}

//! The device base with the window calls of a platform device as no-ops. A
//! test installs the driver and cursor it wants, then makes the GUI and the
//! scene when it needs them, as a platform device's constructor does.
struct TestDevice : public vdr::CVdrDeviceStub
{
    explicit TestDevice(const vdr::SVideruroCreationParameters& p) : CVdrDeviceStub(p) {}

    //! The device takes one reference of each (null: none).
    void install(vdr::video::IVideoDriver* driver, vdr::gui::ICursorControl* cursor = nullptr)
    {
        VideoDriver = driver;
        CursorControl = cursor;
    }
    using CVdrDeviceStub::checkVersion;
    using CVdrDeviceStub::createGUIAndScene;
    vdr::collada::CResFileManager* cache() const { return ResFileManager; }

    bool run() override { return true; }
    void yield() override {}
    void sleep(vdr::u32, bool) override {}
    void setWindowCaption(const wchar_t*) override {}
    bool isWindowActive() const override { return true; }
    bool isWindowFocused() const override { return true; }
    bool isWindowMinimized() const override { return false; }
    void closeDevice() override {}
    void setResizeAble(bool) override {}
};

} // namespace vdrtest

#endif
