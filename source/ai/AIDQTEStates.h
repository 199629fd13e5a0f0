#ifndef QBX_AIDQTE_STATES_H_INCLUDED
#define QBX_AIDQTE_STATES_H_INCLUDED

#include <cstdint>

#include "AIDefenseState.h"
#include "match/CatchingAction.h"

class IPlayerModel;

//! The shared approach of the defence's quick-time states: anchored, a
//! velocity that brings the player within the radius of the target when his
//! action starts, and facing along it.
class AIDQTEStateBase : public AIDefenseState
{
public:
    //! Starts the approach. T = 0 gives no velocity, facing the target.
    static void Approach(Player& player, const vdr::core::vector3df& target, float radius, int32_t T, bool moveBack);
    void ResetForMatch() override;

    bool m_bStarted = false;

protected:
    //! The action animation at priority 90 after clearing the priorities.
    static bool PlayAction(Player& player, int32_t anim);
    //! Before the action: locomotion while moving, else the idle stance.
    void ApproachDisplacement(Player& player, bool locomotion, const MatchClock& clock);
};

//! A defender arriving at the receiver while he catches the ball.
class AIDQTECatchingModeState : public AIDQTEStateBase
{
public:
    static AIDQTECatchingModeState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void UpdateDisplacement(Player& player, const MatchClock& clock) override;
    void AIDTor(Player& player) override;
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
    void ResetForMatch() override;
    static void DBG_InitCatchingInfo(const vdr::core::vector3df& point, const __catchingActionStruct& action,
                                     int32_t passTime);
    static void DBG_InitCatchingMissInfo(const vdr::core::vector3df& point, const __catchingActionStruct& action,
                                         int32_t passTime);
    static bool AnimCallback(IPlayerModel* model, int32_t animId, bool flag, void* userData);

    vdr::core::vector3df m_vTarget;
    float m_fRadius = 0;
    int32_t m_nHitTime = 0;
    int32_t m_nHitAnim = 0;
};

//! A defender knocking the ball away, his action timed on its arrival.
class AIDQTEDeflectModeState : public AIDQTEStateBase
{
public:
    static AIDQTEDeflectModeState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void UpdateDisplacement(Player& player, const MatchClock& clock) override;
    void AIDTor(Player& player) override;
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
    void ResetForMatch() override;
    static void DBG_InitDeflectInfo(const vdr::core::vector3df& point, const __catchingActionStruct& action,
                                    int32_t passTime);
    static bool AnimCallback(IPlayerModel* model, int32_t animId, bool flag, void* userData);

    vdr::core::vector3df m_vTarget;
    float m_fReach = 0;
    int32_t m_nAnimStart = 0;
    int32_t m_nDeflectTime = 0;
    int32_t m_nDeflectAnim = 0;
    vdr::core::vector3df m_vDeflectVelocity;
    Player* m_pDeflector = nullptr;
};

//! A defender catching the pass himself, then running it back.
class AIDQTEInterceptionModeState : public AIDQTEStateBase
{
public:
    static AIDQTEInterceptionModeState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void UpdateDisplacement(Player& player, const MatchClock& clock) override;
    void AIDTor(Player& player) override;
    bool IsAIStateSwitchable(AIBaseState* next, Player& player) override;
    bool IsStateSwitchable(AIBaseState* next, Player& player) override;
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
    void ResetForMatch() override;
    static void DBG_InitInterceptionInfo(const vdr::core::vector3df& point, const __catchingActionStruct& action,
                                         int32_t passTime);
    static bool AnimCallback(IPlayerModel* model, int32_t animId, bool flag, void* userData);
    static bool TimerCallback(Player* player, void* data, const MatchClock& clock);

    vdr::core::vector3df m_vCatchPoint;
    float m_fReach = 0;
    int32_t m_nAnimStart = 0;
    int32_t m_nCatchAnim = 0;
    int32_t m_nBranchDelay = 0;
    int32_t m_nBranchAnim = -1;
    int16_t m_nCatchFrame = 0;
    bool m_bSwitchable = false;
    //! The moment of the catch in time in state; resolved once.
    static int32_t s_nCatchTime;
};

#endif
