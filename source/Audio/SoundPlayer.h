#ifndef QBX_SOUND_PLAYER_H_INCLUDED
#define QBX_SOUND_PLAYER_H_INCLUDED

#include <cstdint>
#include <map>

class ISound;
class ISoundStream;

//! A small player of sounds made from Musepack streams by creator functions
//! the program registers; one gain with fades over all of them. Nothing in
//! the game constructs it.
class SoundPlayer
{
public:
    typedef ISound* (*SoundCreator)(ISoundStream* stream, int32_t a, int32_t b);

    SoundPlayer();
    virtual ~SoundPlayer();

    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    //! False, changing nothing, when a creator is already registered.
    static bool RegisterSoundCreators(SoundCreator streamed, SoundCreator staticCreator);

    ISound* Load(const char* path, int32_t a, int32_t b);
    ISound* LoadStatic(const char* path, int32_t a, int32_t b);
    void Update(int32_t dtMs);
    void FadeTo(float gain, int32_t durationMs);
    void SetGain(float gain);
    float GetGain() const { return m_gain; }
    void PauseAll();
    void ResumeAll();
    void Release(ISound* sound);
    void ReleaseAll();
    std::size_t GetSoundCount() const { return m_sounds.size(); }

    static SoundCreator s_pSoundCreator;
    static SoundCreator s_pSoundCreatorStatic;

private:
    ISound* Create(SoundCreator creator, const char* path, int32_t a, int32_t b);
    void ApplyGain();

    std::map<ISound*, ISound*> m_sounds;
    float m_gain = 1.0f;
    float m_fadeChange = 0.0f;
    float m_fadeStart = 0.0f;
    int32_t m_fadeDuration = 0;
    int32_t m_fadeElapsed = 0;
};

#endif
