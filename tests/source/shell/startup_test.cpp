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
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "CImageLoaderTGA.h"
#include "GameProcess.h"
#include "GameplayIcons.h"
#include "SoundManager.h"
#include "IImage.h"
#include "IReadFile.h"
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
        EXPECT_TRUE(contains(o.out, "ERROR: the engine device with its OpenGL ES driver could not be created"))
            << dump(o);
    }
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
        {folder.path("none.txt"), "input script: cannot open " + folder.path("none.txt") + "; running without it"},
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

//! True when `sub` appears in `all` in order (other entries may come between).
bool inOrder(const std::vector<std::string>& all, const std::vector<std::string>& sub)
{
    auto at = all.begin();
    for (const std::string& s : sub) {
        at = std::find(at, all.end(), s);
        if (at == all.end())
            return false;
        ++at;
    }
    return true;
}

//! A log line of a file the game could not find or read.
bool missingFileLine(const std::string& line)
{
    for (const char* mark : {"could not be", "cannot load", "can't load", "cannot be read", "cannot open", "Could not",
                             "does not exist", "no such file"})
        if (line.find(mark) != std::string::npos)
            return true;
    return false;
}

// The match's sound in a scripted run: the sounds the sound manager started
// (QBXDRIVE_SOUNDS) and the mixer's output (QBXDRIVE_AUDIO).
namespace matchsound
{

//! The ids of the "qbxdrive: sound ID at frame F" lines.
std::vector<int> startedSounds(const Outcome& o)
{
    std::vector<int> ids;
    for (const std::string& l : driverLines(o, "sound")) {
        int id = -1;
        if (std::sscanf(l.c_str(), "%d", &id) == 1)
            ids.push_back(id);
    }
    return ids;
}

//! Every clip the announcer may open a play with: a down-and-distance clip,
//! or the second clip of a kick-off call.
std::set<int> startOfPlayClips()
{
    std::set<int> clips = {122, 268, 458, 372};
    for (int down = 1; down <= 4; ++down)
        for (int yards = 0; yards <= 20; ++yards)
            if (SoundManager::DownAndDistanceClip(down, yards) >= 0)
                clips.insert(SoundManager::DownAndDistanceClip(down, yards));
    return clips;
}

//! The touchdown and first-down calls of every team.
std::set<int> touchdownOrFirstDownClips()
{
    std::set<int> clips = {174, 483, 285};
    for (const auto& row : SoundManager::team) {
        clips.insert(row[5]);
        clips.insert(row[6]);
    }
    return clips;
}

//! The frames of a line kind: "snap N at frame F ..." and "whistle at frame F".
std::vector<long> framesOf(const Outcome& o, const std::string& kind)
{
    std::vector<long> frames;
    for (const std::string& l : driverLines(o, kind)) {
        const size_t at = l.find("at frame ");
        if (at != std::string::npos)
            frames.push_back(std::strtol(l.c_str() + at + 9, nullptr, 10));
    }
    return frames;
}

struct Wav
{
    int rate = 0, channels = 0, bits = 0;
    std::vector<int16_t> samples;
};

uint32_t le(const std::vector<unsigned char>& b, size_t at, int n)
{
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = v << 8 | b[at + static_cast<size_t>(i)];
    return v;
}

bool readWav(const std::string& path, Wav& w)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" || le(b, 20, 2) != 1)
        return false;
    w.channels = static_cast<int>(le(b, 22, 2));
    w.rate = static_cast<int>(le(b, 24, 4));
    w.bits = static_cast<int>(le(b, 34, 2));
    const size_t bytes = std::min<size_t>(le(b, 40, 4), b.size() - 44);
    for (size_t i = 44; i + 1 < 44 + bytes; i += 2)
        w.samples.push_back(static_cast<int16_t>(le(b, i, 2)));
    return true;
}

//! Checks the kinds of sound a whole match must make, and that the mixed
//! sound is heard in every play, from the snap to the whistle.
void expectTheMatchHeard(const Outcome& o, const std::string& wavPath)
{
    const std::vector<int> ids = startedSounds(o);
    auto count = [&ids](const std::set<int>& kind) {
        return std::count_if(ids.begin(), ids.end(), [&kind](int id) { return kind.count(id) > 0; });
    };
    EXPECT_GT(count({17, 13, 9, 24, 6, 8}), 0) << "a tackle hit";
    EXPECT_GT(count({32, 30, 35}), 0) << "a kick";
    EXPECT_GT(count({37, 38, 39, 40, 44, 45, 47, 48, 49, 56, 57, 60}), 0) << "a crowd reaction";
    EXPECT_GT(count(startOfPlayClips()), 0) << "the announcer's start of a play";
    EXPECT_GT(count(touchdownOrFirstDownClips()), 0) << "the announcer's touchdown or first down";

    // "audio RATE Hz, C channels from frame F": the frame of the first sample.
    const std::vector<std::string> audio = driverLines(o, "audio");
    ASSERT_EQ(audio.size(), 1u) << dump(o);
    long rate = 0, first = 0;
    int channels = 0;
    ASSERT_EQ(std::sscanf(audio[0].c_str(), "%ld Hz, %d channels from frame %ld", &rate, &channels, &first), 3);
    Wav w;
    ASSERT_TRUE(readWav(wavPath, w)) << wavPath;
    EXPECT_EQ(w.rate, rate);
    EXPECT_EQ(w.channels, channels);
    EXPECT_EQ(w.bits, 16);
    ASSERT_GT(w.channels, 0);

    // Each frame of the driver is 67 ms of mixed sound.
    const std::vector<long> snaps = framesOf(o, "snap"), whistles = framesOf(o, "whistle");
    ASSERT_FALSE(snaps.empty());
    auto sampleOf = [&](long frame) { return static_cast<size_t>((frame - first) * rate * 67 / 1000) * w.channels; };
    int spans = 0;
    for (long snap : snaps) {
        const auto end = std::upper_bound(whistles.begin(), whistles.end(), snap);
        if (end == whistles.end())
            continue;
        const size_t a = sampleOf(snap), b = std::min(sampleOf(*end), w.samples.size());
        if (a >= b)
            continue;
        double sum = 0;
        for (size_t i = a; i < b; ++i)
            sum += static_cast<double>(w.samples[i]) * w.samples[i];
        const double rms = std::sqrt(sum / static_cast<double>(b - a));
        // The busy crowd alone keeps a play well above this (about -30 dBFS).
        EXPECT_GT(rms, 1000.0) << "the play from frame " << snap << " to " << *end << " is silent";
        ++spans;
    }
    EXPECT_GT(spans, 10);
}

} // namespace matchsound

//! A pixel of a kit file of the game's folder, read as the game reads it;
//! false when the file cannot be read.
bool kitPixel(const std::string& path, int x, int y, Rgb& out)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty())
        return false;
    vdr::io::IReadFile* file =
        vdr::io::createMemoryReadFile(bytes.data(), static_cast<vdr::s32>(bytes.size()), path.c_str(), false);
    vdr::video::IImageLoader* loader = vdr::video::createImageLoaderTGA();
    vdr::video::IImage* image = loader->loadImage(file);
    loader->drop();
    file->drop();
    if (!image)
        return false;
    const vdr::video::SColor c = image->getPixel(static_cast<vdr::u32>(x), static_cast<vdr::u32>(y));
    image->drop();
    out = {static_cast<int>(c.getRed()), static_cast<int>(c.getGreen()), static_cast<int>(c.getBlue())};
    return true;
}

//! The last kit texture of the side ("_home.tga" or "_away.tga") the log says was loaded.
std::string loadedKit(const Outcome& o, const std::string& side)
{
    std::string kit;
    const std::string mark = "Loaded texture: ";
    for (const std::string& l : o.out)
        if (l.rfind(mark, 0) == 0 && l.size() > side.size() &&
            l.compare(l.size() - side.size(), side.size(), side) == 0)
            kit = l.substr(mark.size());
    return kit;
}

// The players wear their teams' kits in the in-match frames: inside the
// player silhouettes (pixels with the field's green close by on both sides)
// the home kit's body colour and the away kit's stripe colour both show, and
// the numbers on the shirts are drawn (light digit strokes between the dark
// pixels of the number cells, on a shirt). The kits are drawn unlit, so their
// colours show nearly exact; the field's lines under a shadow do not pass.
void expectKitsOnThePlayers(const Outcome& o, const std::string& folder, const std::string& frameFile)
{
    const std::string homeKit = loadedKit(o, "_home.tga"), awayKit = loadedKit(o, "_away.tga");
    ASSERT_FALSE(homeKit.empty()) << "no home kit loaded: " << dump(o);
    ASSERT_FALSE(awayKit.empty()) << "no away kit loaded: " << dump(o);
    // The kit pictures: the body below the number band, a stripe across at rows 50 to 60.
    Rgb body{}, stripe{};
    ASSERT_TRUE(kitPixel(folder + "/" + homeKit, 128, 120, body)) << homeKit;
    ASSERT_TRUE(kitPixel(folder + "/" + awayKit, 128, 55, stripe)) << awayKit;

    glpix::Frame f;
    ASSERT_TRUE(glpix::readPng(frameFile, f)) << frameFile;
    auto at = [&](int x, int y) {
        x = std::clamp(x, 0, f.Width - 1);
        y = std::clamp(y, 0, f.Height - 1);
        const size_t i = (static_cast<size_t>(y) * f.Width + x) * 4;
        return Rgb{f.Rgba[i], f.Rgba[i + 1], f.Rgba[i + 2]};
    };
    auto near = [](Rgb a, Rgb b) {
        return std::abs(a.r - b.r) <= 10 && std::abs(a.g - b.g) <= 10 && std::abs(a.b - b.b) <= 10;
    };
    auto field = [](Rgb c) { return c.g > c.r + 30 && c.g > c.b + 30; };
    auto dark = [](Rgb c) { return std::max({c.r, c.g, c.b}) < 40; };
    // Field on both sides, across or down, within 10 pixels.
    auto enclosed = [&](int x, int y) {
        bool side[4] = {false, false, false, false};
        for (int d = 1; d <= 10; ++d) {
            side[0] = side[0] || field(at(x - d, y));
            side[1] = side[1] || field(at(x + d, y));
            side[2] = side[2] || field(at(x, y - d));
            side[3] = side[3] || field(at(x, y + d));
        }
        return (side[0] && side[1]) || (side[2] && side[3]);
    };
    auto around = [&](int x, int y, int r, const std::function<bool(Rgb)>& test) {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (test(at(x + dx, y + dy)))
                    return true;
        return false;
    };
    auto shirt = [&](Rgb c) { return near(c, body) || near(c, stripe); };
    int bodies = 0, stripes = 0, strokes = 0;
    for (int y = 0; y < f.Height; ++y)
        for (int x = 0; x < f.Width; ++x) {
            const Rgb c = at(x, y);
            if (near(c, body) && enclosed(x, y))
                ++bodies;
            if (near(c, stripe) && enclosed(x, y))
                ++stripes;
            const bool across =
                (dark(at(x - 1, y)) || dark(at(x - 2, y))) && (dark(at(x + 1, y)) || dark(at(x + 2, y)));
            const bool down = (dark(at(x, y - 1)) || dark(at(x, y - 2))) && (dark(at(x, y + 1)) || dark(at(x, y + 2)));
            if (std::min({c.r, c.g, c.b}) >= 110 && (across || down) && around(x, y, 4, shirt))
                ++strokes;
        }
    EXPECT_GE(bodies, 50) << homeKit << " body " << body.r << "," << body.g << "," << body.b;
    EXPECT_GE(stripes, 20) << awayKit << " stripe " << stripe.r << "," << stripe.g << "," << stripe.b;
    EXPECT_GE(strokes, 5) << "shirt numbers";
}

// The passing game of the scripted match: the play screen handled a pass
// play, a throw, a catch or an incomplete pass and a run; the user's passer
// moved in the pocket on a pass play; the frame of the receiver icons shows
// the icons (the colours of "maneuver_icons.png" fill the rectangles the
// driver read from them as they were drawn); the close-up frame was drawn
// in one of the tackle close-up camera's modes.
void expectThePassingGame(const Outcome& o, const std::string& shots)
{
    std::set<int> codes;
    for (const std::string& l : driverLines(o, "ai event"))
        codes.insert(std::atoi(l.c_str()));
    for (int code : {0, 1, 4})
        EXPECT_EQ(codes.count(code), 1u) << "ai event " << code << ": " << dump(o);
    EXPECT_TRUE(codes.count(7) || codes.count(8)) << "a catch or an incomplete pass: " << dump(o);

    double farthest = 0;
    for (const std::string& l : driverLines(o, "quarterback"))
        farthest = std::max(farthest, std::atof(l.c_str() + std::string("moved ").size()));
    EXPECT_GE(farthest, 50.0) << "the passer steered in the pocket: " << dump(o);

    const std::vector<std::string> closeUps = driverLines(o, "frame tackle_closeup");
    ASSERT_FALSE(closeUps.empty()) << dump(o);
    int mode = -1;
    EXPECT_EQ(std::sscanf(closeUps.back().c_str(), "in camera mode %d", &mode), 1) << closeUps.back();
    EXPECT_TRUE(mode == 26 || mode == 28) << closeUps.back();
    EXPECT_TRUE(std::filesystem::exists(shots + "/tackle_closeup.png"));

    const std::vector<std::string> icons = driverLines(o, "receiver icon");
    ASSERT_FALSE(icons.empty()) << dump(o);
    glpix::Frame f;
    ASSERT_TRUE(glpix::readPng(shots + "/pass_icons.png", f));
    ASSERT_EQ(f.Width, 320);
    ASSERT_EQ(f.Height, 480);
    // The frame is the portrait buffer: landscape (x, y) is pixel (319 - y, x).
    auto at = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(x) * f.Width + static_cast<size_t>(319 - y)) * 4;
        return Rgb{f.Rgba[i], f.Rgba[i + 1], f.Rgba[i + 2]};
    };
    // The badges' colours, the dark ring of a tight coverage among them.
    const Rgb iconColours[] = {{0xe8, 0xa6, 0x28}, {0x1d, 0x3f, 0x73}, {0xff, 0xff, 0xff}, {0xc0, 0x20, 0x20},
                               {0x2f, 0x9e, 0x44}, {0x0c, 0x22, 0x48}, {0x10, 0x18, 0x20}};
    double best = 0;
    for (const std::string& l : icons) {
        int left = 0, top = 0, right = 0, bottom = 0;
        ASSERT_EQ(std::sscanf(l.c_str(), "%d %d %d %d", &left, &top, &right, &bottom), 4) << l;
        left = std::max(left, 0);
        top = std::max(top, 0);
        right = std::min(right, 480);
        bottom = std::min(bottom, 320);
        int hits = 0, all = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x, ++all) {
                const Rgb c = at(x, y);
                for (const Rgb& k : iconColours)
                    if (std::abs(c.r - k.r) <= 24 && std::abs(c.g - k.g) <= 24 && std::abs(c.b - k.b) <= 24) {
                        ++hits;
                        break;
                    }
            }
        if (all > 0)
            best = std::max(best, static_cast<double>(hits) / all);
    }
    // A whole icon covers well over a third of its rectangle (the badge's
    // disc and pointer about 60 %); the field around it none of it.
    EXPECT_GE(best, 0.35) << "no receiver icon drawn in " << shots << "/pass_icons.png";
}

// The receiver icons stand over their receivers at every pick of a pass:
// each icon's picture is drawn on its touch rectangle (measured by drawing the
// icon alone and reading the frame back, whatever its sheet shows), and the
// rectangle's bottom edge stands just above the receiver's head as drawn,
// centred over him. Only the picture is checked of an icon the game moves
// away: one whose anchor lies in the top-right corner the icons keep out of
// (GameplayIcons), or one held on the screen's edge because its receiver's
// head lies within an icon's height of that edge. An icon on an edge with
// its receiver's head farther in is off its receiver.
struct IconPlacement
{
    //! One line per icon off its receiver or its rectangle.
    std::vector<std::string> faults;
    //! The icons checked against their receivers.
    int placed = 0;
};

IconPlacement judgeReceiverIcons(const std::vector<std::string>& lines)
{
    IconPlacement out;
    for (const std::string& l : lines) {
        if (l.rfind("icon ", 0) == 0)
            continue;
        int slot = -1, left = 0, top = 0, right = 0, bottom = 0, l2 = 0, t2 = 0, r2 = 0, b2 = 0;
        int hx = 0, hy = 0, fx = 0, fy = 0, ax = 0, ay = 0;
        if (std::sscanf(l.c_str(), "%d at %d %d %d %d drawn %d %d %d %d head %d %d feet %d %d anchor %d %d", &slot,
                        &left, &top, &right, &bottom, &l2, &t2, &r2, &b2, &hx, &hy, &fx, &fy, &ax, &ay) != 15) {
            if (l.find("drawn nothing") == std::string::npos && l.find("without a head") == std::string::npos)
                out.faults.push_back("an unreadable placement line: " + l);
            continue;
        }
        // A scaled picture may land a pixel off its scaled rectangle.
        if (!(l2 >= left - 1 && t2 >= top - 1 && r2 <= right + 1 && b2 <= bottom + 1))
            out.faults.push_back("the picture is not drawn on its rectangle: " + l);
        const int size = bottom - top;
        const bool held = (left <= 0 && hx < size) || (top <= 0 && hy < size) || (right >= 480 && hx > 480 - size) ||
                          (bottom >= 320 && hy > 320 - size);
        const bool corner = ax > GameplayIcons::CORNER_X && ay <= GameplayIcons::CORNER_Y;
        if (held || corner)
            continue;
        // The receiver's height on the screen, ground to head joint: the
        // rectangle's bottom is 2 m up, 35 cm above the joint.
        const int height = std::max(fy - hy, 1);
        if (!(bottom <= hy + 1 && bottom >= hy - height / 2 - 4))
            out.faults.push_back("not just above his head: " + l);
        else if (std::abs((left + right) / 2 - hx) > height / 2 + 3)
            out.faults.push_back("not over him: " + l);
        ++out.placed;
    }
    return out;
}

void expectReceiverIconsOverTheirReceivers(const Outcome& o)
{
    const IconPlacement judged = judgeReceiverIcons(driverLines(o, "receiver"));
    for (const std::string& fault : judged.faults)
        ADD_FAILURE() << fault;
    EXPECT_GE(judged.placed, 4) << "too few receiver icons placed in the open: " << dump(o);
}

// No blind tap: every tap the scripted match makes lands where a player
// would make it (qbxdrive's "tapped KIND X Y in STATE for WHAT: VERDICT"
// lines, TapChecks.h): one meant for a control on a drawn control that shows
// a label or a pictogram, one meant for the play call's cards on a drawn
// card, one on the field or a whole screen clear of every drawn control. Each
// screen with controls of its own has its controls tapped. Every blind tap is
// named once with its screen, what it was meant for, what it met there and
// how often.
void expectNoBlindTap(const Outcome& o)
{
    struct Blind
    {
        std::string x, y;
        int count;
    };
    static const std::regex line(R"(^(control|card|screen) (-?[0-9]+) (-?[0-9]+) in (\S+) for (.+): (.+)$)");
    std::map<std::string, Blind> blind;
    std::set<std::string> tapped;
    for (const std::string& l : driverLines(o, "tapped")) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(l, m, line)) << l;
        const std::string kind = m[1], state = m[4], what = m[5], verdict = m[6];
        const std::regex labelled(".*, labelled");
        const bool good = kind == "control" ? std::regex_match(verdict, labelled)
                          : kind == "card"  ? verdict == "on a card"
                                            : verdict == "clear of the controls";
        if (good && kind == "control")
            tapped.insert(state);
        if (!good)
            ++blind.try_emplace("in " + state + " a tap for " + what + " " + verdict, Blind{m[2], m[3], 0})
                  .first->second.count;
    }
    for (const auto& [what, b] : blind)
        ADD_FAILURE() << what << " (" << b.count << " times, first at " << b.x << " " << b.y << ")";
    for (const char* state : {"GSPresentation", "GSMenuPlayBook", "GSGameplay", "GSKick", "GSActionReplay"})
        EXPECT_EQ(tapped.count(state), 1u) << "no labelled control tapped in " << state;
}

// The check of the receiver icons, on made-up placement lines: an icon over
// its receiver passes; one that the screen's edge holds passes only with its
// receiver's head within an icon's height of that edge; one in the game's
// corner passes on its picture alone; one drawn off its rectangle fails.
TEST(ScriptedMatchChecks, ReceiverIconsAreExemptOnlyWhereTheGameMovesThem)
{
    // A receiver 90 pixels tall, his head at (hx, hy), the icon 40 pixels
    // square with its bottom 5 pixels above the head, anchored there.
    auto line = [](int hx, int hy, int left, int top) {
        const int right = left + 40, bottom = top + 40;
        return "1 at " + std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(right) + " " +
               std::to_string(bottom) + " drawn " + std::to_string(left) + " " + std::to_string(top) + " " +
               std::to_string(right) + " " + std::to_string(bottom) + " head " + std::to_string(hx) + " " +
               std::to_string(hy) + " feet " + std::to_string(hx) + " " + std::to_string(hy + 90) + " anchor " +
               std::to_string(hx) + " " + std::to_string(hy - 5);
    };
    const int cx = GameplayIcons::CORNER_X, cy = GameplayIcons::CORNER_Y;
    struct Case
    {
        const char* what;
        std::string line;
        int placed;
        const char* fault; // the start of the one fault; "" for none
    };
    const Case cases[] = {
        {"over his head", line(200, 150, 180, 105), 1, ""},
        {"held on the top edge, his head close under it", line(200, 30, 180, 0), 0, ""},
        {"on the top edge, his head far below it (the icons moved up)", line(200, 150, 180, 0), 1,
         "not just above his head"},
        {"held on the right edge, his head close to it", line(470, 150, 440, 105), 0, ""},
        {"on the left edge, his head far from it", line(200, 150, 0, 105), 1, "not over him"},
        {"moved out of the corner", line(cx + 20, cy - 10, cx - 20, cy + 1), 0, ""},
        {"just left of the corner, where it stays", line(cx - 12, cy - 10, cx - 20, cy + 1), 1,
         "not just above his head"},
        {"drawn off its rectangle",
         "1 at 180 105 220 145 drawn 150 105 190 145 head 200 150 feet 200 240 anchor 200 145", 1,
         "the picture is not drawn on its rectangle"},
        {"drawing nothing", "2 drawn nothing", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const IconPlacement judged = judgeReceiverIcons({c.line});
        EXPECT_EQ(judged.placed, c.placed);
        EXPECT_EQ(judged.faults.size(), *c.fault ? 1u : 0u) << (judged.faults.empty() ? "" : judged.faults[0]);
        if (*c.fault && !judged.faults.empty()) {
            EXPECT_EQ(judged.faults[0].rfind(c.fault, 0), 0u) << judged.faults[0];
        }
    }
}

//! Every banner of the match (the play results, the first downs) carried its
//! text, inside its pill, on every frame that drew the pill; and there were
//! banners to look at.
void expectEveryBannerWithItsText(const Outcome& o)
{
    int failures = 0, shown = 0;
    for (const std::string& l : driverLines(o, "banner")) {
        if (l.rfind("shown on ", 0) == 0) {
            ++shown;
            const std::size_t text = l.find(" frames: ");
            EXPECT_TRUE(text != std::string::npos && text + 9 < l.size()) << "a banner without a text: " << l;
        } else if (++failures <= 10) {
            ADD_FAILURE() << "banner " << l;
        }
    }
    EXPECT_EQ(failures, 0) << "frames that drew a banner without its text";
    EXPECT_GE(shown, 10) << "the match's results and first downs were not seen";
}

// A whole match of 2-minute quarters, played by the scripted player on the
// built data set: the front end, the coin call, the kick-off, play calls and
// plays, the instant replay from the pause menu, punts, pass plays (the
// passer steered in the pocket, a receiver picked by his icon), every
// period's summary with its statistics, the game's end and the front end
// again; the frames of the named moments against the references.
//
// A scripted run also depends on nothing but its script: beside that run
// (its home empty, where the game's own save folder is) a second first run
// with an empty home plays at the same time, and a later run whose home holds
// the settings the first one left there (its tutorial pages seen) plays
// after them; all three end the same match with the same score. Every run
// rasterises only the frames it writes (QBXDRIVE_DRAW=shots): the others make
// the same drawing calls, and nothing here reads their pixels. All play the
// match of seed 1, in which the toss is lost, the drives score and, among the
// rest, the user's carrier is brought down in a tackle he chose a move for
// (the close-up).
TEST(GameEndToEnd, ScriptedTouchesPlayAWholeMatchOnTheDataSet)
{
    const std::string unavailable = driveUnavailable();
    if (!unavailable.empty())
        GTEST_SKIP() << unavailable;
    TestAppFolder homes;
    ASSERT_TRUE(homes.ok());
    const std::string firstHome = homes.path("first"), secondHome = homes.path("second");
    const std::string leftSettings = firstHome + "/.local/share/qbx/GameSettings.save";
    fs::create_directories(firstHome);
    fs::create_directories(secondHome);

    // One run: its folder, and the environment of a user whose home is the one given.
    struct Run
    {
        TestAppFolder folder;
        pid_t pid = -1;
        Outcome outcome;
        std::string end, score;
    };
    auto begin = [](Run& r, const std::string& home, const std::string& saveDir, std::vector<std::string> env) {
        setUpDriveFolder(r.folder.dir());
        env.insert(env.end(), {"SDL_AUDIODRIVER=dummy", "HOME=" + home, "XDG_DATA_HOME", "QBX_SAVE_DIR",
                               saveDir.empty() ? std::string("QBXDRIVE_SAVE_DIR") : "QBXDRIVE_SAVE_DIR=" + saveDir,
                               "QBXDRIVE_DRAW=shots", "QBXDRIVE_SEED=1"});
        r.pid = start(r.folder.path("qbxdrive"), {"./qbxdrive"}, r.folder.dir(), env);
    };
    auto end = [](Run& r) {
        r.outcome = finish(r.pid, r.folder.dir(), nullptr, std::chrono::seconds(1500));
        EXPECT_TRUE(r.outcome.exited) << dump(r.outcome);
        const std::vector<std::string> over = driverLines(r.outcome, "match"), scores = driverLines(r.outcome, "score");
        EXPECT_EQ(over.size(), 1u) << "match over: " << dump(r.outcome);
        r.end = over.empty() ? "" : over[0];
        r.score = scores.empty() ? "" : scores.back();
    };
    // The first run takes the frames and the sound, and saves where the game
    // itself would, in its home.
    Run first, second, later;
    fs::create_directory(first.folder.path("frames"));
    begin(first, firstHome, firstHome + "/.local/share/qbx",
          {"QBXDRIVE_SHOTS=frames", "QBXDRIVE_SOUNDS=1", "QBXDRIVE_AUDIO=match.wav"});
    begin(second, secondHome, "", {});
    end(first);
    end(second);
    ASSERT_TRUE(fs::exists(leftSettings)) << "the first run left no settings";
    begin(later, firstHome, "", {});
    end(later);
    EXPECT_FALSE(first.end.empty());
    EXPECT_EQ(second.end, first.end);
    EXPECT_EQ(later.end, first.end);
    EXPECT_EQ(second.score, first.score);
    EXPECT_EQ(later.score, first.score);

    const Outcome& o = first.outcome;
    const std::string shots = first.folder.path("frames");
    // The driver ends the game with SIGTERM once the front end is back.
    ASSERT_TRUE(o.exited) << dump(o);
    EXPECT_EQ(o.code, 0) << dump(o);
    EXPECT_TRUE(
        inOrder(driverLines(o, "state"),
                {"(none)",         "GSMoviePlayer", "GSSplash",       "GSMenu",      "GSGameLoading",  "GSPresentation",
                 "GSMenuPlayBook", "GSGameplay",    "GSKick",         "GSGameplay",  "GSMenuPlayBook", "GSGameplay",
                 "GSMenuPlayBook", "GSPauseMenu",   "GSActionReplay", "GSPauseMenu", "GSMenuPlayBook", "GSGameplay",
                 "GSKick",         "GSSummary",     "GSPauseMenu",    "GSSummary",   "GSMenu"}))
        << dump(o);

    // Four quarters (and an overtime after a tie), each with its summary; the
    // last is the game's end.
    const std::vector<std::string> summaries = driverLines(o, "summary");
    ASSERT_GE(summaries.size(), 4u) << dump(o);
    ASSERT_LE(summaries.size(), 5u) << dump(o);
    for (size_t i = 0; i < summaries.size(); ++i) {
        const std::string period = "of period " + std::to_string(i + 1);
        EXPECT_EQ(summaries[i], i + 1 < summaries.size() ? period : period + ", the game's end");
    }

    // The HUD starts at 0-0 and its scores only grow, up to the match's; the
    // game's end shows the match's score (on the team statistics: the board
    // is drawn only before a snap, so points on the last play never reach it).
    const std::vector<std::string> scores = driverLines(o, "score");
    ASSERT_FALSE(scores.empty());
    EXPECT_EQ(scores.front(), "0-0");
    int home = 0, away = 0;
    for (const std::string& s : scores) {
        int h = -1, a = -1;
        ASSERT_EQ(std::sscanf(s.c_str(), "%d-%d", &h, &a), 2) << s;
        EXPECT_TRUE(h >= home && a >= away) << s;
        home = h;
        away = a;
    }
    const std::vector<std::string> final = driverLines(o, "final");
    ASSERT_EQ(final.size(), 1u) << dump(o);
    int shown[2] = {-1, -1}, match[2] = {-2, -2};
    ASSERT_EQ(std::sscanf(final[0].c_str(), "score %d-%d shown, %d-%d in the match", &shown[0], &shown[1], &match[0],
                          &match[1]),
              4)
        << final[0];
    EXPECT_TRUE(shown[0] == match[0] && shown[1] == match[1]) << final[0];
    EXPECT_TRUE(home <= match[0] && away <= match[1]) << "the board showed " << scores.back() << ", " << final[0];
    // The scripted player's drives score (a touchdown, its try and a field
    // goal on fourth down), the same in every run: the clock, the seed and the
    // sound's mixing all follow the driver's frames.
    EXPECT_GT(match[0] + match[1], 0) << final[0];

    for (const std::vector<std::string>* log : {&o.out, &o.err})
        for (const std::string& l : *log) {
            EXPECT_FALSE(missingFileLine(l)) << l;
            EXPECT_EQ(l.find("Sanitizer"), std::string::npos) << l;
            EXPECT_EQ(l.find("runtime error"), std::string::npos) << l;
        }

    matchsound::expectTheMatchHeard(o, first.folder.path("match.wav"));

    for (const char* moment : {"coin_call", "kick", "play_call", "pause_menu", "replay", "final_summary"}) {
        SCOPED_TRACE(moment);
        EXPECT_TRUE(contains(o.out, std::string("qbxdrive: frame ") + moment)) << dump(o);
        glpix::Frame frame;
        ASSERT_TRUE(glpix::readPng(shots + "/" + moment + ".png", frame));
        glpix::expectMatchesReference(frame, moment, 24, "states");
    }
    {
        SCOPED_TRACE("the teams' kits");
        expectKitsOnThePlayers(o, first.folder.dir(), shots + "/replay.png");
    }
    {
        SCOPED_TRACE("the passing game");
        expectThePassingGame(o, shots);
    }
    {
        {
            SCOPED_TRACE("receiver icons over receivers");
            expectReceiverIconsOverTheirReceivers(o);
        }
        SCOPED_TRACE("no blind tap");
        expectNoBlindTap(o);
    }
    {
        SCOPED_TRACE("the banners");
        expectEveryBannerWithItsText(o);
    }
}

} // namespace
