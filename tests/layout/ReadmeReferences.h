#ifndef QBX_TEST_README_REFERENCES_H_INCLUDED
#define QBX_TEST_README_REFERENCES_H_INCLUDED

#include <filesystem>
#include <string>
#include <vector>

namespace qbxlayout
{

//! What README.md and the pages of docs/ name against what the tree holds,
//! both ways where the tree has a list of its own:
//! - every `scripts/NAME` exists, and every file of scripts/ is named (the
//!   scripts and the helpers they source or read);
//! - every `build/tools/DIR/PROGRAM` is a program that tools/DIR builds, and
//!   every folder of tools/ and of tools/lib/ is named by its whole name;
//! - every `build/bench/NAME` is a program of bench/;
//! - every `NAME_tests` and `build-test/tests/NAME` is the suite of a folder of
//!   tests/ (data/ and support/ make none);
//! - every top-level folder and every folder of tests/ is named;
//! - every QBX_ and QBXDRIVE_ variable is used somewhere in the tree outside
//!   this check's own files, and every one the program, its tools and
//!   stand-ins read (a string literal of that name) or a script reads
//!   ($NAME, ${NAME}, ${NAME:-...}, or a string literal) is named; what the
//!   suites, benchmarks and fuzz targets read is not asked for;
//! - every path below a folder of the tree exists, in backticks or not (a `*`
//!   stands for the rest of a file name).
//! Returns one line per fault; empty when they agree.
std::vector<std::string> checkReadmeReferences(const std::filesystem::path& root);

} // namespace qbxlayout

#endif
