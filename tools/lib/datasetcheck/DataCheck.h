#ifndef DATACHECK_DATA_CHECK_H_INCLUDED
#define DATACHECK_DATA_CHECK_H_INCLUDED

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace datacheck
{
struct Report
{
    //! One line per missing or unreadable file: the name, the reason, the
    //! pattern and the code site that asks for it.
    std::vector<std::string> faults;
    //! Names of entries left open (not produced yet), one line each.
    std::vector<std::string> open;
    int checked = 0;
};

//! Checks every file of the game's list in `folder` (ending in '/'); entries
//! whose pattern is in `openPatterns` are listed as open and not required.
Report checkFolder(const std::string& folder, const std::set<std::string>& openPatterns);

//! Why a text template of the menus is refused, or empty: a line longer than
//! 127 bytes, or a directive other than one "%s" in a line.
std::string checkTemplate(const std::vector<uint8_t>& bytes);

//! The patterns of an open list: one per line, '#' starts a comment.
bool readOpenList(const std::string& file, std::set<std::string>& patterns, std::string& error);
} // namespace datacheck

#endif
