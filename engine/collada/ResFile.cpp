#include "ResFile.h"

#include "vdrMemory.h"

namespace vdr
{
namespace res
{

namespace
{
const u8 Magic[4] = {'B', 'R', 'E', 'S'};

const u32 COUNT_OFFSET = 16;
const u32 TABLE_START_OFFSET = 8;
const u32 TABLE_OFFSET = 20;
const u32 ROOT_OFFSET = 28;

bool hasMagic(const u8* image)
{
    return std::memcmp(image, Magic, sizeof(Magic)) == 0;
}

u16 flags(const u8* image)
{
    return static_cast<u16>(image[6] | (image[7] << 8));
}

void setRelocatedMark(u8* image)
{
    const u16 f = flags(image) | File::RELOCATED_MARK;
    image[6] = static_cast<u8>(f);
    image[7] = static_cast<u8>(f >> 8);
}
} // namespace

// One pass over entries 1 to n - 1 (entry 0 names a field that needs no
// adjustment). Each entry is the file offset of a pointer field, which holds
// the file offset of its target; both are mapped to image offsets, checked,
// and the field becomes the distance from itself to its target.
//
// In place the image is the file: offsets map to themselves and the table
// lies inside at the header's table offset. Streamed, the image is the file
// without its table: an offset below the boundary keeps its place, one at or
// beyond it moves down by the table's size (signed 32-bit comparison). In
// both forms nothing may point into the table, and the header's own words
// are no pointer fields, except the root's at 28: a listed field there would
// rewrite the entry count or the table offset under the pass.
s32 File::relocate(u32 count, u32 tableStart, u32 boundary, u32 tableBytes, bool apply)
{
    const bool streamed = Table != nullptr;
    const u8* table = streamed ? Table : Image + tableStart;
    const u64 tableEnd = static_cast<u64>(tableStart) + tableBytes;

    auto toImage = [&](u32 fileOffset, s64& imageOffset) {
        if (fileOffset >= tableStart && fileOffset < tableEnd)
            return false;
        if (streamed && static_cast<s32>(fileOffset) >= static_cast<s32>(boundary))
            imageOffset = static_cast<s64>(fileOffset) - tableBytes;
        else
            imageOffset = fileOffset;
        return true;
    };

    for (u32 i = 1; i < count; ++i) {
        s64 field;
        if (!toImage(loadLE32(table + 4 * static_cast<u64>(i)), field) || field < 0 || field + 4 > Size ||
            (field < HEADER_SIZE && field != ROOT_OFFSET)) {
            Error = "relocation entry outside the image";
            return -1;
        }
        s64 target;
        if (!toImage(loadLE32(Image + field), target) || target < 0 || target >= Size) {
            Error = "pointer outside the image";
            return -1;
        }
        if (target == field) {
            Error = "pointer to its own field";
            return -1;
        }
        if (apply)
            storeLE32(Image + field, static_cast<u32>(static_cast<s32>(target - field)));
    }
    return 0;
}

s32 File::Init()
{
    Error = nullptr;
    if (!Image || Size < HEADER_SIZE) {
        Error = "file too short for a scene file";
        return -1;
    }
    if (!hasMagic(Image)) {
        Error = "not a scene file";
        return -1;
    }
    if (flags(Image) & RELOCATED_MARK)
        return 0;

    // The count is read once: no entry can change it (see relocate).
    const u32 count = loadLE32(Image + COUNT_OFFSET);
    const u32 tableStart = loadLE32(Image + TABLE_OFFSET);
    const u64 tableBytes = 4 * static_cast<u64>(count);
    if (tableStart < HEADER_SIZE || tableStart + tableBytes > Size) {
        Error = "relocation table does not fit the file";
        return -1;
    }

    // Checked first, so that a refused image is left as it was.
    if (relocate(count, tableStart, 0, static_cast<u32>(tableBytes), false) != 0)
        return -1;
    storeLE32(Image + TABLE_OFFSET, tableStart - TABLE_OFFSET);
    if (relocate(count, tableStart, 0, static_cast<u32>(tableBytes), true) != 0)
        return -1;
    setRelocatedMark(Image);
    return 0;
}

s32 File::Init(FileReader* reader)
{
    Error = nullptr;
    Valid = 0;
    const s32 size = reader ? reader->getSize() : 0;
    u8 header[HEADER_SIZE];
    if (size < HEADER_SIZE || reader->read(header, HEADER_SIZE) != HEADER_SIZE) {
        Error = "file too short for a scene file";
        return 1;
    }
    if (!hasMagic(header)) {
        Error = "not a scene file";
        return 1;
    }

    const u32 count = loadLE32(header + COUNT_OFFSET);
    const u64 tableBytes = 4 * static_cast<u64>(count);
    if (HEADER_SIZE + tableBytes > static_cast<u64>(size)) {
        Error = "relocation table does not fit the file";
        return 1;
    }

    const u32 imageSize = static_cast<u32>(size - tableBytes);
    Table = new (EMH_DEFAULT) u8[tableBytes ? tableBytes : 1];
    Image = new (EMH_DEFAULT) u8[imageSize];
    Size = imageSize;
    s32 result = 1;
    if (!Table || !Image) {
        Error = "out of memory for a scene file";
    } else {
        std::memcpy(Image, header, HEADER_SIZE);
        const u32 rest = imageSize - HEADER_SIZE;
        if (reader->read(Table, static_cast<u32>(tableBytes)) != static_cast<s32>(tableBytes) ||
            reader->read(Image + HEADER_SIZE, rest) != static_cast<s32>(rest)) {
            Error = "scene file ends early";
        } else if (flags(Image) & RELOCATED_MARK) {
            result = 0;
        } else {
            // The table goes with this load, so the header keeps no link to it.
            storeLE32(Image + TABLE_OFFSET, 0);
            const u32 boundary = loadLE32(Image + TABLE_START_OFFSET) + static_cast<u32>(tableBytes);
            if (relocate(count, HEADER_SIZE, boundary, static_cast<u32>(tableBytes), true) == 0) {
                setRelocatedMark(Image);
                result = 0;
            }
        }
    }
    delete[] Table;
    Table = nullptr;
    Valid = result == 0 ? 1 : 0;
    return result;
}

void* File::getRoot() const
{
    if (!Image || Size < HEADER_SIZE)
        return nullptr;
    return reinterpret_cast<const Rel32<u8>*>(Image + ROOT_OFFSET)->get();
}

} // namespace res
} // namespace vdr
