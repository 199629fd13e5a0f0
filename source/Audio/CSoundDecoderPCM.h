#ifndef QBX_C_SOUND_DECODER_PCM_H_INCLUDED
#define QBX_C_SOUND_DECODER_PCM_H_INCLUDED

#include "RiffHeaders.h"

//! Uncompressed 16-bit PCM of a RIFF WAVE file, copied straight to the output.
class CSoundDecoderPCM : public CRiffDataDecoder
{
public:
    CSoundDecoderPCM() {}
    CSoundDecoderPCM(std::FILE* file, RiffHeader* riff, FormatHeader* format) { Init(file, riff, format); }

    //! The file stands just after the 16 standard bytes of the format chunk.
    void Init(std::FILE* file, RiffHeader* riff, FormatHeader* format) { OpenData(file, riff, format, nullptr); }

    int32_t Decode(int16_t* out, int32_t count, bool loop) override;
    int32_t GetPCMSize() override;
    int32_t GetNbEffectiveSamples() override;
    int32_t GetTotalSamples() override;
};

//! One PCM decoder.
class CPcmPool : public CObjectPool<CSoundDecoderPCM>
{
public:
    using CObjectPool<CSoundDecoderPCM>::CObjectPool;
    CSoundDecoderPCM* GetPCMDecoder(std::FILE* file, RiffHeader* riff, FormatHeader* format)
    {
        return TakeInitialised(file, riff, format);
    }
    void ReleasePCMDecoder(CSoundDecoderPCM* decoder) { CleanAndGiveBack(decoder); }
};

#endif
