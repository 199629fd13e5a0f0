/*
 * Runs the states that either side can enter: getting up, chasing a fumble, showing emotion and a
 * debugging walk. Each state is a shared instance, so progress such as the get-up delay, the
 * running action and the emotion flag is kept in the Player. Getting up and emotion hand over to
 * each other: a fallen player who should celebrate is flagged, gets up first and is then sent
 * back. The fumble state finishes through a timer callback, not in its update.
 */
#include "AINeutralStates.h"

#include <algorithm>

#include "AIStateSkeletons.h"
#include "AITimer.h"
#include "match/Ball.h"
#include "match/GameRand.h"
#include "match/GameplayManager.h"
#include "match/IMatchInput.h"
#include "match/IMatchPresentation.h"
#include "match/IPlayerModel.h"
#include "match/Player.h"
#include "match/PlayerCmd.h"
#include "match/Tackle.h"
#include "match/WarningCodes.h"

using vdr::core::vector3df;

namespace
{
//! A pass thrown ends a blitz or a block command of a player who is down.
void endRushOrBlock(Player& player)
{
    // The command is only marked complete here; the player's state is left alone, so he can finish
    // getting up or his emotion clip.
    PlayerCmd* cmd = player.GetCurrentCmd();
    if (cmd && (cmd->GetType() == PlayerCmd::TYPE_BLITZ || cmd->GetType() == PlayerCmd::TYPE_BLOCK))
        cmd->SetComplete(true);
}
} // namespace

// ---------------------------------------------------------------------------
// Get up

QBX_AI_STATE_GET_INSTANCE(AIGetUpState)

void AIGetUpState::UpdateAI(Player& player, const MatchClock& clock)
{
    if (player.m_nTimeInState == 0) {
        player.ForceStopMoving();
        // The remainder is 0 to 449, so a draw of 100 out of it gives 650, and the action starts
        // on the first update with more than 650 in the state.
        player.m_nGetUpDelay = 550 + GameRand() % 450;
    }
    if (player.m_nGetUpDelay != -1 && player.m_nTimeInState > player.m_nGetUpDelay) {
        // From here on -1 means that the delay is used up. It keeps the animation from being
        // started again on later updates and is also a condition for leaving the state below.
        player.m_nGetUpDelay = -1;
        vector3df dir;
        const int32_t anim = player.GetGetUpAnim(dir);
        player.StartBasicAction(anim, true, 2, 4, false);
        if (anim != -1) {
            // The tiny factor leaves the direction in the speed vector with next to no movement.
            player.m_vSpeed = dir * 0.00001f;
            player.SetNodeRotation(dir);
        }
    }
    // He is done only when he is on his feet, the delay is used up and no action is running.
    if (!player.NeedToGetUp() && player.m_nGetUpDelay == -1 && player.m_action.kind == -1) {
        PlayerCmd* cmd = player.GetCurrentCmd();
        if (player.m_bEmoteAfterGetUp) {
            // The flag is cleared before the switch, so one request leads to one return to the
            // emotion state.
            player.m_bEmoteAfterGetUp = false;
            SwitchBoth(player, AIEmotionState::GetInstance());
        } else if (player.m_pGameplay->m_playState == GameplayManager::PLAY_LIVE && cmd && cmd->GetType() != -1) {
            // In live play an existing command is started afresh; without one, or outside live
            // play, the stack is reset instead.
            cmd->InitCmd(clock);
        } else {
            player.InitCmdStack();
        }
    }
}

void AIGetUpState::AIDTor(Player& player)
{
    AITimer::CancelTimer(&player);
}

bool AIGetUpState::TryToWarnPlayerOf(Player& player, int code, const MatchClock&)
{
    switch (code) {
    case WARNING_BALL_THROWN:
        endRushOrBlock(player);
        return true;
    case WARNING_POSSESSION_CHANGED:
        player.InitCmdStack();
        return true;
    case WARNING_PLAY_OVER:
        // A refusal keeps the warning pending, so he can still react to it once he has left this
        // state.
        return false;
    default:
        return true;
    }
}

// ---------------------------------------------------------------------------
// Fumble

QBX_AI_STATE_GET_INSTANCE(AIFumbleState)

void AIFumbleState::UpdateAI(Player& player, const MatchClock& clock)
{
    Ball* ball = s_pBall;
    // With a count of 2 he stands by. With 1 he may already run, but the test below still bars the
    // pick-up until the count is 0.
    if (!ball || ball->m_nLooseBounces == 2)
        return;
    const vector3df at = ball->m_vPosition;
    player.SetRunToSQ(5, 0, &at, 90000.0f, clock);
    const float dx = at.X - player.m_vPosition.X;
    const float dz = at.Z - player.m_vPosition.Z;
    // The distance is flat and squared, so 90000 means 300 units. With dx 180 and dz 240 the sum
    // is 32400 + 57600 = 90000, which is just close enough.
    const float d2 = dx * dx + dz * dz;
    // The test for a running action also keeps the pick-up and its timer from being started again
    // on each update.
    if (d2 > 90000.0f || player.m_action.kind != -1 || ball->m_nLooseBounces > 0)
        return;
    player.SetRunToSQ(5, 0, &at, 10000.0f, clock);
    // Up to 100 units, 10000 squared, he plays 2596; from there to 300 units he plays 2597.
    player.StartBasicAction(d2 <= 10000.0f ? 2596 : 2597, true, 2, 0, true);
    player.SetNodeRotation(vector3df(dx, 0, dz));
    const int32_t length = player.m_pModel ? player.m_pModel->GetClipLength() : 0;
    AITimer::StartTimer(&player, length, &AIFumbleState::TimerCallback, nullptr);
}

void AIFumbleState::UpdateDisplacement(Player& player, const MatchClock& clock)
{
    DisplaceWithIdle(player, 2341, 2315, clock);
}

bool AIFumbleState::TryToWarnPlayerOf(Player& player, int code, const MatchClock&)
{
    if (code == WARNING_PLAY_OVER)
        player.InitCmdStack();
    return true;
}

bool AIFumbleState::TimerCallback(Player* player, void*, const MatchClock&)
{
    // Another player may have taken the ball while the clip ran. Possession is then left alone,
    // but the player still goes to his side's play-over state.
    if (s_pBall && !s_pBall->GetHolder())
        s_pBall->PlayerGetPossession(player);
    if (player->IsOffensif())
        SwitchBoth(*player, AIOPlayOverState::GetInstance());
    else
        SwitchBoth(*player, AIDPlayOverState::GetInstance());
    return false;
}

// ---------------------------------------------------------------------------
// Emotion

QBX_AI_STATE_GET_INSTANCE(AIEmotionState)

int32_t AIEmotionState::PickAnimation(int32_t rating)
{
    static const int32_t good[5] = {1546, 1547, 1548, 1549, 1554};
    static const int32_t bad[5] = {1536, 1537, 1538, 1543, 1542};
    // The rating of 3 must be tested before the general positive case, which would also match it.
    // It draws from the 16 clips 1556 to 1571.
    if (rating == 3)
        return 1556 + GameRand() % 16;
    if (rating > 0)
        return good[GameRand() % 5];
    if (rating < 0)
        return bad[GameRand() % 5];
    return -1;
}

void AIEmotionState::UpdateAI(Player& player, const MatchClock& clock)
{
    GameplayManager* gm = player.m_pGameplay;
    if (player.m_nTimeInState == 0) {
        player.m_bNoPushAside = true;
        if (player.NeedToGetUp()) {
            player.m_bEmoteAfterGetUp = true;
            SwitchBoth(player, AIGetUpState::GetInstance());
            return;
        }
        // Only the last holder of the ball gets a clip. The others get -1 and drop through to the
        // command reset at the end.
        const int32_t anim = (s_pBall && s_pBall->GetLastHolder() == &player) ? PickAnimation(gm->m_playRating) : -1;
        if (anim != -1) {
            const int32_t length = std::max(player.m_pModel ? player.m_pModel->GetClipLength() : 0, 3000);
            IMatchPresentation* pres = IMatchPresentation::Get();
            pres->StartTouchdownPause(length, 500);
            pres->EndQtePopup();
            Tackle::GetInstance()->EndSnap();
            IMatchInput::Get()->SetStateButtonA(0);
            IMatchInput::Get()->SetStateButtonB(0);
            // Clearing the rating uses up the play: a later entry picks -1 until a new rating is
            // set.
            gm->m_playRating = 0;
            gm->m_pPlayMaker = nullptr;
            player.StartBasicAction(anim, true, 2, 5, true);
            player.m_action.bCollidable = false;
            player.ForceStopMoving();
            const vector3df here = player.m_vPosition;
            // The run target is his own position, so the order holds him on the spot.
            player.SetRunToSQ(0, 0, &here, 2500.0f, clock);
            return;
        }
    }
    // Reached on later updates, and on the first one when there was no clip. The state lasts as
    // long as the action of kind 5 and then gives way to the command stack.
    if (player.m_action.kind != 5)
        player.InitCmdStack();
}

void AIEmotionState::AIDTor(Player& player)
{
    AITimer::CancelTimer(&player);
    // Undoes the flag set on entry, including when he leaves at once to get up.
    player.m_bNoPushAside = false;
}

bool AIEmotionState::TryToWarnPlayerOf(Player& player, int code, const MatchClock&)
{
    if (code == WARNING_BALL_THROWN)
        endRushOrBlock(player);
    else if (code == WARNING_POSSESSION_CHANGED)
        player.InitCmdStack();
    return true;
}

// ---------------------------------------------------------------------------
// Debug walk

QBX_AI_STATE_GET_INSTANCE(AIDebugMoveState)

int32_t AIDebugMoveState::DebugSpeed = 4;
vector3df AIDebugMoveState::DebugTarget(0, 0, 0);
bool AIDebugMoveState::DebugMovement = false;

void AIDebugMoveState::UpdateAI(Player& player, const MatchClock& clock)
{
    if (!player.SetRunToSQ(5, 0, &Player::DBG_s_toGoPosition, 2500.0f, clock))
        return;
    AIOQTEDirectionState* juke = AIOQTEDirectionState::GetInstance();
    // The juke state is shared and reads its settings from its own fields, so they are filled in
    // before the switch.
    juke->m_nDirectionKind = 2;
    juke->m_nAnimation = -1;
    SwitchBoth(player, juke);
}

void AIDebugMoveState::UpdateDisplacement(Player& player, const MatchClock& clock)
{
    DisplaceWithIdle(player, 2340, 2315, clock);
}
