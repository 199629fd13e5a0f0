#ifndef KXSWF_BITMAP_TAGS_H_INCLUDED
#define KXSWF_BITMAP_TAGS_H_INCLUDED

#include "movie_def_impl.h"

namespace vdr
{
namespace video
{
class ITexture;
}
} // namespace vdr

namespace kxswf
{
class bitmap_character_def;
class kx_string;

//! Bitmaps past this many pixels are not decoded: the tag gives an empty
//! placeholder (the device's textures are far smaller).
const int64_t max_bitmap_pixels = int64_t(1) << 22;
//! The largest image file a native-image tag may carry compressed.
const int64_t max_native_image_bytes = int64_t(1) << 24;

//! The host's texture for an exported bitmap: (export name, width, height);
//! null keeps the movie's own pixels.
typedef vdr::video::ITexture* (*texture_loader_callback)(const char* name, int width, int height);

//! Replaces an earlier callback; null removes it.
void register_texture_loader_callback(texture_loader_callback callback);
texture_loader_callback get_texture_loader_callback();
//! Offers an exported bitmap to the callback (the definition is not used).
void substitute_bitmap_character(kx_string& name, bitmap_character_def* bitmap, movie_definition_sub* m);

// DefineBits, DefineBitsJPEG2, DefineBitsJPEG3: empty placeholders, JPEG is
// not decoded.
void define_bits_jpeg_loader(stream* in, int tag_type, movie_definition_sub* m);
void define_bits_jpeg2_loader(stream* in, int tag_type, movie_definition_sub* m);
void define_bits_jpeg3_loader(stream* in, int tag_type, movie_definition_sub* m);
//! DefineBitsLossless (20) and DefineBitsLossless2 (36).
void define_bits_lossless_2_loader(stream* in, int tag_type, movie_definition_sub* m);
//! The native-image tag (200): a complete image file for the engine.
void define_native_image_loader(stream* in, int tag_type, movie_definition_sub* m);
} // namespace kxswf

#endif
