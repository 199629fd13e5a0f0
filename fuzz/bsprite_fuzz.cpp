// ".bsprite" from untrusted bytes: the sprite either keeps the file whole or
// is empty, and every query over the records it kept stays inside the file.
#include <cstdint>
#include <cstddef>
#include <vector>

#include "data/ASprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    // A copy of exactly the input, so that any read past it is caught.
    std::vector<uint8_t> block(data, data + size);
    ASprite sprite(block.data(), block.size());
    const ASpriteData& d = sprite.data();
    const int32_t frames = d.count(ASpriteData::FRAMES), anims = d.count(ASpriteData::ANIMS);
    for (int32_t a = 0; a < anims && a < 256; ++a) {
        const int32_t duration = sprite.GetAnimDuration(a);
        sprite.GetAFrame(a, duration / 2);
        for (int32_t n = 0; n < sprite.GetAnim(a).count && n < 64; ++n) {
            sprite.GetAFrameTime(a, n);
            sprite.GetAnimFrameBoundingRect(a, n);
            sprite.PaintAFrame(a, n, 0, 0, 0x30, 1.0f, 255);
            sprite.GetFrameFromAFrame(a, n);
        }
    }
    sprite.GetAnimIdx("run");
    sprite.GetFrameIdx("walk");
    for (int32_t f = 0; f < frames && f < 256; ++f) {
        std::vector<int32_t> pairs(2 * static_cast<size_t>(sprite.GetNumberOfFrameMarkers(f)) + 2);
        sprite.GetFrameMarkers(f, pairs.data());
        sprite.GetFrameRect(f, 0);
        sprite.GetModuleFromAFrame(f, 0);
        int32_t fm = 0;
        uint32_t colour = 0;
        for (int32_t p = 0; p < 4; ++p)
            sprite.GetPixelInfoInFrame(f, p, p, &fm, &colour);
        sprite.PaintFrame(f, 0, 0, 0x10, 2.0f, 128);
    }
    return 0;
}
