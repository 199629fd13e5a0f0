#include "AIStateSkeletons.h"

#include "Player.h"
#include "PlayerCmd.h"

QBX_AI_STATE_GET_INSTANCE(AIOPureAIState)
QBX_AI_STATE_GET_INSTANCE(AIOPlayOverState)
QBX_AI_STATE_GET_INSTANCE(AIORunToGoalState)
QBX_AI_STATE_GET_INSTANCE(AIORunningState)
QBX_AI_STATE_GET_INSTANCE(AIOPassState)
QBX_AI_STATE_GET_INSTANCE(AIOBlockState)
QBX_AI_STATE_GET_INSTANCE(AIOHolderState)
QBX_AI_STATE_GET_INSTANCE(AIOCatchingState)
QBX_AI_STATE_GET_INSTANCE(AIOQTECatchingModeState)
QBX_AI_STATE_GET_INSTANCE(AIOProtectBallCarrierState)
QBX_AI_STATE_GET_INSTANCE(AIOBlockFightState)
QBX_AI_STATE_GET_INSTANCE(AIOKickState)
QBX_AI_STATE_GET_INSTANCE(AIOHandOffState)
QBX_AI_STATE_GET_INSTANCE(AIOSnapState)
QBX_AI_STATE_GET_INSTANCE(AIOPuntState)
QBX_AI_STATE_GET_INSTANCE(AIOGetHitState)
QBX_AI_STATE_GET_INSTANCE(AIOTackleModeState)
QBX_AI_STATE_GET_INSTANCE(AIOQTEDeflectModeState)
QBX_AI_STATE_GET_INSTANCE(AIOCatchState)
QBX_AI_STATE_GET_INSTANCE(AIOWaitState)
QBX_AI_STATE_GET_INSTANCE(AIOQTEDirectionState)
QBX_AI_STATE_GET_INSTANCE(AIOActiveTacklingState)

QteSetup AIOQTECatchingModeState::s_setup;
QteSetup AIOQTEDeflectModeState::s_setup;

void AIOWaitState::UpdateAI(Player& player)
{
    PlayerCmd* cmd = player.GetCurrentCmd();
    if (cmd && cmd->GetType() == PlayerCmd::TYPE_WAIT) {
        auto* wait = static_cast<PlayerCmd_Wait*>(cmd);
        if (static_cast<float>(player.m_nTimeInState) > wait->m_fDuration)
            wait->SetComplete(true);
    }
}
