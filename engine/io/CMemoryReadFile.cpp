/*
 * Serves reads by copying out of a memory block and advancing a position that starts at 0. The
 * constructor keeps the pointer and does not copy the block, so the block has to outlive the file.
 */
#include "CMemoryReadFile.h"

#include <cstring>

namespace vdr
{
namespace io
{

CMemoryReadFile::CMemoryReadFile() : Buffer(nullptr), Len(0), Pos(0), deleteMemoryWhenDropped(false) {}

CMemoryReadFile::CMemoryReadFile(const void* memory, s32 len, const c8* fileName, bool d)
    : Buffer(memory), Len(len), Pos(0), Filename(fileName), deleteMemoryWhenDropped(d)
{}

CMemoryReadFile::~CMemoryReadFile()
{
    // The block is released as an array of c8, so one handed over with ownership has to come from
    // the matching new[].
    if (deleteMemoryWhenDropped)
        delete[] static_cast<const c8*>(Buffer);
}

void CMemoryReadFile::set(const void* memory, s32 len, const c8* fileName)
{
    Buffer = memory;
    Len = len;
    Pos = 0;
    Filename = fileName;
}

s32 CMemoryReadFile::read(void* buffer, u32 sizeToRead)
{
    // 64-bit arithmetic: a count of 2^31 or more still reads what is left.
    s64 amount = static_cast<s64>(sizeToRead);
    // With a length of 10 and a position of 7, a request for 5 bytes becomes 3; at position 10 it
    // becomes 0.
    if (Pos + amount > Len)
        amount = static_cast<s64>(Len) - Pos;
    if (amount <= 0)
        return 0;
    std::memcpy(buffer, static_cast<const c8*>(Buffer) + Pos, static_cast<size_t>(amount));
    Pos += static_cast<s32>(amount);
    return static_cast<s32>(amount);
}

bool CMemoryReadFile::seek(s32 finalPos, bool relativeMovement)
{
    const s64 target = relativeMovement ? static_cast<s64>(Pos) + finalPos : finalPos;
    // The length itself is a valid target, the end position. A refused target leaves the position
    // alone.
    if (target > Len || target < 0)
        return false;
    Pos = static_cast<s32>(target);
    return true;
}

s32 CMemoryReadFile::getSize() const
{
    return Len;
}

s32 CMemoryReadFile::getPos() const
{
    return Pos;
}

const c8* CMemoryReadFile::getFileName() const
{
    return Filename.c_str();
}

const void* CMemoryReadFile::getBuffer(s32* pos)
{
    if (pos)
        *pos = Pos;
    return Buffer;
}

IReadFile* createMemoryReadFile(const void* memory, s32 size, const c8* fileName, bool deleteMemoryWhenDropped)
{
    return new (EMH_DEFAULT) CMemoryReadFile(memory, size, fileName, deleteMemoryWhenDropped);
}

} // namespace io
} // namespace vdr
