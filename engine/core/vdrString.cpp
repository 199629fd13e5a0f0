// The narrow string order over long texts, a block at a time.
#include "vdrString.h"

#if defined(VDR_STRING_BLOCK_ORDER)
#include <immintrin.h>

namespace vdr
{
namespace core
{
namespace detail
{

bool narrowLessSse2(const c8* a, u32 usedA, const c8* b, u32 usedB)
{
    // The shorter text's terminator stops the walk, so no block past the one
    // that holds it is read.
    u32 i = 32;
    u32 stop;
    while (!(stop = orderStops16(a + i, b + i) | (orderStops16(a + i + 16, b + i + 16) << 16)))
        i += 32;
    return orderAt(a, usedA, b, usedB, i + static_cast<u32>(__builtin_ctz(stop)));
}

__attribute__((target("avx2"))) static u32 orderStops32(const c8* a, const c8* b)
{
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a));
    const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b));
    return static_cast<u32>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_min_epu8(x, _mm256_cmpeq_epi8(x, y)), _mm256_setzero_si256())));
}

__attribute__((target("avx2"))) bool narrowLessAvx2(const c8* a, u32 usedA, const c8* b, u32 usedB)
{
    u32 i = 32;
    u32 stop;
    while (!(stop = orderStops32(a + i, b + i)))
        i += 32;
    return orderAt(a, usedA, b, usedB, i + static_cast<u32>(__builtin_ctz(stop)));
}

} // namespace detail
} // namespace core
} // namespace vdr
#endif
