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

//! The same file made piece by piece, for samples that need not all be held:
//! the header and the initial state from the sample count and the first
//! sample, then the codes of each piece of samples as it comes.
class Encoder
{
public:
    //! The most samples a file holds: its header counts them in 32 bits.
    static constexpr uint64_t MAX_SAMPLES = UINT32_MAX - 1;

    //! The header and the initial state (SwavHeader::DATA bytes) of a file
    //! of count samples (an odd last one is dropped) whose first is first;
    //! empty when count is more than MAX_SAMPLES.
    std::vector<uint8_t> Begin(uint64_t count, int16_t first);
    //! Appends the codes of the next samples to out, two a byte; samples
    //! past the count Begin took are dropped.
    void Push(const int16_t* samples, std::size_t n, std::vector<uint8_t>& out);

private:
    //! The decoder's state the codes so far leave (the game's AdpcmState).
    int16_t m_predictor = 0;
    uint8_t m_stepIndex = 0;
    uint64_t m_left = 0;
    bool m_low = false;
    unsigned m_lowCode = 0;
};
//! The same from raw 16-bit little-endian samples (an odd last byte is dropped).
std::vector<uint8_t> encodeRaw(const std::vector<uint8_t>& raw);

//! Decodes a stream file's data the way the game does, one sample per code;
//! empty when the file is shorter than its header.
std::vector<int16_t> decode(const std::vector<uint8_t>& file);
} // namespace swav

#endif
