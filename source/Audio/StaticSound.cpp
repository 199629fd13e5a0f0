/*
 * Attaches the first OpenAL buffer of a sound's data to its source, or buffer 0, meaning none,
 * without data.
 */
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
