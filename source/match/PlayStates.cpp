#include "ai/AIDCoverageStates.h"
#include "ai/AIDKickStates.h"
#include "ai/AIDPassRushStates.h"
#include "ai/AIDPlayOverStates.h"
#include "ai/AIOKickStates.h"
#include "ai/AIOPlayOverState.h"
#include "GameplayManager.h"

// The states that keep data from one play to the next, back to the start of
// a play, in the order of the play reset; each state that gains such data
// adds its reset here.
void ResetPlayStates()
{
    AIDCheckZoneState::InitList();
    AIDSnapState::GetInstance()->ResetSnapFlag();
    AIDBlockFightState::GetInstance()->SetEngagementSoundsPending();
    AIDKickState::GetInstance()->Init();
    AIDPuntState::GetInstance()->Init();
    AIDPlayOverState::GetInstance()->ResetTeamDestination();
    AIDCheckManState::GetInstance()->ResetODDO();
    AIOPlayOverState::GetInstance()->ResetTeamDestination();
    AIOKickState::GetInstance()->InitArray();
    AIOPuntState::GetInstance()->InitArray();
}
