#include "AIStateSkeletons.h"

#include "Player.h"
#include "PlayerCmd.h"

#define QBX_AI_STATE_INSTANCE(Name)                                                                                    \
    Name* Name::GetInstance()                                                                                          \
    {                                                                                                                  \
        static Name s_instance;                                                                                        \
        return &s_instance;                                                                                            \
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
QBX_AI_STATE_INSTANCE(AIOPuntState)
QBX_AI_STATE_INSTANCE(AIDPuntState)
QBX_AI_STATE_INSTANCE(AIDStopBallCarrierState)
QBX_AI_STATE_INSTANCE(AIDHitState)
QBX_AI_STATE_INSTANCE(AIOGetHitState)
QBX_AI_STATE_INSTANCE(AIOTackleModeState)
QBX_AI_STATE_INSTANCE(AIDTackleModeState)
QBX_AI_STATE_INSTANCE(AIDCounterPassActionState)
QBX_AI_STATE_INSTANCE(AIDQTECatchingModeState)
QBX_AI_STATE_INSTANCE(AIOQTEDeflectModeState)
QBX_AI_STATE_INSTANCE(AIDQTEDeflectModeState)
QBX_AI_STATE_INSTANCE(AIDQTEInterceptionModeState)

QteSetup AIOQTECatchingModeState::s_setup;
QteSetup AIDQTECatchingModeState::s_setup;
QteSetup AIOQTEDeflectModeState::s_setup;
QteSetup AIDQTEDeflectModeState::s_setup;
QteSetup AIDQTEInterceptionModeState::s_setup;
QBX_AI_STATE_INSTANCE(AIOCatchState)
QBX_AI_STATE_INSTANCE(AIDCatchState)
QBX_AI_STATE_INSTANCE(AIOWaitState)
QBX_AI_STATE_INSTANCE(AIDCheckManState)
QBX_AI_STATE_INSTANCE(AIDCheckZoneState)

#undef QBX_AI_STATE_INSTANCE

vdr::core::vector3df AIDCheckZoneState::s_vSafetyLine;
int AIDCheckZoneState::s_nSafetyCount = 0;
int AIDCheckZoneState::s_nZonePlayers = 0;

void AIOWaitState::UpdateAI(Player& player)
{
    PlayerCmd* cmd = player.GetCurrentCmd();
    if (cmd && cmd->GetType() == PlayerCmd::TYPE_WAIT) {
        auto* wait = static_cast<PlayerCmd_Wait*>(cmd);
        if (static_cast<float>(player.m_nTimeInState) > wait->m_fDuration)
            wait->SetComplete(true);
    }
}

AIDCheckManState::Link AIDCheckManState::s_links[11];
AIDCheckZoneState::Zone AIDCheckZoneState::s_zones[11];

void AIDCheckManState::AssignToMan(Player* defender, Player* opponent)
{
    if (!defender)
        return;
    defender->SetPlayerToWatch(opponent);
    if (opponent && opponent->m_nPost >= 0 && opponent->m_nPost < 11) {
        s_links[opponent->m_nPost].defender = defender;
        s_links[opponent->m_nPost].linked = true;
    }
}

Player* AIDCheckManState::GetLinkedDefender(int post)
{
    if (post < 0 || post >= 11 || !s_links[post].linked)
        return nullptr;
    return s_links[post].defender;
}

void AIDCheckManState::ResetLinks()
{
    for (Link& l : s_links)
        l = Link();
}

void AIDCheckZoneState::SetZoneDefenders(int post, Player* first, Player* second)
{
    if (post < 0 || post >= 11)
        return;
    s_zones[post].defenders[0] = first;
    s_zones[post].defenders[1] = second;
    s_zones[post].set = true;
}

bool AIDCheckZoneState::GetZoneDefenders(int post, Player*& first, Player*& second)
{
    if (post < 0 || post >= 11 || !s_zones[post].set)
        return false;
    first = s_zones[post].defenders[0];
    second = s_zones[post].defenders[1];
    return true;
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
    for (Zone& z : s_zones)
        z = Zone();
}
