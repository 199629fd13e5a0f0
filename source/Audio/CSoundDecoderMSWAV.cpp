/*
 * Opens a WAVE file, checks its format and forwards decoding to an inner PCM or IMA ADPCM decoder
 * chosen by the format tag. The constructor that takes a path creates and owns the inner decoder;
 * Init borrows one from the static pools, which InitStaticParameters must have set before. An
 * instance set up by Init needs UnInit to return that decoder. Without an inner decoder, Decode
 * yields 0 frames and the queries return fallback values.
 */
#include "CSoundDecoderMSWAV.h"

#include "CSoundDecoderMSADPCM.h"
#include "CSoundDecoderPCM.h"
#include "SoundFile.h"

namespace
{
constexpr uint16_t TAG_PCM = 1;
constexpr uint16_t TAG_IMA_ADPCM = 17;
} // namespace

CPcmPool* CSoundDecoderMSWAV::s_msPcmPool = nullptr;
CMSAdpcmPool* CSoundDecoderMSWAV::s_msAdpcmPool = nullptr;

void CSoundDecoderMSWAV::InitStaticParameters(CPcmPool* pcmPool, CMSAdpcmPool* adpcmPool)
{
    s_msPcmPool = pcmPool;
    s_msAdpcmPool = adpcmPool;
}

bool CSoundDecoderMSWAV::IsSupportedFormat(const FormatHeader& f)
{
    if ((f.channels != 1 && f.channels != 2) || f.samplesPerSec == 0 || f.samplesPerSec > 384000)
        return false;
    // 16-bit samples only, packed without padding: a stereo frame must be 4 bytes.
    if (f.formatTag == TAG_PCM)
        return f.bitsPerSample == 16 && f.blockAlign == 2 * f.channels;
    // A block must hold data beyond its 4 header bytes per channel. Stereo data must also split
    // into whole 8-byte groups: 1024 passes, as 1016 is a multiple of 8, and 1020 does not.
    if (f.formatTag == TAG_IMA_ADPCM)
        return f.blockAlign > 4 * f.channels && (f.channels == 1 || (f.blockAlign - 8) % 8 == 0);
    return false;
}

CSoundDecoderMSWAV::CSoundDecoderMSWAV() {}

CSoundDecoderMSWAV::CSoundDecoderMSWAV(const char* relativePath)
{
    if (!OpenAndRead(relativePath))
        return;
    // Decides between delete and a return to the pool when the inner decoder is let go.
    m_ownsInner = true;
    if (m_format.formatTag == TAG_PCM)
        m_inner = new CSoundDecoderPCM(m_file, &m_riff, &m_format);
    else
        m_inner = new CSoundDecoderMSADPCM(m_file, &m_riff, &m_format);
}

CSoundDecoderMSWAV::~CSoundDecoderMSWAV()
{
    // The inner decoder was given m_file, so it goes before the file is closed. A pooled one is
    // not returned here; that is UnInit's part.
    if (m_ownsInner)
        delete m_inner;
    CloseFile();
}

bool CSoundDecoderMSWAV::OpenAndRead(const char* relativePath)
{
    m_file = OpenSoundFile(relativePath);
    if (!m_file)
        return false;
    // Zero-filled, so the headers are parsed from defined bytes even after a short read, which is
    // then rejected. A full read leaves the file just after the 16 standard format bytes, where
    // the inner decoder expects it.
    unsigned char bytes[RiffHeader::FILE_SIZE + FormatHeader::FILE_SIZE] = {};
    const bool complete = std::fread(bytes, 1, sizeof(bytes), m_file) == sizeof(bytes);
    m_riff.Read(bytes);
    m_format.Read(bytes + RiffHeader::FILE_SIZE);
    if (!complete || !IsSupportedFormat(m_format)) {
        std::printf("CSoundDecoderMSWAV::CSoundDecoderMSWAV: asked to decompess unknown format: %i\n",
                    m_format.formatTag);
        CloseFile();
        return false;
    }
    return true;
}

void CSoundDecoderMSWAV::CloseFile()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
}

bool CSoundDecoderMSWAV::Init(const char* relativePath)
{
    // Reset first, so a failed open cannot leave a decoder from an earlier use in place.
    m_inner = nullptr;
    m_ownsInner = false;
    if (!OpenAndRead(relativePath))
        return false;
    if (m_format.formatTag == TAG_PCM && s_msPcmPool)
        m_inner = s_msPcmPool->GetPCMDecoder(m_file, &m_riff, &m_format);
    else if (m_format.formatTag == TAG_IMA_ADPCM && s_msAdpcmPool)
        m_inner = s_msAdpcmPool->GetMSADPCMDecoder(m_file, &m_riff, &m_format);
    // Reached when the matching pool is not set or gives no decoder; the file is closed so that
    // the handle does not stay open.
    if (!m_inner) {
        CloseFile();
        return false;
    }
    return true;
}

void CSoundDecoderMSWAV::UnInit()
{
    if (m_inner && !m_ownsInner) {
        // The tag read by Init tells which pool the decoder came from and makes the cast valid, so
        // m_format must not change in between.
        if (m_format.formatTag == TAG_IMA_ADPCM && s_msAdpcmPool)
            s_msAdpcmPool->ReleaseMSADPCMDecoder(static_cast<CSoundDecoderMSADPCM*>(m_inner));
        else if (m_format.formatTag == TAG_PCM && s_msPcmPool)
            s_msPcmPool->ReleasePCMDecoder(static_cast<CSoundDecoderPCM*>(m_inner));
    }
    if (m_ownsInner)
        delete m_inner;
    // Cleared so that a second UnInit finds nothing to release.
    m_inner = nullptr;
    m_ownsInner = false;
    CloseFile();
}

int32_t CSoundDecoderMSWAV::Decode(int16_t* out, int32_t count, bool loop)
{
    return m_inner ? m_inner->Decode(out, count, loop) : 0;
}

void CSoundDecoderMSWAV::GoTo(int32_t position)
{
    if (m_inner)
        m_inner->GoTo(position);
}

int32_t CSoundDecoderMSWAV::GetNumSamplesPerDecode(int32_t count)
{
    // Without a decoder the count comes back unchanged, unlike the queries below, which return -1.
    return m_inner ? m_inner->GetNumSamplesPerDecode(count) : count;
}

int32_t CSoundDecoderMSWAV::GetSamplingRate()
{
    return m_inner ? m_inner->GetSamplingRate() : -1;
}

int32_t CSoundDecoderMSWAV::GetChannel()
{
    return m_inner ? m_inner->GetChannel() : -1;
}

int32_t CSoundDecoderMSWAV::GetPCMSize()
{
    return m_inner ? m_inner->GetPCMSize() : -1;
}

int32_t CSoundDecoderMSWAV::GetNbEffectiveSamples()
{
    return m_inner ? m_inner->GetNbEffectiveSamples() : -1;
}

int32_t CSoundDecoderMSWAV::GetTotalSamples()
{
    return m_inner ? m_inner->GetTotalSamples() : -1;
}
