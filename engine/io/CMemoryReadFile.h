#ifndef VDR_C_MEMORY_READ_FILE_H_INCLUDED
#define VDR_C_MEMORY_READ_FILE_H_INCLUDED

#include "IReadFile.h"
#include "vdrString.h"

namespace vdr
{
namespace io
{

//! A read file over a block of memory, optionally owning the block. Callers
//! that find isAllInMemory() true work on getBuffer() in place.
class CMemoryReadFile : public IReadFile
{
public:
    //! An empty file over no block.
    CMemoryReadFile();
    CMemoryReadFile(const void* memory, s32 len, const c8* fileName, bool deleteMemoryWhenDropped);
    ~CMemoryReadFile() override;

    s32 read(void* buffer, u32 sizeToRead) override;
    bool seek(s32 finalPos, bool relativeMovement = false) override;
    s32 getSize() const override;
    s32 getPos() const override;
    const c8* getFileName() const override;
    const void* getBuffer(s32* pos = nullptr) override;
    bool isAllInMemory() const override { return true; }

    //! Points the file at another block from position 0; the ownership flag
    //! stays as it is.
    void set(const void* memory, s32 len, const c8* fileName);
    bool isValid() const { return Buffer != nullptr && Len >= 0; }

private:
    const void* Buffer;
    s32 Len;
    s32 Pos;
    core::stringc Filename;
    bool deleteMemoryWhenDropped;
};

} // namespace io
} // namespace vdr

#endif
