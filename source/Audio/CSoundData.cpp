/*
 * Gives a loaded sound its OpenAL buffers and supplies the raw blocks that streams decode into. A
 * static sound is uploaded during Init, while a streamed one gets empty buffers that are filled
 * later through UploadBufferData. The block pool is a CObjectPool whose make and destroy functions
 * are GameAlloc and GameFree.
 */
#include "CSoundData.h"

#include "app/program/Memory.h"
#include "SoundFlags.h"

CSoundData::CSoundData() {}

CSoundData::CSoundData(int32_t flags, int32_t resId, int32_t rate, int32_t channels, void* data, int32_t size)
{
    Init(flags, resId, rate, channels, data, size);
}

CSoundData::~CSoundData()
{
    UnInit();
}

void CSoundData::Init(int32_t flags, int32_t resId, int32_t rate, int32_t channels, void* data, int32_t size)
{
    m_flags = static_cast<uint32_t>(flags);
    m_resId = resId;
    m_rate = rate;
    m_channels = channels;
    m_data = static_cast<unsigned char*>(data);
    m_bufferCount = 0;
    // Tested first, so a sound with both flags is treated as static.
    if (m_flags & SOUND_FLAG_STATIC) {
        m_bufferCount = 1;
        alGenBuffers(1, m_buffers);
        DebugLogAlError();
        alBufferData(m_buffers[0], SoundFormat16(channels), data, size, rate);
        DebugLogAlError();
    } else if (m_flags & SOUND_FLAG_STREAMED) {
        m_bufferCount = 4;
        alGenBuffers(4, m_buffers);
        DebugLogAlError();
    }
}

void CSoundData::UnInit()
{
    // Sources must have let go of these buffers by now, or OpenAL refuses the deletion. The count
    // and pointer are cleared below, so the destructor's call after a release does nothing.
    if (m_bufferCount > 0) {
        alDeleteBuffers(m_bufferCount, m_buffers);
        DebugLogAlError();
    }
    if (m_data)
        GameFree(m_data);
    m_bufferCount = 0;
    m_data = nullptr;
}

void CSoundData::UploadBufferData(ALuint buffer, ALenum format, const void* data, int32_t size, int32_t rate)
{
    alBufferData(buffer, format, data, size, rate);
    DebugLogAlError();
}

void alBufferDataStaticProc(int, int, void*, int, int) {}

CSoundBuffers::CSoundBuffers(int32_t capacity, int32_t initialCount, int32_t bufferSize)
    : CObjectPool<char>(
          capacity, initialCount,
          [bufferSize] { return static_cast<char*>(GameAlloc(static_cast<std::size_t>(bufferSize))); },
          [](char* b) { GameFree(b); }),
      m_bufferSize(bufferSize)
{}

char* CSoundBuffers::GetSoundBuffer()
{
    return Take();
}

void CSoundBuffers::ReleaseSoundBuffer(char* buffer)
{
    GiveBack(buffer);
}
