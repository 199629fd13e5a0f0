#include "CFileSystem.h"

#include <cstring>
#include <unistd.h>

#include "CAttributes.h"
#include "CFileList.h"
#include "CPakReader.h"
#include "CReadFile.h"
#include "CWriteFile.h"
#include "CXMLWriter.h"
#include "CZipReader.h"
#include "PlainFile.h"
#include "os.h"
#include "vdrAppPath.h"

namespace vdr
{
namespace io
{

c8 CFileSystem::WorkingDirectory[CFileSystem::WORKING_DIRECTORY_SIZE] = {0};

namespace
{
//! The later of the last '/' and the last '\\', or -1.
s32 lastSeparator(const core::stringc& name)
{
    const s32 slash = name.findLast('/');
    const s32 backslash = name.findLast('\\');
    return slash > backslash ? slash : backslash;
}
} // namespace

CFileSystem::CFileSystem() {}

CFileSystem::~CFileSystem()
{
    for (u32 i = 0; i < ZipFileSystems.size(); ++i)
        ZipFileSystems[i]->drop();
    for (u32 i = 0; i < PakFileSystems.size(); ++i)
        PakFileSystems[i]->drop();
    for (u32 i = 0; i < UnZipFileSystems.size(); ++i)
        UnZipFileSystems[i]->drop();
}

FILE* CFileSystem::open(const c8* name, const c8* mode)
{
    c8 path[PATH_BUFFER_SIZE];
    if (!joinPath(g_appPath, name, path, sizeof(path))) {
        os::Printer::printFormatted("try to open file %s%s", g_appPath, name ? name : "");
        return nullptr;
    }
    os::Printer::printFormatted("try to open file %s", path);
    // A file to read is a plain file: a folder would read as one of any size,
    // and a pipe or a device would hold the open or the reads.
    if (mode && mode[0] == 'r' && !std::strchr(mode, '+'))
        return QBXPlain_OpenStream(path, nullptr, 0);
    return std::fopen(path, mode);
}

IReadFile* CFileSystem::createAndOpenFile(const c8* filename)
{
    IReadFile* file = nullptr;
    for (u32 i = 0; !file && i < ZipFileSystems.size(); ++i)
        file = ZipFileSystems[i]->openFile(filename);
    for (u32 i = 0; !file && i < PakFileSystems.size(); ++i)
        file = PakFileSystems[i]->openFile(filename);
    for (u32 i = 0; !file && i < UnZipFileSystems.size(); ++i)
        file = UnZipFileSystems[i]->openFile(filename);
    return file ? file : createReadFile(filename);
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

namespace
{
//! Opens the archive file through the file system, so that it may come out of
//! an archive added earlier, and appends a reader over it to the list.
template <class Reader>
bool addArchive(IFileSystem* fs, core::array<Reader*>& list, const c8* filename, bool ignoreCase, bool ignorePaths)
{
    IReadFile* file = fs->createAndOpenFile(filename);
    if (!file)
        return false;
    list.push_back(new (EMH_DEFAULT) Reader(file, ignoreCase, ignorePaths));
    file->drop();
    return true;
}
} // namespace

bool CFileSystem::addZipFileArchive(const c8* filename, bool ignoreCase, bool ignorePaths)
{
    return addArchive(this, ZipFileSystems, filename, ignoreCase, ignorePaths);
}

bool CFileSystem::addFolderFileArchive(const c8* filename, bool ignoreCase, bool ignorePaths)
{
    UnZipFileSystems.push_back(new (EMH_DEFAULT) CUnZipReader(this, filename, ignoreCase, ignorePaths));
    return true;
}

bool CFileSystem::addPakFileArchive(const c8* filename, bool ignoreCase, bool ignorePaths)
{
    return addArchive(this, PakFileSystems, filename, ignoreCase, ignorePaths);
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
    for (u32 i = 0; i < ZipFileSystems.size(); ++i)
        if (ZipFileSystems[i]->findFile(filename) != -1)
            return true;
    for (u32 i = 0; i < PakFileSystems.size(); ++i)
        if (PakFileSystems[i]->findFile(filename) != -1)
            return true;
    for (u32 i = 0; i < UnZipFileSystems.size(); ++i)
        if (UnZipFileSystems[i]->findFile(filename) != -1)
            return true;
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

namespace
{
//! The object that the file system's creator makes over the file (through the
//! virtual table), after which the file system drops its own reference to the
//! file; null when there is no file.
template <class Object, class File>
Object* createOverFile(IFileSystem* fs, File* file, Object* (IFileSystem::*create)(File*))
{
    if (!file)
        return nullptr;
    Object* object = (fs->*create)(file);
    file->drop();
    return object;
}
} // namespace

IXMLReader* CFileSystem::createXMLReader(const c8* filename)
{
    return createOverFile<IXMLReader, IReadFile>(this, createAndOpenFile(filename), &IFileSystem::createXMLReader);
}

IXMLReader* CFileSystem::createXMLReader(IReadFile* file)
{
    return file ? createIXMLReader(file) : nullptr;
}

IXMLReaderUTF8* CFileSystem::createXMLReaderUTF8(const c8* filename)
{
    return createOverFile<IXMLReaderUTF8, IReadFile>(this, createAndOpenFile(filename),
                                                     &IFileSystem::createXMLReaderUTF8);
}

IXMLReaderUTF8* CFileSystem::createXMLReaderUTF8(IReadFile* file)
{
    return file ? createIXMLReaderUTF8(file) : nullptr;
}

IXMLWriter* CFileSystem::createXMLWriter(const c8* filename)
{
    // An existing file is emptied.
    return createOverFile<IXMLWriter, IWriteFile>(this, createAndWriteFile(filename, false),
                                                  &IFileSystem::createXMLWriter);
}

IXMLWriter* CFileSystem::createXMLWriter(IWriteFile* file)
{
    return new (EMH_DEFAULT) CXMLWriter(file);
}

IAttributes* CFileSystem::createEmptyAttributes(video::IVideoDriver* driver)
{
    return new (EMH_DEFAULT) CAttributes(driver);
}

IFileSystem* createFileSystem()
{
    return new (EMH_DEFAULT) CFileSystem();
}

} // namespace io
} // namespace vdr
