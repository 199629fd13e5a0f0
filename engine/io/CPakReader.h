#ifndef VDR_C_PAK_READER_H_INCLUDED
#define VDR_C_PAK_READER_H_INCLUDED

#include "CZipReader.h"
#include "IReadFile.h"
#include "IReferenceCounted.h"
#include "vdrArray.h"
#include "vdrString.h"

namespace vdr
{
namespace io
{

//! The 12-byte header of a pak file as read.
struct SPakFileHeader
{
    c8 tag[4];
    u32 offset;
    u32 length;
};

struct SPakFileEntry : SArchiveEntryNames
{
    //! Absolute position of the entry's data in the archive file.
    u32 pos;
    u32 length;
};

//! A pak archive: a directory of 64-byte records, read once at construction;
//! each entry opens as a window onto the archive file.
class CPakReader : public IReferenceCounted, public CArchiveEntries<SPakFileEntry>
{
public:
    //! Reads the directory; a file that is not a pak archive gives a reader
    //! without entries.
    CPakReader(IReadFile* file, bool ignoreCase, bool ignorePaths);
    ~CPakReader() override;

    //! The entry with that name, or null; the caller owns the reference.
    virtual IReadFile* openFile(const c8* filename);

    IReadFile* openFile(s32 index);

private:
    //! Reads the header and the directory; false for a file whose tag fails.
    bool scanLocalHeader();

    SPakFileHeader header;
};

} // namespace io
} // namespace vdr

#endif
