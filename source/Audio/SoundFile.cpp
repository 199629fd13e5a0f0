#include "SoundFile.h"

#include "AppPath.h"

std::FILE* OpenSoundFile(const char* relativePath)
{
    if (!relativePath)
        return nullptr;
    char path[APP_PATH_SIZE];
    const int n = std::snprintf(path, sizeof(path), "%s%s", g_appPath, relativePath);
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof(path))
        return nullptr;
    return std::fopen(path, "rb");
}

int64_t SoundFileSize(std::FILE* file)
{
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return 0;
    const long end = std::ftell(file);
    std::fseek(file, here, SEEK_SET);
    return end < 0 ? 0 : end;
}
