#ifndef QBX_TEST_UNREAD_FLAGS_H_INCLUDED
#define QBX_TEST_UNREAD_FLAGS_H_INCLUDED

#include <filesystem>
#include <string>
#include <vector>

namespace qbxlayout
{

//! The match manager's flags (the bool members of
//! source/match/GameplayManager.h, every one a declaration statement names)
//! that no code of the game (source/) reads. A mention reads a flag only
//! where it is the manager's member: through a name the game gives the
//! manager (one declared as a pointer or reference to it, or its
//! GetInstance()), or unqualified or through "this" in the manager's own
//! files (its header and the files that define its members); and only when
//! it is no comment, no declaration, no constructor's "m_flag(...)" and no
//! plain store ("m_flag = ..."). A flag nothing reads restates the code that
//! sets it and tells a reader of a behaviour that is not there.
std::vector<std::string> findUnreadFlags(const std::filesystem::path& root);

} // namespace qbxlayout

#endif
