// The game executable run as a program: copied into a fresh folder with a
// logo and a resource list, started under the test's X display, stopped with
// SIGTERM (which SDL turns into its quit event).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "GameProcess.h"
#include "TestAppFolder.h"
#include "../../engine/gles/GlesPixelSupport.h"
#include "../app/ResArrayBytes.h"

namespace
{
namespace fs = std::filesystem;
using namespace gameprocess;

const std::string QBX = std::string(QBX_BINARY_DIR) + "/source/qbx";

struct Rgb
{
    int r, g, b;
};

//! A solid opaque image of the size.
glpix::Frame solid(int width, int height, Rgb c)
{
    glpix::Frame f;
    f.Width = width;
    f.Height = height;
    for (int i = 0; i < width * height; ++i)
        f.Rgba.insert(f.Rgba.end(), {static_cast<unsigned char>(c.r), static_cast<unsigned char>(c.g),
                                     static_cast<unsigned char>(c.b), 255});
    return f;
}

//! Pixels near the colour, and pixels that are neither near it nor black.
void countPixels(const glpix::Frame& f, Rgb c, int& near, int& other)
{
    near = other = 0;
    for (size_t i = 0; i + 3 < f.Rgba.size(); i += 4) {
        const int r = f.Rgba[i], g = f.Rgba[i + 1], b = f.Rgba[i + 2];
        if (std::abs(r - c.r) <= 16 && std::abs(g - c.g) <= 16 && std::abs(b - c.b) <= 16)
            ++near;
        else if (r > 16 || g > 16 || b > 16)
            ++other;
    }
}

std::string frameName(int n)
{
    char name[32];
    std::snprintf(name, sizeof name, "screenshot-%03d.png", n);
    return name;
}

class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(QBX)) << QBX;
        ASSERT_TRUE(folder.ok());
        fs::copy_file(QBX, folder.path("qbx"));
    }

    TestAppFolder folder;
};

TEST_F(StartupTest, ArgumentsAndTheApplicationFolderComeFirstAndNoDeviceEndsWithAnError)
{
    // Without a display SDL cannot open the window: the program stops after
    // printing its arguments and folder. The folder is the executable's, also
    // when it is started through a link from elsewhere.
    TestAppFolder elsewhere;
    fs::create_symlink(folder.path("qbx"), elsewhere.path("link"));
    // A file of the game's data, which it looks for before the device.
    folder.write("Res.array", resArrayBytes({{"snd/a.wav", "a_wav"}}));
    struct Case
    {
        std::string exe, argv0, cwd;
    };
    const Case cases[] = {
        {folder.path("qbx"), "./qbx", folder.dir()},
        {folder.path("qbx"), folder.path("qbx"), elsewhere.dir()},
        {elsewhere.path("link"), "./link", elsewhere.dir()},
        {folder.path("qbx"), "qbx", elsewhere.dir()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argv0);
        const Outcome o = run(c.exe, {c.argv0, "--flag", ""}, c.cwd, {"DISPLAY", "SDL_VIDEODRIVER=x11"}, nullptr);
        ASSERT_TRUE(o.exited) << dump(o);
        EXPECT_EQ(o.code, 1) << dump(o);
        ASSERT_GE(o.out.size(), 4u) << dump(o);
        EXPECT_EQ(o.out[0], "arg[0] = " + c.argv0);
        EXPECT_EQ(o.out[1], "arg[1] = --flag");
        EXPECT_EQ(o.out[2], "arg[2] = ");
        EXPECT_EQ(o.out[3], "App Path = " + folder.dir());
        // What it passes over is said, each with a line, and it starts as usual.
        EXPECT_TRUE(contains(o.out, "arg[1] \"--flag\" passed over: the game takes only --test-state NAME")) << dump(o);
        EXPECT_TRUE(contains(o.out, "arg[2] \"\" passed over: the game takes only --test-state NAME")) << dump(o);
        EXPECT_TRUE(contains(o.out, "ERROR: the engine device with its OpenGL ES driver could not be created"))
            << dump(o);
    }
}

// The game's log reaches its file a line at a time while the game runs, so
// that a person watching it, and a run that ends by a signal, keep every
// line; among the first, each argument the game passes over (a mistyped
// option, its value, --test-state without a name, a second --test-state).
TEST_F(StartupTest, ArgumentsPassedOverAreSaidAndTheLogReachesItsFileWhileTheGameRuns)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs an X display (the suite runs under xvfb-run)";
    folder.write("Res.array", resArrayBytes({{"snd/a.wav", "a_wav"}}));
    const std::vector<std::string> passedOver = {
        "arg[1] \"--bogus-arg\" passed over: the game takes only --test-state NAME",
        "arg[2] \"--test-sate\" passed over: the game takes only --test-state NAME",
        "arg[3] \"GSAnimTest\" passed over: the game takes only --test-state NAME",
        "arg[7] \"GSTwo\" passed over: --test-state is given twice, and \"GSAnimTest\" is the state",
        "arg[8] \"--test-state\" passed over: it wants a state's name after it"};
    const pid_t pid = start(folder.path("qbx"),
                            {"./qbx", "--bogus-arg", "--test-sate", "GSAnimTest", "--test-state", "GSAnimTest",
                             "--test-state", "GSTwo", "--test-state"},
                            folder.dir(), {"SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"});
    ASSERT_GT(pid, 0);
    bool seen = false, running = true;
    for (int tries = 0; tries < 3000 && !seen && running; ++tries) {
        const std::vector<std::string> out = lines(folder.path(".stdout"));
        seen =
            std::all_of(passedOver.begin(), passedOver.end(), [&](const std::string& l) { return contains(out, l); });
        running = waitpid(pid, nullptr, WNOHANG) == 0;
        if (!seen)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Ended by a signal that leaves no time to write what a buffer holds.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    const std::string log = folder.read(".stdout");
    EXPECT_TRUE(seen) << "the lines did not reach the file while the game ran:\n" << log.substr(0, 4000);
    EXPECT_TRUE(running) << "the game ended before it was stopped:\n" << log.substr(0, 4000);
    EXPECT_TRUE(!log.empty() && log.back() == '\n') << "the file ends inside a line";
}

TEST_F(StartupTest, TheLoaderRunsOneStepPerFrameBehindTheLogoThenTheFirstStateRunsUntilQuit)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs an X display (the suite runs under xvfb-run)";
    const Rgb logo{255, 0, 0};
    ASSERT_TRUE(glpix::writePng(folder.path("tavrolin_logo.png"), solid(64, 32, logo)));
    folder.write("Res.array", resArrayBytes({{"snd/a.wav", "a_wav"}}));

    // No table file: the loader takes 8 frames (steps 0 to 7); the frames
    // after it belong to the states: without an intro movie two black frames,
    // the splash and the front-end menu, none of which draws.
    // The sanitizers' variables are taken away: a sanitizer build's game runs
    // on the settings built into it, as when a suite that starts it is run by
    // hand (X's own leaks are suppressed there too, or the exit status is
    // LeakSanitizer's).
    const int loadingFrames = 8, frames = 12;
    const Outcome o = run(folder.path("qbx"), {"./qbx"}, folder.dir(),
                          {"QBX_PDL_TRACE=1", "QBX_CIN_TRACE=1", "QBX_SCREENSHOTS=" + std::to_string(frames),
                           "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"},
                          [&] { return folder.exists(frameName(frames - 1)); });

    ASSERT_TRUE(o.exited) << dump(o);
    EXPECT_EQ(o.code, 0) << dump(o);
    ASSERT_GE(o.out.size(), 2u) << dump(o);
    EXPECT_EQ(o.out[0], "arg[0] = ./qbx");
    EXPECT_EQ(o.out[1], "App Path = " + folder.dir());
    // The front-end state looks for its movie, which this folder lacks.
    const std::string menuLine = "try to load file " + folder.dir() + "menu.swf fail";
    EXPECT_TRUE(contains(o.out, menuLine)) << dump(o);
    // The texture count (the logo and the GUI's built-in font) is printed
    // after the loop ends.
    const auto quit = std::find(o.out.begin(), o.out.end(), menuLine);
    EXPECT_TRUE(std::find(quit, o.out.end(), "2") != o.out.end()) << dump(o);

    for (int n = 0; n < frames; ++n) {
        SCOPED_TRACE(frameName(n));
        glpix::Frame f;
        ASSERT_TRUE(glpix::readPng(folder.path(frameName(n)), f));
        EXPECT_EQ(f.Width * f.Height, 320 * 480);
        int near = 0, other = 0;
        countPixels(f, logo, near, other);
        const int expected = n < loadingFrames ? 64 * 32 : 0;
        EXPECT_EQ(near, expected);
        EXPECT_EQ(other, 0);
        if (near != expected || other != 0)
            glpix::writePng(glpix::failurePath("startup-frame-" + std::to_string(n)), f);
    }

    // The movie library: started, no movie in the folder, released.
    std::vector<std::string> cinema;
    for (const std::string& l : o.err)
        if (l.rfind("CIN_", 0) == 0)
            cinema.push_back(l);
    EXPECT_EQ(cinema,
              (std::vector<std::string>{"CIN_Init() = 1", "CIN_LoadCIN(\"" + folder.path("intro.m4v") + "\") = 0",
                                        "CIN_DeInit() = 1"}))
        << dump(o);

    // The platform calls of the device: the start sequence first, the restore
    // at teardown last; between them the splash enables the banners of a
    // first run (no settings file).
    std::vector<std::string> pdl;
    for (const std::string& l : o.err)
        if (l.rfind("PDL_", 0) == 0)
            pdl.push_back(l);
    ASSERT_GE(pdl.size(), 7u) << dump(o);
    const std::vector<std::string> first(pdl.begin(), pdl.begin() + 4), last(pdl.end() - 3, pdl.end());
    EXPECT_EQ(first, (std::vector<std::string>{"PDL_SetOrientation(3)", "PDL_NotifyMusicPlaying(1)",
                                               "PDL_BannerMessagesEnable(0)", "PDL_ScreenTimeoutEnable(0)"}));
    EXPECT_EQ(last, (std::vector<std::string>{"PDL_SetOrientation(0)", "PDL_BannerMessagesEnable(1)",
                                              "PDL_ScreenTimeoutEnable(1)"}));
    EXPECT_TRUE(std::find(pdl.begin() + 4, pdl.end() - 3, "PDL_BannerMessagesEnable(1)") != pdl.end() - 3) << dump(o);
}

TEST_F(StartupTest, InputScriptsAreReadOnceAndABadOneLeavesTheGameRunning)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs an X display (the suite runs under xvfb-run)";
    folder.write("Res.array", resArrayBytes({{"snd/a.wav", "a_wav"}}));
    folder.write("script.txt", std::string("0 press 100 200 1 0\n0 press 100 200 1 9\n1 release 100 200 1 0\n"));
    struct Case
    {
        std::string script;
        std::string logged;
    };
    const Case cases[] = {
        {folder.path("script.txt"), "input script: line 2 skipped: the finger is not within 0 to 7"},
        {folder.path("none.txt"),
         "input script: cannot read " + folder.path("none.txt") + ": No such file or directory; running without it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const int frames = 10;
        const std::string shot = frameName(frames - 1);
        std::error_code ec;
        fs::remove(folder.path(shot), ec);
        const Outcome o = run(folder.path("qbx"), {"./qbx"}, folder.dir(),
                              {"QBX_INPUT_SCRIPT=" + c.script, "QBX_INPUT_RECORD=" + folder.path("record.txt"),
                               "QBX_SCREENSHOTS=" + std::to_string(frames), "SDL_AUDIODRIVER=dummy"},
                              [&] { return folder.exists(shot); });
        ASSERT_TRUE(o.exited) << dump(o);
        EXPECT_EQ(o.code, 0) << dump(o);
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), c.logged), 1) << dump(o);
        long scriptLines = 0;
        for (const std::string& l : o.err)
            scriptLines += l.rfind("input script:", 0) == 0;
        EXPECT_EQ(scriptLines, 1) << dump(o);
        EXPECT_TRUE(folder.exists("record.txt")) << "recording starts whatever the script";
    }
}

// A recording named as a file the game reads is refused with one log line and
// leaves the file as it was: a file of the data set's list (the resource list,
// named from the folder the game starts in; a menu movie of a data folder of
// links, named where the link leads) and the program itself.
TEST_F(StartupTest, ARecordingNeverReplacesAFileTheGameReads)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs an X display (the suite runs under xvfb-run)";
    const std::vector<unsigned char> bytes = resArrayBytes({{"snd/a.wav", "a_wav"}});
    const std::string list(bytes.begin(), bytes.end());
    folder.write("Res.array", list);
    TestAppFolder elsewhere;
    elsewhere.write("tutorial.swf", "the data set's movie\n");
    fs::create_symlink(elsewhere.path("tutorial.swf"), folder.path("tutorial.swf"));
    const auto programSize = fs::file_size(folder.path("qbx"));
    const auto programTime = fs::last_write_time(folder.path("qbx"));
    struct Case
    {
        std::string record, is;
    };
    const Case cases[] = {
        {"Res.array", "Res.array of the data folder " + folder.dir()},
        {elsewhere.path("tutorial.swf"), "tutorial.swf of the data folder " + folder.dir()},
        {folder.path("qbx"), "the program itself"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // Past the loader's 8 frames, where the quit event is taken at once.
        const int frames = 10;
        const std::string shot = frameName(frames - 1);
        std::error_code ec;
        fs::remove(folder.path(shot), ec);
        const Outcome o =
            run(folder.path("qbx"), {"./qbx"}, folder.dir(),
                {"QBX_INPUT_RECORD=" + c.record, "QBX_SCREENSHOTS=" + std::to_string(frames), "SDL_AUDIODRIVER=dummy"},
                [&] { return folder.exists(shot); });
        ASSERT_TRUE(o.exited) << dump(o);
        EXPECT_EQ(o.code, 0) << dump(o);
        EXPECT_EQ(
            std::count(o.err.begin(), o.err.end(),
                       "input script: not recording into " + c.record + ": it is " + c.is + ", which the game reads"),
            1)
            << dump(o);
        EXPECT_TRUE(folder.read("Res.array") == list) << "the resource list changed";
        EXPECT_EQ(elsewhere.read("tutorial.swf"), "the data set's movie\n");
        EXPECT_TRUE(fs::file_size(folder.path("qbx")) == programSize &&
                    fs::last_write_time(folder.path("qbx")) == programTime)
            << "the program changed";
    }
    for (const auto& e : fs::directory_iterator(folder.dir()))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path() << " left";
}

// A count of failing inits that is none is said and passed over: the movie
// library starts (the values it takes are those of QBX_CIN_LENGTH, tried in
// the cinema suite).
TEST_F(StartupTest, ABadMovieLibrarySettingIsSaidAndPassedOver)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs an X display (the suite runs under xvfb-run)";
    folder.write("Res.array", resArrayBytes({{"snd/a.wav", "a_wav"}}));
    const int frames = 10;
    const Outcome o = run(folder.path("qbx"), {"./qbx"}, folder.dir(),
                          {"QBX_CIN_TRACE=1", "QBX_CIN_INIT_FAILS=abc", "QBX_SCREENSHOTS=" + std::to_string(frames),
                           "SDL_AUDIODRIVER=dummy"},
                          [&] { return folder.exists(frameName(frames - 1)); });
    ASSERT_TRUE(o.exited) << dump(o);
    EXPECT_EQ(o.code, 0) << dump(o);
    EXPECT_TRUE(contains(o.err, "movie library: QBX_CIN_INIT_FAILS is a whole number of inits from 0 to 86400000, "
                                "not 'abc': no init fails"))
        << dump(o);
    EXPECT_TRUE(contains(o.err, "CIN_Init() = 1")) << dump(o);
}

TEST_F(StartupTest, SigtermDuringTheIntroMovieEndsItAndQuitsTheGame)
{
    if (!haveDisplay())
        GTEST_SKIP() << "needs an X display (the suite runs under xvfb-run)";
    folder.write("Res.array", resArrayBytes({{"snd/a.wav", "a_wav"}}));
    // The data set's intro, made to last a minute.
    fs::copy_file(fs::path(QBX_BINARY_DIR) / "data" / "intro.m4v", folder.path("intro.m4v"));
    const auto start = std::chrono::steady_clock::now();
    const Outcome o = run(folder.path("qbx"), {"./qbx"}, folder.dir(),
                          {"QBX_CIN_TRACE=1", "QBX_CIN_LENGTH=60000", "SDL_AUDIODRIVER=dummy"},
                          [&] { return folder.read(".stderr").find("CIN_Play() = 1") != std::string::npos; });
    ASSERT_TRUE(o.exited) << dump(o);
    EXPECT_EQ(o.code, 0) << dump(o);
    // The movie's own end is a minute away: the quit request ended it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    std::vector<std::string> cinema;
    for (const std::string& l : o.err)
        if (l.rfind("CIN_", 0) == 0)
            cinema.push_back(l);
    EXPECT_EQ(cinema,
              (std::vector<std::string>{"CIN_Init() = 1", "CIN_LoadCIN(\"" + folder.path("intro.m4v") + "\") = 1",
                                        "CIN_Play() = 1", "CIN_Stop() = 1", "CIN_DeInit() = 1"}))
        << dump(o);
}

// The front end on the built data set, from a fresh folder: while it waits
// for the first tap every frame shows the splash, its call to tap blinking,
// and one tap of an input script brings the main menu. (No intro movie, so
// that the frames do not wait on its real-time length.)
TEST(GameFrontEnd, TheSplashWaitsForOneTapThenTheMainMenuShows)
{
    const fs::path data = fs::path(QBX_BINARY_DIR) / "data";
    if (!haveDisplay())
        GTEST_SKIP() << "needs an X display (the suite runs under xvfb-run)";
    if (!fs::exists(data / "Res.array"))
        GTEST_SKIP() << "needs the built data set";
    TestAppFolder folder;
    ASSERT_TRUE(folder.ok());
    for (const fs::directory_entry& e : fs::directory_iterator(data)) {
        const std::string name = e.path().filename().string();
        if (name != "intro.m4v" && name != "qbx" && name.rfind("screenshot-", 0) != 0)
            fs::create_symlink(e.path(), folder.path(name));
    }
    fs::copy_file(QBX, folder.path("qbx"));
    const int tapFrame = 240, frames = 300;
    folder.write("tap.txt", std::to_string(tapFrame) + " press 240 160 1 0\n" + std::to_string(tapFrame + 2) +
                                " release 240 160 1 0\n");
    const std::string last = frameName(frames - 1);
    const Outcome o = run(
        folder.path("qbx"), {"./qbx"}, folder.dir(),
        {"QBX_INPUT_SCRIPT=" + folder.path("tap.txt"), "QBX_SCREENSHOTS=" + std::to_string(frames),
         "QBX_SAVE_DIR=" + folder.dir(), "SDL_AUDIODRIVER=dummy"},
        [&] { return folder.exists(last); }, std::chrono::seconds(300));
    ASSERT_TRUE(o.exited) << dump(o);
    EXPECT_EQ(o.code, 0) << dump(o);

    // A splash frame is mostly the title's field green and has no black; the
    // call to tap is lit (its gold pill) or dimmed.
    struct Look
    {
        bool splash;
        bool lit;
    };
    auto look = [&](int n) {
        glpix::Frame f;
        EXPECT_TRUE(glpix::readPng(folder.path(frameName(n)), f)) << frameName(n);
        int green = 0, black = 0, gold = 0;
        for (size_t i = 0; i + 3 < f.Rgba.size(); i += 4) {
            const int r = f.Rgba[i], g = f.Rgba[i + 1], b = f.Rgba[i + 2];
            green += g > r + 30 && g > b + 30;
            black += std::max({r, g, b}) <= 16;
            gold += std::abs(r - 0xe8) <= 24 && std::abs(g - 0xa6) <= 24 && std::abs(b - 0x28) <= 24;
        }
        const int pixels = f.Width * f.Height;
        return Look{pixels > 0 && green * 10 > pixels * 3 && black * 100 < pixels, gold * 10 > pixels};
    };
    int first = -1;
    for (int n = 0; n < tapFrame && first < 0; ++n)
        if (look(n).splash)
            first = n;
    ASSERT_GE(first, 0) << "no frame shows the splash";
    EXPECT_LT(first, tapFrame - 60) << "the front end reaches its splash well before the tap";
    int lit = 0, dim = 0;
    for (int n = first; n < tapFrame; ++n) {
        const Look l = look(n);
        EXPECT_TRUE(l.splash) << frameName(n) << " does not show the splash";
        (l.lit ? lit : dim) += 1;
    }
    EXPECT_GT(lit, 0) << "the call to tap is lit";
    EXPECT_GT(dim, 0) << "and blinks";

    glpix::Frame menu;
    ASSERT_TRUE(glpix::readPng(folder.path(last), menu));
    glpix::expectMatchesReference(menu, "walk_main_menu", 12, "menus");
}

} // namespace
