// The input script reader: sound lines, every kind of bad line with its log
// line, order, a missing file or a folder, a recording named as the script
// or as a file the guard keeps, a recording written whole or not at all;
// formatting reads back the same.
#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "InputScript.h"
#include "TestAppFolder.h"

namespace
{

class InputScriptTest : public ::testing::Test
{
protected:
    InputScriptTest()
    {
        QBXInput_Reset();
        QBXInput_SetLogHook(&collect, &logged);
    }
    ~InputScriptTest() override
    {
        QBXInput_SetLogHook(nullptr, nullptr);
        QBXInput_Reset();
    }
    static void collect(void* user, const char* line) { static_cast<std::vector<std::string>*>(user)->push_back(line); }

    int load(const std::string& text) { return QBXInput_LoadScript(text.data(), text.size()); }

    std::vector<std::string> logged;
};

TEST_F(InputScriptTest, SoundLinesParse)
{
    QBXInput_Line l;
    const char* why = nullptr;
    const std::string press = "12 press 300 40 1 7";
    ASSERT_TRUE(QBXInput_ParseLine(press.data(), press.size(), &l, &why)) << why;
    EXPECT_EQ(l.frame, 12);
    EXPECT_EQ(l.kind, QBX_INPUT_PRESS);
    EXPECT_EQ(l.x, 300);
    EXPECT_EQ(l.y, 40);
    EXPECT_EQ(l.button, 1);
    EXPECT_EQ(l.finger, 7);

    const std::string tilt = " 3\ttilt -0.5 0 1e-1\r";
    ASSERT_TRUE(QBXInput_ParseLine(tilt.data(), tilt.size(), &l, &why)) << why;
    EXPECT_EQ(l.kind, QBX_INPUT_TILT);
    EXPECT_FLOAT_EQ(l.tx, -0.5f);
    EXPECT_FLOAT_EQ(l.tz, 0.1f);

    const std::string move = "0 move 65535 0 0 0";
    ASSERT_TRUE(QBXInput_ParseLine(move.data(), move.size(), &l, &why)) << why;
    EXPECT_EQ(l.kind, QBX_INPUT_MOVE);
    EXPECT_EQ(l.x, 65535);
}

TEST_F(InputScriptTest, BadLinesAreSkippedWithOneLogLineEach)
{
    const std::string script = "0 press 10 10 1 0\n"
                               "\n"
                               "1 press 10 10 1 8\n"   // finger beyond 7
                               "1 move 65536 10 0 0\n" // beyond 16 bits
                               "1 move -1 10 0 0\n"
                               "1 release 10 10 0 0\n" // releases name a button
                               "1 press 10 10 9 0\n"
                               "1 hover 10 10 1 0\n"
                               "1 press 10 10 1\n"
                               "1 press 10 10 1 0 5\n"
                               "x press 10 10 1 0\n"
                               "-1 press 10 10 1 0\n"
                               "1 tilt 0 nan 0\n"
                               "1 tilt 0 1e99 0\n"
                               "1 tilt 0 0\n"
                               "1 press 1O 10 1 0\n"
                               "5 tilt 0 0 -1\n"
                               "4 release 10 10 1 0\n" // out of order
                               "99999999999999999999 press 10 10 1 0\n" +
                               std::string(2000, 'x') + "\n" + // longer than any line
                               "5 release 10 10 1 0";          // no end of line
    EXPECT_EQ(load(script), 3);
    EXPECT_EQ(logged.size(), 17u);
    ASSERT_GE(logged.size(), 3u);
    EXPECT_EQ(logged.front(), "input script: line 3 skipped: the finger is not within 0 to 7");
    EXPECT_EQ(logged[logged.size() - 3], "input script: line 18 skipped: frame 4 comes after frame 5");
    EXPECT_EQ(logged[logged.size() - 2],
              "input script: line 19 skipped: the frame number is too large (at most 2147483647)");
    EXPECT_EQ(logged.back(),
              "input script: line 20 skipped: it is longer than 1024 bytes, which no line of a script needs");
    EXPECT_EQ(QBXInput_GetPendingCount(), 3);
}

TEST_F(InputScriptTest, MissingFileLogsOnceAndLeavesNoScript)
{
    TestAppFolder folder;
    load("0 tilt 0 0 -1\n");
    EXPECT_EQ(QBXInput_LoadScriptFile(folder.path("none.txt").c_str()), -1);
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_EQ(QBXInput_GetPendingCount(), 1) << "the script loaded before stays";

    folder.write("s.txt", std::string("0 tilt 0 0 -1\n2 tilt 1 0 0\n"));
    EXPECT_EQ(QBXInput_LoadScriptFile(folder.path("s.txt").c_str()), 2);
}

// A script of one endless line (a sparse file, or a device that never
// ends) aborted the game: the line is skipped with one log line, and never
// held whole; a device, a pipe or a folder is no script at all.
TEST_F(InputScriptTest, AnEndlessLineIsSkippedOnceAndNoScriptIsReadFromADevice)
{
    TestAppFolder folder;
    constexpr long LONG = 256L << 20;
    folder.write("endless.txt", "0 tilt 0 0 -1\n");
    {
        std::FILE* f = std::fopen(folder.path("endless.txt").c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fseek(f, LONG, SEEK_SET), 0);
        std::fputs("\n2 tilt 1 0 0\n", f);
        std::fclose(f);
    }
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    EXPECT_EQ(QBXInput_LoadScriptFile(folder.path("endless.txt").c_str()), 2);
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_EQ(logged,
              (std::vector<std::string>{
                  "input script: line 2 skipped: it is longer than 1024 bytes, which no line of a script needs"}));
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, LONG / 1024 / 4) << "kilobytes held for the endless line";

    ASSERT_EQ(mkfifo(folder.path("pipe").c_str(), 0600), 0);
    const struct
    {
        std::string path, why;
    } refused[] = {
        {"/dev/zero", "it is a device, not a file"},
        {folder.path("pipe"), "it is a pipe, not a file"},
        {folder.dir(), "it is a folder"},
    };
    for (const auto& r : refused) {
        logged.clear();
        EXPECT_EQ(QBXInput_LoadScriptFile(r.path.c_str()), -1) << r.path;
        EXPECT_EQ(logged, (std::vector<std::string>{"input script: cannot read " + r.path + ": " + r.why +
                                                    "; running without it"}));
    }
}

// A script of many pointer lines a frame fills SDL's queue: each kind of
// event SDL refuses is said once, not once an event.
TEST_F(InputScriptTest, AKindOfEventSDLRefusesIsSaidOnce)
{
    std::string script;
    for (int i = 0; i < 300; ++i)
        script += "0 move 10 10 0 0\n";
    for (int i = 0; i < 3; ++i)
        script += "1 press 10 10 1 0\n";
    ASSERT_EQ(load(script), 303);
    QBXInput_BeginFrame();
    QBXInput_BeginFrame();
    SDL_Event drained;
    while (SDL_PeepEvents(&drained, 1, SDL_GETEVENT, SDL_ALLEVENTS) > 0) {
    }
    EXPECT_EQ(logged, (std::vector<std::string>{
                          "input script: frame 0: SDL refused a move event; no further refused move event is said",
                          "input script: frame 1: SDL refused a press event; no further refused press event is said"}));
}

TEST_F(InputScriptTest, TheEnvironmentNeverRecordsOverTheScriptAndSaysWhatItCannotRead)
{
    // QBX_INPUT_SCRIPT and QBX_INPUT_RECORD as the first frame reads them
    // ("" unset), the log line of the case (empty: none), the lines loaded.
    TestAppFolder folder;
    const std::string script = "5 tilt 0 0 -1\n7 tilt 1 0 0\n";
    folder.write("s.txt", script);
    // The program's guard keeps kept.dat, which the program reads.
    folder.write("kept.dat", "the game's own\n");
    struct Kept
    {
        std::string path;
        static int guard(void* user, const char* path, char* why, size_t size)
        {
            struct stat a, b;
            const std::string& kept = static_cast<Kept*>(user)->path;
            if (stat(path, &a) != 0 || stat(kept.c_str(), &b) != 0 || a.st_ino != b.st_ino)
                return 0;
            std::snprintf(why, size, "%s", "kept.dat of the test");
            return 1;
        }
    } kept{folder.path("kept.dat")};
    QBXInput_SetRecordGuard(&Kept::guard, &kept);
    ASSERT_EQ(symlink(folder.path("kept.dat").c_str(), folder.path("to-kept").c_str()), 0);
    ASSERT_EQ(symlink(folder.path("s.txt").c_str(), folder.path("link.txt").c_str()), 0);
    ASSERT_EQ(mkdir(folder.path("sub").c_str(), 0755), 0);
    const std::string noFolder = folder.path("nodir");
    struct Case
    {
        std::string script, record, logged;
        int pending;
    };
    const Case cases[] = {
        {folder.path("s.txt"), folder.path("r.txt"), "", 2},
        {folder.path("s.txt"), folder.path("s.txt"),
         "input script: not recording into " + folder.path("s.txt") +
             ": it is the script being played (QBX_INPUT_SCRIPT)",
         2},
        {folder.path("link.txt"), folder.path("s.txt"),
         "input script: not recording into " + folder.path("s.txt") +
             ": it is the script being played (QBX_INPUT_SCRIPT)",
         2},
        {folder.path("sub"), "",
         "input script: cannot read " + folder.path("sub") + ": it is a folder; running without it", 0},
        {"", folder.path("kept.dat"),
         "input script: not recording into " + folder.path("kept.dat") +
             ": it is kept.dat of the test, which the game reads",
         0},
        {"", folder.path("to-kept"),
         "input script: not recording into " + folder.path("to-kept") +
             ": it is kept.dat of the test, which the game reads",
         0},
        // What keeps a recording from starting is said with its reason.
        {"", folder.path("sub"), "input script: cannot record into " + folder.path("sub") + ": it is a folder", 0},
        {"", noFolder + "/r.txt", "input script: cannot record into " + noFolder + "/r.txt: no folder " + noFolder, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script + " / " + c.record);
        QBXInput_Reset();
        logged.clear();
        setenv("QBX_INPUT_SCRIPT", c.script.c_str(), 1);
        if (c.record.empty())
            unsetenv("QBX_INPUT_RECORD");
        else
            setenv("QBX_INPUT_RECORD", c.record.c_str(), 1);
        QBXInput_BeginFrame();
        EXPECT_EQ(logged, c.logged.empty() ? std::vector<std::string>() : std::vector<std::string>{c.logged});
        EXPECT_EQ(QBXInput_GetPendingCount(), c.pending);
        QBXInput_StopRecording();
        EXPECT_EQ(folder.read("s.txt"), script) << "the script changed";
        EXPECT_EQ(folder.read("kept.dat"), "the game's own\n") << "a file the guard keeps changed";
    }
    EXPECT_TRUE(std::filesystem::exists(folder.path("r.txt"))) << "another file records";
    QBXInput_SetRecordGuard(nullptr, nullptr);
    unsetenv("QBX_INPUT_SCRIPT");
    unsetenv("QBX_INPUT_RECORD");
}

TEST_F(InputScriptTest, ARecordingReplacesItsFileOnlyWhenItStops)
{
    // Into a file of its own name and through a link: the file keeps what it
    // held until the recording stops, then holds the recording (none here:
    // no window gives events), the link still a link, nothing left beside.
    TestAppFolder folder;
    folder.write("r.txt", "an earlier recording\n");
    folder.write("real.txt", "an earlier recording\n");
    ASSERT_EQ(symlink("real.txt", folder.path("link.txt").c_str()), 0);
    // A link to no file yet: the file is made where it leads.
    ASSERT_EQ(symlink("made.txt", folder.path("ahead.txt").c_str()), 0);
    for (const char* name : {"r.txt", "link.txt", "ahead.txt"}) {
        SCOPED_TRACE(name);
        const std::string before = folder.read(name);
        ASSERT_EQ(QBXInput_StartRecording(folder.path(name).c_str()), 1);
        QBXInput_BeginFrame();
        EXPECT_EQ(folder.read(name), before) << "emptied while recording";
        QBXInput_StopRecording();
        EXPECT_EQ(folder.read(name), "");
        EXPECT_TRUE(logged.empty()) << logged.front();
    }
    for (const char* link : {"link.txt", "ahead.txt"}) {
        struct stat s;
        ASSERT_EQ(lstat(folder.path(link).c_str(), &s), 0);
        EXPECT_TRUE(S_ISLNK(s.st_mode)) << link << ": the link was replaced by a file";
    }
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder.dir()))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ahead.txt", "link.txt", "made.txt", "r.txt", "real.txt"}))
        << "a temporary file left";
}

std::atomic<int> g_umaskCalls{0};
} // namespace

// Every umask() of the suite's program comes here: the recording must learn
// the mask without setting it, which would give, for that moment, every file
// another thread creates a mode of 0666.
extern "C" mode_t umask(mode_t mask)
{
    ++g_umaskCalls;
    return static_cast<mode_t>(syscall(SYS_umask, mask));
}

namespace
{
// A new recording gets the mode a plain create gives under the mask; one that
// replaces a file keeps that file's mode.
TEST_F(InputScriptTest, ARecordingGetsThePlainModeWithoutChangingTheMask)
{
    TestAppFolder folder;
    folder.write("old.txt", "an earlier recording\n");
    ASSERT_EQ(chmod(folder.path("old.txt").c_str(), 0604), 0);
    const mode_t before = umask(027);
    struct Case
    {
        const char* name;
        mode_t mode;
    };
    for (const Case& c : {Case{"new.txt", 0640}, Case{"old.txt", 0604}}) {
        SCOPED_TRACE(c.name);
        g_umaskCalls = 0;
        ASSERT_EQ(QBXInput_StartRecording(folder.path(c.name).c_str()), 1);
        QBXInput_StopRecording();
        EXPECT_EQ(g_umaskCalls.load(), 0) << "the mask was changed to learn it";
        struct stat s;
        ASSERT_EQ(stat(folder.path(c.name).c_str(), &s), 0);
        EXPECT_EQ(s.st_mode & 07777, c.mode);
    }
    umask(before);
}

TEST_F(InputScriptTest, TiltLinesReachTheHookInTheirFrames)
{
    struct Seen
    {
        std::vector<std::vector<float>> calls;
    } seen;
    auto hook = [](void* user, float x, float y, float z) { static_cast<Seen*>(user)->calls.push_back({x, y, z}); };
    QBXInput_SetTiltHook(hook, &seen);
    load("1 tilt 0 -0.5 -0.5\n1 tilt 0 -1 0\n3 tilt 0 0 -1\n");
    QBXInput_BeginFrame(); // frame 0
    EXPECT_TRUE(seen.calls.empty());
    QBXInput_BeginFrame();
    EXPECT_EQ(seen.calls, (std::vector<std::vector<float>>{{0, -0.5f, -0.5f}, {0, -1, 0}}));
    QBXInput_BeginFrame();
    QBXInput_BeginFrame();
    EXPECT_EQ(seen.calls.size(), 3u);
    EXPECT_EQ(QBXInput_GetFrame(), 3);

    QBXInput_ReleaseTiltHook(&logged); // not the holder: stays
    load("4 tilt 1 1 1\n");
    QBXInput_BeginFrame();
    EXPECT_EQ(seen.calls.size(), 4u);
    QBXInput_ReleaseTiltHook(&seen);
    load("5 tilt 1 1 1\n");
    QBXInput_BeginFrame();
    EXPECT_EQ(seen.calls.size(), 4u);
}

// A player scripted in code acts once a frame, after the script's lines of
// that frame (a tilt here), and keeps its hook across a reset.
TEST_F(InputScriptTest, TheFrameHookRunsEveryFrameAfterTheScriptsLines)
{
    struct Seen
    {
        std::vector<std::string> calls;
    } seen;
    QBXInput_SetTiltHook([](void* user, float, float, float) { static_cast<Seen*>(user)->calls.push_back("tilt"); },
                         &seen);
    QBXInput_SetFrameHook(
        [](void* user) { static_cast<Seen*>(user)->calls.push_back("frame " + std::to_string(QBXInput_GetFrame())); },
        &seen);
    load("1 tilt 0 0 -1\n");
    QBXInput_BeginFrame();
    QBXInput_BeginFrame();
    QBXInput_Reset();
    QBXInput_BeginFrame();
    QBXInput_SetFrameHook(nullptr, nullptr);
    QBXInput_BeginFrame();
    QBXInput_ReleaseTiltHook(&seen);
    EXPECT_EQ(seen.calls, (std::vector<std::string>{"frame 0", "tilt", "frame 1", "frame 0"}));
}

TEST_F(InputScriptTest, FormattedLinesReadBackTheSame)
{
    const QBXInput_Line lines[] = {
        {7, QBX_INPUT_RELEASE, 1, 2, 3, 4, 0, 0, 0},
        {0, QBX_INPUT_MOVE, 65535, 65535, 0, 7, 0, 0, 0},
        {9, QBX_INPUT_TILT, 0, 0, 0, 0, -0.123456789f, 1e-7f, 3.0f},
    };
    for (const QBXInput_Line& l : lines) {
        char text[96];
        const int n = QBXInput_FormatLine(&l, text, sizeof text);
        ASSERT_GT(n, 0);
        EXPECT_EQ(text[n - 1], '\n');
        QBXInput_Line back;
        ASSERT_TRUE(QBXInput_ParseLine(text, static_cast<size_t>(n - 1), &back, nullptr)) << text;
        EXPECT_EQ(back.frame, l.frame);
        EXPECT_EQ(back.kind, l.kind);
        EXPECT_EQ(back.x, l.x);
        EXPECT_EQ(back.finger, l.finger);
        EXPECT_EQ(back.tx, l.tx);
        EXPECT_EQ(back.ty, l.ty);
    }
    char small[4];
    EXPECT_EQ(QBXInput_FormatLine(&lines[0], small, sizeof small), -1);
}

} // namespace
