#include "AIStateSkeletons.h"

#include "Player.h"
#include "PlayerCmd.h"

#define QBX_AI_STATE_INSTANCE(Name)       \
    Name* Name::GetInstance()             \
    {                                     \
        static Name s_instance;           \
        return &s_instance;               \
    }

QBX_AI_STATE_INSTANCE(AIOPureAIState)
QBX_AI_STATE_INSTANCE(AIDPureAIState)
QBX_AI_STATE_INSTANCE(AIOPlayOverState)
QBX_AI_STATE_INSTANCE(AIDPlayOverState)
QBX_AI_STATE_INSTANCE(AIORunToGoalState)
QBX_AI_STATE_INSTANCE(AIORunningState)
QBX_AI_STATE_INSTANCE(AIDRunningState)
QBX_AI_STATE_INSTANCE(AIOPassState)
QBX_AI_STATE_INSTANCE(AIOBlockState)
QBX_AI_STATE_INSTANCE(AIOHolderState)
QBX_AI_STATE_INSTANCE(AIOCatchingState)
QBX_AI_STATE_INSTANCE(AIOQTECatchingModeState)
QBX_AI_STATE_INSTANCE(AIOProtectBallCarrierState)
QBX_AI_STATE_INSTANCE(AIOBlockFightState)
QBX_AI_STATE_INSTANCE(AIDBlockFightState)
QBX_AI_STATE_INSTANCE(AIOKickState)
QBX_AI_STATE_INSTANCE(AIDKickState)
QBX_AI_STATE_INSTANCE(AIOHandOffState)
QBX_AI_STATE_INSTANCE(AIOSnapState)
QBX_AI_STATE_INSTANCE(AIDBlitzState)
QBX_AI_STATE_INSTANCE(AIOWaitState)
QBX_AI_STATE_INSTANCE(AIDCheckManState)
QBX_AI_STATE_INSTANCE(AIDCheckZoneState)

#undef QBX_AI_STATE_INSTANCE

vdr::core::vector3df AIDCheckZoneState::s_vSafetyLine;
int AIDCheckZoneState::s_nSafetyCount = 0;
int AIDCheckZoneState::s_nZonePlayers = 0;
bool AIOffenseState::s_bIsPassPlay = false;

void AIOWaitState::UpdateAI(Player& player)
{
    PlayerCmd* cmd = player.GetCurrentCmd();
    if (cmd && cmd->GetType() == PlayerCmd::TYPE_WAIT) {
        auto* wait = static_cast<PlayerCmd_Wait*>(cmd);
        if (static_cast<float>(player.m_nTimeInState) > wait->m_fDuration)
            wait->SetComplete(true);
    }
}

void AIDCheckManState::AssignToMan(Player* defender, Player* opponent)
{
    if (defender)
        defender->SetPlayerToWatch(opponent);
}

void AIDCheckZoneState::AddPlayerCheckzoneToArray(Player* player)
{
    if (player)
        ++s_nZonePlayers;
}

void AIDCheckZoneState::ResetZones()
{
    s_vSafetyLine = vdr::core::vector3df(0, 0, 0);
    s_nSafetyCount = 0;
    s_nZonePlayers = 0;
}
