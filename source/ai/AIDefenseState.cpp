#include "AIDefenseState.h"

#include "AIStateSkeletons.h"
#include "Ball.h"
#include "GameRand.h"
#include "Player.h"

bool AIDefenseState::TryToWarnPlayerOf(Player& player, int code)
{
    switch (code) {
    case 0:
        SwitchBoth(player, AIDCatchState::GetInstance());
        return true;
    case 1:
        if (GameRand() % 100 < 2) {
            SwitchBoth(player, AIDStopBallCarrierState::GetInstance());
            return true;
        }
        return false;
    case 2:
        SwitchBoth(player, AIDStopBallCarrierState::GetInstance());
        return true;
    case 3:
        PutPressureOnCarrier(player, 1);
        return true;
    case 4:
    case 5:
        return HandlePossessionOrWhistle(player, code);
    default:
        return true;
    }
}

bool AIDefenseState::HandlePossessionOrWhistle(Player& player, int code)
{
    if (code != 4 && code != 5)
        return false;
    player.InitCmdStack();
    if (code == 4)
        SwitchBoth(player, AIOProtectBallCarrierState::GetInstance());
    else
        SwitchBoth(player, AIDPlayOverState::GetInstance());
    return true;
}

void AIDefenseState::PutPressureOnCarrier(Player& player, int count)
{
    Player* holder = s_pBall ? s_pBall->GetHolder() : nullptr;
    if (!holder)
        return;
    for (Player* near : holder->GetProximityPlayerList()) {
        if (near->m_nFightIndex >= 0 || near->IsInTackleMode()) {
            if (count <= 0)
                return;
            continue;
        }
        if (near == &player) {
            player.InitCmdStack();
            SwitchBoth(player, AIDStopBallCarrierState::GetInstance());
            return;
        }
        if (count <= 0)
            return;
    }
}

void AIDefenseState::HitHolderThenPad(Player& player)
{
    if (Player* h = BallHolder())
        player.TryToHit(h);
    player.TryToApplyControllerMovement();
}
