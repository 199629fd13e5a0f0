// Native texture files: the prefix test, the read of the body and the check
// of its header and levels (everything before GL), then a walk over every
// byte of every level the check accepts.
#include <cstddef>
#include <cstdint>

#include "CNativeTextureLoader.h"

using namespace vdr;
using namespace vdr::video;

namespace
{

void walkLevels(const u8* body, const native_texture::STexture& tex)
{
    volatile u32 sum = 0;
    for (u32 level = 0; level < tex.LevelCount; ++level)
        for (u32 i = 0; i < tex.Levels[level].Size; ++i)
            sum = sum + body[tex.Levels[level].Offset + i];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x1000000)
        return 0;
    static const uint8_t empty = 0;
    io::IReadFile* file = io::createMemoryReadFile(size ? data : &empty, static_cast<s32>(size), "fuzz.btex", false);
    u8 prefix[native_texture::PREFIX_SIZE];
    native_texture::STexture tex;
    if (file->read(prefix, sizeof(prefix)) == static_cast<s32>(sizeof(prefix)) &&
        native_texture::hasPrefix(prefix, sizeof(prefix))) {
        core::array<u8> body;
        if (native_texture::readBody(file, body) &&
            native_texture::parse(body.const_pointer(), body.size(), file->getSize(), tex) == native_texture::ES_OK)
            walkLevels(body.const_pointer(), tex);
    } else if (size >= native_texture::HEADER_SIZE) {
        // The input as a body, so that the header is reached without the
        // prefix; the file it came from is 8 bytes longer.
        if (native_texture::parse(data, static_cast<u32>(size), static_cast<s64>(size) + 8, tex) ==
            native_texture::ES_OK)
            walkLevels(data, tex);
    }
    file->drop();
    return 0;
}
