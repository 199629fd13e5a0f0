#ifndef VDR_RLE_H_INCLUDED
#define VDR_RLE_H_INCLUDED

#include "vdrTypes.h"

namespace vdr
{
namespace core
{

// A byte run-length codec: a control byte c < 0x80 copies the next c + 1
// bytes, c >= 0x80 repeats the next byte c - 127 times. The progress lives in
// module-level counters: not reentrant, one thread at a time.

//! Unpacks the stream; returns the bytes it decodes to, which is more than
//! outSize when the output was too small (only what fits is stored).
s32 rle_decode(const u8* in, s32 inSize, u8* out, s32 outSize);
//! Packs the input; returns the bytes written (at most outSize).
s32 rle_encode(const u8* in, s32 inSize, u8* out, s32 outSize);

// The encoder's steps.
void put_byte(u8 b, u8* out, s32 outSize);
void flush_outbuf(u8* out, s32 outSize);
void process_uncomp(u8 b, u8* out, s32 outSize);
bool get_byte(u8& b, const u8* in, s32 inSize, u8* out, s32 outSize);
s32 process_comp(const u8* in, s32 inSize, u8* out, s32 outSize);

} // namespace core
} // namespace vdr

#endif
