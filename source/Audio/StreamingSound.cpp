/*
 * Plays long sounds by decoding them piece by piece into a ring of five buffers that feeds an
 * OpenAL queue of four. Init takes the source, decoder and ring buffers, Play rewinds and
 * pre-fills the queue, and Update decodes ahead and refills at most one processed buffer a call.
 * Four decode calls complete a buffer, however many samples they return. Decoders and buffers are
 * either borrowed from the registered pools or owned by the sound, and two ownership flags decide
 * how they are given back.
 */
#include "StreamingSound.h"

#include "CSoundData.h"
#include "CSoundDecoderADPCM.h"
#include "CSoundDecoderMSWAV.h"
#include "app/FileManager.h"
#include "app/program/Memory.h"
#include "SoundFile.h"
#include "SoundFlags.h"
#include "vdrTypes.h"

CSoundBuffers* StreamingSound::s_pBuffersPool = nullptr;
CMSWavPool* StreamingSound::s_pMsWavPool = nullptr;

void StreamingSound::InitStaticParameters(CSoundBuffers* buffersPool, CMSWavPool* msWavPool)
{
    s_pBuffersPool = buffersPool;
    s_pMsWavPool = msWavPool;
}

// The pool is checked here once: InitStaticParameters has to run before sounds are made, or each
// allocates its own five buffers, 5 * 65536 = 327680 bytes for a sound of CStreamingPool, and
// keeps using them after a pool is registered.
StreamingSound::StreamingSound(int32_t bufferSize) : m_bufferSize(bufferSize)
{
    if (!s_pBuffersPool && bufferSize > 0) {
        for (char*& b : m_buffers)
            b = static_cast<char*>(GameAlloc(static_cast<std::size_t>(bufferSize)));
        m_ownsBuffers = true;
    }
}

StreamingSound::StreamingSound(CSoundData* data) : CSound(data)
{
    if (!data || !OpenDecoder(false))
        return;
    // A decode call covers 1/30 s here; four of them fill a ring buffer.
    m_samplesPerDecode = m_decoder->GetNumSamplesPerDecode(data->m_rate / 30);
    m_decodesPerBuffer = 4;
    // Four decodes of 16-bit samples give the factor 4 * 2 = 8: 735 mono samples a decode need
    // 5880 bytes. The 64-bit product can be compared with INT32_MAX before it is narrowed.
    const int64_t size = static_cast<int64_t>(m_samplesPerDecode) * data->m_channels * 8;
    if (m_samplesPerDecode <= 0 || data->m_channels <= 0 || size > INT32_MAX) {
        m_samplesPerDecode = 0;
        return;
    }
    m_bufferSize = static_cast<int32_t>(size);
    for (char*& b : m_buffers)
        b = static_cast<char*>(GameAlloc(static_cast<std::size_t>(m_bufferSize)));
    m_ownsBuffers = true;
}

StreamingSound::~StreamingSound()
{
    // Borrowed buffers and a pooled decoder are not returned here; UnInit has to run first for
    // those.
    if (m_ownsBuffers)
        for (char*& b : m_buffers) {
            GameFree(b);
            b = nullptr;
        }
    if (m_ownsDecoder)
        delete m_decoder;
    m_decoder = nullptr;
}

bool StreamingSound::IsAdpcmStream() const
{
    return m_data && (m_data->m_flags & SOUND_FLAG_SWAV);
}

// Resolves the data's resource id to a path and picks the decoder by flag, ADPCM first. An ADPCM
// decoder is owned even when pooled is true, since the pool is asked only for MSWAV ones; that is
// what makes the cast in ReleaseDecoder valid. Data with neither flag gives false.
bool StreamingSound::OpenDecoder(bool pooled)
{
    m_decoder = nullptr;
    m_ownsDecoder = false;
    const FileManager* files = FileManager::s_mgr;
    if (!files || !m_data)
        return false;
    const char* name = files->_GetName(m_data->m_resId);
    const char* path = name ? files->_GetDvdName(files->_GetId(name)) : nullptr;
    if (!path)
        return false;
    if (m_data->m_flags & SOUND_FLAG_SWAV) {
        CSoundDecoderADPCM* d = new CSoundDecoderADPCM(path);
        if (!d->IsOpen()) {
            delete d;
            ReportUnreadableSound(path);
            return false;
        }
        m_decoder = d;
        m_ownsDecoder = true;
    } else if (m_data->m_flags & SOUND_FLAG_WAV) {
        if (pooled) {
            m_decoder = s_pMsWavPool ? s_pMsWavPool->GetMSWAVDecoder(path) : nullptr;
            if (!m_decoder)
                ReportUnreadableSound(path, true);
        } else {
            CSoundDecoderMSWAV* d = new CSoundDecoderMSWAV(path);
            if (!d->HasDecoder()) {
                delete d;
                ReportUnreadableSound(path);
                return false;
            }
            m_decoder = d;
            m_ownsDecoder = true;
        }
    }
    return m_decoder != nullptr;
}

void StreamingSound::ReleaseDecoder()
{
    if (m_ownsDecoder)
        delete m_decoder;
    else if (m_decoder && s_pMsWavPool)
        s_pMsWavPool->ReleaseMSWAVDecoder(static_cast<CSoundDecoderMSWAV*>(m_decoder));
    m_decoder = nullptr;
    m_ownsDecoder = false;
}

int32_t StreamingSound::SamplesPerDecodeFor(int32_t frames) const
{
    const int32_t channels = m_data->m_channels;
    int32_t bufferSize = m_bufferSize;
    if (!m_ownsBuffers && s_pBuffersPool && s_pBuffersPool->GetBufferSize() < bufferSize)
        bufferSize = s_pBuffersPool->GetBufferSize();
    if (channels <= 0 || frames <= 0)
        return 0;
    // 65536 bytes at four decodes allow 8192 mono or 4096 stereo samples a call.
    int32_t cap = bufferSize / (m_decodesPerBuffer * channels * 2);
    if (IsAdpcmStream() && cap > 2 * CSoundDecoderADPCM::READ_BUFFER_SIZE)
        cap = 2 * CSoundDecoderADPCM::READ_BUFFER_SIZE;
    int32_t n = m_decoder->GetNumSamplesPerDecode(frames);
    if (n > cap) {
        const int32_t unit = m_decoder->GetNumSamplesPerDecode(1);
        // Rounds down to whole decoder units: with a unit of 500 a cap of 4096 gives 4000, and a
        // cap below 500 gives 0, which makes Init fail.
        n = unit > 0 ? cap / unit * unit : 0;
    }
    return n > 0 ? n : 0;
}

bool StreamingSound::Init(CSoundData* data)
{
    m_decoder = nullptr;
    m_currentBuffer = 0;
    m_decodesDone = 0;
    m_samplesInBuffer = 0;
    if (!CSound::Init(data))
        return false;
    bool ok = OpenDecoder(true);
    m_decodesPerBuffer = 4;
    // Needs m_decodesPerBuffer, which the cap is divided by. At 22050 Hz this asks for 1837
    // samples, so a ring buffer lasts about a third of a second.
    m_samplesPerDecode = ok ? SamplesPerDecodeFor(data->m_rate / 12) : 0;
    ok = ok && m_samplesPerDecode > 0;
    if (s_pBuffersPool && !m_ownsBuffers)
        for (char*& b : m_buffers) {
            b = s_pBuffersPool->GetSoundBuffer();
            ok = ok && b;
        }
    if (!ok) {
        UnInit();
        return false;
    }
    m_status = FINISHED;
    return true;
}

void StreamingSound::UnInit()
{
    if (s_pBuffersPool && !m_ownsBuffers)
        for (char*& b : m_buffers) {
            if (b)
                s_pBuffersPool->ReleaseSoundBuffer(b);
            b = nullptr;
        }
    ReleaseDecoder();
    CSound::UnInit();
}

void StreamingSound::DecodeStep()
{
    const int32_t frameBytes = m_data->m_channels * 2;
    // Samples are counted per channel, so after 2000 stereo samples the next decode starts at byte
    // 2000 * 4 = 8000.
    int16_t* out = reinterpret_cast<int16_t*>(m_buffers[m_currentBuffer] +
                                              static_cast<std::size_t>(m_samplesInBuffer) * frameBytes);
    m_samplesInBuffer += m_decoder->Decode(out, m_samplesPerDecode, m_loop);
    ++m_decodesDone;
}

void StreamingSound::CompleteBuffer()
{
    while (m_decodesDone < m_decodesPerBuffer)
        DecodeStep();
}

bool StreamingSound::UpdateDecoding()
{
    if (m_decodesDone >= m_decodesPerBuffer)
        return true;
    DecodeStep();
    return m_decodesDone >= m_decodesPerBuffer;
}

void StreamingSound::Flush(int32_t index)
{
    QueueStreamBuffer(m_buffers[m_currentBuffer], index, m_samplesInBuffer * m_data->m_channels * 2);
    m_currentBuffer = (m_currentBuffer + 1) % RING_SIZE;
    m_decodesDone = 0;
    m_samplesInBuffer = 0;
}

void StreamingSound::SaturateBuffersAndFlush()
{
    // Moves the ring on by four, from slot 0 to 4 for example, which leaves the fifth buffer for
    // Update to decode ahead.
    for (int32_t i = 0; i < 4; ++i) {
        CompleteBuffer();
        Flush(i);
    }
}

void StreamingSound::Play(bool loop, float volume, int32_t fadeInMs)
{
    if (!m_decoder || m_samplesPerDecode <= 0 || !m_buffers[0])
        return;
    m_decoder->GoTo(0);
    m_decodesDone = 0;
    m_samplesInBuffer = 0;
    // The pre-fill already decodes with this play's loop flag, so that a
    // looping sound shorter than the queue wraps inside it.
    m_loop = loop;
    SaturateBuffersAndFlush();
    // The source itself must not loop, as the decoder does the wrapping; the base call is given
    // false, so m_loop is set again for the decodes in Update.
    CSound::Play(false, volume, fadeInMs);
    m_loop = loop;
}

void StreamingSound::Update(int32_t dtMs)
{
    CSound::Update(dtMs);
    if (m_status != PLAYING || !m_decoder)
        return;
    if (m_decodesDone < m_decodesPerBuffer)
        DecodeStep();
    if (GetProcessedBuffer() <= 0)
        return;
    // OpenAL already has a buffer to refill, so the missing decodes are made up at once instead of
    // over the next frames.
    CompleteBuffer();
    Flush(-1);
}

int32_t StreamingSound::GetSoundLenght()
{
    if (!m_decoder)
        return 0;
    float frames = static_cast<float>(m_decoder->GetTotalSamples());
    float rate = static_cast<float>(m_decoder->GetSamplingRate());
    if (IsAdpcmStream()) {
        // The stream file stores neither; it holds two frames a byte at 22050 Hz.
        frames = static_cast<float>(static_cast<CSoundDecoderADPCM*>(m_decoder)->GetStreamFrames());
        rate = static_cast<float>(m_data->m_rate);
    }
    return vdr::core::sat_cast<int32_t>(frames / rate * 1000.0f);
}

CStreamingPool::CStreamingPool(int32_t capacity, int32_t initialCount)
    : CObjectPool<StreamingSound>(
          capacity, initialCount, [] { return new StreamingSound(65536); }, [](StreamingSound* s) { delete s; })
{}
