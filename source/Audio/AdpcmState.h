#ifndef QBX_ADPCM_STATE_H_INCLUDED
#define QBX_ADPCM_STATE_H_INCLUDED

#include <cstdint>

#include "vdrByteOrder.h"

//! IMA ADPCM decoder state as files store it: predictor (int16 LE), step
//! index, one reserved byte.
struct AdpcmState
{
    int16_t predictor = -1;
    uint8_t stepIndex = 255;
    uint8_t reserved = 255;

    //! From 4 file bytes. A step index beyond the table is held at its last
    //! entry, so that a damaged file cannot index past it.
    void Read(const unsigned char* p)
    {
        predictor = static_cast<int16_t>(vdr::core::le16(p));
        stepIndex = p[2] > 88 ? 88 : p[2];
        reserved = p[3];
    }
};

//! The IMA ADPCM standard's step sizes and index adjustments.
inline constexpr int16_t kAdpcmStepSizes[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
inline constexpr int8_t kAdpcmIndexAdjust[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

//! Per step index and code: the signed difference the standard builds from
//! shifts and adds of the step, and the next step index, held to 0..88.
struct AdpcmStepTables
{
    int32_t diff[89][16];
    uint8_t next[89][16];
};

constexpr AdpcmStepTables MakeAdpcmStepTables()
{
    AdpcmStepTables t{};
    for (int i = 0; i < 89; ++i)
        for (int code = 0; code < 16; ++code) {
            const int32_t step = kAdpcmStepSizes[i];
            int32_t diff = step >> 3;
            if (code & 4)
                diff += step;
            if (code & 2)
                diff += step >> 1;
            if (code & 1)
                diff += step >> 2;
            t.diff[i][code] = (code & 8) ? -diff : diff;
            const int next = i + kAdpcmIndexAdjust[code];
            t.next[i][code] = static_cast<uint8_t>(next < 0 ? 0 : next > 88 ? 88 : next);
        }
    return t;
}

inline constexpr AdpcmStepTables kAdpcmStepTables = MakeAdpcmStepTables();

//! The IMA ADPCM step with the standard's two tables.
class AdpcmDecoder
{
public:
    static constexpr const int16_t (&cAdpcmStepSizeTable)[89] = kAdpcmStepSizes;
    static constexpr const int8_t (&cAdpcmIndexTable)[16] = kAdpcmIndexAdjust;

    //! Decodes one 4-bit code on the state and returns the new sample: the
    //! predictor moves by the step's difference, held to 16 bits.
    static inline int16_t Step(AdpcmState& s, unsigned code)
    {
        int32_t p = s.predictor + kAdpcmStepTables.diff[s.stepIndex][code & 15];
        p = p < -32768 ? -32768 : p > 32767 ? 32767 : p;
        s.predictor = static_cast<int16_t>(p);
        s.stepIndex = kAdpcmStepTables.next[s.stepIndex][code & 15];
        return s.predictor;
    }
};

#endif
