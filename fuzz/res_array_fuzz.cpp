// "Res.array" from untrusted bytes: the list either reads whole or is empty,
// and every query over what it read stays inside its texts and records.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/program/AppPath.h"
#include "app/FileManager.h"
#include "support/FuzzAppFolder.h"

// Writes the input to disk as the list, has Init build the static manager from it, then checks
// that the lookups by id, name, path, prefix and folder agree with one another. Every early return
// comes before Init, so a run that gets past it also reaches Destroy, and the next input starts
// with a new manager.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    if (!fuzzAppFolder())
        return 0;
    const std::string path = std::string(fuzzAppFolder()) + "/Res.array";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);

    FileManager::Init();
    FileManager* m = FileManager::s_mgr;
    fuzzCheck(m != nullptr);
    const int32_t n = m->_GetNumMappings();
    // The count has to fit the bytes given: 3 mappings need an input of at least 28 bytes.
    fuzzCheck(n >= 0 && (n == 0 || static_cast<int64_t>(n) * 8 + 4 <= static_cast<int64_t>(size)));
    fuzzCheck(m->_GetName(n) == nullptr && m->_GetDvdName(-1) == nullptr);

    std::unique_ptr<char[][FileManager::NAME_SLOT_SIZE]> names(
        new char[static_cast<size_t>(n) + 1][FileManager::NAME_SLOT_SIZE]);
    std::vector<int32_t> ids(static_cast<size_t>(n) + 1);
    for (int32_t id = 0; id < n && id < 64; ++id) {
        const char* dvd = m->_GetDvdName(id);
        const char* name = m->_GetName(id);
        fuzzCheck(dvd && name && m->_GetMapping(id));
        // Entries may share a name. If ids 2 and 5 do, the lookup for 5 may answer 2, so a lower
        // id passes and a higher one does not.
        const int32_t byName = m->_GetId(name);
        fuzzCheck(byName >= 0 && byName <= id);
        const int32_t byPath = m->_GetIdFromDvdName(dvd);
        fuzzCheck(byPath >= 0 && byPath <= id);
        char prefix[4] = {};
        // At most three characters are copied, so the fourth byte stays zero and ends the prefix.
        std::strncpy(prefix, name, 3);
        fuzzCheck(m->_GetFirstIdFromPrefix(prefix) <= id);
        const int32_t found = m->_GetNamesFromPrefix(prefix, names.get(), n);
        fuzzCheck(found >= 1 && found <= n);

        std::string dir(dvd);
        dir = dir.substr(0, dir.rfind('/') == std::string::npos ? 0 : dir.rfind('/'));
        const int32_t inDir = m->_GetResIdsFromDvdFolder(dir.c_str(), nullptr, 0);
        fuzzCheck(inDir >= 0 && inDir <= n);
        fuzzCheck(m->_GetResIdsFromDvdFolder(dir.c_str(), ids.data(), n) == inDir);

        // Paths leaving the folder could name devices; the rest simply do not exist.
        if (!std::strstr(dvd, "..") && dvd[0]) {
            int32_t loaded = -1;
            void* block = m->_Load(id, &loaded);
            // The count starts at -1, so a load that returns null must also have set it to 0.
            fuzzCheck((block == nullptr) == (loaded == 0));
            m->_Unload(block);
        }
    }
    char scratch[] = "Res.Array_File";
    FileManager::StringToShortName(scratch);
    FileManager::StringToBaseName(scratch, static_cast<int32_t>(size % 20));
    FileManager::Destroy();
    return 0;
}
