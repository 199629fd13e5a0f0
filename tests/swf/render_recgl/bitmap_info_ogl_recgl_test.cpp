// Movie bitmaps as engine textures: when the texture is made, from what,
// under which name, and who releases it.

#include <cinttypes>
#include <cstring>

#include "HandlerRecordingSupport.h"
#include "IImage.h"
#include "ITexture.h"
#include "bitmap_info_ogl.h"
#include "image.h"
#include "membuf.h"
#include "smart_ptr.h"

using namespace kxswf;
using handlerrec::HandlerFixture;

namespace
{
// The cast is unchecked: it holds only for a bitmap whose real type is bitmap_info_ogl, so pass in
// nothing but bitmaps the handler created.
bitmap_info_ogl* ogl(bitmap_info* bi)
{
    return static_cast<bitmap_info_ogl*>(bi);
}

// A complete binary greymap in 13 bytes: an 11-byte header giving 2 x 1 pixels with a maximum of
// 255, then the samples 0x10 and 0x80. Each call allocates a new membuf, so two bitmaps never
// start from the same one.
membuf* ppm_bytes()
{
    static const unsigned char file[] = {'P', '5', '\n', '2', ' ', '1', '\n', '2', '5', '5', '\n', 0x10, 0x80};
    return new (swf::MEMHINT_DEFAULT) membuf(file, static_cast<int32_t>(sizeof file));
}
} // namespace

TEST_F(HandlerFixture, PixelBitmapsWaitForTheirFirstLayout)
{
    // Each byte is 10 * y + x, so row 1 holds 10 to 18: its first pixel is 0A 0B 0C and its third
    // 10 11 12, which makes a swapped channel or a wrong row stride show up in the words below.
    image_rgb* rgb = create_rgb(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 9; ++x)
            scanline(rgb, y)[x] = static_cast<uint8_t>(10 * y + x);
    smart_ptr<bitmap_info> bi(handler->create_bitmap_info_rgb(rgb));
    // The source goes before any pixel is read back, so the bitmap has to hold a converted copy of
    // its own.
    delete rgb;
    bitmap_info_ogl* b = ogl(bi.get_ptr());
    ASSERT_NE(b->image, nullptr);
    EXPECT_EQ(b->texture, nullptr);
    EXPECT_EQ(b->image->getColorFormat(), vdr::video::ECF_A8R8G8B8);
    // The engine's A8R8G8B8 words, opaque.
    EXPECT_EQ(b->image->getPixel(0, 1).color, 0xFF0A0B0Cu);
    EXPECT_EQ(b->image->getPixel(2, 1).color, 0xFF101112u);
    EXPECT_EQ(b->image->getPixel(0, 0).color, 0xFF000102u);

    const vdr::u32 textures = d()->getTextureCount();
    bi->layout();
    EXPECT_EQ(b->image, nullptr);
    ASSERT_NE(b->texture, nullptr);
    EXPECT_EQ(b->texture->getName(), "image");
    EXPECT_EQ(d()->getTextureCount(), textures + 1);
    // A second layout finds the texture in place and must not add another to the driver. The size
    // still answers after the image is gone.
    bi->layout();
    EXPECT_EQ(d()->getTextureCount(), textures + 1);
    EXPECT_EQ(bi->get_width(), 3);
    EXPECT_EQ(bi->get_height(), 2);

    // RGBA bytes become the same words; an alpha bitmap without data still
    // has its image.
    image_rgba* rgba_im = create_rgba(1, 1);
    rgba_im->set_pixel(0, 0, 1, 2, 3, 4);
    smart_ptr<bitmap_info> four(handler->create_bitmap_info_rgba(rgba_im));
    delete rgba_im;
    // Bytes 1, 2, 3, 4 become 04 01 02 03: alpha moves to the top byte and the colours keep their
    // order.
    EXPECT_EQ(ogl(four.get_ptr())->image->getPixel(0, 0).color, 0x04010203u);
    smart_ptr<bitmap_info> alpha(handler->create_bitmap_info_alpha(5, 3, nullptr));
    ASSERT_NE(ogl(alpha.get_ptr())->image, nullptr);
    EXPECT_EQ(ogl(alpha.get_ptr())->image->getColorFormat(), vdr::video::ECF_A8);
    EXPECT_EQ(ogl(alpha.get_ptr())->image->getDimension(), vdr::core::dimension2d<vdr::s32>(5, 3));

    // Locking makes the texture and hands out its pixels; unlock uploads.
    ASSERT_NE(alpha->lock(), nullptr);
    // Cleared after the lock, so that only what unlock sends is counted. A whole or a partial
    // upload will do, but there must be exactly one.
    recgl::clearCalls();
    alpha->unlock();
    EXPECT_EQ(recgl::count("glTexImage2D") + recgl::count("glTexSubImage2D"), 1u);
}

TEST_F(HandlerFixture, NativeBitmapsAreNamedByTheirFullAddress)
{
    // Equal bytes must still give two textures. The driver looks textures up by name, so the name
    // is built from the bitmap's own address and not from its content.
    smart_ptr<bitmap_info> a(handler->create_bitmap_info_native(2, 1, ppm_bytes()));
    smart_ptr<bitmap_info> b(handler->create_bitmap_info_native(2, 1, ppm_bytes()));
    a->layout();
    b->layout();
    ASSERT_NE(ogl(a.get_ptr())->texture, nullptr);
    ASSERT_NE(ogl(b.get_ptr())->texture, nullptr);
    EXPECT_NE(ogl(a.get_ptr())->texture, ogl(b.get_ptr())->texture);
    char name[64];
    snprintf(name, sizeof name, "bitmap_info_ogl_0x%" PRIxPTR, reinterpret_cast<uintptr_t>(a.get_ptr()));
    EXPECT_EQ(ogl(a.get_ptr())->texture->getName(), name);
    EXPECT_EQ(ogl(a.get_ptr())->native_data, nullptr);

    // Bytes no loader reads: no texture, the bytes are gone, lock gives null.
    membuf* junk = new (swf::MEMHINT_DEFAULT) membuf("not an image", 12);
    smart_ptr<bitmap_info> bad(handler->create_bitmap_info_native(4, 4, junk));
    // The lock tries to make the texture and fails. The size stays the one given at creation, as
    // the bytes yielded none.
    EXPECT_EQ(bad->lock(), nullptr);
    EXPECT_EQ(ogl(bad.get_ptr())->native_data, nullptr);
    EXPECT_EQ(bad->get_width(), 4);
}

TEST_F(HandlerFixture, TextureOwnershipOfWrappedTargetAndReplacedBitmaps)
{
    vdr::video::IImage* image = d()->createImage(vdr::video::ECF_A8R8G8B8, vdr::core::dimension2d<vdr::s32>(8, 4));
    vdr::video::ITexture* game = d()->addTexture("game.png", image);
    image->drop();
    // Counted relative to this value, because the driver's cache holds the texture too.
    const vdr::s32 refs = game->getReferenceCount();
    {
        // The block ends the wrapper's life: it gives back the one reference it took, and the
        // game's texture stays in the cache under its name.
        smart_ptr<bitmap_info> wrapped(handler->create_bitmap_info_texture(game));
        EXPECT_EQ(game->getReferenceCount(), refs + 1);
        EXPECT_EQ(wrapped->get_width(), 8);
        EXPECT_EQ(wrapped->get_height(), 4);
    }
    EXPECT_EQ(game->getReferenceCount(), refs);
    EXPECT_EQ(d()->findTexture("game.png"), game);

    // A render target is held by the driver's cache alone and leaves it with
    // its bitmap.
    const vdr::u32 textures = d()->getTextureCount();
    {
        smart_ptr<bitmap_info> target(handler->create_bitmap_info_target(16, 16));
        vdr::video::ITexture* t = ogl(target.get_ptr())->texture;
        ASSERT_NE(t, nullptr);
        // The single reference is the cache's. The bitmap adds none, so its destructor has to take
        // the texture out of the cache, or the count after the block would stay one too high.
        EXPECT_EQ(t->getReferenceCount(), 1);
        EXPECT_EQ(d()->getTextureCount(), textures + 1);
    }
    EXPECT_EQ(d()->getTextureCount(), textures);

    // set_texture on a bitmap with its own texture: the own one leaves the
    // cache, the new one is only referenced.
    image_rgba* im = create_rgba(2, 2);
    smart_ptr<bitmap_info> own(handler->create_bitmap_info_rgba(im));
    delete im;
    own->layout();
    EXPECT_EQ(d()->getTextureCount(), textures + 1);
    // The count drops by one because the bitmap's own 2 x 2 texture goes, while the size now comes
    // from the 8 x 4 one. Clearing the pointer then returns the borrowed reference.
    own->set_texture(game);
    EXPECT_EQ(d()->getTextureCount(), textures);
    EXPECT_EQ(own->get_width(), 8);
    EXPECT_EQ(game->getReferenceCount(), refs + 1);
    own = nullptr;
    EXPECT_EQ(game->getReferenceCount(), refs);

    // With neither image nor texture, layout does nothing and lock gives null.
    smart_ptr<bitmap_info> empty(handler->create_bitmap_info_empty());
    empty->layout();
    EXPECT_EQ(empty->get_width(), 0);
    EXPECT_EQ(empty->lock(), nullptr);
    // The nearest power of two, not the next one up: 100 is 28 away from 128 but 36 from 64, while
    // 70 is only 6 above 64. Zero stays zero.
    EXPECT_EQ(bitmap_info_ogl::p2(100), 128);
    EXPECT_EQ(bitmap_info_ogl::p2(70), 64);
    EXPECT_EQ(bitmap_info_ogl::p2(0), 0);
}
