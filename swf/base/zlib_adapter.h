#ifndef KXSWF_ZLIB_ADAPTER_H_INCLUDED
#define KXSWF_ZLIB_ADAPTER_H_INCLUDED

namespace kxswf
{
class kx_file;

namespace zlib_adapter
{
//! A stream of the decompressed bytes of the deflate data (with its zlib
//! header) that begins at the source's current position. The caller owns and
//! deletes the result; the source stays open and belongs to the caller. On
//! close the source is left at the first byte after the data zlib consumed.
//! A truncated or corrupt stream reads as a short one: once zlib fails, reads
//! deliver nothing and seeks keep the position.
kx_file* make_inflater(kx_file* source);
} // namespace zlib_adapter
} // namespace kxswf

#endif
