#ifndef QBX_TEST_TABLE_COPIES_H_INCLUDED
#define QBX_TEST_TABLE_COPIES_H_INCLUDED

#include <filesystem>
#include <string>
#include <vector>

namespace qbxlayout
{

//! A file that repeats this many lines of the tables description or more is
//! a second copy of it: far more than a fixture holds for the case it needs
//! (a formation or a roster is some fifty lines), far fewer than a copy.
constexpr std::size_t TABLE_COPY_LINES = 200;

//! The files of the tree (but the build trees, build*/, and the folders whose
//! name starts with a dot) that repeat TABLE_COPY_LINES lines or more of
//! data/tables/tables.txt, counting its lines that are neither blank nor a
//! comment, one line each: the description the game ships is the only one,
//! and the suites, tools and fuzz seeds read it. Empty when the tree has no
//! description.
std::vector<std::string> findTableCopies(const std::filesystem::path& root);

} // namespace qbxlayout

#endif
