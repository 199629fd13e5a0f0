#ifndef QBXDATA_TABLE_WRITER_H_INCLUDED
#define QBXDATA_TABLE_WRITER_H_INCLUDED

#include <cstdint>
#include <string>
#include <vector>

#include "Description.h"

namespace qbxdata
{

//! The seven table files, in the order in which the game queues them.
extern const char* const TABLE_FILES[7];

//! The bytes of one table file (one of TABLE_FILES) as the description gives
//! it: every table with the count of records described, whatever the game
//! expects. Empty for an unknown name.
std::vector<uint8_t> tableFileBytes(const Tables& tables, const std::string& file);
//! The bytes of a named-constant file.
std::vector<uint8_t> constantFileBytes(const ConstantFile& file);

//! Writes the seven table files and the constant files into the folder, all
//! of them or none.
bool writeTables(const Tables& tables, const std::string& folder, std::string& error);

} // namespace qbxdata

#endif
