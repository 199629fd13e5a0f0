#ifndef VDR_MESH_FILE_BYTES_H_INCLUDED
#define VDR_MESH_FILE_BYTES_H_INCLUDED

#include "IReadFile.h"
#include "vdrArray.h"

namespace vdr
{
namespace scene
{

//! The bytes of a mesh file read whole, so that every block a header names
//! is checked against what is really there before it is decoded.
struct SMeshFileBytes
{
    //! Reads from the start; false for an empty or unreadable file. A short
    //! read keeps what arrived.
    bool read(io::IReadFile* file)
    {
        Bytes.clear();
        const s32 size = file ? file->getSize() : 0;
        if (size <= 0 || !file->seek(0))
            return false;
        Bytes.set_used(static_cast<u32>(size));
        const s32 got = file->read(Bytes.pointer(), static_cast<u32>(size));
        Bytes.set_used(got > 0 ? static_cast<u32>(got) : 0u);
        return !Bytes.empty();
    }

    u64 size() const { return Bytes.size(); }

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

    const u8* at(u64 offset) const { return Bytes.const_pointer() + offset; }

    core::array<u8> Bytes;
};

} // namespace scene
} // namespace vdr

#endif
