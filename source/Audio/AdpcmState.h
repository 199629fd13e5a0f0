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

//! The IMA ADPCM step with the standard's two tables.
class AdpcmDecoder
{
public:
    static const int16_t cAdpcmStepSizeTable[89];
    static const int8_t cAdpcmIndexTable[16];

    //! Decodes one 4-bit code on the state and returns the new sample.
    static inline int16_t Step(AdpcmState& s, unsigned code)
    {
        const int32_t step = cAdpcmStepSizeTable[s.stepIndex];
        int32_t diff = step >> 3;
        if (code & 4)
            diff += step;
        if (code & 2)
            diff += step >> 1;
        if (code & 1)
            diff += step >> 2;
        int32_t p = s.predictor;
        if (code & 8) {
            p -= diff;
            if (p < -32768)
                p = -32768;
        } else {
            p += diff;
            if (p > 32767)
                p = 32767;
        }
        s.predictor = static_cast<int16_t>(p);
        int32_t index = s.stepIndex + cAdpcmIndexTable[code & 15];
        if (index < 0)
            index = 0;
        else if (index > 88)
            index = 88;
        s.stepIndex = static_cast<uint8_t>(index);
        return s.predictor;
    }
};

#endif
