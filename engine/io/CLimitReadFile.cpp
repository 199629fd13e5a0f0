/*
 * Presents a stretch of another file as a file of its own, translating between window positions
 * and positions in the underlying file. The constructor takes the file's current position as the
 * start, so the caller has to seek there first. Reads and seeks then work from wherever the shared
 * position stands at that moment.
 */
#include "CLimitReadFile.h"

#include <cstdint>

namespace vdr
{
namespace io
{

CLimitReadFile::CLimitReadFile(IReadFile* alreadyOpenedFile, s32 areaSize, const c8* name)
    : Filename(name), AreaSize(areaSize), AreaStart(0), AreaEnd(0), File(alreadyOpenedFile)
{
    if (File) {
        File->grab();
        AreaStart = File->getPos();
        // Summed in 64 bits and capped: a start of 2000000000 with a size of 500000000 would
        // overflow s32, so the window ends at 2147483647.
        const s64 end = static_cast<s64>(AreaStart) + areaSize;
        AreaEnd = end > INT32_MAX ? INT32_MAX : static_cast<s32>(end);
    }
}

CLimitReadFile::~CLimitReadFile()
{
    if (File)
        File->drop();
}

s32 CLimitReadFile::read(void* buffer, u32 sizeToRead)
{
    if (!File)
        return 0;
    const s64 pos = File->getPos();
    // Another user of the underlying file may have left it outside the window:
    // nothing of the window lies there.
    if (pos >= AreaEnd || pos < AreaStart)
        return 0;
    s64 count = sizeToRead;
    // In a window from 100 to 150 with the file at 140, a request for 20 bytes is cut to 10.
    if (pos + count >= AreaEnd)
        count = AreaEnd - pos;
    return File->read(buffer, static_cast<u32>(count));
}

bool CLimitReadFile::seek(s32 finalPos, bool relativeMovement)
{
    if (!File)
        return false;
    if (relativeMovement) {
        const s64 pos = File->getPos();
        s64 move = finalPos;
        // A relative move past an edge stops at the edge, whereas an absolute target outside is
        // refused.
        if (pos + move > AreaEnd)
            move = AreaEnd - pos;
        else if (pos + move < AreaStart)
            move = AreaStart - pos;
        return File->seek(static_cast<s32>(move), true);
    }
    const s64 target = static_cast<s64>(finalPos) + AreaStart;
    if (target > AreaEnd || target < AreaStart)
        return false;
    return File->seek(static_cast<s32>(target), false);
}

s32 CLimitReadFile::getSize() const
{
    return AreaSize;
}

s32 CLimitReadFile::getPos() const
{
    return File ? File->getPos() - AreaStart : 0;
}

const c8* CLimitReadFile::getFileName() const
{
    return Filename.c_str();
}

IReadFile* createLimitReadFile(const c8* fileName, IReadFile* alreadyOpenedFile, s32 areaSize)
{
    return new (EMH_DEFAULT) CLimitReadFile(alreadyOpenedFile, areaSize, fileName);
}

} // namespace io
} // namespace vdr
