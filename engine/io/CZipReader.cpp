/*
 * Reads zip archives, and plain folders through the same interface. The constructor walks the
 * local headers from the file's current position, building FileList one entry at a time until a
 * header cannot be accepted, then sorts it. Opening an entry goes back to its recorded data
 * position and either exposes the stored bytes through a limited view of the archive file or
 * inflates them into a memory file. Scanning and opening move the position of the same File, so
 * each open seeks first. The folder reader gives its base no file, leaves the list empty and opens
 * files on disk instead.
 */
#include "CZipReader.h"

#include <cstdint>
#include <cstring>

#include <zlib.h>

#include "StdioStream.h"
#include "os.h"

namespace vdr
{
namespace io
{

namespace
{
const u32 LOCAL_HEADER_SIGNATURE = 0x04034b50u;
const u32 DATA_DESCRIPTOR_SIGNATURE = 0x08074b50u;
const u32 LOCAL_HEADER_SIZE = 30;
//! Size of the name buffer, terminator included: longer names are refused.
const u32 NAME_BUFFER_SIZE = 1024;
//! General-purpose flag: the sizes follow the data in a data descriptor.
const u16 FLAG_DATA_DESCRIPTOR = 0x0008;
//! Size field value that sends the reader to the Zip64 extra field.
const u32 ZIP64_SIZE = 0xFFFFFFFFu;
const u16 ZIP64_EXTRA_ID = 0x0001;
//! No deflate stream expands its input more than 1032 times.
const u64 MAX_DEFLATE_RATIO = 1032;
} // namespace

// --- entry names, shared with the pak reader ---

void SArchiveEntryNames::extractFilename(bool ignoreCase, bool ignorePaths)
{
    // Lower-casing comes first so that every part derived below inherits it. With both options on,
    // "Data/Maps/a.txt" is stored as "data/maps/a.txt", the slash is found at 9, simpleName
    // becomes "a.txt" and folderPart "data/maps/". Without ignorePaths simpleName is the whole
    // stored name, but folderPart is still split off.
    if (ignoreCase)
        storedName.make_lower();
    const s32 slash = storedName.findLast('/');
    if (slash > 0) {
        simpleName = storedName.subString(slash + 1, static_cast<s32>(storedName.size()) - slash - 1);
        folderPart = storedName.subString(0, slash + 1);
    } else {
        simpleName = storedName;
        folderPart = "";
    }
    if (!ignorePaths)
        simpleName = storedName;
}

void SArchiveEntryNames::deletePathFromFilename(core::stringc& filename)
{
    // Either kind of slash ends the path here, whichever comes last; a separator at index 0 leaves
    // the name unchanged.
    const s32 sep = filename.findLastChar("/\\", 2);
    if (sep > 0)
        filename = filename.subString(sep + 1, static_cast<s32>(filename.size()) - sep - 1);
}

core::stringc SArchiveEntryNames::searchKey(const c8* name, bool ignoreCase, bool ignorePaths)
{
    // The key goes through the same case and path options as the entry names, so that the two can
    // be compared. A null name gives an empty key.
    core::stringc key(name ? name : "");
    if (ignoreCase)
        key.make_lower();
    if (ignorePaths)
        deletePathFromFilename(key);
    return key;
}

// --- zip archive ---

CZipReader::CZipReader(IReadFile* file, bool ignoreCase, bool ignorePaths)
    : CArchiveEntries<SZipFileEntry>(file, ignoreCase, ignorePaths)
{
    // A null file leaves the list empty. Entries accepted before the scan stops are kept, so a
    // damaged record costs itself and whatever follows it, not the earlier ones.
    if (File) {
        while (scanLocalHeader()) {
        }
    }
    FileList.sort();
}

CZipReader::~CZipReader() {}

bool CZipReader::scanLocalHeader()
{
    SZipFileEntry entry;
    entry.fileDataPosition = 0;
    std::memset(&entry.header, 0, sizeof(entry.header));

    u8 raw[LOCAL_HEADER_SIZE];
    if (File->read(raw, sizeof(raw)) != static_cast<s32>(sizeof(raw)))
        return false;
    SZipLocalHeader& h = entry.header;
    h.signature = archive::le32(raw);
    // This is also the normal end of the scan: the central directory behind the last entry starts
    // with a different signature.
    if (h.signature != LOCAL_HEADER_SIGNATURE)
        return false;
    h.versionNeeded = archive::le16(raw + 4);
    h.flags = archive::le16(raw + 6);
    h.compressionMethod = archive::le16(raw + 8);
    h.modificationTime = archive::le16(raw + 10);
    h.modificationDate = archive::le16(raw + 12);
    h.crc32 = archive::le32(raw + 14);
    h.compressedSize = archive::le32(raw + 18);
    h.uncompressedSize = archive::le32(raw + 22);
    h.nameLength = archive::le16(raw + 26);
    h.extraLength = archive::le16(raw + 28);

    const s64 archiveSize = File->getSize();
    // Both lengths come from the archive, so their sum is checked against its size before anything
    // is read or skipped.
    if (static_cast<s64>(File->getPos()) + h.nameLength + h.extraLength > archiveSize)
        return false;

    // A name that does not fit the buffer is skipped and its entry left out.
    const bool nameFits = h.nameLength < NAME_BUFFER_SIZE;
    if (nameFits) {
        c8 name[NAME_BUFFER_SIZE];
        if (File->read(name, h.nameLength) != h.nameLength)
            return false;
        name[h.nameLength] = 0;
        entry.storedName = name;
    } else if (!File->seek(h.nameLength, true)) {
        return false;
    }

    // The extra field may hold the Zip64 sizes of an entry whose header
    // fields say 0xFFFFFFFF.
    bool zip64 = false;
    if (h.extraLength) {
        core::array<u8> extra;
        extra.set_used(h.extraLength);
        if (File->read(extra.pointer(), h.extraLength) != h.extraLength)
            return false;
        u64 compressed = h.compressedSize;
        u64 uncompressed = h.uncompressedSize;
        for (u32 at = 0; at + 4 <= h.extraLength;) {
            const u16 id = archive::le16(&extra[at]);
            const u32 size = archive::le16(&extra[at + 2]);
            at += 4;
            // A block that claims more bytes than the extra field holds ends the walk; sizes found
            // before it still count.
            if (at + size > h.extraLength)
                break;
            if (id == ZIP64_EXTRA_ID) {
                // Set even when no size is taken from the block, because its mere presence decides
                // how wide the fields of a data descriptor are.
                zip64 = true;
                u32 field = at;
                // The block holds only the sizes whose header field is 0xFFFFFFFF, uncompressed
                // first. With both marked, they lie at offsets 0 and 8; with only the compressed
                // one marked, it lies at offset 0, which is why field advances only after a read.
                if (h.uncompressedSize == ZIP64_SIZE && field + 8 <= at + size) {
                    uncompressed = archive::le64(&extra[field]);
                    field += 8;
                }
                if (h.compressedSize == ZIP64_SIZE && field + 8 <= at + size)
                    compressed = archive::le64(&extra[field]);
            }
            at += size;
        }
        // Sizes beyond 32 bits cannot lie in an archive the engine can open.
        if (compressed > UINT32_MAX || uncompressed > UINT32_MAX)
            return false;
        h.compressedSize = static_cast<u32>(compressed);
        h.uncompressedSize = static_cast<u32>(uncompressed);
    }

    // Name and extra field have been consumed by now, so the file stands on the first data byte.
    entry.fileDataPosition = File->getPos();
    s64 dataEnd;
    if (h.flags & FLAG_DATA_DESCRIPTOR) {
        if (!readDataDescriptor(entry, zip64, dataEnd))
            return false;
    } else {
        dataEnd = static_cast<s64>(entry.fileDataPosition) + h.compressedSize;
        if (dataEnd > archiveSize)
            return false;
    }
    // Both branches have checked dataEnd against the archive size. The seek puts the file on the
    // next record, where the following call expects its header.
    if (!File->seek(static_cast<s32>(dataEnd), false))
        return false;

    if (nameFits) {
        extractFilename(&entry);
        FileList.push_back(entry);
    }
    return true;
}

bool CZipReader::readDataDescriptor(SZipFileEntry& entry, bool zip64, s64& dataEnd)
{
    // The descriptor is the first signature behind the data whose compressed
    // size is the distance from the data start; with a Zip64 extra field in
    // the local header its sizes are 64-bit.
    const s64 dataStart = entry.fileDataPosition;
    const s64 archiveSize = File->getSize();
    // Signature and CRC take four bytes each, followed by two sizes of four or eight bytes: 8 + 8
    // = 16 or 8 + 16 = 24.
    const s32 descriptorSize = zip64 ? 24 : 16;
    u8 chunk[4096];
    for (s64 base = dataStart; base + descriptorSize <= archiveSize;) {
        if (!File->seek(static_cast<s32>(base), false))
            return false;
        const s32 got = File->read(chunk, sizeof(chunk));
        if (got < 4)
            return false;
        for (s32 i = 0; i + 4 <= got; ++i) {
            if (archive::le32(chunk + i) != DATA_DESCRIPTOR_SIGNATURE)
                continue;
            const s64 at = base + i;
            // Later candidates would lie even closer to the end, so the search can stop here.
            if (at + descriptorSize > archiveSize)
                return false;
            u8 descriptor[24];
            if (!File->seek(static_cast<s32>(at), false) || File->read(descriptor, descriptorSize) != descriptorSize)
                return false;
            const u64 compressed = zip64 ? archive::le64(descriptor + 8) : archive::le32(descriptor + 8);
            // Compressed data may contain the signature by chance. With data starting at 100, a
            // match at 350 counts only if its compressed size reads 250; otherwise the search goes
            // on in the same chunk, which the separate descriptor buffer has left intact.
            if (compressed != static_cast<u64>(at - dataStart))
                continue;
            const u64 uncompressed = zip64 ? archive::le64(descriptor + 16) : archive::le32(descriptor + 12);
            if (uncompressed > UINT32_MAX)
                return false;
            // These replace the values of the local header, since opening the entry later relies
            // on the header alone.
            entry.header.crc32 = archive::le32(descriptor + 4);
            entry.header.compressedSize = static_cast<u32>(compressed);
            entry.header.uncompressedSize = static_cast<u32>(uncompressed);
            dataEnd = at + descriptorSize;
            return true;
        }
        // A short read means the archive's tail has been searched. After a full chunk the last
        // start tested is 4092, so the next chunk begins at 4093 and no position is skipped or
        // tested twice.
        if (got < static_cast<s32>(sizeof(chunk)))
            return false;
        // Keep the last three bytes: a signature may straddle two chunks.
        base += got - 3;
    }
    return false;
}

void CZipReader::extractFilename(SZipFileEntry* entry)
{
    // A nameless entry keeps its empty names but still enters the list.
    if (!entry->header.nameLength)
        return;
    entry->extractFilename(IgnoreCase, IgnorePaths);
}

IReadFile* CZipReader::openFile(const c8* filename)
{
    const s32 index = findFile(filename);
    if (index == -1)
        return nullptr;
    return openFile(index);
}

IReadFile* CZipReader::openFile(s32 index)
{
    const SZipFileEntry* info = getFileInfo(index);
    if (!info)
        return nullptr;
    const SZipFileEntry& entry = *info;
    switch (entry.header.compressionMethod) {
    case 0:
        // A stored entry whose two sizes differ would hand out bytes of the
        // next record, or fewer than it promises.
        if (entry.header.uncompressedSize != entry.header.compressedSize) {
            os::Printer::log("Error decompressing", entry.simpleName.c_str(), ELL_ERROR);
            return nullptr;
        }
        // The limited file is given a length but no offset, so the archive must already stand at
        // the entry's data.
        if (!File->seek(entry.fileDataPosition))
            return nullptr;
        return createLimitReadFile(entry.simpleName.c_str(), File, static_cast<s32>(entry.header.uncompressedSize));
    case 8:
        return inflateEntry(entry);
    default:
        os::Printer::log("file has unsupported compression method.", entry.simpleName.c_str(), ELL_ERROR);
        return nullptr;
    }
}

IReadFile* CZipReader::inflateEntry(const SZipFileEntry& entry)
{
    const c8* hint = entry.simpleName.c_str();
    const u32 compressed = entry.header.compressedSize;
    const u32 uncompressed = entry.header.uncompressedSize;

    // A memory file's length is signed 32-bit, and no deflate stream of this
    // length can fill more than its maximal expansion.
    if (uncompressed > INT32_MAX || uncompressed > static_cast<u64>(compressed) * MAX_DEFLATE_RATIO) {
        os::Printer::log("Error decompressing", hint, ELL_ERROR);
        return nullptr;
    }

    // An empty entry still gets one byte, so its buffers are real allocations. The size test above
    // runs first, so ten compressed bytes can ask for at most 10320 here.
    c8* out = new (EMH_DEFAULT) c8[uncompressed ? uncompressed : 1];
    c8* in = new (EMH_DEFAULT) c8[compressed ? compressed : 1];
    if (!out || !in) {
        delete[] out;
        delete[] in;
        os::Printer::log("Not enough memory for decompressing", hint, ELL_ERROR);
        return nullptr;
    }

    // The whole entry must be there and inflate to exactly its stated size.
    bool ok = File->seek(entry.fileDataPosition) && File->read(in, compressed) == static_cast<s32>(compressed);
    if (ok) {
        z_stream stream;
        // Zeroed allocator fields make zlib use its default allocation functions.
        std::memset(&stream, 0, sizeof(stream));
        stream.next_in = reinterpret_cast<Bytef*>(in);
        stream.avail_in = compressed;
        stream.next_out = reinterpret_cast<Bytef*>(out);
        stream.avail_out = uncompressed;
        // Negative window bits select raw deflate, the form zip entries use, without zlib's header
        // and trailer. zlib compares only the first character of the version string with its own,
        // along with the structure size.
        if (inflateInit2_(&stream, -MAX_WBITS, "1.2.3", static_cast<int>(sizeof(z_stream))) != Z_OK) {
            delete[] in;
            os::Printer::log("Error decompressing", hint, ELL_ERROR);
            delete[] out;
            return nullptr;
        }
        // The output buffer has the full stated size, so a single call must reach the end of the
        // stream. Comparing total_out also rejects a stream that ends early, which would leave
        // part of the buffer unset.
        ok = inflate(&stream, Z_FINISH) == Z_STREAM_END && stream.total_out == uncompressed;
        inflateEnd(&stream);
    }
    delete[] in;
    if (!ok) {
        os::Printer::log("Error decompressing", hint, ELL_ERROR);
        delete[] out;
        return nullptr;
    }
    // On this path the output buffer is not deleted here, as the memory file goes on using it.
    return createMemoryReadFile(out, static_cast<s32>(uncompressed), entry.storedName.c_str(), true);
}

// --- folder archive ---

CUnzipReadFile::CUnzipReadFile(const c8* realName, const c8* askedName) : CReadFile(realName), AskedName(askedName) {}

// Reports the name the caller asked for, not the path on disk that was opened.
const c8* CUnzipReadFile::getFileName() const
{
    return AskedName.c_str();
}

CUnZipReader::CUnZipReader(IFileSystem* parent, const c8* basename, bool ignoreCase, bool ignorePaths)
    : CZipReader(nullptr, ignoreCase, ignorePaths), Parent(parent), Basedir(basename ? basename : "")
{
    // Added unconditionally so that openFile can simply append the name: "media" and "a.txt" give
    // "media/a.txt".
    Basedir.append('/');
}

IReadFile* CUnZipReader::openFile(const c8* filename)
{
    core::stringc path(Basedir);
    path.append(filename ? filename : "");
    return stdio::keepIfOpen(new (EMH_DEFAULT) CUnzipReadFile(path.c_str(), filename ? filename : ""));
}

s32 CUnZipReader::findFile(const c8* filename)
{
    // Existence is tested by really opening the file and dropping it again. The result 1 only
    // means found; it is no index into FileList, which is empty for a folder.
    IReadFile* file = openFile(filename);
    if (!file)
        return -1;
    file->drop();
    return 1;
}

} // namespace io
} // namespace vdr
