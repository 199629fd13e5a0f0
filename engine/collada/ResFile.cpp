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
//
// The pass runs over entries first to end - 1, entry i at
// entries + 4 * (i - first), so that a streamed load can take the table in
// pieces. A refusal at some entry leaves the fields before it relocated; the
// in-place load takes them back (see undoRelocation).
template <bool Streamed>
s32 File::relocate(const u8* entries, u32 first, u32 end, u32 tableStart, u32 boundary, u32 tableBytes, u32* done)
{
    u8* const image = Image;
    const s64 size = Size;
    const u64 tableEnd = static_cast<u64>(tableStart) + tableBytes;

    // The image offset of a file offset, or -1 for one inside the table.
    auto toImage = [=](u32 fileOffset) -> s64 {
        if (fileOffset >= tableStart && fileOffset < tableEnd)
            return -1;
        if (Streamed && static_cast<s32>(fileOffset) >= static_cast<s32>(boundary))
            return static_cast<s64>(fileOffset) - tableBytes;
        return fileOffset;
    };

    for (u32 i = first; i < end; ++i) {
        const s64 field = toImage(loadLE32(entries + 4 * static_cast<u64>(i - first)));
        if (field < 0 || field + 4 > size || (field < HEADER_SIZE && field != ROOT_OFFSET)) {
            *done = i;
            Error = "relocation entry outside the image";
            return -1;
        }
        const s64 target = toImage(loadLE32(image + field));
        if (target < 0 || target >= size) {
            *done = i;
            Error = "pointer outside the image";
            return -1;
        }
        if (target == field) {
            *done = i;
            Error = "pointer to its own field";
            return -1;
        }
        storeLE32(image + field, static_cast<u32>(static_cast<s32>(target - field)));
    }
    *done = end;
    return 0;
}

// In place a field held its target's offset, so each relocated field gives
// back what it held: its own offset plus the distance stored. Taken back in
// reverse order, fields that overlap come back exactly too.
void File::undoRelocation(u32 tableStart, u32 done)
{
    const u8* table = Image + tableStart;
    for (u32 i = done; i-- > 1;) {
        const u32 field = loadLE32(table + 4 * static_cast<u64>(i));
        storeLE32(Image + field, field + loadLE32(Image + field));
    }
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

    // A refused image is left as it was.
    u32 done = 0;
    if (count > 1 &&
        relocate<false>(Image + tableStart + 4, 1, count, tableStart, 0, static_cast<u32>(tableBytes), &done) != 0) {
        undoRelocation(tableStart, done);
        return -1;
    }
    storeLE32(Image + TABLE_OFFSET, tableStart - TABLE_OFFSET);
    setRelocatedMark(Image);
    return 0;
}

// The records are read first, past the table, and the table after them in
// pieces, each relocated as it arrives: the table is never held whole.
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
    const u32 PIECE_ENTRIES = 16384;
    Table = new (EMH_DEFAULT) u8[4 * PIECE_ENTRIES];
    Image = new (EMH_DEFAULT) u8[imageSize];
    Size = imageSize;
    s32 result = 1;
    if (!Table || !Image) {
        Error = "out of memory for a scene file";
    } else {
        std::memcpy(Image, header, HEADER_SIZE);
        const u32 rest = imageSize - HEADER_SIZE;
        if (!reader->seek(static_cast<long>(HEADER_SIZE + tableBytes), false) ||
            reader->read(Image + HEADER_SIZE, rest) != static_cast<s32>(rest)) {
            Error = "scene file ends early";
        } else if (flags(Image) & RELOCATED_MARK) {
            result = 0;
        } else if (!reader->seek(HEADER_SIZE, false)) {
            Error = "scene file ends early";
        } else {
            // The table goes with this load, so the header keeps no link to it.
            storeLE32(Image + TABLE_OFFSET, 0);
            const u32 boundary = loadLE32(Image + TABLE_START_OFFSET) + static_cast<u32>(tableBytes);
            result = 0;
            // Entry 0 is read with the first piece and skipped.
            for (u32 first = 0; first < count && result == 0; first += PIECE_ENTRIES) {
                const u32 end = count - first > PIECE_ENTRIES ? first + PIECE_ENTRIES : count;
                const s32 bytes = static_cast<s32>(4 * (end - first));
                u32 done = 0;
                if (reader->read(Table, static_cast<u32>(bytes)) != bytes) {
                    Error = "scene file ends early";
                    result = 1;
                } else if (first == 0 ? relocate<true>(Table + 4, 1, end, HEADER_SIZE, boundary,
                                                       static_cast<u32>(tableBytes), &done) != 0
                                      : relocate<true>(Table, first, end, HEADER_SIZE, boundary,
                                                       static_cast<u32>(tableBytes), &done) != 0) {
                    result = 1;
                }
            }
            if (result == 0)
                setRelocatedMark(Image);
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
