#include "GameReads.h"

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "app/program/AppPath.h"
#include "DataFiles.h"
#include "app/FileManager.h"

namespace
{
bool sameFile(const struct stat& a, const std::string& path)
{
    struct stat b;
    return stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

//! A name of the file list, or a resource of "Res.array" (read from g_appPath).
bool readByGame(const std::string& name, const FileManager& resources)
{
    if (DataFiles::listed(name.c_str()))
        return true;
    for (int32_t id = 0; id < resources._GetNumMappings(); ++id)
        if (const char* path = resources._GetDvdName(id); path && name == path)
            return true;
    return false;
}
} // namespace

std::string GameReadsFile(const char* path)
{
    struct stat target;
    if (!path || stat(path, &target) != 0)
        return "";
    if (sameFile(target, "/proc/self/exe"))
        return "the program itself";
    if (!g_appPath[0] && !InitAppPath())
        return "";
    // Every file of the folder is compared, so that a data folder of links
    // (a run's own folder over the built data set) is seen through.
    const std::string folder = g_appPath;
    const FileManager resources(false);
    std::error_code ec;
    namespace fs = std::filesystem;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().string();
        if (file.size() <= folder.size() || !sameFile(target, file))
            continue;
        const std::string relative = file.substr(folder.size());
        if (readByGame(relative, resources))
            return relative + " of the data folder " + folder;
    }
    return "";
}
