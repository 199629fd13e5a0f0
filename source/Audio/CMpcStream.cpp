/*
 * Decodes Musepack frames through MpcAdapter into a float buffer and converts the wanted part to
 * integer samples. CSoundDecoderMPC forwards to a CMpcStream it owns. The float buffer is static,
 * so two streams must not decode at the same time on different threads.
 */
#include "CMpcStream.h"

#include <new>

#include "app/program/Memory.h"
#include "vdrTypes.h"

float CMpcStream::sample_buffer[MpcAdapter::BUFFER_SAMPLES];

CMpcStream::CMpcStream() {}

CMpcStream::~CMpcStream()
{
    Unload();
}

bool CMpcStream::Load(const char* path, int32_t rate, int32_t bitsPerSample)
{
    Unload();
    if (!m_mpc.OpenFile(path))
        return false;
    m_position = 0;
    // The rate is only kept for GetSamplingRate and GetLength; Decode does not resample to it.
    m_samplingRate = rate == -1 ? static_cast<int32_t>(m_mpc.Info().sample_freq) : rate;
    m_bitsPerSample = bitsPerSample;
    return true;
}

void CMpcStream::Unload()
{
    m_mpc.Close();
    m_samplingRate = 0;
    m_bitsPerSample = 0;
    m_position = 0;
}

// Counts are per channel. A count of 3000 met by decoded frames of 1152 takes 1152, 1152 and 696,
// and the other 456 of the third are lost to the next call.
int32_t CMpcStream::Decode(int16_t* out, int32_t count, bool loop)
{
    if (!m_mpc.IsOpen())
        return 0;
    const int32_t channels = m_mpc.Channels();
    int32_t written = 0;
    bool restarted = false;
    while (written < count) {
        // Into the shared buffer first: only part of the frame may be wanted.
        const int32_t frames = m_mpc.DecodeFrame(sample_buffer);
        if (frames < 0)
            return written;
        if (frames == 0) {
            // A stream that gives nothing right after a restart would loop forever.
            if (!loop || restarted || !m_mpc.SeekSample(0))
                return written;
            restarted = true;
            continue;
        }
        restarted = false;
        const int32_t n = frames < count - written ? frames : count - written;
        for (int32_t i = 0; i < n * channels; ++i)
            out[static_cast<std::size_t>(written) * channels + i] =
                MpcAdapter::ToPCM(sample_buffer[i], m_bitsPerSample);
        written += n;
        m_position += n;
    }
    return written;
}

void CMpcStream::GoTo(int64_t sample)
{
    // A negative position cast to unsigned would become a huge one, so it is held at 0.
    m_mpc.SeekSample(static_cast<uint64_t>(sample < 0 ? 0 : sample));
}

int32_t CMpcStream::GetPCMSize()
{
    return m_mpc.PCMSize();
}

int32_t CMpcStream::GetLength()
{
    return m_mpc.LengthMs(m_samplingRate);
}

void CMpcStream::MPCToPCM(const float* in, int16_t* out, int32_t count)
{
    MpcAdapter::ToPCM16(in, out, count);
}

CSoundDecoderMPC::CSoundDecoderMPC(const char* path, int32_t rate)
{
    // Built in place in memory from GameAlloc, so the destructor has to call ~CMpcStream itself
    // and then GameFree; a plain delete would not match.
    m_stream = new (GameAlloc(sizeof(CMpcStream))) CMpcStream();
    m_stream->Load(path, rate, 16);
}

CSoundDecoderMPC::~CSoundDecoderMPC()
{
    m_stream->~CMpcStream();
    GameFree(m_stream);
}

int32_t CSoundDecoderMPC::Decode(int16_t* out, int32_t count, bool loop)
{
    return m_stream->Decode(out, count, loop);
}

void CSoundDecoderMPC::GoTo(int32_t position)
{
    m_stream->GoTo(position);
}

int32_t CSoundDecoderMPC::GetNumSamplesPerDecode(int32_t count)
{
    const int32_t frame = MpcAdapter::FRAME_LENGTH;
    // Rounds up to whole frames: 1 gives 1152, 1153 gives 2304, and 0 stays 0.
    return (count + frame - 1) / frame * frame;
}
