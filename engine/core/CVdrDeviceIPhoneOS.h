#ifndef VDR_C_VDR_DEVICE_IPHONE_OS_H_INCLUDED
#define VDR_C_VDR_DEVICE_IPHONE_OS_H_INCLUDED

#include "CVdrDeviceStub.h"
#include "IImagePresenter.h"
#include "vdrArray.h"

namespace vdr
{

//! The engine device of this platform: the 320 x 480 OpenGL ES window on SDL
//! 1.2, the handheld's platform state through libpdl, and an event pump that
//! turns SDL's pointer events into engine mouse events in landscape
//! coordinates. Keyboard events are not delivered.
class CVdrDeviceIPhoneOS : public CVdrDeviceStub, public video::IImagePresenter
{
public:
    explicit CVdrDeviceIPhoneOS(const SVideruroCreationParameters& params);
    ~CVdrDeviceIPhoneOS() override;

    bool run() override;
    void yield() override;
    void sleep(u32 timeMs, bool pauseTimer = false) override;
    void setWindowCaption(const wchar_t* text) override;
    bool isWindowActive() const override;
    bool isWindowFocused() const override;
    bool isWindowMinimized() const override;
    void closeDevice() override;
    void setResizeAble(bool resize = false) override;
    //! No video mode list is offered on this platform.
    video::IVideoModeList* getVideoModeList() override;

    bool present(video::IImage* surface, void* windowId = nullptr, core::rect<s32>* src = nullptr) override;

    //! The GL driver calls this before presenting; there is nothing to flush.
    void flush() {}
    bool createWindow() { return true; }
    //! Sets the driver from the stored parameters (construction creates the
    //! driver itself and does not call this).
    void createDriver();
    //! Fills the key map with the platform's keys, sorted by SDL key symbol
    //! (nothing calls it: keys are not delivered).
    void createKeyMap();

    struct SKeyMap
    {
        SKeyMap() : SDLKey(0), Win32Key(0) {}
        SKeyMap(s32 sdl, s32 win32) : SDLKey(sdl), Win32Key(win32) {}
        bool operator<(const SKeyMap& o) const { return SDLKey < o.SDLKey; }

        s32 SDLKey;
        //! The engine key code (Windows virtual-key numbering).
        s32 Win32Key;
    };

    //! The pointer position as the GUI and the camera controllers see it. The
    //! device never moves it from its events.
    class CCursorControl : public gui::ICursorControl
    {
    public:
        CCursorControl(const core::dimension2d<s32>& wsize, CVdrDeviceIPhoneOS* device);

        void setVisible(bool visible) override { IsVisible = visible; }
        bool isVisible() const override { return IsVisible; }
        void setPosition(const core::position2d<f32>& pos) override { setPosition(pos.X, pos.Y); }
        void setPosition(f32 x, f32 y) override;
        void setPosition(const core::position2d<s32>& pos) override;
        void setPosition(s32 x, s32 y) override;
        core::position2d<s32> getPosition() override { return CursorPos; }
        core::position2d<f32> getRelativePosition() override;
        void setReferenceRect(core::rect<s32>* rect = nullptr) override;

    private:
        core::position2d<s32> CursorPos;
        core::dimension2d<s32> WindowSize;
        core::dimension2d<f32> InvWindowSize;
        core::rect<s32> ReferenceRect;
        CVdrDeviceIPhoneOS* Device;
        bool IsVisible;
        bool UseReferenceRect;
    };

protected:
    //! Y of a landscape event is this minus the SDL x.
    static constexpr s32 LANDSCAPE_HEIGHT = 320;

    void onActiveEvent(bool gain, u32 state);
    void onPointerEvent(s32 sdlX, s32 sdlY, s32 which, s32 code);

    bool Close;
    s32 MouseX;
    s32 MouseY;
    bool WindowActive;
    s32 Width;
    s32 Height;
    core::array<SKeyMap> KeyMap;
};

} // namespace vdr

#endif
