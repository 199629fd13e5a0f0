/*
 * Keeps the crowd in one of two states, quiet or busy, and moves between them by fading loops
 * against a transition clip. Busy and Quiet start a change and raise a flag; UpdateTransition
 * moves the volumes while the clip plays, and settles m_crowdQuiet and clears the flag once it has
 * ended. UpdateCrowd runs the timer for random reactions, which are held back while either flag is
 * set. The volumes follow the product of the master and crowd volumes.
 */
#include <cstdlib>

#include "CSound.h"
#include "SoundIds.h"
#include "SoundManager.h"
#include "SoundMatchView.h"
#include "StreamingSound.h"
#include "vdrTypes.h"

// The crowd: a quiet loop and a busy loop, a clip cross-fading from one to the
// other, and a random reaction every 5 to 9 seconds.

CSound* SoundManager::FirstInstance(int32_t id) const
{
    const std::vector<CSound*>& list = GetInstances(id);
    return list.empty() ? nullptr : list.front();
}

// Only the first instance counts; a clip with no instance, or one that is paused, does not play.
bool SoundManager::ClipPlays(int32_t id) const
{
    const CSound* s = FirstInstance(id);
    return IsInitialized() && s && s->GetStatus() == CSound::PLAYING;
}

void SoundManager::SetFirstInstanceVolume(int32_t id, float volume)
{
    if (CSound* s = FirstInstance(id))
        s->SetVolume(volume);
}

void SoundManager::StopEvery(int32_t id)
{
    for (CSound* s : GetInstances(id))
        s->Stop(0);
}

void SoundManager::PlayCrowd(int32_t id, bool loop, float volume, float pitch)
{
    playEx(id, nullptr, loop, volume, 0, pitch, nullptr);
}

// Does nothing while either transition clip sounds, so two fades never overlap from here. If the
// crowd is already in the wanted state, its loop is adjusted or started again; otherwise a change
// begins.
void SoundManager::CrowdChange(int32_t loopId, int32_t clipId, bool towardsQuiet, int32_t volume, float pitch)
{
    if (ClipPlays(SoundId::CROWD_TO_BUSY) || ClipPlays(SoundId::CROWD_TO_QUIET))
        return;
    const bool alreadyThere = towardsQuiet == m_crowdQuiet;
    if (alreadyThere) {
        if (ClipPlays(loopId)) {
            CSound* s = FirstInstance(loopId);
            s->SetVolume(static_cast<float>(volume) * m_masterVolume * m_crowdVolume);
            s->SetPitch(pitch);
        } else {
            PlayCrowd(loopId, true, 1.0f, 1.0f);
        }
        return;
    }
    // The new loop starts silent, and UpdateTransition raises it as the clip runs. m_crowdQuiet
    // keeps its old value until the fade is over.
    PlayCrowd(loopId, true, 0.0f, pitch);
    PlayCrowd(clipId, false, static_cast<float>(volume), pitch);
    if (towardsQuiet)
        m_crowdGettingQuiet = true;
    else
        m_crowdGettingBusy = true;
}

void SoundManager::Busy(int32_t volume, float pitch)
{
    CrowdChange(SoundId::CROWD_BUSY_LOOP, SoundId::CROWD_TO_BUSY, false, volume, pitch);
}

void SoundManager::Quiet(int32_t volume, float pitch)
{
    CrowdChange(SoundId::CROWD_QUIET_LOOP, SoundId::CROWD_TO_QUIET, true, volume, pitch);
}

// Unlike Busy, this starts only the clip: no loop is started and a running transition is not
// looked for. The flag still keeps reactions back.
void SoundManager::GettingBusy(int32_t volume, float pitch)
{
    PlayCrowd(SoundId::CROWD_TO_BUSY, false, static_cast<float>(volume), pitch);
    m_crowdGettingBusy = true;
}

void SoundManager::GettingQuiet(int32_t volume, float pitch)
{
    PlayCrowd(SoundId::CROWD_TO_QUIET, false, static_cast<float>(volume), pitch);
    m_crowdGettingQuiet = true;
}

// Adds dt to the timer at each call, so it must be called once per update, and only while the clip
// plays, which guarantees the instance used below. A timer of 1500 against a length of 6000 gives
// 0.25.
float SoundManager::TransitionFraction(int32_t clipId, double dt)
{
    m_crowdTransitionTimer = vdr::core::sat_cast<int32_t>(static_cast<double>(m_crowdTransitionTimer) + dt);
    float length = 0.0f;
    // Flags are stored from m_firstSoundId on, hence the subtraction. The flag must be tested
    // before the cast, as only streamed sounds are StreamingSound; others keep length 0 and count
    // as fully faded.
    if (m_flags[static_cast<std::size_t>(clipId - m_firstSoundId)] & SOUND_FLAG_STREAMED)
        length = static_cast<float>(static_cast<StreamingSound*>(FirstInstance(clipId))->GetSoundLenght());
    // A clip that plays longer than it reports holds the fade at its end.
    const float f = length > 0.0f ? static_cast<float>(m_crowdTransitionTimer) / length : 1.0f;
    return f < 0.0f ? 0.0f : f > 1.0f ? 1.0f : f;
}

void SoundManager::UpdateTransition(bool towardsQuiet, double dt)
{
    const int32_t clip = towardsQuiet ? SoundId::CROWD_TO_QUIET : SoundId::CROWD_TO_BUSY;
    const int32_t target = towardsQuiet ? SoundId::CROWD_QUIET_LOOP : SoundId::CROWD_BUSY_LOOP;
    const int32_t left = towardsQuiet ? SoundId::CROWD_BUSY_LOOP : SoundId::CROWD_QUIET_LOOP;
    const float full = m_masterVolume * m_crowdVolume;
    if (IsInitialized() && ClipPlays(clip)) {
        const float f = TransitionFraction(clip, dt);
        // With full at 0.8 and f at 0.25 the target loop gets 0.2 and the clip 0.6.
        SetFirstInstanceVolume(target, full * f);
        SetFirstInstanceVolume(clip, full * (1.0f - f));
        // The quiet loop keeps its volume while the crowd gets busy.
        if (towardsQuiet)
            SetFirstInstanceVolume(left, full * (1.0f - f));
        return;
    }
    // The clip has ended: the target gets its full volume whatever the last fraction was, and all
    // instances of the other loop stop. The state below is settled even when sound is not
    // initialized, so that the flag cannot stay set.
    if (IsInitialized()) {
        SetFirstInstanceVolume(target, full);
        StopEvery(left);
    }
    m_crowdTransitionTimer = 0;
    (towardsQuiet ? m_crowdGettingQuiet : m_crowdGettingBusy) = false;
    m_crowdQuiet = towardsQuiet;
}

void SoundManager::RearmCrowdReaction()
{
    m_crowdReactionTimer = 0;
    // A draw of 3 gives 3 * 1000 + 5000 = 8000 ms; only whole seconds occur.
    m_crowdReactionDelay = (std::rand() % 5) * 1000 + 5000;
}

void SoundManager::UpdateCrowd(double dt)
{
    // The reaction timer stands still while the pause menu is open. The status test keeps sounds
    // that are not playing from being paused.
    if (m_match->IsPauseMenuOpen()) {
        if (IsInitialized())
            ForEachInstance(SOUND_CATEGORY_CROWD, [](CSound* s) {
                if (s->GetStatus() == CSound::PLAYING)
                    s->Pause();
            });
        return;
    }
    m_crowdReactionTimer = vdr::core::sat_cast<int32_t>(static_cast<double>(m_crowdReactionTimer) + dt);
    if (m_crowdGettingBusy || m_crowdGettingQuiet) {
        // A delay that runs out during a transition is drawn again, so no reaction bursts out the
        // moment the fade ends.
        if (m_crowdReactionTimer >= m_crowdReactionDelay || m_crowdReactionDelay == -1)
            RearmCrowdReaction();
        return;
    }
    // -1 means no delay was drawn yet; the first update only draws one.
    if (m_crowdReactionDelay == -1) {
        RearmCrowdReaction();
        return;
    }
    if (m_crowdReactionTimer < m_crowdReactionDelay)
        return;
    if (IsInitialized()) {
        int32_t reaction = -1;
        if (ClipPlays(SoundId::CROWD_BUSY_LOOP)) {
            if (m_match->GetPlayState() == 1) {
                int32_t mode = 0;
                // The passing table needs a quarterback in mode 1 and no forward pass thrown yet;
                // without a quarterback the general table is used.
                const bool passPhase = m_match->GetOffenceQBMode(&mode) && mode == 1 && !m_match->IsForwardPassThrown();
                const int32_t* table = passPhase ? SoundId::CROWD_PASSING_REACTIONS : SoundId::CROWD_PLAY_REACTIONS;
                reaction = table[std::rand() % 5];
            }
        } else if (ClipPlays(SoundId::CROWD_QUIET_LOOP)) {
            if (m_match->IsPlayCallScreenOpen())
                reaction = SoundId::CROWD_MURMURS[std::rand() % 4];
            else if (m_match->GetPlayState() == 5)
                reaction = SoundId::CROWD_SNAP_MURMURS[std::rand() % 4];
        }
        if (reaction >= 0)
            PlayCrowd(reaction, false, 1.0f, 1.0f);
    }
    // A new delay is drawn even when nothing was played, so the next chance comes 5 to 9 seconds
    // later and not at the next update.
    RearmCrowdReaction();
}
