#include "AIStateSkeletons.h"
#include "GameplayManager.h"

// The states that keep data from one play to the next; each state that
// gains such data adds its reset here.
void ResetPlayStates()
{
    AIDCheckZoneState::ResetZones();
    AIDCheckManState::ResetLinks();
    AIOPlayOverState::GetInstance()->ResetTeamDestination();
}
