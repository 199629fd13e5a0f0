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
    void UpdateAI(Player& player) override;
    void Update(Player&) override {}
    void AIDTor(Player& player) override;
    bool IsAIStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool IsStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool TryToWarnPlayerOf(Player& player, int code) override;
    void ResetForMatch() override;

    //! The carrier's tackle animation for an outcome and impact sector; -1
    //! none. The variants of the resolved outcomes alternate between tackles.
    static int32_t ChooseAnimation(int32_t outcome, int32_t sector);
    //! End of the tackle animation: the contact ends.
    static bool AnimCallback(IPlayerModel* model, int32_t animId, bool flag, void* userData);
    //! The fumble: the ball comes loose from its holder.
    static bool TimerCallback(Player* player, void* data);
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
    void EndContact();
    static int32_t s_mod2;
};

//! A carrier or passer hit without a quick-time event: the hit animation
//! moves him; a carrier still holding the ball after 2000 ms has his hit
//! action ended.
class AIOGetHitState : public AIOffenseState
{
public:
    static AIOGetHitState* GetInstance();
    void UpdateAI(Player& player) override;
    void Update(Player&) override {}
    void UpdateDisplacement(Player&) override {}
    void AIDTor(Player& player) override;
    bool IsAIStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool IsStateSwitchable(AIBaseState*, Player&) override { return true; }
    bool TryToWarnPlayerOf(Player& player, int code) override;
};

#endif
