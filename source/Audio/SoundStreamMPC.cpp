/*
 * Adapts MpcAdapter to the stream interface, with Create and Destroy as a pair around
 * game-allocated memory. Decode fills the caller's buffer frame by frame through one sample buffer
 * shared by all streams.
 */
#include "SoundStreamMPC.h"

#include <new>

#include "app/program/Memory.h"

float SoundStreamMPC::s_sampleBuffer[MpcAdapter::BUFFER_SAMPLES];

SoundStreamMPC::SoundStreamMPC() {}

SoundStreamMPC::~SoundStreamMPC()
{
    m_mpc.Close();
}

SoundStreamMPC* SoundStreamMPC::Create(const char* path)
{
    SoundStreamMPC* stream = new (GameAlloc(sizeof(SoundStreamMPC))) SoundStreamMPC();
    if (!stream->m_mpc.OpenFile(path)) {
        Destroy(stream);
        return nullptr;
    }
    // A stream that reports no rate keeps the default of 22050.
    if (stream->m_mpc.Info().sample_freq != 0)
        stream->m_samplingRate = static_cast<int32_t>(stream->m_mpc.Info().sample_freq);
    return stream;
}

void SoundStreamMPC::Destroy(SoundStreamMPC* stream)
{
    if (!stream)
        return;
    // Placement new needs the destructor called by hand; it closes the stream before the memory is
    // freed.
    stream->~SoundStreamMPC();
    GameFree(stream);
}

int32_t SoundStreamMPC::Decode(int16_t* out, int32_t count, bool loop)
{
    if (!m_mpc.IsOpen())
        return 0;
    int32_t written = 0;
    bool restarted = false;
    // The comparison is strict: with room for exactly four full frames, only three are decoded.
    while (written + MpcAdapter::FRAME_LENGTH < count) {
        const int32_t frames = m_mpc.DecodeFrameTo(out, written, m_bitsPerSample, s_sampleBuffer);
        if (frames < 0)
            break;
        if (frames == 0) {
            // An empty decode straight after a rewind ends the loop; without restarted, a stream
            // with no frames would rewind forever.
            if (!(m_loop && loop) || restarted || !m_mpc.SeekSample(0))
                break;
            restarted = true;
            continue;
        }
        restarted = false;
        written += frames;
        m_position += frames;
    }
    return written;
}

int32_t SoundStreamMPC::GetChannels()
{
    return m_mpc.Channels();
}

int32_t SoundStreamMPC::GetLength()
{
    return m_mpc.LengthMs(m_samplingRate);
}

bool SoundStreamMPC::Seek(int64_t sample)
{
    // A negative position would become a huge unsigned one, so it counts as the start.
    return m_mpc.SeekSample(static_cast<uint64_t>(sample < 0 ? 0 : sample));
}

int32_t SoundStreamMPC::GetPCMSize()
{
    return m_mpc.PCMSize();
}

void SoundStreamMPC::MPCToPCM(const float* in, int16_t* out, int32_t count)
{
    MpcAdapter::ToPCM16(in, out, count);
}
