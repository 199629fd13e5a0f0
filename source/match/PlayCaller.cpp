/*
 * Chooses a play for each side, hands both to the match manager, and answers whether the offence's
 * coach wants the snap. CallPlay moves the shared GameplayManager on to the next play first, so
 * the offence it then tests is the new one. The picks stay in the member fields, where the second
 * coach reads the first one's choice.
 */
#include "PlayCaller.h"

#include <utility>

#include "GameplayManager.h"

namespace
{
//! The match seen from the other side for as long as it lives: the user's
//! and the computer's sides, time-outs and time-out flags swapped.
class SwappedSides
{
public:
    explicit SwappedSides(GameplayManager* gm) : m_gm(gm) { Swap(); }
    ~SwappedSides() { Swap(); }
    SwappedSides(const SwappedSides&) = delete;
    SwappedSides& operator=(const SwappedSides&) = delete;

private:
    // Swapping is its own inverse, so the destructor restores the sides by the same call; a copy
    // would swap once too often.
    void Swap()
    {
        std::swap(m_gm->m_userSide, m_gm->m_cpuSide);
        std::swap(m_gm->m_userTimeouts, m_gm->m_cpuTimeouts);
        std::swap(m_gm->m_userTimeoutCalled, m_gm->m_cpuTimeoutCalled);
    }
    GameplayManager* m_gm;
};
} // namespace

void PlayCaller::PickUserPlay(int32_t opponentFormation, int32_t opponentPlay)
{
    GameplayManager* gm = GameplayManager::GetInstance();
    // Ends with this function, so CallPlay's other steps see the real sides.
    SwappedSides swapped(gm);
    m_userCoach.m_presetFormation = -1;
    m_userCoach.m_presetPlay = -1;
    m_userCoach.PickPlay(m_userFormation, m_userPlay, opponentFormation, opponentPlay);
}

void PlayCaller::CallPlay(const MatchClock& clock)
{
    GameplayManager* gm = GameplayManager::GetInstance();
    gm->PrepareNextPlay();
    gm->m_timer.OpenPlayCall(gm->m_playKind);
    CoachAI* cpu = CoachAI::GetInstance();
    cpu->PreparePickPlay();
    // The side picking first gets -1, -1 as there is no call to answer yet.
    if (gm->m_userSide == gm->m_offence) {
        PickUserPlay(-1, -1);
        cpu->PickPlay(m_cpuFormation, m_cpuPlay, m_userFormation, m_userPlay);
    } else {
        cpu->PickPlay(m_cpuFormation, m_cpuPlay, -1, -1);
        PickUserPlay(m_cpuFormation, m_cpuPlay);
    }
    gm->SetupPlay(m_userFormation, m_userPlay, m_cpuFormation, m_cpuPlay, clock);
}

bool PlayCaller::IsTimeToSnap()
{
    GameplayManager* gm = GameplayManager::GetInstance();
    if (gm->m_userSide == gm->m_offence)
        return m_userCoach.IsTimeToSnap();
    return CoachAI::GetInstance()->IsTimeToSnap();
}
