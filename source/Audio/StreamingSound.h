#ifndef QBX_STREAMING_SOUND_H_INCLUDED
#define QBX_STREAMING_SOUND_H_INCLUDED

#include "CObjectPool.h"
#include "CSound.h"

class CMSWavPool;
class CSoundBuffers;
class ISoundDecoder;

//! A long sound decoded while it plays: a decode call per frame fills a ring
//! of five buffers, and every buffer OpenAL has played is refilled from the
//! ring and queued again through the four buffers of the sound's data.
class StreamingSound : public CSound
{
public:
    static constexpr int32_t RING_SIZE = 5;

    //! Ring buffers of that size are allocated here only when no buffer pool
    //! is registered.
    explicit StreamingSound(int32_t bufferSize);
    //! On a source, a decoder and ring buffers of its own.
    explicit StreamingSound(CSoundData* data);
    ~StreamingSound() override;

    //! Prepares a play: source, decoder on the data's file, ring buffers.
    //! False, with everything given back, when one of them is not available.
    bool Init(CSoundData* data);
    //! Gives back the ring buffers, the decoder and the source.
    void UnInit();

    void Play(bool loop, float volume, int32_t fadeInMs) override;
    void Update(int32_t dtMs) override;

    //! Length in ms as the decoder reports it.
    int32_t GetSoundLenght();

    //! True when the current ring buffer is complete, else one decode step
    //! and whether that completed it.
    bool UpdateDecoding();
    //! Queues the current ring buffer under that buffer index (-1: refill a
    //! processed buffer) and moves to the next one.
    void Flush(int32_t index);
    //! Fills and queues four buffers without rewinding or starting.
    void SaturateBuffersAndFlush();

    ISoundDecoder* GetDecoder() const { return m_decoder; }
    int32_t GetSamplesPerDecode() const { return m_samplesPerDecode; }
    int32_t GetCurrentBuffer() const { return m_currentBuffer; }

    static void InitStaticParameters(CSoundBuffers* buffersPool, CMSWavPool* msWavPool);
    static CSoundBuffers* s_pBuffersPool;
    static CMSWavPool* s_pMsWavPool;

private:
    void DecodeStep();
    void CompleteBuffer();
    bool OpenDecoder(bool pooled);
    void ReleaseDecoder();
    bool IsAdpcmStream() const;
    //! Samples per decode for the decoder, held to what four of them fit into
    //! a ring buffer; 0 when not even one block fits.
    int32_t SamplesPerDecodeFor(int32_t frames) const;

    ISoundDecoder* m_decoder = nullptr;
    int32_t m_bufferSize = 0;
    char* m_buffers[RING_SIZE] = {};
    int32_t m_currentBuffer = 0;
    int32_t m_samplesPerDecode = 0;
    int32_t m_decodesPerBuffer = 4;
    int32_t m_decodesDone = 0;
    int32_t m_samplesInBuffer = 0;
    bool m_ownsBuffers = false;
    bool m_ownsDecoder = false;
};

//! 20 streams, 10 made at start, each with ring buffers of 65536 bytes.
class CStreamingPool : public CObjectPool<StreamingSound>
{
public:
    CStreamingPool(int32_t capacity, int32_t initialCount);
    //! Null when no slot, source, decoder or ring buffer is available.
    StreamingSound* GetStreamingSound(CSoundData* data) { return TakeInitialised(data); }
    void ReleaseStreamingSound(StreamingSound* sound) { CleanAndGiveBack(sound); }
};

#endif
