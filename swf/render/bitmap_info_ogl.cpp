/*
 * Holds a bitmap for the video driver, first as an image or as undecoded file bytes, later as a
 * texture. Constructors only store the source; layout, which lock calls, turns it into a texture
 * on first need and frees it. owns_texture records how release must give the texture back: removed
 * from the driver, or merely dropped.
 */
#include "bitmap_info_ogl.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "IImage.h"
#include "IReadFile.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "bitmap_pixels.h"
#include "image.h"
#include "kx_alloc.h"
#include "membuf.h"

namespace kxswf
{
using namespace vdr;
using namespace vdr::video;

bitmap_info_ogl::bitmap_info_ogl(IVideoDriver* driver)
    : owns_texture(false), texture(nullptr), image(nullptr), native_data(nullptr), width(0), height(0),
      video_driver(driver)
{}

// Shares a texture made elsewhere. The grab is paired with the drop in release, as owns_texture
// stays false.
bitmap_info_ogl::bitmap_info_ogl(IVideoDriver* driver, ITexture* t) : bitmap_info_ogl(driver)
{
    texture = t;
    if (texture) {
        texture->grab();
        width = texture->getSize().Width;
        height = texture->getSize().Height;
    }
}

// Expects w * h bytes of alpha, one per pixel, with no padding between rows.
bitmap_info_ogl::bitmap_info_ogl(IVideoDriver* driver, int w, int h, const unsigned char* data)
    : bitmap_info_ogl(driver)
{
    width = w;
    height = h;
    make_image(ECF_A8, w, h);
    if (image && data) {
        if (void* pixels = image->lock())
            std::memcpy(pixels, data, static_cast<size_t>(w) * static_cast<size_t>(h));
        image->unlock();
    }
}

bitmap_info_ogl::bitmap_info_ogl(IVideoDriver* driver, const image_rgba* im) : bitmap_info_ogl(driver)
{
    if (!im)
        return;
    width = im->m_width;
    height = im->m_height;
    make_image(ECF_A8R8G8B8, width, height);
    if (!image)
        return;
    if (unsigned char* pixels = static_cast<unsigned char*>(image->lock())) {
        const size_t row = static_cast<size_t>(width) * 4;
        // Source rows are found through scanline, while the image's rows are taken as packed, 4
        // bytes a pixel.
        for (int y = 0; y < height; ++y)
            store_argb(pixels + row * static_cast<size_t>(y), scanline(im, y), width);
    }
    image->unlock();
}

bitmap_info_ogl::bitmap_info_ogl(IVideoDriver* driver, const image_rgb* im) : bitmap_info_ogl(driver)
{
    if (!im)
        return;
    width = im->m_width;
    height = im->m_height;
    make_image(ECF_A8R8G8B8, width, height);
    if (!image)
        return;
    if (unsigned char* out = static_cast<unsigned char*>(image->lock())) {
        for (int y = 0; y < height; ++y) {
            const uint8_t* in = scanline(im, y);
            for (int x = 0; x < width; ++x, in += 3, out += 4) {
                // Alpha is set to opaque, as the source has none: red 0x12, green 0x34 and blue
                // 0x56 give 0xFF123456.
                const uint32_t argb =
                    0xFF000000u | (static_cast<uint32_t>(in[0]) << 16) | (static_cast<uint32_t>(in[1]) << 8) | in[2];
                std::memcpy(out, &argb, 4);
            }
        }
    }
    image->unlock();
}

// Takes over file_bytes, which layout or release deletes. The size comes from the caller because
// nothing is decoded yet.
bitmap_info_ogl::bitmap_info_ogl(IVideoDriver* driver, int w, int h, membuf* file_bytes) : bitmap_info_ogl(driver)
{
    width = w;
    height = h;
    native_data = file_bytes;
}

bitmap_info_ogl* bitmap_info_ogl::create_target(IVideoDriver* driver, int w, int h)
{
    bitmap_info_ogl* bi = new (swf::MEMHINT_DEFAULT) bitmap_info_ogl(driver);
    bi->width = w;
    bi->height = h;
    bi->texture = driver->createRenderTargetTexture(core::dimension2d<s32>(w, h), "kxswf_target");
    // The driver's cache keeps one reference and hands the caller another;
    // the bitmap releases its texture by removing it from the cache, so the
    // second one would never be given back.
    if (bi->texture) {
        bi->texture->drop();
        bi->owns_texture = true;
    }
    return bi;
}

bitmap_info_ogl::~bitmap_info_ogl()
{
    release();
}

// Leaves image null for an empty size or without a driver, so callers must test it before use.
void bitmap_info_ogl::make_image(int format, int w, int h)
{
    if (w <= 0 || h <= 0 || !video_driver)
        return;
    image = video_driver->createImage(static_cast<ECOLOR_FORMAT>(format), core::dimension2d<s32>(w, h));
}

// Clears each pointer after giving it up, so a second call does nothing. The width and height are
// kept.
void bitmap_info_ogl::release()
{
    if (texture) {
        if (owns_texture)
            video_driver->removeTexture(texture);
        else
            texture->drop();
        texture = nullptr;
    }
    owns_texture = false;
    if (image) {
        image->drop();
        image = nullptr;
    }
    delete native_data;
    native_data = nullptr;
}

void bitmap_info_ogl::layout()
{
    if (texture || !video_driver)
        return;
    if (image) {
        owns_texture = true;
        texture = video_driver->addTexture("image", image);
        image->drop();
        image = nullptr;
    } else if (native_data) {
        char name[64];
        // The object's address keeps the names of bitmaps alive at the same time apart.
        snprintf(name, sizeof name, "bitmap_info_ogl_0x%" PRIxPTR, reinterpret_cast<uintptr_t>(this));
        io::IReadFile* file = io::createMemoryReadFile(native_data->data(), native_data->size(), name, false);
        owns_texture = true;
        if (file) {
            texture = video_driver->getTexture(file, false);
            file->drop();
        }
        // The bytes go only after the file that reads them has been dropped. They go even if no
        // texture came of them, so decoding is not tried again and lock returns null from then on.
        delete native_data;
        native_data = nullptr;
    }
}

unsigned char* bitmap_info_ogl::lock()
{
    layout();
    return texture ? static_cast<unsigned char*>(texture->lock(false)) : nullptr;
}

void bitmap_info_ogl::unlock()
{
    if (texture)
        texture->unlock();
}

void bitmap_info_ogl::set_texture(ITexture* t)
{
    if (t)
        t->grab(); // before the release, in case it is the texture held now
    // Also discards an image or file bytes still waiting, and clears owns_texture, so the new
    // texture will be dropped rather than removed from the driver.
    release();
    texture = t;
    if (texture) {
        width = texture->getSize().Width;
        height = texture->getSize().Height;
    }
}

int bitmap_info_ogl::p2(int n)
{
    int p = 1;
    while (p < n && p < (1 << 30))
        p <<= 1;
    if (n <= 0)
        return 0;
    return static_cast<float>(n) / static_cast<float>(p) < 0.6f ? p / 2 : p;
}
} // namespace kxswf
