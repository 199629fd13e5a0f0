#ifndef QBX_FILE_MANAGER_H_INCLUDED
#define QBX_FILE_MANAGER_H_INCLUDED

#include <climits>
#include <cstdint>

//! One resource of the list: its path under the application folder (the dvd
//! name) and its short name.
struct FileMapping
{
    char* dvdName;
    char* name;
};

//! The list of the game's resource files, read from "Res.array" beside the
//! executable. A resource id is the index in the list. Whole files load with
//! reference counting.
class FileManager
{
public:
    //! Size of one slot of _GetNamesFromPrefix.
    static constexpr int32_t NAME_SLOT_SIZE = 256;

    //! Reads "Res.array". A missing or empty file gives an empty list; a
    //! damaged one gives an empty list and a log line.
    explicit FileManager(bool argMapping);
    ~FileManager();

    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    //! Builds a new list into s_mgr; a previous instance is left alone.
    static void Init();
    static void InitArgMapping();
    //! Deletes s_mgr with its texts and loaded blocks and clears it.
    static void Destroy();

    int32_t _GetNumMappings() const;
    int32_t _Debug_GetMaxFileCount() const;
    //! Null (or size 0) for an id outside 0 to N - 1.
    const FileMapping* _GetMapping(int32_t id) const;
    const char* _GetDvdName(int32_t id) const;
    const char* _GetName(int32_t id) const;
    int32_t _GetFileSize(int32_t id) const;

    //! First id whose path / short name equals the text ignoring case, or -1.
    int32_t _GetIdFromDvdName(const char* path) const;
    int32_t _GetId(const char* name) const;
    //! First id whose short name begins with the text ignoring case, or -1.
    int32_t _GetFirstIdFromPrefix(const char* prefix) const;
    //! Copies every short name that begins with the prefix into consecutive
    //! slots (names cut to 255 characters), at most maxNames; returns their number.
    int32_t _GetNamesFromPrefix(const char* prefix, char (*names)[NAME_SLOT_SIZE], int32_t maxNames = INT32_MAX) const;
    //! Ids of the resources that lie directly in the folder. With null ids:
    //! their number; otherwise at most maxIds stored, returning the number stored.
    int32_t _GetResIdsFromDvdFolder(const char* folder, int32_t* ids, int32_t maxIds) const;

    //! The resource's whole file; later loads count up and return the same
    //! block. Null when the file cannot be read or the id is out of range.
    void* _Load(int32_t id, int32_t* size);
    //! Counts down; the block is freed when the count reaches 0.
    void _Unload(int32_t id);
    //! The same by block; null and unknown blocks are ignored.
    void _Unload(void* block);

    void _Debug_ClearLoadedRessources();
    int32_t _Debug_GetLoadedRessourcesCount() const;
    int32_t _Debug_GetLoadedRessources(int32_t* ids) const;

    //! Every character but the last: '.' to '_', 'A' to 'Z' to lower case.
    //! Returns the length minus one.
    static int32_t StringToShortName(char* text);
    //! The same over the first count - 1 characters (stopping at the terminator).
    static void StringToShortName(char* text, int32_t count);
    //! Cuts the text at its first '_'; returns the length before the cut.
    static int32_t StringToBaseName(char* text);
    //! The same within the first count characters.
    static void StringToBaseName(char* text, int32_t count);

    static FileManager* s_mgr;

private:
    struct LoadRecord
    {
        int32_t refCount = 0;
        void* data = nullptr;
        int32_t size = 0;
        bool everLoaded = false;
    };

    bool read(const unsigned char* bytes, int32_t size);
    void clear();
    bool validId(int32_t id) const { return id >= 0 && id < m_count; }
    void unloadRecord(LoadRecord& r);
    //! First id whose text in the given field equals text ignoring case, or -1.
    int32_t findNoCase(char* FileMapping::*field, const char* text) const;

    int32_t m_count = 0;
    FileMapping* m_mappings = nullptr;
    LoadRecord* m_records = nullptr;
};

#endif
