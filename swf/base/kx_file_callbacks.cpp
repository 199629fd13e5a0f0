/*
 * Implements the player's file callbacks over C stdio. The opener's FILE comes back to the others
 * as their data pointer until fs_close_func ends it, and counts and offsets are narrowed to 32
 * bits.
 */
#include "kx_file_callbacks.h"

#include <cstdio>
#include <cstring>

#include "PlainFile.h"

#include "kxswf_log.h"
#include "vdrAppPath.h"

namespace
{
//! The player's path buffer, terminator included.
constexpr std::size_t FULL_PATH_SIZE = 512;
} // namespace

void* fs_open_func(const char* path, const char* mode)
{
    char full_path[FULL_PATH_SIZE];
    std::FILE* file = nullptr;
    // Nothing is opened when the join fails. A mode such as "rb" takes the plain stream opener;
    // "r+b" or "wb" can write and goes to fopen.
    if (vdr::io::joinPath(g_appPath, path, full_path, sizeof(full_path)))
        file = mode && mode[0] == 'r' && !std::strchr(mode, '+') ? QBXPlain_OpenStream(full_path, nullptr, 0)
                                                                 : std::fopen(full_path, mode);
    kxswf::log_print("try to load file %s%s %s\n", g_appPath, path ? path : "", file ? "success" : "fail");
    return file;
}

int32_t fs_read_func(void* dst, int32_t bytes, void* file)
{
    // A negative count would turn into a huge size_t in the cast below.
    if (bytes <= 0)
        return 0;
    return static_cast<int32_t>(std::fread(dst, 1, static_cast<std::size_t>(bytes), static_cast<std::FILE*>(file)));
}

int32_t fs_write_func(const void* src, int32_t bytes, void* file)
{
    if (bytes <= 0)
        return 0;
    return static_cast<int32_t>(std::fwrite(src, 1, static_cast<std::size_t>(bytes), static_cast<std::FILE*>(file)));
}

int32_t fs_seek_func(int32_t position, void* file)
{
    std::FILE* f = static_cast<std::FILE*>(file);
    // Drops the end and error flags even if the seek then fails, so fs_get_eof_func reports false
    // until a later read hits the end.
    std::clearerr(f);
    return std::fseek(f, position, SEEK_SET) == -1 ? -1 : 0;
}

int32_t fs_seek_to_end_func(void* file)
{
    return std::fseek(static_cast<std::FILE*>(file), 0, SEEK_END) == -1 ? -1 : 0;
}

int32_t fs_tell_func(void* file)
{
    return static_cast<int32_t>(std::ftell(static_cast<std::FILE*>(file)));
}

bool fs_get_eof_func(void* file)
{
    return std::feof(static_cast<std::FILE*>(file)) != 0;
}

int32_t fs_close_func(void* file)
{
    return std::fclose(static_cast<std::FILE*>(file)) == -1 ? -1 : 0;
}
