#ifndef QBX_SWAV_ENCODER_H_INCLUDED
#define QBX_SWAV_ENCODER_H_INCLUDED

#include <cstddef>
#include <cstdint>
#include <vector>

namespace swav
{
//! The game's IMA ADPCM stream file ("_swav") of one channel of 16-bit
//! samples: a 40-byte header (which the game need not read) holding the
//! mark and the number of samples (SwavHeader.h), the initial predictor and
//! step index, then two 4-bit codes per byte, low nibble first. Each code is
//! chosen with the decoder's own step, so that the decoder follows the
//! encoder sample by sample. An odd last sample is dropped (a byte holds
//! two). Empty when the samples are more than the header's 32-bit count
//! holds.
std::vector<uint8_t> encode(const int16_t* samples, std::size_t count);
//! The same from raw 16-bit little-endian samples (an odd last byte is dropped).
std::vector<uint8_t> encodeRaw(const std::vector<uint8_t>& raw);

//! Decodes a stream file's data the way the game does, one sample per code;
//! empty when the file is shorter than its header.
std::vector<int16_t> decode(const std::vector<uint8_t>& file);
} // namespace swav

#endif
