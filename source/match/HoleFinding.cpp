/*
 * Steers a ball carrier by cutting a lane of the field's width into free intervals around the
 * other players and aiming at one close to his x. Update gathers and sorts the obstacles, testing
 * them against the stored line position; ComputeWaypoint then runs the search, adjusts the result
 * for a custom lane and may start a side animation. SetLinePosition therefore comes before Update,
 * and Update before ComputeWaypoint, if the waypoint is to match the current positions. The
 * obstacle list keeps plain player pointers between these calls.
 */
#include "HoleFinding.h"

#include <algorithm>
#include <cmath>

#include "BlockFightSystem.h"
#include "GameRand.h"
#include "GameplayManager.h"
#include "Player.h"
#include "PlayerPool.h"
#include "app/QBXConstants.h"
#include "Tackle.h"
#include "Team.h"
#include "vdrTypes.h"

using vdr::core::vector3df;

namespace
{
constexpr float OBSTACLE_HALF_WIDTH = 30.0f;
constexpr int32_t MAX_EXAMINATIONS = 100;
constexpr int32_t SIDE_ANIMS[4] = {2629, 2630, 2621, 2622};

Hole holeOf(float left, float right, const vector3df& aim)
{
    Hole h;
    h.centre = (left + right) * 0.5f;
    h.width = right - left;
    h.y = aim.Y;
    h.z = aim.Z;
    return h;
}
} // namespace

void HoleFinding::Reset()
{
    m_mode = MODE_FULL_WIDTH;
    m_bSidePicked = false;
}

void HoleFinding::SetCustomDirection(float x1, float x2, float budget)
{
    auto limit = [](float x) {
        return std::min(std::max(x, QBXConstants::FIELD_X_LOWER_LIMIT), QBXConstants::FIELD_X_HIGHER_LIMIT);
    };
    m_mode = MODE_CUSTOM;
    m_customBudget = budget;
    // Both ends are limited and then ordered, so the caller may pass them either way round.
    m_customMin = std::min(limit(x1), limit(x2));
    m_customMax = std::max(limit(x1), limit(x2));
}

void HoleFinding::Update()
{
    // Emptied before the owner check, so without an owner or team no old pointers stay in the
    // list.
    m_obstacles.clear();
    if (!m_pOwner || !m_pOwner->GetMyTeam())
        return;
    const Team* own = m_pOwner->GetMyTeam();
    const Team* other = own->GetOppositeTeam();
    if (other)
        for (int32_t i = 0; i < PlayerPool::PLAY_LIST_SIZE; ++i) {
            Player* p = other->GetPlayListPlayer(i);
            if (p && !p->IsPassTarget(m_vLinePosition))
                m_obstacles.push_back(p);
        }
    for (int32_t i = 0; i < PlayerPool::PLAY_LIST_SIZE; ++i) {
        Player* p = own->GetPlayListPlayer(i);
        if (p && p != m_pOwner && !p->IsPassTarget(m_vLinePosition))
            m_obstacles.push_back(p);
    }
    // The search relies on x order because it compares obstacles only with the front hole. The
    // stable sort keeps players with equal keys in list order, which makes the result repeatable.
    std::stable_sort(m_obstacles.begin(), m_obstacles.end(), Player::ByXPosition);
}

int32_t HoleFinding::DrawSide()
{
    // Once set, a narrow hole no longer causes a draw until Reset; a search that finds no hole at
    // all still draws.
    m_bSidePicked = true;
    return (GameRand() & 1) ? 2 : 3;
}

vector3df HoleFinding::_ComputeWaypoint(int32_t& side)
{
    side = -1;
    // Read before the budget is charged, so the search that uses up the budget still runs in the
    // custom lane and the next one takes the full width.
    int32_t mode = m_mode;
    if (mode == MODE_CUSTOM && m_pOwner) {
        m_customBudget -= static_cast<float>(std::abs(vdr::core::sat_cast<int32_t>(m_pOwner->m_vSpeed.Z)));
        if (m_customBudget < 0)
            m_mode = MODE_FULL_WIDTH;
    }
    if (mode == MODE_FULL_WIDTH || mode < 0) {
        m_laneMin = QBXConstants::FIELD_X_LOWER_LIMIT;
        m_laneMax = QBXConstants::FIELD_X_HIGHER_LIMIT;
    } else {
        m_laneMin = m_customMin;
        m_laneMax = m_customMax;
    }

    const float direction = m_pOwner && m_pOwner->GetMyTeam() ? m_pOwner->GetMyTeam()->GetDirection() : 1.0f;
    vector3df aim = m_vLinePosition;
    aim.Z += QBXConstants::WAYPOINT_DISTANCE * direction;
    if (m_obstacles.empty())
        return aim;

    std::vector<Hole> holes;
    holes.push_back(holeOf(m_laneMin, m_laneMax, aim));
    for (Player* o : m_obstacles) {
        // An obstacle blocks 30 to each side, so one at x 100 closes 70 to 130, unless its block
        // fight supplies other bounds.
        float left = o->m_vPosition.X - OBSTACLE_HALF_WIDTH;
        float right = o->m_vPosition.X + OBSTACLE_HALF_WIDTH;
        if (o->m_nFightIndex >= 0 && !Tackle::IsInTackleMode(o))
            if (const BlockFightSystem* fight = o->GetFightSystem())
                fight->GetBlockedWay(left, right);
        if (m_laneMin >= right || m_laneMax <= left)
            continue;
        // Only the first hole is ever compared with an obstacle.
        for (int32_t examined = 0;; ++examined) {
            if (holes.empty())
                break;
            if (examined >= MAX_EXAMINATIONS)
                return aim;
            const Hole h = holes.front();
            const float hl = h.centre - h.width * 0.5f;
            const float hr = h.centre + h.width * 0.5f;
            if (left >= hr || right <= hl)
                break;
            // Full cover has to be tested before the one-sided cases, which would otherwise leave
            // a hole of zero or negative width. The same obstacle then goes on to the next hole in
            // the list.
            if (left <= hl && right >= hr) {
                holes.erase(holes.begin());
                continue;
            }
            if (left <= hl) {
                holes.front() = holeOf(right, hr, aim);
                break;
            }
            if (right >= hr) {
                holes.front() = holeOf(hl, left, aim);
                break;
            }
            // The obstacle lies inside the hole and splits it. The right part stays in front to
            // meet the next obstacles, the left part goes behind it. A hole from 0 to 1000 with an
            // obstacle at 300 becomes 330 to 1000 and 0 to 270; another at 320 then only trims the
            // front to 350 to 1000.
            holes.front() = holeOf(right, hr, aim);
            holes.insert(holes.begin() + 1, holeOf(hl, left, aim));
        }
    }
    // Padding is needed on both sides; in a narrower hole the span used by GetLaneX would be
    // reversed.
    const float minWidth = 2 * QBXConstants::HOLE_PADING;
    holes.erase(std::remove_if(holes.begin(), holes.end(), [minWidth](const Hole& h) { return h.width < minWidth; }),
                holes.end());
    if (holes.empty()) {
        side = DrawSide();
        return aim;
    }

    const float cx = m_vLinePosition.X;
    // The cost is the sideways distance alone. A later hole has to be strictly nearer to win, so
    // on a tie the earlier one stays.
    size_t best = 0;
    float bestX = holes[0].GetLaneX(cx);
    float bestCost = std::fabs(bestX - cx);
    for (size_t i = 1; i < holes.size(); ++i) {
        const float x = holes[i].GetLaneX(cx);
        const float cost = std::fabs(x - cx);
        if (holes[i].width > minWidth && cost < bestCost) {
            best = i;
            bestX = x;
            bestCost = cost;
        }
    }
    // The flag is tested first because a draw advances the shared random sequence.
    if (!m_bSidePicked && holes[best].width < QBXConstants::HOLE_SMALL_WIDTH)
        side = DrawSide();
    return vector3df(bestX, aim.Y, aim.Z);
}

float Hole::GetLaneX(float x) const
{
    // With a padding of 40, say, a hole from 0 to 200 gives a span of 40 to 160: x 150 stays, x 10
    // becomes 40.
    const float pad = width * 0.5f - QBXConstants::HOLE_PADING;
    const float lo = centre - pad;
    const float hi = centre + pad;
    if (x > lo && x < hi)
        return x;
    return x - lo < hi - x ? lo : hi;
}

float Hole::GetWaypointOffset(const vector3df& point) const
{
    if (width < 2 * QBXConstants::HOLE_PADING)
        return 1e8f;
    return GetLaneX(point.X) - centre;
}

vector3df HoleFinding::GetLeftSide(const vector3df& v)
{
    // Facing (0, 0, 1) gives (-1, 0, 0); the height of v is ignored.
    vector3df left(-v.Z, 0, v.X);
    return left.normalize();
}

bool HoleFinding::IsPointInRectangle(const vector3df& p, const vector3df& origin, const vector3df& edge1,
                                     const vector3df& edge2)
{
    const vector3df d = p - origin;
    // Comparing the projections with squared edge lengths avoids normalising the edges. The test
    // is exact when the edges are perpendicular.
    const float a = d.dotProduct(edge1);
    const float b = d.dotProduct(edge2);
    return a >= 0 && a <= edge1.dotProduct(edge1) && b >= 0 && b <= edge2.dotProduct(edge2);
}

vector3df HoleFinding::ComputeWaypoint(bool /*unused*/)
{
    int32_t side = -1;
    vector3df waypoint = _ComputeWaypoint(side);
    if (!m_pOwner)
        return waypoint;
    if (m_mode != MODE_FULL_WIDTH) {
        // In a custom lane sideways distance is paid for with forward distance: a waypoint 100 to
        // the side is pulled back by 100. The cap keeps it from falling behind the line position.
        const float aside = std::min(std::fabs(waypoint.X - m_vLinePosition.X), QBXConstants::WAYPOINT_DISTANCE);
        const float direction = m_pOwner->GetMyTeam() ? m_pOwner->GetMyTeam()->GetDirection() : 1.0f;
        waypoint.Z -= aside * direction;
    }
    // A side of -1 means none was drawn. The animation is left out for the player returned by
    // GetRealActivePlayer and for an owner whose action kind is not -1.
    if (m_pOwner->m_pGameplay->GetRealActivePlayer() != m_pOwner && side >= 0 && side < 4 &&
        m_pOwner->m_action.kind == -1)
        m_pOwner->StartBasicAction(SIDE_ANIMS[side], true, 10, 0, true);
    return waypoint;
}
