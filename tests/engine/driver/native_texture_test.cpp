/*
 * Checks how a native texture file is divided into mip levels and which damaged files are refused.
 * The files are built in memory with the btex writer and go through parseFile, after which the
 * status and the filled STexture are compared with sizes worked out by hand. The GL headers only
 * supply constants, so no context is needed.
 */
#include <gtest/gtest.h>

#include <GLES/gl.h>
#include <GLES/glext.h>

#include "CNativeTextureLoader.h"
#include "lib/btexwriter/NativeTextureWriter.h"

using namespace vdr;
namespace nt = vdr::video::native_texture;

namespace
{

// Skips the 8 prefix bytes, because parse expects the header first, but still passes the size of
// the whole file. The file must hold at least 8 bytes, or the unsigned subtraction wraps.
nt::E_STATUS parseFile(const btex::Bytes& file, nt::STexture& out)
{
    return nt::parse(file.data() + 8, u32(file.size() - 8), s64(file.size()), out);
}

} // namespace

TEST(NativeTextureFiles, LevelSizesFollowThePixelFormat)
{
    // PVRTC levels below 8 by 8 pixels still take 2 by 2 blocks of 8 bytes.
    btex::Bytes file = btex::file(btex::PVRTC4, 256, 256, 8);
    // 8 prefix bytes, 52 header bytes and 43776 bytes of levels. Level offsets therefore start at
    // 52, counted from behind the prefix.
    ASSERT_EQ(file.size(), 43836u);
    nt::STexture tex;
    ASSERT_EQ(parseFile(file, tex), nt::ES_OK);
    const u32 sizes[9] = {32768, 8192, 2048, 512, 128, 32, 32, 32, 32};
    ASSERT_EQ(tex.LevelCount, 9u);
    u32 offset = 52;
    for (u32 i = 0; i < 9; ++i) {
        EXPECT_EQ(tex.Levels[i].Size, sizes[i]) << i;
        EXPECT_EQ(tex.Levels[i].Offset, offset) << i;
        EXPECT_EQ(tex.Levels[i].Width, 256u >> i);
        offset += sizes[i];
    }
    EXPECT_TRUE(tex.Compressed);
    EXPECT_EQ(tex.InternalFormat, u32(GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG));

    ASSERT_EQ(parseFile(btex::file(btex::PVRTC2, 128, 32, 0, btex::HAS_ALPHA), tex), nt::ES_OK);
    EXPECT_EQ(tex.Levels[0].Size, 1024u);
    EXPECT_EQ(tex.InternalFormat, u32(GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG));

    // The header's own bits-per-pixel word is not what sizes the levels.
    btex::Header h;
    h.width = 3;
    h.height = 2;
    h.flags = btex::RGB888;
    // 3 by 2 pixels of 3 bytes make 18, while one bit per pixel would need less than a byte.
    h.bitsPerPixel = 1;
    ASSERT_EQ(parseFile(btex::write(h, btex::Bytes(18, 1)), tex), nt::ES_OK);
    EXPECT_EQ(tex.Levels[0].Size, 18u);
    EXPECT_EQ(tex.PixelFormat, u32(GL_RGB));
    EXPECT_EQ(tex.PixelType, u32(GL_UNSIGNED_BYTE));
}

TEST(NativeTextureFiles, InconsistentHeadersAndLevelsAreRefused)
{
    struct Case
    {
        const char* what;
        btex::Header header;
        size_t dataBytes;
        nt::E_STATUS expected;
    };
    auto header = [](uint32_t w, uint32_t h, uint32_t mips, uint32_t flags) {
        btex::Header hd;
        hd.width = w;
        hd.height = h;
        hd.mipCount = mips;
        hd.flags = flags;
        return hd;
    };
    btex::Header sizeWord = header(1, 1, 0, btex::RGBA8888);
    sizeWord.dataSize = 5;
    btex::Header headerSize = header(1, 1, 0, btex::RGBA8888);
    headerSize.headerSize = 44;
    btex::Header magic = header(1, 1, 0, btex::RGBA8888);
    magic.magic = "RVP!";
    // A mip count of 1 means one level after the base, so 2 by 2 in RGBA8888 needs 16 + 4 = 20
    // bytes. The 4 by 2 case supplies all 12 bytes for its four levels, which leaves the repeated
    // 1 by 1 level as the reason to refuse. The huge sizes catch 32-bit arithmetic: 0x7FFFFFFF
    // squared times 4 keeps just 4 in its low 32 bits, which would seem to fit into 64 bytes.
    const Case cases[] = {
        {"fits", header(2, 2, 1, btex::RGBA8888), 20, nt::ES_OK},
        {"one byte short of the last level", header(2, 2, 1, btex::RGBA8888), 19, nt::ES_BAD_LEVELS},
        {"data size word", sizeWord, 4, nt::ES_BAD_HEADER},
        {"header size", headerSize, 4, nt::ES_BAD_HEADER},
        {"magic", magic, 4, nt::ES_BAD_HEADER},
        {"code 0", header(1, 1, 0, 0), 4, nt::ES_UNSUPPORTED_FORMAT},
        {"code 20", header(1, 1, 0, 20), 4, nt::ES_UNSUPPORTED_FORMAT},
        {"code 26", header(1, 1, 0, 26), 4, nt::ES_UNSUPPORTED_FORMAT},
        {"zero width", header(0, 1, 0, btex::L8), 4, nt::ES_BAD_LEVELS},
        {"more levels than 1 by 1", header(4, 2, 3, btex::L8), 8 + 2 + 1 + 1, nt::ES_BAD_LEVELS},
        {"huge sizes", header(0x7FFFFFFF, 0x7FFFFFFF, 0, btex::RGBA8888), 64, nt::ES_BAD_LEVELS},
        {"huge compressed", header(0x40000000, 0x40000000, 30, btex::PVRTC4), 64, nt::ES_BAD_LEVELS},
    };
    for (const Case& c : cases) {
        nt::STexture tex;
        EXPECT_EQ(parseFile(btex::write(c.header, btex::Bytes(c.dataBytes, 0)), tex), c.expected) << c.what;
    }

    // The format code is known as soon as the header passes.
    nt::STexture tex;
    EXPECT_EQ(parseFile(btex::write(header(1, 1, 0, 20 | btex::HAS_ALPHA), btex::Bytes(4, 0)), tex),
              nt::ES_UNSUPPORTED_FORMAT);
    // The alpha flag is stripped from the stored code.
    EXPECT_EQ(tex.FormatCode, 20u);
    EXPECT_EQ(nt::parse(nullptr, 0, 60, tex), nt::ES_BAD_HEADER);

    const btex::Bytes good = btex::file(btex::L8, 1, 1, 0);
    // All 8 bytes must be present and match; starting with BTEX is not enough.
    EXPECT_TRUE(nt::hasPrefix(good.data(), 8));
    EXPECT_FALSE(nt::hasPrefix(good.data(), 7));
    EXPECT_FALSE(nt::hasPrefix(reinterpret_cast<const u8*>("BTEXpvr!"), 8));
}
