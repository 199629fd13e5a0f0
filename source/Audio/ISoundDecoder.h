#ifndef QBX_I_SOUND_DECODER_H_INCLUDED
#define QBX_I_SOUND_DECODER_H_INCLUDED

#include <cstdint>

//! A source of 16-bit PCM: Decode writes up to count interleaved sample frames
//! and returns how many it wrote; with loop set it rewinds by itself at the end
//! of its data. The queries answer -1 where a decoder does not know.
class ISoundDecoder
{
public:
    virtual ~ISoundDecoder() {}
    virtual int32_t Decode(int16_t* out, int32_t count, bool loop) = 0;
    virtual void GoTo(int32_t position) = 0;
    virtual int32_t GetNumSamplesPerDecode(int32_t count) { return count; }
    virtual int32_t GetSamplingRate() { return -1; }
    virtual int32_t GetChannel() { return -1; }
    virtual int32_t GetPCMSize() { return -1; }
    virtual int32_t GetNbEffectiveSamples() { return -1; }
    virtual int32_t GetTotalSamples() { return -1; }
};

#endif
