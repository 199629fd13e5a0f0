#ifndef QBX_TEST_FUNCTION_LENGTH_H_INCLUDED
#define QBX_TEST_FUNCTION_LENGTH_H_INCLUDED

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace qbxlayout
{

//! The most lines a function of the match may take, counted as clang-tidy's
//! readability-function-size counts them (from the line of its body's
//! opening brace to that of its closing one): a rule of the game's end of a
//! play, or a phase of a contact, is one function of its own, which a reader
//! finds by its name.
constexpr std::size_t MATCH_FUNCTION_LINES = 120;

//! The functions longer than most lines that clang-tidy finds in the files of
//! the folder (relative to root) the build tree `build` compiles, and in the
//! folder's headers they include, by file and line; one line each,
//! "file:line: NAME is N lines (at most M)", a lambda's lines counting in the
//! function that holds it. A line naming the fault
//! when the compile commands or clang-tidy cannot be read (the tool's path
//! given).
std::vector<std::string> findLongFunctions(const std::string& clangTidy, const std::filesystem::path& build,
                                           const std::filesystem::path& root, const std::string& folder,
                                           std::size_t most);

} // namespace qbxlayout

#endif
