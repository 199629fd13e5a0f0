#include "SaveTarget.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "PlainFile.h"
#include "ReplaceFile.h"
#include "app/FileSystemSDL.h"

namespace SaveTarget
{
namespace
{
std::string SaveFolder()
{
    char folder[FileSystemSDL::PATH_SIZE];
    return FileSystemSDL::getSaveFolder(folder, sizeof folder) ? folder : "";
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The path with every link of its folder resolved; empty when the folder
// does not exist.
std::string Real(const std::string& path, bool wholePath)
{
    const std::string of = wholePath ? path : FolderOf(path);
    char* real = realpath(of.c_str(), nullptr);
    if (!real)
        return "";
    std::string r = real;
    std::free(real);
    if (wholePath)
        return r;
    return (r == "/" ? r : r + "/") + path.substr(path.rfind('/') + 1);
}
} // namespace

bool Resolve(const char* name, std::string& target, std::string& shown, std::string& why)
{
    target = shown = name;
    const std::string folder = SaveFolder();
    struct stat s;
    if (folder.empty() || lstat((folder + name).c_str(), &s) != 0 || !S_ISLNK(s.st_mode))
        return true;
    // Each step only after the one before it succeeded: errno tells why the
    // first that failed did.
    char end[QBX_REPLACE_PATH_SIZE];
    errno = 0;
    const bool ended = QBXReplace_Target((folder + name).c_str(), end, sizeof end) == 0;
    const std::string real = ended ? Real(end, false) : "";
    const std::string from = real.empty() ? "" : Real(folder, true);
    if (from.empty()) {
        why = std::string("its link leads nowhere it can be written (") + std::strerror(errno ? errno : ENOENT) + ")";
        return false;
    }
    // Named from the save folder: up to the root, then down to the file. The
    // folder is resolved first, so that each ".." leaves a real folder.
    std::string up;
    for (std::size_t at = from.find('/', 1); from != "/"; at = from.find('/', at + 1)) {
        up += "../";
        if (at == std::string::npos)
            break;
    }
    target = up + real.substr(1);
    shown = real;
    return true;
}

std::string NotAFile(const std::string& name)
{
    const std::string folder = SaveFolder();
    struct stat s;
    if (!folder.empty() && stat((folder + name).c_str(), &s) == 0 && S_ISDIR(s.st_mode))
        return "it is a folder";
    return "";
}

std::string CannotRead(const std::string& name)
{
    const std::string folder = SaveFolder();
    struct stat s;
    if (folder.empty() || (stat((folder + name).c_str(), &s) != 0 && errno == ENOENT))
        return "";
    char why[QBX_PLAIN_WHY_SIZE];
    return QBXPlain_Why((folder + name).c_str(), why, sizeof why);
}
} // namespace SaveTarget
