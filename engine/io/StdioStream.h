#ifndef VDR_STDIO_STREAM_H_INCLUDED
#define VDR_STDIO_STREAM_H_INCLUDED

#include <cstdint>
#include <cstdio>

#include "vdrTypes.h"

namespace vdr
{
namespace io
{
//! What the engine's stdio-backed read and write files share.
namespace stdio
{

//! From the start, or from the current position when relative.
inline bool seek(FILE* file, s32 pos, bool relative)
{
    return std::fseek(file, pos, relative ? SEEK_CUR : SEEK_SET) == 0;
}

inline s32 tell(FILE* file)
{
    return file ? static_cast<s32>(std::ftell(file)) : 0;
}

//! The stream's size, clamped to the signed 32-bit range; the stream is left
//! at its start.
inline s32 measureSize(FILE* file)
{
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    if (size < 0)
        return 0;
    return size > INT32_MAX ? INT32_MAX : static_cast<s32>(size);
}

//! The new file when its stream opened; otherwise drops it and gives null.
template <class F>
F* keepIfOpen(F* file)
{
    if (file->isOpen())
        return file;
    file->drop();
    return nullptr;
}

} // namespace stdio
} // namespace io
} // namespace vdr

#endif
