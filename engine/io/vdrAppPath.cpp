#include "vdrAppPath.h"

#include <cstring>

namespace vdr
{
namespace io
{

bool joinPath(const char* folder, const char* name, char* out, std::size_t outSize)
{
    if (!out || outSize == 0)
        return false;
    const std::size_t folderLen = folder ? std::strlen(folder) : 0;
    const std::size_t nameLen = name ? std::strlen(name) : 0;
    out[0] = 0;
    if (folderLen + nameLen >= outSize)
        return false;
    if (folderLen)
        std::memcpy(out, folder, folderLen);
    if (nameLen)
        std::memcpy(out + folderLen, name, nameLen);
    out[folderLen + nameLen] = 0;
    return true;
}

} // namespace io
} // namespace vdr
