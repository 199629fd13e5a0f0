#ifndef VDR_I_READ_FILE_H_INCLUDED
#define VDR_I_READ_FILE_H_INCLUDED

#include "IReferenceCounted.h"

namespace vdr
{
namespace io
{

//! Read-only file. Every engine loader reads through it.
class IReadFile : public virtual IReferenceCounted
{
public:
    //! Reads up to sizeToRead bytes; returns the number read.
    virtual s32 read(void* buffer, u32 sizeToRead) = 0;

    //! Moves to finalPos from the start, or from the current position when
    //! relativeMovement is set; false when the position is outside the file.
    virtual bool seek(s32 finalPos, bool relativeMovement = false) = 0;

    virtual s32 getSize() const = 0;
    virtual s32 getPos() const = 0;
    virtual const c8* getFileName() const = 0;

    //! The whole content in memory, or null; stores its size when asked.
    virtual const void* getBuffer(s32* size = nullptr)
    {
        (void)size;
        return nullptr;
    }

    //! The bytes of a named companion resource, or null.
    virtual const void* getExternalBuffer(const c8* name, s32* size)
    {
        (void)name;
        (void)size;
        return nullptr;
    }

    //! Whether getBuffer hands out the whole content.
    virtual bool isAllInMemory() const { return false; }

    virtual ~IReadFile() {}
};

//! A file under the application folder, or null when it cannot be opened.
IReadFile* createReadFile(const c8* fileName);

//! A file over a block of memory; with deleteMemoryWhenDropped the block must
//! come from the engine's array allocation and is released with the file.
IReadFile* createMemoryReadFile(const void* memory, s32 size, const c8* fileName, bool deleteMemoryWhenDropped);

//! A window of areaSize bytes onto alreadyOpenedFile, from its current position.
IReadFile* createLimitReadFile(const c8* fileName, IReadFile* alreadyOpenedFile, s32 areaSize);

} // namespace io
} // namespace vdr

#endif
