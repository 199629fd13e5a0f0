#include "Tackle.h"

#include "AIStateSkeletons.h"
#include "Player.h"

Tackle* Tackle::GetInstance()
{
    static Tackle s_instance;
    return &s_instance;
}

bool Tackle::StartScrimmage(Player* defender, Player* blocker)
{
    if (m_phase != PHASE_NONE)
        return false;
    m_pDefPlayer = defender;
    m_pOffPlayer = blocker;
    m_phase = PHASE_SCRIMMAGE;
    return true;
}

void Tackle::EndScrimmage()
{
    if (m_phase == PHASE_SCRIMMAGE)
        Reset();
}

void Tackle::Reset()
{
    *this = Tackle();
}

bool Tackle::IsInTackleMode(const Player* p)
{
    const Tackle* t = GetInstance();
    return (p == t->m_pOffPlayer && p->m_pAIState == AIOTackleModeState::GetInstance()) ||
           (p == t->m_pDefPlayer && p->m_pAIState == AIDTackleModeState::GetInstance());
}
