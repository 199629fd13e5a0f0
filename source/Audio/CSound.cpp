/*
 * Drives one OpenAL source per sound. Init borrows the source from the shared pool, Play starts
 * it, and Update must then be called with the elapsed milliseconds to advance fades and notice the
 * end. Ending takes two steps: Stop(0) stops the source and sets STOPPING, then an Update that
 * reads AL_STOPPED sets FINISHED and runs the callback. The pool pointer and the master volume
 * pointer are static, so all sounds share them.
 */
#include "CSound.h"

#include "ALSourcesPool.h"
#include "CSoundData.h"

ALSourcesPool* CSound::s_pALSourcesPool = nullptr;

namespace
{
// Stands in while no master volume is set, so that MasterVolume can dereference its pointer
// without a null check.
const float s_unitVolume = 1.0f;
const float* s_masterVolume = &s_unitVolume;
} // namespace

void CSound::InitStaticParameters(ALSourcesPool* pool)
{
    s_pALSourcesPool = pool;
}

void CSound::SetMasterVolumeSource(const float* masterVolume)
{
    // The pointer is kept, not the value: a later change of the float shows in the next gain
    // computed. The float must therefore outlive its use here.
    s_masterVolume = masterVolume ? masterVolume : &s_unitVolume;
}

float CSound::MasterVolume()
{
    return *s_masterVolume;
}

CSound::CSound() {}

CSound::CSound(CSoundData* data) : m_data(data)
{
    alGenSources(1, &m_source);
    DebugLogAlError();
    PrepareSource();
}

CSound::~CSound()
{
    if (m_source)
        UnInit();
}

bool CSound::Init(CSoundData* data)
{
    // The instance is reused, so a fade left from the previous sound would otherwise scale the new
    // one's first gain.
    m_data = data;
    m_endCallback = nullptr;
    m_status = FINISHED;
    m_loop = false;
    // Cleared before the pool is asked, so that without a pool the test below fails instead of
    // finding an old source.
    m_source = 0;
    m_processedCount = 0;
    m_fadeDirection = 0;
    m_fadeTime = 0;
    m_fadeDuration = 0;
    if (s_pALSourcesPool)
        m_source = s_pALSourcesPool->GetALSource();
    if (!m_source)
        return false;
    PrepareSource();
    return true;
}

void CSound::UnInit()
{
    if (!m_source)
        return;
    alSourceStop(m_source);
    DebugLogAlError();
    // Buffer 0 detaches whatever is attached or queued. OpenAL refuses this on a playing source,
    // hence the stop first; it also refuses to delete a buffer that is still attached.
    alSourcei(m_source, AL_BUFFER, 0);
    DebugLogAlError();
    GiveSourceBack();
}

void CSound::GiveSourceBack()
{
    if (s_pALSourcesPool)
        s_pALSourcesPool->ReleaseALSource(m_source);
}

void CSound::PrepareSource()
{
    alSourceStop(m_source);
    DebugLogAlError();
    alSourcei(m_source, AL_BUFFER, 0);
    DebugLogAlError();
    alSourcef(m_source, AL_REFERENCE_DISTANCE, 10.0f);
    alSourcef(m_source, AL_MAX_DISTANCE, 80.0f);
    alSourcef(m_source, AL_ROLLOFF_FACTOR, 0.099999994f);
    // Relative to the listener at position zero: the sound has no direction until SetPosition
    // switches to world coordinates.
    alSourcei(m_source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(m_source, AL_POSITION, 0.0f, 0.0f, 0.0f);
}

void CSound::ApplyGain(float gain)
{
    // Volume 1 at master volume 1 reaches OpenAL as gain 0.4, and GetVolume reads back this scaled
    // value.
    alSourcef(m_source, AL_GAIN, static_cast<float>(static_cast<double>(gain) * 0.4));
    DebugLogAlError();
}

float CSound::GetAbsoluteVolume() const
{
    const float v = m_volume * MasterVolume();
    // With volume 0.8, master 0.5 and a fade at 250 of 1000 ms, the result is 0.4 x 0.25 = 0.1.
    if (m_fadeDirection != 0 && m_fadeDuration != 0)
        return v * static_cast<float>(m_fadeTime) / static_cast<float>(m_fadeDuration);
    return v;
}

void CSound::Play(bool loop, float volume, int32_t fadeInMs)
{
    m_loop = loop;
    alSourcei(m_source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    DebugLogAlError();
    if (fadeInMs > 0) {
        m_fadeDuration = fadeInMs;
        // The gain is applied before the source starts, so a 500 ms fade-in begins at 1/500 of the
        // volume, not at full volume.
        m_fadeTime = 1;
        m_fadeDirection = 1;
    }
    m_volume = volume;
    ApplyGain(GetAbsoluteVolume());
    alSourcePlay(m_source);
    DebugLogAlError();
    m_status = PLAYING;
}

void CSound::Stop(int32_t fadeOutMs)
{
    // A fade-out only sets up the fade: the status stays as it is, and Update calls Stop(0) once
    // the time has run down to 0.
    if (fadeOutMs > 0) {
        m_fadeDuration = fadeOutMs;
        m_fadeTime = fadeOutMs;
        m_fadeDirection = -1;
        return;
    }
    alSourceStop(m_source);
    DebugLogAlError();
    m_status = STOPPING;
}

void CSound::Pause()
{
    alSourcePause(m_source);
    DebugLogAlError();
    m_status = PAUSED;
}

void CSound::Resume()
{
    alSourcePlay(m_source);
    DebugLogAlError();
    m_status = PLAYING;
}

void CSound::SetVolume(float volume)
{
    ApplyGain(volume * MasterVolume());
}

void CSound::SetPitch(float pitch)
{
    alSourcef(m_source, AL_PITCH, pitch);
    DebugLogAlError();
}

void CSound::SetPosition(const vdr::core::vector3d<float>& positionCm)
{
    alSourcei(m_source, AL_SOURCE_RELATIVE, AL_FALSE);
    // Centimetres become metres: 250 gives 2.5.
    alSource3f(m_source, AL_POSITION, positionCm.X * 0.01f, positionCm.Y * 0.01f, positionCm.Z * 0.01f);
}

void CSound::Update(int32_t dtMs)
{
    ALint state = 0;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    if (m_status == PLAYING) {
        if (state != AL_PLAYING) {
            ALint processed = 0, queued = 0;
            alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
            alGetSourcei(m_source, AL_BUFFERS_QUEUED, &queued);
            Stop(0);
        } else if (m_fadeDirection != 0) {
            // A 300 ms fade-out updated every 100 ms goes 300, 200, 100, 0. A fade-in may pass its
            // duration, but the direction is then 0 and the gain is the plain volume.
            m_fadeTime += m_fadeDirection * dtMs;
            if (m_fadeDirection > 0) {
                if (m_fadeTime >= m_fadeDuration)
                    m_fadeDirection = 0;
            } else if (m_fadeTime <= 0) {
                m_fadeDirection = 0;
                Stop(0);
                // Stop is virtual. The one in this class leaves PLAYING, so the gain is not
                // touched again after it.
                if (m_status != PLAYING)
                    return;
            }
            ApplyGain(GetAbsoluteVolume());
        }
    } else if (m_status == STOPPING) {
        if (state == AL_STOPPED) {
            // Set before the callback, which thus sees a finished sound; this branch is then not
            // entered again for the same playback.
            m_status = FINISHED;
            if (m_endCallback)
                m_endCallback();
        }
    }
}

void CSound::QueueStreamBuffer(const void* pcm, int32_t bufferIndex, int32_t byteCount)
{
    ALuint buffer = 0;
    // Index -1 recycles the oldest processed buffer, so GetProcessedBuffer should have reported at
    // least one. Other indexes pick one of the sound's four buffers for the first fill, wrapping
    // so that 4 means 0.
    if (bufferIndex == -1) {
        alSourceUnqueueBuffers(m_source, 1, &buffer);
        DebugLogAlError();
        ++m_processedCount;
    } else {
        buffer = m_data->m_buffers[bufferIndex & 3];
    }
    CSoundData::UploadBufferData(buffer, SoundFormat16(m_data->m_channels), pcm, byteCount, m_data->m_rate);
    alSourceQueueBuffers(m_source, 1, &buffer);
    DebugLogAlError();
    ALint state = 0;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    DebugLogAlError();
    // A stream that ran dry has a stopped source, and queueing alone does not restart it. The
    // first fill is left for Play to start.
    if (bufferIndex == -1 && state != AL_PLAYING) {
        ALint queued = 0;
        alGetSourcei(m_source, AL_BUFFERS_QUEUED, &queued);
        DebugLogAlError();
        if (queued > 0) {
            alSourcePlay(m_source);
            DebugLogAlError();
        }
    }
}

ALint CSound::GetProcessedBuffer()
{
    ALint processed = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    DebugLogAlError();
    return processed;
}

float CSound::GetPitch()
{
    float v = 0.0f;
    alGetSourcef(m_source, AL_PITCH, &v);
    return v;
}

float CSound::GetVolume()
{
    float v = 0.0f;
    alGetSourcef(m_source, AL_GAIN, &v);
    return v;
}
