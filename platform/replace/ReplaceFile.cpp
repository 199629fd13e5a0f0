/*
 * Replaces a file by way of a temporary neighbour. QBXReplace_Begin resolves and checks the target
 * and creates the neighbour, the caller writes and closes the descriptor, and then either
 * QBXReplace_Commit or QBXReplace_Abandon ends the job. The QBXReplace_File carries both paths
 * between these calls, and an empty temporary path means there is nothing to commit or remove.
 */
#include "ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// Gives a folder that can be opened as it stands: "save.dat" gives ".", "/save.dat" gives "/" and
// "a/save.dat" gives "a".
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

//! The link chain's end as QBXReplace_Target describes it; empty, with errno
//! set, when there is none.
std::string linkEnd(const std::string& path)
{
    // realpath succeeds only when everything on the path exists; the loop below follows links by
    // hand for a chain whose last file is still to be made.
    if (char* real = realpath(path.c_str(), nullptr)) {
        std::string r = real;
        std::free(real);
        return r;
    }
    std::string at = path;
    // As many links as the system itself follows in one name.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat s;
        // ENOENT means this is the name a new file would get; any other error gives an empty
        // string with lstat's errno left in place.
        if (lstat(at.c_str(), &s) != 0)
            return errno == ENOENT ? at : std::string();
        if (!S_ISLNK(s.st_mode))
            return at;
        // One byte more than the link's reported length, because readlink cuts silently: a
        // completely filled buffer shows that the link was longer. Links that report a length of 0
        // get 4096.
        std::string to(static_cast<std::size_t>(s.st_size > 0 ? s.st_size : 4096) + 1, '\0');
        const ssize_t n = readlink(at.c_str(), &to[0], to.size());
        if (n < 0 || static_cast<std::size_t>(n) >= to.size()) {
            errno = n < 0 ? errno : ENAMETOOLONG;
            return std::string();
        }
        to.resize(static_cast<std::size_t>(n));
        // A relative link counts from the folder the link is in: /data/cur leading to v2/save
        // becomes /data/v2/save.
        at = to[0] == '/' ? to : folderOf(at) + "/" + to;
    }
    errno = ELOOP;
    return std::string();
}

//! Copies text into the buffer of size bytes, cut to fit; false when it did
//! not fit.
bool copyInto(const std::string& text, char* buffer, std::size_t size)
{
    if (!buffer || size == 0)
        return false;
    std::snprintf(buffer, size, "%s", text.c_str());
    return text.size() < size;
}

int failWith(int error, const std::string& reason, char* why, std::size_t size)
{
    copyInto(reason, why, size);
    errno = error;
    return -1;
}
} // namespace

extern "C" {

int QBXReplace_Target(const char* path, char* target, size_t size)
{
    if (!path || !*path) {
        errno = ENOENT;
        return -1;
    }
    const std::string end = linkEnd(path);
    if (end.empty())
        return -1;
    if (!copyInto(end, target, size)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    return 0;
}

int QBXReplace_Begin(const char* path, QBXReplace_File* file, char* why, size_t size)
{
    if (!file)
        return failWith(EINVAL, std::strerror(EINVAL), why, size);
    // Both paths are emptied before anything can fail, so QBXReplace_Abandon after a failed begin
    // finds nothing to remove.
    file->target[0] = 0;
    file->temporary[0] = 0;
    if (QBXReplace_Target(path, file->target, sizeof file->target) != 0)
        return failWith(errno, std::strerror(errno), why, size);
    struct stat old;
    const bool exists = stat(file->target, &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return failWith(EISDIR, "it is a folder", why, size);
    if (exists && !S_ISREG(old.st_mode))
        return failWith(EINVAL, "it is no regular file", why, size);
    const std::string folder = folderOf(file->target);
    struct stat f;
    if (stat(folder.c_str(), &f) != 0 || !S_ISDIR(f.st_mode))
        return failWith(ENOENT, "no folder " + folder, why, size);
    // The temporary file shares the target's folder so that the rename stays within one file
    // system. mkstemp overwrites the X's in place, leaving the real name in file->temporary.
    const std::string pattern = std::string(file->target) + ".tmp-XXXXXX";
    if (!copyInto(pattern, file->temporary, sizeof file->temporary)) {
        // A cut pattern must not stay here, or a later QBXReplace_Abandon would unlink whatever
        // bears that cut name.
        file->temporary[0] = 0;
        return failWith(ENAMETOOLONG, std::strerror(ENAMETOOLONG), why, size);
    }
    const int fd = mkstemp(file->temporary);
    if (fd < 0) {
        const int error = errno;
        file->temporary[0] = 0;
        return failWith(error, std::strerror(error), why, size);
    }
    // mkstemp makes the file for its owner alone.
    const mode_t mode = exists ? old.st_mode & 07777 : 0666 & ~QBXReplace_Umask();
    if (fchmod(fd, mode) != 0) {
        const int error = errno;
        close(fd);
        QBXReplace_Abandon(file);
        return failWith(error, std::strerror(error), why, size);
    }
    return fd;
}

int QBXReplace_Commit(QBXReplace_File* file)
{
    if (!file || !file->temporary[0]) {
        errno = EINVAL;
        return -1;
    }
    if (std::rename(file->temporary, file->target) != 0) {
        // Saved because the unlink in QBXReplace_Abandon may overwrite the rename's errno.
        const int error = errno;
        QBXReplace_Abandon(file);
        errno = error;
        return -1;
    }
    // The temporary name is gone after the rename; emptying it makes a later abandon do nothing
    // and a second commit fail with EINVAL.
    file->temporary[0] = 0;
    return 0;
}

void QBXReplace_Abandon(QBXReplace_File* file)
{
    if (!file || !file->temporary[0])
        return;
    unlink(file->temporary);
    file->temporary[0] = 0;
}

mode_t QBXReplace_Umask(void)
{
    // Linux gives the mask in the process's status ("Umask:\t0022").
    mode_t mask = 077;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            if (std::strncmp(line, "Umask:", 6) != 0)
                continue;
            char* end = nullptr;
            const unsigned long value = std::strtoul(line + 6, &end, 8);
            if (end != line + 6 && value <= 0777)
                mask = static_cast<mode_t>(value);
            break;
        }
        std::fclose(status);
    }
    return mask;
}

} // extern "C"
