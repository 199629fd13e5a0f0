#ifndef QBX_AIO_CONTACT_STATES_H_INCLUDED
#define QBX_AIO_CONTACT_STATES_H_INCLUDED

#include <cstdint>

#include "AIOffenseState.h"

class IPlayerModel;

//! The ball carrier in a tackle quick-time event: held on the contact point
//! while the choice is made, then the tackle animation of the outcome, the
//! fumble half-way through the rest of it when the outcome loses the ball,
//! and the end of the contact when the animation ends.
class AIOTackleModeState : public AIOffenseState
{
public:
    static AIOTackleModeState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void Update(Player&, const MatchClock&) override {}
    void AIDTor(Player& player) override;
    bool IsAIStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool IsStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
    void ResetForMatch() override;

    //! The carrier's tackle animation for an outcome and impact sector; -1
    //! none. The variants of the resolved outcomes alternate between tackles.
    static int32_t ChooseAnimation(int32_t outcome, int32_t sector);
    //! End of the tackle animation: the contact ends.
    static bool AnimCallback(IPlayerModel* model, int32_t animId, bool flag, void* userData);
    //! The fumble: the ball comes loose from its holder.
    static bool TimerCallback(Player* player, void* data, const MatchClock& clock);
    //! Ends the contact before the animation does.
    void StopTackle();

    //! The tackle animation has been requested: the contact is made and both
    //! participants keep their velocity.
    bool m_bContact = false;
    bool m_bFumbleArmed = false;
    //! The camera mode before the tackle's close-up; -1 none.
    int32_t m_nSavedCameraMode = -1;

private:
    //! Ends the contact for the offence player and restores the camera.
    void EndContact(const MatchClock& clock);
    static int32_t s_mod2;
};

//! A carrier or passer hit without a quick-time event: the hit animation
//! moves him; a carrier still holding the ball after 2000 ms has his hit
//! action ended.
class AIOGetHitState : public AIOffenseState
{
public:
    static AIOGetHitState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void Update(Player&, const MatchClock&) override {}
    void UpdateDisplacement(Player&, const MatchClock&) override {}
    void AIDTor(Player& player) override;
    bool IsAIStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool IsStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
};

//! The carrier's side of a defender's diving tackle: after the start delay
//! his fall plays (as far into its clip as he waited beyond the delay); when
//! it is over he goes down where the ball now marks his progress, or goes
//! back to his commands when the dive does not bring him down.
class AIOActiveTacklingState : public AIOffenseState
{
public:
    static AIOActiveTacklingState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void Update(Player&, const MatchClock&) override {}
    //! The steering moves him until his fall starts; then its root motion does.
    void UpdateDisplacement(Player& player, const MatchClock& clock) override;
    void AIDTor(Player&) override {}
    bool IsAIStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool IsStateSwitchable(AIBaseState*, Player&) override { return true; }
    void ResetForMatch() override;

    // Set by the tackler before the switch.
    int32_t m_nStartDelay = 0;
    int32_t m_nAnimation = -1;
    bool m_bGoesDown = false;
    bool m_bStarted = false;
};

//! The carrier's juke: the juke animation with its root motion, then his
//! run to the next waypoint of his running lane while it plays again, then
//! his run for the goal. No hit or block starts on him meanwhile.
class AIOQTEDirectionState : public AIOffenseState
{
public:
    //! The direction kind of a juke.
    static constexpr int32_t KIND_JUKE = 16;
    static constexpr int32_t JUKE_ANIM = 2319;

    static AIOQTEDirectionState* GetInstance();
    void UpdateAI(Player& player, const MatchClock& clock) override;
    void Update(Player&, const MatchClock&) override {}
    void UpdateDisplacement(Player& player, const MatchClock& clock) override;
    void AIDTor(Player& player) override;
    bool IsAIStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool IsStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock) override;
    void ResetForMatch() override;

    //! The end of each play of the animation moves the juke a phase on.
    static bool AnimCallback(IPlayerModel* model, int32_t animId, bool flag, void* userData);

    //! Set by the caller before the switch: -1 none, 16 juke; the animation, -1 none.
    int32_t m_nDirectionKind = -1;
    int32_t m_nAnimation = -1;
    //! 0 the juke itself, 1 the run to the lane's waypoint, 2 over.
    int32_t m_nPhase = 0;
};

#endif
