/*
 * Opens files, resources and saves as stream handles over stdio. Files and resources lie under
 * g_appPath, saves under the folder getSaveFolder picks from the environment; both ways meet in
 * _createHandle, which accepts plain files only. A handle owns its stdio stream and closes it when
 * closeFile deletes it. The existence checks of FileSystemBase open and close the file, so one
 * that cannot be opened counts as missing.
 */
#include "FileSystemSDL.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include "app/program/AppPath.h"
#include "app/program/Memory.h"
#include "PlainFile.h"

namespace
{
// Makes every folder of the path that is missing; false when one cannot be made.
bool makeFolders(const char* folder)
{
    char path[FileSystemSDL::PATH_SIZE];
    if (!vdr::io::joinPath(folder, "", path, sizeof(path)))
        return false;
    // Each '/' is cut to a terminator for a moment to make the folder before it: "/a/b/" makes
    // "/a", then "/a/b". Starting at the second character keeps a leading '/' from giving an empty
    // path. A last part without a '/' after it would not be made; getSaveFolder ends its result
    // with one.
    for (char* c = path + 1; *c; ++c) {
        if (*c != '/')
            continue;
        *c = 0;
        const bool made = mkdir(path, 0700) == 0 || errno == EEXIST;
        *c = '/';
        if (!made)
            return false;
    }
    return true;
}

// out = the save folder followed by the name.
bool savePath(const char* name, char* out, std::size_t outSize)
{
    char folder[FileSystemSDL::PATH_SIZE];
    return name && FileSystemSDL::getSaveFolder(folder, sizeof(folder)) &&
           vdr::io::joinPath(folder, name, out, outSize);
}
} // namespace

void IFileStream::skip(uint64_t count)
{
    // Moves ahead without reading; the result of seek is not passed on.
    seek(tell() + count);
}

bool FileSystemBase::doesFileExists(const char* name)
{
    IFileStream* f = openFile(name);
    const bool found = f != nullptr;
    closeFile(f);
    return found;
}

bool FileSystemBase::doesResourceExists(const char* name)
{
    IFileStream* f = openResource(name);
    const bool found = f != nullptr;
    closeFile(f);
    return found;
}

bool FileSystemBase::renameSavefile(const char*, const char*) const
{
    return false;
}

bool FileSystemBase::doesSavefileExists(const char* name)
{
    // Must ask for reading: opening to write would create the file or empty the one being looked
    // for.
    IFileStream* f = openSavefile(name, false);
    const bool found = f != nullptr;
    closeFile(f);
    return found;
}

// ---------------------------------------------------------------------------

FileSystemSDL::_FileHandle::_FileHandle(std::FILE* file, bool readable, bool writable)
    : m_file(file), m_readable(readable), m_writable(writable)
{}

FileSystemSDL::_FileHandle::~_FileHandle()
{
    if (m_file)
        std::fclose(m_file);
}

// Moves to the end and back, so the caller's position holds although the method is const. A
// failure gives 0, the same as an empty file.
uint64_t FileSystemSDL::_FileHandle::size() const
{
    const off_t here = ftello(m_file);
    if (here < 0 || fseeko(m_file, 0, SEEK_END) != 0)
        return 0;
    const off_t end = ftello(m_file);
    fseeko(m_file, here, SEEK_SET);
    return end < 0 ? 0 : static_cast<uint64_t>(end);
}

uint64_t FileSystemSDL::_FileHandle::peek(unsigned char* dst, uint64_t count) const
{
    if (!m_readable || count == 0)
        return 0;
    const std::size_t n = std::fread(dst, 1, count, m_file);
    // Goes back by what was read, not by what was asked: with 3 bytes left and count 8, n is 3 and
    // the position moves back 3.
    if (n > 0)
        fseeko(m_file, -static_cast<off_t>(n), SEEK_CUR);
    return n;
}

uint64_t FileSystemSDL::_FileHandle::read(unsigned char* dst, uint64_t count)
{
    if (!m_readable || count == 0)
        return 0;
    return std::fread(dst, 1, count, m_file);
}

uint64_t FileSystemSDL::_FileHandle::write(const unsigned char* src, uint64_t count)
{
    if (!m_writable || count == 0)
        return 0;
    return std::fwrite(src, 1, count, m_file);
}

int FileSystemSDL::_FileHandle::seek(uint64_t position)
{
    // A larger value would turn negative as an off_t.
    if (position > static_cast<uint64_t>(INT64_MAX))
        return -1;
    return fseeko(m_file, static_cast<off_t>(position), SEEK_SET);
}

uint64_t FileSystemSDL::_FileHandle::tell() const
{
    return static_cast<uint64_t>(ftello(m_file));
}

bool FileSystemSDL::_FileHandle::sync()
{
    // The order matters: fflush hands the stdio buffer to the system, and fsync then pushes the
    // system's data to the device. fsync alone would miss bytes still in the buffer.
    return std::fflush(m_file) == 0 && fsync(fileno(m_file)) == 0;
}

// ---------------------------------------------------------------------------

FileSystemSDL::FileSystemSDL()
{
    _getPaths();
}

FileSystemSDL::~FileSystemSDL() {}

// These folders are just what the getters return; the opens below go by g_appPath and
// getSaveFolder instead.
void FileSystemSDL::_getPaths()
{
    for (char* folder : {m_rootPath, m_secondPath, m_resourcesPath, m_savePath}) {
        std::memset(folder, 0, FOLDER_SIZE);
        std::strcpy(folder, ".\\");
    }
}

const char* FileSystemSDL::getRootPath() const
{
    return m_rootPath;
}

const char* FileSystemSDL::getResourcesPath() const
{
    return m_resourcesPath;
}

// Takes the pointer by reference and nulls it, so closing the same variable twice does nothing the
// second time.
void FileSystemSDL::closeFile(IFileStream*& stream)
{
    if (!stream)
        return;
    delete stream;
    stream = nullptr;
}

IFileStream* FileSystemSDL::_createHandle(const char* folder, const char* name, bool write)
{
    char path[PATH_SIZE];
    if (!folder || !name || !vdr::io::joinPath(folder, name, path, sizeof(path)))
        return nullptr;
    // Kept only when it is a plain file, opened without waiting: a folder
    // opens for reading and would read as a file of any size, and a pipe would
    // hold the open until another program came to its other end.
    std::FILE* f = nullptr;
    if (!write) {
        f = QBXPlain_OpenStream(path, nullptr, 0);
        if (!f)
            return nullptr;
    } else {
        // An existing file loses its content right here, even if a later step fails and no handle
        // comes back.
        const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd < 0)
            return nullptr;
        struct stat s;
        // O_NONBLOCK was wanted for the open alone and is taken off again, with the other flags
        // kept.
        const int flags = fcntl(fd, F_GETFL);
        // fdopen comes last because it takes over the descriptor. When any step fails, fd is still
        // owned here and close is right; from then on fclose closes both.
        if (fstat(fd, &s) != 0 || !S_ISREG(s.st_mode) || flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
            !(f = fdopen(fd, "wb"))) {
            close(fd);
            return nullptr;
        }
    }
    void* mem = GameAlloc(sizeof(_FileHandle));
    if (!mem) {
        std::fclose(f);
        return nullptr;
    }
    // A stream opened for writing reports both readable and writable.
    return new (mem) _FileHandle(f, true, write);
}

IFileStream* FileSystemSDL::_createHandle(const wchar_t*, const wchar_t*, bool)
{
    return nullptr;
}

IFileStream* FileSystemSDL::openFile(const char* name)
{
    return _createHandle(g_appPath, name, false);
}

IFileStream* FileSystemSDL::openResource(const char* name)
{
    return _createHandle(g_appPath, name, false);
}

// The first variable that is set and not empty decides, and g_appPath serves when none is. HOME
// "/home/u" alone gives "/home/u/.local/share/qbx/"; XDG_DATA_HOME "/d" goes before it and gives
// "/d/qbx/".
bool FileSystemSDL::getSaveFolder(char* out, std::size_t outSize)
{
    const char* own = std::getenv("QBX_SAVE_DIR");
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const char* base = g_appPath;
    const char* tail = "";
    if (own && *own) {
        base = own;
    } else if (data && *data) {
        base = data;
        tail = "/qbx";
    } else if (home && *home) {
        base = home;
        tail = "/.local/share/qbx";
    }
    const std::size_t len = std::strlen(base);
    // The result ends in '/' in each case: "/s" and "/s/" from QBX_SAVE_DIR both give "/s/", and a
    // tail gets its own.
    const bool slash = len > 0 && base[len - 1] == '/' && !*tail;
    const int n = std::snprintf(out, outSize, "%s%s%s", base, tail, slash ? "" : "/");
    if (n < 0 || static_cast<std::size_t>(n) >= outSize) {
        // Emptied so that a cut path cannot be taken for a folder.
        out[0] = 0;
        return false;
    }
    return true;
}

IFileStream* FileSystemSDL::openSavefile(const char* name, bool write)
{
    char folder[PATH_SIZE];
    // Folders are made only for writing; looking for a save leaves the disk as it was.
    if (!getSaveFolder(folder, sizeof(folder)) || (write && !makeFolders(folder)))
        return nullptr;
    return _createHandle(folder, name, write);
}

IFileStream* FileSystemSDL::openFile(const wchar_t*)
{
    return nullptr;
}

IFileStream* FileSystemSDL::openResource(const wchar_t*)
{
    return nullptr;
}

IFileStream* FileSystemSDL::openSavefile(const wchar_t*, bool)
{
    return nullptr;
}

bool FileSystemSDL::deleteSavefile(const char* name) const
{
    char path[PATH_SIZE];
    return savePath(name, path, sizeof(path)) && unlink(path) == 0;
}

bool FileSystemSDL::renameSavefile(const char* from, const char* to) const
{
    char source[PATH_SIZE];
    char target[PATH_SIZE];
    // rename replaces an existing target, so a save already under that name is lost. Both paths
    // are built first, and nothing is touched when one does not fit.
    return savePath(from, source, sizeof(source)) && savePath(to, target, sizeof(target)) &&
           std::rename(source, target) == 0;
}

bool FileSystemSDL::deleteSavefile(const wchar_t*) const
{
    return true;
}

std::vector<std::string> FileSystemSDL::getFiles(const char*) const
{
    return {};
}

std::vector<std::string> FileSystemSDL::getFiles(const wchar_t*) const
{
    return {};
}

bool FileSystemSDL::isFileNewerThan(const char*, const char*) const
{
    return true;
}

bool FileSystemSDL::_getFileInfo(const char*) const
{
    return true;
}

bool FileSystemSDL::makeFullPath(const char* folder, const char* name, char* out, std::size_t outSize)
{
    if (!out || outSize == 0)
        return false;
    // Cleared before the name is checked, so a null name leaves an empty text.
    std::memset(out, 0, outSize);
    if (!name)
        return false;
    // A leading '#' drops the folder: "#b/c" is joined as "b/c" to an empty one.
    if (name[0] == '#')
        return vdr::io::joinPath("", name + 1, out, outSize);
    return vdr::io::joinPath(folder, name, out, outSize);
}

void FileSystemSDL::makeFullPath(const wchar_t*, const wchar_t*, wchar_t*, std::size_t) {}
