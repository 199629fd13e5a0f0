/*
 * Moves the ball through one frame, and works out beforehand how long a launch will fly and where
 * it comes down. A launch estimate counts the arc in one-millisecond steps and leaves flight time,
 * reach time and two ground spots in the ball, which the catch-spot query then reads. The frame
 * step pins a held ball to its holder's hand; otherwise it integrates gravity and velocity,
 * settles kicks that leave the field, then handles ground contact, which stops or bounces the
 * ball. State changes come before the bounce, because the bounce reads the state. A separate pass
 * pairs escorts with opponents near the carrier.
 */
#include <cmath>

#include "ai/AIStateSkeletons.h"
#include "Ball.h"
#include "GameRand.h"
#include "GameplayManager.h"
#include "IMatchPresentation.h"
#include "IMatchSound.h"
#include "IPlayerModel.h"
#include "Player.h"
#include "PlayerPool.h"
#include "app/QBXConstants.h"
#include "Tackle.h"
#include "Team.h"
#include "matrix4.h"
#include "vdrTypes.h"
#include "Audio/SoundIds.h"

using vdr::core::vector3df;

namespace
{
constexpr float RAD_TO_DEG = 57.29577951308232f;
// Kept squared, so it compares directly with getDistanceFromSQ and needs no root.
constexpr float ESCORT_RANGE_SQ = 1828.8f * 1828.8f;
constexpr float PUNT_TWENTY_Z = 2743.2f;
constexpr int32_t MIN_PASS_TIME = 50;
constexpr int32_t MAX_PASS_TIME = 1200;
constexpr float PASS_SPEED = 1.1f;

GameplayManager* gm()
{
    return GameplayManager::GetInstance();
}

// Flight time in ms from a distance in cm at 1.1 cm/ms, held within 50 to 1200. For example, 660
// cm gives about 600 ms, while 20 cm still gives 50 and 2000 cm gives 1200.
int32_t clampPassTime(float distance)
{
    int32_t t = vdr::core::sat_cast<int32_t>(distance / PASS_SPEED);
    return t < MIN_PASS_TIME ? MIN_PASS_TIME : (t > MAX_PASS_TIME ? MAX_PASS_TIME : t);
}

bool isFieldGoalKick(const GameplayManager* g)
{
    return g->m_kickingKind == GameplayManager::KICKING_FIELD_GOAL;
}

// A try counts here whatever the kicking kind is.
bool isTryOrFieldGoal(const GameplayManager* g)
{
    return g->m_playKind == GameplayManager::KIND_TRY || isFieldGoalKick(g);
}

// Corrects by a single turn, so the input must lie within one turn of the range: -90 becomes 270
// and 360 becomes 0.
float wrapDegrees(float a)
{
    if (a < 0)
        a += 360.0f;
    else if (a >= 360.0f)
        a -= 360.0f;
    return a;
}

//! The Euler angles (degrees) of a rotation about x by the spin, then by
//! (pitch, yaw, 0), in the engine's x-then-y-then-z convention.
vector3df spiralRotation(float spinDeg, float pitchDeg, float yawDeg)
{
    vdr::core::matrix4 spin;
    spin.setRotationDegrees(vector3df(spinDeg, 0, 0));
    vdr::core::matrix4 dir;
    dir.setRotationDegrees(vector3df(pitchDeg, yawDeg, 0));
    return (dir * spin).getRotationDegrees();
}
} // namespace

int32_t Ball::ComputePassTime(float squaredDistance)
{
    return clampPassTime(std::sqrt(squaredDistance));
}

// Leads the receiver by his speed over the flight time, which comes from the distance at release,
// not from the led point. The upward speed of half the time times gravity brings the ball back to
// its release height after t ms. A receiver standing 660 cm away gives about 600 ms, so 1.1 cm/ms
// along the ground and 300 times gravity upwards. The offset's Y is ignored.
vector3df Ball::CalculatePassForce(const Player* passer, const Player* receiver, const vector3df& offset)
{
    const int32_t t = clampPassTime(std::sqrt(passer->m_vPosition.getDistanceFromSQ(receiver->m_vPosition)));
    const float ft = static_cast<float>(t);
    const vector3df aim = receiver->m_vPosition + receiver->m_vSpeed * ft + vector3df(offset.X, 0, offset.Z);
    return vector3df((aim.X - passer->m_vPosition.X) / ft, ft * QBXConstants::BALL_GRAVITY / 2.0f,
                     (aim.Z - passer->m_vPosition.Z) / ft);
}

// Time from launch to the apex for a throw that must be dy higher after t ms. It solves dy = v*t -
// g*t*t/2 for v/g; with dy at 0 and t at 600 the apex comes at 300 ms.
float Ball::ComputeRisingTimeDependingOfDeltaHeight(int32_t t, float dy)
{
    // A zero time has no rise: answer the apex of a drop.
    const float ft = t > 0 ? static_cast<float>(t) : 1.0f;
    return dy / QBXConstants::BALL_GRAVITY / ft + ft / 2.0f;
}

void Ball::SimulateBallTrajectory(const vector3df& position, const vector3df& velocity, int32_t& flightTime,
                                  int32_t& reachTime) const
{
    const float g = QBXConstants::BALL_GRAVITY;
    const float ground = QBXConstants::BALL_GROUND_Y;
    flightTime = 0;
    reachTime = 0;
    float v = velocity.Y;
    float y = position.Y;
    // A launch from exactly ground height would fail the loop condition below, so its first
    // millisecond is stepped here. That step counts towards the reach time but not the flight
    // time.
    if (y == ground && v > 0) {
        v -= g;
        y += v;
        ++reachTime;
        if (y <= ground)
            return;
    } else if (y <= ground) {
        return;
    }
    // Bounded: gravity brings any finite launch down; a NaN height ends at once.
    while (y > ground) {
        // Counts the whole rise, then the fall down to reach height, so a ball passing that height
        // on its way up is not yet reachable.
        if (v > 0 || y > QBXConstants::PLAYER_FIRST_ACCESSIBLE_Y)
            ++reachTime;
        v -= g;
        y += v;
        ++flightTime;
    }
}

// Horizontal speed is taken as constant, so each spot is start plus time times speed: from X 100
// at 0.5 cm/ms, an 800 ms flight lands at X 500. Overwrites the flight and reach times of the
// previous launch.
void Ball::EstimateLaunch(const vector3df& start, const vector3df& velocity)
{
    SimulateBallTrajectory(start, velocity, m_nFlightTime, m_nReachTime);
    const float ft = static_cast<float>(m_nFlightTime);
    const float rt = static_cast<float>(m_nReachTime);
    m_vLandingSpot = vector3df(start.X + ft * velocity.X, 0, start.Z + ft * velocity.Z);
    m_vFirstReachableSpot = vector3df(start.X + rt * velocity.X, 0, start.Z + rt * velocity.Z);
}

float Ball::GetHeighIn(int32_t t) const
{
    const float ft = static_cast<float>(t);
    const float drop = static_cast<float>(std::abs(vdr::core::sat_cast<int32_t>(ft * m_vVelocity.Y))) +
                       QBXConstants::BALL_GRAVITY * ft * ft / 2.0f;
    const float h = m_vPosition.Y - drop;
    return h < 0 ? 0 : h;
}

// Slides from the player's landing spot to the ball's first reachable spot as the flight goes on.
// With 300 ms elapsed of a 1200 ms reach time, the answer is a quarter of the way along. The spot
// behind the player's pointer wins over his own copy when the pointer is set.
vector3df Ball::GetFirstAccessibleSpotApprox(const Player* player) const
{
    const vector3df landing = player->m_pLandingSpot ? *player->m_pLandingSpot : player->m_vLandingSpot;
    // With no reach time left to share, the ball is as far as it gets.
    float ratio = m_nReachTime > 0 ? static_cast<float>(m_nElapsedTime) / static_cast<float>(m_nReachTime) : 1.0f;
    if (ratio > 1.0f)
        ratio = 1.0f;
    return vector3df(landing.X + (m_vFirstReachableSpot.X - landing.X) * ratio, 0,
                     landing.Z + (m_vFirstReachableSpot.Z - landing.Z) * ratio);
}

// Heading in degrees of the reversed horizontal velocity: motion towards -Z gives 0, towards +Z
// gives 180. A ball without horizontal speed has no heading, so the last one computed is returned;
// that cache is why the method is not const.
float Ball::GetLastDirectionAngle()
{
    if (m_vVelocity.X == 0 && m_vVelocity.Z == 0)
        return m_fLastHeading;
    float a = std::atan2(-m_vVelocity.X, -m_vVelocity.Z) * RAD_TO_DEG;
    if (a < -90.0f)
        a += 360.0f;
    m_fLastHeading = a;
    return a;
}

void Ball::PlaceNode()
{
    // The null argument stands where the held branch of ApplyBasicPhysic passes the holder.
    IMatchPresentation::Get()->PlaceBall(m_vPosition, m_vRotation, nullptr);
}

void Ball::ApplyBasicPhysic(const MatchClock& clock)
{
    GameplayManager* g = gm();
    const float ground = QBXConstants::BALL_GROUND_Y;

    if (IsHeld()) {
        if (m_pHolder && m_pHolder->m_pModel)
            m_vPosition = m_pHolder->m_pModel->GetDummyPosition(IPlayerModel::DUMMY_HAND);
        IMatchPresentation::Get()->PlaceBall(m_vPosition, m_vRotation, m_pHolder);
        // Once the carrier is reached, the dead-ball spot moves up to the ball when his team
        // reports the ball across it, so ground lost afterwards does not pull it back.
        if (m_bBallDead && m_pHolder && m_pHolder->GetMyTeam() &&
            m_pHolder->GetMyTeam()->IsTargetCrossLine(m_vPosition, vector3df(0, 0, m_fDeadBallSpot)))
            m_fDeadBallSpot = m_vPosition.Z;
        return;
    }

    if (m_state != STATE_SNAP_SET && m_state != -1) {
        const int32_t dt = clock.dtScaled;
        const float fdt = static_cast<float>(dt);
        // Gravity and elapsed time apply above the ground only, so a ball rolling or resting there
        // gains no downward speed.
        if (m_vPosition.Y > ground) {
            m_nElapsedTime += dt;
            const float gravity = m_state == STATE_KICKED ? QBXConstants::KICK_GRAVITY : QBXConstants::BALL_GRAVITY;
            m_vVelocity.Y -= fdt * gravity;
            // Past the net the ball is damped on every call, regardless of the frame's length:
            // after three calls Z speed is down to an eighth. Upward speed is damped too, but a
            // fall is left alone.
            if (static_cast<float>(std::abs(vdr::core::sat_cast<int32_t>(m_vPosition.Z))) >
                QBXConstants::NET_Z_POSITION) {
                if (m_vVelocity.Y > 0)
                    m_vVelocity.Y *= 0.9f;
                m_vVelocity.X *= 0.9f;
                m_vVelocity.Z *= 0.5f;
            }
        }
        m_vPosition += m_vVelocity * fdt;
        m_vRotation += m_vRotationSpeed * fdt;

        if (m_state == STATE_KICKED && !Player::IsCompleteInField(m_vPosition.X, m_vPosition.Z)) {
            const bool fieldGoal =
                (g->m_playKind == GameplayManager::KIND_SCRIMMAGE || g->m_playKind == GameplayManager::KIND_TRY) &&
                g->m_kickingKind == GameplayManager::KICKING_FIELD_GOAL;
            const bool punt =
                g->m_playKind == GameplayManager::KIND_SCRIMMAGE && g->m_kickingKind == GameplayManager::KICKING_PUNT;
            if (punt) {
                // The line moves to where the punt went out before the touchback test below asks
                // about it.
                g->m_scrimmageLine.Z = m_vPosition.Z;
                const Team* offence = g->m_sides[g->m_offence].team;
                const Team* defence = g->m_sides[g->m_defence].team;
                if (offence &&
                    !offence->IsTargetCrossScrimmageLine(vector3df(0, 0, PUNT_TWENTY_Z * offence->GetDirection())))
                    ApplyTouchback(defence);
                SwitchState(STATE_KICK_OUT);
            } else if (fieldGoal) {
                // Judged at the ball's position in the frame it leaves the field. Both results
                // leave STATE_KICKED, so the same kick is not judged again.
                const bool good = m_vPosition.X >= QBXConstants::FIELD_GOAL_X_LOWER_LIMIT &&
                                  m_vPosition.X <= QBXConstants::FIELD_GOAL_X_HIGHER_LIMIT &&
                                  m_vPosition.Y >= QBXConstants::FIELD_GOAL_MIN_Y;
                SwitchState(good ? STATE_FIELD_GOAL_GOOD : STATE_KICK_MISSED);
            }
        }

        // A snapped ball is held just above the ground, which keeps it out of the landing code
        // below: it neither bounces nor changes state.
        if (m_state == STATE_SNAPPED && m_vPosition.Y <= ground) {
            m_vPosition.Y = ground + 1.0f;
            m_vVelocity.Y = 0;
        }

        if (m_vPosition.Y <= ground) {
            bool firstLanding = false;
            if (m_state == STATE_KICKED) {
                if (!isTryOrFieldGoal(g)) {
                    IMatchPresentation::Get()->SetCameraTarget(this);
                    IMatchPresentation::Get()->StartCameraFollow(g->m_userSide != g->m_offence);
                }
                if (isTryOrFieldGoal(g)) {
                    SwitchState(STATE_KICK_MISSED);
                    // A kick that lands in the field gets no such flag and stays STATE_KICKED, so
                    // it bounces with the ordinary factors and without the speed cap.
                    firstLanding = true;
                } else if (!Player::IsInField(m_vPosition.X, m_vPosition.Z, 0)) {
                    m_pTarget = nullptr;
                    SwitchState(STATE_KICK_OUT);
                    firstLanding = true;
                }
            } else if (m_state == STATE_PASS) {
                // A pass reaching the ground stays a pass while its target is in catching mode;
                // otherwise it loses its target and becomes deflected.
                if (!m_pTarget || !m_pTarget->IsInCatchingMode()) {
                    m_pTarget = nullptr;
                    SwitchState(STATE_DEFLECTED);
                }
                firstLanding = true;
            }
            // Read after the switches above, so a kick that has just gone out is excluded and
            // keeps its times.
            const bool kickNotFieldGoal = m_state == STATE_KICKED && !isTryOrFieldGoal(g);
            Land(firstLanding);
            if (kickNotFieldGoal) {
                m_nFlightTime = 0;
                m_nElapsedTime = 0;
                m_nReachTime = 0;
            }
        }

        // After a kick has touched down in the field its flight time is 0, and both spots follow
        // the ball from frame to frame.
        if (m_state == STATE_KICKED && m_nFlightTime == 0) {
            m_vLandingSpot = m_vPosition;
            m_vFirstReachableSpot = m_vPosition;
        }
    }

    // The node: a spiral for a pass, a rest pose for a ball lying still.
    if (m_state == STATE_PASS) {
        // One full turn in 333 ms, so a 37 ms frame adds 40 degrees.
        m_fSpinAngle += static_cast<float>(clock.dtScaled) * 360.0f / 333.0f;
        if (m_fSpinAngle >= 360.0f)
            m_fSpinAngle -= 360.0f;
        const float horizontal = std::sqrt(m_vVelocity.X * m_vVelocity.X + m_vVelocity.Z * m_vVelocity.Z);
        // Level flight gives 0, a climb wraps to just below 360, and a descent gives a positive
        // angle.
        const float pitch = wrapDegrees(std::atan2(horizontal, m_vVelocity.Y) * RAD_TO_DEG - 90.0f);
        const float yaw = wrapDegrees(std::atan2(m_vVelocity.X, m_vVelocity.Z) * RAD_TO_DEG);
        m_vRotation = spiralRotation(m_fSpinAngle, pitch, yaw);
    } else if (m_vVelocity.getLengthSQ() < QBXConstants::MIN_SPEED_TO_STOP_SQ && m_state != STATE_SNAP_SET) {
        m_vRotation = vector3df(0, 0, 3.1415927f);
    }
    PlaceNode();
}

void Ball::Land(bool firstLanding)
{
    const float ground = QBXConstants::BALL_GROUND_Y;
    auto stop = [this, ground]() {
        m_vVelocity = vector3df();
        m_vRotationSpeed = vector3df();
        m_vPosition.Y = ground;
    };
    // Tested before the sound, so a ball already at rest on the ground stays silent on later
    // frames.
    if (m_vVelocity.getLengthSQ() < QBXConstants::MIN_SPEED_TO_STOP_SQ) {
        stop();
        return;
    }
    IMatchSound::Get()->PlayEx(SoundId::BALL_BOUNCE);
    if (m_state == STATE_LOOSE) {
        // A count of 2 allows two bounces and stops the ball at the third contact; a count of 0 or
        // less stops it at the first.
        --m_nLooseBounces;
        if (m_nLooseBounces < 0) {
            stop();
            return;
        }
    }
    const int r0 = GameRand();
    const int chance = GameRand();
    // Nine times in ten the ball bounces off in a random direction; otherwise it keeps its
    // heading.
    if (chance % 100 > 9) {
        const int32_t minF = firstLanding ? QBXConstants::MIN_FIRST_REBOND_FACTOR : QBXConstants::MIN_REBOND_FACTOR;
        const int32_t diffF = firstLanding ? QBXConstants::DIFF_FIRST_REBOND_FACTOR : QBXConstants::DIFF_REBOND_FACTOR;
        const float f = static_cast<float>(minF + GameRand() % diffF);
        int a = GameRand() % 100 - 50;
        int b = GameRand() % 100 - 50;
        // A zero direction has no heading: draw it again (bounded, and only then).
        for (int i = 0; a == 0 && b == 0 && i < 100; ++i) {
            a = GameRand() % 100 - 50;
            b = GameRand() % 100 - 50;
        }
        if (a == 0 && b == 0)
            a = 1;
        const float fa = static_cast<float>(a);
        const float fb = static_cast<float>(b);
        // Scales the squared horizontal speed by f percent and spreads it over the direction (a,
        // b). With speed 1, f 64, a 30 and b 40, k is 0.000256 and its root 0.016, giving X 0.48
        // and Z 0.64: a speed of 0.8. The vertical speed is scaled by f percent itself, so it
        // loses more.
        const float k =
            (m_vVelocity.Z * m_vVelocity.Z + m_vVelocity.X * m_vVelocity.X) * f / 100.0f / (fa * fa + fb * fb);
        m_vVelocity.Y = -(m_vVelocity.Y * f) / 100.0f;
        m_vVelocity.Z = std::sqrt(k) * fb;
        m_vVelocity.X = std::sqrt(k) * fa;
        const int r1 = GameRand();
        const int r2 = GameRand();
        const int r3 = GameRand();
        m_vRotationSpeed = vector3df((r1 % 14) / 30.0f, (r2 % 14) / 30.0f, (r3 % 14) / 30.0f);
        m_bTumbling = true;
    } else {
        // Keeps 30 to 39 percent of the speed on all three axes and reverses the vertical one.
        const float f = static_cast<float>(30 + r0 % 10) / 100.0f;
        m_vVelocity.Y = -f * m_vVelocity.Y;
        m_vVelocity.X *= f;
        m_vVelocity.Z *= f;
    }
    if (firstLanding) {
        const float len = m_vVelocity.getLength();
        if (len > QBXConstants::MAX_SPEED_FIRST_REBOND)
            m_vVelocity *= QBXConstants::MAX_SPEED_FIRST_REBOND / len;
    }
    // Back to exact ground height: the next step then lifts the ball by its new upward speed
    // before gravity acts again.
    m_vPosition.Y = ground;
}

void Ball::ApplyPlayerInteractionPhysic(const MatchClock& clock)
{
    if (!IsHeld() || !m_pHolder || !m_pHolder->GetMyTeam())
        return;
    Team* team = m_pHolder->GetMyTeam();
    // Old pairings are cleared first, because the search below skips an escort who already watches
    // someone.
    for (int32_t i = 1; i < PlayerPool::PLAY_LIST_SIZE; ++i) {
        Player* p = team->GetPlayListPlayer(i);
        if (p && p->IsInProtectionCarrierMode())
            p->SetPlayerToWatch(nullptr);
    }
    const std::vector<Player*> opponents = m_pHolder->GetFullProximityPlayerList(clock);
    for (Player* opp : opponents) {
        // Ending the loop here, rather than skipping one opponent, relies on the list running from
        // nearest to farthest.
        if (opp->m_vPosition.getDistanceFromSQ(m_pHolder->m_vPosition) > ESCORT_RANGE_SQ)
            break;
        // An opponent already in a fight or a tackle needs no escort.
        if (opp->m_nFightIndex >= 0 || Tackle::IsInTackleMode(opp))
            continue;
        for (Player* mate : opp->GetFullProximityPlayerList(clock)) {
            // Takes the first free escort in the opponent's own proximity list. An escort given
            // out here is no longer free for the next opponent, so two opponents don't share one.
            if (mate != m_pHolder && mate->IsInProtectionCarrierMode() && !mate->GetPlayerToWatch()) {
                mate->SetPlayerToWatch(opp);
                break;
            }
        }
    }
}
