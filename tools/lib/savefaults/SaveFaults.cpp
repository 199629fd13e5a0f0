#include "SaveFaults.h"

#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>

#include "lib/drivefindings/Findings.h"

namespace savefaults
{
namespace
{
namespace fs = std::filesystem;

//! The plain file name after the action's word, or "" when the action is not
//! that word followed by one.
std::string nameAfter(const char* action, const char* word)
{
    const std::size_t n = std::strlen(word);
    if (std::strncmp(action, word, n) != 0 || action[n] != ' ')
        return "";
    const std::string name = action + n + 1;
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return "";
    return name;
}

bool cutToHalf(const fs::path& path)
{
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size < 8)
        return false;
    fs::resize_file(path, size / 2, ec);
    drivefindings::CutFinding f;
    f.file = path.filename().string();
    f.from = size;
    f.to = size / 2;
    f.done = !ec;
    drivefindings::Note(f);
    return f.done;
}

bool listSaves(const fs::path& folder)
{
    std::error_code ec;
    std::map<std::string, uint64_t> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // An entry whose kind or size cannot be read (a loop of links, one
        // gone meanwhile) is listed as no file: the listing goes on.
        std::error_code entryError;
        const bool regular = it->is_regular_file(entryError);
        const std::uintmax_t size = regular && !entryError ? it->file_size(entryError) : 0;
        files[it->path().filename().string()] = entryError ? 0 : size;
    }
    drivefindings::SavesFinding f;
    f.files.assign(files.begin(), files.end());
    drivefindings::Note(f);
    return !ec;
}
} // namespace

bool ActOnSaveFolder(const std::string& folder, const char* action)
{
    if (std::strcmp(action, "!saves") == 0)
        return listSaves(folder);
    if (const std::string name = nameAfter(action, "!cut"); !name.empty())
        return cutToHalf(fs::path(folder) / name);
    for (const char* word : {"!block", "!unblock"}) {
        const std::string name = nameAfter(action, word);
        if (name.empty())
            continue;
        const fs::path temporary = fs::path(folder) / (name + ".tmp");
        std::error_code ec;
        drivefindings::BlockFinding f;
        f.file = name;
        f.block = word[1] == 'b';
        f.done = (f.block ? fs::create_directory(temporary, ec) : fs::remove(temporary, ec)) && !ec;
        drivefindings::Note(f);
        return f.done;
    }
    return false;
}

} // namespace savefaults
