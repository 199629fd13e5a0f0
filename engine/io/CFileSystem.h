#ifndef VDR_C_FILE_SYSTEM_H_INCLUDED
#define VDR_C_FILE_SYSTEM_H_INCLUDED

#include <cstdio>

#include "IFileSystem.h"
#include "vdrArray.h"

namespace vdr
{
namespace io
{

class CZipReader;
class CPakReader;
class CUnZipReader;

//! The engine's file system. Every plain open puts the application folder in
//! front of the name, so the working directory does not decide which file an
//! engine open finds.
class CFileSystem : public IFileSystem
{
public:
    //! Size of the engine's path buffers, terminator included.
    static constexpr u32 PATH_BUFFER_SIZE = 512;
    //! Size of the shared working-directory buffer, terminator included.
    static constexpr u32 WORKING_DIRECTORY_SIZE = 1024;

    CFileSystem();
    ~CFileSystem() override;

    IReadFile* createAndOpenFile(const c8* filename) override;
    IReadFile* createMemoryReadFile(const void* memory, s32 len, const c8* fileName,
                                    bool deleteMemoryWhenDropped = false) override;
    IWriteFile* createAndWriteFile(const c8* filename, bool append = false) override;

    bool addZipFileArchive(const c8* filename, bool ignoreCase, bool ignorePaths) override;
    bool addFolderFileArchive(const c8* filename, bool ignoreCase, bool ignorePaths) override;
    bool addPakFileArchive(const c8* filename, bool ignoreCase, bool ignorePaths) override;

    const c8* getWorkingDirectory() override;
    bool changeWorkingDirectoryTo(const c8* newDirectory) override;

    core::stringc getAbsolutePath(const core::stringc& filename) const override;
    core::stringc getFileDir(const core::stringc& filename) const override;
    core::stringc getFileBasename(const core::stringc& filename, bool keepExtension = true) const override;

    IFileList* createFileList() const override;

    bool existFile(const c8* filename) const override;
    bool existFile(const core::stringc& filename) const override;

    IXMLReader* createXMLReader(const c8* filename) override;
    IXMLReader* createXMLReader(IReadFile* file) override;
    IXMLReaderUTF8* createXMLReaderUTF8(const c8* filename) override;
    IXMLReaderUTF8* createXMLReaderUTF8(IReadFile* file) override;
    IXMLWriter* createXMLWriter(const c8* filename) override;
    IXMLWriter* createXMLWriter(IWriteFile* file) override;
    IAttributes* createEmptyAttributes(video::IVideoDriver* driver = nullptr) override;

    //! Opens the application folder followed by the name with stdio, after
    //! printing "try to open file <path>". A joined path longer than the path
    //! buffer is refused rather than cut into another file's name; a folder is
    //! refused too. Every stdio open of the engine goes through here.
    static FILE* open(const c8* name, const c8* mode);

    static c8 WorkingDirectory[WORKING_DIRECTORY_SIZE];

private:
    //! Searched in this order, each in the order added, before the plain
    //! files; one reference held per archive.
    core::array<CZipReader*> ZipFileSystems;
    core::array<CPakReader*> PakFileSystems;
    core::array<CUnZipReader*> UnZipFileSystems;
};

//! A new file system; the caller owns one reference.
IFileSystem* createFileSystem();

} // namespace io
} // namespace vdr

#endif
