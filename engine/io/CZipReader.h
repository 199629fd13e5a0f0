#ifndef VDR_C_ZIP_READER_H_INCLUDED
#define VDR_C_ZIP_READER_H_INCLUDED

#include "CReadFile.h"
#include "IFileSystem.h"
#include "IReadFile.h"
#include "IReferenceCounted.h"
#include "vdrArray.h"
#include "vdrString.h"
#include "vdrByteOrder.h"

namespace vdr
{
namespace io
{

//! Little-endian fields of the archive formats.
namespace archive
{
using core::le16;
using core::le32;
using core::le64;
} // namespace archive

//! The names of an archive entry: as stored, the key it is found under, and
//! its leading folders. Entries sort and compare by the key alone.
struct SArchiveEntryNames
{
    //! Lower-cased when the archive ignores case.
    core::stringc storedName;
    //! The key: the stored name, or its last part when the archive ignores paths.
    core::stringc simpleName;
    //! The stored name's folders with their final '/', or empty.
    core::stringc folderPart;

    bool operator<(const SArchiveEntryNames& other) const { return simpleName < other.simpleName; }
    bool operator==(const SArchiveEntryNames& other) const { return simpleName == other.simpleName; }

    //! Derives the key and the folder part from the stored name under the
    //! archive's case and path rules; lower-cases the stored name first when
    //! case is ignored. Only '/' separates folders in a stored name, and a '/'
    //! in front of everything is no separator.
    void extractFilename(bool ignoreCase, bool ignorePaths);

    //! The key a name is looked up under: lower-cased when case is ignored,
    //! and with everything up to the last '/' or '\\' dropped when paths are
    //! ignored (a separator in front of everything stays).
    static core::stringc searchKey(const c8* name, bool ignoreCase, bool ignorePaths);

    //! Drops everything up to and including the last '/' or '\\', unless that
    //! separator is the first character.
    static void deletePathFromFilename(core::stringc& filename);
};

//! The archive file and the sorted entry list of an archive, with the lookup
//! that the zip and pak readers share.
template <class Entry>
class CArchiveEntries
{
public:
    //! The index of the entry with that name, or -1; when several entries
    //! share the key, one of them.
    s32 findFile(const c8* filename)
    {
        Entry key;
        key.simpleName = SArchiveEntryNames::searchKey(filename, IgnoreCase, IgnorePaths);
        return FileList.binary_search(key);
    }

    s32 getFileCount() const { return static_cast<s32>(FileList.size()); }

    //! The entry at the index, or null outside the list.
    const Entry* getFileInfo(s32 index) const
    {
        if (index < 0 || index >= getFileCount())
            return nullptr;
        return &FileList[index];
    }

protected:
    //! Holds one reference on the archive file, when there is one.
    CArchiveEntries(IReadFile* file, bool ignoreCase, bool ignorePaths)
        : File(file), IgnoreCase(ignoreCase), IgnorePaths(ignorePaths)
    {
        if (File)
            File->grab();
    }

    ~CArchiveEntries()
    {
        if (File)
            File->drop();
    }

    CArchiveEntries(const CArchiveEntries&) = delete;
    CArchiveEntries& operator=(const CArchiveEntries&) = delete;

    IReadFile* File;
    bool IgnoreCase;
    bool IgnorePaths;
    core::array<Entry> FileList;
};

//! A local file header as read, with the sizes of entries that keep them in a
//! data descriptor or a Zip64 extra field filled in.
struct SZipLocalHeader
{
    u32 signature;
    u16 versionNeeded;
    u16 flags;
    u16 compressionMethod;
    u16 modificationTime;
    u16 modificationDate;
    u32 crc32;
    u32 compressedSize;
    u32 uncompressedSize;
    u16 nameLength;
    u16 extraLength;
};

struct SZipFileEntry : SArchiveEntryNames
{
    //! Absolute position of the entry's data in the archive file.
    s32 fileDataPosition;
    SZipLocalHeader header;
};

//! A zip archive: the local headers are indexed once, at construction, into a
//! sorted list; each entry opens as a window onto the archive file (stored)
//! or as a memory file decompressed whole (deflated).
class CZipReader : public virtual IReferenceCounted, public CArchiveEntries<SZipFileEntry>
{
public:
    //! Indexes the archive from the file's current position; a file that is
    //! not a zip file gives a reader without entries.
    CZipReader(IReadFile* file, bool ignoreCase, bool ignorePaths);
    ~CZipReader() override;

    //! The entry with that name, or null; the caller owns the reference.
    virtual IReadFile* openFile(const c8* filename);

    IReadFile* openFile(s32 index);

protected:
    //! Reads one local header and its entry; false at the end of the
    //! sequence, or where the archive is damaged.
    bool scanLocalHeader();
    void extractFilename(SZipFileEntry* entry);

private:
    //! Where the entry's data ends, its descriptor included, and the sizes it
    //! gives; false when the data run past the archive or have no descriptor.
    bool readDataDescriptor(SZipFileEntry& entry, bool zip64, s64& dataEnd);
    IReadFile* inflateEntry(const SZipFileEntry& entry);
};

//! A file of a folder archive: the plain file at the folder plus the name,
//! reporting the name as asked for.
class CUnzipReadFile : public CReadFile
{
public:
    CUnzipReadFile(const c8* realName, const c8* askedName);

    const c8* getFileName() const override;

private:
    core::stringc AskedName;
};

//! A folder archive: every name is opened as a plain file under a fixed
//! sub-folder of the application folder, exactly as asked (the ignore flags
//! are kept and play no part).
class CUnZipReader : public CZipReader
{
public:
    CUnZipReader(IFileSystem* parent, const c8* basename, bool ignoreCase, bool ignorePaths);

    IReadFile* openFile(const c8* filename) override;

    //! 1 when the file opens, -1 otherwise.
    s32 findFile(const c8* filename);

protected:
    //! Stored, never used; no reference is held.
    IFileSystem* Parent;
    //! The folder with '/' appended.
    core::stringc Basedir;
};

} // namespace io
} // namespace vdr

#endif
