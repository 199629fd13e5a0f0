// The faults the walks put into a save folder, on folders of their own: a cut
// that cannot be made is noted as failed, the file left as it was; a listing
// goes on over an entry whose kind cannot be read.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "lib/drivefindings/Findings.h"
#include "lib/savefaults/SaveFaults.h"
#include "TestAppFolder.h"

namespace
{
namespace fs = std::filesystem;
using namespace drivefindings;
using savefaults::ActOnSaveFolder;

//! Does the action in the folder and returns whether it was done, with the
//! findings it noted (written to a file of the folder and read back).
bool act(const TestAppFolder& folder, const std::string& action, Findings& found)
{
    std::string error;
    EXPECT_TRUE(OpenFindings(folder.path("findings.txt"), error)) << error;
    const bool done = ActOnSaveFolder(folder.dir(), action.c_str());
    EXPECT_TRUE(CloseFindings(error)) << error;
    EXPECT_TRUE(ReadFindings(folder.path("findings.txt"), found, error)) << error;
    return done;
}

// A save that cannot be cut (the file of a program that runs, which the
// system keeps whole) is noted as a cut that failed, and stays whole; one
// that can is cut to half and noted as cut.
TEST(SaveFaults, ACutIsNotedAsDoneOnlyWhenTheFileWasCut)
{
    TestAppFolder folder;
    ASSERT_TRUE(folder.ok());
    folder.write("SeasonGame.save", std::string(40, 'x'));
    Findings found;
    ASSERT_TRUE(act(folder, "!cut SeasonGame.save", found));
    ASSERT_EQ(found.All<CutFinding>().size(), 1u);
    EXPECT_EQ(LineOf(found.records[0]), "cut SeasonGame.save from 40 to 20 bytes");
    EXPECT_EQ(fs::file_size(folder.path("SeasonGame.save")), 20u);

    const std::string busy = folder.path("Busy.save");
    fs::copy_file("/bin/sleep", busy);
    const pid_t pid = fork();
    if (pid == 0) {
        execl(busy.c_str(), busy.c_str(), "30", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    // Once the program runs from the file, the file is its.
    std::error_code ec;
    for (int i = 0; i < 500 && fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec) != fs::path(busy); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::uintmax_t size = fs::file_size(busy);
    const bool cut = act(folder, "!cut Busy.save", found);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    if (cut)
        GTEST_SKIP() << "this system lets a running program's file be cut";
    const std::vector<CutFinding> cuts = found.All<CutFinding>();
    ASSERT_EQ(cuts.size(), 1u);
    EXPECT_FALSE(cuts[0].done);
    EXPECT_EQ(LineOf(cuts[0]),
              "cut Busy.save from " + std::to_string(size) + " to " + std::to_string(size / 2) + " bytes failed");
    EXPECT_EQ(fs::file_size(busy), size);
}

// The listing names every entry with its size, a folder and a loop of links
// (whose kind cannot be read) with none; a folder that cannot be listed is an
// action not done.
TEST(SaveFaults, TheListingGoesOnOverAnEntryWhoseKindCannotBeRead)
{
    TestAppFolder folder;
    ASSERT_TRUE(folder.ok());
    folder.write("saves/PlayoffGame.save", std::string(12, 'p'));
    fs::create_directory(folder.path("saves/SeasonGame.save.tmp"));
    fs::create_symlink("Loop.save", folder.path("saves/Loop.save"));
    Findings found;
    std::string error;
    ASSERT_TRUE(OpenFindings(folder.path("findings.txt"), error)) << error;
    EXPECT_TRUE(ActOnSaveFolder(folder.path("saves"), "!saves"));
    EXPECT_FALSE(ActOnSaveFolder(folder.path("none"), "!saves"));
    ASSERT_TRUE(CloseFindings(error)) << error;
    ASSERT_TRUE(ReadFindings(folder.path("findings.txt"), found, error)) << error;
    const std::vector<SavesFinding> saves = found.All<SavesFinding>();
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(LineOf(saves[0]), "saves Loop.save:0 PlayoffGame.save:12 SeasonGame.save.tmp:0");
    EXPECT_EQ(LineOf(saves[1]), "saves");
}

} // namespace
