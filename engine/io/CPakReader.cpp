/*
 * Reads a pak archive's directory into a sorted entry list and opens single entries as windows
 * onto the archive file. Parsing happens during construction; opening looks up an entry, seeks the
 * archive to its data and wraps it. The windows share the archive's position, so switching between
 * two open entries needs a seek first.
 */
#include "CPakReader.h"

#include <cstring>

namespace vdr
{
namespace io
{

namespace
{
const u32 PAK_HEADER_SIZE = 12;
const u32 PAK_RECORD_SIZE = 64;
const u32 PAK_NAME_SIZE = 56;
} // namespace

CPakReader::CPakReader(IReadFile* file, bool ignoreCase, bool ignorePaths)
    : CArchiveEntries<SPakFileEntry>(file, ignoreCase, ignorePaths)
{
    std::memset(&header, 0, sizeof(header));
    if (File)
        scanLocalHeader();
    // Sorting changes the indices, so it has to happen before one is handed out.
    FileList.sort();
}

CPakReader::~CPakReader() {}

bool CPakReader::scanLocalHeader()
{
    std::memset(&header, 0, sizeof(header));
    u8 raw[PAK_HEADER_SIZE];
    if (File->read(raw, sizeof(raw)) != static_cast<s32>(sizeof(raw)))
        return false;
    std::memcpy(header.tag, raw, 4);
    header.offset = archive::le32(raw + 4);
    header.length = archive::le32(raw + 8);
    if (header.tag[0] != 'P' && header.tag[1] != 'A')
        return false;

    // The directory count is bounded by what the file holds behind the
    // directory position.
    const s64 archiveSize = File->getSize();
    // Refusing an offset past the end keeps the subtraction below from going negative and turning
    // huge in the u64 cast.
    if (static_cast<s64>(header.offset) > archiveSize || !File->seek(static_cast<s32>(header.offset), false))
        return false;
    // A partial record is dropped: a length of 200 gives 3 records, and 2 if the file has just 130
    // bytes left there.
    u32 count = header.length / PAK_RECORD_SIZE;
    const u64 fits = static_cast<u64>(archiveSize - header.offset) / PAK_RECORD_SIZE;
    if (count > fits)
        count = static_cast<u32>(fits);

    for (u32 i = 0; i < count; ++i) {
        u8 record[PAK_RECORD_SIZE];
        if (File->read(record, sizeof(record)) != static_cast<s32>(sizeof(record)))
            break;
        c8 name[PAK_NAME_SIZE + 1];
        std::memcpy(name, record, PAK_NAME_SIZE);
        // A name that fills all 56 bytes brings no terminator of its own.
        name[PAK_NAME_SIZE] = 0;

        SPakFileEntry entry;
        entry.storedName = name;
        entry.pos = archive::le32(record + PAK_NAME_SIZE);
        entry.length = archive::le32(record + PAK_NAME_SIZE + 4);
        // An entry whose data lie outside the file is left out: its window
        // would promise bytes that are not there.
        if (static_cast<u64>(entry.pos) + entry.length > static_cast<u64>(archiveSize))
            continue;
        entry.extractFilename(IgnoreCase, IgnorePaths);
        FileList.push_back(entry);
    }
    return true;
}

IReadFile* CPakReader::openFile(const c8* filename)
{
    const s32 index = findFile(filename);
    if (index == -1)
        return nullptr;
    return openFile(index);
}

IReadFile* CPakReader::openFile(s32 index)
{
    const SPakFileEntry* entry = getFileInfo(index);
    if (!entry || !File->seek(static_cast<s32>(entry->pos), false))
        return nullptr;
    // The window starts at the file's current position, so the seek above has to come first.
    return createLimitReadFile(entry->simpleName.c_str(), File, static_cast<s32>(entry->length));
}

} // namespace io
} // namespace vdr
