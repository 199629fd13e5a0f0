#ifndef QBX_TEST_UNREAD_FLAGS_H_INCLUDED
#define QBX_TEST_UNREAD_FLAGS_H_INCLUDED

#include <filesystem>
#include <string>
#include <vector>

namespace qbxlayout
{

//! The match manager's flags (the members of class GameplayManager of type
//! bool, or an array of bool) that no code of the game reads, as clang-query
//! reads the files of source/ that the build tree `build` compiles: a read is
//! an expression naming the manager's member whose value is used, whatever
//! names the object it goes through; the left side of an assignment (of an
//! element too, "m_flag[i] = ...", or a compound one, "m_flag |= ...") only
//! stores, and a constructor's "m_flag(...)" or a declaration names none. One
//! line each, "m_flag (FILE): no code of the game reads it; drop it, or give
//! it its reader"; a line naming the fault when the compile commands or
//! clang-query (the tool's path given) cannot be read. A flag nothing reads
//! restates the code that sets it and tells a reader of a behaviour that is
//! not there.
std::vector<std::string> findUnreadFlags(const std::string& clangQuery, const std::filesystem::path& build,
                                         const std::filesystem::path& root);

} // namespace qbxlayout

#endif
