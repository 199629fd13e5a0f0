/*
 * Keeps the resource list in two parallel arrays under one index, the resource id: m_mappings
 * holds the texts, m_records the loaded blocks. The constructor fills them through read(), and
 * clear() takes them down, also after a read that broke off. Lookups by text walk from the front,
 * so the lowest matching id wins. _Load and _Unload share one block per id by counting its users.
 */
#include "FileManager.h"

#include <cstring>
#include <new>
#include <strings.h>

#include "BufferStream.h"
#include "DataStream.h"
#include "FileStream.h"
#include "Logs.h"
#include "app/program/Memory.h"

FileManager* FileManager::s_mgr = nullptr;

namespace
{
// Each record holds two 32-bit lengths at least.
constexpr int64_t MIN_RECORD_SIZE = 8;

// An empty prefix matches every text, since no characters are compared.
bool startsWithNoCase(const char* text, const char* prefix, std::size_t prefixLen)
{
    return strncasecmp(text, prefix, prefixLen) == 0;
}

char shortNameChar(char c)
{
    if (c == '.')
        return '_';
    if (c >= 'A' && c <= 'Z')
        return static_cast<char>(c - 'A' + 'a');
    return c;
}
} // namespace

FileManager::FileManager(bool)
{
    int32_t size = 0;
    void* bytes = FileStream::Load("Res.array", &size);
    if (!bytes)
        return;
    if (!read(static_cast<const unsigned char*>(bytes), size)) {
        // read() may stop with some records filled; they go, so that the object is a plain empty
        // list.
        clear();
        Logs::error("\"Res.array\" is damaged; the resource list is empty");
    }
    FileStream::Unload(bytes);
}

FileManager::~FileManager()
{
    clear();
}

bool FileManager::read(const unsigned char* bytes, int32_t size)
{
    if (size < 4)
        return false;
    BufferStream buffer(0, size, const_cast<unsigned char*>(bytes));
    DataStream in(buffer, DataStream::ENDIAN_BIG);
    const uint32_t count = static_cast<uint32_t>(in.ReadInt());
    // A record takes at least 8 bytes, so a count the file cannot hold is refused before it sizes
    // the arrays. With size 20, (20 - 4) / 8 allows 2 records at most.
    if (count > (static_cast<int64_t>(size) - 4) / MIN_RECORD_SIZE)
        return false;
    // The trailing () zeroes the texts, so clear() finds null for a name that was never read.
    m_mappings = new (std::nothrow) FileMapping[count]();
    m_records = new (std::nothrow) LoadRecord[count]();
    if (count > 0 && (!m_mappings || !m_records))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        FileMapping& m = m_mappings[i];
        m.dvdName = in.ReadAndAllocateString();
        m.name = m.dvdName ? in.ReadAndAllocateString() : nullptr;
        // Counted at once so that clear() frees a half-read record too.
        m_count = static_cast<int32_t>(i) + 1;
        if (!m.name)
            return false;
    }
    return true;
}

// Frees each block whatever its count, so pointers handed out by _Load end here. The fields are
// left empty, and a second call finds nothing to free.
void FileManager::clear()
{
    for (int32_t i = 0; i < m_count; ++i) {
        delete[] m_mappings[i].dvdName;
        delete[] m_mappings[i].name;
    }
    if (m_records)
        for (int32_t i = 0; i < m_count; ++i)
            FileStream::Unload(m_records[i].data);
    delete[] m_mappings;
    delete[] m_records;
    m_mappings = nullptr;
    m_records = nullptr;
    m_count = 0;
}

void FileManager::Init()
{
    void* mem = GameAlloc(sizeof(FileManager));
    s_mgr = mem ? new (mem) FileManager(false) : nullptr;
}

void FileManager::InitArgMapping()
{
    void* mem = GameAlloc(sizeof(FileManager));
    s_mgr = mem ? new (mem) FileManager(true) : nullptr;
}

void FileManager::Destroy()
{
    delete s_mgr;
    s_mgr = nullptr;
}

int32_t FileManager::_GetNumMappings() const
{
    return m_count;
}

int32_t FileManager::_Debug_GetMaxFileCount() const
{
    return m_count;
}

const FileMapping* FileManager::_GetMapping(int32_t id) const
{
    return validId(id) ? &m_mappings[id] : nullptr;
}

const char* FileManager::_GetDvdName(int32_t id) const
{
    return validId(id) ? m_mappings[id].dvdName : nullptr;
}

const char* FileManager::_GetName(int32_t id) const
{
    return validId(id) ? m_mappings[id].name : nullptr;
}

// The size is known from loading only: 0 before the first load, and still the last size after the
// block is unloaded.
int32_t FileManager::_GetFileSize(int32_t id) const
{
    return validId(id) ? m_records[id].size : 0;
}

// The member pointer lets one walk serve both paths and short names. A list is kept only when
// every record has both texts, so they are compared without a null check.
int32_t FileManager::findNoCase(char* FileMapping::*field, const char* text) const
{
    if (!text)
        return -1;
    for (int32_t i = 0; i < m_count; ++i)
        if (strcasecmp(m_mappings[i].*field, text) == 0)
            return i;
    return -1;
}

int32_t FileManager::_GetIdFromDvdName(const char* path) const
{
    return findNoCase(&FileMapping::dvdName, path);
}

int32_t FileManager::_GetId(const char* name) const
{
    return findNoCase(&FileMapping::name, name);
}

int32_t FileManager::_GetFirstIdFromPrefix(const char* prefix) const
{
    if (!prefix)
        return -1;
    const std::size_t len = std::strlen(prefix);
    for (int32_t i = 0; i < m_count; ++i)
        if (startsWithNoCase(m_mappings[i].name, prefix, len))
            return i;
    return -1;
}

int32_t FileManager::_GetNamesFromPrefix(const char* prefix, char (*names)[NAME_SLOT_SIZE], int32_t maxNames) const
{
    if (!prefix || !names)
        return 0;
    const std::size_t len = std::strlen(prefix);
    int32_t found = 0;
    for (int32_t i = 0; i < m_count && found < maxNames; ++i) {
        if (!startsWithNoCase(m_mappings[i].name, prefix, len))
            continue;
        std::snprintf(names[found], NAME_SLOT_SIZE, "%s", m_mappings[i].name);
        ++found;
    }
    return found;
}

int32_t FileManager::_GetResIdsFromDvdFolder(const char* folder, int32_t* ids, int32_t maxIds) const
{
    if (!folder)
        return 0;
    const std::size_t len = std::strlen(folder);
    int32_t found = 0;
    for (int32_t i = 0; i < m_count; ++i) {
        const char* path = m_mappings[i].dvdName;
        if (!startsWithNoCase(path, folder, len))
            continue;
        // For the folder "gfx", "gfx/a.png" leaves "a.png" and counts, while "gfx/sub/b.png"
        // leaves "sub/b.png" and is skipped for its slash. A folder given as "gfx/" works the
        // same.
        const char* rest = path + len;
        if (*rest == '/')
            ++rest;
        if (std::strchr(rest, '/'))
            continue;
        if (ids) {
            // Checked before the store: with maxIds 2 the third match ends the walk and 2 is
            // returned. Without ids the limit plays no part.
            if (found >= maxIds)
                break;
            ids[found] = i;
        }
        ++found;
    }
    return found;
}

void* FileManager::_Load(int32_t id, int32_t* size)
{
    if (size)
        *size = 0;
    if (!validId(id))
        return nullptr;
    LoadRecord& r = m_records[id];
    // Each successful load needs its own unload: two loads bring the count to 2, the first unload
    // to 1, and the second to 0, which frees the block.
    if (r.data) {
        ++r.refCount;
    } else {
        int32_t loaded = 0;
        void* data = FileStream::Load(m_mappings[id].dvdName, &loaded);
        // Set before the check, so a failed load leaves size 0. The data stays null, and the next
        // call tries the file again.
        r.size = loaded;
        if (!data)
            return nullptr;
        r.data = data;
        r.refCount = 1;
        r.everLoaded = true;
    }
    if (size)
        *size = r.size;
    return r.data;
}

void FileManager::unloadRecord(LoadRecord& r)
{
    if (!r.data || r.refCount <= 0)
        return;
    if (--r.refCount == 0) {
        FileStream::Unload(r.data);
        // Null makes the next _Load read the file again and turns a surplus _Unload into a no-op.
        r.data = nullptr;
    }
}

void FileManager::_Unload(int32_t id)
{
    if (validId(id))
        unloadRecord(m_records[id]);
}

void FileManager::_Unload(void* block)
{
    if (!block)
        return;
    for (int32_t i = 0; i < m_count; ++i)
        if (m_records[i].data == block) {
            unloadRecord(m_records[i]);
            return;
        }
}

// Clears the marks alone; blocks and counts stay. A resource still in memory is not marked again
// by a _Load that merely counts up, only by one that reads the file.
void FileManager::_Debug_ClearLoadedRessources()
{
    for (int32_t i = 0; i < m_count; ++i)
        m_records[i].everLoaded = false;
}

int32_t FileManager::_Debug_GetLoadedRessourcesCount() const
{
    return _Debug_GetLoadedRessources(nullptr);
}

// The mark outlives the unload, so this lists what was read since the last clear, not what is in
// memory now. ids needs room for up to m_count entries.
int32_t FileManager::_Debug_GetLoadedRessources(int32_t* ids) const
{
    int32_t found = 0;
    for (int32_t i = 0; i < m_count; ++i)
        if (m_records[i].everLoaded) {
            if (ids)
                ids[found] = i;
            ++found;
        }
    return found;
}

int32_t FileManager::StringToShortName(char* text)
{
    const int32_t len = static_cast<int32_t>(std::strlen(text));
    for (int32_t i = 0; i < len - 1; ++i)
        text[i] = shortNameChar(text[i]);
    // "A.B" becomes "a_B" and gives 2; an empty text stays as it is and gives -1.
    return len - 1;
}

void FileManager::StringToShortName(char* text, int32_t count)
{
    for (int32_t i = 0; i < count - 1 && text[i]; ++i)
        text[i] = shortNameChar(text[i]);
}

int32_t FileManager::StringToBaseName(char* text)
{
    const int32_t len = static_cast<int32_t>(std::strlen(text));
    StringToBaseName(text, len);
    return len;
}

void FileManager::StringToBaseName(char* text, int32_t count)
{
    // Measured before the loop, which writes terminators of its own and goes on past them.
    // "ab_cd_e" has every '_' zeroed and then reads as "ab". A count of 0 or less changes nothing.
    const std::size_t len = count > 0 ? strnlen(text, static_cast<std::size_t>(count)) : 0;
    for (std::size_t i = 0; i < len; ++i)
        if (text[i] == '_')
            text[i] = 0;
}
