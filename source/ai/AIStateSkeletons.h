#ifndef QBX_AI_STATE_SKELETONS_H_INCLUDED
#define QBX_AI_STATE_SKELETONS_H_INCLUDED

// Every behaviour state, for the match code that names them: the written
// ones from their own headers, the offence's still as stand-ins below.
#include "AIDBallStates.h"
#include "AIDCoverageStates.h"
#include "AIDKickStates.h"
#include "AIDPassRushStates.h"
#include "AIDPlayOverStates.h"
#include "AIDPursuitStates.h"
#include "AIDQTEStates.h"
#include "AIEmptyState.h"
#include "AINeutralStates.h"
#include "AIOContactStates.h"
#include "AIOBlockStates.h"
#include "AIOCatchStates.h"
#include "AIOHandOffState.h"
#include "AIOPassStates.h"
#include "AIOPlayOverState.h"
#include "AIOQTEStates.h"
#include "AIORunnerStates.h"
#include "AIOSnapStates.h"
#include "AIOffenseState.h"
#include "CatchingAction.h"
#include "vector3d.h"

class Player;

// The offence states that the commands and the players name, as neutral
// singletons until their behaviour is written. Each keeps its name, its
// instance and its side, so that slot tests and switches work as they will.
#define QBX_AI_STATE_SKELETON(Name, Offensive)                                                                         \
    class Name : public AIEmptyState                                                                                   \
    {                                                                                                                  \
    public:                                                                                                            \
        static Name* GetInstance();                                                                                    \
        bool IsOffensiveState() const override { return Offensive; }                                                   \
    }

QBX_AI_STATE_SKELETON(AIOHolderState, true);
QBX_AI_STATE_SKELETON(AIOKickState, true);
QBX_AI_STATE_SKELETON(AIOPuntState, true);
QBX_AI_STATE_SKELETON(AIOCatchKickState, true);

#undef QBX_AI_STATE_SKELETON

#endif
