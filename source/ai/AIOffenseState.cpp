/*
 * Turns the warnings an offensive player receives into a change of his behaviour state. The base
 * handler lets the ball carrier off first and then picks the new state by code. Plain states
 * answer codes 0 and 1 in a switch of their own and pass the rest to ChaseOrBase, which takes one
 * code itself and ends in the base handler for the others. The reactions are small static helpers,
 * so both routes switch to the same state instances.
 */
#include "AIOffenseState.h"

#include "AIStateSkeletons.h"
#include "match/Player.h"
#include "match/WarningCodes.h"

bool AIOffenseState::s_bIsPassPlay = false;

bool AIOffenseState::TryToWarnPlayerOf(Player& player, int code, const MatchClock&)
{
    if (player.IsBallCarrier())
        return true;
    switch (code) {
    case WARNING_BALL_THROWN:
        // The two tests are independent, so for a quarterback who is also a valid receiver the
        // play-over switch is made last.
        if (player.IsValidReceiver())
            SwitchBoth(player, AIOCatchState::GetInstance());
        if (player.GetRole() == Player::ROLE_QB)
            SwitchBoth(player, AIOPlayOverState::GetInstance());
        break;
    case WARNING_NEW_CARRIER:
        Escort(player);
        break;
    case WARNING_POSSESSION_CHANGED:
        ChaseAfterReset(player);
        break;
    case WARNING_PLAY_OVER:
        player.InitCmdStack();
        SwitchBoth(player, AIOPlayOverState::GetInstance());
        break;
    default:
        break;
    }
    return true;
}

void AIOffenseState::ChaseAfterReset(Player& player)
{
    player.InitCmdStack();
    SwitchBoth(player, AIDStopBallCarrierState::GetInstance());
}

void AIOffenseState::Escort(Player& player)
{
    SwitchBoth(player, AIOProtectBallCarrierState::GetInstance());
}

void AIOffenseState::CarrierToGoal(Player& player)
{
    player.InitCmdStack();
    SwitchBoth(player, AIORunToGoalState::GetInstance());
}

bool AIOffenseState::ChaseOrBase(Player& player, int code, const MatchClock& clock)
{
    // The qualified call runs the base handler directly; a virtual call could land in an override
    // that comes back here.
    if (code != 4)
        return AIOffenseState::TryToWarnPlayerOf(player, code, clock);
    ChaseAfterReset(player);
    return true;
}

void AIOPlainState::Update(Player& player, const MatchClock& clock)
{
    player.TryToApplyControllerMovement(clock);
}

void AIOPlainState::UpdateDisplacement(Player& player, const MatchClock& clock)
{
    DisplaceWithIdle(player, 2341, 2315, clock);
}

bool AIOPlainState::WarnFreePlayer(Player& player, int code, const MatchClock& clock)
{
    switch (code) {
    case 0:
        if (player.IsValidReceiver())
            SwitchBoth(player, AIOCatchState::GetInstance());
        return true;
    case 1:
        Escort(player);
        return true;
    default:
        return ChaseOrBase(player, code, clock);
    }
}
