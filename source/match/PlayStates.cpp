#include "AIDCoverageStates.h"
#include "AIDKickStates.h"
#include "AIDPassRushStates.h"
#include "AIDPlayOverStates.h"
#include "AIOKickStates.h"
#include "AIOPlayOverState.h"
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
