#ifndef VDR_MESH_FILE_BYTES_H_INCLUDED
#define VDR_MESH_FILE_BYTES_H_INCLUDED

#include <memory>

#include "IReadFile.h"
#include "vdrArray.h"

namespace vdr
{
namespace scene
{

//! The bytes of a mesh file read whole, so that every block a header names
//! is checked against what is really there before it is decoded. A memory
//! file's own block is used in place; other files are read into a buffer of
//! its own.
struct SMeshFileBytes
{
    //! Reads from the start; false for an empty or unreadable file. A short
    //! read keeps what arrived.
    bool read(io::IReadFile* file)
    {
        Own.reset();
        Data = nullptr;
        Size = 0;
        const s32 size = file ? file->getSize() : 0;
        if (size <= 0 || !file->seek(0))
            return false;
        if (file->isAllInMemory()) {
            if (const void* block = file->getBuffer()) {
                Data = static_cast<const u8*>(block);
                Size = static_cast<u64>(size);
                return true;
            }
        }
        // Not cleared first: only the bytes the read fills are ever used.
        Own.reset(new u8[static_cast<size_t>(size)]);
        const s32 got = file->read(Own.get(), static_cast<u32>(size));
        Data = Own.get();
        Size = got > 0 ? static_cast<u64>(got) : 0u;
        return Size != 0;
    }

    u64 size() const { return Size; }

    //! Whether count records of recordSize bytes from offset lie in the file
    //! (sizes from the file, computed in 64 bits).
    bool holds(s64 offset, s64 count, s64 recordSize) const
    {
        if (offset < 0 || count < 0 || recordSize < 0 || static_cast<u64>(offset) > size())
            return false;
        const u64 room = size() - static_cast<u64>(offset);
        // Compared by division: the product of two counts from a file may
        // not fit even 64 bits.
        return recordSize == 0 || static_cast<u64>(count) <= room / static_cast<u64>(recordSize);
    }

    //! Whole records of recordSize bytes from offset, at most count.
    u32 recordsAt(s64 offset, s64 count, u32 recordSize) const
    {
        if (offset < 0 || count <= 0 || recordSize == 0 || static_cast<u64>(offset) >= size())
            return 0;
        const u64 fit = (size() - static_cast<u64>(offset)) / recordSize;
        return static_cast<u32>(fit < static_cast<u64>(count) ? fit : static_cast<u64>(count));
    }

    const u8* at(u64 offset) const { return Data + offset; }

private:
    std::unique_ptr<u8[]> Own;
    const u8* Data = nullptr;
    u64 Size = 0;
};

//! The whole content of a file, read from its start: a memory file's own
//! block where it hands one out (nothing copied), otherwise a buffer of its
//! own that the read fills (not cleared first, every byte is read over).
class CFileBlock
{
public:
    //! False when the file is not there whole (a short read keeps nothing).
    bool read(io::IReadFile* file)
    {
        release();
        const s32 size = file ? file->getSize() : -1;
        if (size < 0)
            return false;
        if (file->isAllInMemory() && file->getPos() == 0) {
            if (const void* block = file->getBuffer()) {
                Bytes = static_cast<const u8*>(block);
                Size = static_cast<size_t>(size);
                return true;
            }
        }
        Own.reset(new u8[size > 0 ? static_cast<size_t>(size) : 1]);
        if (file->read(Own.get(), static_cast<u32>(size)) != size) {
            Own.reset();
            return false;
        }
        Bytes = Own.get();
        Size = static_cast<size_t>(size);
        return true;
    }
    void release()
    {
        Own.reset();
        Bytes = nullptr;
        Size = 0;
    }

    const u8* data() const { return Bytes; }
    size_t size() const { return Size; }
    u8 operator[](size_t i) const { return Bytes[i]; }

private:
    std::unique_ptr<u8[]> Own;
    const u8* Bytes = nullptr;
    size_t Size = 0;
};

} // namespace scene
} // namespace vdr

#endif
