#include "SaveTarget.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "app/FileSystemSDL.h"

namespace SaveTarget
{
namespace
{
// As many links as the system itself follows in one name.
constexpr int MAX_LINKS = 40;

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

// Where the chain of links that starts at path ends: a file, or a name not
// there yet. Empty, with errno set, for a loop or a link that cannot be read.
std::string LinkEnd(std::string at)
{
    for (int hops = 0; hops <= MAX_LINKS; ++hops) {
        struct stat s;
        if (lstat(at.c_str(), &s) != 0)
            return errno == ENOENT ? at : "";
        if (!S_ISLNK(s.st_mode))
            return at;
        char to[PATH_MAX];
        const ssize_t n = readlink(at.c_str(), to, sizeof to);
        if (n < 0)
            return "";
        if (static_cast<std::size_t>(n) >= sizeof to) {
            errno = ENAMETOOLONG;
            return "";
        }
        const std::string next(to, static_cast<std::size_t>(n));
        at = next[0] == '/' ? next : FolderOf(at) + "/" + next;
    }
    errno = ELOOP;
    return "";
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
    const std::string end = LinkEnd(folder + name);
    const std::string real = end.empty() ? "" : Real(end, false);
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
} // namespace SaveTarget
