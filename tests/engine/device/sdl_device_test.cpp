/*
 * Drives the SDL device from both ends: synthetic SDL events are pushed into the queue, dev->run()
 * takes them out, and the tests check what reaches the user's receiver, the pause globals and the
 * PDL call log. The helpers at the top build events and turn results into comparable values. The
 * usual order is to create the device, drain its start-up events, push, run, then check. Each test
 * body goes through inOwnProcess, as it counts on the starting values of globals such as touchID
 * and isInterrupted, which nothing here resets.
 */
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "CVdrDeviceIPhoneOS.h"
#include "OwnProcess.h"
#include "PDL_Record.h"
#include "os.h"
#include "vdrDevice.h"

using namespace vdr;

namespace
{

// One logged PDL call reduced to what the tests compare. The call's text is left out, and the
// stream operator below lets a failed comparison print readable calls.
struct Call
{
    std::string name;
    int value;
    bool operator==(const Call& o) const { return name == o.name && value == o.value; }
};

std::ostream& operator<<(std::ostream& os, const Call& c)
{
    return os << c.name << "(" << c.value << ")";
}

// Copies the log from index from to its end. Callers take PDLRecord_GetCallCount() before an
// action and pass it here to see only the calls that action caused. This holds while the log is
// not full, since dropping old calls would shift the indexes.
std::vector<Call> pdlCalls(int from = 0)
{
    std::vector<Call> out;
    for (int i = from; i < PDLRecord_GetCallCount(); ++i)
        out.push_back({PDLRecord_GetCall(i)->name, PDLRecord_GetCall(i)->value});
    return out;
}

struct MouseRecord
{
    s32 x, y, code, touch;
    bool operator==(const MouseRecord& o) const { return x == o.x && y == o.y && code == o.code && touch == o.touch; }
};

std::ostream& operator<<(std::ostream& os, const MouseRecord& m)
{
    return os << "(" << m.x << ", " << m.y << ") code " << m.code << " finger " << m.touch;
}

// Copies mouse fields and log text as they arrive, so they can be checked after run() has returned
// and the event is gone. Other event types leave no trace.
struct UserReceiver : public IEventReceiver
{
    bool OnEvent(const SEvent& e) override
    {
        if (e.EventType == EET_MOUSE_INPUT_EVENT)
            mouse.push_back({e.MouseInput.X, e.MouseInput.Y, e.MouseInput.Event, e.MouseInput.touchID});
        else if (e.EventType == EET_LOG_TEXT_EVENT)
            texts.push_back(e.LogEvent.Text);
        return false;
    }
    std::vector<MouseRecord> mouse;
    std::vector<std::string> texts;
};

// The window is portrait, 320 by 480. The expected landscape coordinates in the pointer test are
// worked out from that width of 320.
SVideruroCreationParameters gameParameters(IEventReceiver* receiver, video::E_DRIVER_TYPE type = video::EDT_NULL)
{
    SVideruroCreationParameters p{};
    p.DriverType = type;
    p.WindowSize = core::dimension2d<s32>(320, 480);
    p.Bits = 16;
    p.ZBufferBits = 16;
    p.EventReceiver = receiver;
    p.Reserved3[0] = p.Reserved3[1] = -1;
    p.VersionText = VDR_VERSION;
    return p;
}

//! The platform device with its stored pointer position in view.
struct ProbeDevice : public CVdrDeviceIPhoneOS
{
    using CVdrDeviceIPhoneOS::CVdrDeviceIPhoneOS;
    using CVdrDeviceIPhoneOS::KeyMap;
    using CVdrDeviceIPhoneOS::MouseX;
    using CVdrDeviceIPhoneOS::MouseY;
};

//! Handles what SDL queued when the window opened, so that a test sees only
//! the events it pushes itself.
void drain(VideruroDevice* dev, UserReceiver& r)
{
    // The wait gives the window system time to deliver its opening events; without it they could
    // turn up among a test's own. Only the mouse list is cleared, so the start-up log texts stay.
    // A failed ASSERT here leaves this helper but not the calling test.
    SDL_Delay(100);
    ASSERT_TRUE(dev->run());
    r.mouse.clear();
}

// Takes the event by value because SDL_PushEvent wants a non-const pointer; SDL copies the event
// into its queue. A result other than 0 means it was not queued.
void push(SDL_Event e)
{
    ASSERT_EQ(SDL_PushEvent(&e), 0);
}

// Coordinates are in the portrait window, before the device turns them. The zero fill gives the
// fields not set here, such as the relative motion, a known value.
SDL_Event motion(int x, int y, int which)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = SDL_MOUSEMOTION;
    e.motion.which = static_cast<Uint8>(which);
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(y);
    return e;
}

SDL_Event button(bool down, int b, int x, int y, int which)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = static_cast<Uint8>(which);
    e.button.button = static_cast<Uint8>(b);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<Uint16>(x);
    e.button.y = static_cast<Uint16>(y);
    return e;
}

// The state is a bit mask, so one event can report several kinds of focus at once.
SDL_Event active(bool gain, int state)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = SDL_ACTIVEEVENT;
    e.active.gain = gain ? 1 : 0;
    e.active.state = static_cast<Uint8>(state);
    return e;
}

SDL_Event plain(int type)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = static_cast<Uint8>(type);
    return e;
}

} // namespace

TEST(SDLDevice, OpensTheWindowWithThePlatformStateAndRestoresItAtTeardown)
{
    inOwnProcess([] {
        UserReceiver user;
        VideruroDevice* dev = nullptr;
        dev = createDevice(video::EDT_NULL, core::dimension2d<s32>(320, 480), 16, false, false, false, &user);
        ASSERT_NE(dev, nullptr);
        // The engine version first; the GL driver's start-up lines follow it.
        ASSERT_FALSE(user.texts.empty());
        EXPECT_EQ(user.texts[0], "Vuvudodo Vavava version 1.4.2");
        EXPECT_EQ(user.texts.back(), "OpenGL|ES driver version is 1.1 or better.");

        // The whole log is compared, so an extra call or a different order fails too. The 3 is
        // PDL_ORIENTATION_270.
        const std::vector<Call> start = {{"PDL_SetOrientation", 3},
                                         {"PDL_NotifyMusicPlaying", 1},
                                         {"PDL_BannerMessagesEnable", 0},
                                         {"PDL_ScreenTimeoutEnable", 0}};
        EXPECT_EQ(pdlCalls(), start);
        EXPECT_EQ(PDLRecord_GetState()->orientation, 3);

        SDL_Surface* screen = SDL_GetVideoSurface();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->w, 320);
        EXPECT_EQ(screen->h, 480);
        // The surface is an OpenGL one even though the driver type asked for is EDT_NULL.
        EXPECT_TRUE(screen->flags & SDL_OPENGL);
        char* caption = nullptr;
        SDL_WM_GetCaption(&caption, nullptr);
        ASSERT_NE(caption, nullptr);
        EXPECT_STREQ(caption, "QBX-SDL Emu");
        int depth = 0;
        SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
        // OpenGL may grant a deeper buffer than was requested, hence a lower bound.
        EXPECT_GE(depth, 16);

        EXPECT_NE(dev->getCursorControl(), nullptr);
        EXPECT_NE(dev->getFileSystem(), nullptr);
        EXPECT_EQ(dev->getVideoModeList(), nullptr);
        EXPECT_FALSE(dev->isWindowMinimized());
        // The two answers are compared with each other because whether the window has focus
        // depends on the window system.
        EXPECT_EQ(dev->isWindowActive(), dev->isWindowFocused());
        EXPECT_EQ(dev->getColorFormat(), video::ECF_R5G6B5);
        EXPECT_EQ(touchID, -1);

        // What SDL reports as the window opens under a bare X server does not
        // pause the game.
        SDL_Delay(100);
        EXPECT_TRUE(dev->run());
        EXPECT_FALSE(isInterrupted);
        EXPECT_FALSE(isOpenIGM);

        const int before = PDLRecord_GetCallCount();
        // Dropping the only reference destroys the device, which triggers the teardown calls; dev
        // must not be used after this. The music notification has no counterpart among them.
        dev->drop();
        const std::vector<Call> teardown = {
            {"PDL_SetOrientation", 0}, {"PDL_BannerMessagesEnable", 1}, {"PDL_ScreenTimeoutEnable", 1}};
        EXPECT_EQ(pdlCalls(before), teardown);
        EXPECT_EQ(PDLRecord_GetState()->orientation, 0);
        EXPECT_EQ(PDLRecord_GetState()->bannersEnabled, 1);
        EXPECT_EQ(PDLRecord_GetState()->screenTimeoutEnabled, 1);
        EXPECT_EQ(os::Printer::Logger, nullptr);
    });
}

TEST(SDLDevice, PointerEventsArriveInLandscapeCoordinates)
{
    inOwnProcess([] {
        UserReceiver user;
        // Built directly, not through createDeviceEx, so that the members ProbeDevice makes public
        // can be read.
        ProbeDevice* dev = new ProbeDevice(gameParameters(&user));
        drain(dev, user);

        push(motion(10, 200, 2));
        EXPECT_TRUE(dev->run());
        ASSERT_EQ(user.mouse.size(), 1u);
        // The picture is turned a quarter: landscape x is the window's y, and landscape y is 320
        // minus the window's x. So (10, 200) becomes (200, 310).
        EXPECT_EQ(user.mouse[0], (MouseRecord{200, 310, EMIE_MOUSE_MOVED, 2}));
        EXPECT_EQ(touchID, 2);
        EXPECT_EQ(dev->MouseX, 200);
        EXPECT_EQ(dev->MouseY, 310);

        user.mouse.clear();
        push(button(true, SDL_BUTTON_LEFT, 0, 0, 0));
        push(button(false, SDL_BUTTON_LEFT, 0, 0, 0));
        push(button(true, SDL_BUTTON_MIDDLE, 5, 6, 1));
        push(button(false, SDL_BUTTON_MIDDLE, 5, 6, 1));
        push(button(true, SDL_BUTTON_RIGHT, 320, 480, 0));
        push(button(false, SDL_BUTTON_RIGHT, 320, 480, 0));
        EXPECT_TRUE(dev->run());
        // One run() empties the whole queue in order. The window's corners map to (0, 320) and
        // (480, 0), so y can reach 320 itself. SDL's middle button arrives as the RMOUSE events
        // and its right button as the MMOUSE events.
        const std::vector<MouseRecord> buttons = {
            {0, 320, EMIE_LMOUSE_PRESSED_DOWN, 0}, {0, 320, EMIE_LMOUSE_LEFT_UP, 0},
            {6, 315, EMIE_RMOUSE_PRESSED_DOWN, 1}, {6, 315, EMIE_RMOUSE_LEFT_UP, 1},
            {480, 0, EMIE_MMOUSE_PRESSED_DOWN, 0}, {480, 0, EMIE_MMOUSE_LEFT_UP, 0},
        };
        EXPECT_EQ(user.mouse, buttons);

        // A wheel button posts nothing but still moves the stored position
        // and the finger; keys are not delivered.
        user.mouse.clear();
        push(button(true, SDL_BUTTON_WHEELUP, 40, 50, 3));
        SDL_Event key = plain(SDL_KEYDOWN);
        key.key.keysym.sym = SDLK_a;
        push(key);
        EXPECT_TRUE(dev->run());
        EXPECT_TRUE(user.mouse.empty());
        EXPECT_EQ(touchID, 3);
        EXPECT_EQ(dev->MouseX, 50);
        EXPECT_EQ(dev->MouseY, 280);

        // The key map is there for a platform with keys.
        dev->createKeyMap();
        ASSERT_EQ(dev->KeyMap.size(), 102u);
        // Binary search relies on ascending order, so that is checked before the lookups. Equal
        // neighbours are accepted, and starting at 1 keeps i - 1 from wrapping below zero.
        for (u32 i = 1; i < dev->KeyMap.size(); ++i)
            EXPECT_LE(dev->KeyMap[i - 1].SDLKey, dev->KeyMap[i].SDLKey);
        // The search key carries 0 as its Win32 code, yet the entry with 65 must be found, so the
        // comparison has to go by SDLKey alone.
        s32 found = dev->KeyMap.binary_search(CVdrDeviceIPhoneOS::SKeyMap(SDLK_a, 0));
        ASSERT_GE(found, 0);
        EXPECT_EQ(dev->KeyMap[found].Win32Key, 65);
        found = dev->KeyMap.binary_search(CVdrDeviceIPhoneOS::SKeyMap(SDLK_F15, 0));
        ASSERT_GE(found, 0);
        EXPECT_EQ(dev->KeyMap[found].Win32Key, 126);

        dev->drop();
    });
}

TEST(SDLDevice, FocusLossPausesAndRegainResumes)
{
    inOwnProcess([] {
        UserReceiver user;
        VideruroDevice* dev = createDeviceEx(gameParameters(&user));
        ASSERT_NE(dev, nullptr);
        drain(dev, user);

        // The pointer leaving the window is no loss of focus.
        push(active(false, SDL_APPMOUSEFOCUS));
        EXPECT_TRUE(dev->run());
        EXPECT_FALSE(isInterrupted);
        EXPECT_FALSE(isOpenIGM);

        push(active(false, SDL_APPINPUTFOCUS | SDL_APPMOUSEFOCUS));
        EXPECT_TRUE(dev->run());
        EXPECT_TRUE(isInterrupted);
        EXPECT_TRUE(isOpenIGM);

        // Counted after the loss, so the list below holds only what the regain caused. Its order
        // is music first, then orientation, the reverse of start-up.
        const int before = PDLRecord_GetCallCount();
        push(active(true, SDL_APPACTIVE));
        EXPECT_TRUE(dev->run());
        EXPECT_FALSE(isInterrupted);
        EXPECT_TRUE(isOpenIGM); // only the game clears it
        EXPECT_EQ(pdlCalls(before), (std::vector<Call>{{"PDL_NotifyMusicPlaying", 1}, {"PDL_SetOrientation", 3}}));

        // Losing SDL_APPACTIVE alone pauses as well. This has to come after the regain, since the
        // flag would otherwise still be true from the first loss.
        push(active(false, SDL_APPACTIVE));
        EXPECT_TRUE(dev->run());
        EXPECT_TRUE(isInterrupted);
        dev->drop();
    });
}

TEST(SDLDevice, QuitEndsTheLoopForGood)
{
    inOwnProcess([] {
        UserReceiver user;
        VideruroDevice* dev = createDeviceEx(gameParameters(&user));
        ASSERT_NE(dev, nullptr);
        drain(dev, user);

        dev->closeDevice(); // does not end the loop
        EXPECT_TRUE(dev->run());

        push(motion(1, 1, 0));
        push(plain(SDL_QUIT));
        // Queued behind the quit, this event must stay unread; the poll at the end of the test
        // finds it still waiting.
        push(motion(2, 2, 0));
        EXPECT_FALSE(dev->run());
        ASSERT_EQ(user.mouse.size(), 1u); // the event before the quit only

        // Later passes read no events, but the clock still ticks.
        const u32 t0 = os::Timer::getTime();
        SDL_Delay(30);
        EXPECT_FALSE(dev->run());
        EXPECT_FALSE(dev->run());
        // SDL_Delay waits at least the time asked for, so 30 is a firm lower bound.
        EXPECT_GE(os::Timer::getTime() - t0, 30u);
        EXPECT_EQ(user.mouse.size(), 1u);
        SDL_Event left;
        EXPECT_EQ(SDL_PollEvent(&left), 1);
        EXPECT_EQ(left.type, SDL_MOUSEMOTION);
        dev->drop();
    });
}

TEST(SDLDevice, WithoutAVideoModeTheDeviceHasNoDriver)
{
    // An SDL that cannot start: the error line, no driver, so no device for a
    // driver type that needs one, and a bare device for type 0.
    inOwnProcess([] {
        // SDL reads this variable when its video part starts, so it must be set before the device
        // is created.
        setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
        testing::internal::CaptureStderr();
        VideruroDevice* dev = createDeviceEx(gameParameters(nullptr, video::EDT_OGLES));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(dev, nullptr);
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // "starts with" check.
        EXPECT_EQ(err.rfind("SDL error: ", 0), 0u) << err;
        EXPECT_EQ(PDLRecord_GetState()->orientation, 0);
        EXPECT_EQ(os::Printer::Logger, nullptr);

        testing::internal::CaptureStderr();
        dev = createDeviceEx(gameParameters(nullptr, video::EDT_NULL));
        // Fetched only to end the capture; the text was checked in the first attempt.
        testing::internal::GetCapturedStderr();
        ASSERT_NE(dev, nullptr);
        EXPECT_EQ(dev->getVideoDriver(), nullptr);
        EXPECT_EQ(dev->getCursorControl(), nullptr);
        EXPECT_EQ(dev->getSceneManager(), nullptr);
        // Even with no window, driver or receiver, the loop must keep running and not report a
        // quit.
        EXPECT_TRUE(dev->run());
        dev->drop();
    });
}
