#include "AIStateSkeletons.h"

#include "Player.h"
#include "PlayerCmd.h"

#define QBX_AI_STATE_INSTANCE(Name)                                                                                    \
    Name* Name::GetInstance()                                                                                          \
    {                                                                                                                  \
        static Name s_instance;                                                                                        \
        return &s_instance;                                                                                            \
    }

QBX_AI_STATE_INSTANCE(AIOPlayOverState)
QBX_AI_STATE_INSTANCE(AIOHolderState)
QBX_AI_STATE_INSTANCE(AIOCatchingState)
QBX_AI_STATE_INSTANCE(AIOQTECatchingModeState)
QBX_AI_STATE_INSTANCE(AIOKickState)
QBX_AI_STATE_INSTANCE(AIOPuntState)
QBX_AI_STATE_INSTANCE(AIOGetHitState)
QBX_AI_STATE_INSTANCE(AIOTackleModeState)
QBX_AI_STATE_INSTANCE(AIOQTEDeflectModeState)

QteSetup AIOQTECatchingModeState::s_setup;
QteSetup AIOQTEDeflectModeState::s_setup;
QBX_AI_STATE_INSTANCE(AIOCatchState)

#undef QBX_AI_STATE_INSTANCE
