#ifndef VDR_C_FILE_LIST_H_INCLUDED
#define VDR_C_FILE_LIST_H_INCLUDED

#include "IFileList.h"
#include "vdrArray.h"
#include "vdrString.h"

namespace vdr
{
namespace io
{

//! The file list of this platform: no folder is read, the list holds the
//! parent-folder entry ".." alone.
class CFileList : public IFileList
{
public:
    CFileList();

    u32 getFileCount() const override;
    const c8* getFileName(u32 index) const override;
    const c8* getFullFileName(u32 index) override;
    bool isDirectory(u32 index) const override;

    struct FileEntry
    {
        core::stringc Name;
        core::stringc FullName;
        s32 Size;
        bool isDirectory;

        //! Folders before files; names compared with 'A'..'Z' folded to
        //! 'a'..'z', as signed characters; a prefix before the longer name.
        bool operator<(const FileEntry& other) const;
    };

private:
    core::stringc Path;
    core::array<FileEntry> Files;
};

} // namespace io
} // namespace vdr

#endif
