/*
 * Opens a Musepack stream, lets a registered creator wrap it in a sound, and keeps that sound in a
 * map until Release or ReleaseAll. The creators must be registered before loading, or loading
 * gives null. Update moves a running fade first and then updates the sounds, so they work with the
 * new gain.
 */
#include "SoundPlayer.h"

#include "ISoundStream.h"
#include "app/program/Memory.h"
#include "SoundManager.h"
#include "SoundStreamMPC.h"

SoundPlayer::SoundCreator SoundPlayer::s_pSoundCreator = nullptr;
SoundPlayer::SoundCreator SoundPlayer::s_pSoundCreatorStatic = nullptr;

bool SoundPlayer::RegisterSoundCreators(SoundCreator streamed, SoundCreator staticCreator)
{
    // One creator is enough to block a second registration, so the pair is never mixed from two
    // callers.
    if (s_pSoundCreator || s_pSoundCreatorStatic)
        return false;
    s_pSoundCreator = streamed;
    s_pSoundCreatorStatic = staticCreator;
    return true;
}

SoundPlayer::SoundPlayer()
{
    // Without creators the sound manager plays; it is the one of the game,
    // not a second one that would take over the sound classes' pools.
    if (!s_pSoundCreator)
        SoundManager::GetInstance();
}

SoundPlayer::~SoundPlayer()
{
    ReleaseAll();
}

ISound* SoundPlayer::Create(SoundCreator creator, const char* path, int32_t a, int32_t b)
{
    if (!creator)
        return nullptr;
    SoundStreamMPC* stream = SoundStreamMPC::Create(path);
    if (!stream)
        return nullptr;
    // On success the stream goes with the sound and comes back through its Release; on failure it
    // is still ours and is destroyed here.
    ISound* sound = creator(stream, a, b);
    if (!sound) {
        SoundStreamMPC::Destroy(stream);
        return nullptr;
    }
    m_sounds[sound] = sound;
    return sound;
}

ISound* SoundPlayer::Load(const char* path, int32_t a, int32_t b)
{
    ISound* sound = Create(s_pSoundCreator, path, a, b);
    if (sound)
        sound->SetGain(m_gain);
    return sound;
}

ISound* SoundPlayer::LoadStatic(const char* path, int32_t a, int32_t b)
{
    return Create(s_pSoundCreatorStatic, path, a, b);
}

void SoundPlayer::ApplyGain()
{
    for (auto& s : m_sounds)
        s.second->SetGain(m_gain);
}

void SoundPlayer::Update(int32_t dtMs)
{
    if (m_fadeDuration >= 1 && m_fadeElapsed < m_fadeDuration) {
        m_fadeElapsed += dtMs;
        // Held at the duration so that a long step ends exactly on the target.
        if (m_fadeElapsed > m_fadeDuration)
            m_fadeElapsed = m_fadeDuration;
        // Fading from 1.0 to 0.2 in 1000 ms, after 250 ms: 1.0 + 250 * -0.8 / 1000 = 0.8.
        m_gain = m_fadeStart + static_cast<float>(m_fadeElapsed) * m_fadeChange / static_cast<float>(m_fadeDuration);
        ApplyGain();
    }
    for (auto& s : m_sounds)
        s.second->Update(dtMs);
}

void SoundPlayer::FadeTo(float gain, int32_t durationMs)
{
    if (durationMs < 1) {
        // A zero duration also ends a fade that is still running.
        m_fadeDuration = 0;
        m_gain = gain;
        ApplyGain();
        return;
    }
    // A new fade starts from the gain reached so far, so there is no jump.
    m_fadeStart = m_gain;
    m_fadeChange = gain - m_gain;
    m_fadeDuration = durationMs;
    m_fadeElapsed = 0;
}

void SoundPlayer::SetGain(float gain)
{
    m_gain = gain;
    ApplyGain();
}

void SoundPlayer::PauseAll()
{
    for (auto& s : m_sounds)
        s.second->Pause();
}

void SoundPlayer::ResumeAll()
{
    for (auto& s : m_sounds)
        if (s.second->IsPaused())
            s.second->Resume();
}

void SoundPlayer::Release(ISound* sound)
{
    // The pointer is only compared, so null or a sound already released is ignored.
    auto it = m_sounds.find(sound);
    if (it == m_sounds.end())
        return;
    m_sounds.erase(it);
    // The sound must hand back its stream before its own memory goes.
    GameFree(sound->Release());
    GameFree(sound);
}

void SoundPlayer::ReleaseAll()
{
    // Release erases the entry, so the loop takes the first one anew each time instead of keeping
    // an iterator.
    while (!m_sounds.empty())
        Release(m_sounds.begin()->first);
}
