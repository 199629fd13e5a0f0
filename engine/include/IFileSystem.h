#ifndef VDR_I_FILE_SYSTEM_H_INCLUDED
#define VDR_I_FILE_SYSTEM_H_INCLUDED

#include "IFileList.h"
#include "IReadFile.h"
#include "IReferenceCounted.h"
#include "IWriteFile.h"
#include "IXMLReader.h"
#include "vdrString.h"

namespace vdr
{
namespace video
{
class IVideoDriver;
} // namespace video

namespace io
{

class IAttributes;
class IXMLWriter;

//! The engine's one file system: every engine file opens by name through it,
//! relative to the application folder. Every operation that returns an object
//! hands the caller one reference.
class IFileSystem : public virtual IReferenceCounted
{
public:
    //! Opens a file for reading; null when nothing has the name.
    virtual IReadFile* createAndOpenFile(const c8* filename) = 0;

    //! A read file over a memory block; null when the block is null. With
    //! deleteMemoryWhenDropped the block must come from the engine's array
    //! allocation and is released with the file.
    virtual IReadFile* createMemoryReadFile(const void* memory, s32 len, const c8* fileName,
                                            bool deleteMemoryWhenDropped = false) = 0;

    //! Creates (or empties, or appends to) a file; null when it cannot be opened.
    virtual IWriteFile* createAndWriteFile(const c8* filename, bool append = false) = 0;

    //! Adds a zip archive, opened through createAndOpenFile (so it may lie in
    //! an archive added earlier); false only when that file cannot be opened.
    virtual bool addZipFileArchive(const c8* filename, bool ignoreCase, bool ignorePaths) = 0;

    //! Adds a folder under the application folder whose files are found
    //! before the plain files; the folder is not tested.
    virtual bool addFolderFileArchive(const c8* filename, bool ignoreCase, bool ignorePaths) = 0;

    //! Adds a pak archive, as addZipFileArchive does.
    virtual bool addPakFileArchive(const c8* filename, bool ignoreCase, bool ignorePaths) = 0;

    //! The process's working directory, in a buffer shared by every file system
    //! and overwritten by the next call.
    virtual const c8* getWorkingDirectory() = 0;

    //! Changes the process's working directory to the folder as given.
    virtual bool changeWorkingDirectoryTo(const c8* newDirectory) = 0;

    //! The application folder followed by the name; nothing is resolved.
    virtual core::stringc getAbsolutePath(const core::stringc& filename) const = 0;

    //! The text before the last '/' or '\\': "." without a separator, empty
    //! when the separator comes first.
    virtual core::stringc getFileDir(const core::stringc& filename) const = 0;

    //! The text after the last separator, without the extension unless
    //! keepExtension is set.
    virtual core::stringc getFileBasename(const core::stringc& filename, bool keepExtension = true) const = 0;

    virtual IFileList* createFileList() const = 0;

    virtual bool existFile(const c8* filename) const = 0;
    virtual bool existFile(const core::stringc& filename) const = 0;

    //! A wide XML reader over the whole named file, or null when it cannot be
    //! opened; the reader keeps no link to the file.
    virtual IXMLReader* createXMLReader(const c8* filename) = 0;
    //! A wide XML reader over an open file; null for a null file.
    virtual IXMLReader* createXMLReader(IReadFile* file) = 0;
    //! The narrow (8-bit) readers, as createXMLReader.
    virtual IXMLReaderUTF8* createXMLReaderUTF8(const c8* filename) = 0;
    virtual IXMLReaderUTF8* createXMLReaderUTF8(IReadFile* file) = 0;

    //! An XML writer over a new (or emptied) file, or null when it cannot be
    //! created.
    virtual IXMLWriter* createXMLWriter(const c8* filename) = 0;
    //! An XML writer over an open file; the writer holds its own reference.
    virtual IXMLWriter* createXMLWriter(IWriteFile* file) = 0;

    //! An empty attribute set whose texture values resolve names through the
    //! driver (which may be null).
    virtual IAttributes* createEmptyAttributes(video::IVideoDriver* driver = nullptr) = 0;

    virtual ~IFileSystem() {}
};

} // namespace io
} // namespace vdr

#endif
