// The movie-library stand-in over a real SDL window of the game's size on
// the X display, whose pixels are read back through Xlib: no other window
// may cover it meanwhile, so the suite runs alone.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>
#include <png.h>

#include "CIN_Record.h"
#include "PDL.h"
#include "PDL_Record.h"
#include "SDL_cinema.h"
#include "TestMovies.h"

namespace
{

using Clock = std::chrono::steady_clock;

long msSince(Clock::time_point start)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

class CinemaWindowTest : public ::testing::Test
{
protected:
    static constexpr int WIDTH = 320;
    static constexpr int HEIGHT = 480;

    // One window for the suite: SDL is started and stopped once.
    static void SetUpTestSuite()
    {
        if (!std::getenv("DISPLAY"))
            return;
        setenv("SDL_VIDEODRIVER", "x11", 1);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            s_problem = std::string("SDL does not start: ") + SDL_GetError();
            return;
        }
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!SDL_SetVideoMode(WIDTH, HEIGHT, 0, SDL_SWSURFACE) || SDL_GetWMInfo(&info) != 1) {
            s_problem = std::string("no SDL window: ") + SDL_GetError();
            return;
        }
        s_window = info.info.x11.window;
    }
    static void TearDownTestSuite()
    {
        SDL_Quit();
        s_window = 0;
    }

    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs an X display (the suite runs under xvfb-run)";
        if (!haveFfmpeg())
            GTEST_SKIP() << "needs ffmpeg and ffprobe (scripts/setup)";
        ASSERT_NE(s_window, 0u) << s_problem;
        window = s_window;
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        CINRecord_Reset();
        unsetenv("QBX_CIN_LENGTH");
        ASSERT_NE(CIN_Init(), 0);
    }
    void TearDown() override
    {
        CINRecord_Reset();
        unsetenv("QBX_CIN_LENGTH");
        if (display)
            XCloseDisplay(display);
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
        }
    }

    //! What the X server shows in the SDL window, windows over it included:
    //! 3 bytes a pixel, rows from the top.
    std::vector<uint8_t> windowPixels()
    {
        std::vector<uint8_t> rgb;
        XImage* image = XGetImage(display, window, 0, 0, WIDTH, HEIGHT, AllPlanes, ZPixmap);
        if (!image)
            return rgb;
        const unsigned long masks[3] = {image->red_mask, image->green_mask, image->blue_mask};
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                for (unsigned long mask : masks) {
                    unsigned long m = mask, v = pixel & mask;
                    while (m && !(m & 1)) {
                        m >>= 1;
                        v >>= 1;
                    }
                    rgb.push_back(static_cast<uint8_t>(m ? v * 255 / m : 0));
                }
            }
        XDestroyImage(image);
        return rgb;
    }

    unsigned childWindows()
    {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        return count;
    }

    //! The movie's window over SDL's, once the stand-in has shown the
    //! frames (within 3 s); 0 when it has not, or when SDL's window has not
    //! that one child. The root window goes to root.
    Window movieWindowAfter(int frames, Window* root)
    {
        const Clock::time_point start = Clock::now();
        while (CINRecord_GetFramesShown() < frames && msSince(start) < 3000)
            SDL_Delay(5);
        Window parent = 0, *children = nullptr;
        unsigned count = 0;
        if (CINRecord_GetFramesShown() < frames || !XQueryTree(display, window, root, &parent, &children, &count))
            return 0;
        const Window movie = count == 1 ? children[0] : 0;
        if (children)
            XFree(children);
        return movie;
    }

    //! Waits for an SDL event of the type, at most timeoutMs; the other
    //! events are dropped.
    bool waitForEvent(Uint8 type, long timeoutMs)
    {
        const Clock::time_point start = Clock::now();
        while (msSince(start) < timeoutMs) {
            SDL_Event ev;
            while (SDL_PollEvent(&ev))
                if (ev.type == type)
                    return true;
            SDL_Delay(2);
        }
        return false;
    }

    static inline Window s_window = 0;
    static inline std::string s_problem;
    Display* display = nullptr;
    Window window = 0;
};

// The standard output of a command, whatever its status.
std::string runOutput(const std::string& command)
{
    std::string out;
    run_command(command, &out);
    return out;
}

// Mean difference over every channel of two pictures of the same size.
double meanDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    if (a.size() != b.size() || a.empty())
        return 255;
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::abs(int(a[i]) - int(b[i]));
    return sum / static_cast<double>(a.size());
}

// Pixels with some colour, of all.
double litShare(const std::vector<uint8_t>& rgb)
{
    size_t lit = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        lit += std::max({rgb[i], rgb[i + 1], rgb[i + 2]}) > 32;
    return rgb.empty() ? 0 : static_cast<double>(lit) * 3 / static_cast<double>(rgb.size());
}

// Written next to the test log when a comparison fails.
void writeFailure(const std::string& name, const std::vector<uint8_t>& rgb, int width, int height)
{
    if (rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3)
        return;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    const std::string path = std::string(QBX_BINARY_DIR) + "/Testing/Temporary/" + name + ".png";
    if (png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr))
        std::printf("written %s\n", path.c_str());
}

// The intro plays at its own pace on the window: every frame of it shown,
// the landscape picture turned onto the portrait window as the game's
// screens are, and the end event after the movie's length, not before.
TEST_F(CinemaWindowTest, TheIntroShowsEveryFrameTurnedOverTheWindowAndEndsOnItsOwnAfterItsLength)
{
    const std::string probe = runOutput("ffprobe -v error -select_streams v:0 -count_frames -show_entries "
                                        "stream=nb_read_frames:format=duration -of default=nw=1:nk=1 '" +
                                        INTRO_MOVIE + "'");
    int frames = 0;
    double seconds = 0;
    ASSERT_EQ(std::sscanf(probe.c_str(), "%d %lf", &frames, &seconds), 2) << probe;
    const long length = static_cast<long>(seconds * 1000 + 0.5);
    // ffmpeg's own decoding of the last frame, turned a quarter clockwise.
    const std::string raw =
        runOutput("ffmpeg -v error -i '" + INTRO_MOVIE + "' -vf transpose=clock -f rawvideo -pix_fmt rgb24 -");
    const size_t frameBytes = static_cast<size_t>(WIDTH) * HEIGHT * 3;
    ASSERT_EQ(raw.size(), frameBytes * static_cast<size_t>(frames)) << "the intro is 480 x 320";
    const std::vector<uint8_t> lastFrame(raw.end() - static_cast<long>(frameBytes), raw.end());

    ASSERT_NE(CIN_LoadCIN(INTRO_MOVIE.c_str()), 0);
    EXPECT_EQ(CINRecord_GetLength(), length);
    const Clock::time_point start = Clock::now();
    ASSERT_NE(CIN_Play(), 0);
    // Half way the picture is up. The player's thread and this one talk to
    // the server over two connections, so on a busy machine its last picture
    // may reach the window a little after the read: read again for a while
    // (the last frame stays up until the stop).
    std::this_thread::sleep_for(std::chrono::milliseconds(length / 2));
    std::vector<uint8_t> midway = windowPixels();
    while (litShare(midway) <= 0.9 && msSince(start) < length + 1000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        midway = windowPixels();
    }
    EXPECT_GT(litShare(midway), 0.9) << "the window is black half way";
    if (litShare(midway) <= 0.9)
        writeFailure("cinema-midway", midway, WIDTH, HEIGHT);

    ASSERT_TRUE(waitForEvent(CIN_EVENT_END, length + 5000)) << "no end event";
    const long took = msSince(start);
    EXPECT_GE(took, length);
    EXPECT_LT(took, length + 2000);
    EXPECT_EQ(CINRecord_GetFramesShown(), frames);

    // The last frame stays up until the stop: the record is what the
    // window shows, and the window shows ffmpeg's picture.
    int width = 0, height = 0;
    std::vector<uint8_t> recorded(frameBytes);
    ASSERT_EQ(CINRecord_GetShownFrame(recorded.data(), static_cast<int>(recorded.size()), &width, &height),
              static_cast<int>(frameBytes));
    EXPECT_EQ(width, WIDTH);
    EXPECT_EQ(height, HEIGHT);
    const std::vector<uint8_t> shown = windowPixels();
    EXPECT_LT(meanDifference(shown, recorded), 1.5);
    const double off = meanDifference(shown, lastFrame);
    EXPECT_LT(off, 4.0) << "the last frame differs from ffmpeg's, turned";
    if (off >= 4.0) {
        writeFailure("cinema-last-frame", shown, WIDTH, HEIGHT);
        writeFailure("cinema-last-frame-expected", lastFrame, WIDTH, HEIGHT);
    }
    EXPECT_EQ(childWindows(), 1u);
    CIN_Stop();
    EXPECT_EQ(childWindows(), 0u) << "the movie's window outlived the stop";
}

// The movie's window takes no input: a press over it reaches SDL's window
// (as a tap that ends the movie), and the stop is prompt.
TEST_F(CinemaWindowTest, APressOverTheMovieReachesTheWindowBelowAndTheStopIsPrompt)
{
    setenv("QBX_CIN_LENGTH", "60000", 1);
    ASSERT_NE(CIN_LoadCIN(INTRO_MOVIE.c_str()), 0);
    ASSERT_NE(CIN_Play(), 0);
    Window root = 0;
    const Window movie = movieWindowAfter(1, &root);
    ASSERT_NE(movie, 0u) << "no movie window with a frame on it";

    // Sent to the movie's window as the server would deliver a press there:
    // it goes on to the nearest window that asked for presses.
    XEvent press{};
    press.xbutton.type = ButtonPress;
    press.xbutton.display = display;
    press.xbutton.window = window;
    press.xbutton.root = root;
    press.xbutton.x = 100;
    press.xbutton.y = 200;
    press.xbutton.button = Button1;
    press.xbutton.same_screen = True;
    ASSERT_NE(XSendEvent(display, movie, True, ButtonPressMask, &press), 0);
    XFlush(display);
    EXPECT_TRUE(waitForEvent(SDL_MOUSEBUTTONDOWN, 3000));

    const Clock::time_point stop = Clock::now();
    CIN_Stop();
    EXPECT_LT(msSince(stop), 500);
    EXPECT_FALSE(CINRecord_IsPlaying());
    EXPECT_EQ(CINRecord_GetEndEvents(), 0);
    EXPECT_EQ(childWindows(), 0u);
}

// The connections the errors that reached the handler before the stand-in's
// came on.
std::vector<Display*> g_errorsSeen;

int noteError(Display* display, XErrorEvent*)
{
    g_errorsSeen.push_back(display);
    return 0;
}

// The movie's window destroyed under it (as when the game's window goes
// during the intro): the X error on the stand-in's connection ends its
// pictures, not the program, and the movie plays on on the clock to its end
// event. An error on another connection still reaches the handler that was
// there before (SDL's, in the game).
TEST_F(CinemaWindowTest, AWindowGoneUnderTheMovieEndsItsPicturesNotTheProgram)
{
    g_errorsSeen.clear();
    const XErrorHandler before = XSetErrorHandler(noteError);
    setenv("QBX_CIN_LENGTH", "1500", 1);
    ASSERT_NE(CIN_LoadCIN(INTRO_MOVIE.c_str()), 0);
    const Clock::time_point start = Clock::now();
    ASSERT_NE(CIN_Play(), 0);
    Window root = 0;
    const Window movie = movieWindowAfter(2, &root);
    ASSERT_NE(movie, 0u) << "no movie window with two frames on it";

    XDestroyWindow(display, movie);
    XSync(display, False);
    const int shownBefore = CINRecord_GetFramesShown();
    XMapWindow(display, movie);
    XSync(display, False);
    ASSERT_TRUE(waitForEvent(CIN_EVENT_END, 5000)) << "no end event";
    EXPECT_GE(msSince(start), 1500);
    // One picture may have been on its way when the window went.
    EXPECT_LE(CINRecord_GetFramesShown(), shownBefore + 1) << "pictures put on a window that is gone";
    ASSERT_EQ(g_errorsSeen.size(), 1u) << "the error of this connection's own, and no other";
    EXPECT_EQ(g_errorsSeen[0], display);
    CIN_Stop();
    XSetErrorHandler(before);
}

// The platform library's browser call starts no browser here: the player
// sees, over the game's window and turned as its landscape screen is, a
// notice naming the address; it goes by itself after a few seconds.
TEST_F(CinemaWindowTest, TheBrowserCallShowsItsAddressOverTheWindowForAFewSeconds)
{
    const int before = PDLRecord_GetNoticesShown();
    const Clock::time_point start = Clock::now();
    ASSERT_EQ(PDL_LaunchBrowser("http://redirect.qbx.invalid/redir/?t=twitter"), PDL_NOERROR);
    while (PDLRecord_GetNoticesShown() == before && msSince(start) < 3000)
        SDL_Delay(5);
    ASSERT_EQ(PDLRecord_GetNoticesShown(), before + 1);
    EXPECT_EQ(childWindows(), 1u);
    const std::vector<uint8_t> rgb = windowPixels();
    ASSERT_EQ(rgb.size(), static_cast<size_t>(WIDTH) * HEIGHT * 3);
    // The panel and its letters: white pixels in the window's upper half and
    // its lower one, the lines of the landscape screen standing upright.
    size_t panel = 0, letters = 0, lettersAbove = 0;
    int left = WIDTH, right = 0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            const uint8_t* p = &rgb[(static_cast<size_t>(y) * WIDTH + x) * 3];
            if (p[0] == 0x1C && p[1] == 0x3A && p[2] == 0x66)
                ++panel;
            if (p[0] == 0xFF && p[1] == 0xFF && p[2] == 0xFF) {
                ++letters;
                lettersAbove += y < HEIGHT / 2;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    EXPECT_GT(panel, static_cast<size_t>(WIDTH) * HEIGHT / 2);
    EXPECT_GT(letters, 200u);
    EXPECT_GT(lettersAbove, letters / 5);
    EXPECT_GT(lettersAbove, 0u);
    EXPECT_LT(right - left, WIDTH / 2) << "two lines of text run down the portrait window";

    const Clock::time_point shown = Clock::now();
    while (childWindows() != 0 && msSince(shown) < 6000)
        SDL_Delay(20);
    EXPECT_EQ(childWindows(), 0u);
    EXPECT_GE(msSince(start), 2500) << "it stays a while";
}

} // namespace
