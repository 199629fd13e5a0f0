#include "AIOffenseState.h"

#include "AIStateSkeletons.h"
#include "Player.h"

bool AIOffenseState::s_bIsPassPlay = false;

bool AIOffenseState::TryToWarnPlayerOf(Player& player, int code)
{
    if (player.IsBallCarrier())
        return true;
    switch (code) {
    case 0:
        if (player.IsValidReceiver())
            SwitchBoth(player, AIOCatchState::GetInstance());
        if (player.GetRole() == Player::ROLE_QB)
            SwitchBoth(player, AIOPlayOverState::GetInstance());
        break;
    case 1:
        SwitchBoth(player, AIOProtectBallCarrierState::GetInstance());
        break;
    case 4:
        player.InitCmdStack();
        SwitchBoth(player, AIDStopBallCarrierState::GetInstance());
        break;
    case 5:
        player.InitCmdStack();
        SwitchBoth(player, AIOPlayOverState::GetInstance());
        break;
    default:
        break;
    }
    return true;
}
