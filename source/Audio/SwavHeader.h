#ifndef QBX_SWAV_HEADER_H_INCLUDED
#define QBX_SWAV_HEADER_H_INCLUDED

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "vdrByteOrder.h"

//! The 40-byte header of the game's IMA ADPCM stream file ("_swav"), which
//! the decoder needs nothing of: it plays any header. The project's writer
//! fills it with a mark and the number of samples its data holds, so that a
//! file cut short (a stream has no blocks or end to show it) can be told
//! from a shorter sound. A header without the mark gives no length.
namespace SwavHeader
{
constexpr std::size_t SIZE = 40;
//! The initial decoder state follows the header; the codes follow the state.
constexpr std::size_t DATA = SIZE + 4;
constexpr char MARK[] = "QBX swav 22050 Hz mono IMA ADPCM";
constexpr std::size_t MARK_SIZE = sizeof MARK - 1;
//! The sample count, uint32 little-endian, after the mark; the last four
//! bytes stay zero.
constexpr std::size_t SAMPLES_AT = MARK_SIZE;
static_assert(SAMPLES_AT + 8 == SIZE, "the mark, the count and four zero bytes fill the header");

//! Fills a header of SIZE bytes for data of `samples` samples (two a byte).
inline void Write(uint8_t* header, uint32_t samples)
{
    std::memset(header, 0, SIZE);
    std::memcpy(header, MARK, MARK_SIZE);
    vdr::core::putLE32(header + SAMPLES_AT, samples);
}

//! The samples a header of `size` bytes gives, or -1 when it is shorter
//! than a header or lacks the mark.
inline int64_t Samples(const uint8_t* header, std::size_t size)
{
    if (size < SIZE || std::memcmp(header, MARK, MARK_SIZE) != 0)
        return -1;
    return vdr::core::le32(header + SAMPLES_AT);
}
} // namespace SwavHeader

#endif
