// A player's animation-driven actions, the hits he lands, the block fights he
// enters and the checks before the quick-time events.
#include "Player.h"

#include <cmath>
#include <cstdlib>

#include "ai/AIBaseState.h"
#include "ai/AIStateSkeletons.h"
#include "Ball.h"
#include "BlockFightSystem.h"
#include "EvAI.h"
#include "GameRand.h"
#include "GameplayManager.h"
#include "IPlayerModel.h"
#include "app/Logs.h"
#include "PlayerStats.h"
#include "app/QBXConstants.h"
#include "Tackle.h"
#include "Team.h"
#include "vdrTypes.h"
#include "vdrAssert.h"

using vdr::core::vector3df;

namespace
{
// The hitter's clip has one entry per variant, and the victim's table is read as
// [variant][sector]. Both rows must be picked with the same variant so that the two clips belong
// together.
const int32_t DefenceSackQBAnims[2] = {2066, 2075};
const int32_t OffenceSackQBAnims[2][8] = {{2062, 2063, 2064, 2065, 2058, 2059, 2060, 2061},
                                          {2071, 2072, 2073, 2074, 2067, 2068, 2069, 2070}};
// Indexed by tackled + 2 * lng in both tables. A long hit that brings the carrier down gives 1 + 2
// = 3, so the hitter plays 4864 and the victim 4865.
const int32_t SpoonTackleDefAnims[4] = {4870, 4868, 4866, 4864};
const int32_t SpoonTackleOffAnims[4] = {4871, 4869, 4867, 4865};
const int32_t DefaultHitterAnim = 2566;
const int32_t DefaultHitAnims[8] = {2575, 2576, 2577, 2578, 2571, 2572, 2573, 2574};
//! Carrier hits by variant, for sectors 2 to 6: hitter, then hit carrier.
const int32_t CarrierHitterAnims[4][5] = {{5125, 5125, 5125, 5125, 5125},
                                          {5148, 5148, 5148, 5148, 5148},
                                          {5139, 5139, 5126, 5126, 5126},
                                          {5142, 5146, 5129, 5133, 5137}};
// Read with the same [variant][sector - 2] as the hitter's table. Variant 3 in sector 4 gives
// column 2: the hitter plays 5129 and the carrier 5130.
const int32_t CarrierHitAnims[4][5] = {{5123, 5124, 5120, 5121, 5122},
                                       {5140, 5144, 5127, 5131, 5135},
                                       {5141, 5145, 5128, 5132, 5136},
                                       {5143, 5147, 5130, 5134, 5138}};
const float DistOffset[5] = {0, 25, 50, 75, 100};

float yawOf(const vector3df& v)
{
    return v.getHorizontalAngle().Y;
}

//! The sector (0 to 7) of the victim's motion against the line from the hitter.
int32_t hitSector(const vector3df& motion, const vector3df& fromHitter)
{
    // The 360 keeps the sum positive for a negative yaw difference, and the 22.5 centres each
    // sector on its direction. Motion at yaw 350 against a line at 10 gives 722, then 2 after the
    // modulo, so sector 0: running straight away from the hitter. Sector 4 is running straight at
    // him.
    const int32_t a = vdr::core::sat_cast<int32_t>(yawOf(motion) - yawOf(fromHitter) + 360.0f + 22.5f);
    return (a % 360) / 45;
}

// Changes the AI state before the player's own state. The pass-state branch in ApplyAnimCallback
// makes the two calls in the opposite order, so it can't simply be replaced by this helper.
void switchAIFirst(Player& p, AIBaseState* s)
{
    p.SwitchAIState(s);
    p.SwitchState(s);
}

//! The ball becomes dead where it is, once.
void makeBallDead(Ball* ball)
{
    if (ball)
        ball->TrackForwardProgress();
}
} // namespace

// ---------------------------------------------------------------------------
// Contact state

bool Player::IsInTackleMode() const
{
    // Being named in the tackle isn't enough: the player must also be in the tackle state of his
    // side, attacker or defender. A player who has already left that state no longer counts, even
    // while the phase runs on.
    const Tackle* t = Tackle::GetInstance();
    if (t->GetPhase() == Tackle::PHASE_NONE)
        return false;
    if (t->m_pOffPlayer == this && m_pAIState == AIOTackleModeState::GetInstance())
        return true;
    return t->m_pDefPlayer == this && m_pAIState == AIDTackleModeState::GetInstance();
}

// Unlike IsInTackleMode, this goes by the phase and the two named players alone and doesn't look
// at the AI state.
bool Player::IsInCatchingMode() const
{
    const Tackle* t = Tackle::GetInstance();
    const int32_t phase = t->GetPhase();
    return (phase == Tackle::PHASE_CATCHING || phase == Tackle::PHASE_INTERFERENCE) &&
           (t->m_pDefPlayer == this || t->m_pOffPlayer == this);
}

BlockFightSystem* Player::GetFightSystem() const
{
    // -1 when the player fights no block; otherwise a record of the fixed table.
    VDR_ASSERT(m_nFightIndex < AIBaseState::ACTIVE_FIGHT_COUNT);
    if (m_nFightIndex < 0)
        return nullptr;
    // Points into the table shared by all players, so the caller must not free it. Both fighters
    // hold the same index and get the same record.
    return &AIBaseState::s_activeFight[m_nFightIndex];
}

// ---------------------------------------------------------------------------
// Actions

bool Player::StartBasicAction(int32_t anim, bool rootMotion, int32_t priority, int32_t kind, bool collidable)
{
    // A false result means that no action was recorded. If the model refuses the animation, the
    // previous action stays as it was, but the priority window has already been cleared.
    if (!m_pModel)
        return false;
    m_pModel->ClearPriorityWindow();
    if (!m_pModel->SetAnim(AnimRequest(anim).Priority(priority).RootMotion(rootMotion).BlendMs(100)))
        return false;
    m_pModel->SetActionFlag(true);
    m_action.SetAction(kind, false, nullptr, false, collidable);
    // The model receives the speed as it is now, so callers that stop or turn the player must do
    // so before starting the action.
    m_pModel->SetMotion(m_vSpeed);
    return true;
}

bool Player::StartSimpleInterception(int32_t anim, int32_t priority)
{
    return StartBasicAction(anim, true, priority, 13, true);
}

bool Player::StartSimpleDeflect(int32_t anim, int32_t priority)
{
    return StartBasicAction(anim, true, priority, 12, true);
}

bool Player::StartTackleQTE(int32_t anim)
{
    return StartBasicAction(anim, true, 1, 6, true);
}

bool Player::StartHandOff(int32_t anim)
{
    // The only starter here that passes false for collidable: CollisionType then reports no
    // contact for this player, whichever of the two is asked.
    return StartBasicAction(anim, true, 10, 11, false);
}

bool Player::StartHesitation()
{
    if (!m_pModel)
        return false;
    const int32_t anim = (GameRand() & 1) ? 2622 : 2621;
    // Doesn't go through StartBasicAction: the priority window isn't cleared, no root motion is
    // requested and the action flag isn't set.
    if (!m_pModel->SetAnim(AnimRequest(anim).Priority(1).BlendMs(100)))
        return false;
    m_action.SetAction(2, false, nullptr, true, true);
    m_pModel->SetMotion(m_vSpeed);
    return true;
}

// Finishes an action according to its kind, which the Start methods and StartHitAnimation set.
// Kinds without a case, such as 2, 6, 11, 12 and 13, change no state and only reach the clearing
// step at the end. Kind -1 means that no action is running.
void Player::Action::ApplyAnimCallback()
{
    if (kind == -1 || !pOwner)
        return;
    Player& p = *pOwner;
    GameplayManager* g = GameplayManager::GetInstance();
    Ball* ball = AIBaseState::s_pBall;
    switch (kind) {
    case 1:
        if (p.m_pModel) {
            // The player takes over the motion the model ended with. This has to come before
            // Clear, which writes m_vSpeed back to the model and would otherwise overwrite the
            // turn's result with the old speed.
            p.m_vSpeed = p.m_pModel->GetMotion();
            p.m_pModel->SetTurnEnded(true);
        }
        break;
    case 3:
        if (p.NeedToGetUp()) {
            switchAIFirst(p, AIGetUpState::GetInstance());
        } else if (p.IsBallCarrier() && g->m_playState == GameplayManager::PLAY_LIVE) {
            // Out of his duel with the ball (handed to him in it): he runs.
            p.GoForTouchdown();
        } else {
            // The follow-up state depends on the play and on which side has the ball. On a
            // kickoff-kind play with a punt, a player whose team lacks control goes to
            // AIDPuntState; on an ordinary play he would go to AIDBlitzState.
            const bool control = p.IsInTeamWithBallControl();
            AIBaseState* s;
            if (g->m_playKind != GameplayManager::KIND_KICKOFF)
                s = control ? static_cast<AIBaseState*>(AIOBlockState::GetInstance())
                            : static_cast<AIBaseState*>(AIDBlitzState::GetInstance());
            else if (g->m_kickingKind == GameplayManager::KICKING_PUNT)
                s = control ? static_cast<AIBaseState*>(AIOPuntState::GetInstance())
                            : static_cast<AIBaseState*>(AIDPuntState::GetInstance());
            else
                s = control ? static_cast<AIBaseState*>(AIOKickState::GetInstance())
                            : static_cast<AIBaseState*>(AIDKickState::GetInstance());
            switchAIFirst(p, s);
        }
        break;
    case 7:
    case 9:
        // Kinds 7 and 9 are the victims of a hit: 7 for a sacked passer, 9 for the others. The
        // partner must be released, because TryToHit refuses anyone who still has one.
        p.m_pContactPartner = nullptr;
        if (!p.IsBallCarrier()) {
            switchAIFirst(p, AIGetUpState::GetInstance());
        } else if (ball && ball->m_bBallDead) {
            // Only here is the carrier marked as down, once his fall has played out. From then on
            // TryToHit refuses every further hit.
            ball->m_bCarrierDown = true;
            switchAIFirst(p, AIGetUpState::GetInstance());
        } else if (kind == 7) {
            p.SwitchState(AIOPassState::GetInstance());
            p.SwitchAIState(AIOPassState::GetInstance());
        } else {
            // The carrier was hit but the ball is still live, as after a spoon hit that failed to
            // bring him down, so he runs on.
            p.GoForTouchdown();
        }
        break;
    case 8:
        switchAIFirst(p, AIGetUpState::GetInstance());
        break;
    case 10:
        // Kind 10 is the hitter of a tackle or spoon hit. He is freed for new contacts and starts
        // again with a fresh command stack.
        p.m_pContactPartner = nullptr;
        p.InitCmdStack();
        break;
    default:
        break;
    }
    // The flag is read after the state switches above, so it has whatever value they left in it.
    if (!bPersistent)
        Clear();
}

void Player::Action::Clear()
{
    // Returns the action to idle: no kind, no partner, and the player can collide and be steered
    // again. The model gets the player's own speed back in place of the action's motion.
    kind = -1;
    pPartner = nullptr;
    bCollidable = true;
    bPersistent = true;
    bSteerable = true;
    if (pOwner && pOwner->m_pModel)
        pOwner->m_pModel->SetMotion(pOwner->m_vSpeed);
}

// ---------------------------------------------------------------------------
// Contacts

int32_t Player::CollisionType(const Player* other, const MatchClock& clock) const
{
    // Returns 0 for no contact, 1 for contact with the other player's body and 2 for contact with
    // the block fight he is in.
    const int32_t state = m_pGameplay->m_playState;
    if (state == GameplayManager::PLAY_SCRIMMAGE_SETUP)
        return 0;
    // Before the snap, contact counts only if both players have the flag set.
    if (state == GameplayManager::PLAY_WAIT_SNAP && !(m_bPreSnapCollide && other->m_bPreSnapCollide))
        return 0;
    if (!m_action.bCollidable || !other->m_action.bCollidable || NeedToGetUp() || other->NeedToGetUp())
        return 0;
    // Tests where this player will be after two scaled time steps, against the other's present
    // position, so contact is reported shortly before the bodies meet.
    const vector3df q = m_vPosition + GetMotionVector() * (2.0f * static_cast<float>(clock.dtScaled));
    // A fighting player is represented by his fight point, with a radius of two bounding circles
    // plus the block distance. His own position isn't tested, so outside that radius the result is
    // 0.
    if (const BlockFightSystem* fight = other->GetFightSystem()) {
        const float r = QBXConstants::PLAYER_BOUNDING_CIRCLE_R + QBXConstants::PLAYER_BOUNDING_CIRCLE_R +
                        QBXConstants::PLAYER_DISTANCE_IN_BLOCK;
        return q.getDistanceFromSQ(fight->m_vFightPoint) < r * r ? 2 : 0;
    }
    return q.getDistanceFromSQ(other->m_vPosition) <= QBXConstants::PLAYER_BOUNDING_CIRCLE_R_SQ ? 1 : 0;
}

void Player::FaceAndStop(const Player* target)
{
    // The speed briefly holds the whole vector to the target, whose length is a distance and not a
    // pace. ForceStopMoving must therefore follow at once.
    m_vSpeed = target->m_vPosition - m_vPosition;
    ForceStopMoving();
}

void Player::PlaceFrom(const Player* other, float distance)
{
    // Moves only this player, along the line that already joins the two. With the other at 0 and
    // this one at 30 on an axis, a distance of 50 puts him at 50. If both stand on the same spot
    // there is no direction, and he stays there.
    vector3df d = m_vPosition - other->m_vPosition;
    if (d.getLengthSQ() > 0)
        d.setLength(distance);
    m_vPosition = other->m_vPosition + d;
}

bool Player::StartHitAnimation(int32_t anim, int32_t kind, Player* partner, AIBaseState* state)
{
    // The state and the partner are set before the animation is requested, so they stay changed
    // even if the model refuses it and the result is false.
    switchAIFirst(*this, state);
    m_pContactPartner = partner;
    return StartBasicAction(anim, true, 2, kind, true);
}

bool Player::TryToHit(Player* v, const MatchClock& clock)
{
    Ball* ball = AIBaseState::s_pBall;
    // Either player being blocked, in another contact, catching or still on the ground rules out
    // the hit. The countdown is checked on the victim only, the hit lock on the hitter only.
    if (!v || m_pGameplay->m_playState != GameplayManager::PLAY_LIVE || (ball && ball->m_bCarrierDown) ||
        IsBallCarrier() || IsBlocked() || v->IsBlocked() || m_pContactPartner || v->m_pContactPartner ||
        IsInCatchingMode() || v->IsInCatchingMode() || NeedToGetUp() || v->NeedToGetUp() || v->m_nStateCountdownA > 0 ||
        m_bHitLocked)
        return false;

    // Team-mates never hit each other. The contact instead gives the other player v a new task:
    // stopping the carrier on defence, or protecting him on offence unless v is the carrier
    // himself.
    if (v->m_pTeam == m_pTeam) {
        if (!IsTeamWithBallControl(m_pTeam))
            switchAIFirst(*v, AIDStopBallCarrierState::GetInstance());
        else if (!v->IsBallCarrier())
            switchAIFirst(*v, AIOProtectBallCarrierState::GetInstance());
        return false;
    }
    const bool holds = v->IsBallCarrier();
    if (holds &&
        ((ball && ball->m_bBallDead) || v->m_nAssignment == ASSIGN_PUNTER || v->m_nAssignment == ASSIGN_KICKER))
        return false;
    const float d2 = m_vPosition.getDistanceFromSQ(v->m_vPosition);
    if (d2 > QBXConstants::INTERACTION_RANGE_SQ)
        return false;

    if (holds && v->m_nAssignment == ASSIGN_PASSER && d2 <= QBXConstants::QB_SACK_RANGE_SQ) {
        if (IsSomeoneBetweenUs(v, clock))
            return false;
        FaceAndStop(v);
        // The sector must be read before the victim is stopped, since it depends on his motion.
        // Moving the hitter afterwards keeps him on the same line, so the sector still holds.
        const int32_t s = hitSector(v->GetMotionVector(), v->m_vPosition - m_vPosition);
        const int32_t variant = GameRand() % 2;
        PlaceFrom(v, QBXConstants::QB_SACK_RANGE);
        // The ball must be dead by the time the victim's animation ends: his kind 7 callback then
        // sends him to get up, whereas a live ball would send him back to passing.
        makeBallDead(ball);
        StartHitAnimation(DefenceSackQBAnims[variant], 8, v, AIDHitState::GetInstance());
        v->ForceStopMoving();
        v->StartHitAnimation(OffenceSackQBAnims[variant][s], 7, this, AIOGetHitState::GetInstance());
        // A passer brought down beyond his line ran (the play's end reads it
        // as a gain, not as a sack): no sack is counted for it.
        const Team* own = v->GetMyTeam();
        const float direction = own ? own->GetDirection() : 1.0f;
        // Zero still counts as a sack, so a passer brought down exactly on the line is included.
        if (GameplayManager::YardsBetween(m_pGameplay->m_scrimmageLine.Z, GameplayManager::YardSpot(v->m_vPosition.Z),
                                          direction) <= 0)
            DefenceStats_IncSack();
        return true;
    }

    if (holds) {
        if (IsSomeoneBetweenUs(v, clock))
            return false;
        const vector3df mh = GetMotionVector();
        const vector3df mv = v->GetMotionVector();
        const float dot = mh.dotProduct(mv);
        const float l2 = mh.getLengthSQ() * mv.getLengthSQ();
        // The squared cosine of the angle between the two motions, which avoids a square root.
        // Squaring loses the sign, so dot > 0 is tested separately. If either player stands still
        // the value is 0 and the spoon hit is ruled out.
        const float c2 = l2 > 0 ? dot * dot / l2 : 0.0f;
        if (mh.getLengthSQ() >= QBXConstants::SPOON_HIT_MIN_SPEED_SQ &&
            mv.getLengthSQ() >= QBXConstants::SPOON_HIT_MIN_SPEED_SQ && dot > 0 && IsReallyBehind(v) && c2 > 0.25f) {
            // The limits are the squared cosines of 15, 30 and 45 degrees, and the test above
            // already cuts off at 60. A value of 0.6, about 39 degrees, gives i = 2 and an offset
            // of 50.
            const int i = c2 >= 0.9330127f ? 0 : (c2 >= 0.75f ? 1 : (c2 >= 0.5f ? 2 : 3));
            const double yaw = static_cast<double>(yawOf(v->m_vSpeed)) * 3.14159265358979323846 / 180.0;
            const vector3df q =
                v->m_vPosition +
                vector3df(static_cast<float>(std::sin(yaw)), 0, static_cast<float>(std::cos(yaw))) * DistOffset[i];
            // Measured from a point ahead of the carrier, further ahead the more the paths
            // diverge. Outside the window nothing has been changed yet, and the ordinary tackle
            // below is still tried.
            const float q2 = q.getDistanceFromSQ(m_vPosition);
            if (q2 >= QBXConstants::SPOON_HIT_MIN_DIST_SQ && q2 <= QBXConstants::SPOON_HIT_MAX_DIST_SQ) {
                const int r1 = GameRand();
                const int r2 = GameRand();
                const int lng = (r2 % 2 == 0) ? 1 : 0;
                // 0 to 65 are 66 of the 100 remainders. Otherwise the ball stays live and no
                // tackle is counted, though both players still play the hit.
                const int tackled = (r1 % 100 <= 65) ? 1 : 0;
                if (tackled) {
                    makeBallDead(ball);
                    DefenceStats_IncTackle();
                }
                PlaceFrom(v, lng ? QBXConstants::SPOON_HIT_MAX_DIST : QBXConstants::SPOON_HIT_MIN_DIST);
                ForceStopMoving();
                StartHitAnimation(SpoonTackleDefAnims[tackled + 2 * lng], 10, v, AIDHitState::GetInstance());
                v->ForceStopMoving();
                v->StartHitAnimation(SpoonTackleOffAnims[tackled + 2 * lng], 9, this, AIOGetHitState::GetInstance());
                return true;
            }
        }
    }

    // The line between the players is checked again because a victim without the ball has skipped
    // both earlier checks.
    if (!(d2 < QBXConstants::TACKLE_RANGE_SQ) || IsSomeoneBetweenUs(v, clock))
        return false;
    FaceAndStop(v);
    const int32_t s = hitSector(v->m_vSpeed, v->m_vPosition - m_vPosition);
    const int r = GameRand();
    int32_t hitter, hit;
    // The carrier tables cover sectors 2 to 6 only, so 0, 1 and 7 must take the default pair or s
    // - 2 would fall outside the five columns. One draw in fifteen uses the default pair for any
    // sector.
    if (r % 15 == 0 || !holds || s == 0 || s == 1 || s == 7) {
        hitter = DefaultHitterAnim;
        hit = DefaultHitAnims[s];
    } else {
        const int variant = GameRand() % 4;
        hitter = CarrierHitterAnims[variant][s - 2];
        hit = CarrierHitAnims[variant][s - 2];
    }
    PlaceFrom(v, QBXConstants::TACKLE_RANGE);
    StartHitAnimation(hitter, 10, v, AIDHitState::GetInstance());
    v->ForceStopMoving();
    v->StartHitAnimation(hit, 9, this, AIOGetHitState::GetInstance());
    if (holds) {
        makeBallDead(ball);
        DefenceStats_IncTackle();
    }
    return true;
}

void Player::GetBlockBy(Player* blocker, const MatchClock& clock)
{
    if (!blocker || m_pGameplay->m_playState != GameplayManager::PLAY_LIVE)
        return;
    // A carrier isn't locked in a block: the blocker tries to bring him down instead.
    if (IsBallCarrier()) {
        blocker->TryToHit(this, clock);
        return;
    }
    // The carrier runs with the ball: locked in a duel nobody could bring
    // him down, and the play would never end.
    if (blocker->IsBallCarrier())
        return;
    float g = m_vRotation.Y - blocker->m_vRotation.Y;
    while (g < 0)
        g += 360.0f;
    // Refuses the fight when both face nearly the same way, within 60 degrees on either side.
    // Rotations of 350 and 10 give 340, which is 20 short of a full turn, so there is no fight;
    // 180 is face to face and passes.
    if (g < 60.0f || std::abs(vdr::core::sat_cast<int32_t>(g - 360.0f)) < 60)
        return;
    if (IsInTackleMode() || blocker->IsInTackleMode() || m_bHitLocked || m_pContactPartner ||
        blocker->m_pTeam == m_pTeam)
        return;
    int32_t index = -1;
    for (int32_t i = 0; i < AIBaseState::ACTIVE_FIGHT_COUNT && index < 0; ++i)
        if (!AIBaseState::s_activeFight[i].IsInUse())
            index = i;
    if (index < 0) {
        // Every record is taken: the fight is refused.
        Logs::debug("[Player] no free block-fight record");
        return;
    }
    // The record and both indices are set before the states change, so GetFightSystem already
    // finds the fight for either player when his new state is entered.
    AIBaseState::s_activeFight[index].Init(blocker, this);
    m_nFightIndex = index;
    blocker->m_nFightIndex = index;
    switchAIFirst(*blocker, AIOBlockFightState::GetInstance());
    switchAIFirst(*this, AIDBlockFightState::GetInstance());
    const Player* active = m_pGameplay->m_pActivePlayer;
    if (active && (active == this || active == blocker))
        Tackle::GetInstance()->StartScrimmage();
}

// ---------------------------------------------------------------------------
// Quick-time-event checks

bool Player::IsValidProspect(Player* c, const vector3df& point, const MatchClock& clock)
{
    const int32_t phase = Tackle::GetInstance()->GetPhase();
    if (!c || c == this || c->m_pTeam == m_pTeam || m_pContactPartner || c->m_pContactPartner || IsBlocked() ||
        c->m_nRole == ROLE_QB || phase == Tackle::PHASE_TACKLE || phase == Tackle::PHASE_CATCHING)
        return false;
    // A positive product means that both run broadly the same way. Crossing at a right angle or
    // standing still gives 0 and is allowed.
    if (GetMotionVector().dotProduct(c->GetMotionVector()) > 0 || IsReallyBehind(c))
        return false;
    if (IsSomeoneBeforeDestination(this, point, clock) || c->IsSomeoneBeforeDestination(c, point, clock))
        return false;
    return c->m_nAssignment != ASSIGN_PASSER && c->m_nAssignment != ASSIGN_PUNTER && c->m_nAssignment != ASSIGN_KICKER;
}

bool Player::CanSwitchToTackleQTE(Player* c, vector3df point, bool usePoint, const MatchClock& clock)
{
    if (!c)
        return false;
    // The meeting point is worked out only after the null check, and it replaces the caller's
    // point, which was passed by value.
    if (!usePoint)
        point = GetMeetPoint(c, clock);
    if (m_pGameplay->m_playState != GameplayManager::PLAY_LIVE || !IsValidProspect(c, point, clock))
        return false;
    if (c->GetMotionVector().getLengthSQ() < 2.0f * QBXConstants::PLAYER_SPEED_MULTIPLIER_SQ ||
        IsSomeoneBetweenUs(c, clock))
        return false;
    const float sum = m_vPosition.getDistanceFromSQ(point) + c->m_vPosition.getDistanceFromSQ(point);
    // The limits apply to the sum of the two squared distances, not to either one. With both 250
    // away the sum is 125000 and passes; with both 200 away it is 80000, which is too close.
    return sum > 90000.0f && sum < 160000.0f;
}

bool Player::CanSwitchToDirectionQTE(const Player* ignored, const MatchClock& clock)
{
    if (m_pContactPartner || IsBlocked() || !m_pTeam || !m_pTeam->IsPlayerTeam())
        return false;
    const Tackle* t = Tackle::GetInstance();
    for (Player* o : GetProximityPlayerList(clock)) {
        if (o == ignored || o->m_nFightIndex >= 0)
            continue;
        const bool inTackle = t->GetPhase() != Tackle::PHASE_NONE &&
                              ((t->m_pOffPlayer == o && o->m_pAIState == AIOTackleModeState::GetInstance()) ||
                               (t->m_pDefPlayer == o && o->m_pAIState == AIDTackleModeState::GetInstance()));
        if (inTackle)
            continue;
        // The first player this far out who wasn't skipped settles the answer as true, and those
        // after him in the list aren't looked at. The order of the list therefore matters.
        if (m_vPosition.getDistanceFromSQ(o->m_vPosition) >= QBXConstants::DIRECTION_MODE_DISTANCE_2X_SQ)
            return true;
        // Someone whose meeting point with this player lies close to himself can get there soon,
        // which rules the event out. An empty list leaves it allowed.
        if (o->GetMeetPoint(this, clock).getDistanceFromSQ(o->m_vPosition) <= QBXConstants::DIRECTION_MODE_DISTANCE_SQ)
            return false;
    }
    return true;
}

bool Player::CanJuke() const
{
    const Ball* ball = AIBaseState::s_pBall;
    if (m_pGameplay->m_playState != GameplayManager::PLAY_LIVE || !ball)
        return false;
    const Player* active = m_pGameplay->GetRealActivePlayer();
    const Player* holder = ball->GetHolder();
    // The null check matters: without it, no active player and no holder would compare as equal,
    // and the holder is used just below.
    if (!active || active != holder || ball->GetState() != Ball::STATE_CARRIED)
        return false;
    return holder->m_pAIState == AIORunToGoalState::GetInstance() && holder->m_action.kind == -1 &&
           Tackle::GetInstance()->GetPhase() == Tackle::PHASE_NONE && !IsInCatchingState();
}

void Player::InitTackleAction(Player* carrier, const vector3df& point, const MatchClock& clock)
{
    // Ending the running phase comes first, so it stays ended even if there is no carrier or
    // StartTackle then refuses.
    Tackle* t = Tackle::GetInstance();
    // A tackle interrupts an icon phase; a catch or another contact blocks it.
    if (!t->EndInterruptiblePhase())
        return;
    if (!carrier || !t->StartTackle(this, carrier, point, clock))
        return;
    InitCmdStack();
    carrier->InitCmdStack();
    // Drops whatever the carrier was doing; with kind -1, a late animation callback has no effect
    // on him.
    carrier->m_action.Clear();

    const float slowedMs = static_cast<float>(Tackle::SlowedChoiceLimit());
    // Makes the speed cover the remaining distance within the slowed choice time. If 200 units
    // remained and the limit were 2000 ms, w would be 0.5 and the speed 100 units per second.
    const float w = 1000.0f / slowedMs;
    for (Player* x : {this, carrier}) {
        vector3df away = x->m_vPosition - point;
        const float dist = away.getLength();
        // A player standing exactly on the point has no direction: away stays zero, which avoids a
        // division by zero, and his steer point is the point itself.
        if (dist > 0)
            away /= dist;
        x->m_vSteerPoint = point + away * QBXConstants::TACKLE_MODE_ANIM_DISTANCE;
        // The lower bound keeps a player who is already within the animation distance from getting
        // a zero or backward speed, so the angle taken from it below still faces the point.
        const float speed = std::max((dist - QBXConstants::TACKLE_MODE_ANIM_DISTANCE) * w, 0.0001f);
        x->m_vSpeed = -away * speed;
        x->m_vAcceleration = vector3df();
        if (x->m_pModel) {
            vector3df angles = x->m_vSpeed.getHorizontalAngle();
            if (x->m_nOrientMode == 3) {
                angles.X += 180.0f;
                angles.Z += 180.0f;
            }
            x->m_pModel->SetNodeRotation(angles);
        }
    }
    // The states change last, once the tackle has started and the speeds are set. IsInTackleMode
    // needs both the running phase and these states.
    switchAIFirst(*this, AIDTackleModeState::GetInstance());
    switchAIFirst(*carrier, AIOTackleModeState::GetInstance());
    EvAI::Raise(EvAI::TACKLE_ACTION, carrier);
}
