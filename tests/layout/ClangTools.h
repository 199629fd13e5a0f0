#ifndef QBX_TEST_CLANG_TOOLS_H_INCLUDED
#define QBX_TEST_CLANG_TOOLS_H_INCLUDED

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace qbxlayout
{

//! The files a build tree compiles (its compile_commands.json, in `build`)
//! that lie in the folder (relative to root), sorted and once each: a file of
//! the folder, or a unity source of the build that includes one. False, with
//! the reason, when the commands cannot be read or name no such file.
bool compiledFiles(const std::filesystem::path& build, const std::filesystem::path& root, const std::string& folder,
                   std::vector<std::string>& files, std::string& error);

//! Runs a clang tool (clang-tidy, clang-query) over the files with the build
//! tree's compile commands, the arguments before the files, batchSize files
//! a run (clang-query holds every file of its run in memory at once), two
//! runs at a time: what they printed on standard output, in the files'
//! order. False, with the reason, when the tool is missing, fails, or the
//! compiler could not read a file (its first error line).
bool runClangTool(const std::string& tool, const std::filesystem::path& build, const std::vector<std::string>& args,
                  const std::vector<std::string>& files, std::string& out, std::string& error,
                  std::size_t batchSize = 16);

//! The file's bytes ("" when it cannot be read).
std::string wholeFile(const std::filesystem::path& file);

//! The path relative to root, as the rules name a file ("source/match/X.cpp").
std::string relativeName(const std::filesystem::path& root, const std::string& path);

} // namespace qbxlayout

#endif
