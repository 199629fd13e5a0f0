#ifndef QBX_MATCH_TABLES_H_INCLUDED
#define QBX_MATCH_TABLES_H_INCLUDED

#include <string>
#include <vector>

//! The project's design-data tables for headless matches, tests and
//! benchmarks: the committed description is written into table files in a
//! temporary folder and read into the static arrays through the game's own
//! table loader, deferred files included.
namespace MatchTables
{
//! Loads the tables once per process; later calls answer the first result.
bool LoadProject(std::string& error);
//! Loads the tables of another description into the arrays (replacing them).
bool LoadDescription(const std::string& path, std::string& error);
//! The files of the source tree a headless match is built to read: the
//! tables' description and the clip table.
std::vector<std::string> ProjectFiles();
} // namespace MatchTables

#endif
