/*
 * Looks for files that repeat much of the tables description. The description is reduced to its
 * trimmed, non-comment lines, and files below the root's folders go through the same reduction, so
 * indentation and line endings hide no copy. Each file's lines are then looked up in the
 * description's set, and a file that reaches the threshold gives one message.
 */
#include "TableCopies.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unordered_set>

namespace fs = std::filesystem;

namespace qbxlayout
{
namespace
{
const char* const DESCRIPTION = "data/tables/tables.txt";
// A text file; anything larger is no description.
constexpr std::uintmax_t MAX_SIZE = 8u << 20;

std::string trimmedLine(const std::string& line)
{
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

//! The lines of a text file that are neither blank nor a comment; none for a
//! file that holds a NUL byte (no text).
std::vector<std::string> tableLines(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    std::vector<std::string> lines;
    if (text.find('\0') != std::string::npos)
        return lines;
    std::istringstream split(text);
    for (std::string line; std::getline(split, line);) {
        line = trimmedLine(line);
        if (!line.empty() && line[0] != '#')
            lines.push_back(line);
    }
    return lines;
}

// The prefix test takes in "build", "build-test" and any other name starting that way, at whatever
// depth the folder lies.
bool skippedFolder(const fs::path& dir)
{
    const std::string name = dir.filename().string();
    return name.empty() || name[0] == '.' || name.rfind("build", 0) == 0;
}
} // namespace

std::vector<std::string> findTableCopies(const fs::path& root)
{
    std::vector<std::string> out;
    const fs::path description = root / DESCRIPTION;
    const std::vector<std::string> own = tableLines(description);
    if (own.empty())
        return out;
    const std::unordered_set<std::string> lines(own.begin(), own.end());
    std::vector<std::string> files;
    std::error_code ec;
    for (const fs::directory_entry& top : fs::directory_iterator(root, ec)) {
        if (!top.is_directory(ec) || skippedFolder(top.path()))
            continue;
        // increment() sets ec afresh, so the loop condition sees a failed step of the walk and not
        // an error left by a query on an entry.
        for (auto it = fs::recursive_directory_iterator(top.path(), ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_directory(ec) && skippedFolder(it->path())) {
                it.disable_recursion_pending();
                continue;
            }
            // On an error file_size() gives the largest value, which fails the size test.
            // equivalent() compares the files themselves, so a link to the description is no copy.
            if (it->is_regular_file(ec) && it->file_size(ec) <= MAX_SIZE &&
                !fs::equivalent(it->path(), description, ec))
                files.push_back(it->path().string());
        }
    }
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        // Repeats count each time: one description line written 200 times in a file reaches 200.
        std::size_t repeated = 0;
        for (const std::string& line : tableLines(file))
            repeated += lines.count(line);
        if (repeated >= TABLE_COPY_LINES)
            out.push_back(fs::relative(file, root).generic_string() + ": repeats " + std::to_string(repeated) +
                          " lines of " + DESCRIPTION +
                          ": the game's tables have one description, which the suites read; a fixture of their "
                          "own holds only a case it lacks");
    }
    return out;
}

} // namespace qbxlayout
