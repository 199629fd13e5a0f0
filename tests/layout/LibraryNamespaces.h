#ifndef QBX_TEST_LIBRARY_NAMESPACES_H_INCLUDED
#define QBX_TEST_LIBRARY_NAMESPACES_H_INCLUDED

#include <filesystem>
#include <string>
#include <vector>

namespace qbxlayout
{

//! The namespaces that more than one library of tools/lib declares as its
//! own, one line each with the libraries: a name should tell its library.
//! The engine's and the player's namespaces (vdr and its own, kxswf), which a
//! library opens to name their classes, are none of a library's own.
std::vector<std::string> findSharedLibraryNamespaces(const std::filesystem::path& root);

} // namespace qbxlayout

#endif
