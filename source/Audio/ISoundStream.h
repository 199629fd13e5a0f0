#ifndef QBX_I_SOUND_STREAM_H_INCLUDED
#define QBX_I_SOUND_STREAM_H_INCLUDED

#include <cstdint>

//! A decodable stream as the sound player's sounds read it.
class ISoundStream
{
public:
    virtual int32_t Decode(int16_t* out, int32_t count, bool loop) = 0;
    virtual int32_t GetChannels() = 0;
    virtual int32_t GetSamplingRate() = 0;
    virtual int32_t GetBPS() = 0;
    virtual int32_t GetBitRate() = 0;
    virtual int32_t GetLength() = 0;
    virtual bool Seek(int64_t sample) = 0;
    virtual int32_t Tell() = 0;
    virtual int32_t GetPCMSize() = 0;
    virtual int32_t GetRequiredBufferSize() = 0;
    virtual void Loop(bool loop) = 0;
    virtual bool IsLooping() = 0;
    virtual void ForceSamplingRate(int32_t rate) = 0;
    virtual void ForceBPS(int32_t bitsPerSample) = 0;
    virtual ~ISoundStream() {}
};

//! A playing sound of the sound player. Only these operations are used.
class ISound
{
public:
    virtual ~ISound() {}
    virtual void Update(int32_t dtMs) = 0;
    //! Releases the sound's resources; returns a block the caller frees.
    virtual void* Release() = 0;
    virtual void SetGain(float gain) = 0;
    virtual bool IsPaused() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
};

#endif
