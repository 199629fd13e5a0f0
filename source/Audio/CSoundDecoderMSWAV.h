#ifndef QBX_C_SOUND_DECODER_MSWAV_H_INCLUDED
#define QBX_C_SOUND_DECODER_MSWAV_H_INCLUDED

#include <cstdio>

#include "CObjectPool.h"
#include "ISoundDecoder.h"
#include "RiffHeaders.h"

class CPcmPool;
class CMSAdpcmPool;

//! Front end of RIFF WAVE files: reads the header, takes an inner decoder by
//! the format tag (1 PCM, 17 IMA ADPCM) and forwards every call to it.
class CSoundDecoderMSWAV : public ISoundDecoder
{
public:
    CSoundDecoderMSWAV();
    //! Opens the file with an inner decoder of its own instead of a pooled one.
    explicit CSoundDecoderMSWAV(const char* relativePath);
    ~CSoundDecoderMSWAV() override;

    CSoundDecoderMSWAV(const CSoundDecoderMSWAV&) = delete;
    CSoundDecoderMSWAV& operator=(const CSoundDecoderMSWAV&) = delete;

    //! Opens the application folder followed by the relative path and takes an
    //! inner decoder from the registered pools. False, with nothing held, when
    //! the file is missing, its format is not one this game plays (logged) or
    //! the inner decoder's pool is exhausted.
    bool Init(const char* relativePath);
    //! Gives the inner decoder back and closes the file.
    void UnInit();

    bool HasDecoder() const { return m_inner != nullptr; }

    int32_t Decode(int16_t* out, int32_t count, bool loop) override;
    void GoTo(int32_t position) override;
    int32_t GetNumSamplesPerDecode(int32_t count) override;
    int32_t GetSamplingRate() override;
    int32_t GetChannel() override;
    //! The RIFF format tag of the open file (1 PCM, 17 IMA ADPCM).
    int32_t GetFormatTag() const { return m_format.formatTag; }
    int32_t GetPCMSize() override;
    int32_t GetNbEffectiveSamples() override;
    int32_t GetTotalSamples() override;

    //! Whether this game decodes the format: PCM with 16-bit samples, or IMA
    //! ADPCM with whole block headers and whole stereo groups, 1 or 2 channels.
    static bool IsSupportedFormat(const FormatHeader& format);

    static void InitStaticParameters(CPcmPool* pcmPool, CMSAdpcmPool* adpcmPool);
    static CPcmPool* s_msPcmPool;
    static CMSAdpcmPool* s_msAdpcmPool;

private:
    //! Opens the file and reads the two headers; false (logged for a format)
    //! when the file cannot be used.
    bool OpenAndRead(const char* relativePath);
    void CloseFile();

    ISoundDecoder* m_inner = nullptr;
    std::FILE* m_file = nullptr;
    RiffHeader m_riff;
    FormatHeader m_format;
    bool m_ownsInner = false;
};

//! 20 front ends, 10 made at start.
class CMSWavPool : public CObjectPool<CSoundDecoderMSWAV>
{
public:
    using CObjectPool<CSoundDecoderMSWAV>::CObjectPool;
    //! Null when no slot is free or the file cannot be decoded.
    CSoundDecoderMSWAV* GetMSWAVDecoder(const char* relativePath) { return TakeInitialised(relativePath); }
    void ReleaseMSWAVDecoder(CSoundDecoderMSWAV* decoder) { CleanAndGiveBack(decoder); }
};

#endif
