#ifndef QBX_TEST_OUTPUT_JUDGES_H_INCLUDED
#define QBX_TEST_OUTPUT_JUDGES_H_INCLUDED

#include <filesystem>
#include <string>
#include <vector>

namespace qbxlayout
{

//! The helpers of the game-process tests (tests/source/shell/GameProcess.h)
//! through which alone a test reads a scripted run's output: the exceptions
//! docs/scripted-play.md names, each there by its name.
extern const std::vector<std::string> OUTPUT_READERS;

//! The judges of scripted runs that read a run's output elsewhere, as
//! clang-query reads the suites of tests/ that the build tree `build`
//! compiles (those whose files include GameProcess.h): a read of
//! gameprocess::Outcome's out or err outside the functions of OUTPUT_READERS,
//! in a file that sets a folder up for qbxdrive (calls
//! gameprocess::setUpDriveFolder) or in a header. One line each,
//! "FILE:LINE: ..."; one for each reader the page (relative to root) does not
//! name; a line naming the fault when the compile commands or clang-query
//! (the tool's path given) cannot be read.
std::vector<std::string> findOutputJudges(const std::string& clangQuery, const std::filesystem::path& build,
                                          const std::filesystem::path& root, const std::string& page);

} // namespace qbxlayout

#endif
