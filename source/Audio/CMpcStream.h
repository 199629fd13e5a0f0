#ifndef QBX_C_MPC_STREAM_H_INCLUDED
#define QBX_C_MPC_STREAM_H_INCLUDED

#include <cstdint>

#include "ISoundDecoder.h"
#include "MpcAdapter.h"

//! A Musepack file decoded frame by frame into 16-bit PCM.
class CMpcStream
{
public:
    CMpcStream();
    ~CMpcStream();

    CMpcStream(const CMpcStream&) = delete;
    CMpcStream& operator=(const CMpcStream&) = delete;

    //! Opens the path as it stands; rate -1 keeps the stream's own.
    bool Load(const char* path, int32_t rate, int32_t bitsPerSample);
    void Unload();

    //! Up to count frames in the stream's channel layout; with loop the stream
    //! starts again at its end. The rest of the last frame is dropped.
    int32_t Decode(int16_t* out, int32_t count, bool loop);
    void GoTo(int64_t sample);
    int32_t GetPos() const { return m_position; }
    int32_t GetPCMSize();
    //! Milliseconds at the sampling rate asked for.
    int32_t GetLength();
    int32_t GetSamplingRate() const { return m_samplingRate; }
    int32_t GetChannels() const { return m_mpc.Channels(); }

    static void MPCToPCM(const float* in, int16_t* out, int32_t count);

    //! One decoded frame, shared by every stream.
    static float sample_buffer[MpcAdapter::BUFFER_SAMPLES];

private:
    MpcAdapter m_mpc;
    int32_t m_position = 0;
    int32_t m_samplingRate = 0;
    int32_t m_bitsPerSample = 0;
};

//! The decoder interface over a CMpcStream; nothing in the game makes one.
class CSoundDecoderMPC : public ISoundDecoder
{
public:
    CSoundDecoderMPC(const char* path, int32_t rate);
    ~CSoundDecoderMPC() override;

    CSoundDecoderMPC(const CSoundDecoderMPC&) = delete;
    CSoundDecoderMPC& operator=(const CSoundDecoderMPC&) = delete;

    int32_t Decode(int16_t* out, int32_t count, bool loop) override;
    void GoTo(int32_t position) override;
    //! Whole frames of 1152.
    int32_t GetNumSamplesPerDecode(int32_t count) override;

    CMpcStream* GetStream() const { return m_stream; }

private:
    CMpcStream* m_stream;
};

#endif
