#ifndef QBX_SOUND_STREAM_MPC_H_INCLUDED
#define QBX_SOUND_STREAM_MPC_H_INCLUDED

#include "ISoundStream.h"
#include "MpcAdapter.h"

//! A Musepack stream for the sound player: decodes whole frames only.
class SoundStreamMPC : public ISoundStream
{
public:
    SoundStreamMPC();
    ~SoundStreamMPC() override;

    SoundStreamMPC(const SoundStreamMPC&) = delete;
    SoundStreamMPC& operator=(const SoundStreamMPC&) = delete;

    //! Opens the path as it stands; null when it is not a Musepack stream.
    //! The stream is GameAlloc'd: give it back with Destroy.
    static SoundStreamMPC* Create(const char* path);
    static void Destroy(SoundStreamMPC* stream);

    //! Whole frames while one more fits below count; with both this stream's
    //! and the call's loop flag the stream starts again at its end.
    int32_t Decode(int16_t* out, int32_t count, bool loop) override;
    int32_t GetChannels() override;
    int32_t GetSamplingRate() override { return m_samplingRate; }
    int32_t GetBPS() override { return m_bitsPerSample; }
    int32_t GetBitRate() override { return 0; }
    int32_t GetLength() override;
    bool Seek(int64_t sample) override;
    int32_t Tell() override { return m_position; }
    int32_t GetPCMSize() override;
    int32_t GetRequiredBufferSize() override { return MpcAdapter::BUFFER_SAMPLES; }
    void Loop(bool loop) override { m_loop = loop; }
    bool IsLooping() override { return m_loop; }
    void ForceSamplingRate(int32_t rate) override { m_samplingRate = rate; }
    void ForceBPS(int32_t bitsPerSample) override { m_bitsPerSample = bitsPerSample; }

    static void MPCToPCM(const float* in, int16_t* out, int32_t count);

    static float s_sampleBuffer[MpcAdapter::BUFFER_SAMPLES];

private:
    MpcAdapter m_mpc;
    int32_t m_position = 0;
    int32_t m_samplingRate = 22050;
    int32_t m_bitsPerSample = 16;
    bool m_loop = false;
};

#endif
