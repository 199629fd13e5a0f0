#ifndef QBX_AIOQTE_STATES_H_INCLUDED
#define QBX_AIOQTE_STATES_H_INCLUDED

#include <cstdint>

#include "AIOffenseState.h"
#include "match/CatchingAction.h"
#include "vector3d.h"

class IPlayerModel;

//! The receiver of a catching quick-time event: the approach to within reach
//! of the catch point, the catch animation timed on the ball, the ball taken
//! at the contact frame (or let go when the pass was rolled a drop), then the
//! run on, or the branch animation of the hit and the carrier down.
class AIOQTECatchingModeState : public AIOffenseState
{
public:
    static AIOQTECatchingModeState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void Update(Player&, const MatchClock&) override {}
    void UpdateDisplacement(Player& player, const MatchClock& clock) override;
    void AIDTor(Player& player) override;
    bool IsAIStateSwitchable(AIBaseState* next, Player& player) override;
    bool IsStateSwitchable(AIBaseState* next, Player& player) override;
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
    void ResetForMatch() override;

    //! The set-up of the catch, before the receiver is switched in.
    static void DBG_InitCatchingInfo(const vdr::core::vector3df& point, const __catchingActionStruct& action,
                                     int32_t passTime, bool dropped = false);
    //! The branch animation of the hit, after the branch delay.
    static bool TimerCallback(Player* player, void* data, const MatchClock& clock);
    //! End of the catch animation (user data: the receiver) or of the branch
    //! animation (null).
    static bool AnimCallback(IPlayerModel* model, int32_t animId, bool flag, void* userData);

    //! The action of the set-up.
    __catchingActionStruct m_action;
    vdr::core::vector3df m_vCatchPoint;
    float m_fReach = 0;
    int32_t m_nAnimStart = 0;
    int32_t m_nCatchAnim = -1;
    int32_t m_nBranchDelay = 0;
    int32_t m_nBranchAnim = -1;
    int16_t m_nCatchFrame = 0;
    bool m_bDropped = false;
    Player* m_pReceiver = nullptr;
    bool m_bDone = false;
    bool m_bStarted = false;
    //! The moment of the catch in the receiver's time in state; the largest
    //! int once it has been resolved.
    static int32_t s_catchTime;

private:
    //! The catch moment; false when the ball could not be taken.
    bool Catch(Player& player);
};

//! The receiver of a deflection or interference quick-time event: the
//! approach and the reaching animation timed on the ball; the defender's
//! states decide what becomes of the ball.
class AIOQTEDeflectModeState : public AIOffenseState
{
public:
    static AIOQTEDeflectModeState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void Update(Player&, const MatchClock&) override {}
    void UpdateDisplacement(Player& player, const MatchClock& clock) override;
    void AIDTor(Player& player) override;
    bool IsAIStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool IsStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
    void ResetForMatch() override;

    static void DBG_InitDeflectInfo(const vdr::core::vector3df& point, const __catchingActionStruct& action,
                                    int32_t passTime);
    static bool AnimCallback(IPlayerModel* model, int32_t animId, bool flag, void* userData);

    __catchingActionStruct m_action;
    vdr::core::vector3df m_vContactPoint;
    float m_fReach = 0;
    int32_t m_nAnimStart = 0;
    int32_t m_nReachAnim = -1;
    int16_t m_nCatchFrame = 0;
    bool m_bStarted = false;
};

#endif
