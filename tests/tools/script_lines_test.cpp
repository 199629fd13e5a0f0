// The scripts of scripts/ tried as a user would, by mistake or on purpose:
// a wrong command line or setting is refused with 2 and the usage before
// anything is built (cmake, ninja and ctest on the PATH are stubs that record
// every call), --help answers with that usage, a file the script did not
// write or that is not its kind is left as it is, a link stays a link, and a
// bad input gets a message, never a traceback.
// The cases that must get past the build run a copy of the scripts in a
// checkout of their own, whose cmake succeeds without building and whose
// game is a stand-in; the wrong command lines run the tree's own scripts,
// with a cmake that fails, so that a script that got through would build
// nothing.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "HeldRun.h"
#include "ToolRun.h"

namespace script_lines
{
const std::string SOURCE = QBX_SOURCE_DIR;

void put(const std::string& path, const std::string& bytes, mode_t mode = 0644)
{
    std::ofstream(path, std::ios::binary) << bytes;
    chmod(path.c_str(), mode);
}

bool isLink(const std::string& path)
{
    struct stat s;
    return lstat(path.c_str(), &s) == 0 && S_ISLNK(s.st_mode);
}

std::vector<std::string> names(const std::string& folder)
{
    std::vector<std::string> found;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                found.push_back(e->d_name);
        closedir(d);
    }
    std::sort(found.begin(), found.end());
    return found;
}

void shell(const std::string& command)
{
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

std::string shellQuoted(const std::string& path)
{
    return "'" + path + "'";
}

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

//! A 16-bit mono PCM WAV file of the rate holding the bytes as samples.
std::string wav(uint32_t rate, const std::string& samples)
{
    auto le = [](uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i)
            s += static_cast<char>((v >> (8 * i)) & 0xff);
        return s;
    };
    const std::string format = le(1, 2) + le(1, 2) + le(rate, 4) + le(rate * 2, 4) + le(2, 2) + le(16, 2);
    const std::string body = "WAVEfmt " + le(16, 4) + format + "data" + le(samples.size(), 4) + samples;
    return "RIFF" + le(body.size(), 4) + body;
}

//! What a run may add: a signal sent to the script once the condition
//! holds, as a user stops it; the name of its output files in the
//! suite's folder (two runs at once need two); a folder of programs put
//! before the stubs on the PATH.
struct Extras
{
    int signal = 0;
    std::function<bool()> when;
    std::string output = "output";
    std::string bin;
};

class Scripts : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/qbx-script-lines-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        s_root = pattern;
        s_calls = s_root + "/calls";
        // Stub build programs: each records its command line; those of
        // fail/ then fail, those of pass/ succeed without building.
        for (const char* kind : {"fail", "pass"}) {
            const std::string bin = s_root + "/" + kind;
            mkdir(bin.c_str(), 0755);
            for (const char* program : {"cmake", "ninja", "ctest"})
                put(bin + "/" + program,
                    "#!/bin/sh\necho \"" + std::string(program) + " $*\" >>" + shellQuoted(s_calls) + "\nexit " +
                        (std::strcmp(kind, "fail") == 0 ? "97" : "0") + "\n",
                    0755);
        }
        // The checkout: a copy of the scripts, the format, the font's source
        // file, a stand-in game and the test build's qbxdrive.
        s_checkout = s_root + "/checkout";
        for (const char* folder :
             {"", "/engine", "/engine/gui", "/build", "/build/source", "/build/tools", "/build/tools/qbxdrive"})
            mkdir((s_checkout + folder).c_str(), 0755);
        shell("cp -a " + shellQuoted(SOURCE + "/scripts") + " " + shellQuoted(SOURCE + "/.clang-format") + " " +
              shellQuoted(s_checkout));
        shell("cp " + shellQuoted(SOURCE + "/engine/gui/BuiltInFont.cpp") + " " +
              shellQuoted(s_checkout + "/engine/gui"));
        put(s_checkout + "/build/source/qbx", "#!/bin/sh\nexit 0\n", 0755);
        ASSERT_EQ(symlink((std::string(QBX_BINARY_DIR) + "/tools/qbxdrive/qbxdrive").c_str(),
                          (s_checkout + "/build/tools/qbxdrive/qbxdrive").c_str()),
                  0);
    }
    static void TearDownTestSuite()
    {
        if (!s_root.empty())
            std::system(("rm -rf " + shellQuoted(s_root)).c_str());
    }

    //! A fresh empty folder of the suite.
    static std::string folder(const std::string& name)
    {
        const std::string path = s_root + "/" + name;
        std::system(("rm -rf " + shellQuoted(path)).c_str());
        mkdir(path.c_str(), 0755);
        return path;
    }

    struct Run
    {
        toolrun::result result;
        std::string calls; //!< the stubs' calls, one a line
        std::string line;  //!< the command line, for the messages
    };

    //! Runs the script (a path) in the folder with the stubs of fail/ or
    //! pass/ first on the PATH; env holds NAME=value settings and "-u NAME"
    //! removals. The settings the scripts read are removed first, so that
    //! the caller's own do not change a case. Its temporary files go to a
    //! folder of its own, which must be empty when it ends.
    static Run run(const std::string& script, const std::vector<std::string>& args, const std::string& in,
                   const std::vector<std::string>& env = {}, bool builds = false, const Extras& extras = Extras())
    {
        std::remove(s_calls.c_str());
        const std::string tmp = folder("tmp-" + extras.output);
        std::vector<std::string> words, settings = {"TMPDIR=" + tmp};
        for (const char* name : {"QBX_DATA", "QBX_RUN_SECONDS", "QBX_SCREENSHOTS", "CMAKE_BUILD_PARALLEL_LEVEL"})
            words.insert(words.end(), {"-u", name});
        for (const std::string& e : env) {
            if (e.rfind("-u ", 0) == 0)
                words.insert(words.end(), {"-u", e.substr(3)});
            else
                settings.push_back(e);
        }
        words.insert(words.end(), settings.begin(), settings.end());
        words.push_back("PATH=" + (extras.bin.empty() ? "" : extras.bin + ":") + s_root +
                        (builds ? "/pass:" : "/fail:") + std::getenv("PATH"));
        words.push_back(script);
        words.insert(words.end(), args.begin(), args.end());
        toolrun::options how;
        how.folder = in;
        how.stop_signal = extras.signal;
        how.stop_when = extras.when;
        Run r;
        r.result = toolrun::run("/usr/bin/env", words, s_root + "/" + extras.output, 300, how);
        r.calls = toolrun::read_file(s_calls);
        for (const std::string& e : env)
            r.line += e + " ";
        r.line += script.substr(script.rfind("/scripts/") + 1);
        for (const std::string& a : args)
            r.line += " '" + a + "'";
        EXPECT_EQ(names(tmp), std::vector<std::string>()) << r.line << " left a temporary file";
        return r;
    }

    //! No hang, signal, traceback or sanitizer report.
    static void expectNoCrash(const Run& r)
    {
        EXPECT_FALSE(r.result.timed_out) << "hung";
        EXPECT_EQ(r.result.signal, 0);
        for (const char* crash : {"Traceback", "Sanitizer", "runtime error:", "Aborted"})
            EXPECT_EQ(r.result.err.find(crash), std::string::npos) << r.result.err.substr(0, 2000);
    }

    static std::string s_root;
    static std::string s_calls;
    static std::string s_checkout;
};

std::string Scripts::s_root;
std::string Scripts::s_calls;
std::string Scripts::s_checkout;

//! A wrong command line or setting of a script of the tree.
struct Wrong
{
    const char* script;
    std::vector<std::string> args;
    std::vector<std::string> env = {};
    std::string says = {}; //!< a text the message must hold
};

//! A count that is one, but larger than the scripts take.
const char* const HUGE_COUNT = "99999999999";
const char* const TOO_LARGE = "is too large: at most 999999999";

// clang-format off
const std::vector<Wrong> WRONG_LINES = {
    {"bench-compare", {}},
    {"bench-compare", {"-n", "0", "HEAD"}},
    {"bench-compare", {"HEAD", "no_such_bench"}},
    {"bench-ratios", {"-n", ""}},
    // An option given twice: which was meant cannot be told, whatever the script.
    {"bench-ratios", {"-n", "1", "-n", "2"}, {}, "-n given twice ('1' and '2')"},
    {"bench-compare", {"-n", "3", "-n", "3", "HEAD"}, {}, "-n given twice ('3' and '3')"},
    {"make-builtin-font", {"--bmp", "a.bmp", "--bmp", "b.bmp"}, {}, "--bmp given twice ('a.bmp' and 'b.bmp')"},
    {"steady-tone", {"--top", "1", "--top=2", "x.wav"}, {}, "--top given twice ('1' and '2')"},
    {"test", {"-R", "Match", "--tests-regex", "Kick"}, {}, "ctest's -R/--tests-regex given twice ('Match' and 'Kick')"},
    {"test", {"-j2", "-j", "3"}, {}, "ctest's -j/--parallel given twice ('2' and '3')"},
    {"test", {"--output-on-failure", "--output-on-failure"}, {}, "ctest's --output-on-failure given twice"},
    {"bench-ratios", {"--bogus"}},
    // bench/../tools/matchsim/main.cpp is there, but it is no benchmark.
    {"bench-ratios", {"-n", "1", "../tools/matchsim/main"}, {}, "no benchmark '../tools/matchsim/main'"},
    {"bench-compare", {"HEAD", "core_bench"}, {"QBX_COMPARE_DIR=" + SOURCE + "/README.md"}, "QBX_COMPARE_DIR"},
    {"defence_sweep", {""}},
    {"defence_sweep", {"abc"}},
    {"defence_sweep", {"1", "2"}},
    {"defence_sweep", {"5"}, {"CMAKE_BUILD_PARALLEL_LEVEL=abc"}},
    {"defence_sweep", {HUGE_COUNT}, {}, TOO_LARGE},
    {"format", {"--bogus"}},
    {"format", {"--check", "--check"}, {}, "--check given twice"},
    {"fuzz", {""}},
    {"fuzz", {HUGE_COUNT}, {}, TOO_LARGE},
    {"fuzz", {"10", "no_such_fuzz"}},
    {"fuzz", {"5", "../fuzz/swf_load_fuzz"}},
    {"include-counts", {"--bogus"}},
    {"include-counts", {""}},
    {"make-builtin-font", {"--bogus"}},
    {"make-builtin-font", {"--bmp"}},
    {"make-builtin-font", {"--bmp", "."}, {}, "is a folder"},
    {"make-builtin-font", {"--bmp", "no_such_folder/font.bmp"}, {}, "no folder"},
    {"matchsim_check", {""}},
    {"matchsim_check", {"15"}},
    {"matchsim_check", {HUGE_COUNT}, {}, TOO_LARGE},
    {"play-corpora", {"x"}},
    {"quake3_maps", {"x"}},
    {"run", {}, {"QBX_RUN_SECONDS=abc"}},
    {"run", {}, {"QBX_SCREENSHOTS=2000"}},
    {"run", {}, {"QBX_DATA=no_such_folder"}},
    {"screens", {"a", "b"}},
    {"setup", {"--bogus"}},
    {"soak", {""}},
    {"soak", {"9"}},
    {"soak", {HUGE_COUNT}, {}, TOO_LARGE},
    {"steady-tone", {}},
    {"steady-tone", {"--top", "0", "x.wav"}},
    {"test", {"--bogus"}},
    {"test", {"bogus"}},
    {"test", {"-R"}},
    {"test", {"-j4x"}},
    {"test", {"-RWholeMatch"}},
    {"test", {"-j", "abc"}},
    {"test", {"--parallel", "0"}},
    {"test", {"--parallel", HUGE_COUNT}, {}, TOO_LARGE},
    {"test", {"--timeout", "abc"}},
    {"test", {"--repeat-until-fail", "2x"}},
    {"test", {"--test-load", "abc"}},
    {"test", {"--stop-time", "xyz"}},
    {"test", {"--max-width", "abc"}},
    {"test", {"-I", "abc"}},
    {"test", {"--test-output-size-passed", "abc"}},
    {"test", {"--repeat", "until-fail:abc"}},
    {"test", {"--test-output-truncation", "sideways"}},
    {"tsan", {"support_recording_gl_tests"}},
    {"tsan", {"no_such_tests"}},
};
// clang-format on

TEST_F(Scripts, WrongCommandLinesAreRefusedBeforeAnyBuildAndAnswerHelpWithTheUsage)
{
    std::vector<Run> wrong;
    for (const Wrong& w : WRONG_LINES) {
        const std::string in = folder("wrong");
        wrong.push_back(run(SOURCE + "/scripts/" + w.script, w.args, in, w.env));
        const Run& r = wrong.back();
        SCOPED_TRACE(r.line);
        expectNoCrash(r);
        EXPECT_EQ(r.result.status, 2) << "stdout:\n" << r.result.out.substr(0, 1000) << "stderr:\n" << r.result.err;
        EXPECT_EQ(r.calls, "") << "built before refusing the command line";
        EXPECT_EQ(names(in).size(), 0u) << "left a file in the folder it ran in";
        if (!w.says.empty()) {
            EXPECT_NE(r.result.err.find(w.says), std::string::npos) << r.result.err;
        }
    }

    // Every script answers --help (and -h) with its usage, a blank line and
    // what it does; each of its wrong command lines ends with that usage.
    std::vector<std::string> scripts;
    for (const std::string& name : names(SOURCE + "/scripts"))
        if (access((SOURCE + "/scripts/" + name).c_str(), X_OK) == 0)
            scripts.push_back(name);
    for (const std::string& name : scripts) {
        for (const char* help : {"--help", "-h"}) {
            const Run r = run(SOURCE + "/scripts/" + name, {help}, folder("help"));
            SCOPED_TRACE(r.line);
            expectNoCrash(r);
            EXPECT_EQ(r.result.status, 0) << r.result.err;
            EXPECT_EQ(r.result.err, "");
            EXPECT_EQ(r.calls, "");
            const std::string& out = r.result.out;
            const std::size_t blank = out.find("\n\n");
            const std::string usage = blank == std::string::npos ? out : out.substr(0, blank + 1);
            EXPECT_EQ(usage.rfind("usage: scripts/" + name, 0), 0u) << out;
            EXPECT_TRUE(blank != std::string::npos && out.find_first_not_of(" \n", blank) != std::string::npos)
                << "no word of what it does after its usage:\n"
                << out;
            bool listed = false;
            for (std::size_t i = 0; i < WRONG_LINES.size(); ++i) {
                if (name != WRONG_LINES[i].script)
                    continue;
                listed = true;
                EXPECT_TRUE(endsWith(wrong[i].result.err, usage))
                    << wrong[i].line << " does not end with the usage --help gives:\n"
                    << usage << "but with:\n"
                    << wrong[i].result.err;
            }
            EXPECT_TRUE(listed) << "no wrong command line of " << name << " in the table";
        }
    }
}

TEST_F(Scripts, BuildsAsManyJobsAsCmakeBuildParallelLevelSays)
{
    // defence_sweep stops after the build: the checkout has no suite to run.
    const Run r =
        run(s_checkout + "/scripts/defence_sweep", {"1"}, folder("jobs"), {"CMAKE_BUILD_PARALLEL_LEVEL=3"}, true);
    SCOPED_TRACE(r.line);
    expectNoCrash(r);
    ASSERT_NE(r.calls.find("cmake --build"), std::string::npos) << r.calls << r.result.err;
    std::istringstream calls(r.calls);
    for (std::string call; std::getline(calls, call);)
        if (call.rfind("cmake --build", 0) == 0) {
            EXPECT_NE(call.find(" -j 3 "), std::string::npos) << call;
        }
}

// scripts/run with QBX_DATA: a folder that is no data set is refused before
// the build and keeps what it holds, be it nothing or a file named qbx.
TEST_F(Scripts, RunRefusesAFolderThatIsNoDataSetBeforeTheBuild)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> files;
    };
    for (const Case& c : {Case{"an empty folder", {}}, Case{"a folder with a file named qbx", {"qbx"}}}) {
        SCOPED_TRACE(c.what);
        const std::string data = folder("notdata");
        for (const std::string& f : c.files)
            put(data + "/" + f, "the user's own\n");
        const Run r = run(s_checkout + "/scripts/run", {}, folder("in"), {"QBX_DATA=" + data, "-u DISPLAY"}, true);
        expectNoCrash(r);
        EXPECT_EQ(r.result.status, 2) << r.result.out << r.result.err;
        EXPECT_EQ(r.calls, "") << "built before refusing QBX_DATA";
        EXPECT_EQ(names(data), c.files);
        for (const std::string& f : c.files)
            EXPECT_EQ(toolrun::read_file(data + "/" + f), "the user's own\n");
    }
}

//! A folder that passes for a data set: the files the game cannot start without.
std::string stubDataSet(const std::string& data)
{
    put(data + "/menu.swf", "");
    put(data + "/Res.array", "");
    return data;
}

TEST_F(Scripts, RunReplacesOnlyTheCopiesOfTheGameItMade)
{
    const std::string data = stubDataSet(folder("data"));
    const std::vector<std::string> env = {"QBX_DATA=" + data, "DISPLAY=:stub"};
    put(data + "/qbx", "the user's own\n");
    Run r = run(s_checkout + "/scripts/run", {}, folder("in"), env, true);
    expectNoCrash(r);
    EXPECT_EQ(r.result.status, 1) << r.result.out << r.result.err;
    EXPECT_NE(r.result.err.find("not a copy"), std::string::npos) << r.result.err;
    EXPECT_EQ(toolrun::read_file(data + "/qbx"), "the user's own\n");

    // Its own copy is replaced by the next run's, of another build.
    std::remove((data + "/qbx").c_str());
    for (const char* game : {"#!/bin/sh\nexit 0\n", "#!/bin/sh\n# built again\nexit 0\n"}) {
        put(s_checkout + "/build/source/qbx", game, 0755);
        r = run(s_checkout + "/scripts/run", {}, folder("in"), env, true);
        expectNoCrash(r);
        EXPECT_EQ(r.result.status, 0) << r.result.out << r.result.err;
        EXPECT_EQ(toolrun::read_file(data + "/qbx"), game);
    }
    put(s_checkout + "/build/source/qbx", "#!/bin/sh\nexit 0\n", 0755);
}

// The settings that name where the run keeps its saves and writes its
// recordings are named from where scripts/run starts, as QBX_DATA is, not
// from the data folder the game plays in; a whole path stays as it is.
TEST_F(Scripts, RunNamesTheSaveFoldersAndTheDrivesOutputsFromWhereItStarts)
{
    const std::string data = stubDataSet(folder("pathsdata"));
    const std::string in = folder("pathsin");
    const std::string echo = "#!/bin/sh\necho \"saves=$QBX_SAVE_DIR drive=$QBXDRIVE_SAVE_DIR audio=$QBXDRIVE_AUDIO "
                             "findings=$QBXDRIVE_FINDINGS\"\n";
    const std::string game = s_checkout + "/build/source/qbx";
    const std::string drive = s_checkout + "/build/tools/qbxdrive/qbxdrive";
    put(game, echo, 0755);
    Run r = run(s_checkout + "/scripts/run", {}, in,
                {"QBX_DATA=" + data, "DISPLAY=:stub", "QBX_SAVE_DIR=mysaves", "-u QBXDRIVE_SAVE_DIR",
                 "-u QBXDRIVE_AUDIO", "-u QBXDRIVE_FINDINGS"},
                true);
    expectNoCrash(r);
    EXPECT_EQ(r.result.status, 0) << r.result.err;
    EXPECT_NE(r.result.out.find("saves=" + in + "/mysaves drive= audio= findings=\n"), std::string::npos)
        << r.result.out;

    // The scripted match's, through a stand-in qbxdrive.
    std::remove(drive.c_str());
    put(drive, echo, 0755);
    r = run(s_checkout + "/scripts/run", {"--drive"}, in,
            {"QBX_DATA=" + data, "DISPLAY=:stub", "-u QBX_SAVE_DIR", "QBXDRIVE_SAVE_DIR=drive saves",
             "QBXDRIVE_AUDIO=myaudio.wav", "QBXDRIVE_FINDINGS=/tmp/findings"},
            true);
    std::remove(drive.c_str());
    EXPECT_EQ(symlink((std::string(QBX_BINARY_DIR) + "/tools/qbxdrive/qbxdrive").c_str(), drive.c_str()), 0);
    put(game, "#!/bin/sh\nexit 0\n", 0755);
    expectNoCrash(r);
    EXPECT_EQ(r.result.status, 0) << r.result.err;
    EXPECT_NE(
        r.result.out.find("saves= drive=" + in + "/drive saves audio=" + in + "/myaudio.wav findings=/tmp/findings\n"),
        std::string::npos)
        << r.result.out;
    EXPECT_EQ(names(data), (std::vector<std::string>{".run-copies", "Res.array", "menu.swf", "qbx", "qbxdrive"}));
}

TEST_F(Scripts, RunDriveNamesNoFramesWhenQbxdriveRefusesItsSetting)
{
    const std::string data = stubDataSet(folder("drivedata"));
    const Run r = run(s_checkout + "/scripts/run", {"--drive"}, folder("in"),
                      {"QBX_DATA=" + data, "QBXDRIVE_FRAMES=abc", "-u DISPLAY"}, true);
    expectNoCrash(r);
    EXPECT_EQ(r.result.status, 2) << r.result.out << r.result.err;
    EXPECT_EQ((r.result.out + r.result.err).find("run: the frames of the"), std::string::npos)
        << r.result.out << r.result.err;
    EXPECT_NE(access((data + "/drive").c_str(), F_OK), 0) << "an empty drive folder left";
}

TEST_F(Scripts, FormatTakesOnlyCOrCppFilesNamedFromWhereItStartsAndKeepsALink)
{
    const std::string in = folder("checkout/sub");
    const std::string ugly = "int  main( ){return 0;}\n";
    const std::string readme = s_checkout + "/README.md";
    put(readme, toolrun::read_file(SOURCE + "/README.md"));
    put(in + "/a.cpp", ugly);
    put(in + "/b.cpp", ugly);
    ASSERT_EQ(symlink("b.cpp", (in + "/link.cpp").c_str()), 0);
    const std::string format = s_checkout + "/scripts/format";

    // A file that is not C or C++, or is missing, refuses the whole line.
    const std::vector<std::vector<std::string>> refused = {{"README.md"}, {"nosuch.cpp"}, {"sub/a.cpp", "README.md"}};
    for (const std::vector<std::string>& args : refused) {
        const Run r = run(format, args, s_checkout);
        SCOPED_TRACE(r.line);
        expectNoCrash(r);
        EXPECT_EQ(r.result.status, 1) << r.result.err;
        EXPECT_FALSE(r.result.err.empty());
        EXPECT_TRUE(toolrun::read_file(readme) == toolrun::read_file(SOURCE + "/README.md"))
            << "README.md was rewritten";
        EXPECT_EQ(toolrun::read_file(in + "/a.cpp"), ugly) << "formatted although the command line was refused";
    }

    // From a subfolder, the files are named from there.
    for (const char* file : {"a.cpp", "link.cpp"}) {
        Run r = run(format, {file}, in);
        SCOPED_TRACE(r.line);
        expectNoCrash(r);
        EXPECT_EQ(r.result.status, 0) << r.result.err;
        r = run(format, {"--check", file}, in);
        EXPECT_EQ(r.result.status, 0) << r.result.out << r.result.err;
        // It read the file, and says so: nothing was formatted.
        EXPECT_EQ(r.result.out, "1 file checked: it is formatted as .clang-format says\n");
    }
    EXPECT_TRUE(isLink(in + "/link.cpp")) << "the link was replaced by a file";
    EXPECT_NE(toolrun::read_file(in + "/b.cpp"), ugly);

    // A file outside the checkout, where no folder above it holds the
    // format, is checked and formatted in the tree's format all the same.
    const std::string outside = folder("outside");
    const std::string formatted = toolrun::read_file(SOURCE + "/tools/swavenc/main.cpp");
    put(outside + "/main.cpp", formatted);
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--check", "main.cpp"}, {"main.cpp"}}) {
        const Run r = run(format, args, outside);
        SCOPED_TRACE(r.line + " outside the checkout");
        expectNoCrash(r);
        EXPECT_EQ(r.result.status, 0) << r.result.out << r.result.err;
        EXPECT_TRUE(toolrun::read_file(outside + "/main.cpp") == formatted) << "formatted in another style";
    }
}

TEST_F(Scripts, MakeBuiltinFontOverwritesNoSourceNorFileOfAnotherKindAndKeepsALink)
{
    const std::string cpp = s_checkout + "/engine/gui/BuiltInFont.cpp";
    const std::string before = toolrun::read_file(cpp);
    put(s_checkout + "/notes.txt", "not an image\n");
    for (const char* bmp : {"engine/gui/BuiltInFont.cpp", "notes.txt"}) {
        const Run r = run(s_checkout + "/scripts/make-builtin-font", {"--bmp", bmp}, s_checkout);
        SCOPED_TRACE(r.line);
        expectNoCrash(r);
        EXPECT_EQ(r.result.status, 2) << r.result.err.substr(0, 2000);
    }
    EXPECT_TRUE(toolrun::read_file(cpp) == before) << "the source file was overwritten";
    EXPECT_EQ(toolrun::read_file(s_checkout + "/notes.txt"), "not an image\n");

    // The writer alone (the whole font takes ImageMagick a long time): a
    // link keeps its place and the file it names gets the bytes.
    const std::string in = folder("fontlink");
    put(in + "/real.bmp", "BM old");
    ASSERT_EQ(symlink("real.bmp", (in + "/link.bmp").c_str()), 0);
    const Run r = run("/usr/bin/python3",
                      {"-c",
                       "import importlib.machinery, importlib.util, sys\n"
                       "loader = importlib.machinery.SourceFileLoader('font', sys.argv[1])\n"
                       "font = importlib.util.module_from_spec(importlib.util.spec_from_loader('font', loader))\n"
                       "loader.exec_module(font)\n"
                       "font.write_whole('link.bmp', b'BM new')\n",
                       s_checkout + "/scripts/make-builtin-font"},
                      in);
    EXPECT_EQ(r.result.status, 0) << r.result.err;
    EXPECT_TRUE(isLink(in + "/link.bmp")) << "the link was replaced by a file";
    EXPECT_EQ(toolrun::read_file(in + "/real.bmp"), "BM new");
    EXPECT_EQ(names(in).size(), 2u) << "a temporary file left";
}

TEST_F(Scripts, SteadyToneRefusesAFileItCannotReadAndAStretchWithoutAWholeWindow)
{
    std::string samples;
    for (int i = 0; i < 8000; ++i)
        samples += static_cast<char>(i * 37);
    std::string truncated = wav(8000, samples + samples);
    truncated.resize(truncated.size() - samples.size());
    // Three seconds of 8,000 samples.
    const std::string threeSeconds = wav(8000, samples + samples + samples + samples + samples + samples);
    struct Case
    {
        const char* what;
        std::string file;
        std::vector<std::string> options;
        const char* message;
    };
    const std::string in = folder("tone");
    for (const Case& c :
         {Case{"0 Hz", wav(0, samples), {}, "bad.wav: cannot be read"},
          Case{"1 Hz", wav(1, samples), {}, "bad.wav: cannot be read"},
          Case{"80 Hz", wav(80, samples), {}, "bad.wav: cannot be read"},
          Case{"half its data", truncated, {}, "bad.wav: cannot be read"},
          Case{"--from past its end", threeSeconds, {"--from", "10"}, "past its end (3.0 s)"},
          Case{"less than a second after --from", threeSeconds, {"--from", "2.5"}, "no whole window of one second"}}) {
        put(in + "/bad.wav", c.file);
        std::vector<std::string> args = c.options;
        args.push_back("bad.wav");
        const Run r = run(SOURCE + "/scripts/steady-tone", args, in);
        SCOPED_TRACE(c.what);
        expectNoCrash(r);
        // 1 would mean a steady tone was found.
        EXPECT_EQ(r.result.status, 2) << r.result.out << r.result.err;
        EXPECT_NE(r.result.err.find(c.message), std::string::npos) << r.result.err;
    }
}

// A pure tone is named by its own frequency, not by the lowest of its band;
// and a long recording (here 20 MB, silent but for its first seconds) is read
// a block at a time, never held whole.
TEST_F(Scripts, SteadyToneNamesAPureToneAndReadsARecordingABlockAtATime)
{
    const std::string in = folder("tones");
    //! Seconds of a tone at the rate, 16-bit.
    const auto tone = [](int hz, uint32_t rate, int seconds) {
        std::string samples;
        for (uint32_t i = 0; i < rate * seconds; ++i) {
            const int v = static_cast<int>(std::lround(8000 * std::sin(2 * M_PI * hz * i / rate)));
            samples += static_cast<char>(v & 0xff);
            samples += static_cast<char>((v >> 8) & 0xff);
        }
        return samples;
    };
    for (int hz : {440, 1000}) {
        put(in + "/tone.wav", wav(11025, tone(hz, 11025, 4)));
        const Run r = run(SOURCE + "/scripts/steady-tone", {"tone.wav"}, in);
        SCOPED_TRACE(std::to_string(hz) + " Hz");
        expectNoCrash(r);
        EXPECT_EQ(r.result.status, 1) << r.result.out << r.result.err;
        EXPECT_NE(r.result.out.find("; " + std::to_string(hz) + ".0 Hz (within 2 %)"), std::string::npos)
            << r.result.out;
    }

    constexpr uint32_t LONG = 20u << 20;
    std::string head = wav(44100, tone(440, 44100, 3));
    const auto le32 = [&](std::size_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k)
            head[at + k] = static_cast<char>((v >> (8 * k)) & 0xff);
    };
    le32(4, 36 + LONG);
    le32(40, LONG);
    const std::string file = in + "/long.wav";
    put(file, head);
    ASSERT_EQ(truncate(file.c_str(), 44 + LONG), 0);
    const heldrun::result held = heldrun::run({SOURCE + "/scripts/steady-tone", file}, in + "/long.out");
    // A tone under every window of sound is steady.
    EXPECT_EQ(held.status, 1) << held.out;
    EXPECT_NE(held.out.find("3 windows of sound; 440.0 Hz"), std::string::npos) << held.out;
    // The interpreter and a window's transform, not the recording: holding it
    // took some 30 bytes for each of its bytes.
    EXPECT_LT(held.kilobytes, static_cast<long>(2 * LONG / 1024)) << "held " << held.kilobytes << " kB";
}

bool exists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

//! Waits up to the seconds for the condition.
bool waitFor(const std::function<bool()>& condition, int seconds)
{
    for (int i = 0; i < seconds * 50; ++i) {
        if (condition())
            return true;
        usleep(20000);
    }
    return condition();
}

//! No such process, or only its exit status is left.
bool processGone(pid_t pid)
{
    const std::string stat = toolrun::read_file("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t close = stat.rfind(')');
    return stat.empty() || (close != std::string::npos && stat.compare(close, 4, ") Z ") == 0);
}

//! Stands in for qbxdrive in scripts/screens: prints what a drive prints and
//! writes a frame named for its run. With STUB_HOLD it waits, once it has
//! said so (with its process) in STUB_HOLD.<run>, until the file STUB_HOLD is
//! there; a run named in STUB_FAIL gets stuck.
const char* const STUB_DRIVE = R"(#!/bin/sh
if [ "${QBXDRIVE_PLAYS:-}" = 1 ]; then run=kick_choice; else run=${QBXDRIVE_SCENARIO:-match}; fi
if [ -n "${STUB_HOLD:-}" ]; then
  echo $$ >"$STUB_HOLD.$run"
  i=0
  while [ ! -e "$STUB_HOLD" ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i + 1)); done
fi
convert -size 8x8 xc:red "$QBXDRIVE_SHOTS/$run.png" || exit 1
echo "qbxdrive: screen GSMenu/Main"
echo "qbxdrive: shot $run"
case " ${STUB_FAIL:-} " in *" $run "*) echo "qbxdrive: stuck"; exit 1 ;; esac
printf 'qbxdrive: walk done\nqbxdrive: match over after 1 plays\nqbxdrive: done after 1 plays\n'
)";

//! The checkout's qbxdrive (a link to the test build's) replaced by
//! STUB_DRIVE while it lives, and the one file of a data set screens looks for.
struct StandInDrive
{
    std::string drive, real;
    explicit StandInDrive(const std::string& checkout) : drive(checkout + "/build/tools/qbxdrive/qbxdrive")
    {
        char link[4096] = {};
        if (readlink(drive.c_str(), link, sizeof link - 1) > 0)
            real = link;
        std::remove(drive.c_str());
        put(drive, STUB_DRIVE, 0755);
        mkdir((checkout + "/build/data").c_str(), 0755);
        put(checkout + "/build/data/menu.swf", "");
    }
    ~StandInDrive()
    {
        std::remove(drive.c_str());
        symlink(real.c_str(), drive.c_str());
    }
};

//! Whether a run of screens has made its drive's folder of the run in out.
bool runsUnderWay(const std::string& out, const std::string& run)
{
    for (const std::string& name : names(out))
        if (name.rfind(".screens-new.", 0) == 0 && exists(out + "/" + name + "/runs/" + run + "/qbxdrive"))
            return true;
    return false;
}

// scripts/screens with a stand-in drive: "." is the folder it is started
// in; a second run on a folder refuses it while the first still plays in
// it; a run whose drive failed says so last, not how many screens it wrote.
TEST_F(Scripts, ScreensHoldsItsFolderForOneRunAndEndsOnAFailureWhenADriveFailed)
{
    const StandInDrive stand(s_checkout);
    ASSERT_FALSE(stand.real.empty()) << stand.drive << " is no link";
    const std::string screens = s_checkout + "/scripts/screens";
    const std::string done = "screens: 6 screens in ";

    {
        const std::string in = folder("screens-here");
        const Run r = run(screens, {"."}, in, {"DISPLAY=:stub"}, true);
        SCOPED_TRACE(r.line);
        expectNoCrash(r);
        EXPECT_EQ(r.result.status, 0) << r.result.out << r.result.err;
        EXPECT_NE(r.result.out.find(done + in), std::string::npos) << r.result.out;
        EXPECT_TRUE(exists(in + "/sheet.png"));
    }

    {
        const std::string out = s_root + "/screens-shared", hold = s_root + "/hold";
        std::system(("rm -rf " + shellQuoted(out) + " " + shellQuoted(hold) + "*").c_str());
        Run first;
        std::thread playing([&] {
            Extras extras;
            extras.output = "output-first";
            first = run(screens, {out}, folder("screens-first"), {"DISPLAY=:stub", "STUB_HOLD=" + hold}, true, extras);
        });
        const bool started = waitFor([&] { return exists(hold + ".menus"); }, 60);
        Run second;
        if (started) {
            Extras extras;
            extras.output = "output-second";
            second = run(screens, {out}, folder("screens-second"), {"DISPLAY=:stub"}, true, extras);
        }
        const bool firstIntact = runsUnderWay(out, "menus");
        put(hold, "");
        playing.join();
        ASSERT_TRUE(started) << "the first run's drives did not start:\n" << first.result.err;
        SCOPED_TRACE(second.line + " while another run plays in it");
        expectNoCrash(second);
        EXPECT_EQ(second.result.status, 2) << second.result.out << second.result.err;
        EXPECT_NE(second.result.err.find("another run"), std::string::npos) << second.result.err;
        EXPECT_TRUE(firstIntact) << "the second run removed the first one's runs";
        EXPECT_EQ(first.result.status, 0) << first.result.out << first.result.err;
        EXPECT_NE(first.result.out.find(done + out), std::string::npos) << first.result.out;
    }

    {
        const Run r = run(screens, {"out"}, folder("screens-failing"), {"DISPLAY=:stub", "STUB_FAIL=finals"}, true);
        SCOPED_TRACE(r.line + " with the finals run stuck");
        expectNoCrash(r);
        EXPECT_EQ(r.result.status, 1) << r.result.out << r.result.err;
        EXPECT_EQ(r.result.out.find(" screens in "), std::string::npos) << "reported as a success:\n" << r.result.out;
        const std::string& err = r.result.err;
        const std::size_t last = err.rfind('\n', err.size() - 2);
        const std::string lastLine = err.substr(last == std::string::npos ? 0 : last + 1);
        EXPECT_NE(err.find("the finals run"), std::string::npos) << err;
        EXPECT_NE(lastLine.find("failed"), std::string::npos) << "its last words: " << lastLine;
    }
}

// scripts/screens into a folder an earlier run of it made: a run stopped
// while its drives play leaves the earlier screens, sheet and runs as they
// were and stops the drives with it; a file of the user's there refuses the
// folder before anything is built or removed.
TEST_F(Scripts, ScreensKeepsTheEarlierScreensUntilTheNewOnesAreThereAndNoFileOfTheUsers)
{
    const StandInDrive stand(s_checkout);
    ASSERT_FALSE(stand.real.empty()) << stand.drive << " is no link";
    const std::string screens = s_checkout + "/scripts/screens";
    const std::string out = s_root + "/screens-kept", hold = s_root + "/hold-kept";
    std::system(("rm -rf " + shellQuoted(out) + " " + shellQuoted(hold) + "*").c_str());
    const Run made = run(screens, {out}, folder("screens-in"), {"DISPLAY=:stub"}, true);
    ASSERT_EQ(made.result.status, 0) << made.result.out << made.result.err;
    const std::vector<std::string> earlier = names(out);
    const std::string sheet = toolrun::read_file(out + "/sheet.png");
    ASSERT_FALSE(sheet.empty());

    Extras extras;
    extras.signal = SIGTERM;
    extras.when = [&] { return exists(hold + ".menus"); };
    const Run stopped = run(screens, {out}, folder("screens-in"), {"DISPLAY=:stub", "STUB_HOLD=" + hold}, true, extras);
    {
        SCOPED_TRACE(stopped.line + " stopped while its drives play");
        EXPECT_FALSE(stopped.result.timed_out) << "hung";
        ASSERT_TRUE(stopped.result.stopped) << "its drives never started:\n" << stopped.result.err;
        EXPECT_EQ(names(out), earlier) << "the earlier screens are gone";
        EXPECT_TRUE(toolrun::read_file(out + "/sheet.png") == sheet) << "the earlier sheet was replaced";
        for (const char* r : {"menus", "ingame", "finals", "match", "kick_choice"}) {
            const long pid = std::atol(toolrun::read_file(hold + "." + r).c_str());
            if (pid <= 0)
                continue;
            EXPECT_TRUE(waitFor([&] { return processGone(static_cast<pid_t>(pid)); }, 5))
                << "the " << r << " drive outlived the script";
            if (!processGone(static_cast<pid_t>(pid)))
                kill(static_cast<pid_t>(pid), SIGTERM);
        }
    }

    put(out + "/notes.txt", "the user's own\n");
    const Run refused = run(screens, {out}, folder("screens-in"), {"DISPLAY=:stub"}, true);
    SCOPED_TRACE(refused.line + " with a file of the user's in it");
    expectNoCrash(refused);
    EXPECT_EQ(refused.result.status, 2) << refused.result.out << refused.result.err;
    EXPECT_NE(refused.result.err.find("did not write (notes.txt)"), std::string::npos) << refused.result.err;
    EXPECT_EQ(refused.calls, "") << "built before refusing the folder";
    std::vector<std::string> withNotes = earlier;
    withNotes.push_back("notes.txt");
    std::sort(withNotes.begin(), withNotes.end());
    EXPECT_EQ(names(out), withNotes);
    EXPECT_EQ(toolrun::read_file(out + "/notes.txt"), "the user's own\n");
}

// scripts/screens into a folder whose ".screens" lists what the script
// cannot show it wrote: a name that leads out of the folder, a blank line,
// the folder itself, or no name at all beside other files. The
// folder is refused before anything is built, and nothing in it or beside
// it is removed.
TEST_F(Scripts, ScreensRefusesAListThatNamesNoPlainFileOfItsFolder)
{
    const StandInDrive stand(s_checkout);
    ASSERT_FALSE(stand.real.empty()) << stand.drive << " is no link";
    struct Case
    {
        const char* what;
        std::string list;
        std::vector<std::string> files; //!< in the folder, beside .screens ("runs/" a folder)
    };
    const std::string beside = s_root + "/victim-outside.txt";
    for (const Case& c : {Case{"a name of the folder beside it", "../victim-outside.txt\n", {}},
                          Case{"a blank line", "sheet.png\n\n", {"sheet.png"}}, Case{"the folder itself", ".\n", {}},
                          Case{"an empty list beside other files", "", {"holiday.png", "runs/", "runs/notes.txt"}}}) {
        SCOPED_TRACE(c.what);
        const std::string out = folder("screens-listed");
        put(beside, "the user's own\n");
        put(out + "/.screens", c.list);
        for (const std::string& f : c.files) {
            if (f.back() == '/')
                mkdir((out + "/" + f).c_str(), 0755);
            else
                put(out + "/" + f, "the user's own\n");
        }
        const Run r = run(s_checkout + "/scripts/screens", {out}, folder("screens-in"), {"DISPLAY=:stub"}, true);
        expectNoCrash(r);
        EXPECT_EQ(r.result.status, 2) << r.result.out << r.result.err;
        EXPECT_EQ(r.calls, "") << "built before refusing the folder";
        EXPECT_EQ(toolrun::read_file(beside), "the user's own\n") << "the file beside the folder was removed";
        EXPECT_EQ(toolrun::read_file(out + "/.screens"), c.list);
        for (const std::string& f : c.files)
            if (f.back() != '/') {
                EXPECT_EQ(toolrun::read_file(out + "/" + f), "the user's own\n") << f;
            }
    }
}

// scripts/run twice at once in one data folder: the second is refused while
// the first plays, before it replaces the first one's game or claims its
// frames.
TEST_F(Scripts, RunHoldsItsDataFolderForOneRun)
{
    const std::string data = stubDataSet(folder("rundata"));
    const std::string game = s_checkout + "/build/source/qbx", hold = s_root + "/hold-run";
    std::system(("rm -f " + shellQuoted(hold) + "*").c_str());
    struct Restore
    {
        std::string game;
        ~Restore() { put(game, "#!/bin/sh\nexit 0\n", 0755); }
    } restore{game};
    // With STUB_HOLD the game says it plays, then waits for the file STUB_HOLD.
    put(game,
        "#!/bin/sh\n[ -n \"${STUB_HOLD:-}\" ] || exit 0\n: >\"$STUB_HOLD.game\"\ni=0\n"
        "while [ ! -e \"$STUB_HOLD\" ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i + 1)); done\n",
        0755);
    Run first;
    std::thread playing([&] {
        Extras extras;
        extras.output = "output-run-first";
        first = run(s_checkout + "/scripts/run", {}, folder("run-first"),
                    {"QBX_DATA=" + data, "DISPLAY=:stub", "STUB_HOLD=" + hold}, true, extras);
    });
    const bool started = waitFor([&] { return exists(hold + ".game"); }, 60);
    Run second;
    if (started) {
        Extras extras;
        extras.output = "output-run-second";
        second = run(s_checkout + "/scripts/run", {}, folder("run-second"), {"QBX_DATA=" + data, "DISPLAY=:stub"}, true,
                     extras);
    }
    put(hold, "");
    playing.join();
    ASSERT_TRUE(started) << "the first run's game did not start:\n" << first.result.err;
    SCOPED_TRACE(second.line + " while another run plays in its data folder");
    expectNoCrash(second);
    EXPECT_EQ(second.result.status, 2) << second.result.out << second.result.err;
    EXPECT_NE(second.result.err.find("another run"), std::string::npos) << second.result.err;
    EXPECT_EQ(first.result.status, 0) << first.result.out << first.result.err;
}

//! Stands in for a suite a script runs: says it ran a test, writes its
//! process and the tee that shows its output (a process of its parent, the
//! script) into the file, then waits.
std::string slowSuite(const std::string& mark)
{
    return "#!/bin/sh\necho '[==========] 1 test from 1 test suite ran. (1 ms total)'\nsleep 0.2\n"
           "echo \"$$ $(pgrep -P $PPID -x tee | tr '\\n' ' ')\" >" +
           shellQuoted(mark) + "\nexec sleep 30\n";
}

//! The process and its parents up to the first that is none of the
//! programs named (the script's shell), as /proc shows them.
std::vector<pid_t> processAndParents(pid_t pid, const std::vector<std::string>& programs)
{
    std::vector<pid_t> chain;
    while (pid > 1) {
        const std::string stat = toolrun::read_file("/proc/" + std::to_string(pid) + "/stat");
        const std::size_t open = stat.find('('), close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close < open)
            break;
        const std::string program = stat.substr(open + 1, close - open - 1);
        if (std::find(programs.begin(), programs.end(), program) == programs.end())
            break;
        chain.push_back(pid);
        pid = static_cast<pid_t>(std::atol(stat.c_str() + close + 4));
    }
    return chain;
}

// SIGINT or SIGTERM to a script while the suite (or fuzz target) it runs
// plays: the script ends at once, by that signal, and so do the suite and
// its tee. So do the build and its steps when the script is stopped while
// it builds (a checkout of its own whose build is one step that waits),
// with the real cmake and ninja: scripts/run, and build_tree as a user runs
// it to build one suite.
TEST_F(Scripts, AStoppedScriptEndsTheSuiteItRuns)
{
    {
        const std::string checkout = folder("slowbuild"), bin = folder("slowbuild-bin");
        const std::string mark = s_root + "/step-started";
        shell("cp -a " + shellQuoted(SOURCE + "/scripts") + " " + shellQuoted(checkout));
        put(checkout + "/CMakeLists.txt", "cmake_minimum_required(VERSION 3.25)\nproject(slow NONE)\n"
                                          "add_custom_target(slow ALL COMMAND sh ${CMAKE_SOURCE_DIR}/step)\n");
        put(checkout + "/step", "#!/bin/sh\necho $$ >" + shellQuoted(mark) + "\nexec sleep 60\n", 0755);
        shell("ln -s \"$(command -v cmake)\" \"$(command -v ninja)\" " + shellQuoted(bin));
        struct Case
        {
            const char* what;
            std::string program;
            std::vector<std::string> args;
            int signal;
        };
        for (const Case& c :
             {Case{"scripts/run", checkout + "/scripts/run", {}, SIGTERM},
              Case{"scripts/run", checkout + "/scripts/run", {}, SIGINT},
              Case{"build_tree", "/bin/bash", {"-c", "source scripts/trees.sh && build_tree test"}, SIGTERM}}) {
            SCOPED_TRACE(std::string(c.what) + " stopped by " + strsignal(c.signal) + " while it builds");
            std::remove(mark.c_str());
            std::vector<pid_t> building;
            Extras extras;
            extras.signal = c.signal;
            extras.bin = bin;
            extras.when = [&] {
                const long step = std::atol(toolrun::read_file(mark).c_str());
                if (step > 0 && building.empty())
                    building = processAndParents(static_cast<pid_t>(step), {"sleep", "sh", "ninja", "cmake"});
                return !building.empty();
            };
            const Run r = run(c.program, c.args, checkout, {"-u DISPLAY"}, true, extras);
            EXPECT_FALSE(r.result.timed_out) << "hung";
            ASSERT_TRUE(r.result.stopped) << "the build never started:\n" << r.result.out << r.result.err;
            EXPECT_EQ(r.result.signal, c.signal) << "status " << r.result.status << "\n" << r.result.err;
            // The step, its shell, ninja and cmake --build.
            EXPECT_EQ(building.size(), 4u);
            for (const pid_t pid : building) {
                const std::string line = toolrun::read_file("/proc/" + std::to_string(pid) + "/cmdline");
                EXPECT_TRUE(waitFor([&] { return processGone(pid); }, 5))
                    << "process " << pid << " (" << line.substr(0, line.find('\0')) << ") outlived the script";
                if (!processGone(pid))
                    kill(pid, SIGKILL);
            }
        }
    }

    const std::string mark = s_root + "/suite-started";
    for (const char* f :
         {"/build", "/build/tests", "/build-test", "/build-test/tests", "/fuzz", "/build-fuzz", "/build-fuzz/fuzz"})
        mkdir((s_checkout + f).c_str(), 0755);
    // Taken away again at the end: the checkout's other scripts find no suite.
    struct Suites
    {
        std::vector<std::string> paths;
        ~Suites()
        {
            for (const std::string& p : paths)
                std::remove(p.c_str());
        }
    } suites{{s_checkout + "/build/tests/source_ai_tests", s_checkout + "/build/tests/source_match_tests",
              s_checkout + "/build-test/tests/engine_quake3_tests", s_checkout + "/build-fuzz/fuzz/swf_load_fuzz"}};
    for (const std::string& suite : suites.paths)
        put(suite, slowSuite(mark), 0755);
    put(s_checkout + "/fuzz/swf_load_fuzz.cpp", "", 0644);
    struct Case
    {
        const char* script;
        std::vector<std::string> args;
    };
    for (const Case& c : {Case{"defence_sweep", {"1"}}, Case{"matchsim_check", {"16"}}, Case{"soak", {"10"}},
                          Case{"quake3_maps", {}}, Case{"fuzz", {"5", "swf_load_fuzz"}}}) {
        for (const int sig : {SIGINT, SIGTERM}) {
            SCOPED_TRACE(std::string(c.script) + " stopped by " + strsignal(sig));
            std::remove(mark.c_str());
            Extras extras;
            extras.signal = sig;
            extras.when = [&] { return toolrun::read_file(mark).find(' ') != std::string::npos; };
            const Run r = run(s_checkout + "/scripts/" + c.script, c.args, folder("in"), {"-u DISPLAY"}, true, extras);
            EXPECT_FALSE(r.result.timed_out) << "hung";
            ASSERT_TRUE(r.result.stopped) << "the suite never started:\n" << r.result.out << r.result.err;
            EXPECT_EQ(r.result.signal, sig) << "status " << r.result.status << "\n" << r.result.err;
            std::istringstream started(toolrun::read_file(mark));
            for (long pid; started >> pid;) {
                EXPECT_TRUE(waitFor([&] { return processGone(static_cast<pid_t>(pid)); }, 5))
                    << "process " << pid << " outlived the script";
                if (!processGone(static_cast<pid_t>(pid)))
                    kill(static_cast<pid_t>(pid), SIGTERM);
            }
        }
    }
}

//! The soak's third part, as qbxdrive prints it, with the heap at the front
//! ends of the soak's own run (front end 1 before any match, 2 after the
//! first) and then as the growths of the later matches say; the decode
//! buffers stay as the first match left them.
std::string soakGameLog(const std::vector<long long>& laterGrowths)
{
    std::vector<long long> heaps = {37756500, 51713301};
    for (long long g : laterGrowths)
        heaps.push_back(heaps.back() + g);
    std::string log;
    for (std::size_t i = 0; i < heaps.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        log += "qbxdrive: front end " + n + ": resident 640900 kB, heap " + std::to_string(heaps[i]) + " bytes\n";
        log += "qbxdrive: front end " + n + " keeps: decode buffers " + (i == 0 ? "327680" : "3276800") +
               " bytes, match objects " + (i == 0 ? "0" : "727328") + " bytes\n";
    }
    return log;
}

TEST_F(Scripts, SoakFailsASteadyLeakAndOneLargeGrowthAndTakesANegativeGrowthForWhatItIs)
{
    struct Case
    {
        const char* what;
        std::vector<long long> growths; //!< of the four matches after the first, in bytes
        int status;
    };
    const std::string in = folder("soak");
    // clang-format off
    for (const Case& c : {
             // Its fourth match takes new paths (the decode buffers it makes
             // left out).
             Case{"the soak's own run, measured", {31512, 33528, 130484, 7768}, 0},
             Case{"a match that shrinks, then one that takes a path for the first time", {20000, -10000, 300000, 9000}, 0},
             Case{"two matches that take new paths", {380000, 9000, 250000, 30000}, 0},
             Case{"one match that keeps 600 kB", {20000, 9000, 600000, 8000}, 1},
             Case{"a large growth, then a small shrink", {500000, -1000, 9000, 8000}, 1},
             // 50 MB over a thousand matches.
             Case{"a steady leak of 50 kB a match", {50000, 50000, 50000, 50000}, 1},
             Case{"a steady leak of 50 kB a match over the run measured", {81512, 83528, 180484, 57768}, 1},
             Case{"no front end after a fifth match", {31512, 33528, 130484}, 1},
             // Two later matches of 50 kB were 0.2 % of front end 2 together.
             Case{"a steady leak of 50 kB a match over three rounds", {50000, 50000}, 1},
         }) {
        // clang-format on
        SCOPED_TRACE(c.what);
        put(in + "/game.log", soakGameLog(c.growths));
        const Run r = run("/usr/bin/awk", {"-f", SOURCE + "/scripts/soak-growth.awk", "game.log"}, in);
        expectNoCrash(r);
        EXPECT_EQ(r.result.status, c.status) << r.result.out << r.result.err;
    }
}

//! Stands in for a long program a script runs on its Xvfb: writes its
//! process, its display, the Xvfb beside it (started by the same shell) and
//! the signals it ignores into the file, then waits.
std::string slowProgram(const std::string& mark)
{
    return "#!/bin/sh\necho \"$$ $DISPLAY $(pgrep -P $PPID -x Xvfb) $(sed -n 's/^SigIgn:\\t//p' /proc/$$/status)\" >" +
           shellQuoted(mark) + "\nexec sleep 60\n";
}

// SIGTERM to a script that runs a program on an Xvfb of its own, directly or
// in a subshell (a command substitution, a pipe into tee): the program and
// the server end with it, their folder goes (run() checks the temporary
// files), and the script does not blame the server.
TEST_F(Scripts, AStoppedScriptEndsItsXvfbAndTheProgramOnIt)
{
    const std::string mark = s_root + "/slow-started";
    const std::string bin = folder("slowbin");
    put(bin + "/ctest", slowProgram(mark), 0755);
    for (const char* f : {"/build-test", "/build-test/tests", "/bench", "/build/bench"})
        mkdir((s_checkout + f).c_str(), 0755);
    put(s_checkout + "/bench/slowbench.cpp", "");
    put(s_checkout + "/build/bench/slowbench", slowProgram(mark), 0755);
    put(s_checkout + "/build-test/tests/swf_player_tests",
        "#!/bin/sh\necho '[==========] 1 test from 1 test suite ran. (1 ms total)'\n", 0755);
    put(s_checkout + "/build-test/tests/swf_trace_tests", slowProgram(mark), 0755);
    for (const char* f : {"/shared", "/shared/testdata", "/shared/testdata/swf-trace", "/shared/testdata/swf-image"})
        mkdir((s_root + f).c_str(), 0755);

    struct Case
    {
        const char* script;
        std::vector<std::string> args;
        const char* how;
    };
    for (const Case& c : {Case{"test", {}, "in the script's own shell"},
                          Case{"bench-ratios", {"-n", "1", "slowbench"}, "in a command substitution"},
                          Case{"play-corpora", {}, "in a pipe into tee"}}) {
        SCOPED_TRACE(std::string(c.script) + ": its program " + c.how);
        std::remove(mark.c_str());
        Extras extras;
        extras.signal = SIGTERM;
        extras.when = [&] { return toolrun::read_file(mark).find(':') != std::string::npos; };
        extras.bin = bin;
        const Run r = run(s_checkout + "/scripts/" + c.script, c.args, folder("in"), {"-u DISPLAY"}, true, extras);
        EXPECT_FALSE(r.result.timed_out) << "hung";
        ASSERT_TRUE(r.result.stopped) << "the program never started:\n" << r.result.out << r.result.err;
        long program = 0, server = 0;
        int display = -1;
        unsigned long long ignored = 0;
        ASSERT_EQ(
            std::sscanf(toolrun::read_file(mark).c_str(), "%ld :%d %ld %llx", &program, &display, &server, &ignored), 4)
            << toolrun::read_file(mark);
        // As a program in the foreground: an interrupt of the terminal reaches it.
        EXPECT_EQ(ignored & ((1ull << (SIGINT - 1)) | (1ull << (SIGQUIT - 1))), 0u) << "it ignores SIGINT or SIGQUIT";
        EXPECT_TRUE(waitFor([&] { return processGone(static_cast<pid_t>(program)); }, 5))
            << "the program on the display outlived the script";
        EXPECT_TRUE(waitFor([&] { return processGone(static_cast<pid_t>(server)); }, 5))
            << "its Xvfb on :" << display << " is still running";
        EXPECT_EQ(r.result.err.find("Xvfb on"), std::string::npos) << r.result.err;
        // What a failing run left is ended here (the test started both).
        for (long pid : {program, server})
            if (!processGone(static_cast<pid_t>(pid)))
                kill(static_cast<pid_t>(pid), SIGTERM);
    }
}

// The slow checks keep the log of every suite they run in the tree it ran
// from, where a user finds it after the run: each stand-in suite names
// itself in its output, and that output must be in the log the script names.
TEST_F(Scripts, SlowChecksKeepTheirSuitesLogsInTheirTrees)
{
    for (const char* f : {"/build/tests", "/build-test", "/build-test/tests"})
        mkdir((s_checkout + f).c_str(), 0755);
    for (const char* f : {"/shared", "/shared/testdata", "/shared/testdata/swf-trace", "/shared/testdata/swf-image"})
        mkdir((s_root + f).c_str(), 0755);
    struct Case
    {
        const char* script;
        std::vector<std::string> args;
        std::vector<std::pair<std::string, std::string>> suiteAndLog;
    };
    for (const Case& c :
         {Case{"defence_sweep", {"1"}, {{"build/tests/source_ai_tests", "build/defence_sweep/sweep.log"}}},
          Case{"quake3_maps", {}, {{"build-test/tests/engine_quake3_tests", "build-test/quake3_maps/maps.log"}}},
          Case{"play-corpora",
               {},
               {{"build-test/tests/swf_player_tests", "build-test/play-corpora/play.log"},
                {"build-test/tests/swf_trace_tests", "build-test/play-corpora/trace.log"},
                {"build-test/tests/swf_image_tests", "build-test/play-corpora/image.log"}}}}) {
        SCOPED_TRACE(c.script);
        for (const auto& [suite, log] : c.suiteAndLog) {
            std::remove((s_checkout + "/" + log).c_str());
            put(s_checkout + "/" + suite,
                "#!/bin/sh\necho '[==========] 1 test from 1 test suite ran. (1 ms total)'\necho 'ran " + suite + "'\n",
                0755);
        }
        // A display there is: the suites need none, and no Xvfb is started.
        const Run r = run(s_checkout + "/scripts/" + c.script, c.args, folder("in"), {"DISPLAY=:97"}, true);
        expectNoCrash(r);
        EXPECT_EQ(r.result.status, 0) << r.result.err;
        for (const auto& [suite, log] : c.suiteAndLog) {
            EXPECT_NE(toolrun::read_file(s_checkout + "/" + log).find("ran " + suite), std::string::npos)
                << log << " does not hold the output of " << suite;
            std::remove((s_checkout + "/" + suite).c_str());
        }
    }
}

// scripts/test takes ctest's numbers as numbers and gives them on, and
// names the files of its options from where it is started (ctest runs in
// build-test/).
TEST_F(Scripts, TestGivesCtestItsJobsTimeoutAndFilesAsMeant)
{
    mkdir((s_checkout + "/build-test").c_str(), 0755);
    const std::string in = folder("in");
    put(in + "/resources.json", "{}\n");
    put(in + "/tests.txt", "1,2\n");
    const Run r = run(s_checkout + "/scripts/test",
                      {"-j", "3", "--timeout", "2.5", "-O", "log.txt", "--output-junit", "/tmp/junit.xml",
                       "--resource-spec-file", "resources.json", "-I", "tests.txt"},
                      in, {"-u DISPLAY"}, true);
    SCOPED_TRACE(r.line);
    expectNoCrash(r);
    EXPECT_EQ(r.result.status, 0) << r.result.err;
    EXPECT_NE(r.calls.find(" -j 3 --timeout 2.5 -O " + in + "/log.txt --output-junit /tmp/junit.xml " +
                           "--resource-spec-file " + in + "/resources.json -I " + in + "/tests.txt\n"),
              std::string::npos)
        << r.calls;
}

// The data set's picture and intro scripts draw into a work folder of the
// data folder: stopped by a signal or failing, they leave none behind.
TEST_F(Scripts, DataScriptsLeaveNoWorkFolderWhenStoppedOrFailing)
{
    const std::string bin = folder("databin");
    put(bin + "/stopped", "#!/bin/sh\nkill -TERM $PPID\nexit 0\n", 0755);
    put(bin + "/failing", "#!/bin/sh\nexit 1\n", 0755);
    put(bin + "/tables.txt", "team 0 \"Alpha City\" \"alphas\"\n");
    const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    for (const char* convert : {"stopped", "failing"}) {
        for (const char* script : {"intro.sh", "pictures.sh"}) {
            SCOPED_TRACE(std::string(script) + " with a convert that is " + convert);
            const std::string out = folder("dataout");
            const std::string tool = bin + "/" + convert;
            const std::vector<std::string> args =
                std::strcmp(script, "intro.sh") == 0
                    ? std::vector<std::string>{SOURCE + "/data/intro.sh", tool, "/bin/false", font, out + "/intro.m4v"}
                    : std::vector<std::string>{SOURCE + "/data/pictures.sh", tool, font,
                                               bin + "/tables.txt",          out,  "t0"};
            const Run r = run("/bin/sh", args, folder("in"));
            EXPECT_FALSE(r.result.timed_out) << "hung";
            EXPECT_TRUE(r.result.status > 0 || r.result.signal == SIGTERM) << r.result.err;
            EXPECT_EQ(names(out), std::vector<std::string>()) << "left in the data folder";
        }
    }
}

// A relative QBX_COMPARE_DIR is named from where bench-compare starts, as
// QBX_DATA is for run.
TEST_F(Scripts, BenchCompareNamesARelativeCompareFolderFromWhereItStarts)
{
    const std::string checkout = folder("compare");
    shell("cp -a " + shellQuoted(SOURCE + "/scripts") + " " + shellQuoted(checkout));
    mkdir((checkout + "/bench").c_str(), 0755);
    put(checkout + "/bench/x.cpp", "");
    shell("cd " + shellQuoted(checkout) +
          " && git init -q && git add -A && git -c user.name=qbx -c user.email=qbx@localhost commit -qm x");
    const std::string in = folder("compare-in");
    const Run r = run(checkout + "/scripts/bench-compare", {"HEAD", "x"}, in, {"QBX_COMPARE_DIR=commits"}, true);
    SCOPED_TRACE(r.line);
    expectNoCrash(r);
    const std::vector<std::string> commits = names(in + "/commits");
    ASSERT_EQ(commits.size(), 1u) << r.result.err;
    EXPECT_TRUE(exists(in + "/commits/" + commits[0] + "/src/bench/x.cpp"));
    EXPECT_FALSE(exists(checkout + "/commits")) << "named from the checkout's top folder";
}
// Two scripts that build one tree take turns: the second waits for the
// first's build to end, saying which run builds it; a script started by the
// build it would wait for (a step of it) stops with 2 instead of waiting for
// itself. The stand-in cmake marks where each build begins and ends.
TEST_F(Scripts, TwoScriptsBuildOneTreeInTurnAndOneThatWouldWaitForItselfStops)
{
    const std::string bin = folder("tree-bin"), log = s_root + "/tree-builds";
    std::remove(log.c_str());
    put(bin + "/cmake",
        "#!/bin/sh\ncase \"$*\" in *--build*) ;; *) exit 0 ;; esac\necho begin >>" + shellQuoted(log) +
            "\nif [ -n \"$STUB_NESTED\" ]; then\n  STUB_NESTED= " + shellQuoted(s_checkout + "/scripts/defence_sweep") +
            " 1 2>" + shellQuoted(log + ".nested") + "\n  echo \"nested $?\" >>" + shellQuoted(log) +
            "\nfi\nsleep 1\necho end >>" + shellQuoted(log) + "\n",
        0755);
    Extras first, second;
    first.bin = second.bin = bin;
    first.output = "tree-first";
    second.output = "tree-second";
    Run one, two;
    std::thread a([&] { one = run(s_checkout + "/scripts/defence_sweep", {"1"}, folder("tree-a"), {}, true, first); });
    std::thread b([&] { two = run(s_checkout + "/scripts/defence_sweep", {"1"}, folder("tree-b"), {}, true, second); });
    a.join();
    b.join();
    expectNoCrash(one);
    expectNoCrash(two);
    EXPECT_EQ(toolrun::read_file(log), "begin\nend\nbegin\nend\n") << "the builds overlapped";
    const std::string said = one.result.err + two.result.err;
    EXPECT_NE(
        said.find("defence_sweep: build/ is being built by scripts/defence_sweep, started in " + s_root + "/tree-"),
        std::string::npos)
        << said;
    EXPECT_NE(said.find("; waiting for it to end"), std::string::npos) << said;

    std::remove(log.c_str());
    const Run nested =
        run(s_checkout + "/scripts/defence_sweep", {"1"}, folder("tree-c"), {"STUB_NESTED=1"}, true, first);
    expectNoCrash(nested);
    EXPECT_EQ(toolrun::read_file(log), "begin\nnested 2\nend\n") << toolrun::read_file(log + ".nested");
    EXPECT_NE(toolrun::read_file(log + ".nested").find("which started this run: it would wait for itself"),
              std::string::npos)
        << toolrun::read_file(log + ".nested");
}

// scripts/screens makes a missing FOLDER, and takes it away again when the
// run ends before its screens are there (here, a build that fails).
TEST_F(Scripts, ScreensLeavesNoFolderOfItsOwnWhenTheBuildFails)
{
    const std::string in = folder("screens-unbuilt");
    const Run r = run(s_checkout + "/scripts/screens", {"made/deeper"}, in, {"DISPLAY=:stub"}, false);
    SCOPED_TRACE(r.line);
    expectNoCrash(r);
    EXPECT_NE(r.result.status, 0) << r.result.out << r.result.err;
    EXPECT_NE(r.calls.find("cmake"), std::string::npos) << "it did not get to the build:\n" << r.result.err;
    EXPECT_EQ(names(in), std::vector<std::string>()) << "the folders it made are left";
}

// scripts/run without a display: the frames it writes replace only the ones
// an earlier run of it wrote (listed in the data folder's .run-frames); a
// file of a frame's name that it did not write stops it with 2 before the
// game starts, and is left as it is, as is one of a name the run does not
// write.
TEST_F(Scripts, RunReplacesOnlyTheFramesItWrote)
{
    const std::string data = stubDataSet(folder("framesdata"));
    const std::string game = s_checkout + "/build/source/qbx";
    put(game, "#!/bin/sh\nfor n in 000 001; do echo \"frame $n\" > screenshot-$n.png; done\n", 0755);
    const std::vector<std::string> env = {"QBX_DATA=" + data, "-u DISPLAY", "QBX_SCREENSHOTS=2", "QBX_RUN_SECONDS=5"};
    put(data + "/screenshot-001.png", "the user's picture\n");
    put(data + "/screenshot-007.png", "another of the user's\n");
    Run r = run(s_checkout + "/scripts/run", {}, folder("in"), env, true);
    expectNoCrash(r);
    EXPECT_EQ(r.result.status, 2) << r.result.out << r.result.err;
    EXPECT_NE(r.result.err.find("screenshot-001.png is not a frame this script wrote"), std::string::npos)
        << r.result.err;
    EXPECT_EQ(toolrun::read_file(data + "/screenshot-001.png"), "the user's picture\n");
    EXPECT_FALSE(exists(data + "/screenshot-000.png")) << "the game ran";

    std::remove((data + "/screenshot-001.png").c_str());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("run " + std::to_string(round + 1));
        r = run(s_checkout + "/scripts/run", {}, folder("in"), env, true);
        expectNoCrash(r);
        EXPECT_EQ(r.result.status, 0) << r.result.out << r.result.err;
        EXPECT_NE(r.result.out.find("run: 2 frames written as"), std::string::npos) << r.result.out;
        EXPECT_EQ(toolrun::read_file(data + "/screenshot-001.png"), "frame 001\n");
        EXPECT_EQ(toolrun::read_file(data + "/screenshot-007.png"), "another of the user's\n");
        EXPECT_TRUE(exists(data + "/.run-frames"));
    }
    put(game, "#!/bin/sh\nexit 0\n", 0755);
}
} // namespace script_lines
