#ifndef QBX_FUZZ_APP_FOLDER_H_INCLUDED
#define QBX_FUZZ_APP_FOLDER_H_INCLUDED

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/program/AppPath.h"

//! Ends the run when a property of the target does not hold.
inline void fuzzCheck(bool ok)
{
    if (!ok)
        std::abort();
}

//! One temporary application folder for the whole run, made g_appPath on
//! first use and removed at exit; null when it cannot be made. The name is a
//! plain array, so that it outlives the exit handler that removes the folder.
inline const char* fuzzAppFolder()
{
    static char folder[64] = "/tmp/qbx-fuzz-XXXXXX";
    static const bool made = [] {
        if (!mkdtemp(folder))
            return false;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        });
        SetAppPath((std::string(folder) + "/").c_str());
        return true;
    }();
    return made ? folder : nullptr;
}

//! Writes the bytes to a file of that name in the folder; its full path, or
//! empty when it cannot be written.
inline std::string fuzzWriteFile(const char* name, const uint8_t* data, size_t size)
{
    if (!fuzzAppFolder())
        return std::string();
    const std::string path = std::string(fuzzAppFolder()) + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return std::string();
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
    return path;
}

#endif
