/*
 * Runs the defenders who attack the ball: the blitz, the duel with a blocker, the playbook run and
 * the free state. UpdateAI picks the target or the next state, UpdateDisplacement moves and
 * animates, and TryToWarnPlayerOf reacts to match events. A duel spans several calls: UpdateAI
 * starts a timer, its callback rolls the result, and a drawn roll sets m_bStateRestart so that the
 * next UpdateAI starts another timer. The state objects are shared by all players, so anything
 * about one defender is kept in Player or in his BlockFightSystem.
 */
#include "AIDPassRushStates.h"

#include "AIStateSkeletons.h"
#include "AITimer.h"
#include "match/Ball.h"
#include "match/BlockFightSystem.h"
#include "match/GameRand.h"
#include "match/GameplayManager.h"
#include "match/IMatchSound.h"
#include "match/Player.h"
#include "match/PlayerCmd.h"
#include "Audio/SoundIds.h"
#include "match/StatsComputation.h"
#include "data/Structs.h"
#include "match/Tackle.h"
#include "match/WarningCodes.h"

using vdr::core::vector3df;

// ---------------------------------------------------------------------------
// Blitz

QBX_AI_STATE_GET_INSTANCE(AIDBlitzState)

void AIDBlitzState::UpdateAI(Player& p, const MatchClock& clock)
{
    if (p.m_pGameplay->m_playState == GameplayManager::PLAY_DEAD) {
        p.InitCmdStack();
        return;
    }
    // Without a ball holder this stays the target, so he holds his spot.
    vector3df target = p.m_vPosition;
    if (Player* h = BallHolder()) {
        if (p.TryToHit(h, clock))
            return;
        // The offset from the holder is multiplied by 300, so a gap of 100 cm gives a target 300 m
        // away. He will not reach it and keeps moving off.
        if (s_pBall->m_bBallDead) {
            // Straight away from the pile.
            target = p.m_vPosition + (p.m_vPosition - h->m_vPosition) * 300.0f;
            RunThenBrake(p, 2, 0, target, 2500.0f, clock);
            return;
        }
        const vector3df meet = p.GetMeetPoint(h, clock);
        // The meeting point is used only when TackleProspect accepts it; otherwise he heads for
        // where the holder is now.
        target = Tackle::GetInstance()->TackleProspect(&p, meet, clock) ? meet : h->m_vPosition;
        // Until he is in the backfield he keeps his own X and rushes straight ahead. Only from
        // there does he turn in towards the holder.
        if (!p.IsInBackfield())
            target.X = p.m_vPosition.X;
    }
    RunThenBrake(p, 4, 0, target, 2500.0f, clock);
}

void AIDBlitzState::Update(Player& p, const MatchClock& clock)
{
    p.TryToApplyControllerMovement(clock);
}

void AIDBlitzState::UpdateDisplacement(Player& p, const MatchClock& clock)
{
    DisplaceWithIdle(p, 2340, 2315, clock);
}

bool AIDBlitzState::TryToWarnPlayerOf(Player& p, int code, const MatchClock& clock)
{
    switch (code) {
    case WARNING_BALL_THROWN: {
        PlayerCmd* cmd = p.GetCurrentCmd();
        // Only a blitz command is closed by the throw; any other current command is left as it is.
        if (cmd && cmd->GetType() == PlayerCmd::TYPE_BLITZ)
            cmd->SetComplete(true);
        return true;
    }
    case WARNING_POSSESSION_CHANGED:
        // The stack is emptied before the switch, so no defensive order is left in it when he
        // takes up blocking.
        p.InitCmdStack();
        SwitchBoth(p, AIOBlockState::GetInstance());
        return true;
    case WARNING_PLAY_OVER:
        return HandlePossessionOrWhistle(p, code);
    default:
        return AIDefenseState::TryToWarnPlayerOf(p, code, clock);
    }
}

// ---------------------------------------------------------------------------
// Block fight

QBX_AI_STATE_GET_INSTANCE(AIDBlockFightState)

void AIDBlockFightState::ResetForMatch()
{
    AIDefenseState::ResetForMatch();
    m_bSoundsPending = false;
}

void AIDBlockFightState::UpdateAI(Player& p, const MatchClock&)
{
    // A timer is started on the first update and after a drawn roll, not on each update. The wait
    // is 1000 to 4999 ms; a remainder of 2500 gives 3500 ms. The flag is cleared for the human's
    // player too, although he gets no timer.
    if (p.m_nTimeInState == 0 || p.m_bStateRestart) {
        p.m_bStateRestart = false;
        // The human's own duels are settled by the quick-time event.
        if (p.m_pGameplay->m_pActivePlayer != &p)
            AITimer::StartTimer(&p, 1000 + GameRand() % 4000, &AIDBlockFightState::BlockFightTimerCallback, nullptr);
    }
    // The blocker must still carry the same fight index as this defender; one who has left for
    // another duel cannot end this one.
    BlockFightSystem* duel = p.GetFightSystem();
    Player* h = BallHolder();
    // The holder past the duel, or the blocker himself with the ball (handed
    // to him in it), ends it: the defender goes after the carrier.
    if (duel && h && duel->m_pBlocker && duel->m_pBlocker->m_nFightIndex == p.m_nFightIndex &&
        (duel->m_pBlocker == h || duel->CanBeBreakByDef(h->m_vPosition)))
        duel->EndFight(3, false);
}

// The result is false on each path. A further roll comes from the restart flag through UpdateAI,
// which also draws a new delay.
bool AIDBlockFightState::BlockFightTimerCallback(Player* p, void*, const MatchClock&)
{
    BlockFightSystem* duel = p->GetFightSystem();
    // A roll still pending when the duel ended (the ball past it, a pass,
    // the ball in the blocker's hands) has nothing left to decide.
    if (!duel || duel->m_bFinished)
        return false;
    const Structs::Player* blocker = duel->m_pBlocker ? duel->m_pBlocker->m_pRoster : nullptr;
    // The blocker defends with his pass or run rating according to the play; without a blocker or
    // a roster entry his side counts as 0.
    const int32_t a = blocker ? (AIOffenseState::s_bIsPassPlay ? blocker->passBlock : blocker->runBlock) : 0;
    const Structs::Player* me = p->m_pRoster;
    int32_t b = 0;
    int32_t kind = 0;
    // One of three shed ratings is drawn, together with the ending that goes with it. The kind
    // matters only if this roll finishes the duel.
    switch (GameRand() % 3) {
    case 0:
        b = me ? me->shedRatingC : 0;
        kind = 3;
        break;
    case 1:
        b = me ? me->shedRatingA : 0;
        kind = 5;
        break;
    default:
        b = me ? me->shedRatingB : 0;
        kind = 0;
        break;
    }
    const int32_t result = StatsComputation::BlockFightResult(a, b);
    // A result of 1 is a draw: the duel starts over and the flag asks UpdateAI for a new timer.
    // Any other result ends it, and EndFight gets true only for 0.
    if (result == 1) {
        p->m_bStateRestart = true;
        duel->RestartSystem();
    } else {
        duel->EndFight(kind, result == 0);
    }
    return false;
}

void AIDBlockFightState::UpdateDisplacement(Player& p, const MatchClock& clock)
{
    BlockFightSystem* duel = p.GetFightSystem();
    if (!duel)
        return;
    duel->UpdateDisplacement(clock);
    // Tested after the duel's own update, so a duel that has just finished does not get an
    // engagement animation on top.
    if (duel->m_bFinished || p.NeedToGetUp())
        return;
    const float speedSq = p.m_vSpeed.getLengthSQ();
    // Without a fight index he is animated as in ordinary movement, and the sounds stay pending
    // until a defender is really engaged.
    if (p.m_nFightIndex < 0 && !p.IsInTackleMode()) {
        p.SetDisplacementAnim(speedSq, 2315);
        return;
    }
    if (m_bSoundsPending) {
        IMatchSound* sound = IMatchSound::Get();
        sound->PlayExVolume((GameRand() & 1) ? SoundId::ENGAGE_A : SoundId::ENGAGE_B, 0.5f);
        sound->PlayExVolume(SoundId::ENGAGE_SECOND_SOUNDS[GameRand() % 3], 1.0f);
        sound->PlayExVolume(SoundId::ENGAGE_THIRD_SOUNDS[GameRand() % 3], 1.0f);
        sound->PlayExVolume(SoundId::ENGAGE_FOURTH_SOUNDS[GameRand() % 4], 1.0f);
        m_bSoundsPending = false;
    }
    p.SetDisplacementAnim(speedSq, 2817);
}

void AIDBlockFightState::AIDTor(Player& p)
{
    // The pending roll is cancelled on leaving, so that it cannot fire while he is in another
    // state. Clearing the index takes him out of the duel.
    AITimer::CancelTimer(&p);
    p.m_nFightIndex = -1;
}

bool AIDBlockFightState::TryToWarnPlayerOf(Player& p, int code, const MatchClock& clock)
{
    switch (code) {
    case WARNING_BALL_THROWN:
        // With a duel at hand the throw ends it through EndFight; without one he is sent after the
        // ball carrier directly.
        if (BlockFightSystem* duel = p.GetFightSystem())
            duel->EndFight(3, false);
        else
            SwitchBoth(p, AIDStopBallCarrierState::GetInstance());
        return true;
    // Both codes are swallowed here, so the base class cannot pull him out of the duel because of
    // them.
    case WARNING_LEFT_BACKFIELD:
    case WARNING_PASSER_STEPS_UP:
        return true;
    case WARNING_POSSESSION_CHANGED:
    case WARNING_PLAY_OVER:
        return HandlePossessionOrWhistle(p, code);
    default:
        return AIDefenseState::TryToWarnPlayerOf(p, code, clock);
    }
}

// ---------------------------------------------------------------------------
// Running and pure AI

QBX_AI_STATE_GET_INSTANCE(AIDRunningState)

void AIDRunningState::UpdateAI(Player& p, const MatchClock&)
{
    // The dead play is tested first, so a pass state left over after the whistle does not send him
    // into the catch.
    if (p.m_pGameplay->m_playState == GameplayManager::PLAY_DEAD)
        p.InitCmdStack();
    else if (s_pBall && s_pBall->GetState() == Ball::STATE_PASS)
        SwitchBoth(p, AIDCatchState::GetInstance());
}

void AIDRunningState::Update(Player& p, const MatchClock& clock)
{
    HitHolderThenPad(p, clock);
}

void AIDRunningState::UpdateDisplacement(Player& p, const MatchClock& clock)
{
    AIORunningState::GetInstance()->UpdateDisplacement(p, clock);
}

QBX_AI_STATE_GET_INSTANCE(AIDPureAIState)

void AIDPureAIState::UpdateAI(Player& p, const MatchClock& clock)
{
    switch (p.m_pGameplay->m_playState) {
    case GameplayManager::PLAY_DEAD:
    case GameplayManager::PLAY_TOUCHDOWN:
    case GameplayManager::PLAY_SAFETY:
    case GameplayManager::PLAY_PERIOD_OVER:
    case GameplayManager::PLAY_GAME_OVER:
        SwitchBothMoveFirst(p, AIDPlayOverState::GetInstance());
        return;
    case GameplayManager::PLAY_LIVE:
        if (s_pBall && s_pBall->GetState() == Ball::STATE_CARRIED) {
            // A defender may hold the ball himself, after an interception for instance; he then
            // runs for the score instead of chasing.
            if (p.IsBallCarrier())
                p.GoForTouchdown();
            else
                SwitchBoth(p, AIDStopBallCarrierState::GetInstance());
            return;
        }
        break;
    default:
        break;
    }
    // Reached while a live ball is not carried, and in play states not listed above. The run order
    // to his own position keeps him standing.
    const vector3df here = p.m_vPosition;
    p.SetRunToSQ(1, 0, &here, 2500.0f, clock);
}

void AIDPureAIState::Update(Player& p, const MatchClock& clock)
{
    HitHolderThenPad(p, clock);
}

bool AIDPureAIState::TryToWarnPlayerOf(Player& p, int code, const MatchClock& clock)
{
    return ChaseOrHandle(p, code, clock);
}
