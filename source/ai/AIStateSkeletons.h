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

QBX_AI_STATE_SKELETON(AIOPureAIState, true);
QBX_AI_STATE_SKELETON(AIOPlayOverState, true);
QBX_AI_STATE_SKELETON(AIORunToGoalState, true);
QBX_AI_STATE_SKELETON(AIORunningState, true);
QBX_AI_STATE_SKELETON(AIOPassState, true);
QBX_AI_STATE_SKELETON(AIOBlockState, true);
QBX_AI_STATE_SKELETON(AIOHolderState, true);
QBX_AI_STATE_SKELETON(AIOCatchingState, true);
QBX_AI_STATE_SKELETON(AIOProtectBallCarrierState, true);
QBX_AI_STATE_SKELETON(AIOBlockFightState, true);
QBX_AI_STATE_SKELETON(AIOKickState, true);
QBX_AI_STATE_SKELETON(AIOHandOffState, true);
QBX_AI_STATE_SKELETON(AIOSnapState, true);
QBX_AI_STATE_SKELETON(AIOPuntState, true);
QBX_AI_STATE_SKELETON(AIOGetHitState, true);
QBX_AI_STATE_SKELETON(AIOCatchState, true);

#undef QBX_AI_STATE_SKELETON

//! The offence's tackle-mode state; its contact flag holds both
//! participants' velocity once the tackle's contact is made.
class AIOTackleModeState : public AIEmptyState
{
public:
    static AIOTackleModeState* GetInstance();
    bool IsOffensiveState() const override { return true; }
    void ResetForMatch() override
    {
        AIEmptyState::ResetForMatch();
        m_bContact = false;
    }
    bool m_bContact = false;
};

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

//! What a quick-time-event state is given before the switch into it.
struct QteSetup
{
    vdr::core::vector3df point;
    __catchingActionStruct action;
    int32_t timeLimit = 0;
    bool flag = false;
};

// The quick-time-event states of the catch, deflection and interference,
// neutral until their behaviour is written; each keeps the set-up it was given.
#define QBX_AI_QTE_SKELETON(Name, Offensive, Init)                                                                     \
    class Name : public AIEmptyState                                                                                   \
    {                                                                                                                  \
    public:                                                                                                            \
        static Name* GetInstance();                                                                                    \
        bool IsOffensiveState() const override { return Offensive; }                                                   \
        static void Init(const vdr::core::vector3df& point, const __catchingActionStruct& action, int32_t timeLimit,   \
                         bool flag = false)                                                                            \
        {                                                                                                              \
            s_setup.point = point;                                                                                     \
            s_setup.action = action;                                                                                   \
            s_setup.timeLimit = timeLimit;                                                                             \
            s_setup.flag = flag;                                                                                       \
        }                                                                                                              \
        static QteSetup s_setup;                                                                                       \
    }

QBX_AI_QTE_SKELETON(AIOQTECatchingModeState, true, DBG_InitCatchingInfo);
QBX_AI_QTE_SKELETON(AIOQTEDeflectModeState, true, DBG_InitDeflectInfo);

#undef QBX_AI_QTE_SKELETON

//! The wait state: completes the current wait command once the player's time
//! in the state passes its duration.
class AIOWaitState : public AIEmptyState
{
public:
    static AIOWaitState* GetInstance();
    bool IsOffensiveState() const override { return true; }
    void UpdateAI(Player& player) override;
};

#endif
