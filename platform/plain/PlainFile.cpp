/*
 * Opens a path for reading only after its type has been checked twice, by name before the open and
 * by descriptor after it, and turns a failure into errno plus a short text. The stream version
 * wraps the descriptor that QBXPlain_Open returns, while QBXPlain_Why makes its checks without
 * opening. One process-wide list, guarded by a mutex, holds the files read while recording is on.
 * It must be switched on before the reads that QBXPlain_WasRead is to find.
 */
#include "PlainFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace
{
// Does nothing for a null or zero-sized buffer, so callers may pass the caller's buffer on
// unchecked; longer text is cut and still terminated.
void copyInto(const char* text, char* buffer, std::size_t size)
{
    if (buffer && size > 0)
        std::snprintf(buffer, size, "%s", text);
}

// Sets errno last, because formatting the reason may change it, and returns -1 so that a caller
// can return the result directly.
int refuse(int error, const char* reason, char* why, std::size_t size)
{
    copyInto(reason, why, size);
    errno = error;
    return -1;
}

struct ReadFile
{
    dev_t device;
    ino_t node;
    std::string name;
};

struct Record
{
    std::mutex lock;
    std::vector<ReadFile> files;
};

Record& record()
{
    static Record r;
    return r;
}

std::atomic<bool> s_recording{false};

// A file met again under another name keeps its first name, since device and node decide what
// counts as the same file.
void keep(const struct stat& s, const char* name)
{
    Record& r = record();
    const std::lock_guard<std::mutex> held(r.lock);
    for (const ReadFile& f : r.files)
        if (f.device == s.st_dev && f.node == s.st_ino)
            return;
    r.files.push_back({s.st_dev, s.st_ino, name});
}
} // namespace

extern "C" {

const char* QBXPlain_Kind(unsigned int mode)
{
    if (S_ISREG(mode))
        return nullptr;
    if (S_ISDIR(mode))
        return "it is a folder";
    if (S_ISFIFO(mode))
        return "it is a pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device, not a file";
    if (S_ISSOCK(mode))
        return "it is a socket, not a file";
    return "it is no file";
}

int QBXPlain_Open(const char* path, char* why, size_t size)
{
    if (!path || !*path)
        return refuse(ENOENT, "no file named", why, size);
    // Looked at before the open, which a pipe would hold until a writer came
    // (and a device's may do things of its own).
    struct stat s;
    if (stat(path, &s) != 0) {
        const int error = errno;
        return refuse(error, std::strerror(error), why, size);
    }
    if (const char* kind = QBXPlain_Kind(s.st_mode))
        return refuse(S_ISDIR(s.st_mode) ? EISDIR : EINVAL, kind, why, size);
    // Opened without waiting all the same, and looked at again: another node
    // may have taken the name meanwhile.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return refuse(error, std::strerror(error), why, size);
    }
    // O_NONBLOCK was only for the open itself; the other flags are read first so that just this
    // one bit is cleared.
    const int flags = fcntl(fd, F_GETFL);
    if (fstat(fd, &s) != 0 || flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        close(fd);
        return refuse(error, std::strerror(error), why, size);
    }
    if (const char* kind = QBXPlain_Kind(s.st_mode)) {
        close(fd);
        return refuse(S_ISDIR(s.st_mode) ? EISDIR : EINVAL, kind, why, size);
    }
    // The device and node come from fstat on the open descriptor, so the entry is the file really
    // opened even if its name has moved since.
    if (s_recording.load())
        keep(s, path);
    copyInto("", why, size);
    return fd;
}

FILE* QBXPlain_OpenStream(const char* path, char* why, size_t size)
{
    const int fd = QBXPlain_Open(path, why, size);
    if (fd < 0)
        return nullptr;
    // From here the stream owns the descriptor and fclose closes it; only when fdopen fails must
    // it be closed by hand.
    FILE* f = fdopen(fd, "rb");
    if (!f) {
        const int error = errno;
        close(fd);
        refuse(error, std::strerror(error), why, size);
    }
    return f;
}

const char* QBXPlain_Why(const char* path, char* why, size_t size)
{
    copyInto("", why, size);
    if (!path || !*path) {
        copyInto("no file named", why, size);
        return why;
    }
    struct stat s;
    if (stat(path, &s) != 0)
        copyInto(std::strerror(errno), why, size);
    else if (const char* kind = QBXPlain_Kind(s.st_mode))
        copyInto(kind, why, size);
    else if (access(path, R_OK) != 0)
        copyInto(std::strerror(errno), why, size);
    return why;
}

void QBXPlain_Record(int on)
{
    s_recording.store(on != 0);
}

void QBXPlain_Note(const char* path, const char* as)
{
    struct stat s;
    if (s_recording.load() && path && *path && stat(path, &s) == 0)
        keep(s, as ? as : path);
}

// A file read as a.dat and asked for through a link b.dat gives 1 with "a.dat" in read. A path
// that names nothing now gives 0 and leaves read untouched.
int QBXPlain_WasRead(const char* path, char* read, size_t size)
{
    struct stat s;
    if (!path || !*path || stat(path, &s) != 0)
        return 0;
    Record& r = record();
    const std::lock_guard<std::mutex> held(r.lock);
    for (const ReadFile& f : r.files)
        if (f.device == s.st_dev && f.node == s.st_ino) {
            copyInto(f.name.c_str(), read, size);
            return 1;
        }
    return 0;
}

} // extern "C"
