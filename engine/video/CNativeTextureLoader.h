#ifndef VDR_C_NATIVE_TEXTURE_LOADER_H_INCLUDED
#define VDR_C_NATIVE_TEXTURE_LOADER_H_INCLUDED

#include "IReadFile.h"
#include "vdrArray.h"

namespace vdr
{
namespace video
{

//! The engine's native texture files: the 8-byte prefix "BTEX" "pvr\0", a
//! 52-byte header, then every mip-map level as GL takes it (uncompressed or
//! PVRTC), level 0 first. All numbers are little-endian 32-bit words.
namespace native_texture
{

const u32 PREFIX_SIZE = 8;
const u32 HEADER_SIZE = 52;
//! More levels than a 32-bit size can have.
const u32 MAX_LEVELS = 32;

enum E_STATUS
{
    ES_OK = 0,
    //! Short body, wrong header size or magic, or a data size that does not
    //! match the file.
    ES_BAD_HEADER,
    //! A pixel-format code that has no GL upload.
    ES_UNSUPPORTED_FORMAT,
    //! Zero sizes, more levels than the size allows, or a level that runs past
    //! the data.
    ES_BAD_LEVELS
};

struct SLevel
{
    u32 Width;
    u32 Height;
    //! Offset of the level's bytes in the body (the file after the prefix).
    u32 Offset;
    u32 Size;
};

//! A checked native texture: what goes to GL and where each level lies.
struct STexture
{
    u32 Width;
    u32 Height;
    u32 FormatCode;
    bool Compressed;
    //! GL internal format, pixel format and pixel type of the uploads.
    u32 InternalFormat;
    u32 PixelFormat;
    u32 PixelType;
    u32 LevelCount;
    SLevel Levels[MAX_LEVELS];
};

//! True when the 8 bytes are the prefix of a native texture file.
bool hasPrefix(const u8* bytes, u32 size);

//! Checks the body of a file of fileSize bytes. The format code is filled in
//! whenever the header itself passes (also for ES_UNSUPPORTED_FORMAT). Level
//! sizes follow from the pixel format's own bits per pixel, in 64 bits, and
//! every level must lie inside the body.
E_STATUS parse(const u8* body, u32 bodySize, s64 fileSize, STexture& out);

//! Reads the body of a file positioned just after its prefix: the whole rest
//! of the file. False for a short read.
bool readBody(io::IReadFile* file, core::array<u8>& body);

//! Uploads every level of a checked texture into a new GL texture, which stays
//! bound. The GL name, or 0 when GL refuses any part (asked through
//! glGetError; the failure is logged and the name deleted).
u32 upload(const STexture& texture, const u8* body);

} // namespace native_texture
} // namespace video
} // namespace vdr

#endif
