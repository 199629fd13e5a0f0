#ifndef VDR_C_WRITE_FILE_H_INCLUDED
#define VDR_C_WRITE_FILE_H_INCLUDED

#include <cstdio>

#include "IWriteFile.h"
#include "vdrString.h"

namespace vdr
{
namespace io
{

//! A stdio file under the application folder, created, emptied or appended
//! to at construction and closed (flushed) with the last reference.
class CWriteFile : public IWriteFile
{
public:
    CWriteFile(const c8* fileName, bool append);
    ~CWriteFile() override;

    s32 write(const void* buffer, u32 sizeToWrite) override;
    bool seek(s32 finalPos, bool relativeMovement = false) override;
    s32 getPos() const override;
    const c8* getFileName() const override;

    bool isOpen() const { return File != nullptr; }

private:
    core::stringc Filename;
    FILE* File;
    //! Size when opened (0 unless appending); kept, not read.
    s32 FileSize;
};

} // namespace io
} // namespace vdr

#endif
