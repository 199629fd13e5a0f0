#ifndef QBX_SOUND_MANAGER_H_INCLUDED
#define QBX_SOUND_MANAGER_H_INCLUDED

#include <cstdint>
#include <vector>

#include "app/IUpdatable.h"
#include "SoundFlags.h"
#include "SoundIds.h"
#include "sdl_al.h"
#include "vector3d.h"

class ALSourcesPool;
class CMSAdpcmPool;
class CMSWavPool;
class CPcmPool;
class CSound;
class CSoundBuffers;
class CSoundData;
class CSoundDataPool;
class CStaticSoundsPool;
class CStreamingPool;
class ISoundMatchView;

//! The game's entry into sound: a table of every sound of the resource list's
//! top level by resource id, classified by short name into static or streamed,
//! codec and category; category and master volumes; play by id on pooled
//! instances; pause, resume, stop and queries by id or category; and, once a
//! frame, the crowd ambience, the announcer's queue and every live instance.
class SoundManager : public IUpdatable
{
public:
    enum ESoundCategory
    {
        CATEGORY_MUSIC = 0x1000000,
        CATEGORY_CROWD = 0x2000000,
        CATEGORY_VOICE = 0x4000000,
        CATEGORY_EFFECTS = 0x8000000
    };

    static SoundManager* GetInstance();

    //! Builds the table from FileManager::s_mgr and creates the pools; the
    //! output stays closed until Init.
    SoundManager();
    ~SoundManager() override;

    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    //! Opens the output, creates the source pool; stays uninitialised when the
    //! output cannot be opened.
    void Init();
    //! Stops everything, destroys the pools and closes the output.
    void UnInit();
    bool IsInitialized() const { return (m_state & 2) != 0; }
    void ToggleSound();

    void update(double dt) override;

    //! Index of the started instance within the id, or -1.
    int32_t playEx(int32_t id, const vdr::core::vector3d<float>* position, bool loop, float volume, int32_t fadeInMs,
                   float pitch, void (*endCallback)());
    void Stop(int32_t id, int32_t fadeOutMs);
    void StopAllSounds();
    void StopAllMusic(bool pause);
    void StopAllVFX(bool pause, bool resetQueue);
    void StopAllCrowd(bool pause);
    void StopAllSFX();
    void PauseAllSounds();
    void ResumeAllSounds();
    void Pause(int32_t id);
    void Resume(int32_t id);
    void ResumeMenuSounds();

    bool IsSoundPlaying(int32_t id, int32_t index) const;
    bool IsMusicPlaying() const;
    bool IsVFXPlaying() const;
    int32_t GetNumberOfPlayingSounds() const;
    int32_t GetNumberOfAllocatedSounds() const;
    int32_t GetNumberOfAllocatedSoundsData() const;

    float GetVolumeOf(ESoundCategory category) const;
    void SetVolumeForAll(float volume);
    void SetVolumeForMusic(float volume);
    void SetVolumeForSFX(float volume);
    void SetVolumeForCrowd(float volume);
    void SetVolumeForVFX(float volume);
    void SetVolume(int32_t id, int32_t index, float volume);
    void SetPitch(int32_t id, int32_t index, float pitch);
    void setSourcePos(int32_t id, int32_t index, const vdr::core::vector3d<float>& positionCm);
    void setListenerPos(const vdr::core::vector3d<float>& position, const vdr::core::vector3d<float>& at,
                        const vdr::core::vector3d<float>& up);
    static vdr::core::vector3d<float> convertVisual3DToSound3D(const vdr::core::vector3d<float>& v);

    uint32_t GetSoundType(int32_t slot) const;
    void ReleaseSoundData(int32_t slot);
    void allocBuffers();
    int32_t GetSoundId(int32_t resId) const { return resId - m_firstSoundId; }
    int32_t GetResId(int32_t slot) const { return slot + m_firstSoundId; }

    // Crowd ambience.
    void Busy(int32_t volume, float pitch);
    void Quiet(int32_t volume, float pitch);
    void GettingBusy(int32_t volume, float pitch);
    void GettingQuiet(int32_t volume, float pitch);
    void UpdateCrowd(double dt);

    // Announcer.
    void AnnouncerStartPlay(int32_t callKind, int32_t period, int32_t down, int32_t yardsToGo, int32_t team,
                            bool hasBall, int32_t category);
    void AnnouncerTwoMinWarning(int32_t team);
    void AnnouncerFirstDown(int32_t team);
    void AnnouncerNiceKickReturn(int32_t team);
    void AnnouncerTouchdown(int32_t team);
    void AnnouncerCallTimeout(int32_t team);
    bool AnnouncerScore(int32_t firstTeam, int32_t firstScore, int32_t secondTeam, int32_t secondScore,
                        int32_t periodIndex, bool overtime);
    void AnnouncerEntranceTeams(int32_t firstTeam, int32_t secondTeam, bool dayGame, int32_t mode, bool alternative);
    void PlaySoundEndTackle(bool variant);
    bool IsQueuePlaying() const;
    void UpdateAnnouncer();

    //! The match the crowd and the announcer read; null restores the default.
    void SetMatchView(ISoundMatchView* view);
    ISoundMatchView* GetMatchView() const;
    //! Told the id of every sound that starts (tools that report the plays);
    //! null for none.
    void SetPlayListener(void (*listener)(int32_t id)) { m_playListener = listener; }
    //! The announcer's down-and-distance clip; -1 for a first down other than
    //! 5, 10 or 15 yards, or a down outside 1 to 4.
    static int32_t DownAndDistanceClip(int32_t down, int32_t yards);

    // State for the game's tools and tests.
    int32_t GetSoundCount() const { return m_soundCount; }
    int32_t GetFirstSoundId() const { return m_firstSoundId; }
    //! The live instances of an id in creation order; empty for an unknown id.
    const std::vector<CSound*>& GetInstances(int32_t id) const;
    CSoundData* GetLoadedData(int32_t id) const;
    //! The announcer's queue: its entries, length and next position.
    const int32_t* GetQueue() const { return m_queue; }
    int32_t GetQueueLength() const { return m_queueLength; }
    int32_t GetQueuePosition() const { return m_queuePosition; }
    bool IsCrowdQuiet() const { return m_crowdQuiet; }
    bool IsCrowdGettingBusy() const { return m_crowdGettingBusy; }
    bool IsCrowdGettingQuiet() const { return m_crowdGettingQuiet; }
    int32_t GetCrowdReactionDelay() const { return m_crowdReactionDelay; }
    ALCdevice* GetOutputDevice() const { return m_output.device; }
    CSoundBuffers* GetBuffersPool() const { return m_buffersPool; }
    CMSWavPool* GetMSWavPool() const { return m_msWavPool; }
    CStreamingPool* GetStreamingPool() const { return m_streamingPool; }
    ALSourcesPool* GetSourcesPool() const { return m_sourcesPool; }

    static bool m_isSoundInitialized;

    //! The team and number clip tables of the announcer.
    static constexpr const int16_t (&team)[32][7] = SoundId::ANNOUNCER_TEAMS;
    static constexpr const int16_t (&score)[79][2] = SoundId::ANNOUNCER_SCORES;

private:
    bool ValidSlot(int32_t slot) const { return slot >= 0 && slot < m_soundCount; }
    void CreatePools();
    void DestroyPools();
    int32_t GetReadySound(int32_t slot);
    CSoundData* GetSoundData(int32_t slot);
    CSoundData* LoadRiffData(int32_t slot);
    float CategoryVolume(uint32_t flags) const;
    //! Sets every instance of the category's sounds to the category's volume.
    void ApplyCategoryVolume(uint32_t category);
    void SetCategoryVolume(uint32_t category, float volume);
    //! Every instance of every sound whose flags the test accepts.
    template <class F>
    void ForEachInstance(uint32_t categoryMask, F f) const;
    bool AnyVoicePlaying() const;
    void ReleaseInstance(int32_t slot, CSound* sound);
    //! The first instance of the id, when it plays.
    bool ClipPlays(int32_t id) const;
    CSound* FirstInstance(int32_t id) const;
    void SetFirstInstanceVolume(int32_t id, float volume);
    void StopEvery(int32_t id);
    void CrowdChange(int32_t loopId, int32_t clipId, bool towardsQuiet, int32_t volume, float pitch);
    //! One frame of the cross-fade towards the quiet or the busy loop.
    void UpdateTransition(bool towardsQuiet, double dt);
    float TransitionFraction(int32_t clipId, double dt);
    void RearmCrowdReaction();
    void PlayCrowd(int32_t id, bool loop, float volume, float pitch);
    int32_t PlayVoice(int32_t id);
    //! The team's row of the clip table; -1 when the team is not listed.
    static int32_t TeamRow(int32_t teamId);
    void SetPhrase(std::initializer_list<int32_t> clips);

    CStreamingPool* m_streamingPool = nullptr;
    CStaticSoundsPool* m_staticPool = nullptr;
    CMSWavPool* m_msWavPool = nullptr;
    CPcmPool* m_pcmPool = nullptr;
    CMSAdpcmPool* m_msAdpcmPool = nullptr;
    CSoundDataPool* m_soundDataPool = nullptr;
    CSoundBuffers* m_buffersPool = nullptr;
    ALSourcesPool* m_sourcesPool = nullptr;
    std::vector<std::vector<CSound*>> m_instances;
    SoundOutput m_output;
    std::vector<CSoundData*> m_data;
    std::vector<uint32_t> m_flags;
    uint32_t m_state = 0;
    float m_masterVolume = 1.0f;
    float m_crowdVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    float m_voiceVolume = 1.0f;
    float m_musicVolume = 1.0f;
    int32_t m_soundCount = 0;
    int32_t m_firstSoundId = -1;
    int32_t m_queue[10] = {};
    int32_t m_queueLength = -1;
    int32_t m_queuePosition = -1;
    bool m_hold = false;
    bool m_lastSide = false;
    int32_t m_lastFormationCategory = -1;
    int32_t m_crowdReactionDelay = -1;
    int32_t m_crowdReactionTimer = 0;
    bool m_crowdGettingBusy = false;
    int32_t m_crowdTransitionTimer = 0;
    bool m_crowdQuiet = true;
    bool m_crowdGettingQuiet = false;
    ISoundMatchView* m_match;
    void (*m_playListener)(int32_t id) = nullptr;
};

template <class F>
void SoundManager::ForEachInstance(uint32_t categoryMask, F f) const
{
    for (int32_t slot = 0; slot < m_soundCount; ++slot) {
        if (!(m_flags[static_cast<std::size_t>(slot)] & categoryMask))
            continue;
        for (CSound* s : m_instances[static_cast<std::size_t>(slot)])
            f(s);
    }
}

#endif
