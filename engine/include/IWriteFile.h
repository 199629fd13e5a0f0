#ifndef VDR_I_WRITE_FILE_H_INCLUDED
#define VDR_I_WRITE_FILE_H_INCLUDED

#include "IReferenceCounted.h"

namespace vdr
{
namespace io
{

//! Writable file. The engine's writers write through it.
class IWriteFile : public virtual IReferenceCounted
{
public:
    //! Writes sizeToWrite bytes; returns the number written.
    virtual s32 write(const void* buffer, u32 sizeToWrite) = 0;
    virtual bool seek(s32 finalPos, bool relativeMovement = false) = 0;
    virtual s32 getPos() const = 0;
    virtual const c8* getFileName() const = 0;
    virtual ~IWriteFile() {}
};

//! A file under the application folder, created (or appended to), or null.
IWriteFile* createWriteFile(const c8* fileName, bool append);

} // namespace io
} // namespace vdr

#endif
