/*
 * Maps a contiguous range of resource ids onto slots (slot = id - m_firstSoundId) that index three
 * parallel tables: flags, loaded data and live instances. A play request passes the flag checks in
 * playEx, GetReadySound finds or makes an instance, and GetSoundData loads the slot's data on
 * first use. Stops and pauses only change an instance's state; update later returns finished
 * instances and unused data to their pools. The pools exist from construction until UnInit and are
 * rebuilt by a later Init, while the flag table lasts as long as the object.
 */
#include "SoundManager.h"

#include <cstdio>
#include <cstring>

#include "ALSourcesPool.h"
#include "CSoundData.h"
#include "CSoundDecoderMSADPCM.h"
#include "CSoundDecoderMSWAV.h"
#include "CSoundDecoderPCM.h"
#include "app/FileManager.h"
#include "app/program/Memory.h"
#include "SoundFile.h"
#include "SoundFlags.h"
#include "SoundIds.h"
#include "SoundMatchView.h"
#include "StaticSound.h"
#include "StreamingSound.h"
#include "app/SeamRegistry.h"

// Init and UnInit set this together with bit 2 of m_state, so the two must change in step.
bool SoundManager::m_isSoundInitialized = false;

// Derives a sound's flags from its name: the first four characters choose kind and category, the
// text from the last underscore chooses the codec. For example "sfx_kick_wav" gives
// SOUND_FLAGS_EFFECTS | SOUND_FLAG_WAV. A name without a listed prefix gets at most a codec flag,
// and a null name gets 0.
uint32_t SoundFlagsOfName(const char* name)
{
    if (!name)
        return 0;
    struct Prefix
    {
        const char* text;
        uint32_t flags;
    };
    static const Prefix prefixes[] = {{"mem_", SOUND_FLAGS_MEMORY},
                                      {"mus_", SOUND_FLAGS_MUSIC},
                                      {"cwd_", SOUND_FLAGS_CROWD},
                                      {"vfx_", SOUND_FLAGS_VOICE},
                                      {"sfx_", SOUND_FLAGS_EFFECTS}};
    uint32_t flags = 0;
    for (const Prefix& p : prefixes)
        if (std::strncmp(name, p.text, 4) == 0) {
            flags = p.flags;
            break;
        }
    // Searching from the end lets a name hold further underscores; "mus_menu_a_swav" is still
    // compared as "_swav".
    if (const char* suffix = std::strrchr(name, '_')) {
        if (std::strcmp(suffix, "_swav") == 0)
            flags |= SOUND_FLAG_SWAV;
        else if (std::strcmp(suffix, "_wav") == 0)
            flags |= SOUND_FLAG_WAV;
    }
    return flags;
}

namespace
{

// GetInstances returns a reference, so an unknown id needs an empty list that outlives the call.
const std::vector<CSound*> s_noInstances;

float Clamp01(float v)
{
    return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
}

} // namespace

// The first call runs the constructor, which reads FileManager::s_mgr once. If that pointer is
// still null then, the table stays empty for the life of the program and every id is refused.
SoundManager* SoundManager::GetInstance()
{
    static SoundManager instance;
    return &instance;
}

SoundManager::SoundManager() : m_match(GetDefaultSoundMatchView())
{
    PrepareSoundLibrary();
    const FileManager* files = FileManager::s_mgr;
    // A null buffer asks for the number of ids; the second call fills the list, and its own result
    // becomes the count that is kept.
    int32_t count = files ? files->_GetResIdsFromDvdFolder("", nullptr, 0) : 0;
    // The list is sized from its count, however long it is.
    std::vector<int32_t> ids(static_cast<std::size_t>(count > 0 ? count : 0));
    if (count > 0)
        count = files->_GetResIdsFromDvdFolder("", ids.data(), count);
    m_soundCount = count > 0 ? count : 0;
    // Only the first id is stored, and all others are computed as first + slot, so the top-level
    // ids must be consecutive. With 3 sounds starting at 500, id 502 is slot 2. With no sounds the
    // count of 0 makes ValidSlot reject everything.
    m_firstSoundId = m_soundCount > 0 ? ids[0] : -1;
    m_instances.resize(static_cast<std::size_t>(m_soundCount));
    m_data.assign(static_cast<std::size_t>(m_soundCount), nullptr);
    m_flags.assign(static_cast<std::size_t>(m_soundCount), 0);
    for (int32_t i = 0; i < m_soundCount; ++i)
        m_flags[static_cast<std::size_t>(i)] = SoundFlagsOfName(files->_GetName(m_firstSoundId + i));
    CreatePools();
    // CSound is given the address of a member, so the destructor has to take it back.
    CSound::SetMasterVolumeSource(&m_masterVolume);
}

SoundManager::~SoundManager()
{
    // UnInit returns early if the output was never opened, so the pools are destroyed again
    // explicitly; after a full UnInit the pointers are null and the second pass does nothing.
    UnInit();
    DestroyPools();
    CSound::SetMasterVolumeSource(nullptr);
}

// Creates every pool but the source pool, which Init makes once the output is open. The buffer,
// decoder and PCM pools must exist before their pointers are handed to the static parameters.
void SoundManager::CreatePools()
{
    m_buffersPool = new CSoundBuffers(100, 1, 65536);
    m_soundDataPool = new CSoundDataPool(20, 10);
    m_staticPool = new CStaticSoundsPool(10, 1);
    m_msWavPool = new CMSWavPool(20, 10);
    StreamingSound::InitStaticParameters(m_buffersPool, m_msWavPool);
    m_streamingPool = new CStreamingPool(20, 10);
    m_pcmPool = new CPcmPool(1, 1);
    m_msAdpcmPool = new CMSAdpcmPool(20, 10);
    CSoundDecoderMSWAV::InitStaticParameters(m_pcmPool, m_msAdpcmPool);
}

void SoundManager::DestroyPools()
{
    delete m_pcmPool;
    delete m_msAdpcmPool;
    delete m_msWavPool;
    delete m_buffersPool;
    delete m_streamingPool;
    delete m_staticPool;
    delete m_soundDataPool;
    delete m_sourcesPool;
    m_pcmPool = nullptr;
    m_msAdpcmPool = nullptr;
    m_msWavPool = nullptr;
    m_buffersPool = nullptr;
    m_streamingPool = nullptr;
    m_staticPool = nullptr;
    m_soundDataPool = nullptr;
    m_sourcesPool = nullptr;
    // The classes hold these pool pointers in static state, so they are cleared to avoid pointing
    // at deleted pools.
    CSoundDecoderMSWAV::InitStaticParameters(nullptr, nullptr);
    StreamingSound::InitStaticParameters(nullptr, nullptr);
    CSound::InitStaticParameters(nullptr);
}

void SoundManager::Init()
{
    if (IsInitialized())
        return;
    // UnInit destroyed the pools; a later Init needs them again.
    if (!m_streamingPool)
        CreatePools();
    if (!OpenSoundOutput(m_output)) {
        std::printf("SoundManager: no audio output\n");
        return;
    }
    // OpenAL state belongs to the current context, so the distance model can only be set after the
    // output is open.
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    m_sourcesPool = new ALSourcesPool(20, 1);
    CSound::InitStaticParameters(m_sourcesPool);
    m_state |= 2;
    m_isSoundInitialized = true;
}

void SoundManager::UnInit()
{
    if (!IsInitialized())
        return;
    // Instances are stopped while they still exist; the lists are then cleared before DestroyPools
    // removes the pools that supplied their pointers.
    ForEachInstance(~0u, [](CSound* s) { s->Stop(0); });
    m_queuePosition = -1;
    for (auto& list : m_instances)
        list.clear();
    DestroyPools();
    CloseSoundOutput(m_output);
    // The data entries came from the deleted data pool. Nulling them makes GetSoundData load
    // afresh after the next Init.
    std::fill(m_data.begin(), m_data.end(), nullptr);
    m_state &= ~2u;
    m_isSoundInitialized = false;
}

void SoundManager::ToggleSound()
{
    if (IsInitialized())
        UnInit();
    else
        Init();
}

// Tests the category bits in a fixed order, so the first match wins and flags with none of the
// three use the effects volume.
float SoundManager::CategoryVolume(uint32_t flags) const
{
    if (flags & SOUND_CATEGORY_MUSIC)
        return m_musicVolume;
    if (flags & SOUND_CATEGORY_CROWD)
        return m_crowdVolume;
    if (flags & SOUND_CATEGORY_VOICE)
        return m_voiceVolume;
    return m_effectsVolume;
}

bool SoundManager::AnyVoicePlaying() const
{
    bool playing = false;
    ForEachInstance(SOUND_CATEGORY_VOICE, [&](CSound* s) { playing = playing || s->GetStatus() == CSound::PLAYING; });
    return playing;
}

// Returns the instance's position in the slot's list, which callers pass back to SetVolume,
// SetPitch, setSourcePos and IsSoundPlaying. Every refusal gives -1.
int32_t SoundManager::playEx(int32_t id, const vdr::core::vector3d<float>* position, bool loop, float volume,
                             int32_t fadeInMs, float pitch, void (*endCallback)())
{
    if (!IsInitialized())
        return -1;
    const int32_t slot = id - m_firstSoundId;
    if (!ValidSlot(slot))
        return -1;
    const uint32_t flags = m_flags[static_cast<std::size_t>(slot)];
    if (!(flags & (SOUND_FLAG_STATIC | SOUND_FLAG_STREAMED)))
        return -1;
    // Only one voice clip plays at a time. A request made during another is dropped, and it also
    // ends the announcer's queue.
    if ((flags & SOUND_CATEGORY_VOICE) && AnyVoicePlaying()) {
        m_queuePosition = -1;
        return -1;
    }
    std::vector<CSound*>& list = m_instances[static_cast<std::size_t>(slot)];
    // A streamed sound has a single instance. Even a finished one blocks a new start until update
    // has released it.
    if ((flags & SOUND_FLAG_STREAMED) && !list.empty())
        return -1;
    const int32_t index = GetReadySound(slot);
    if (index < 0)
        return -1;
    CSound* s = list[static_cast<std::size_t>(index)];
    if (position)
        s->SetPosition(*position);
    volume *= CategoryVolume(flags);
    s->SetPitch(pitch);
    s->SetEndCallback(endCallback);
    // The factors multiply: a request of 0.5 with category volume 0.8 and master volume 0.5 plays
    // at 0.2. Pitch, callback and any position are set beforehand so that they hold from the
    // start.
    s->Play(loop, volume * m_masterVolume, fadeInMs);
    // Runs only after a successful start, and receives the resource id rather than the slot.
    if (m_playListener)
        m_playListener(id);
    return index;
}

// Picks an instance in three steps: reuse a finished one, take over the oldest entry once there
// are four, or build a new one from the slot's data. Returns -1 if the data or the pool gives
// nothing.
int32_t SoundManager::GetReadySound(int32_t slot)
{
    std::vector<CSound*>& list = m_instances[static_cast<std::size_t>(slot)];
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->GetStatus() == CSound::FINISHED)
            return static_cast<int32_t>(i);
    // Caps a sound at four instances. Entry 0 is cut off without a fade and reused, so an index 0
    // returned earlier now refers to the new play.
    if (list.size() >= 4) {
        list[0]->Stop(0);
        return 0;
    }
    CSoundData* data = GetSoundData(slot);
    if (!data)
        return -1;
    const uint32_t flags = m_flags[static_cast<std::size_t>(slot)];
    CSound* s = nullptr;
    if (flags & SOUND_FLAG_STATIC)
        s = m_staticPool->GetStaticSound(data);
    else if (flags & SOUND_FLAG_STREAMED)
        s = m_streamingPool->GetStreamingSound(data);
    if (!s)
        return -1;
    // If no instance could be made, the loaded data stays in m_data until update finds the list
    // empty.
    list.push_back(s);
    return static_cast<int32_t>(list.size() - 1);
}

CSoundData* SoundManager::GetSoundData(int32_t slot)
{
    // The reference points into m_data, so assigning to it caches the result. A failed load leaves
    // null there, and the next call tries again.
    CSoundData*& held = m_data[static_cast<std::size_t>(slot)];
    if (held)
        return held;
    const uint32_t flags = m_flags[static_cast<std::size_t>(slot)];
    if (flags & SOUND_FLAG_SWAV)
        held = m_soundDataPool->GetSoundData(static_cast<int32_t>(flags), GetResId(slot), 22050, 2, nullptr, 0);
    else if (flags & SOUND_FLAG_WAV)
        held = LoadRiffData(slot);
    return held;
}

// Static sounds are decoded completely into memory here; for other sounds only the sampling rate
// and channel count are read, and the data gets a null block of size 0. The decoder is borrowed
// and goes back to its pool on every path that obtained one.
CSoundData* SoundManager::LoadRiffData(int32_t slot)
{
    const FileManager* files = FileManager::s_mgr;
    const char* path = files ? files->_GetDvdName(GetResId(slot)) : nullptr;
    CSoundDecoderMSWAV* decoder = path ? m_msWavPool->GetMSWAVDecoder(path) : nullptr;
    if (!decoder) {
        if (path)
            ReportUnreadableSound(path, true);
        return nullptr;
    }
    const uint32_t flags = m_flags[static_cast<std::size_t>(slot)];
    const int32_t rate = decoder->GetSamplingRate();
    const int32_t channels = decoder->GetChannel();
    void* pcm = nullptr;
    int32_t size = 0;
    bool ok = true;
    if (flags & SOUND_FLAG_STATIC) {
        const int32_t pcmSize = decoder->GetPCMSize();
        const int32_t total = decoder->GetTotalSamples();
        // The whole decode must fit the block the decoder asks for.
        ok = pcmSize > 0 && total > 0 && static_cast<int64_t>(total) * channels * 2 <= pcmSize;
        pcm = ok ? GameAlloc(static_cast<std::size_t>(pcmSize)) : nullptr;
        ok = pcm != nullptr;
        if (ok) {
            const int32_t decoded = decoder->Decode(static_cast<int16_t*>(pcm), total, false);
            const int32_t effective = decoder->GetNbEffectiveSamples();
            // Size in bytes at two bytes per sample, using the smaller of the two counts so that
            // padding or an early end is left out. With 2 channels, 1012 samples decoded and 1000
            // effective, it is 2 * 1000 * 2 = 4000.
            size = channels * (effective < decoded ? effective : decoded) * 2;
        }
    }
    CSoundData* data =
        ok ? m_soundDataPool->GetSoundData(static_cast<int32_t>(flags), GetResId(slot), rate, channels, pcm, size)
           : nullptr;
    // The block is handed over with the data object; it is freed here only when no such object was
    // made.
    if (!data && pcm)
        GameFree(pcm);
    m_msWavPool->ReleaseMSWAVDecoder(decoder);
    return data;
}

// Takes a slot, not a resource id. Instances are built from this data, so the slot should have
// none left, as update makes sure before calling.
void SoundManager::ReleaseSoundData(int32_t slot)
{
    if (!ValidSlot(slot))
        return;
    CSoundData*& held = m_data[static_cast<std::size_t>(slot)];
    if (held && m_soundDataPool)
        m_soundDataPool->ReleaseSoundData(held);
    held = nullptr;
}

// Needs the pools, so it must not run between UnInit and the next Init. The next update drops
// preloaded data of a slot without instances unless SOUND_FLAG_KEEP_DATA is set.
void SoundManager::allocBuffers()
{
    for (int32_t slot = 0; slot < m_soundCount; ++slot)
        if (m_flags[static_cast<std::size_t>(slot)] & SOUND_FLAG_PRELOAD)
            GetSoundData(slot);
}

// The flags decide the cast and the pool, so they must describe the same kind that GetReadySound
// created.
void SoundManager::ReleaseInstance(int32_t slot, CSound* sound)
{
    if (m_flags[static_cast<std::size_t>(slot)] & SOUND_FLAG_STREAMED)
        m_streamingPool->ReleaseStreamingSound(static_cast<StreamingSound*>(sound));
    else
        m_staticPool->ReleaseStaticSound(static_cast<StaticSound*>(sound));
}

void SoundManager::update(double dt)
{
    // The crowd and announcer steps come before the initialisation test, so their state advances
    // even without an output.
    if (m_crowdGettingQuiet)
        UpdateTransition(true, dt);
    if (m_crowdGettingBusy)
        UpdateTransition(false, dt);
    UpdateAnnouncer();
    UpdateCrowd(dt);
    if (!IsInitialized())
        return;
    const int32_t dtMs = vdr::core::sat_cast<int32_t>(dt);
    for (int32_t slot = 0; slot < m_soundCount; ++slot) {
        std::vector<CSound*>& list = m_instances[static_cast<std::size_t>(slot)];
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i]->Update(dtMs);
            // Only the last entry is removed, because playEx handed out list positions that must
            // not shift. With [finished, playing, finished] entry 2 goes now, while entry 0 waits
            // until it is last or is reused. At most one instance per slot is released in a frame.
            if (list[i]->GetStatus() == CSound::FINISHED && i + 1 == list.size()) {
                ReleaseInstance(slot, list[i]);
                list.pop_back();
            }
        }
        // Data goes only when no instance of the slot remains, since those instances were created
        // from it.
        if (list.empty() && !(m_flags[static_cast<std::size_t>(slot)] & SOUND_FLAG_KEEP_DATA))
            ReleaseSoundData(slot);
    }
}

void SoundManager::Stop(int32_t id, int32_t fadeOutMs)
{
    if (!IsInitialized() || !ValidSlot(id - m_firstSoundId))
        return;
    for (CSound* s : m_instances[static_cast<std::size_t>(id - m_firstSoundId)])
        s->Stop(fadeOutMs);
}

// The queue is ended even without an output, so the announcer does not carry on with its next
// clip.
void SoundManager::StopAllSounds()
{
    if (IsInitialized())
        ForEachInstance(~0u, [](CSound* s) { s->Stop(0); });
    m_queuePosition = -1;
}

namespace
{

//! Pauses a playing instance; a finished or stopping one stays as it is, so
//! that a later resume does not replay it.
void PauseIfPlaying(CSound* s)
{
    if (s->GetStatus() == CSound::PLAYING)
        s->Pause();
}

} // namespace

void SoundManager::StopAllMusic(bool pause)
{
    if (IsInitialized())
        ForEachInstance(SOUND_CATEGORY_MUSIC, [pause](CSound* s) { pause ? PauseIfPlaying(s) : s->Stop(0); });
}

void SoundManager::StopAllCrowd(bool pause)
{
    if (IsInitialized())
        ForEachInstance(SOUND_CATEGORY_CROWD, [pause](CSound* s) { pause ? PauseIfPlaying(s) : s->Stop(0); });
}

void SoundManager::StopAllVFX(bool pause, bool resetQueue)
{
    if (IsInitialized()) {
        bool any = false;
        ForEachInstance(SOUND_CATEGORY_VOICE, [&](CSound* s) {
            any = true;
            pause ? PauseIfPlaying(s) : s->Stop(0);
        });
        // Set if any voice instance exists, even one that was not playing. ResumeAllSounds clears
        // m_hold; Resume for a single id does not.
        if (pause && any)
            m_hold = true;
    }
    if (resetQueue)
        m_queuePosition = -1;
}

void SoundManager::StopAllSFX()
{
    if (!IsInitialized())
        return;
    for (int32_t slot = 0; slot < m_soundCount; ++slot)
        if (!(m_flags[static_cast<std::size_t>(slot)] & SOUND_CATEGORY_EFFECTS))
            for (CSound* s : m_instances[static_cast<std::size_t>(slot)])
                s->Stop(0);
}

void SoundManager::PauseAllSounds()
{
    if (IsInitialized())
        ForEachInstance(~0u, PauseIfPlaying);
    m_hold = true;
}

void SoundManager::ResumeAllSounds()
{
    std::printf("resume all sound\n");
    // Setting the master volume to its current value pushes the category volumes to all instances
    // before they are heard again.
    SetVolumeForAll(m_masterVolume);
    if (IsInitialized())
        ForEachInstance(~0u, [](CSound* s) {
            if (s->GetStatus() == CSound::PAUSED)
                s->Resume();
        });
    m_hold = false;
}

void SoundManager::Pause(int32_t id)
{
    if (!IsInitialized() || !ValidSlot(id - m_firstSoundId))
        return;
    for (CSound* s : m_instances[static_cast<std::size_t>(id - m_firstSoundId)])
        PauseIfPlaying(s);
}

void SoundManager::Resume(int32_t id)
{
    if (!IsInitialized() || !ValidSlot(id - m_firstSoundId))
        return;
    for (CSound* s : m_instances[static_cast<std::size_t>(id - m_firstSoundId)])
        if (s->GetStatus() == CSound::PAUSED)
            s->Resume();
}

void SoundManager::ResumeMenuSounds()
{
    for (int32_t id : {SoundId::MUSIC_MENU_A, SoundId::MUSIC_PRESENTATION, SoundId::MUSIC_TITLE, SoundId::MENU_SELECT,
                       SoundId::MUSIC_MENU_B, SoundId::MENU_BACK, SoundId::VOICE_PREVIEW})
        Resume(id);
}

// An unknown id yields an empty list and so false. The sign of the index is tested before the
// cast, which would turn -1 into a huge value.
bool SoundManager::IsSoundPlaying(int32_t id, int32_t index) const
{
    const std::vector<CSound*>& list = GetInstances(id);
    return IsInitialized() && index >= 0 && static_cast<std::size_t>(index) < list.size() &&
           list[static_cast<std::size_t>(index)]->GetStatus() == CSound::PLAYING;
}

bool SoundManager::IsMusicPlaying() const
{
    bool playing = false;
    ForEachInstance(SOUND_CATEGORY_MUSIC, [&](CSound* s) { playing = playing || s->GetStatus() == CSound::PLAYING; });
    return playing;
}

bool SoundManager::IsVFXPlaying() const
{
    return AnyVoicePlaying();
}

// Counts everything not finished, so paused sounds are included.
int32_t SoundManager::GetNumberOfPlayingSounds() const
{
    int32_t n = 0;
    if (IsInitialized())
        ForEachInstance(~0u, [&](CSound* s) { n += s->GetStatus() != CSound::FINISHED; });
    return n;
}

// Includes finished instances that update has not yet released.
int32_t SoundManager::GetNumberOfAllocatedSounds() const
{
    int32_t n = 0;
    for (const auto& list : m_instances)
        n += static_cast<int32_t>(list.size());
    return n;
}

int32_t SoundManager::GetNumberOfAllocatedSoundsData() const
{
    int32_t n = 0;
    for (const CSoundData* d : m_data)
        n += d != nullptr;
    return n;
}

const std::vector<CSound*>& SoundManager::GetInstances(int32_t id) const
{
    const int32_t slot = id - m_firstSoundId;
    return ValidSlot(slot) ? m_instances[static_cast<std::size_t>(slot)] : s_noInstances;
}

CSoundData* SoundManager::GetLoadedData(int32_t id) const
{
    const int32_t slot = id - m_firstSoundId;
    return ValidSlot(slot) ? m_data[static_cast<std::size_t>(slot)] : nullptr;
}

float SoundManager::GetVolumeOf(ESoundCategory category) const
{
    switch (category) {
    case CATEGORY_MUSIC:
        return m_musicVolume;
    case CATEGORY_CROWD:
        return m_crowdVolume;
    case CATEGORY_VOICE:
        return m_voiceVolume;
    case CATEGORY_EFFECTS:
        return m_effectsVolume;
    }
    return 0.0f;
}

// Overwrites the volume of every instance in the category, including one set individually by
// playEx or SetVolume.
void SoundManager::ApplyCategoryVolume(uint32_t category)
{
    // Music carries an extra factor of 0.6: music volume 1.0 and master volume 0.5 give 0.3, where
    // crowd at the same settings gets 0.5.
    const float v = category == SOUND_CATEGORY_MUSIC ? m_musicVolume * m_masterVolume * 0.6f
                                                     : CategoryVolume(category) * m_masterVolume;
    ForEachInstance(category, [v](CSound* s) { s->SetVolume(v); });
}

void SoundManager::SetCategoryVolume(uint32_t category, float volume)
{
    float& target = category == SOUND_CATEGORY_MUSIC   ? m_musicVolume
                    : category == SOUND_CATEGORY_CROWD ? m_crowdVolume
                    : category == SOUND_CATEGORY_VOICE ? m_voiceVolume
                                                       : m_effectsVolume;
    target = Clamp01(volume);
    ApplyCategoryVolume(category);
}

// Stores the new master volume first, then sets each category to its present value, which changes
// nothing there but reapplies it with the new master. Without an output the lists are empty and
// the values are just remembered for later plays.
void SoundManager::SetVolumeForAll(float volume)
{
    m_masterVolume = Clamp01(volume);
    // The cast relies on ESoundCategory having the same values as the SOUND_CATEGORY flags; a
    // mismatch would make GetVolumeOf return 0 and silence the category.
    for (uint32_t c : {SOUND_CATEGORY_MUSIC, SOUND_CATEGORY_CROWD, SOUND_CATEGORY_EFFECTS, SOUND_CATEGORY_VOICE})
        SetCategoryVolume(c, GetVolumeOf(static_cast<ESoundCategory>(c)));
}

void SoundManager::SetVolumeForMusic(float volume)
{
    SetCategoryVolume(SOUND_CATEGORY_MUSIC, volume);
}

void SoundManager::SetVolumeForSFX(float volume)
{
    SetCategoryVolume(SOUND_CATEGORY_EFFECTS, volume);
}

void SoundManager::SetVolumeForCrowd(float volume)
{
    SetCategoryVolume(SOUND_CATEGORY_CROWD, volume);
}

void SoundManager::SetVolumeForVFX(float volume)
{
    SetCategoryVolume(SOUND_CATEGORY_VOICE, volume);
}

void SoundManager::SetVolume(int32_t id, int32_t index, float volume)
{
    const std::vector<CSound*>& list = GetInstances(id);
    if (!IsInitialized() || index < 0 || static_cast<std::size_t>(index) >= list.size())
        return;
    // A non-empty list proves the id is known, so the flag lookup is in range.
    list[static_cast<std::size_t>(index)]->SetVolume(
        m_masterVolume * volume * CategoryVolume(m_flags[static_cast<std::size_t>(id - m_firstSoundId)]));
}

void SoundManager::SetPitch(int32_t id, int32_t index, float pitch)
{
    const std::vector<CSound*>& list = GetInstances(id);
    if (IsInitialized() && index >= 0 && static_cast<std::size_t>(index) < list.size())
        list[static_cast<std::size_t>(index)]->SetPitch(pitch);
}

void SoundManager::setSourcePos(int32_t id, int32_t index, const vdr::core::vector3d<float>& positionCm)
{
    const std::vector<CSound*>& list = GetInstances(id);
    if (IsInitialized() && index >= 0 && static_cast<std::size_t>(index) < list.size())
        list[static_cast<std::size_t>(index)]->SetPosition(positionCm);
}

void SoundManager::setListenerPos(const vdr::core::vector3d<float>& position, const vdr::core::vector3d<float>& at,
                                  const vdr::core::vector3d<float>& up)
{
    const vdr::core::vector3d<float> p = convertVisual3DToSound3D(position);
    alListener3f(AL_POSITION, p.X, p.Y, p.Z);
    // OpenAL expects the forward vector followed by the up vector. Both are directions, so unlike
    // the position they are not scaled.
    const float orientation[6] = {at.X, at.Y, at.Z, up.X, up.Y, up.Z};
    alListenerfv(AL_ORIENTATION, orientation);
}

// Divides lengths by 100, so 250 becomes 2.5.
vdr::core::vector3d<float> SoundManager::convertVisual3DToSound3D(const vdr::core::vector3d<float>& v)
{
    return v * 0.01f;
}

uint32_t SoundManager::GetSoundType(int32_t slot) const
{
    return ValidSlot(slot) ? m_flags[static_cast<std::size_t>(slot)] : 0;
}

// The view is not owned: nothing here deletes it, so it must stay alive until it is replaced.
void SoundManager::SetMatchView(ISoundMatchView* view)
{
    m_match = view ? view : GetDefaultSoundMatchView();
}

ISoundMatchView* SoundManager::GetMatchView() const
{
    return m_match;
}

namespace
{
// Registered during static initialisation, but the manager is only reached when the check is run,
// which creates it if needed. The check is true while the default view is in use.
const SeamRegistration s_seam("ISoundMatchView",
                              [] { return SoundManager::GetInstance()->GetMatchView() == GetDefaultSoundMatchView(); });
} // namespace
