/*
 * Turns match warnings into state switches for defenders and holds the helpers that derived
 * defence states can call from their own handlers. A handler returns true when the warning is
 * consumed and false when it is refused. The ball is reached through s_pBall, which is tested for
 * null before use. A catch by a defender feeds back into the same system, because it pushes a
 * change of possession onto the team warning list.
 */
#include "AIDefenseState.h"

#include "AIStateSkeletons.h"
#include "match/Ball.h"
#include "match/EvAI.h"
#include "match/GameRand.h"
#include "match/GameplayManager.h"
#include "match/IMatchInput.h"
#include "match/IMatchSound.h"
#include "match/Player.h"
#include "match/Team.h"
#include "Audio/SoundIds.h"
#include "match/WarningCodes.h"

bool AIDefenseState::TryToWarnPlayerOf(Player& player, int code, const MatchClock& clock)
{
    switch (code) {
    case WARNING_BALL_THROWN:
        SwitchBoth(player, AIDCatchState::GetInstance());
        return true;
    case WARNING_NEW_CARRIER:
        // Only the draws 0 and 1 out of 0 to 99 pass, so defenders join the chase a few at a time
        // instead of all at once.
        if (GameRand() % 100 < 2) {
            SwitchBoth(player, AIDStopBallCarrierState::GetInstance());
            return true;
        }
        return false;
    case WARNING_LEFT_BACKFIELD:
        SwitchBoth(player, AIDStopBallCarrierState::GetInstance());
        return true;
    case WARNING_PASSER_STEPS_UP:
        PutPressureOnCarrier(player, 1, clock);
        return true;
    case WARNING_POSSESSION_CHANGED:
    case WARNING_PLAY_OVER:
        return HandlePossessionOrWhistle(player, code);
    default:
        return true;
    }
}

bool AIDefenseState::HandlePossessionOrWhistle(Player& player, int code)
{
    if (code != 4 && code != 5)
        return false;
    // The reset comes before the switch, so the state chosen below is the one that stays.
    player.InitCmdStack();
    if (code == 4)
        SwitchBoth(player, AIOProtectBallCarrierState::GetInstance());
    else
        SwitchBoth(player, AIDPlayOverState::GetInstance());
    return true;
}

void AIDefenseState::PutPressureOnCarrier(Player& player, int count, const MatchClock& clock)
{
    Player* holder = s_pBall ? s_pBall->GetHolder() : nullptr;
    if (!holder)
        return;
    // The count is not used up by the loop: 1 scans the whole list, while 0 stops after the first
    // entry, even if that opponent is busy. A warned player who is himself in a duel or tackle is
    // skipped and keeps his state.
    for (Player* near : holder->GetProximityPlayerList(clock)) {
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

void AIDefenseState::HitHolderThenPad(Player& player, const MatchClock& clock)
{
    if (Player* h = BallHolder())
        player.TryToHit(h, clock);
    player.TryToApplyControllerMovement(clock);
}

bool AIDefenseState::ChaseOrHandle(Player& player, int code, const MatchClock& clock)
{
    if (code == 1) {
        SwitchBoth(player, AIDStopBallCarrierState::GetInstance());
        return true;
    }
    if (HandlePossessionOrWhistle(player, code))
        return true;
    // The qualified name bypasses virtual dispatch, so an override that calls this helper does not
    // call itself again.
    return AIDefenseState::TryToWarnPlayerOf(player, code, clock);
}

void AIDefenseState::AnnounceInterception(Player& player)
{
    IMatchSound* sound = IMatchSound::Get();
    sound->PlayEx(GameRand() % 2 == 0 ? SoundId::CATCH_A : SoundId::CATCH_B);
    sound->PlayEx(SoundId::INTERCEPTION_CHEERS[GameRand() % 3]);
    sound->PlayEx((GameRand() & 1) ? SoundId::INTERCEPTION_A : SoundId::INTERCEPTION_B);
    EvAI::Raise(EvAI::INTERCEPTION, &player);
    Team::s_warningList.push_back(WARNING_POSSESSION_CHANGED);
    player.m_pGameplay->m_interceptionTried = true;
    IMatchInput::Get()->SetDefaultStateButtons();
}

void AIDefenseState::VoiceMissedInterception()
{
    // A missing ball is treated like a pass without an outcome and stays silent.
    const int32_t outcome = s_pBall ? s_pBall->m_nPassResult : -1;
    if (outcome != 4 && outcome != -1)
        IMatchSound::Get()->PlayEx((GameRand() & 1) ? SoundId::INTERCEPTION_MISSED_A : SoundId::INTERCEPTION_MISSED_B);
}
