#include "CFileSystem.h"

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "CFileList.h"
#include "CReadFile.h"
#include "CWriteFile.h"
#include "vdrAppPath.h"

namespace vdr
{
namespace io
{

c8 CFileSystem::WorkingDirectory[CFileSystem::WORKING_DIRECTORY_SIZE] = {0};

namespace
{
//! g_appPath followed by the name, into a path buffer; false (buffer empty)
//! when the joined path does not fit.
bool joinAppPath(const c8* name, c8 (&path)[CFileSystem::PATH_BUFFER_SIZE])
{
    const size_t folderLen = std::strlen(g_appPath);
    const size_t nameLen = name ? std::strlen(name) : 0;
    path[0] = 0;
    if (folderLen + nameLen >= sizeof(path))
        return false;
    std::memcpy(path, g_appPath, folderLen);
    if (nameLen)
        std::memcpy(path + folderLen, name, nameLen);
    path[folderLen + nameLen] = 0;
    return true;
}

//! The later of the last '/' and the last '\\', or -1.
s32 lastSeparator(const core::stringc& name)
{
    const s32 slash = name.findLast('/');
    const s32 backslash = name.findLast('\\');
    return slash > backslash ? slash : backslash;
}
} // namespace

CFileSystem::CFileSystem()
{
}

CFileSystem::~CFileSystem()
{
}

FILE* CFileSystem::open(const c8* name, const c8* mode)
{
    c8 path[PATH_BUFFER_SIZE];
    if (!joinAppPath(name, path)) {
        std::printf("try to open file %s%s\n", g_appPath, name ? name : "");
        return nullptr;
    }
    std::printf("try to open file %s\n", path);
    FILE* file = std::fopen(path, mode);
    if (!file)
        return nullptr;
    // stdio opens a folder for reading, and its "size" is then nonsense.
    struct stat info;
    if (fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

IReadFile* CFileSystem::createAndOpenFile(const c8* filename)
{
    return createReadFile(filename);
}

IReadFile* CFileSystem::createMemoryReadFile(const void* memory, s32 len, const c8* fileName,
                                             bool deleteMemoryWhenDropped)
{
    if (!memory)
        return nullptr;
    return io::createMemoryReadFile(memory, len, fileName, deleteMemoryWhenDropped);
}

IWriteFile* CFileSystem::createAndWriteFile(const c8* filename, bool append)
{
    return createWriteFile(filename, append);
}

const c8* CFileSystem::getWorkingDirectory()
{
    // A working directory that does not fit gives an empty text.
    if (!getcwd(WorkingDirectory, sizeof(WorkingDirectory)))
        WorkingDirectory[0] = 0;
    return WorkingDirectory;
}

bool CFileSystem::changeWorkingDirectoryTo(const c8* newDirectory)
{
    return newDirectory && chdir(newDirectory) == 0;
}

core::stringc CFileSystem::getAbsolutePath(const core::stringc& filename) const
{
    // Not limited to the path buffer: a long name keeps its full text, so that
    // two long names never give one path.
    core::stringc path(g_appPath);
    path.append(filename);
    return path;
}

core::stringc CFileSystem::getFileDir(const core::stringc& filename) const
{
    const s32 sep = lastSeparator(filename);
    if (sep < 0)
        return core::stringc(".");
    return filename.subString(0, sep);
}

core::stringc CFileSystem::getFileBasename(const core::stringc& filename, bool keepExtension) const
{
    const s32 size = static_cast<s32>(filename.size());
    const s32 sep = lastSeparator(filename);
    s32 extLen = 0;
    if (!keepExtension) {
        const s32 dot = filename.findLast('.');
        if (dot >= 0)
            extLen = size - dot;
    }
    const s32 start = sep >= 0 ? sep + 1 : 0;
    const s32 len = size - start - extLen;
    if (len <= 0)
        return core::stringc();
    return filename.subString(start, len);
}

IFileList* CFileSystem::createFileList() const
{
    return new (EMH_DEFAULT) CFileList();
}

bool CFileSystem::existFile(const c8* filename) const
{
    FILE* file = open(filename, "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

bool CFileSystem::existFile(const core::stringc& filename) const
{
    return existFile(filename.c_str());
}

IFileSystem* createFileSystem()
{
    return new (EMH_DEFAULT) CFileSystem();
}

} // namespace io
} // namespace vdr
