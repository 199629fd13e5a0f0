#ifndef VDR_I_FILE_LIST_H_INCLUDED
#define VDR_I_FILE_LIST_H_INCLUDED

#include "IReferenceCounted.h"

namespace vdr
{
namespace io
{

//! The entries of the current folder, for browsing code.
class IFileList : public virtual IReferenceCounted
{
public:
    virtual u32 getFileCount() const = 0;

    //! The entry's name, or null when the index is out of range.
    virtual const c8* getFileName(u32 index) const = 0;

    //! The entry's name with the list's folder in front, or null when the
    //! index is out of range; valid as long as the list lives.
    virtual const c8* getFullFileName(u32 index) = 0;

    //! Whether the entry is a folder; false when the index is out of range.
    virtual bool isDirectory(u32 index) const = 0;

    virtual ~IFileList() {}
};

} // namespace io
} // namespace vdr

#endif
