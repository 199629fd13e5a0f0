#ifndef QBX_C_SOUND_DECODER_MSADPCM_H_INCLUDED
#define QBX_C_SOUND_DECODER_MSADPCM_H_INCLUDED

#include "AdpcmState.h"
#include "RiffHeaders.h"

//! IMA ADPCM blocks (format tag 17) of a RIFF WAVE file. A block starts with a
//! state per channel (its predictor is the block's first frame); stereo data
//! then alternates groups of 4 left and 4 right bytes, low nibble first.
class CSoundDecoderMSADPCM : public CRiffDataDecoder
{
public:
    CSoundDecoderMSADPCM() {}
    CSoundDecoderMSADPCM(std::FILE* file, RiffHeader* riff, FormatHeader* format) { Init(file, riff, format); }

    //! The file stands just after the 16 standard bytes of the format chunk;
    //! the format has passed CSoundDecoderMSWAV's checks.
    void Init(std::FILE* file, RiffHeader* riff, FormatHeader* format);

    //! Decodes count / samples per block blocks (the last one of the data may
    //! be short).
    int32_t Decode(int16_t* out, int32_t count, bool loop) override;
    int32_t GetNumSamplesPerDecode(int32_t count) override;
    int32_t GetPCMSize() override;
    int32_t GetNbEffectiveSamples() override;
    int32_t GetTotalSamples() override;

    int32_t GetSamplesPerBlock() const { return m_samplesPerBlock; }

private:
    //! Decodes one block, or the first bytes of a short last one; returns its frames.
    int32_t DecodeBlock(const unsigned char* p, int32_t bytes, int16_t* out);
    //! Frames of the short block the data ends with; 0 when it ends on a block.
    int32_t TailFrames() const;

    AdpcmState m_left;
    AdpcmState m_right;
    ChunkHeader m_fact;
    int32_t m_pcmSize = 0;
    int32_t m_effectiveSamples = 0;
    int32_t m_samplesPerBlock = 0;
    uint8_t m_blockHeaderSize = 0;
};

class CMSAdpcmPool : public CObjectPool<CSoundDecoderMSADPCM>
{
public:
    using CObjectPool<CSoundDecoderMSADPCM>::CObjectPool;
    CSoundDecoderMSADPCM* GetMSADPCMDecoder(std::FILE* file, RiffHeader* riff, FormatHeader* format)
    {
        return TakeInitialised(file, riff, format);
    }
    void ReleaseMSADPCMDecoder(CSoundDecoderMSADPCM* decoder) { CleanAndGiveBack(decoder); }
};

#endif
