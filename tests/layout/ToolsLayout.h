#ifndef QBX_TEST_TOOLS_LAYOUT_H_INCLUDED
#define QBX_TEST_TOOLS_LAYOUT_H_INCLUDED

#include <filesystem>
#include <string>
#include <vector>

namespace qbxlayout
{

//! What tools/ holds, from the CMakeLists.txt of each folder:
//! - every folder of tools/ but lib/ builds one program named after it (an
//!   add_executable of that name, or a target whose OUTPUT_NAME it is);
//! - every folder of tools/lib/ builds no program and makes a target named
//!   after it (the library, or a fixture script's target);
//! - a library that a program's folder makes (an add_library of any of its
//!   build files) is that program's alone: no build file outside its folder
//!   links it (a target_link_libraries, or a LINK_LIBRARIES property set, of
//!   tests/, fuzz/, bench/ or tools/). What anything else links lives in
//!   tools/lib/.
//! Returns one line per fault; empty when the tree keeps them.
std::vector<std::string> checkToolsLayout(const std::filesystem::path& root);

} // namespace qbxlayout

#endif
