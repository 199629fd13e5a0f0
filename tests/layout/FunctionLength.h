#ifndef QBX_TEST_FUNCTION_LENGTH_H_INCLUDED
#define QBX_TEST_FUNCTION_LENGTH_H_INCLUDED

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace qbxlayout
{

//! The most lines a function of the match may take, from the first line of
//! its head to its closing brace: a rule of the game's end of a play, or a
//! phase of a contact, is one function of its own, which a reader finds by
//! its name.
constexpr std::size_t MATCH_FUNCTION_LINES = 120;

//! The functions of the .cpp and .h files of the folder (relative to root)
//! longer than most lines, one line each: "file:first-last: NAME is N lines
//! (at most M)". A function is a brace block at namespace or class scope
//! whose head ends with its parameters' closing parenthesis (and the
//! qualifiers, a trailing return type or the member initialisers after it);
//! a table, a class or a namespace is none, and what a body holds (lambdas,
//! local classes) counts in its lines.
std::vector<std::string> findLongFunctions(const std::filesystem::path& root, const std::string& folder,
                                           std::size_t most);

} // namespace qbxlayout

#endif
