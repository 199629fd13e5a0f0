/*
 * Opens the SDL window and the GL driver, then turns SDL events into engine state whenever run is
 * called. The constructor works in a fixed order, video mode, cursor control, driver, then GUI and
 * scene, because the last step hands the earlier objects on; if it stops early, VideoDriver stays
 * null. Pointer events are turned into landscape and passed to postEventFromUser, while focus
 * events change the global flags below and the platform state.
 */
#include "CVdrDeviceIPhoneOS.h"

#include <SDL/SDL.h>
#include <cstdio>
#include <cstdlib>

#include "COpenGLESDriver.h"
#include "PDL.h"
#include "os.h"
#include "vdrDevice.h"

// Follows the focus: set on loss, cleared on return.
bool isInterrupted = false;
// Set together with isInterrupted, but left set when focus returns.
bool isOpenIGM = false;
// The pointer index of the latest pointer event, -1 before the first. Buttons that post no event
// update it too.
vdr::s32 touchID = -1;

namespace vdr
{

namespace
{
//! SDL 1.2 here has no attribute 17 (the handheld's SDL reads it as the wanted
//! OpenGL ES major version) and refuses it; the desktop context it gives runs
//! the ES 1.1 entry points all the same.
const int GL_ATTRIBUTE_CONTEXT_MAJOR_VERSION = 17;

//! The engine code of a press or release of SDL button 1, 2 or 3; -1 for
//! every other button.
s32 buttonCode(u8 button, bool pressed)
{
    // SDL 1.2 reports the wheel as buttons 4 and 5, which end here. Button 3 gives 2 when pressed
    // and 2 + EMIE_LMOUSE_LEFT_UP when released, so the values in the engine's enum must keep that
    // spacing.
    if (button < SDL_BUTTON_LEFT || button > SDL_BUTTON_RIGHT)
        return -1;
    const s32 press = button - SDL_BUTTON_LEFT;
    return pressed ? press : press + EMIE_LMOUSE_LEFT_UP;
}
} // namespace

CVdrDeviceIPhoneOS::CVdrDeviceIPhoneOS(const SVideruroCreationParameters& params)
    : CVdrDeviceStub(params), Close(false), MouseX(0), MouseY(0), WindowActive(true), Width(params.WindowSize.Width),
      Height(params.WindowSize.Height)
{
    // An early return still leaves a complete object: the base class has made its logger, timer
    // and file system, and the destructor runs as usual.
    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0) {
        os::Printer::printErrorFormatted("SDL error: %s", SDL_GetError());
        return;
    }
    // SDL is shut down at process exit, not with the device.
    std::atexit(SDL_Quit);

    // GL attributes take effect at SDL_SetVideoMode, so they must be set before it. Their results
    // are not checked, so a refused one does not stop the start.
    SDL_GL_SetAttribute(static_cast<SDL_GLattr>(GL_ATTRIBUTE_CONTEXT_MAJOR_VERSION), 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);

    if (!SDL_SetVideoMode(Width, Height, 0, SDL_OPENGL)) {
        os::Printer::printErrorFormatted("SDL error: %s", SDL_GetError());
        return;
    }
    SDL_WM_SetCaption("QBX-SDL Emu", nullptr);

    PDL_SetOrientation(PDL_ORIENTATION_270);
    PDL_NotifyMusicPlaying(1);
    PDL_BannerMessagesEnable(0);
    PDL_ScreenTimeoutEnable(0);

    CursorControl = new (EMH_DEFAULT) CCursorControl(CreationParams.WindowSize, this);
    VideoDriver = video::createOpenGLDriver(CreationParams, FileSystem, this);
    if (VideoDriver)
        createGUIAndScene();
    Close = false;
}

CVdrDeviceIPhoneOS::~CVdrDeviceIPhoneOS()
{
    // Resets orientation, banners and screen timeout before the base destructor drops the driver
    // and the rest.
    PDL_SetOrientation(PDL_ORIENTATION_0);
    PDL_BannerMessagesEnable(1);
    PDL_ScreenTimeoutEnable(1);
    KeyMap.clear();
}

void CVdrDeviceIPhoneOS::createDriver()
{
    VideoDriver = video::createOpenGLDriver(CreationParams, FileSystem, this);
}

bool CVdrDeviceIPhoneOS::run()
{
    os::Timer::tick();

    SDL_Event event;
    // One call handles all waiting events and returns true once the queue is empty. Close stays
    // set after SDL_QUIT, so later calls return false without polling.
    while (!Close) {
        if (!SDL_PollEvent(&event))
            return true;
        switch (event.type) {
        case SDL_ACTIVEEVENT:
            onActiveEvent(event.active.gain != 0, event.active.state);
            break;
        case SDL_MOUSEMOTION:
            onPointerEvent(event.motion.x, event.motion.y, event.motion.which, EMIE_MOUSE_MOVED);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            onPointerEvent(event.button.x, event.button.y, event.button.which,
                           buttonCode(event.button.button, event.type == SDL_MOUSEBUTTONDOWN));
            break;
        case SDL_QUIT:
            Close = true;
            return false;
        default:
            break;
        }
    }
    return false;
}

void CVdrDeviceIPhoneOS::onActiveEvent(bool gain, u32 state)
{
    // Only application and input focus count: without a window manager the
    // X server reports the mouse leaving the window as soon as it opens, and
    // taking that for a loss of focus would pause the game for good.
    if (!(state & (SDL_APPACTIVE | SDL_APPINPUTFOCUS)))
        return;
    if (gain) {
        PDL_NotifyMusicPlaying(1);
        PDL_SetOrientation(PDL_ORIENTATION_270);
        isInterrupted = false;
    } else {
        isOpenIGM = true;
        isInterrupted = true;
    }
}

void CVdrDeviceIPhoneOS::onPointerEvent(s32 sdlX, s32 sdlY, s32 which, s32 code)
{
    // The window is portrait and the engine's coordinates are landscape, so the axes swap: SDL
    // (20, 100) becomes (100, 300). The 320 is a constant and does not follow Width. Index and
    // position are stored even for a code of -1, which posts no event.
    touchID = which;
    MouseX = sdlY;
    MouseY = LANDSCAPE_HEIGHT - sdlX;
    if (code < 0)
        return;
    SEvent event{};
    event.EventType = EET_MOUSE_INPUT_EVENT;
    event.MouseInput.X = MouseX;
    event.MouseInput.Y = MouseY;
    event.MouseInput.Event = static_cast<EMOUSE_INPUT_EVENT>(code);
    event.MouseInput.touchID = which;
    postEventFromUser(event);
}

void CVdrDeviceIPhoneOS::yield() {}

// Returns at once, so a caller cannot pace its frames with it.
void CVdrDeviceIPhoneOS::sleep(u32, bool) {}

void CVdrDeviceIPhoneOS::setWindowCaption(const wchar_t*) {}

bool CVdrDeviceIPhoneOS::isWindowActive() const
{
    return WindowActive;
}

bool CVdrDeviceIPhoneOS::isWindowFocused() const
{
    return WindowActive;
}

bool CVdrDeviceIPhoneOS::isWindowMinimized() const
{
    return false;
}

void CVdrDeviceIPhoneOS::closeDevice() {}

void CVdrDeviceIPhoneOS::setResizeAble(bool) {}

video::IVideoModeList* CVdrDeviceIPhoneOS::getVideoModeList()
{
    return nullptr;
}

bool CVdrDeviceIPhoneOS::present(video::IImage*, void*, core::rect<s32>*)
{
    return true;
}

void CVdrDeviceIPhoneOS::createKeyMap()
{
    // The 41 fixed entries, 10 digits, 26 letters, 10 keypad digits and 15 function keys make 102,
    // so the reserved 105 are enough.
    KeyMap.reallocate(105);
    const SKeyMap fixed[] = {
        {SDLK_BACKSPACE, 8},     {SDLK_TAB, 9},       {SDLK_CLEAR, 12},      {SDLK_RETURN, 13},
        {SDLK_PAUSE, 19},        {SDLK_CAPSLOCK, 20}, {SDLK_ESCAPE, 27},     {SDLK_SPACE, 32},
        {SDLK_PAGEUP, 33},       {SDLK_PAGEDOWN, 34}, {SDLK_END, 35},        {SDLK_HOME, 36},
        {SDLK_LEFT, 37},         {SDLK_UP, 38},       {SDLK_RIGHT, 39},      {SDLK_DOWN, 40},
        {SDLK_PRINT, 42},        {SDLK_PRINT, 44},    {SDLK_INSERT, 45},     {SDLK_DELETE, 46},
        {SDLK_HELP, 47},         {SDLK_LSUPER, 91},   {SDLK_RSUPER, 92},     {SDLK_POWER, 95},
        {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_PLUS, 107}, {SDLK_KP_MINUS, 109},  {SDLK_KP_PERIOD, 110},
        {SDLK_KP_DIVIDE, 111},   {SDLK_NUMLOCK, 144}, {SDLK_SCROLLOCK, 145}, {SDLK_LSHIFT, 160},
        {SDLK_RSHIFT, 161},      {SDLK_LCTRL, 162},   {SDLK_RCTRL, 163},     {SDLK_LALT, 164},
        {SDLK_RALT, 165},        {SDLK_PLUS, 187},    {SDLK_COMMA, 188},     {SDLK_MINUS, 189},
        {SDLK_PERIOD, 190},
    };
    for (const SKeyMap& k : fixed)
        KeyMap.push_back(k);
    // The loops rely on both numberings running without gaps: SDLK_a + 25 gets 90 and SDLK_F1 + 14
    // gets 126.
    for (s32 i = 0; i < 10; ++i)
        KeyMap.push_back(SKeyMap(SDLK_0 + i, 48 + i));
    for (s32 i = 0; i < 26; ++i)
        KeyMap.push_back(SKeyMap(SDLK_a + i, 65 + i));
    for (s32 i = 0; i < 10; ++i)
        KeyMap.push_back(SKeyMap(SDLK_KP0 + i, 96 + i));
    for (s32 i = 0; i < 15; ++i)
        KeyMap.push_back(SKeyMap(SDLK_F1 + i, 112 + i));
    // The order looks at SDLKey alone, so the two SDLK_PRINT entries, 42 and 44, compare as equal.
    KeyMap.sort();
}

// A side of 0 gets the inverse 0, which makes the relative position 0 instead of dividing by zero.
// With a width of 480, x = 120 gives 0.25.
CVdrDeviceIPhoneOS::CCursorControl::CCursorControl(const core::dimension2d<s32>& wsize, CVdrDeviceIPhoneOS* device)
    : CursorPos(0, 0), WindowSize(wsize),
      InvWindowSize(wsize.Width != 0 ? 1.0f / static_cast<f32>(wsize.Width) : 0.0f,
                    wsize.Height != 0 ? 1.0f / static_cast<f32>(wsize.Height) : 0.0f),
      Device(device), IsVisible(true), UseReferenceRect(false)
{}

void CVdrDeviceIPhoneOS::CCursorControl::setPosition(f32 x, f32 y)
{
    setPosition(core::sat_cast<s32>(x * static_cast<f32>(WindowSize.Width)),
                core::sat_cast<s32>(y * static_cast<f32>(WindowSize.Height)));
}

void CVdrDeviceIPhoneOS::CCursorControl::setPosition(const core::position2d<s32>& pos)
{
    if (pos.X != CursorPos.X || pos.Y != CursorPos.Y)
        setPosition(pos.X, pos.Y);
}

void CVdrDeviceIPhoneOS::CCursorControl::setPosition(s32 x, s32 y)
{
    CursorPos.X = x;
    CursorPos.Y = y;
}

core::position2d<f32> CVdrDeviceIPhoneOS::CCursorControl::getRelativePosition()
{
    if (!UseReferenceRect)
        return core::position2d<f32>(static_cast<f32>(CursorPos.X) * InvWindowSize.Width,
                                     static_cast<f32>(CursorPos.Y) * InvWindowSize.Height);
    // Only the size of the rectangle counts; its corner is not subtracted from the position.
    return core::position2d<f32>(static_cast<f32>(CursorPos.X) / static_cast<f32>(ReferenceRect.getWidth()),
                                 static_cast<f32>(CursorPos.Y) / static_cast<f32>(ReferenceRect.getHeight()));
}

void CVdrDeviceIPhoneOS::CCursorControl::setReferenceRect(core::rect<s32>* rect)
{
    if (!rect) {
        UseReferenceRect = false;
        return;
    }
    ReferenceRect = *rect;
    UseReferenceRect = true;
    // Adjusts the copy, not the caller's rectangle. A height of 0 becomes 1, 101 becomes 102 and
    // 100 stays, so an empty rectangle does not make getRelativePosition divide by zero.
    if (ReferenceRect.getHeight() == 0 || ReferenceRect.getHeight() % 2)
        ++ReferenceRect.LowerRightCorner.Y;
    if (ReferenceRect.getWidth() == 0 || ReferenceRect.getWidth() % 2)
        ++ReferenceRect.LowerRightCorner.X;
}

} // namespace vdr
