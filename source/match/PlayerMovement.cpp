// Run-to orders, speed limits, heading and locomotion animations of a player.
#include "Player.h"

#include <cmath>

#include "ai/AIBaseState.h"
#include "Ball.h"
#include "GameRand.h"
#include "GameplayManager.h"
#include "IPlayerModel.h"
#include "app/QBXConstants.h"
#include "data/Structs.h"
#include "Team.h"
#include "vdrTypes.h"
#include "vector2d.h"

using vdr::core::vector3df;

namespace
{
// Squared like the speeds it is compared with: it stands for a speed of 0.0001, below which
// ApplyRunTo treats the player as standing.
constexpr float MOVING_SQ = 1e-8f;

//! The clockwise angle of a 2D vector in degrees, in [0, 360).
float clockwiseAngle(float x, float y)
{
    return static_cast<float>(vdr::core::vector2d<float>(x, y).getAngle());
}

//! Sector groups of a movement sector: 0 forward, 1 side, 2 back.
int sectorGroup(int32_t sector)
{
    // Sectors come from GetMovementDirection. Sector 7 and a sector of -1 fall into the default
    // group with 0, so they cost no speed in GetCurrentMaxSpeed.
    switch (sector) {
    case 1:
    case 2:
    case 5:
    case 6:
        return 1;
    case 3:
    case 4:
        return 2;
    default:
        return 0;
    }
}
} // namespace

// The speed mode picks how much the roster speed counts and then multiplies the result. With M the
// multiplier and a roster speed of 80, mode 3 gives 0.75M + 0.25M * 0.8 = 0.95M, times 3 = 2.85M;
// mode 4 without slowdown gives 0.8M * 4 = 3.2M. Mode -1 would give a negative speed, so
// ApplyRunTo and SetPlayerSpeed both return before they ask for it.
float Player::GetCurrentMaxSpeed() const
{
    const int32_t mode = m_nSpeedMode;
    if (mode == 0)
        return 0.0f;
    const float M = QBXConstants::PLAYER_SPEED_MULTIPLIER;
    // A player without roster data counts as speed 0: modes 4 and 5 then yield no speed at all,
    // while modes 1 to 3 keep their fixed share.
    const float s = m_pRoster ? static_cast<float>(m_pRoster->speed) : 0.0f;
    float b;
    switch (mode) {
    case 1:
    case 2:
        b = 0.9f * M + 0.1f * M * s / 100.0f;
        break;
    case 3:
        b = 0.75f * M + 0.25f * M * s / 100.0f;
        break;
    case 4:
    case 5:
        b = M * s / 100.0f * m_fSlowdown;
        break;
    default:
        b = M;
        break;
    }
    if (m_pGameplay->m_playKind == GameplayManager::KIND_TRY && IsBallCarrier())
        b *= 0.9f;
    float v = static_cast<float>(mode) * b;
    // In these two modes the body does not turn with the run, so moving sideways or backwards
    // costs speed. The sector is the one GetMovementDirection stored last; it is not worked out
    // again here.
    if (m_nOrientMode == 4 || m_nOrientMode == 5) {
        const int group = sectorGroup(m_nMoveSector);
        const bool passer = m_nRole == ROLE_QB && (m_nAssignment == ASSIGN_PASSER || m_nAssignment == ASSIGN_HANDOFF);
        if (group == 1)
            v *= passer ? 0.8f : 0.45f;
        else if (group == 2)
            v *= passer ? 0.8f : 0.6f;
    }
    return v;
}

// Only records the order; ApplyRunTo later turns it into acceleration. A refusal also cancels an
// order that was still waiting.
bool Player::AimRunTo(int32_t speedMode, int32_t orientMode, const vector3df* target)
{
    if (!m_action.bSteerable) {
        m_bRunToActive = false;
        return false;
    }
    // Speed modes 0 and 1 need no destination, so a missing target is accepted for them and
    // replaced by the player's own position.
    if (!target && speedMode != 0 && speedMode != 1) {
        m_bRunToActive = false;
        return false;
    }
    const vector3df& t = target ? *target : m_vPosition;
    m_vRunToTarget = vector3df(t.X, 0, t.Z);
    m_nRunToSpeedMode = speedMode;
    m_nRunToOrientMode = orientMode;
    m_bRunToActive = true;
    return true;
}

// Places the order and tells whether the player has arrived, either within the squared tolerance
// or by having just run past the steer point. The order stays active on arrival, so the caller
// decides what comes next.
bool Player::SetRunToSQ(int32_t speedMode, int32_t orientMode, const vector3df* target, float toleranceSq,
                        const MatchClock& clock)
{
    if (!AimRunTo(speedMode, orientMode, target))
        return false;
    const vector3df here(m_vPosition.X, 0, m_vPosition.Z);
    if (here.getDistanceFromSQ(m_vRunToTarget) <= toleranceSq)
        return true;
    if (m_vSpeed.getLengthSQ() <= QBXConstants::IGNORED_SPEED_LIMIT_SQ)
        return false;
    // The steer point is the target ApplyRunTo took last, not the one just set. The product is
    // negative when that point lies behind the motion by less than one step: 5 behind with a step
    // of 8 gives -5 * (-5 + 8) = -15, arrived; 5 ahead gives 5 * (5 + 8) = 65, not arrived.
    const float dt = static_cast<float>(clock.dtScaled);
    const vector3df toSteer = m_vSteerPoint - m_vPosition;
    return toSteer.dotProduct(toSteer + m_vSpeed * dt) < 0;
}

// Passing the player's own position instead of null lets the order through AimRunTo with any speed
// mode, not just 0 and 1.
bool Player::HoldHere(int32_t speedMode, int32_t orientMode)
{
    return AimRunTo(speedMode, orientMode, &m_vPosition);
}

// Consumes the waiting order and turns it into an acceleration, or into a queued turn when a
// human-steered player changes direction sharply.
void Player::ApplyRunTo()
{
    if (!m_bRunToActive)
        return;
    // Cleared before the checks below, so an order that meets a lying, fighting, tackling or
    // turning player is dropped rather than kept for later.
    m_bRunToActive = false;
    if (IsLying() || m_nFightIndex >= 0 || IsInTackleMode() || m_action.kind == 1)
        return;
    int32_t speedMode = m_nRunToSpeedMode;
    const int32_t playState = m_pGameplay->m_playState;
    // Once a play has left the live state, a player not steered by a human who is more than 200
    // outside the field is switched to braking, whatever his order says.
    if (playState != GameplayManager::PLAY_NONE && playState != GameplayManager::PLAY_LIVE && !IsUnderHumanAI()) {
        const float m = 200.0f;
        const bool inField = m_vPosition.X >= QBXConstants::FIELD_X_LOWER_LIMIT - m &&
                             m_vPosition.X <= QBXConstants::FIELD_X_HIGHER_LIMIT + m &&
                             m_vPosition.Z >= QBXConstants::FIELD_Z_LOWER_LIMIT_INCLUDE_GOAL - m &&
                             m_vPosition.Z <= QBXConstants::FIELD_Z_HIGHER_LIMIT_INCLUDE_GOAL + m;
        if (!inField)
            speedMode = 1;
    }
    m_nOrientMode = m_nRunToOrientMode;
    m_nSpeedMode = speedMode;
    const bool moving = m_vSpeed.getLengthSQ() > MOVING_SQ;
    // Mode 1 brakes against the current speed and ignores the target. It returns before the steer
    // point is set, so the arrival tests keep using the previous one.
    if (speedMode == 1) {
        m_vAcceleration = moving ? m_vSpeed * (-1.0f / 150.0f) : vector3df();
        return;
    }
    m_vSteerPoint = m_vRunToTarget;
    vector3df d = m_vRunToTarget - m_vPosition;

    float factor = 1.0f;
    if (IsUnderHumanAI() && !m_bNoTurnControl && m_action.kind == -1 && m_nOrientMode == 0 &&
        playState == GameplayManager::PLAY_LIVE && !IsInTackleMode()) {
        // The difference of two angles can lie anywhere between -360 and 360; this folds it into
        // -180 to 180 so that the short way round counts. Target at 10 and motion at 350: -340 +
        // 540 = 200, minus 180 = 20 degrees.
        const float a = clockwiseAngle(d.X, d.Z) - clockwiseAngle(m_vSpeed.X, m_vSpeed.Z);
        float alpha = std::fmod(a + 540.0f, 360.0f) - 180.0f;
        const int32_t deg = std::abs(vdr::core::sat_cast<int32_t>(alpha));
        // Turns under 30 degrees keep full speed and those under 90 lose a fifth. From 90 to 119
        // the ball carrier plays a turn while others run at half speed; from 120 on everybody
        // turns.
        if (deg >= 30 && deg < 90) {
            factor = 0.8f;
        } else if (deg >= 90 && deg < 120) {
            if (IsBallCarrier()) {
                // Returning here leaves the acceleration of the previous step in place; the turn
                // itself starts when _StartTurn takes the queued animation.
                StartTurn(alpha < 0 ? 2588 : 2589);
                return;
            }
            factor = 0.5f;
        } else if (deg >= 120) {
            const float v2 = m_vSpeed.getLengthSQ();
            int32_t anim;
            if (v2 < QBXConstants::MAX_WALK_SPEED_SQ)
                anim = speedMode == 2 ? 2585 : 2587;
            else if (v2 < QBXConstants::MAX_JOG_SPEED_SQ)
                anim = 2583;
            else
                anim = 2582;
            StartTurn(anim);
            return;
        }
    }
    // Mode -1 takes over orientation and steer point but leaves the acceleration alone.
    if (speedMode == -1)
        return;
    // From here d is no longer a distance but the wanted velocity. A zero vector has no direction
    // to scale, so it is left as it is.
    if (d.getLengthSQ() > 0)
        d.setLength(GetCurrentMaxSpeed() * factor);
    // While moving, the speed across d decays and the speed along d keeps being pushed: at a speed
    // equal to d, 0.006d - 0.003d still leaves 0.003d, the same push as from standing. The cap
    // comes from SetPlayerSpeed, not from this formula.
    m_vAcceleration = moving ? d * 0.006f - m_vSpeed * 0.003f : d * 0.003f;
}

// Settles facing, heading and model rotation first, and only then the speed, so a player held in a
// fight or tackle still turns. The result tells whether ground motion was asked for; mode -1
// answers true without touching the speed, a fight or tackle answers false.
bool Player::SetPlayerSpeed(const vector3df& desired)
{
    const vector3df zero;
    // With neither a wanted nor a current speed the last facing is kept, so a player at rest does
    // not snap to another heading.
    if (desired != zero)
        m_vFacing = desired;
    else if (m_vSpeed != zero)
        m_vFacing = m_vSpeed;
    const float dir = m_pTeam ? m_pTeam->GetDirection() : 1.0f;
    if (IsBallCarrier()) {
        // The carrier's facing relative to his team's direction of play, shared through a static.
        // Facing 90 with direction -1 gives 90 - 180 = -90, wrapped to 270.
        float a = m_vFacing.getHorizontalAngle().Y - (dir < 0 ? 180.0f : 0.0f);
        if (a < 0)
            a += 360.0f;
        s_carrierAngleWithDirection = a;
    }
    float heading;
    if (m_nOrientMode == 4) {
        if (m_nRole == ROLE_H)
            heading = dir > 0 ? 90.0f : 270.0f;
        else
            heading = dir > 0 ? 0.0f : 180.0f;
    } else if (m_nOrientMode == 5) {
        const vector3df spot = GetActionSpot();
        // The quarter turn converts from the 2D angle to the heading used for the model; 270
        // becomes 360 and wraps to 0.
        heading = clockwiseAngle(spot.X - m_vPosition.X, spot.Z - m_vPosition.Z) + 90.0f;
        if (heading >= 360.0f)
            heading -= 360.0f;
    } else {
        heading = m_vFacing.getHorizontalAngle().Y;
    }
    m_fHeading = heading;
    // Modes 1 to 3 hold the model at rotation zero, while m_fHeading still keeps the real heading.
    if (m_nOrientMode >= 1 && m_nOrientMode <= 3) {
        m_vRotation = vector3df(0, 0, 0);
    } else {
        m_vRotation = vector3df(0, heading, 0);
    }
    if (m_pModel)
        m_pModel->SetNodeRotation(m_vRotation);
    if (m_nSpeedMode == -1)
        return true;
    if (m_nFightIndex >= 0 || IsInTackleMode()) {
        ForceStopMoving();
        return false;
    }
    m_vSpeed = desired;
    // Outside a play the limit drops to 68 percent, so a limit of 10 becomes 6.8. Only the length
    // is cut; the direction stays as asked.
    float limit = GetCurrentMaxSpeed();
    if (m_pGameplay->m_playState == GameplayManager::PLAY_NONE)
        limit *= 0.68f;
    if (m_vSpeed.getLengthSQ() > limit * limit)
        m_vSpeed.setLength(limit);
    return desired.X != 0 || desired.Z != 0;
}

// Both angles lie in [0, 360), so one added turn is enough to make the difference positive. The
// sectors are 45 degrees wide, centred on multiples of 45 and numbered against the angle: 90 gives
// 6, 270 gives 2. The result is also stored, because GetCurrentMaxSpeed reads it for its sideways
// and backwards cuts.
int32_t Player::GetMovementDirection(float refX, float refZ)
{
    float h = clockwiseAngle(m_vSpeed.X, m_vSpeed.Z) - clockwiseAngle(refX, refZ);
    if (h < 0)
        h += 360.0f;
    int32_t sector;
    if (h < 22.5f || h >= 337.5f)
        sector = 0;
    else if (h < 67.5f)
        sector = 7;
    else if (h < 112.5f)
        sector = 6;
    else if (h < 157.5f)
        sector = 5;
    else if (h < 202.5f)
        sector = 4;
    else if (h < 247.5f)
        sector = 3;
    else if (h < 292.5f)
        sector = 2;
    else
        sector = 1;
    m_nMoveSector = sector;
    return sector;
}

// Picks the looping animation from the squared speed. It is requested at priority 1, below the 2
// that _StartTurn uses.
void Player::SetDisplacementAnim(float speedSq, int32_t idleAnim)
{
    if (!m_pModel || IsLying())
        return;
    auto play = [this](int32_t anim) { m_pModel->SetAnim(AnimRequest(anim).Priority(1).Loop(true).BlendMs(100)); };
    if (m_pGameplay->m_playState == GameplayManager::PLAY_NONE) {
        play(speedSq < QBXConstants::MAX_IDLE_SPEED_SQ ? idleAnim : 2320);
        return;
    }
    const bool carrier = IsBallCarrier();
    if (m_nOrientMode == 4 || m_nOrientMode == 5) {
        // An idle player returns before the sector is computed, so the stored sector stays that of
        // his last movement.
        if (speedSq < QBXConstants::MAX_IDLE_SPEED_SQ) {
            play(idleAnim);
            return;
        }
        int32_t sector;
        if (m_nOrientMode == 4) {
            sector = GetMovementDirection(0, m_pTeam ? m_pTeam->GetDirection() : 1.0f);
        } else {
            const vector3df spot = GetActionSpot();
            sector = GetMovementDirection(spot.X - m_vPosition.X, spot.Z - m_vPosition.Z);
        }
        if (sector == 0 || sector == 7 || sector == -1)
            play(2320);
        else if (sector == 1 || sector == 2)
            play(2363);
        else if (sector == 5 || sector == 6)
            play(2362);
        else
            play(IsLineMan() ? 2308 : 2307);
        return;
    }
    // The speed bands are tested in rising order, so each branch relies on the ones before it.
    // Above jogging speed a burst wins over the body-up run, and that one lasts until its timer
    // reads -1.
    if (speedSq < QBXConstants::MAX_IDLE_SPEED_SQ)
        play(idleAnim);
    else if (speedSq < QBXConstants::MAX_WALK_SPEED_SQ)
        play(2321);
    else if (speedSq < QBXConstants::MAX_JOG_SPEED_SQ)
        play(2320);
    else if (m_nBurstTimer > 0)
        play(carrier ? 2319 : 2318);
    else if (m_nBodyUpTimer != -1)
        play(carrier ? 2334 : 2323);
    else
        play(carrier ? 2325 : 2324);
}

// Shrinks the speed below the ignored limit instead of zeroing it, so its direction survives for
// SetPlayerSpeed to face along. The loop ends only as long as the constant is below 1.
void Player::ForceStopMoving()
{
    while (m_vSpeed.getLengthSQ() >= QBXConstants::IGNORED_SPEED_LIMIT_SQ)
        m_vSpeed *= QBXConstants::IGNORED_SPEED_LIMIT;
    m_vAcceleration = vector3df();
}

// Leaves a negligible speed along Z with the sign of dirZ, enough to give a facing without real
// movement.
void Player::RestFacing(float dirZ)
{
    m_vSpeed = vector3df(0, 0, dirZ);
    while (m_vSpeed.getLengthSQ() >= QBXConstants::IGNORED_SPEED_LIMIT_SQ)
        m_vSpeed *= QBXConstants::IGNORED_SPEED_LIMIT;
    m_vAcceleration = vector3df();
}

// Queues the animation for _StartTurn; a second call before that replaces the first, and a turn
// already running refuses new ones.
void Player::StartTurn(int32_t anim)
{
    if (m_action.kind != 1)
        m_nPendingTurnAnim = anim;
}

void Player::_StartTurn()
{
    if (m_nPendingTurnAnim == -1)
        return;
    // The action is set only after the model accepts the animation, so a refused request leaves
    // the player steerable as before. The request is forgotten in either case and has to be queued
    // again.
    if (m_action.kind == -1 && m_pModel) {
        m_pModel->ClearPriorityWindow();
        if (m_pModel->SetAnim(AnimRequest(m_nPendingTurnAnim).Priority(2).RootMotion(true).BlendMs(100))) {
            m_action.SetAction(1, false, nullptr, false, true);
            m_pModel->SetMotion(m_vSpeed);
            m_pModel->SetActionFlag(true);
        }
    }
    m_nPendingTurnAnim = -1;
}

// Compares squared ground distance; height is ignored and the edge counts as inside.
bool Player::IsInZone(const vector3df& centre, float radiusSq) const
{
    const float dx = m_vPosition.X - centre.X;
    const float dz = m_vPosition.Z - centre.Z;
    return dx * dx + dz * dz <= radiusSq;
}

// Judged by the height of the model's front point. A player without a model never counts as lying.
bool Player::IsLying() const
{
    return m_pModel && m_pModel->GetDummyPosition(IPlayerModel::DUMMY_FRONT).Y < 30.0f;
}

void Player::UpdateSlowdownTimer(const MatchClock& clock)
{
    if (m_nSlowdownLeft <= 0) {
        m_fSlowdown = 1.0f;
        return;
    }
    m_nSlowdownLeft -= clock.dtScaled;
    if (m_nSlowdownLeft < 0)
        m_nSlowdownLeft = 0;
    // The slowdown holds at its minimum first and then rises evenly to 1. With duration 1000, hold
    // 400 and minimum 0.5 the ramp is 600: with 700 left the factor is 0.5, with 300 left 0.5 +
    // 0.5 * 0.5 = 0.75, with 0 left 1. If the hold fills the whole duration, the minimum applies
    // until the time is used up.
    const int32_t ramp = m_nSlowdownDuration - m_nSlowdownHold;
    if (m_nSlowdownLeft >= ramp || ramp <= 0) {
        m_fSlowdown = m_fSlowdownMin;
        return;
    }
    m_fSlowdown = m_fSlowdownMin +
                  (1.0f - static_cast<float>(m_nSlowdownLeft) / static_cast<float>(ramp)) * (1.0f - m_fSlowdownMin);
}

void Player::UpdateBurstTimer(const MatchClock& clock)
{
    if (m_nBurstTimer > 0)
        m_nBurstTimer -= clock.dtScaled;
}

// Counts down only while one of the two body-up animations plays and is set back to 100 while
// another one does. The value -1 means off, and nothing here turns it on again.
void Player::UpdateBodyUpTimer(const MatchClock& clock)
{
    if (m_nBodyUpTimer == -1)
        return;
    if (IsBallCarrier() && m_pGameplay->m_playState == GameplayManager::PLAY_LIVE && m_pModel) {
        const int32_t anim = m_pModel->GetCurrentAnim();
        if (anim == 2334 || anim == 2323) {
            m_nBodyUpTimer -= clock.dtScaled;
            if (m_nBodyUpTimer < 0)
                m_nBodyUpTimer = -1;
        } else {
            m_nBodyUpTimer = 100;
        }
    } else {
        m_nBodyUpTimer = -1;
    }
}

// Runs towards the target in speed mode 4 and swaps the order for braking once there, with the
// same two arrival tests as SetRunToSQ.
void Player::StayNear(const vector3df& target, int32_t orientMode, float arrivalSq, const MatchClock& clock)
{
    if (!m_action.bSteerable) {
        m_bRunToActive = false;
        return;
    }
    m_vRunToTarget = vector3df(target.X, 0, target.Z);
    m_nRunToSpeedMode = 4;
    m_nRunToOrientMode = orientMode;
    m_bRunToActive = true;
    const vector3df here(m_vPosition.X, 0, m_vPosition.Z);
    bool arrived = here.getDistanceFromSQ(m_vRunToTarget) <= arrivalSq;
    if (!arrived && m_vSpeed.getLengthSQ() > QBXConstants::IGNORED_SPEED_LIMIT_SQ) {
        const float dt = static_cast<float>(clock.dtScaled);
        const vector3df toSteer = m_vSteerPoint - m_vPosition;
        arrived = toSteer.dotProduct(toSteer + m_vSpeed * dt) < 0;
    }
    if (arrived)
        SetRunToSQ(1, orientMode, &m_vRunToTarget, arrivalSq, clock);
}

void Player::Watch(const Player* other, const MatchClock& clock)
{
    const float dir = m_pTeam ? m_pTeam->GetDirection() : 1.0f;
    // Aims 200 short of the other player, seen along this team's direction of play, and counts as
    // there within 50, since 2500 is squared.
    const vector3df target(other->m_vPosition.X, 0, other->m_vPosition.Z - 200.0f * dir);
    StayNear(target, 5, 2500.0f, clock);
}

void Player::Follow(const Player* other, const MatchClock& clock)
{
    StayNear(other->m_vPosition, 0, 40000.0f, clock);
}

void Player::SetNodeRotation(const vector3df& direction)
{
    if (m_pModel)
        m_pModel->SetNodeRotation(direction.getHorizontalAngle());
}

void Player::GetNodeDirection(vector3df& out) const
{
    if (!m_pModel) {
        out = vector3df();
        return;
    }
    out = m_pModel->GetDummyPosition(IPlayerModel::DUMMY_FRONT) - m_pModel->GetDummyPosition(IPlayerModel::DUMMY_BACK);
}

// Gives the get-up animation and writes the ground direction for it to dir. When the player has no
// model or is not lying it returns -1 and just flattens what dir already held.
int32_t Player::GetGetUpAnim(vector3df& dir) const
{
    if (!m_pModel || !IsLying()) {
        dir.Y = 0;
        return -1;
    }
    const vector3df f = m_pModel->GetDummyPosition(IPlayerModel::DUMMY_FRONT);
    const vector3df b = m_pModel->GetDummyPosition(IPlayerModel::DUMMY_BACK);
    const vector3df d = m_pModel->GetDummyPosition(IPlayerModel::DUMMY_ROOT);
    dir = (d - b) + (d - f);
    // The body's direction is reversed when the back point is more than 10 above the front point:
    // a difference of 12 gives 48, over 40.
    if (4.0f * (b.Y - f.Y) > 40.0f)
        dir = -dir;
    dir.Y = 0;
    return 2601;
}

void Player::FriendlyPush(Player* other, const vector3df& dir, const MatchClock& clock)
{
    // Half of the pushes follow the relative speed, the others the given direction. The added 0.2
    // lets a standing player push too.
    const int r = GameRand() % 100;
    vector3df push = r <= 49 ? m_vSpeed - other->m_vSpeed : dir;
    const float length = static_cast<float>(clock.dtScaled) * (m_vSpeed.getLength() + 0.2f);
    if (push.getLengthSQ() == 0)
        return;
    push.normalize();
    other->m_vPosition += push * length;
}

// Moves only points outside the field, to margin inside the border they crossed. A point already
// inside stays put, even when it is closer to the border than margin.
void Player::MoveTargetInField(vector3df& p, float margin) const
{
    if (p.X < QBXConstants::FIELD_X_LOWER_LIMIT)
        p.X = QBXConstants::FIELD_X_LOWER_LIMIT + margin;
    if (p.X > QBXConstants::FIELD_X_HIGHER_LIMIT)
        p.X = QBXConstants::FIELD_X_HIGHER_LIMIT - margin;
    if (p.Z < QBXConstants::FIELD_Z_LOWER_LIMIT_INCLUDE_GOAL)
        p.Z = QBXConstants::FIELD_Z_LOWER_LIMIT_INCLUDE_GOAL + margin;
    if (p.Z > QBXConstants::FIELD_Z_HIGHER_LIMIT_INCLUDE_GOAL)
        p.Z = QBXConstants::FIELD_Z_HIGHER_LIMIT_INCLUDE_GOAL - margin;
}

vector3df Player::ComputeWaypoint(const vector3df& point, bool flag)
{
    m_holeFinding.SetLinePosition(point);
    m_holeFinding.Update();
    return m_holeFinding.ComputeWaypoint(flag);
}
