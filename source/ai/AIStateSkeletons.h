#ifndef QBX_AI_STATE_SKELETONS_H_INCLUDED
#define QBX_AI_STATE_SKELETONS_H_INCLUDED

// Every behaviour state, for the match code that names them.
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
#include "AIOKickStates.h"
#include "AIOPassStates.h"
#include "AIOPlayOverState.h"
#include "AIOQTEStates.h"
#include "AIORunnerStates.h"
#include "AIOSnapStates.h"
#include "AIOffenseState.h"
#include "match/CatchingAction.h"

#endif
