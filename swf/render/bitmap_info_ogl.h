#ifndef KXSWF_BITMAP_INFO_OGL_H_INCLUDED
#define KXSWF_BITMAP_INFO_OGL_H_INCLUDED

#include "bitmap_info.h"

namespace vdr
{
namespace video
{
class IImage;
class ITexture;
class IVideoDriver;
} // namespace video
} // namespace vdr

namespace kxswf
{
class image_rgb;
class image_rgba;
class membuf;

//! A movie bitmap backed by one engine texture. The texture is made the first
//! time the bitmap is laid out (drawn or locked), on the main thread, from
//! an engine image or from the bytes of an image file; until then the
//! bitmap holds only processor-side data, so movies load on any thread.
class bitmap_info_ogl : public bitmap_info
{
public:
    //! Empty: no pixels, size 0 by 0.
    explicit bitmap_info_ogl(vdr::video::IVideoDriver* driver);
    //! Wraps a texture from outside, taking one reference.
    bitmap_info_ogl(vdr::video::IVideoDriver* driver, vdr::video::ITexture* texture);
    //! 8-bit alpha; the bytes (width x height) are copied when given.
    bitmap_info_ogl(vdr::video::IVideoDriver* driver, int width, int height, const unsigned char* data);
    //! Red, green, blue, alpha, as the engine's A8R8G8B8 words.
    bitmap_info_ogl(vdr::video::IVideoDriver* driver, const image_rgba* im);
    //! Red, green, blue with alpha 255, as the engine's A8R8G8B8 words.
    bitmap_info_ogl(vdr::video::IVideoDriver* driver, const image_rgb* im);
    //! Image-file bytes, taken over (deleted once the texture is made).
    bitmap_info_ogl(vdr::video::IVideoDriver* driver, int width, int height, membuf* file_bytes);
    //! A render target, made at once.
    static bitmap_info_ogl* create_target(vdr::video::IVideoDriver* driver, int width, int height);
    ~bitmap_info_ogl() override;

    void layout() override;
    void activate() override {}
    //! Lays out, then the texture's pixels for writing; null without texture.
    unsigned char* lock() override;
    void unlock() override;
    void set_texture(vdr::video::ITexture* texture) override;
    int get_width() const override { return width; }
    int get_height() const override { return height; }

    vdr::video::ITexture* get_texture() const { return texture; }
    //! Smallest power of two p >= n, or p / 2 when n / p is below 0.6.
    static int p2(int n);

    bool owns_texture;
    vdr::video::ITexture* texture;
    vdr::video::IImage* image;
    membuf* native_data;
    int width;
    int height;
    vdr::video::IVideoDriver* video_driver;

private:
    bitmap_info_ogl(const bitmap_info_ogl&) = delete;
    bitmap_info_ogl& operator=(const bitmap_info_ogl&) = delete;

    //! Returns the texture to the driver and forgets the waiting data.
    void release();
    //! An engine image of the size and format, or null.
    void make_image(int format, int w, int h);
};
} // namespace kxswf

#endif
