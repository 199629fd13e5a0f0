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

#include "AppPath.h"
#include "FileManager.h"

namespace
{
void check(bool ok)
{
    if (!ok)
        std::abort();
}

// One application folder for the whole run, removed at exit. A plain array,
// so that it outlives the exit handler that removes the folder.
char g_folder[64] = "/tmp/qbx-res-fuzz-XXXXXX";

void removeFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(g_folder, ec);
}

const char* folder()
{
    static const bool made = [] {
        if (!mkdtemp(g_folder))
            return false;
        std::atexit(removeFolder);
        SetAppPath((std::string(g_folder) + "/").c_str());
        return true;
    }();
    return made ? g_folder : nullptr;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    if (!folder())
        return 0;
    const std::string path = std::string(folder()) + "/Res.array";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);

    FileManager::Init();
    FileManager* m = FileManager::s_mgr;
    check(m != nullptr);
    const int32_t n = m->_GetNumMappings();
    check(n >= 0 && (n == 0 || static_cast<int64_t>(n) * 8 + 4 <= static_cast<int64_t>(size)));
    check(m->_GetName(n) == nullptr && m->_GetDvdName(-1) == nullptr);

    std::unique_ptr<char[][FileManager::NAME_SLOT_SIZE]> names(new char[static_cast<size_t>(n) + 1][FileManager::NAME_SLOT_SIZE]);
    std::vector<int32_t> ids(static_cast<size_t>(n) + 1);
    for (int32_t id = 0; id < n && id < 64; ++id) {
        const char* dvd = m->_GetDvdName(id);
        const char* name = m->_GetName(id);
        check(dvd && name && m->_GetMapping(id));
        const int32_t byName = m->_GetId(name);
        check(byName >= 0 && byName <= id);
        const int32_t byPath = m->_GetIdFromDvdName(dvd);
        check(byPath >= 0 && byPath <= id);
        char prefix[4] = {};
        std::strncpy(prefix, name, 3);
        check(m->_GetFirstIdFromPrefix(prefix) <= id);
        const int32_t found = m->_GetNamesFromPrefix(prefix, names.get(), n);
        check(found >= 1 && found <= n);

        std::string dir(dvd);
        dir = dir.substr(0, dir.rfind('/') == std::string::npos ? 0 : dir.rfind('/'));
        const int32_t inDir = m->_GetResIdsFromDvdFolder(dir.c_str(), nullptr, 0);
        check(inDir >= 0 && inDir <= n);
        check(m->_GetResIdsFromDvdFolder(dir.c_str(), ids.data(), n) == inDir);

        // Paths leaving the folder could name devices; the rest simply do not exist.
        if (!std::strstr(dvd, "..") && dvd[0]) {
            int32_t loaded = -1;
            void* block = m->_Load(id, &loaded);
            check((block == nullptr) == (loaded == 0));
            m->_Unload(block);
        }
    }
    char scratch[] = "Res.Array_File";
    FileManager::StringToShortName(scratch);
    FileManager::StringToBaseName(scratch, static_cast<int32_t>(size % 20));
    FileManager::Destroy();
    return 0;
}
