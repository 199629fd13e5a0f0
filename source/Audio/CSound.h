#ifndef QBX_C_SOUND_H_INCLUDED
#define QBX_C_SOUND_H_INCLUDED

#include <cstdint>

#include "SoundCommon.h"
#include "vector3d.h"

class ALSourcesPool;
class CSoundData;

//! One playing sound on one OpenAL source: start with loop, volume and fade-in,
//! fade-out, pause, resume, pitch, position, end detection with a one-time
//! callback, and the queueing of stream buffers.
class CSound
{
public:
    enum EStatus
    {
        PLAYING = 0,
        PAUSED = 1,
        STOPPING = 2,
        FINISHED = 3
    };

    CSound();
    //! Plays the data on a source of its own (not from the pool).
    explicit CSound(CSoundData* data);
    virtual ~CSound();

    CSound(const CSound&) = delete;
    CSound& operator=(const CSound&) = delete;

    virtual void Play(bool loop, float volume, int32_t fadeInMs);
    virtual void Stop(int32_t fadeOutMs);
    virtual void Pause();
    virtual void Resume();
    virtual void SetPosition(const vdr::core::vector3d<float>& positionCm);
    virtual void Update(int32_t dtMs);
    virtual void SetVolume(float volume);
    virtual void SetPitch(float pitch);

    //! Resets the instance for a new sound and takes a source from the pool;
    //! false (and no source) when the pool has none to give.
    bool Init(CSoundData* data);
    //! Stops the source, detaches its buffers and gives it back to the pool.
    void UnInit();

    int32_t GetStatus() const { return m_status; }
    ALuint GetSource() const { return m_source; }
    CSoundData* GetData() const { return m_data; }
    bool GetLoop() const { return m_loop; }
    void SetEndCallback(void (*callback)()) { m_endCallback = callback; }

    void QueueStreamBuffer(const void* pcm, int32_t bufferIndex, int32_t byteCount);
    ALint GetProcessedBuffer();
    //! Volume x master volume, scaled by a running fade.
    float GetAbsoluteVolume() const;
    float GetPitch();
    float GetVolume();
    void InitALSource() {}

    static void InitStaticParameters(ALSourcesPool* pool);
    //! The master volume the gains are computed with (the sound manager's).
    static void SetMasterVolumeSource(const float* masterVolume);
    static float MasterVolume();

    static ALSourcesPool* s_pALSourcesPool;

protected:
    CSoundData* m_data = nullptr;
    bool m_loop = false;
    float m_volume = 0.0f;
    int32_t m_status = FINISHED;
    ALuint m_source = 0;
    int32_t m_processedCount = 0;
    int32_t m_fadeDirection = 0;
    int32_t m_fadeTime = 0;
    int32_t m_fadeDuration = 0;
    void (*m_endCallback)() = nullptr;

private:
    void PrepareSource();
    void ApplyGain(float gain);
    void GiveSourceBack();
};

#endif
