#include "StaticSound.h"

#include "CSoundData.h"

StaticSound::StaticSound(CSoundData* data) : CSound(data)
{
    AttachBuffer();
}

bool StaticSound::Init(CSoundData* data)
{
    if (!CSound::Init(data))
        return false;
    AttachBuffer();
    return true;
}

void StaticSound::AttachBuffer()
{
    alSourcei(m_source, AL_BUFFER, m_data ? static_cast<ALint>(m_data->m_buffers[0]) : 0);
    DebugLogAlError();
}

CStaticSoundsPool::CStaticSoundsPool(int32_t capacity, int32_t initialCount)
    : CObjectPool<StaticSound>(
          capacity, initialCount, [] { return new StaticSound(); }, [](StaticSound* s) { delete s; })
{
}

StaticSound* CStaticSoundsPool::GetStaticSound(CSoundData* data)
{
    StaticSound* s = Take();
    if (s && !s->Init(data)) {
        GiveBack(s);
        return nullptr;
    }
    return s;
}

void CStaticSoundsPool::ReleaseStaticSound(StaticSound* sound)
{
    if (!sound)
        return;
    sound->UnInit();
    GiveBack(sound);
}
