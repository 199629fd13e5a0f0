#ifndef QBX_TEST_UNREAD_FLAGS_H_INCLUDED
#define QBX_TEST_UNREAD_FLAGS_H_INCLUDED

#include <filesystem>
#include <string>
#include <vector>

namespace qbxlayout
{

//! The match manager's flags (the bool members of
//! source/match/GameplayManager.h) that no code of the game (source/) reads:
//! outside its declaration every mention of such a flag only stores a value
//! in it ("m_flag = ..."), or there is none. A flag nothing reads restates
//! the code that sets it and tells a reader of a behaviour that is not there.
std::vector<std::string> findUnreadFlags(const std::filesystem::path& root);

} // namespace qbxlayout

#endif
