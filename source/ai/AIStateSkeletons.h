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
#include "CatchingAction.h"

// Two offence states that the defence switches the carrier into and that no
// offence behaviour of ours enters yet: neutral singletons that keep what the
// caller gives them.
//! The carrier's juke: the caller gives its direction kind (-1 none, 16
//! juke) and its animation (-1 none) before the switch into it.
class AIOQTEDirectionState : public AIEmptyState
{
public:
    static AIOQTEDirectionState* GetInstance();
    bool IsOffensiveState() const override { return true; }
    void ResetForMatch() override
    {
        AIEmptyState::ResetForMatch();
        m_nDirectionKind = -1;
        m_nAnimation = -1;
    }
    int32_t m_nDirectionKind = -1;
    int32_t m_nAnimation = -1;
};

//! The carrier's side of a defender's diving tackle: the caller gives the
//! delay before his fall, its animation and whether he goes down.
class AIOActiveTacklingState : public AIEmptyState
{
public:
    static AIOActiveTacklingState* GetInstance();
    bool IsOffensiveState() const override { return true; }
    void ResetForMatch() override
    {
        AIEmptyState::ResetForMatch();
        m_nStartDelay = 0;
        m_nAnimation = -1;
        m_bGoesDown = false;
        m_bStarted = false;
    }
    int32_t m_nStartDelay = 0;
    int32_t m_nAnimation = -1;
    bool m_bGoesDown = false;
    bool m_bStarted = false;
};

#endif
