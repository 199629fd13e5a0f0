#ifndef QBX_C_SOUND_DATA_H_INCLUDED
#define QBX_C_SOUND_DATA_H_INCLUDED

#include <cstdint>

#include "CObjectPool.h"
#include "SoundCommon.h"

//! One loaded sound, shared by every instance of its sound id: its flags, rate
//! and channels, the decoded PCM of a static sound (owned, GameAlloc'd) and its
//! OpenAL buffers: one for a static sound, four circulating for a stream.
class CSoundData
{
public:
    CSoundData();
    CSoundData(int32_t flags, int32_t resId, int32_t rate, int32_t channels, void* data, int32_t size);
    virtual ~CSoundData();

    CSoundData(const CSoundData&) = delete;
    CSoundData& operator=(const CSoundData&) = delete;

    //! Takes ownership of data. Bit 0 of the flags: one buffer filled with data
    //! now; bit 1: four buffers for a stream; neither: no buffer.
    void Init(int32_t flags, int32_t resId, int32_t rate, int32_t channels, void* data, int32_t size);
    //! Deletes the generated buffers and frees the PCM data.
    void UnInit();

    static void UploadBufferData(ALuint buffer, ALenum format, const void* data, int32_t size, int32_t rate);

    uint32_t m_flags = 0;
    int32_t m_resId = -1;
    int32_t m_rate = 0;
    int32_t m_channels = 0;
    unsigned char* m_data = nullptr;
    ALuint m_buffers[4] = {0, 0, 0, 0};
    int32_t m_bufferCount = 0;
};

//! Upload of a static buffer that does nothing; nothing calls it.
void alBufferDataStaticProc(int, int, void*, int, int);

//! 20 sound data, 10 made at start.
class CSoundDataPool : public CObjectPool<CSoundData>
{
public:
    using CObjectPool<CSoundData>::CObjectPool;
    //! Null when no slot is free.
    CSoundData* GetSoundData(int32_t flags, int32_t resId, int32_t rate, int32_t channels, void* data, int32_t size)
    {
        return TakeInitialised(flags, resId, rate, channels, data, size);
    }
    void ReleaseSoundData(CSoundData* data) { CleanAndGiveBack(data); }
};

//! The decode buffers of streams: raw blocks of one size.
class CSoundBuffers : public CObjectPool<char>
{
public:
    CSoundBuffers(int32_t capacity, int32_t initialCount, int32_t bufferSize);
    //! Null when every buffer is in use.
    char* GetSoundBuffer();
    void ReleaseSoundBuffer(char* buffer);
    int32_t GetBufferSize() const { return m_bufferSize; }

private:
    int32_t m_bufferSize;
};

#endif
