/*
 * Carries out text actions on the save folder: listing its files, truncating one, or occupying a
 * file's ".tmp" name with a directory and freeing it again. ActOnSaveFolder tries the action words
 * in turn through savePathAfter, whose empty result means no match, so an unknown action and a
 * failed one both return false.
 */
#include "SaveFaults.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "DriveEvents.h"

namespace
{
namespace fs = std::filesystem;

//! The file of the save folder named after the action's word, or "" when
//! the action is not that word followed by a plain file name.
std::string savePathAfter(const char* action, const char* word)
{
    const std::size_t n = std::strlen(word);
    if (std::strncmp(action, word, n) != 0 || action[n] != ' ')
        return "";
    const std::string name = action + n + 1;
    // A name with a slash, or a dot name, would lead to something other than an entry directly in
    // the folder.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return "";
    return SaveFilePath(name.c_str());
}

bool cutToHalf(const std::string& path)
{
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    // Halving rounds down, so 9 bytes become 4; a file under 8 bytes is left as it is.
    if (ec || size < 8)
        return false;
    fs::resize_file(path, size / 2, ec);
    std::printf("qbxdrive: cut %s from %ju to %ju bytes\n", fs::path(path).filename().c_str(), size, size / 2);
    return !ec;
}

bool printSaves()
{
    const std::string folder = SaveFilePath("");
    std::error_code ec;
    // The set sorts the entries, as directory iteration comes in no fixed order.
    std::set<std::string> names;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code sizeError;
        const std::uintmax_t size = it->is_regular_file() ? it->file_size(sizeError) : 0;
        names.insert(it->path().filename().string() + ":" + std::to_string(sizeError ? 0 : size));
    }
    std::string line = "qbxdrive: saves";
    for (const std::string& n : names)
        line += " " + n;
    std::printf("%s\n", line.c_str());
    return !ec;
}
} // namespace

bool ActOnSaveFolder(const char* action)
{
    if (std::strcmp(action, "!saves") == 0)
        return printSaves();
    if (const std::string path = savePathAfter(action, "!cut"); !path.empty())
        return cutToHalf(path);
    for (const char* word : {"!block", "!unblock"}) {
        const std::string path = savePathAfter(action, word);
        if (path.empty())
            continue;
        std::error_code ec;
        // Both calls return false without an error when there is nothing to do (directory already
        // there, or nothing to remove), which counts as failed.
        const bool done = word[1] == 'b' ? fs::create_directory(path + ".tmp", ec) : fs::remove(path + ".tmp", ec);
        std::printf("qbxdrive: %s %s%s\n", word + 1, fs::path(path).filename().c_str(), done && !ec ? "" : " failed");
        return done && !ec;
    }
    return false;
}
