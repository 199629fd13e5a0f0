#include "file_util.h"

#include <cstring>

namespace file_util
{
const char* get_extension(const char* name)
{
    const char* end = name + std::strlen(name);
    const char* dot = std::strrchr(name, '.');
    if (!dot || std::strchr(dot, '/'))
        return end;
    return dot + 1;
}
} // namespace file_util
