// A player's proximity lists and his field, distance, sight and obstruction
// queries.
#include "Player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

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
float clockwiseAngle(float x, float y)
{
    return static_cast<float>(vdr::core::vector2d<float>(x, y).getAngle());
}

//! g measured as in LookInSameDirection: within the half angle either way.
bool withinHalfAngle(float g, float halfAngle)
{
    // The angle is first made non-negative, then checked on both sides of zero. A g of -20 becomes
    // 340; 340 - 360 is -20, so a half angle of 30 accepts it. On that second side the angle is
    // cut to whole degrees.
    while (g < 0)
        g += 360.0f;
    return g < halfAngle || static_cast<float>(std::abs(vdr::core::sat_cast<int32_t>(g - 360.0f))) < halfAngle;
}
} // namespace

// ---------------------------------------------------------------------------
// Proximity

bool Player::UpdateProxyPlayerList(ProxyPlayerListInfo& info, const MatchClock& clock)
{
    const uint32_t frame = clock.frameCounter;
    // Between refreshes the lists are reused, so order and range can be a few frames old. A
    // refresh in frame 100 stores 101 to 105, and the next one comes in frame 102 to 106 at the
    // earliest. The random part keeps players from refreshing in the same frame.
    if (!(info.nextRefreshFrame < frame))
        return false;
    const int r = GameRand();
    info.inRange.clear();
    info.all.clear();
    info.nextRefreshFrame = frame + 1 + static_cast<uint32_t>(r % 5);
    if (info.playList) {
        for (int32_t i = 0; i < PlayerPool::PLAY_LIST_SIZE; ++i) {
            Player* p = info.playList[i];
            if (p && p != this)
                info.all.push_back(p);
        }
    }
    // The comparator takes just two players, so the point of reference goes through a static. It
    // has to be set right before a sort with ByProximityOfTarget, or distances are measured from
    // another player.
    s_pTargetOfByProximity = this;
    std::sort(info.all.begin(), info.all.end(), &ByProximityOfTarget);
    for (Player* p : info.all) {
        // The list is sorted by distance, so the first player out of range ends the search.
        if (!(p->m_vPosition.getDistanceFromSQ(m_vPosition) < info.rangeSq))
            break;
        info.inRange.push_back(p);
    }
    return true;
}

// The returned reference is the member list itself; a later refresh clears and refills it, so it
// should not be held across frames or across another call.
const std::vector<Player*>& Player::GetProximityPlayerList(const MatchClock& clock)
{
    UpdateProxyPlayerList(m_opponents, clock);
    return m_opponents.inRange;
}

const std::vector<Player*>& Player::GetFullProximityPlayerList(const MatchClock& clock)
{
    UpdateProxyPlayerList(m_opponents, clock);
    return m_opponents.all;
}

const std::vector<Player*>& Player::GetProximityTeammatePlayerList(const MatchClock& clock)
{
    UpdateProxyPlayerList(m_teammates, clock);
    return m_teammates.inRange;
}

const std::vector<Player*>& Player::GetFullProximityTeammatePlayerList(const MatchClock& clock)
{
    UpdateProxyPlayerList(m_teammates, clock);
    return m_teammates.all;
}

bool Player::ByProximityOfTarget(const Player* a, const Player* b)
{
    const vector3df& t = s_pTargetOfByProximity->m_vPosition;
    return a->m_vPosition.getDistanceFromSQ(t) < b->m_vPosition.getDistanceFromSQ(t);
}

bool Player::ByXPosition(const Player* a, const Player* b)
{
    return a->m_vPosition.X < b->m_vPosition.X;
}

// Players who are not linebackers come first, and within each group the order follows X.
bool Player::ByDefenseLine(const Player* a, const Player* b)
{
    const bool la = a->IsLineBacker();
    const bool lb = b->IsLineBacker();
    if (la == lb)
        return a->m_vPosition.X < b->m_vPosition.X;
    return !la && lb;
}

// SortPlayersPool swaps when this is true, so there the lower roster order comes first; std::sort
// would put the higher one first.
bool Player::ByUserChoice(const Player* a, const Player* b)
{
    const int32_t ka = a->m_pRoster ? a->m_pRoster->rosterOrder : 0;
    const int32_t kb = b->m_pRoster ? b->m_pRoster->rosterOrder : 0;
    return ka > kb;
}

// Under SortPlayersPool the player with the highest sum ends up first. One without roster data
// counts as 0.
bool Player::Fastest(const Player* a, const Player* b)
{
    auto sum = [](const Player* p) {
        return p->m_pRoster ? p->m_pRoster->paceA + p->m_pRoster->speed + p->m_pRoster->paceB : 0;
    };
    return sum(a) < sum(b);
}

// ---------------------------------------------------------------------------
// Distance and zone tests

bool Player::IsInRange(const Player* other, float rangeSq) const
{
    // The range is squared and its edge counts as outside; a null player is never in range.
    return other && m_vPosition.getDistanceFromSQ(other->m_vPosition) < rangeSq;
}

bool Player::IsCloseEnoughForInteraction(const Player* other) const
{
    return IsInRange(other, QBXConstants::INTERACTION_RANGE_SQ);
}

bool Player::IsCloseEnoughToHandOff(const Player* other) const
{
    return IsInRange(other, QBXConstants::HANDOFF_RANGE_SQ);
}

bool Player::IsCloseEnoughToBlock(const Player* other) const
{
    return IsInRange(other, QBXConstants::BLOCK_RANGE_SQ);
}

bool Player::IsCloseEnoughToTackle(const Player* other) const
{
    return IsInRange(other, QBXConstants::TACKLE_RANGE_SQ);
}

// Measured to the stored scrimmage point, so the sideways offset counts as well. Without one the
// origin is used.
float Player::GetSQDistanceFromScrimmageLine() const
{
    const vector3df line = AIBaseState::s_pScrimmageLine ? *AIBaseState::s_pScrimmageLine : vector3df();
    return m_vPosition.getDistanceFromSQ(line);
}

// The borders count as inside and a positive margin widens the field, while IsCompleteInField
// leaves the borders out.
bool Player::IsInField(float x, float z, float margin)
{
    return x >= QBXConstants::FIELD_X_LOWER_LIMIT - margin && x <= QBXConstants::FIELD_X_HIGHER_LIMIT + margin &&
           z >= QBXConstants::FIELD_Z_LOWER_LIMIT_INCLUDE_GOAL - margin &&
           z <= QBXConstants::FIELD_Z_HIGHER_LIMIT_INCLUDE_GOAL + margin;
}

bool Player::IsCompleteInField(float x, float z)
{
    return x > QBXConstants::FIELD_X_LOWER_LIMIT && x < QBXConstants::FIELD_X_HIGHER_LIMIT &&
           z > QBXConstants::FIELD_Z_LOWER_LIMIT_INCLUDE_GOAL && z < QBXConstants::FIELD_Z_HIGHER_LIMIT_INCLUDE_GOAL;
}

bool Player::IsInTouchdownZone() const
{
    if (!m_pTeam)
        return false;
    if (m_vPosition.X < QBXConstants::FIELD_X_LOWER_LIMIT || m_vPosition.X > QBXConstants::FIELD_X_HIGHER_LIMIT)
        return false;
    const Ball* ball = AIBaseState::s_pBall;
    // When the carrier is down, the dead ball spot decides instead of the player's own position.
    const float z = (ball && ball->IsCarrierDown()) ? ball->GetDeadBallSpot() : m_vPosition.Z;
    const float dir = m_pTeam->GetDirection();
    // Both lines carry the sign of the team's direction, so for a team playing towards negative Z
    // the comparison has to be turned round as well.
    const float goal = dir * QBXConstants::FIELD_Z_HIGHER_LIMIT;
    const float end = dir * QBXConstants::FIELD_Z_HIGHER_LIMIT_INCLUDE_GOAL;
    return dir > 0 ? (z >= goal && z <= end) : (z <= goal && z >= end);
}

bool Player::IsInEndZone() const
{
    return m_pTeam && m_pTeam->IsTargetCrossLine(m_vPosition, m_pTeam->GetEndZone());
}

bool Player::IsInSafetyZone() const
{
    const Team* other = GetOppositeTeam();
    if (!m_pTeam || !other)
        return false;
    // The goal line the opponents play towards, which is the one this player's team defends. He is
    // in the zone as long as he has not crossed it in his own direction.
    const vector3df line(0, 0, other->GetDirection() * QBXConstants::FIELD_Z_HIGHER_LIMIT);
    return !m_pTeam->IsTargetCrossLine(m_vPosition, line);
}

bool Player::IsPassFirstDownLine() const
{
    if (!m_pTeam || !AIBaseState::s_pScrimmageLine)
        return false;
    vector3df line = *AIBaseState::s_pScrimmageLine;
    line.Z += m_pGameplay->m_distance;
    return m_pTeam->IsTargetCrossLine(m_vPosition, line);
}

bool Player::IsInUpperField(float x, float z) const
{
    return m_pTeam && IsInField(x, z, 0) && m_pTeam->IsTargetCrossScrimmageLine(vector3df(x, 0, z));
}

bool Player::IsInBackfield() const
{
    if (!IsInField(0))
        return false;
    // The team on offence is asked, not the player's own, so the answer does not depend on which
    // side he plays for.
    const GameplayManager* g = m_pGameplay;
    const Team* offence = g->m_sides[g->m_offence].team;
    return offence && !offence->IsTargetCrossScrimmageLine(m_vPosition);
}

bool Player::IsPassTarget(const vector3df& point) const
{
    return m_pTeam && m_pTeam->IsTargetCrossLine(m_vPosition, point);
}

bool Player::IsBehind(const Player* other) const
{
    return m_pTeam && other && m_pTeam->IsTargetCrossLine(m_vPosition, other->m_vPosition);
}

// True when he has passed each opponent on the play list. Empty slots are skipped, so an empty
// list also gives true.
bool Player::IsPassOtherTeam() const
{
    const Team* other = GetOppositeTeam();
    if (!m_pTeam || !other)
        return false;
    for (int32_t i = 0; i < PlayerPool::PLAY_LIST_SIZE; ++i) {
        const Player* p = other->GetPlayListPlayer(i);
        if (p && !m_pTeam->IsTargetCrossLine(m_vPosition, p->m_vPosition))
            return false;
    }
    return true;
}

// Goes by where this player faces, unlike IsBehind, which goes by his team's direction of play.
bool Player::IsReallyBehind(const Player* other) const
{
    return (other->m_vPosition - m_vPosition).dotProduct(m_vFacing) < 0;
}

// The sign of the cross product of motion and offset decides. Moving along positive Z with the
// point 5 further in X gives 0 - 1 * 5 = -5, so it is at the right. A player without speed gets
// false.
bool Player::AtMyRight(const vector3df& point) const
{
    return (point.Z - m_vPosition.Z) * m_vSpeed.X - m_vSpeed.Z * (point.X - m_vPosition.X) < 0;
}

// ---------------------------------------------------------------------------
// Motion and sight

vector3df Player::GetMotionVector() const
{
    // During an action that cannot be steered the animation moves the player, so the model's
    // motion counts instead of m_vSpeed.
    if (m_action.kind != -1 && !m_action.bSteerable && m_pModel)
        return m_pModel->GetMotion();
    return m_vSpeed;
}

bool Player::IsRunningInSameWay(const Player* other) const
{
    return GetMotionVector().dotProduct(other->GetMotionVector()) > 0;
}

bool Player::IsReallyRunningInSameWay(const Player* other) const
{
    const vector3df a = GetMotionVector();
    const vector3df b = other->GetMotionVector();
    const float d = clockwiseAngle(a.X, a.Z) - clockwiseAngle(b.X, b.Z);
    return std::abs(vdr::core::sat_cast<int32_t>(d)) < 30;
}

bool Player::LookInSameDirection(const vector3df& rotation, float halfAngle) const
{
    return withinHalfAngle(m_vRotation.Y - rotation.Y, halfAngle);
}

// Tests whether this player is inside the other's view, not the reverse. The view follows the
// other's model rotation, which SetPlayerSpeed holds at zero in orient modes 1 to 3.
bool Player::IsInVisualFieldOf(const Player* other, float halfAngle) const
{
    const float yaw = (m_vPosition - other->m_vPosition).getHorizontalAngle().Y;
    return withinHalfAngle(yaw - other->m_vRotation.Y, halfAngle);
}

bool Player::HasEyeContact(Player* other, float halfAngle)
{
    return other->IsInVisualFieldOf(this, halfAngle) && IsInVisualFieldOf(other, halfAngle);
}

// Looks for a player near the straight line from here to b, among those in the two proximity
// lists; someone outside their range goes unnoticed. The ends must not coincide, since the squared
// length is a divisor; both callers return early for short distances.
bool Player::IsSomeoneOnSegment(Player* stop, const vector3df& b, const MatchClock& clock)
{
    const vector3df a = m_vPosition;
    const vector3df ab = b - a;
    const float lenSq = ab.getLengthSQ();
    const float minX = std::min(a.X, b.X) - 40.0f, maxX = std::max(a.X, b.X) + 40.0f;
    const float minZ = std::min(a.Z, b.Z) - 40.0f, maxZ = std::max(a.Z, b.Z) + 40.0f;
    auto between = [&](const Player* q) {
        const vector3df& p = q->m_vPosition;
        if (p.X < minX || p.X > maxX || p.Z < minZ || p.Z > maxZ)
            return false;
        // t is the share of the way at which the player stands beside the line, and 6400 allows
        // him 80 to the side. On a path along one axis the padded box is stricter: a player 60 to
        // the side would meet the 80 but fails the 40.
        const float t = ab.dotProduct(p - a) / lenSq;
        return p.getDistanceFromSQ(a + ab * t) < 6400.0f;
    };
    for (const std::vector<Player*>* list : {&GetProximityPlayerList(clock), &GetProximityTeammatePlayerList(clock)}) {
        for (Player* q : *list) {
            // The lists are sorted nearest first, so those after stop are farther away than he is.
            // The break leaves just the current list; the other one is still searched.
            if (q == stop)
                break;
            if (between(q))
                return true;
        }
    }
    return false;
}

bool Player::IsSomeoneBetweenUs(Player* other, const MatchClock& clock)
{
    // The factor 1.44 is 1.2 squared: within 1.2 bounding radii there is no room for a third
    // player.
    if (!other ||
        m_vPosition.getDistanceFromSQ(other->m_vPosition) <= 1.44f * QBXConstants::PLAYER_BOUNDING_CIRCLE_R_SQ)
        return false;
    return IsSomeoneOnSegment(other, other->m_vPosition, clock);
}

bool Player::IsSomeoneBeforeDestination(Player* stop, const vector3df& destination, const MatchClock& clock)
{
    if (m_vPosition.getDistanceFromSQ(destination) <= 1.44f * QBXConstants::PLAYER_BOUNDING_CIRCLE_R_SQ)
        return false;
    return IsSomeoneOnSegment(stop, destination, clock);
}

Player* Player::GetReceiverToWatchInZone(const vector3df& centre, float radiusSq) const
{
    const Team* other = GetOppositeTeam();
    if (!other)
        return nullptr;
    // Returns the first match in slot order, which need not be the nearest. A coverage score of -1
    // takes a player out of the search.
    for (int32_t i = 0; i < PlayerPool::PLAY_LIST_SIZE; ++i) {
        Player* p = other->GetPlayListPlayer(i);
        if (p && p->m_nCoverageScore != -1 && p->m_vPosition.getDistanceFromSQ(centre) <= radiusSq)
            return p;
    }
    return nullptr;
}
