#ifndef VDR_S_IMAGE_FILE_HELPERS_H_INCLUDED
#define VDR_S_IMAGE_FILE_HELPERS_H_INCLUDED

#include <cstring>

#include "CImage.h"
#include "IReadFile.h"
#include "IWriteFile.h"
#include "os.h"
#include "vdrByteOrder.h"

namespace vdr
{
namespace video
{
namespace imagefile
{

// Small pieces shared by the image loaders and writers: byte-exact field
// reads, checked file reads and a buffer from the engine heap.

using core::be16;
using core::be32;
using core::le16;
using core::le32;
using core::putLE16;
using core::putLE32;

//! Bytes between the file's position and its end.
inline s64 bytesLeft(io::IReadFile* file)
{
    const s64 left = static_cast<s64>(file->getSize()) - file->getPos();
    return left > 0 ? left : 0;
}

//! Reads exactly count bytes; false on a short read.
inline bool readExactly(io::IReadFile* file, void* buffer, u64 count)
{
    if (count > 0x7FFFFFFFu)
        return false;
    return file->read(buffer, static_cast<u32>(count)) == static_cast<s32>(count);
}

//! Moves forward by count bytes when that many are left.
inline bool skipBytes(io::IReadFile* file, u64 count)
{
    if (count == 0)
        return true;
    if (count > static_cast<u64>(bytesLeft(file)))
        return false;
    return file->seek(static_cast<s32>(count), true);
}

//! Writes exactly count bytes; false on a short write.
inline bool writeExactly(io::IWriteFile* file, const void* buffer, u64 count)
{
    if (count > 0x7FFFFFFFu)
        return false;
    return file->write(buffer, static_cast<u32>(count)) == static_cast<s32>(count);
}

inline void logError(const c8* message, io::IReadFile* file)
{
    os::Printer::log(message, file->getFileName(), ELL_ERROR);
}

//! Whether packed bytes of compressed data can stand for decoded bytes: no
//! coding of these formats expands by more than deflate's 1032 to 1 in
//! practice, plus a megabyte of slack for small files. Keeps a hostile
//! header from making a huge image out of a few bytes.
inline u64 mostDecodedBytes(u64 packed)
{
    return packed * 1032 + (1u << 20);
}

inline bool plausibleExpansion(u64 packed, u64 decoded)
{
    return decoded <= mostDecodedBytes(packed);
}

//! True when the name contains the text anywhere.
inline bool nameContains(const c8* name, const c8* text)
{
    return name && std::strstr(name, text) != nullptr;
}

//! True when the text from the last '.' of the name equals ext exactly.
inline bool lastExtensionIs(const c8* name, const c8* ext)
{
    if (!name)
        return false;
    const c8* dot = std::strrchr(name, '.');
    return dot && std::strcmp(dot, ext) == 0;
}

//! Whether the format is one of the four colour formats the writers take.
inline bool isColorFormat(ECOLOR_FORMAT format)
{
    return format == ECF_A1R5G5B5 || format == ECF_R5G6B5 || format == ECF_R8G8B8 || format == ECF_A8R8G8B8;
}

//! A new image with its buffer locked into pixels, or null (with a log
//! line naming what was loaded) when it cannot be made.
inline CImage* createLockedImage(ECOLOR_FORMAT format, s32 width, s32 height, io::IReadFile* file, const c8* message,
                                 u8*& pixels)
{
    CImage* image = new (EMH_DEFAULT) CImage(format, core::dimension2d<s32>(width, height));
    pixels = image ? static_cast<u8*>(image->lock()) : nullptr;
    if (!pixels) {
        logError(message, file);
        if (image)
            image->drop();
        return nullptr;
    }
    return image;
}

//! A byte buffer from the engine heap, freed at scope end unless released.
class SByteBuffer
{
public:
    SByteBuffer() : Data(nullptr), Size(0) {}
    ~SByteBuffer() { delete[] Data; }
    SByteBuffer(const SByteBuffer&) = delete;
    SByteBuffer& operator=(const SByteBuffer&) = delete;

    //! Allocates size bytes (cleared when asked); false when the heap refuses
    //! or the size passes the 4 GiB that an image can hold.
    bool allocate(u64 size, bool clear)
    {
        delete[] Data;
        Data = nullptr;
        Size = 0;
        if (size == 0 || size > 0xFFFFFFFFull)
            return false;
        Data = new (EMH_DEFAULT) u8[static_cast<size_t>(size)];
        if (!Data)
            return false;
        Size = size;
        if (clear)
            std::memset(Data, 0, static_cast<size_t>(size));
        return true;
    }

    //! Hands the buffer over; the caller frees it with delete[].
    u8* release()
    {
        u8* d = Data;
        Data = nullptr;
        Size = 0;
        return d;
    }

    u8* Data;
    u64 Size;
};

//! The bytes from the file's position to its end: read in place from a file
//! held in memory (its position then stays), else copied into copy. Null
//! when no byte is left or they cannot be read.
inline const u8* restOfFile(io::IReadFile* file, SByteBuffer& copy, u64* size)
{
    *size = static_cast<u64>(bytesLeft(file));
    if (*size == 0)
        return nullptr;
    if (file->isAllInMemory())
        if (const void* whole = file->getBuffer())
            return static_cast<const u8*>(whole) + file->getPos();
    if (!copy.allocate(*size, false) || !readExactly(file, copy.Data, *size))
        return nullptr;
    return copy.Data;
}

} // namespace imagefile
} // namespace video
} // namespace vdr

#endif
