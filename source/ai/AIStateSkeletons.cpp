/*
 * Expands the GetInstance macro for four of the offence's states.
 */
#include "AIStateSkeletons.h"

#include "Player.h"
#include "PlayerCmd.h"

QBX_AI_STATE_GET_INSTANCE(AIOHolderState)
QBX_AI_STATE_GET_INSTANCE(AIOKickState)
QBX_AI_STATE_GET_INSTANCE(AIOPuntState)
QBX_AI_STATE_GET_INSTANCE(AIOCatchKickState)

